/*
 * The preprocessor: when substitutions are stored as assertions, the
 * recording of symbols, learned literals, and substitution of terms.
 */
#include "smt/preprocessor.h"

#include <gtest/gtest.h>

#include <vector>

#include "options/options_by_name.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/smt_harness.h"
#include "smt/solver_engine_statistics.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::test
{
namespace
{

class PreprocessorTest : public ::testing::Test
{
 protected:
  PreprocessorTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_a = d_nm->mkVar("a", d_u, true);
    d_b = d_nm->mkVar("b", d_u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_P = d_nm->mkVar("P", d_nm->mkFunctionType(d_u, d_nm->booleanType()),
                      true);
  }
  /** Processes a pipeline of the formulas; whether it stored substitutions. */
  bool process(SmtHarness& h, const std::vector<Node>& fs)
  {
    preprocessing::AssertionPipeline ap(h.env());
    for (const Node& f : fs) ap.push_back(f, true);
    h.smt().getPreprocessor()->process(ap);
    return ap.substitutionAssertionsEnabled();
  }
  Node P(const Node& t) { return d_nm->mkNode(kind::APPLY_UF, d_P, t); }

  NodeManager* d_nm;
  TypeNode d_u;
  Node d_a, d_b, d_p, d_P;
};

TEST_F(PreprocessorTest, SubstitutionsAreStoredAfterTheFirstPipelineOfAScope)
{
  SmtHarness h;
  context::Context* user = h.env().getUserContext();
  EXPECT_FALSE(process(h, {}));
  // An empty pipeline does not count.
  EXPECT_FALSE(process(h, {P(d_a)}));
  EXPECT_TRUE(process(h, {P(d_b)}));
  user->push();
  EXPECT_TRUE(process(h, {d_p}));
  user->pop();
  // The first pipeline of a fresh scope.
  SmtHarness fresh;
  fresh.env().getUserContext()->push();
  EXPECT_FALSE(process(fresh, {d_p}));
  fresh.env().getUserContext()->pop();
  EXPECT_FALSE(process(fresh, {d_p.notNode()}));
}

TEST_F(PreprocessorTest, NonIncrementalUseNeverStoresSubstitutions)
{
  SmtHarness h("QF_UF",
               [](Options& o) { options::set(o, "incremental", "false"); });
  EXPECT_FALSE(process(h, {P(d_a)}));
  EXPECT_FALSE(process(h, {P(d_b)}));
}

TEST_F(PreprocessorTest, LearnedLiteralsAndSubstitutionOfTerms)
{
  Options opts;
  Env env(d_nm, &opts);
  env.finishInit(nullptr);
  smt::SolverEngineStatistics stats(env.getStatisticsRegistry(),
                                    "smt::SolverEngine::");
  smt::Preprocessor pp(env, stats);
  EXPECT_TRUE(pp.getLearnedLiterals().empty());
  env.getTopLevelSubstitutions()->addSubstitution(d_a, d_b);
  Node pa = P(d_a);
  Node notnot = d_p.notNode().notNode();
  std::vector<Node> ts{notnot, pa.orNode(notnot), d_p};
  pp.applySubstitutions(ts);
  // Substituted, not rewritten.
  EXPECT_EQ(ts, (std::vector<Node>{notnot, P(d_b).orNode(notnot), d_p}));
}

}  // namespace
}  // namespace quzo::internal::test
