/*
 * The pass context: learned literals under the top-level substitutions and
 * user levels, assertion symbols, substitutions and resources.
 */
#include <gtest/gtest.h>

#include <vector>

#include "context/context.h"
#include "preprocessing_test_helper.h"
#include "prop/fake_theory_engine.h"
#include "prop/prop_engine.h"
#include "prop/recording_sat_solver.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::preprocessing
{
namespace
{

std::vector<Node> symbols(const PreprocessingPassContext& ctx)
{
  const context::CDHashSet<Node>& syms = ctx.getAssertionSymbols();
  return std::vector<Node>(syms.begin(), syms.end());
}

TEST_F(PreprocessingTest, LearnedLiteralsAreKeptOnceInOrder)
{
  Node xy = d_x.eqNode(d_y);
  d_ctx->notifyLearnedLiteral(d_a);
  d_ctx->notifyLearnedLiteral(xy);
  d_ctx->notifyLearnedLiteral(d_a);
  EXPECT_EQ(d_ctx->getLearnedLiterals(), (std::vector<Node>{d_a, xy}));
}

TEST_F(PreprocessingTest, LearnedLiteralsAreReadUnderTheSubstitutions)
{
  Node xy = d_x.eqNode(d_y);
  Node xz = d_x.eqNode(d_z);
  d_ctx->notifyLearnedLiteral(xy);
  d_ctx->notifyLearnedLiteral(xz);
  d_ctx->notifyLearnedLiteral(d_x.eqNode(mkInt(5)));
  // Substitutions added after the literals were learned apply too, and
  // the result is rewritten; equal results are not merged.
  d_ctx->addSubstitution(d_x, mkInt(5));
  d_ctx->addSubstitution(d_y, mkInt(5));
  d_ctx->addSubstitution(d_z, mkInt(5));
  EXPECT_EQ(d_ctx->getLearnedLiterals(),
            (std::vector<Node>{d_true, d_true, d_true}));
}

TEST_F(PreprocessingTest, LearnedLiteralAfterPartialSubstitution)
{
  d_ctx->notifyLearnedLiteral(d_x.eqNode(d_y));
  d_ctx->addSubstitution(d_x, mkInt(5));
  EXPECT_EQ(d_ctx->getLearnedLiterals(),
            std::vector<Node>{mkInt(5).eqNode(d_y)});
}

TEST_F(PreprocessingTest, UserPopForgetsLiteralsAndSymbols)
{
  context::Context* user = d_env->getUserContext();
  d_ctx->notifyLearnedLiteral(d_a);
  d_ctx->recordAssertionSymbols({d_a.andNode(d_b)});
  user->push();
  d_ctx->notifyLearnedLiteral(d_b);
  d_ctx->notifyLearnedLiteral(d_a);
  d_ctx->recordAssertionSymbols({d_c, d_a});
  EXPECT_EQ(d_ctx->getLearnedLiterals(), (std::vector<Node>{d_a, d_b}));
  EXPECT_EQ(symbols(*d_ctx), (std::vector<Node>{d_a, d_b, d_c}));
  user->pop();
  EXPECT_EQ(d_ctx->getLearnedLiterals(), std::vector<Node>{d_a});
  EXPECT_EQ(symbols(*d_ctx), (std::vector<Node>{d_a, d_b}));
}

TEST_F(PreprocessingTest, AssertionSymbolsAreTheFreeSymbols)
{
  d_ctx->recordAssertionSymbols({});
  EXPECT_TRUE(symbols(*d_ctx).empty());
  // Bound variables are not free symbols; constants are none. The set is
  // filled in node-id order whatever the order of the assertions.
  Node bv = d_nm->mkBoundVar("v", d_nm->integerType());
  Node forall = d_nm->mkNode(
      kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, bv), bv.eqNode(d_z));
  d_ctx->recordAssertionSymbols(
      {forall, d_y.eqNode(mkInt(3)), d_x.eqNode(d_y), d_c});
  EXPECT_EQ(symbols(*d_ctx), (std::vector<Node>{d_c, d_x, d_y, d_z}));
}

TEST_F(PreprocessingTest, SubstitutionsEnterTheTopLevelMap)
{
  theory::TrustSubstitutionMap& tls = d_ctx->getTopLevelSubstitutions();
  EXPECT_EQ(&tls, d_env->getTopLevelSubstitutions());
  d_ctx->addSubstitution(d_x, mkInt(1));
  d_ctx->addSubstitution(d_a, d_true, ProofRule::TRUST, {});
  theory::TrustSubstitutionMap other(*d_env, d_env->getUserContext(), "other");
  other.addSubstitution(d_y, d_z);
  other.addSubstitution(d_b, d_c.notNode());
  d_env->getUserContext()->push();
  d_ctx->addSubstitutions(other);
  Node t = d_nm->mkNode(kind::AND, {d_a, d_b, d_x.eqNode(d_y)});
  EXPECT_EQ(tls.apply(t), d_nm->mkNode(kind::AND, {d_true, d_c.notNode(),
                                                   mkInt(1).eqNode(d_z)}));
  // The top-level substitutions follow the user context.
  d_env->getUserContext()->pop();
  EXPECT_EQ(tls.apply(t),
            d_nm->mkNode(kind::AND, {d_true, d_b, mkInt(1).eqNode(d_y)}));
}

TEST_F(PreprocessingTest, ResourcesAreSpentThroughTheEnvironment)
{
  EXPECT_EQ(preprocessSteps(), 0u);
  d_ctx->spendResource(Resource::PreprocessStep);
  d_ctx->spendResource(Resource::PreprocessStep);
  d_ctx->spendResource(Resource::RewriteStep);
  EXPECT_EQ(preprocessSteps(), 2u);
  EXPECT_EQ(d_ctx->getTheoryEngine(), nullptr);
  EXPECT_EQ(d_ctx->getPropEngine(), nullptr);
  EXPECT_EQ(d_ctx->getCircuitPropagator(), nullptr);
}

/** A context with a propositional engine that prints substitutions. */
class PassContextPropEngineTest : public PreprocessingTest
{
 protected:
  PassContextPropEngineTest()
      : PreprocessingTest(
            [](Options& o)
            {
              o.write_base().outputTagSet.set(
                  static_cast<size_t>(options::OutputTag::SUBS));
            })
  {
    d_pe = std::make_unique<prop::PropEngine>(
        *d_env, &d_te, std::make_unique<prop::test::RecordingSatSolver>());
    d_pe->finishInit();
    d_ctxPe = std::make_unique<PreprocessingPassContext>(*d_env, nullptr,
                                                         d_pe.get(), nullptr);
  }
  prop::test::FakeTheoryEngine d_te;
  std::unique_ptr<prop::PropEngine> d_pe;
  std::unique_ptr<PreprocessingPassContext> d_ctxPe;
};

TEST_F(PassContextPropEngineTest, PropEngineHearsOfEverySubstitution)
{
  EXPECT_EQ(d_ctxPe->getPropEngine(), d_pe.get());
  theory::TrustSubstitutionMap other(*d_env, d_env->getUserContext(), "other");
  // Added in the reverse of their creation order; the engine hears of
  // them by node id.
  other.addSubstitution(d_y, d_z);
  other.addSubstitution(d_b, d_c.notNode());
  testing::internal::CaptureStdout();
  d_ctxPe->addSubstitution(d_x, mkInt(1));
  d_ctxPe->addSubstitution(d_a, d_true, ProofRule::TRUST, {});
  d_ctxPe->addSubstitutions(other);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "(substitution (= x 1))\n"
            "(substitution (= a true))\n"
            "(substitution (= b (not c)))\n"
            "(substitution (= y z))\n");
  EXPECT_EQ(d_ctxPe->getTopLevelSubstitutions().apply(d_b), d_c.notNode());
}

}  // namespace
}  // namespace quzo::internal::preprocessing
