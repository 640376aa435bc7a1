/*
 * The solver environment: its evaluators, rewriting by method, the set-up
 * of proofs and top-level substitutions, the logic, theory ownership and
 * the streams chosen by the options.
 */
#include "smt/env.h"

#include <gtest/gtest.h>

#include <iostream>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "options/options_by_name.h"
#include "proof/method_id.h"
#include "smt/env_obj.h"
#include "theory/evaluator.h"
#include "theory/evaluator_test_helper.h"
#include "theory/rewrite_proof_env.h"
#include "theory/rewriter.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::test
{
namespace
{

class EnvTest : public ::testing::Test, public TermMaker
{
 protected:
  EnvTest() : d_te(false)
  {
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_q = d_nm->mkVar("q", d_nm->booleanType(), true);
  }
  Env& env() { return d_te.env(); }

  RewriteProofEnv d_te;
  Node d_p, d_q;
};

TEST_F(EnvTest, EvaluatorsWithAndWithoutTheRewriter)
{
  ASSERT_NE(env().getEvaluator(true), nullptr);
  ASSERT_NE(env().getEvaluator(false), nullptr);
  EXPECT_NE(env().getEvaluator(true), env().getEvaluator(false));
  Node pq = mk(kind::AND, d_p, d_q.notNode());
  EXPECT_EQ(env().evaluate(pq, {d_p, d_q}, {tt(), ff()}, false), tt());
  EXPECT_EQ(env().evaluate(pq, {d_p, d_q}, {tt(), tt()}, true), ff());
  // A free variable: no value without the rewriter; with it, the term
  // comes back rewritten.
  Node open = mk(kind::AND, d_p, d_q.notNode().notNode());
  EXPECT_TRUE(env().evaluate(open, {d_p}, {tt()}, false).isNull());
  EXPECT_EQ(env().evaluate(open, {d_p}, {tt()}, true), d_q);
  // The caller's cache stands for the subterms it maps.
  std::unordered_map<Node, Node> visited{{d_q, ff()}};
  EXPECT_EQ(
      env().evaluate(mk(kind::OR, d_p, d_q), {d_p}, {ff()}, visited, false),
      ff());
}

TEST_F(EnvTest, EvaluatorsTakeTheAlphabetFromTheOptions)
{
  Node from300 = mk(kind::STRING_FROM_CODE, num(300));
  EXPECT_EQ(env().evaluate(from300, {}, {}, false), codePoint(300));
  Options opts;
  opts.write_strings().stringsAlphaCard = 256;
  Env small(d_nm, &opts);
  EXPECT_EQ(small.evaluate(from300, {}, {}, false), str(""));
  EXPECT_EQ(small.evaluate(from300, {}, {}, true), str(""));
}

TEST_F(EnvTest, RewriteViaMethod)
{
  Node nn = d_p.notNode().notNode();
  Node closed = mk(kind::AND, tt(), ff().notNode());
  struct Case
  {
    MethodId d_id;
    Node d_in;
    Node d_out;
  };
  const Case cases[] = {
      {MethodId::RW_REWRITE, nn, d_p},
      {MethodId::RW_EXT_REWRITE, nn, d_p},
      {MethodId::RW_EXT_REWRITE_AGG, nn, d_p},
      {MethodId::RW_REWRITE_EQ_EXT, d_p.eqNode(d_q), d_p.eqNode(d_q)},
      {MethodId::RW_EVALUATE, closed, tt()},
      // Evaluation without the rewriter gives up on a free variable.
      {MethodId::RW_EVALUATE, nn, Node()},
      {MethodId::RW_IDENTITY, nn, nn},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(env().rewriteViaMethod(c.d_in, c.d_id), c.d_out)
        << c.d_id << " on " << c.d_in;
  }
}

TEST_F(EnvTest, RewriteViaMethodWithoutRewriterIsFatal)
{
  EXPECT_DEATH(env().rewriteViaMethod(d_p, MethodId::RW_REWRITE_THEORY_PRE),
               "Env::rewriteViaMethod: no rewriter for RW_REWRITE_THEORY_PRE");
  EXPECT_DEATH(env().rewriteViaMethod(d_p, MethodId::SB_DEFAULT),
               "no rewriter for SB_DEFAULT");
}

TEST(EnvProofs, FinishInitConnectsProofsAndSubstitutions)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  {
    Env env(nm, nullptr);
    EXPECT_EQ(env.getTopLevelSubstitutions(), nullptr);
    env.finishInit(nullptr);
    ASSERT_NE(env.getTopLevelSubstitutions(), nullptr);
    EXPECT_EQ(env.getTopLevelSubstitutions()->identify(),
              "TrustSubstitutionMap");
    EXPECT_FALSE(env.getTopLevelSubstitutions()->isProofEnabled());
    EXPECT_FALSE(env.getRewriter()->isProofEnabled());
    EXPECT_FALSE(env.isProofProducing());
    // A second set-up replaces the substitutions.
    Node x = nm->mkVar("x", nm->booleanType(), true);
    env.getTopLevelSubstitutions()->addSubstitution(x, nm->mkConst(true));
    env.finishInit(nullptr);
    EXPECT_EQ(env.getTopLevelSubstitutions()->apply(x), x);
  }
  RewriteProofEnv on(true);
  EXPECT_TRUE(on.env().isProofProducing());
  EXPECT_EQ(on.env().getProofNodeManager(), on.pnm());
  EXPECT_TRUE(on.env().getTopLevelSubstitutions()->isProofEnabled());
  EXPECT_TRUE(on.rewriter()->isProofEnabled());
}

TEST(EnvProofs, ProofModesDecideSatAndTheoryProofs)
{
  struct Case
  {
    options::ProofMode d_mode;
    bool d_sat;
    bool d_theory;
  };
  const Case cases[] = {
      {options::ProofMode::PP_ONLY, false, false},
      {options::ProofMode::SAT_PROOF, true, false},
      {options::ProofMode::FULL_PROOF, true, true},
      {options::ProofMode::FULL_PROOF_STRICT, true, true},
  };
  for (const Case& c : cases)
  {
    RewriteProofEnv on(true, c.d_mode);
    EXPECT_EQ(on.env().isSatProofProducing(), c.d_sat) << c.d_mode;
    EXPECT_EQ(on.env().isTheoryProofProducing(), c.d_theory) << c.d_mode;
    // Without a proof node manager the mode does not matter.
    Options opts;
    opts.write_smt().proofMode = c.d_mode;
    Env off(NodeManager::currentNodeManager(), &opts);
    off.finishInit(nullptr);
    EXPECT_FALSE(off.isSatProofProducing());
    EXPECT_FALSE(off.isTheoryProofProducing());
  }
}

/** Reads the environment through the base every component uses. */
class LogicReader : public EnvObj
{
 public:
  using EnvObj::EnvObj;
  std::string logic() const { return logicInfo().getLogicString(); }
};

TEST_F(EnvTest, LogicIsACopyAndLocked)
{
  LogicReader reader(env());
  EXPECT_EQ(reader.logic(), "ALL");
  LogicInfo qfuf;
  qfuf.setLogicString("QF_UF");
  env().setLogicInfo(qfuf);
  qfuf.enableQuantifiers();
  EXPECT_EQ(reader.logic(), "QF_UF");
  EXPECT_TRUE(env().getLogicInfo().isLocked());
  EXPECT_FALSE(env().getLogicInfo().isQuantified());
}

TEST_F(EnvTest, TheoryOfTermsAndBooleanTermSkolems)
{
  TypeNode u = d_nm->mkSort("U");
  Node x = d_nm->mkVar("x", u, true);
  EXPECT_EQ(env().theoryOf(u), theory::THEORY_UF);
  env().setUninterpretedSortOwner(theory::THEORY_ARITH);
  EXPECT_EQ(env().theoryOf(u), theory::THEORY_ARITH);
  env().setUninterpretedSortOwner(theory::THEORY_UF);
  EXPECT_EQ(env().theoryOf(d_nm->integerType()), theory::THEORY_ARITH);
  EXPECT_EQ(env().theoryOf(d_p), theory::THEORY_BOOL);
  context::Context* uc = env().getUserContext();
  uc->push();
  env().addBoolTermSkolem(d_p);
  EXPECT_TRUE(env().isBoolTermSkolem(d_p));
  EXPECT_EQ(env().theoryOf(d_p), theory::THEORY_UF);
  // Only variables count as skolems.
  env().addBoolTermSkolem(d_p.notNode());
  EXPECT_FALSE(env().isBoolTermSkolem(d_p.notNode()));
  uc->pop();
  EXPECT_EQ(env().theoryOf(d_p), theory::THEORY_BOOL);
  EXPECT_EQ(env().theoryOf(x), theory::THEORY_UF);
}

TEST(EnvStreams, VerbosityAndOutputTags)
{
  Options opts;
  opts.write_base().verbosity = 1;
  Env env(NodeManager::currentNodeManager(), &opts);
  ::testing::internal::CaptureStderr();
  env.verbose(1) << "shown";
  env.verbose(2) << "hidden";
  env.warning() << "+warned";
  env.output(options::OutputTag::LEMMAS) << "dropped";
  std::cerr.flush();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "shown+warned");
  EXPECT_TRUE(env.isVerboseOn(1));
  EXPECT_FALSE(env.isVerboseOn(2));
  EXPECT_FALSE(env.isOutputOn(options::OutputTag::LEMMAS));
}

TEST(EnvStreams, OutputTagsByName)
{
  Options opts;
  options::set(opts, "output", "options-auto");
  Env env(NodeManager::currentNodeManager(), &opts);
  EXPECT_TRUE(env.isOutputOn("options-auto"));
  EXPECT_FALSE(env.isOutputOn("lemmas"));
  EXPECT_EQ(&env.output("options-auto"),
            &env.output(options::OutputTag::OPTIONS_AUTO));
  try
  {
    env.isOutputOn("no-such-tag");
    FAIL() << "an unknown tag was accepted";
  }
  catch (const OptionException& e)
  {
    EXPECT_TRUE(e.getMessage().ends_with("'.  Try --output=help."))
        << e.getMessage();
  }
  // "help" answers with the list of tags instead of ending the process.
  try
  {
    env.output("help");
    FAIL() << "help was accepted as a tag";
  }
  catch (const OptionHelpException& e)
  {
    EXPECT_NE(e.getHelpText().find("options-auto"), std::string::npos);
  }
}

TEST(EnvSepHeap, DeclaredOnceStoredAsGiven)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Env env(nm, nullptr);
  EXPECT_FALSE(env.hasSepHeap());
  EXPECT_TRUE(env.getSepLocType().isNull());
  env.declareSepHeap(nm->integerType(), nm->booleanType());
  EXPECT_TRUE(env.hasSepHeap());
  EXPECT_EQ(env.getSepLocType(), nm->integerType());
  EXPECT_EQ(env.getSepDataType(), nm->booleanType());
}

TEST(EnvShareableForm, RefusesWhatPluginsCannotKnow)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  SkolemManager* sm = nm->getSkolemManager();
  TypeNode u = nm->mkSort("U");
  Node a = nm->mkVar("a", u, true);
  Node b = nm->mkVar("b", u, true);
  Node ab = a.eqNode(b);
  Node purified = SkolemManager::mkPurifySkolem(nm->mkNode(kind::ITE, nm->mkVar("c", nm->booleanType(), true), a, b));
  Node dummy = sm->mkDummySkolem("d", u);
  Node ic = NodeManager::mkInstConstant(u);
  Options shareOff;
  options::set(shareOff, "plugin-share-skolems", "false");
  Options shareOn;
  Env off(nm, &shareOff);
  Env on(nm, &shareOn);
  // Plain symbols are shared as they are.
  EXPECT_EQ(off.getShareableForm(ab), ab);
  EXPECT_TRUE(off.getShareableForm(a.eqNode(ic)).isNull());
  EXPECT_TRUE(on.getShareableForm(a.eqNode(dummy)).isNull());
  // Off: skolems are expanded to the terms they stand for.
  Node withSkolem = a.eqNode(purified);
  EXPECT_EQ(off.getShareableForm(withSkolem),
            SkolemManager::expandSkolems(withSkolem));
  // On: a skolem is kept when what it stands for is shareable.
  EXPECT_EQ(on.getShareableForm(withSkolem), withSkolem);
  Node badSkolem = SkolemManager::mkPurifySkolem(nm->mkNode(kind::APPLY_UF, nm->mkVar("f", nm->mkFunctionType(u, u), true), ic));
  EXPECT_TRUE(on.getShareableForm(a.eqNode(badSkolem)).isNull());
  // Integers in real positions come back cast.
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node y = nm->mkVar("y", nm->realType(), true);
  Node lt = nm->mkNode(kind::LT, x, y);
  EXPECT_EQ(off.getShareableForm(lt),
            nm->mkNode(kind::LT, nm->mkNode(kind::TO_REAL, x), y));
}

TEST(EnvLifecycle, ShutdownReleasesTheRewriterAndResources)
{
  Env env(NodeManager::currentNodeManager(), nullptr);
  ASSERT_NE(env.getRewriter(), nullptr);
  ASSERT_NE(env.getResourceManager(), nullptr);
  env.shutdown();
  EXPECT_EQ(env.getRewriter(), nullptr);
  EXPECT_EQ(env.getResourceManager(), nullptr);
}

}  // namespace
}  // namespace quzo::internal::test
