/*
 * The pass "apply-substs": a table of substitutions and assertions with
 * their expected results, the skipping of substitution assertions, and a
 * randomised semantic check on Boolean formulas by enumeration of
 * assignments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "expr/node_algorithm.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/passes/apply_substs.h"
#include "preprocessing_test_helper.h"
#include "theory/evaluator.h"

namespace quzo::internal::preprocessing
{
namespace
{

class ApplySubstsTest : public PreprocessingTest
{
 protected:
  explicit ApplySubstsTest(const std::function<void(Options&)>& setOptions = {})
      : PreprocessingTest(setOptions), d_ap(*d_env), d_pass(d_ctx.get())
  {
  }
  AssertionPipeline d_ap;
  passes::ApplySubsts d_pass;
};

TEST_F(ApplySubstsTest, TableOfSubstitutions)
{
  TypeNode i = d_nm->integerType();
  Node f = d_nm->mkVar("f", d_nm->mkFunctionType({i}, i), true);
  auto app = [&](Node t) { return d_nm->mkNode(kind::APPLY_UF, f, t); };
  Node gt = d_nm->mkNode(kind::GT, d_y, mkInt(0));
  struct Case
  {
    std::string name;
    std::vector<std::pair<Node, Node>> subs;
    std::vector<Node> before;
    std::vector<Node> after;
    PreprocessingPassResult result;
    /** PreprocessStep resources spent. */
    uint64_t steps;
  };
  std::vector<Case> cases = {
      {"empty",
       {{d_x, mkInt(0)}},
       {},
       {},
       PreprocessingPassResult::NO_CONFLICT,
       0},
      {"no substitutions, rewritten all the same",
       {},
       {mkInt(1).eqNode(mkInt(1)), d_a},
       {d_true, d_a},
       PreprocessingPassResult::NO_CONFLICT,
       2},
      {"conflict stops the pass",
       {{d_x, mkInt(0)}},
       {d_x.eqNode(mkInt(1)), gt},
       {d_false},
       PreprocessingPassResult::CONFLICT,
       1},
      {"conflict in the middle",
       {{d_a, d_false}},
       {d_b, d_a, d_c},
       {d_false},
       PreprocessingPassResult::CONFLICT,
       2},
      {"variable by variable",
       {{d_x, d_y}},
       {d_x.eqNode(d_z), gt},
       {d_y.eqNode(d_z), gt},
       PreprocessingPassResult::NO_CONFLICT,
       2},
      {"under a function, chained",
       {{d_x, app(d_y)}, {d_y, d_z}},
       {app(d_x).eqNode(d_x), d_a},
       {app(app(d_z)).eqNode(app(d_z)), d_a},
       PreprocessingPassResult::NO_CONFLICT,
       2},
      {"becomes true and stays",
       {{d_x, mkInt(2)}},
       {d_x.eqNode(mkInt(2)), d_b},
       {d_true, d_b},
       PreprocessingPassResult::NO_CONFLICT,
       2},
      {"Boolean substitution inside a connective",
       {{d_a, d_b.notNode()}},
       {d_a.andNode(d_c).notNode()},
       {d_b.notNode().andNode(d_c).notNode()},
       PreprocessingPassResult::NO_CONFLICT,
       1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    context::Context* user = d_env->getUserContext();
    user->push();
    for (const auto& [lhs, rhs] : c.subs) d_ctx->addSubstitution(lhs, rhs);
    d_ap.clear();
    for (const Node& n : c.before) d_ap.push_back(n);
    uint64_t before = preprocessSteps();
    EXPECT_EQ(d_pass.apply(&d_ap), c.result);
    EXPECT_EQ(d_ap.getAssertions(), c.after);
    EXPECT_EQ(d_ap.isInConflict(),
              c.result == PreprocessingPassResult::CONFLICT);
    EXPECT_EQ(preprocessSteps() - before, c.steps);
    user->pop();
  }
}

TEST_F(ApplySubstsTest, SubstitutionAssertionsAreLeftAlone)
{
  d_ctx->addSubstitution(d_x, mkInt(4));
  Node def = d_x.eqNode(mkInt(4));
  for (bool on : {true, false})
  {
    SCOPED_TRACE(on ? "on" : "off");
    d_ap.clear();
    if (on)
    {
      d_ap.enableSubstitutionAssertions();
    }
    else
    {
      d_ap.disableSubstitutionAssertions();
    }
    d_ap.push_back(d_x.eqNode(d_y));
    d_ap.pushSubstitutionAssertion(def);
    uint64_t before = preprocessSteps();
    EXPECT_EQ(d_pass.apply(&d_ap), PreprocessingPassResult::NO_CONFLICT);
    std::vector<Node> expected;
    if (on) expected.push_back(d_true);
    expected.push_back(mkInt(4).eqNode(d_y));
    // Off, the definition becomes (= 4 4) and rewrites to true.
    expected.push_back(on ? def : d_true);
    EXPECT_EQ(d_ap.getAssertions(), expected);
    // On, the skipped definition costs nothing and the true appended by
    // enabling costs one step.
    EXPECT_EQ(preprocessSteps() - before, 2u);
  }
}

class ApplySubstsVerboseTest : public ApplySubstsTest
{
 protected:
  ApplySubstsVerboseTest() : ApplySubstsTest(verbosityTwo) {}
};

TEST_F(ApplySubstsVerboseTest, PrintsItsLinesOnAnEmptyPipeline)
{
  testing::internal::CaptureStderr();
  EXPECT_EQ(d_pass.apply(&d_ap), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "apply-substs...\napplying substitutions...\n");
  EXPECT_EQ(preprocessSteps(), 0u);
}

/**
 * Random Boolean formulas over p0..p7 with acyclic substitutions
 * p_i -> formula over p_j (j > i). For every assignment of the variables
 * that are not substituted, each assertion after the pass must have the
 * value of the original assertion under the assignment extended by the
 * substitutions (evaluated from the highest variable down).
 */
TEST_F(ApplySubstsTest, RandomFormulasKeepTheirValueUnderTheSubstitutions)
{
  const int nvars = 8;
  std::vector<Node> vars;
  for (int k = 0; k < nvars; ++k)
  {
    vars.push_back(
        d_nm->mkVar("p" + std::to_string(k), d_nm->booleanType(), true));
  }
  std::mt19937 rng(11);
  // A random formula over vars[lo..], with an explicit stack of pending
  // operands rather than recursion.
  auto randomFormula = [&](int lo, int size)
  {
    std::vector<Node> operands;
    for (int s = 0; s < size; ++s)
    {
      std::uniform_int_distribution<int> pickVar(lo, nvars - 1);
      operands.push_back(vars[pickVar(rng)]);
      while (operands.size() >= 2 && rng() % 2 == 0)
      {
        Node r = operands.back();
        operands.pop_back();
        Node l = operands.back();
        operands.pop_back();
        static const Kind ks[] = {kind::AND, kind::OR, kind::XOR, kind::IMPLIES,
                                  kind::EQUAL};
        Node n = d_nm->mkNode(ks[rng() % 5], l, r);
        operands.push_back(rng() % 4 == 0 ? n.notNode() : n);
      }
    }
    while (operands.size() >= 2)
    {
      Node r = operands.back();
      operands.pop_back();
      Node l = operands.back();
      operands.pop_back();
      operands.push_back(d_nm->mkNode(kind::OR, l, r.notNode()));
    }
    return operands.back();
  };
  theory::Evaluator eval(nullptr);
  context::Context* user = d_env->getUserContext();
  for (int round = 0; round < 40; ++round)
  {
    SCOPED_TRACE(round);
    user->push();
    std::vector<Node> rhs(nvars);
    for (int k = 0; k < nvars - 2; ++k)
    {
      if (rng() % 2 == 0)
      {
        rhs[k] = randomFormula(k + 1, 1 + rng() % 4);
        d_ctx->addSubstitution(vars[k], rhs[k]);
      }
    }
    d_ap.clear();
    for (int a = 0; a < 4; ++a)
    {
      // A conjunction is split as it is appended.
      d_ap.push_back(randomFormula(0, 2 + rng() % 5));
    }
    std::vector<Node> before = d_ap.getAssertions();
    PreprocessingPassResult res = d_pass.apply(&d_ap);
    for (uint32_t bits = 0; bits < (1u << nvars); ++bits)
    {
      // The bits of substituted variables are ignored: enumerate each
      // assignment of the free ones once.
      bool redundant = false;
      for (int k = 0; k < nvars; ++k)
      {
        redundant = redundant || (!rhs[k].isNull() && ((bits >> k) & 1));
      }
      if (redundant) continue;
      std::vector<Node> vals(nvars);
      for (int k = nvars - 1; k >= 0; --k)
      {
        vals[k] = rhs[k].isNull()
                      ? d_nm->mkConst(static_cast<bool>((bits >> k) & 1))
                      : eval.eval(rhs[k], vars, vals);
      }
      if (res == PreprocessingPassResult::CONFLICT)
      {
        // Some assertion is false under every such assignment.
        bool someFalse = false;
        for (const Node& n : before)
        {
          someFalse = someFalse || eval.eval(n, vars, vals) == d_false;
        }
        ASSERT_TRUE(someFalse);
        continue;
      }
      ASSERT_EQ(d_ap.size(), before.size());
      for (size_t a = 0; a < before.size(); ++a)
      {
        ASSERT_EQ(eval.eval(d_ap[a], vars, vals),
                  eval.eval(before[a], vars, vals))
            << before[a] << " became " << d_ap[a];
        // No substituted variable is left.
        for (int k = 0; k < nvars; ++k)
        {
          if (!rhs[k].isNull())
          {
            ASSERT_FALSE(expr::hasSubterm(d_ap[a], vars[k]));
          }
        }
      }
    }
    user->pop();
  }
}

}  // namespace
}  // namespace quzo::internal::preprocessing
