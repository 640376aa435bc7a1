/*
 * Theory combination around the theory engine: the registration visitors,
 * the shared terms database, care-graph combination and the equality-engine
 * managers, driven through scripted theories.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "context/context.h"
#include "expr/node_trie.h"
#include "expr/node_trie_algorithm.h"
#include "theory/care_pair_argument_callback.h"
#include "theory/combination_engine.h"
#include "theory/ee_manager.h"
#include "theory/engine_test_helper.h"
#include "theory/shared_solver.h"
#include "theory/shared_terms_database.h"
#include "theory/uf/equality_engine.h"
#include "util/bitvector.h"

namespace quzo::internal::theory::test
{
namespace
{

class CombinationTest : public ::testing::Test
{
 protected:
  CombinationTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_bv = d_nm->mkBitVectorType(4);
    d_x = d_nm->mkVar("x", d_u, true);
    d_y = d_nm->mkVar("y", d_u, true);
    d_a = d_nm->mkVar("a", d_bv, true);
    d_b = d_nm->mkVar("b", d_bv, true);
    d_bool = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_pred =
        d_nm->mkVar("P", d_nm->mkFunctionType(d_u, d_nm->booleanType()), true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_bv, d_u), true);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(d_u, d_bv), true);
    d_h = d_nm->mkVar("h", d_nm->mkFunctionType(d_u, d_u), true);
  }
  Node app(Node f, Node a) { return d_nm->mkNode(kind::APPLY_UF, f, a); }
  static std::vector<std::string> sorted(std::vector<std::string> v)
  {
    std::sort(v.begin(), v.end());
    return v;
  }

  NodeManager* d_nm;
  TypeNode d_u, d_bv;
  Node d_x, d_y, d_a, d_b, d_bool, d_pred, d_f, d_g, d_h;
};

/* ---- Registration visitors ---- */

TEST_F(CombinationTest, WhoIsToldToPreRegister)
{
  // Without sharing (pre-registration visitor) and with it (shared-terms
  // visitor), the same theories are told.
  for (const char* logic : {"QF_UF", "QF_UFBV"})
  {
    EngineHarness h(logic, {THEORY_BUILTIN, THEORY_BOOL, THEORY_UF, THEORY_BV});
    h.finishInit();
    // A Boolean variable is told to its own theory only.
    h.te().preRegister(d_bool);
    EXPECT_EQ(h.d_log, (EventLog{"BOOL prereg p"})) << logic;
    h.d_log.clear();
    // x below P(x): owner and parent are UF, its type is infinite.
    Node px = app(d_pred, d_x);
    h.te().preRegister(px);
    EXPECT_EQ(sorted(h.d_log), sorted({"UF prereg x", "UF prereg (P x)"}))
        << logic;
    h.d_log.clear();
    // g(x) below f(g(x)): both UF's, but g(x) has the finite type of
    // bit-vectors, so the theory of its type is told as well.
    Node fgx = app(d_f, app(d_g, d_x));
    Node atom = fgx.eqNode(d_y);
    h.te().preRegister(atom);
    EXPECT_EQ(h.logOf("BV prereg"),
              (std::vector<std::string>{"BV prereg (g x)"}))
        << logic;
  }
}

TEST_F(CombinationTest, NobodyIsToldTwiceInOneSatContext)
{
  for (const char* logic : {"QF_UF", "QF_UFBV"})
  {
    EngineHarness h(logic, {THEORY_BUILTIN, THEORY_BOOL, THEORY_UF});
    h.finishInit();
    context::Context* sat = h.env().getContext();
    Node atom = app(d_pred, app(d_h, d_x));
    sat->push();
    h.te().preRegister(atom);
    EXPECT_EQ(h.logOf("UF prereg").size(), 3u) << logic;
    h.d_log.clear();
    h.te().preRegister(atom);
    h.te().preRegister(app(d_pred, d_x));
    EXPECT_EQ(h.logOf("UF prereg"),
              (std::vector<std::string>{"UF prereg (P x)"}))
        << logic;
    sat->pop();
    h.d_log.clear();
    h.te().preRegister(atom);
    EXPECT_EQ(h.logOf("UF prereg").size(), 3u) << logic;
  }
}

TEST_F(CombinationTest, BindersAreVisitedWhole)
{
  EngineHarness h("UF",
                  {THEORY_BUILTIN, THEORY_BOOL, THEORY_UF, THEORY_QUANTIFIERS});
  h.finishInit();
  Node v = NodeManager::mkBoundVar("v", d_u);
  Node body = app(d_pred, v);
  Node q =
      d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, v), body);
  h.te().preRegister(q.andNode(app(d_pred, d_x)));
  EXPECT_EQ(h.logOf("QUANTIFIERS prereg").size(), 1u);
  EXPECT_TRUE(h.logOf("UF prereg v").empty());
  EXPECT_TRUE(h.logOf("UF prereg (P v)").empty());
  EXPECT_EQ(h.logOf("UF prereg (P x)").size(), 1u);
}

TEST_F(CombinationTest, TermsOfTwoTheoriesAreRecordedAsShared)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  Node fa = app(d_f, d_a);
  Node atom = fa.eqNode(d_x);
  SharedTermsDatabase& db = h.te().getSharedSolver()->getSharedTermsDatabase();
  h.te().preRegister(atom);
  ASSERT_TRUE(db.hasSharedTerms(atom));
  std::vector<TNode> terms(db.sharedTermsBegin(atom), db.sharedTermsEnd(atom));
  EXPECT_EQ(terms, (std::vector<TNode>{d_a}));
  TheoryIdSet expected =
      theorySetInsert(THEORY_UF, theorySetInsert(THEORY_BV, 0));
  EXPECT_EQ(db.getTheoriesToNotify(atom, d_a), expected);
  // Registered, but no theory was told yet.
  EXPECT_FALSE(db.isShared(d_a));
  // The atom of a one-theory logic records nothing.
  EngineHarness h1("QF_UF", {THEORY_UF});
  h1.finishInit();
  h1.te().preRegister(app(d_pred, d_x));
  EXPECT_FALSE(
      h1.te().getSharedSolver()->getSharedTermsDatabase().hasSharedTerms(
          app(d_pred, d_x)));
}

/* ---- Shared terms database ---- */

TEST_F(CombinationTest, SharedTermRegistrationsFollowTheSatContext)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  SharedTermsDatabase& db = h.te().getSharedSolver()->getSharedTermsDatabase();
  context::Context* sat = h.env().getContext();
  Node atom = d_x.eqNode(d_y);
  TheoryIdSet uf = theorySetInsert(THEORY_UF, 0);
  TheoryIdSet arrays = theorySetInsert(THEORY_ARRAYS, 0);
  db.addSharedTerm(atom, d_x, uf);
  sat->push();
  db.addSharedTerm(atom, d_x, arrays);
  db.addSharedTerm(atom, d_y, uf);
  std::vector<TNode> terms(db.sharedTermsBegin(atom), db.sharedTermsEnd(atom));
  EXPECT_EQ(terms, (std::vector<TNode>{d_x, d_y}));
  EXPECT_EQ(db.getTheoriesToNotify(atom, d_x), theorySetUnion(uf, arrays));
  Node other = d_a.eqNode(d_b);
  db.addSharedTerm(other, d_a, uf);
  sat->pop();
  EXPECT_FALSE(db.hasSharedTerms(other));
  terms.assign(db.sharedTermsBegin(atom), db.sharedTermsEnd(atom));
  EXPECT_EQ(terms, (std::vector<TNode>{d_x}));
  EXPECT_EQ(db.getTheoriesToNotify(atom, d_x), uf);
  // Marking notified what is already notified changes nothing.
  db.markNotified(d_x, uf);
  EXPECT_TRUE(db.isShared(d_x));
  EXPECT_EQ(db.getTheoriesToNotify(atom, d_x), 0u);
  db.markNotified(d_x, uf);
  EXPECT_EQ(db.getTheoriesToNotify(atom, d_x), 0u);
}

TEST_F(CombinationTest, AConstantMergeInTheSharedTermsIsOneConflict)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  Node c1 = d_nm->mkConst(BitVector(4, 1u));
  Node c2 = d_nm->mkConst(BitVector(4, 2u));
  Node e1 = d_a.eqNode(c1);
  Node e2 = d_a.eqNode(c2);
  h.d_pe.assign(e1, true);
  h.d_pe.assign(e2, true);
  h.te().assertFact(e1);
  EXPECT_FALSE(h.te().inConflict());
  h.te().assertFact(e2);
  EXPECT_TRUE(h.te().inConflict());
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  Node conj = e1 < e2 ? e1.andNode(e2) : e2.andNode(e1);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, conj.notNode());
  EXPECT_EQ(h.d_pe.d_lemmas[0].second, InferenceId::EQ_CONSTANT_MERGE);
}

TEST_F(CombinationTest, SharedEqualitiesReachTheTheoriesThatUseTheTerms)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  // a and b are shared between UF and BV through f(a) = f(b).
  Node atom = app(d_f, d_a).eqNode(app(d_f, d_b));
  h.te().preRegister(atom);
  h.d_pe.assign(atom, true);
  h.te().assertFact(atom);
  // The SAT solver asserts a = b: BV owns it; the shared terms merge a and
  // b and tell UF, which uses both.
  Node ab = d_a.eqNode(d_b);
  h.d_pe.assign(ab, true);
  h.te().assertFact(ab);
  h.te().check(Theory::EFFORT_STANDARD);
  std::vector<std::string> ufFacts = h.logOf("UF fact");
  ASSERT_EQ(ufFacts.size(), 2u);
  EXPECT_EQ(ufFacts[1],
            "UF fact " + ScriptedTheory::str(d_a < d_b ? ab : d_b.eqNode(d_a)));
  EXPECT_EQ(h.logOf("BV fact").size(), 1u);
  EXPECT_EQ(h.te().getEqualityStatus(d_a, d_b),
            EqualityStatus::EQUALITY_TRUE_AND_PROPAGATED);
}

/* ---- Care-graph combination ---- */

TEST_F(CombinationTest, CarePairsBecomeSplitLemmasInGraphOrder)
{
  EngineHarness h("QF_AUF", {THEORY_BUILTIN, THEORY_UF, THEORY_ARRAYS});
  h.finishInit();
  Node eq = d_x < d_y ? d_x.eqNode(d_y) : d_y.eqNode(d_x);
  Node split = eq.orNode(eq.notNode());
  // Nothing reported: no lemma, no phase.
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_EQ(h.stat("TheoryEngine::combineTheoriesCalls"), 1);
  EXPECT_TRUE(h.d_pe.d_lemmas.empty());
  EXPECT_TRUE(h.d_pe.d_phases.empty());
  // Arrays reports first, UF twice in both orders: one pair per theory,
  // UF's first.
  h.th(THEORY_ARRAYS).d_carePairs = {{d_x, d_y}};
  h.th(THEORY_UF).d_carePairs = {{d_y, d_x}, {d_x, d_y}};
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_EQ(h.d_pe.d_lemmas, (std::vector<std::pair<Node, InferenceId>>{
                                 {split, InferenceId::COMBINATION_SPLIT},
                                 {split, InferenceId::COMBINATION_SPLIT}}));
  EXPECT_EQ(h.d_pe.d_phases,
            (std::vector<std::pair<Node, bool>>{{eq, true}, {eq, true}}));
  // The lemma's atom was requested for arrays, which does not own it.
  h.d_pe.assign(eq, false);
  h.te().assertFact(eq.notNode());
  h.te().check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(h.logOf("ARRAYS fact"),
            (std::vector<std::string>{"ARRAYS fact " +
                                      ScriptedTheory::str(eq.notNode())}));
}

TEST_F(CombinationTest, OnlyTheTakingPartTheoriesAreAskedForCarePairs)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.finishInit();
  h.th(THEORY_BV).d_carePairs = {{d_a, d_b}};
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_TRUE(h.d_pe.d_lemmas.empty());
}

/* ---- Equality-engine managers ---- */

/** Records the notifications of an equality engine. */
class RecordingNotify : public eq::EqualityEngineNotifyNone
{
 public:
  void notifyMerge(TNode a, TNode b) override { d_merges.emplace_back(a, b); }
  std::vector<std::pair<Node, Node>> d_merges;
};

TEST_F(CombinationTest, DistributedModeGivesEachTheoryItsOwnEngine)
{
  EngineHarness h("QF_UFBV", {THEORY_BUILTIN, THEORY_UF, THEORY_BV});
  h.th(THEORY_UF).d_wantsEe = true;
  h.th(THEORY_UF).d_eeSetup.d_name = "theory::uf::ee";
  h.th(THEORY_BV).d_wantsEe = true;
  h.th(THEORY_BV).d_eeSetup.d_useMasterEqualityEngine = true;
  h.finishInit();
  CombinationEngine* ce = h.te().getCombinationEngine();
  const EqEngineTheoryInfo* uf = ce->getEqEngineTheoryInfo(THEORY_UF);
  ASSERT_NE(uf, nullptr);
  ASSERT_NE(uf->d_usedEqualityEngine, nullptr);
  EXPECT_EQ(uf->d_usedEqualityEngine->getName(), "theory::uf::ee");
  EXPECT_EQ(h.th(THEORY_UF).getEqualityEngine(), uf->d_usedEqualityEngine);
  // Without quantifiers there is no master engine to use.
  EXPECT_EQ(ce->getEqEngineTheoryInfo(THEORY_BV)->d_usedEqualityEngine,
            nullptr);
  EXPECT_EQ(ce->getEqEngineTheoryInfo(THEORY_ARITH)->d_usedEqualityEngine,
            nullptr);
  EXPECT_EQ(h.te()
                .getSharedSolver()
                ->getSharedTermsDatabase()
                .getEqualityEngine()
                ->getName(),
            "shared::ee");
  EXPECT_EQ(h.te().explainingTheory(THEORY_UF), THEORY_UF);
}

TEST_F(CombinationTest, CentralModeSharesOneEngineAndForwardsMerges)
{
  RecordingNotify notify;
  EngineHarness h(
      "QF_AUFLIA", {THEORY_BUILTIN, THEORY_UF, THEORY_ARITH, THEORY_ARRAYS},
      [](Options& o)
      { o.write_theory().eeMode = options::EqEngineMode::CENTRAL; });
  for (TheoryId id : {THEORY_UF, THEORY_ARITH, THEORY_ARRAYS})
  {
    h.th(id).d_wantsEe = true;
    h.th(id).d_eeSetup.d_name = toString(id);
  }
  h.th(THEORY_ARRAYS).d_eeSetup.d_notify = &notify;
  h.th(THEORY_ARRAYS).d_eeSetup.d_notifyMerge = true;
  h.finishInit();
  CombinationEngine* ce = h.te().getCombinationEngine();
  eq::EqualityEngine* central =
      h.te().getSharedSolver()->getSharedTermsDatabase().getEqualityEngine();
  EXPECT_EQ(central->getName(), "central::ee");
  EXPECT_EQ(ce->getEqEngineTheoryInfo(THEORY_UF)->d_usedEqualityEngine,
            central);
  EXPECT_EQ(ce->getEqEngineTheoryInfo(THEORY_ARRAYS)->d_usedEqualityEngine,
            central);
  // Arithmetic without its equality solver keeps an engine of its own, and
  // explains for itself.
  eq::EqualityEngine* arith =
      ce->getEqEngineTheoryInfo(THEORY_ARITH)->d_usedEqualityEngine;
  ASSERT_NE(arith, nullptr);
  EXPECT_NE(arith, central);
  EXPECT_EQ(h.te().explainingTheory(THEORY_UF), THEORY_BUILTIN);
  EXPECT_EQ(h.te().explainingTheory(THEORY_ARITH), THEORY_ARITH);
  // Arrays hears of merges of the central engine, also of UF's terms. The
  // fact is recorded under the central engine: UF asserts it there itself.
  h.th(THEORY_UF).d_factsToEe = true;
  Node xy = d_x.eqNode(d_y);
  h.d_pe.assign(xy, true);
  h.te().assertFact(xy);
  EXPECT_TRUE(notify.d_merges.empty());
  h.te().check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(notify.d_merges.size(), 1u);
}

/* ---- The care-pair walk ---- */

/** Accepts every pair except the listed ones; records what it sees. */
class RecordingCallback : public NodeTriePathPairProcessCallback
{
 public:
  bool acceptPair(TNode a, TNode b) override
  {
    d_asked.emplace_back(a, b);
    return std::find(d_refused.begin(), d_refused.end(),
                     std::make_pair(Node(a), Node(b))) == d_refused.end();
  }
  void processPair(TNode a, TNode b) override { d_pairs.emplace_back(a, b); }
  std::vector<std::pair<Node, Node>> d_refused, d_asked, d_pairs;
};

TEST_F(CombinationTest, CarePairWalkReportsEachAcceptedPairOnce)
{
  Node c = d_nm->mkVar("c", d_u, true);
  Node z = d_nm->mkVar("z", d_u, true);
  Node hx = app(d_h, d_x), hy = app(d_h, d_y), hz = app(d_h, z);
  TNodeTrie trie;
  trie.addOrGetTerm(hx, std::vector<Node>{d_x});
  trie.addOrGetTerm(hy, std::vector<Node>{d_y});
  trie.addOrGetTerm(hz, std::vector<Node>{z});
  RecordingCallback all;
  expr::nodeTriePathPairProcess(&trie, 1, all);
  EXPECT_EQ(all.d_pairs.size(), 3u);
  for (const auto& [a, b] : all.d_pairs) EXPECT_LT(a[0], b[0]);
  RecordingCallback some;
  some.d_refused = {{d_x, d_y}};
  expr::nodeTriePathPairProcess(&trie, 1, some);
  EXPECT_EQ(some.d_asked.size(), 3u);
  EXPECT_EQ(some.d_pairs.size(), 2u);
  // Arity two: a shared first position is never asked about.
  Node k = d_nm->mkVar("k", d_nm->mkFunctionType({d_u, d_u}, d_u), true);
  Node kxy = d_nm->mkNode(kind::APPLY_UF, k, d_x, d_y);
  Node kxc = d_nm->mkNode(kind::APPLY_UF, k, d_x, c);
  TNodeTrie trie2;
  trie2.addOrGetTerm(kxy, std::vector<Node>{d_x, d_y});
  trie2.addOrGetTerm(kxc, std::vector<Node>{d_x, c});
  RecordingCallback two;
  expr::nodeTriePathPairProcess(&trie2, 2, two);
  EXPECT_EQ(two.d_asked.size(), 1u);
  EXPECT_EQ(two.d_pairs.size(), 1u);
  // A single stored term: nothing asked, nothing reported.
  TNodeTrie one;
  one.addOrGetTerm(hx, std::vector<Node>{d_x});
  RecordingCallback none;
  expr::nodeTriePathPairProcess(&one, 1, none);
  EXPECT_TRUE(none.d_asked.empty());
  EXPECT_TRUE(none.d_pairs.empty());
}

/** Counts the engine's care questions and the pairs it hears of. */
class CareTheory : public ScriptedTheory
{
 public:
  using ScriptedTheory::ScriptedTheory;
  bool areCareDisequal(TNode x, TNode y) override
  {
    ++d_questions;
    return d_disequal.count({x, y}) != 0;
  }
  void processCarePair(TNode a, TNode b) override
  {
    d_processed.emplace_back(a, b);
  }
  int d_questions = 0;
  std::set<std::pair<Node, Node>> d_disequal;
  std::vector<std::pair<Node, Node>> d_processed;
};

TEST_F(CombinationTest, CarePairCallbackConsultsTheTheory)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  Env& env = h.env();
  OutputChannel out(env.getStatisticsRegistry(), &h.te(), THEORY_ARRAYS);
  CareTheory t(THEORY_ARRAYS, env, out, Valuation(&h.te()), h.d_log,
               h.d_rewrites);
  CarePairArgumentCallback cb(t);
  Node c0 = d_nm->mkConst(BitVector(4, 0u));
  Node c1 = d_nm->mkConst(BitVector(4, 1u));
  EXPECT_TRUE(cb.acceptPair(d_x, d_x));
  EXPECT_FALSE(cb.acceptPair(c0, c1));
  EXPECT_EQ(t.d_questions, 0);
  t.d_disequal.insert({d_a, c1});
  EXPECT_FALSE(cb.acceptPair(d_a, c1));
  EXPECT_TRUE(cb.acceptPair(d_a, c0));
  EXPECT_EQ(t.d_questions, 2);
  cb.processPair(d_y, d_x);
  EXPECT_EQ(t.d_processed, (std::vector<std::pair<Node, Node>>{{d_y, d_x}}));
}

}  // namespace
}  // namespace quzo::internal::theory::test
