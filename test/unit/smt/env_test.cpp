/*
 * The solver environment: its evaluators, rewriting by method, the set-up
 * of proofs and top-level substitutions, the logic, theory ownership and
 * the streams chosen by the options.
 */
#include "smt/env.h"

#include <gtest/gtest.h>

#include <iostream>

#include "expr/node_manager.h"
#include "options/options.h"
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
  env().registerBooleanTermSkolem(d_p);
  EXPECT_TRUE(env().isBooleanTermSkolem(d_p));
  EXPECT_EQ(env().theoryOf(d_p), theory::THEORY_UF);
  // Only variables count as skolems.
  env().registerBooleanTermSkolem(d_p.notNode());
  EXPECT_FALSE(env().isBooleanTermSkolem(d_p.notNode()));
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
