/*
 * The theory engine driven through scripted theories and a fake
 * propositional side: routing of facts with sharing on and off, the check
 * loop, propagation to the SAT solver, explanations and conflicts across
 * theories, the logic errors, presolve, pre-registration, the unsoundness
 * flags and the entailment check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "context/context.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "support/exception.h"
#include "theory/engine_test_helper.h"
#include "theory/shared_solver.h"
#include "theory/shared_terms_database.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::theory::test
{
namespace
{

/** Terms over an uninterpreted sort U, a predicate P on U, bit-vectors. */
class EngineTerms : public ::testing::Test
{
 protected:
  EngineTerms() : d_nm(NodeManager::currentNodeManager())
  {
    TypeNode u = d_nm->mkSort("U");
    TypeNode bv = d_nm->mkBitVectorType(4);
    d_x = d_nm->mkVar("x", u, true);
    d_y = d_nm->mkVar("y", u, true);
    d_z = d_nm->mkVar("z", u, true);
    d_a = d_nm->mkVar("a", bv, true);
    d_b = d_nm->mkVar("b", bv, true);
    Node pred =
        d_nm->mkVar("P", d_nm->mkFunctionType(u, d_nm->booleanType()), true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(bv, u), true);
    d_px = d_nm->mkNode(kind::APPLY_UF, pred, d_x);
    d_py = d_nm->mkNode(kind::APPLY_UF, pred, d_y);
    d_pz = d_nm->mkNode(kind::APPLY_UF, pred, d_z);
    d_xy = d_x.eqNode(d_y);
    d_yz = d_y.eqNode(d_z);
    d_ab = d_a.eqNode(d_b);
    d_fa = d_nm->mkNode(kind::APPLY_UF, d_f, d_a);
    d_fb = d_nm->mkNode(kind::APPLY_UF, d_f, d_b);
  }
  static std::string str(TNode n) { return ScriptedTheory::str(n); }
  static size_t count(const std::vector<std::string>& v, const std::string& s)
  {
    return std::count(v.begin(), v.end(), s);
  }

  NodeManager* d_nm;
  Node d_x, d_y, d_z, d_a, d_b, d_f, d_px, d_py, d_pz, d_xy, d_yz, d_ab, d_fa,
      d_fb;
};

/* ---- Routing of asserted facts ---- */

TEST_F(EngineTerms, WithoutSharingFactsGoToTheirOwnerOnly)
{
  EngineHarness h("QF_UF", {THEORY_BUILTIN, THEORY_UF});
  h.finishInit();
  ASSERT_FALSE(h.env().getLogicInfo().isSharingEnabled());
  h.d_pe.assign(d_xy, true);
  h.te().assertFact(d_xy);
  h.te().assertFact(d_px.notNode());
  h.te().check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(h.th(THEORY_UF).d_facts,
            (std::vector<std::pair<Node, bool>>{{d_xy, true},
                                                {d_px.notNode(), true}}));
  // Nothing went to the shared terms.
  EXPECT_FALSE(
      h.te().getSharedSolver()->getSharedTermsDatabase().areEqual(d_x, d_y));
  EXPECT_TRUE(h.logOf("BUILTIN").empty());
}

TEST_F(EngineTerms, WithSharingEqualitiesAlsoReachTheSharedTerms)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  ASSERT_TRUE(h.env().getLogicInfo().isSharingEnabled());
  h.d_pe.assign(d_xy, true);
  h.te().assertFact(d_xy);
  h.te().assertFact(d_px);
  h.te().check(Theory::EFFORT_STANDARD);
  // The owner gets both, marked pre-registered as SAT literals it owns.
  EXPECT_EQ(h.th(THEORY_UF).d_facts,
            (std::vector<std::pair<Node, bool>>{{d_xy, true}, {d_px, false}}));
  // The equality (only) went into the shared terms' equality engine.
  SharedTermsDatabase& db = h.te().getSharedSolver()->getSharedTermsDatabase();
  EXPECT_TRUE(db.areEqual(d_x, d_y));
  EXPECT_TRUE(h.th(THEORY_BV).d_facts.empty());
  EXPECT_TRUE(h.logOf("BUILTIN fact").empty());
}

TEST_F(EngineTerms, SharedTermsOfAnAssertedAtomAreAnnouncedOnce)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  Node atom = d_fa.eqNode(d_fb);
  h.te().preRegister(atom);
  h.d_pe.assign(atom, true);
  h.te().assertFact(atom);
  std::vector<std::string> shared = h.logOf("UF shared");
  std::vector<std::string> bvShared = h.logOf("BV shared");
  std::sort(shared.begin(), shared.end());
  std::sort(bvShared.begin(), bvShared.end());
  EXPECT_EQ(shared, (std::vector<std::string>{"UF shared a", "UF shared b"}));
  EXPECT_EQ(bvShared, (std::vector<std::string>{"BV shared a", "BV shared b"}));
  EXPECT_TRUE(h.te().getSharedSolver()->isShared(d_a));
  // A second fact over the same atom tells nobody again.
  h.d_log.clear();
  h.te().assertFact(atom.notNode());
  EXPECT_TRUE(h.logOf("UF shared").empty());
  EXPECT_TRUE(h.logOf("BV shared").empty());
}

TEST_F(EngineTerms, RequestedAtomsFollowTheirTriggerWithItsPolarity)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  context::Context* sat = h.env().getContext();
  // BV wants (= x y) itself, which UF owns: a request is filed.
  Node yx = d_y.eqNode(d_x);
  Node xyOriented = d_x < d_y ? d_xy : yx;
  sat->push();
  h.te().requestLemmaAtoms(d_xy.orNode(d_px), THEORY_BV);
  h.d_pe.assign(d_xy, false);
  h.te().assertFact(d_xy.notNode());
  h.te().check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(h.th(THEORY_BV).d_facts.size(), 1u);
  EXPECT_EQ(h.th(THEORY_BV).d_facts[0].first, xyOriented.notNode());
  sat->pop();
  // After the pop the request is gone.
  h.d_log.clear();
  sat->push();
  h.d_pe.assign(d_xy, true);
  h.te().assertFact(d_xy);
  h.te().check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(h.logOf("UF fact").size(), 1u);
  EXPECT_TRUE(h.logOf("BV fact").empty());
  sat->pop();
}

TEST_F(EngineTerms, RequestedAtomThatRewritesToAConstantIsSentAtOnce)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  Node yx = d_y.eqNode(d_x);
  h.d_rewrites[yx] = h.d_nm->mkConst(true);
  h.te().requestLemmaAtoms(yx.orNode(d_px), THEORY_BV);
  h.te().check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(h.th(THEORY_BV).d_facts.size(), 1u);
  // Sent oriented with the smaller id on the left.
  EXPECT_EQ(h.th(THEORY_BV).d_facts[0].first, d_x < d_y ? d_xy : yx);
}

/* ---- Propagation to the SAT solver ---- */

TEST_F(EngineTerms, WithoutSharingPropagationsAreCheckedAgainstSatValues)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  h.d_pe.assign(d_px, true);
  h.d_pe.assign(d_pz, false);
  OutputChannel& out = h.th(THEORY_UF).getOutputChannel();
  context::Context* sat = h.env().getContext();
  sat->push();
  EXPECT_TRUE(out.propagate(d_px));   // already true: dropped
  EXPECT_TRUE(out.propagate(d_py));   // no value: queued
  EXPECT_FALSE(out.propagate(d_pz));  // already false: conflict, queued
  EXPECT_TRUE(h.te().inConflict());
  EXPECT_EQ(h.logOf("UF inconflict").size(), 1u);
  std::vector<TNode> lits;
  h.te().getPropagatedLiterals(lits);
  EXPECT_EQ(lits, (std::vector<TNode>{d_py, d_pz}));
  lits.clear();
  h.te().getPropagatedLiterals(lits);
  EXPECT_TRUE(lits.empty());
  sat->pop();
  // The conflict and the queue belong to the popped level.
  EXPECT_FALSE(h.te().inConflict());
  EXPECT_TRUE(out.propagate(d_py));
  h.te().getPropagatedLiterals(lits);
  EXPECT_EQ(lits, (std::vector<TNode>{d_py}));
}

TEST_F(EngineTerms, WithSharingALiteralIsQueuedOnce)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  h.d_pe.ensureLiteral(d_xy);
  h.d_pe.assign(d_pz, false);
  OutputChannel& out = h.th(THEORY_UF).getOutputChannel();
  EXPECT_TRUE(out.propagate(d_xy));
  EXPECT_TRUE(out.propagate(d_xy));
  EXPECT_TRUE(h.th(THEORY_BV).getOutputChannel().propagate(d_xy));
  EXPECT_FALSE(out.propagate(d_pz));
  std::vector<TNode> lits;
  h.te().getPropagatedLiterals(lits);
  EXPECT_EQ(lits, (std::vector<TNode>{d_xy, d_pz}));
  // The propagated equality reached the shared terms too.
  EXPECT_TRUE(
      h.te().getSharedSolver()->getSharedTermsDatabase().areEqual(d_x, d_y));
}

TEST_F(EngineTerms, BuiltinPropagationsDoNotReturnToTheSharedTerms)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  h.d_pe.ensureLiteral(d_xy);
  EXPECT_TRUE(h.th(THEORY_BUILTIN).getOutputChannel().propagate(d_xy));
  std::vector<TNode> lits;
  h.te().getPropagatedLiterals(lits);
  EXPECT_EQ(lits, (std::vector<TNode>{d_xy}));
  EXPECT_FALSE(
      h.te().getSharedSolver()->getSharedTermsDatabase().areEqual(d_x, d_y));
}

TEST_F(EngineTerms, AFactRewrittenToFalseIsAConflictOfItsDestination)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  h.d_pe.assign(d_px, true);
  h.te().assertFact(d_px);
  // UF derived ab from px and sends it to BV, where it rewrites to false.
  h.d_rewrites[d_ab] = h.d_nm->mkConst(false);
  h.th(THEORY_UF).d_explanations[d_ab] = d_px;
  h.te().assertToTheory(d_ab, d_ab, THEORY_BV, THEORY_UF);
  EXPECT_TRUE(h.te().inConflict());
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, d_px.notNode());
  EXPECT_EQ(h.d_pe.d_lemmas[0].second, InferenceId::CONFLICT_REWRITE_LIT);
  EXPECT_TRUE(h.th(THEORY_BV).d_facts.empty());
}

/* ---- The check loop ---- */

TEST_F(EngineTerms, ChecksRunOnlyForNewFactsBelowFullEffort)
{
  EngineHarness h("QF_UFBV",
                  {THEORY_BUILTIN, THEORY_BOOL, THEORY_UF, THEORY_BV});
  h.finishInit();
  RecordingModule m(h.env(), &h.te(), h.d_log);
  h.te().addModule(&m);
  h.te().check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(h.d_log, (EventLog{"module check 50", "module postcheck 50"}));
  EXPECT_EQ(h.stat("TheoryEngine::Checks_Standard"), 0);
  h.d_log.clear();
  h.te().check(Theory::EFFORT_FULL);
  // Every enabled theory from UF on checks once; built-in and Boolean never.
  EXPECT_EQ(h.logOf("UF check"), (std::vector<std::string>{"UF check 100"}));
  EXPECT_EQ(h.logOf("BV check"), (std::vector<std::string>{"BV check 100"}));
  EXPECT_TRUE(h.logOf("BUILTIN check").empty());
  EXPECT_TRUE(h.logOf("BOOL check").empty());
  EXPECT_EQ(h.stat("TheoryEngine::Checks_Full"), 1);
  EXPECT_EQ(h.stat("TheoryEngine::combineTheoriesCalls"), 1);
  EXPECT_EQ(h.stat("TheoryEngine::Checks_Last_Call"), 1);
  EXPECT_EQ(h.d_log.front(), "module check 100");
  EXPECT_EQ(h.d_log.back(), "module postcheck 100");
}

TEST_F(EngineTerms, DisabledTheoriesAndSharingOffSkipTheirParts)
{
  EngineHarness h("QF_UF", {THEORY_UF, THEORY_BV});
  h.finishInit();
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_EQ(h.logOf("UF check").size(), 1u);
  EXPECT_TRUE(h.logOf("BV check").empty());
  EXPECT_EQ(h.stat("TheoryEngine::combineTheoriesCalls"), 0);
  EXPECT_EQ(h.stat("TheoryEngine::Checks_Last_Call"), 1);
}

TEST_F(EngineTerms, ALemmaEndsThePassLoopWithoutCombinationOrLastCall)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  Node lem = d_px.orNode(d_py);
  h.th(THEORY_UF).d_onCheck = [&](ScriptedTheory& t, Theory::Effort)
  { t.getOutputChannel().lemma(lem, InferenceId::NONE); };
  h.te().check(Theory::EFFORT_FULL);
  // The pass completes (BV still checks), then the loop ends.
  EXPECT_EQ(h.logOf("UF check").size(), 1u);
  EXPECT_EQ(h.logOf("BV check").size(), 1u);
  EXPECT_EQ(h.stat("TheoryEngine::Checks_Full"), 1);
  EXPECT_EQ(h.stat("TheoryEngine::combineTheoriesCalls"), 0);
  EXPECT_EQ(h.stat("TheoryEngine::Checks_Last_Call"), 0);
  EXPECT_TRUE(h.te().needCheck());
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, lem);
}

TEST_F(EngineTerms, APropagationPreventsTheLastCall)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  h.th(THEORY_UF).d_onCheck = [&](ScriptedTheory& t, Theory::Effort)
  { t.getOutputChannel().propagate(d_py); };
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_EQ(h.stat("TheoryEngine::Checks_Last_Call"), 0);
  EXPECT_TRUE(h.te().needCheck());
}

TEST_F(EngineTerms, FactsSentDuringAPassStartAnotherPass)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  bool sent = false;
  h.th(THEORY_UF).d_onCheck = [&](ScriptedTheory&, Theory::Effort)
  {
    if (sent) return;
    sent = true;
    h.te().assertToTheory(d_ab, d_ab, THEORY_BV, THEORY_UF);
  };
  h.te().check(Theory::EFFORT_STANDARD);
  EXPECT_TRUE(h.logOf("UF check").empty());
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_EQ(h.logOf("UF check").size(), 2u);
  EXPECT_EQ(h.logOf("BV check").size(), 2u);
  EXPECT_EQ(h.th(THEORY_BV).d_facts.size(), 1u);
  EXPECT_EQ(h.stat("TheoryEngine::Checks_Full"), 2);
  // Combination only after the pass in which nothing happened.
  EXPECT_EQ(h.stat("TheoryEngine::combineTheoriesCalls"), 1);
}

TEST_F(EngineTerms, AnInterruptedTheoryEndsTheCheckSilently)
{
  EngineHarness h("QF_UFBV", {THEORY_UF, THEORY_BV});
  h.finishInit();
  RecordingModule m(h.env(), &h.te(), h.d_log);
  h.te().addModule(&m);
  h.th(THEORY_UF).d_onCheck = [&](ScriptedTheory& t, Theory::Effort)
  {
    h.te().interrupt();
    t.getOutputChannel().safePoint(Resource::TheoryCheckStep);
  };
  EXPECT_NO_THROW(h.te().check(Theory::EFFORT_FULL));
  EXPECT_TRUE(h.logOf("BV check").empty());
  EXPECT_TRUE(h.logOf("module postcheck").empty());
  EXPECT_TRUE(h.te().isInterrupted());
  // The next check starts afresh.
  h.th(THEORY_UF).d_onCheck = nullptr;
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_FALSE(h.te().isInterrupted());
  EXPECT_EQ(h.logOf("BV check").size(), 1u);
}

TEST_F(EngineTerms, AnUnreportedTheoryConflictMakesTheModelUnsound)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  context::Context* sat = h.env().getContext();
  EXPECT_EQ(h.te().getModelUnsoundId(), IncompleteId::UNKNOWN);
  sat->push();
  h.th(THEORY_UF).d_onCheck = [](ScriptedTheory& t, Theory::Effort)
  { t.d_state.notifyInConflict(); };
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_TRUE(h.te().isModelUnsound());
  EXPECT_EQ(h.te().getModelUnsoundTheory(), THEORY_UF);
  EXPECT_EQ(h.te().getModelUnsoundId(),
            IncompleteId::UNPROCESSED_THEORY_CONFLICT);
  sat->pop();
  // The model flags follow the SAT context.
  EXPECT_FALSE(h.te().isModelUnsound());
  EXPECT_EQ(h.te().getModelUnsoundId(), IncompleteId::UNKNOWN);
}

TEST_F(EngineTerms, AFullCheckInsideAnUndoneConflictMakesTheModelUnsound)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  context::Context* sat = h.env().getContext();
  sat->push();
  // The conflict's clause is not false under the trail, so the SAT side does
  // not backjump: the facts that follow are dropped unchecked.
  h.th(THEORY_UF).getOutputChannel().conflict(d_px, InferenceId::NONE);
  ASSERT_TRUE(h.te().inConflict());
  h.d_pe.assign(d_xy, true);
  h.te().assertFact(d_xy);
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_TRUE(h.te().isModelUnsound());
  EXPECT_EQ(h.te().getModelUnsoundId(),
            IncompleteId::UNPROCESSED_THEORY_CONFLICT);
  sat->pop();
  EXPECT_FALSE(h.te().inConflict());
  EXPECT_FALSE(h.te().isModelUnsound());
}

TEST_F(EngineTerms, UnsoundnessFlagsFollowTheirContexts)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  context::Context* sat = h.env().getContext();
  context::Context* user = h.env().getUserContext();
  user->push();
  sat->push();
  h.te().setModelUnsound(IncompleteId::UNKNOWN);
  h.th(THEORY_UF).getOutputChannel().setRefutationUnsound(
      IncompleteId::UNPROCESSED_THEORY_CONFLICT);
  EXPECT_EQ(h.te().getModelUnsoundTheory(), TheoryEngine::kNoTheory);
  EXPECT_EQ(static_cast<uint32_t>(h.te().getModelUnsoundTheory()), 15u);
  EXPECT_EQ(h.te().getRefutationUnsoundTheory(), THEORY_UF);
  sat->pop();
  EXPECT_FALSE(h.te().isModelUnsound());
  EXPECT_TRUE(h.te().isRefutationUnsound());
  user->pop();
  EXPECT_FALSE(h.te().isRefutationUnsound());
  EXPECT_EQ(h.te().getRefutationUnsoundId(), IncompleteId::UNKNOWN);
}

/* ---- Explanations and conflicts ---- */

TEST_F(EngineTerms, WithoutSharingTheOwnerExplains)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  h.th(THEORY_UF).d_explanations[d_py] = d_px;
  TrustNode texp = h.te().getExplanation(d_py);
  EXPECT_EQ(texp.getKind(), TrustNodeKind::PROP_EXP);
  EXPECT_EQ(texp.getNode(), d_px);
  EXPECT_EQ(h.logOf("UF explain"),
            (std::vector<std::string>{"UF explain (P y)"}));
}

TEST_F(EngineTerms, ExplanationsFollowThePropagationMapAcrossTheories)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  // The SAT solver asserts px to UF and pz to BV's predicate... BV gets ab.
  h.d_pe.assign(d_px, true);
  h.d_pe.assign(d_ab, true);
  h.te().assertFact(d_px);
  h.te().assertFact(d_ab);
  // BV derives yz from ab and hands it to UF, which propagates py from px
  // and yz.
  h.th(THEORY_BV).d_explanations[d_yz] = d_ab;
  h.te().assertToTheory(d_yz, d_yz, THEORY_UF, THEORY_BV);
  h.th(THEORY_UF).d_explanations[d_py] = d_px.andNode(d_yz);
  h.d_pe.ensureLiteral(d_py);
  h.th(THEORY_UF).getOutputChannel().propagate(d_py);
  TrustNode texp = h.te().getExplanation(d_py);
  Node expected = d_px < d_ab ? d_px.andNode(d_ab) : d_ab.andNode(d_px);
  EXPECT_EQ(texp.getNode(), expected);
  EXPECT_EQ(texp.getProven(), h.d_nm->mkNode(kind::IMPLIES, expected, d_py));
  EXPECT_EQ(h.logOf("BV explain"),
            (std::vector<std::string>{"BV explain (= y z)"}));
}

TEST_F(EngineTerms, ExplanationsOfOneOrNoLiteralAreNotConjunctions)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  h.d_pe.assign(d_px, true);
  h.te().assertFact(d_px);
  h.d_pe.ensureLiteral(d_py);
  h.d_pe.ensureLiteral(d_pz);
  h.th(THEORY_UF).d_explanations[d_py] = d_px;
  h.th(THEORY_UF).d_explanations[d_pz] = h.d_nm->mkConst(true);
  h.th(THEORY_UF).getOutputChannel().propagate(d_py);
  h.th(THEORY_UF).getOutputChannel().propagate(d_pz);
  EXPECT_EQ(h.te().getExplanation(d_py).getNode(), d_px);
  EXPECT_EQ(h.te().getExplanation(d_pz).getNode(), h.d_nm->mkConst(true));
}

TEST_F(EngineTerms, RecordsMadeAfterTheRequestAreNotFollowed)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  h.d_pe.assign(d_px, true);
  h.te().assertFact(d_px);
  h.d_pe.ensureLiteral(d_py);
  h.th(THEORY_UF).d_explanations[d_py] = d_pz;
  h.th(THEORY_UF).getOutputChannel().propagate(d_py);
  // pz reaches UF only after py was propagated: its record is too young,
  // so UF is asked to explain it (by px, which is older).
  h.d_pe.assign(d_pz, true);
  h.te().assertFact(d_pz);
  h.th(THEORY_UF).d_explanations[d_pz] = d_px;
  EXPECT_EQ(h.te().getExplanation(d_py).getNode(), d_px);
  EXPECT_EQ(h.logOf("UF explain").size(), 2u);
}

TEST_F(EngineTerms, ConflictsAreExplainedConjunctByConjunct)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  h.d_pe.assign(d_px, true);
  h.d_pe.assign(d_ab, true);
  h.te().assertFact(d_px);
  h.te().assertFact(d_ab);
  h.th(THEORY_BV).d_explanations[d_yz] = d_ab;
  h.te().assertToTheory(d_yz, d_yz, THEORY_UF, THEORY_BV);
  h.th(THEORY_UF).getOutputChannel().conflict(d_px.andNode(d_yz),
                                              InferenceId::NONE);
  EXPECT_TRUE(h.te().inConflict());
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  Node expected = d_px < d_ab ? d_px.andNode(d_ab) : d_ab.andNode(d_px);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, expected.notNode());
  // Every theory heard of the conflict.
  EXPECT_EQ(h.logOf("BUILTIN inconflict").size(), 1u);
  EXPECT_EQ(h.logOf("BV inconflict").size(), 1u);
}

TEST_F(EngineTerms, ModulesHearOfLemmasButNotOfTheirOwn)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  RecordingModule m1(h.env(), &h.te(), h.d_log);
  RecordingModule m2(h.env(), &h.te(), h.d_log);
  EXPECT_EQ(m2.getId(), m1.getId() + 1);
  EXPECT_GT(m1.getId(), THEORY_SAT_SOLVER);
  h.te().addModule(&m1);
  h.te().addModule(&m2);
  h.th(THEORY_UF).getOutputChannel().lemma(d_px, InferenceId::NONE);
  EXPECT_EQ(h.logOf("module lemma").size(), 2u);
  h.d_log.clear();
  m1.out().lemma(d_py, InferenceId::PLUGIN_LEMMA);
  EXPECT_EQ(h.logOf("module lemma"),
            (std::vector<std::string>{"module lemma (P y)"}));
  h.d_log.clear();
  h.th(THEORY_UF).d_explanations[d_pz] = d_px;
  h.te().getExplanation(d_pz);
  EXPECT_EQ(h.logOf("module lemma"),
            (std::vector<std::string>{"module lemma (=> (P x) (P z))",
                                      "module lemma (=> (P x) (P z))"}));
}

/* ---- Logic errors ---- */

TEST_F(EngineTerms, AFactOutsideTheLogicIsRefusedWithItsText)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  h.d_pe.assign(d_ab, true);
  const std::string expected =
      "The logic was specified as QF_UF, which doesn't include THEORY_BV, "
      "but got an asserted fact to that theory.\nThe fact:\n(= a b)";
  try
  {
    h.te().assertFact(d_ab);
    FAIL() << "no exception";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(), expected);
  }
  try
  {
    h.te().assertToTheory(d_ab, d_ab, THEORY_BV, THEORY_UF);
    FAIL() << "no exception";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(), expected);
  }
}

TEST_F(EngineTerms, PreprocessingEntryPointsRefuseTermsOutsideTheLogic)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  const std::string head =
      "The logic was specified as QF_UF, which doesn't include THEORY_BV";
  struct Case
  {
    std::function<void()> d_call;
    std::string d_rest;
  };
  TrustSubstitutionMap tsm(h.env(), h.env().getUserContext());
  std::vector<SkolemLemma> lems;
  std::vector<Case> cases = {
      {[&] { h.te().ppRewrite(d_ab, lems); },
       ", but got a term for that theory during solving.\nThe term:\n(= a b)"},
      {[&] { h.te().ppStaticRewrite(d_ab); },
       ", but got a preprocessing-time term for that theory.\nThe term:\n(= "
       "a b)"},
      {[&] {
         h.te().ppAssert(TrustNode::mkTrustLemma(d_ab.notNode(), nullptr), tsm);
       },
       ", but got a theory atom for that theory.\nThe atom:\n(= a b)"},
  };
  for (const Case& c : cases)
  {
    try
    {
      c.d_call();
      ADD_FAILURE() << "no exception for" << c.d_rest;
    }
    catch (const LogicException& e)
    {
      EXPECT_EQ(e.getMessage(), head + c.d_rest);
    }
  }
}

TEST_F(EngineTerms, PlaceholderTheoriesRefuseWhatReachesThem)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF});
  h.finishInit();
  // BV is enabled but not built: pre-registering its term is refused.
  EXPECT_THROW(h.te().preRegister(d_ab), Exception);
  std::vector<SkolemLemma> lems;
  EXPECT_THROW(h.te().ppRewrite(d_ab, lems), Exception);
  h.d_pe.assign(d_ab, true);
  h.te().assertFact(d_ab);
  EXPECT_THROW(h.te().check(Theory::EFFORT_FULL), Exception);
}

/* ---- Presolve, pre-registration, static learning ---- */

TEST_F(EngineTerms, PresolveStopsAtTheFirstConflict)
{
  EngineHarness h("QF_UF", {THEORY_UF, THEORY_BV});
  h.finishInit();
  RecordingModule m(h.env(), &h.te(), h.d_log);
  h.te().addModule(&m);
  EXPECT_FALSE(h.te().presolve());
  EXPECT_EQ(h.d_log,
            (EventLog{"UF presolve", "BV presolve", "module presolve"}));
  h.d_log.clear();
  h.th(THEORY_UF).d_onPresolve = [&](ScriptedTheory& t)
  { t.getOutputChannel().conflict(d_px, InferenceId::NONE); };
  EXPECT_TRUE(h.te().presolve());
  EXPECT_TRUE(h.logOf("BV presolve").empty());
  EXPECT_TRUE(h.logOf("module presolve").empty());
}

TEST_F(EngineTerms, AnInterruptedPresolveStillPresolvesTheModules)
{
  EngineHarness h("QF_UFBV", {THEORY_UF, THEORY_BV});
  h.finishInit();
  RecordingModule m(h.env(), &h.te(), h.d_log);
  h.te().addModule(&m);
  h.th(THEORY_UF).d_onPresolve = [&](ScriptedTheory& t)
  {
    h.te().interrupt();
    t.getOutputChannel().safePoint(Resource::TheoryCheckStep);
  };
  EXPECT_FALSE(h.te().presolve());
  EXPECT_TRUE(h.logOf("BV presolve").empty());
  EXPECT_EQ(h.logOf("module presolve").size(), 1u);
}

TEST_F(EngineTerms, NestedPreRegistrationsWaitForTheOuterOne)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  // Pre-registering (P x) asks, from inside, to pre-register (P z).
  h.th(THEORY_UF).d_onPreRegister = [&](TNode n)
  {
    if (n == d_px) h.te().preRegister(d_pz);
  };
  h.te().preRegister(d_px.andNode(d_py));
  EXPECT_EQ(h.logOf("UF prereg"),
            (std::vector<std::string>{"UF prereg y", "UF prereg (P y)",
                                      "UF prereg x", "UF prereg (P x)",
                                      "UF prereg z", "UF prereg (P z)"}));
}

TEST_F(EngineTerms, StaticLearningAsksUfArithAndBvWhateverTheLogic)
{
  EngineHarness h("QF_UF", {THEORY_UF, THEORY_ARITH, THEORY_BV});
  h.finishInit();
  std::vector<TrustNode> learned;
  h.te().ppStaticLearn(d_px, learned);
  EXPECT_EQ(h.logOf("").size(), 3u);
  EXPECT_EQ(h.d_log, (EventLog{"UF learn (P x)", "ARITH learn (P x)",
                               "BV learn (P x)"}));
}

/* ---- Entailment through Boolean structure ---- */

TEST_F(EngineTerms, EntailmentFollowsTheBooleanStructure)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  Node a = d_px, b = d_py, c = d_pz;
  auto entail = [&](const std::vector<Node>& lits)
  {
    h.th(THEORY_UF).d_entailed.clear();
    for (const Node& l : lits) h.th(THEORY_UF).d_entailed[l] = l;
  };
  auto check = [&](Node lit)
  { return h.te().entailmentCheck(options::TheoryOfMode::TYPE, lit); };
  NodeManager* nm = h.d_nm;
  Node tt = nm->mkConst(true);
  struct Case
  {
    Node d_lit;
    std::vector<Node> d_entailed;
    bool d_result;
    Node d_exp;
  };
  Node notAnd = a.andNode(b).notNode();
  Node notImp = nm->mkNode(kind::IMPLIES, a, b).notNode();
  Node ite = nm->mkNode(kind::ITE, c, a, b);
  Node eqB = a.eqNode(b);
  std::vector<Case> cases = {
      {notAnd, {b.notNode()}, true, b.notNode()},
      {notAnd, {a}, false, Node::null()},
      {notImp, {a, b.notNode()}, true, a.andNode(b.notNode())},
      {notImp, {a}, false, Node::null()},
      {a.orNode(b), {b}, true, b},
      {a.andNode(b), {a, b}, true, a.andNode(b)},
      {ite, {c, a}, true, c.andNode(a)},
      {ite, {c.notNode(), b}, true, c.notNode().andNode(b)},
      {ite, {c, b}, false, Node::null()},
      {ite.notNode(),
       {c.notNode(), b.notNode()},
       true,
       c.notNode().andNode(b.notNode())},
      {eqB, {a, b}, true, a.andNode(b)},
      {eqB, {a.notNode(), b.notNode()}, true, a.notNode().andNode(b.notNode())},
      {eqB.notNode(), {a.notNode(), b}, true, a.notNode().andNode(b)},
      {eqB, {a, b.notNode()}, false, Node::null()},
  };
  for (const Case& cs : cases)
  {
    entail(cs.d_entailed);
    std::pair<bool, Node> r = check(cs.d_lit);
    EXPECT_EQ(r.first, cs.d_result) << cs.d_lit;
    EXPECT_EQ(r.second, cs.d_exp) << cs.d_lit;
  }
  // Deep structure is walked without recursion.
  Node deep = a;
  for (int i = 0; i < 100000; ++i) deep = deep.andNode(b);
  entail({a, b});
  EXPECT_TRUE(check(deep).first);
  (void)tt;
}

TEST_F(EngineTerms, EliminationNeedsAValueFreeOfTheVariable)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  h.finishInit();
  Node g = h.d_nm->mkVar(
      "g", h.d_nm->mkFunctionType(d_x.getType(), d_x.getType()), true);
  Node gx = h.d_nm->mkNode(kind::APPLY_UF, g, d_x);
  EXPECT_FALSE(h.te().isLegalElimination(d_x, d_x));
  EXPECT_FALSE(h.te().isLegalElimination(d_x, gx));
  EXPECT_FALSE(h.te().isLegalElimination(d_x, d_a));
  EXPECT_TRUE(h.te().isLegalElimination(d_x, d_y));
}

/* ---- Proofs of explanations and conflicts ---- */

void fullProofs(Options& o)
{
  o.write_smt().produceProofs = true;
  o.write_smt().proofMode = options::ProofMode::FULL_PROOF;
}

TEST_F(EngineTerms, ExplanationsCarryAProofFromTheirLiterals)
{
  EngineHarness h("QF_UFBV",
                  {THEORY_BUILTIN, THEORY_BOOL, THEORY_UF, THEORY_BV},
                  fullProofs);
  h.finishInit();
  ASSERT_TRUE(h.te().isProofEnabled());
  h.d_pe.assign(d_px, true);
  h.d_pe.assign(d_pz, true);
  h.te().assertFact(d_px);
  h.te().assertFact(d_pz);
  h.d_pe.ensureLiteral(d_py);
  h.th(THEORY_UF).d_explanations[d_py] = d_px.andNode(d_pz);
  h.th(THEORY_UF).getOutputChannel().propagate(d_py);
  TrustNode texp = h.te().getExplanation(d_py);
  ASSERT_NE(texp.getGenerator(), nullptr);
  EXPECT_EQ(texp.getGenerator()->identify(), "TheoryEngineProofGenerator");
  std::shared_ptr<ProofNode> pf = texp.toProofNode();
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getResult(), texp.getProven());
  EXPECT_EQ(pf->getRule(), ProofRule::SCOPE);
  std::vector<Node> assumptions;
  expr::getFreeAssumptions(pf.get(), assumptions);
  EXPECT_TRUE(assumptions.empty());
  // A fact the generator never stored has no proof from it.
  EXPECT_EQ(texp.getGenerator()->getProofFor(d_px.andNode(d_py)), nullptr);
}

TEST_F(EngineTerms, ConflictsWithSharingAreProvedFromTheirExplanation)
{
  EngineHarness h("QF_UFBV",
                  {THEORY_BUILTIN, THEORY_BOOL, THEORY_UF, THEORY_BV},
                  fullProofs);
  h.finishInit();
  h.d_pe.assign(d_px, true);
  h.d_pe.assign(d_ab, true);
  h.te().assertFact(d_px);
  h.te().assertFact(d_ab);
  h.th(THEORY_BV).d_explanations[d_yz] = d_ab;
  h.te().assertToTheory(d_yz, d_yz, THEORY_UF, THEORY_BV);
  h.th(THEORY_UF).getOutputChannel().conflict(d_px.andNode(d_yz),
                                              InferenceId::NONE);
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  Node expected = d_px < d_ab ? d_px.andNode(d_ab) : d_ab.andNode(d_px);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, expected.notNode());
  std::shared_ptr<ProofNode> pf = h.d_pe.d_trustLemmas[0].toProofNode();
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getResult(), expected.notNode());
  // The lemma's proof assumes nothing.
  std::vector<Node> assumptions;
  expr::getFreeAssumptions(pf.get(), assumptions);
  EXPECT_TRUE(assumptions.empty());
}

}  // namespace
}  // namespace quzo::internal::theory::test
