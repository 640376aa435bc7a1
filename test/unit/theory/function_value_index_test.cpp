/*
 * The compiled form of function values against the reduction by rewriting
 * that it replaces: on random decision-tree lambdas (chains of tests of one
 * variable, repeated keys, tests written either way round, shared
 * defaults, leaves that mention the bound variables, leaves that are no
 * values) applied to random arguments, every answer of the index is the
 * rewritten application, and the index answers whenever that is a constant
 * and the arguments are constants.
 */
#include "theory/function_value_index.h"

#include <gtest/gtest.h>

#include <random>

#include "model_test_fixture.h"

namespace quzo::internal::theory::test
{
namespace
{

class FunctionValueIndexTest : public ModelFixture
{
 protected:
  void SetUp() override { init(); }

  /** A random body over vars of range type range, of at most depth
   * nested chains. */
  Node randomBody(std::mt19937& rng, const std::vector<Node>& vars,
                  const TypeNode& range, int depth)
  {
    auto leaf = [&]() -> Node
    {
      switch (rng() % 8)
      {
        case 0:
        {
          /* A leaf that mentions the variables without testing them. */
          const Node& x = vars[rng() % vars.size()];
          const Node& y = vars[rng() % vars.size()];
          return NodeManager::mkNode(kind::ITE, eq(x, y), value(rng, range),
                                     value(rng, range));
        }
        case 1:
          /* Not a value. */
          return range.isBoolean() ? d_p : d_a;
        case 2:
          if (range == d_u) return vars[rng() % vars.size()];
          [[fallthrough]];
        default:
          return value(rng, range);
      }
    };
    if (depth == 0 || rng() % 4 == 0) return leaf();
    const Node& x = vars[rng() % vars.size()];
    Node def = randomBody(rng, vars, range, depth - 1);
    Node r = def;
    for (size_t i = 0, n = 1 + rng() % 6; i < n; ++i)
    {
      Node key = sortValue(d_u, rng() % 5);
      Node cond = rng() % 2 == 0 ? eq(x, key) : eq(key, x);
      /* Branches sometimes share the default term. */
      Node branch =
          rng() % 3 == 0 ? def : randomBody(rng, vars, range, depth - 1);
      r = NodeManager::mkNode(kind::ITE, cond, branch, r);
    }
    return r;
  }
  Node value(std::mt19937& rng, const TypeNode& t)
  {
    if (t.isBoolean()) return d_nm->mkConst(rng() % 2 == 0);
    return sortValue(t, rng() % 5);
  }

  Node d_a;
  Node d_p;
};

TEST_F(FunctionValueIndexTest, AgreesWithReductionByRewriting)
{
  d_a = var("a", d_u);
  d_p = var("p", d_bool);
  Rewriter& rr = *d_env->getRewriter();
  std::mt19937 rng(7);
  size_t answered = 0;
  for (int round = 0; round < 300; ++round)
  {
    size_t arity = 1 + rng() % 3;
    std::vector<Node> vars;
    for (size_t i = 0; i < arity; ++i)
    {
      vars.push_back(NodeManager::mkBoundVar("x" + std::to_string(i), d_u));
    }
    TypeNode range = rng() % 3 == 0 ? d_bool : d_u;
    Node body = randomBody(rng, vars, range, 3);
    Node lam = NodeManager::mkNode(
        kind::LAMBDA, d_nm->mkNode(kind::BOUND_VAR_LIST, vars), body);
    FunctionValueIndex index(lam);
    for (int q = 0; q < 20; ++q)
    {
      std::vector<Node> args;
      bool allConst = true;
      for (size_t i = 0; i < arity; ++i)
      {
        bool c = rng() % 8 != 0;
        allConst = allConst && c;
        args.push_back(c ? sortValue(d_u, rng() % 6) : d_a);
      }
      std::vector<Node> app{lam};
      app.insert(app.end(), args.begin(), args.end());
      Node expected = rr.rewrite(d_nm->mkNode(kind::APPLY_UF, app));
      Node got = index.evaluate(args, rr);
      if (!got.isNull())
      {
        ++answered;
        EXPECT_EQ(got, expected) << "lambda " << lam << " at " << args[0];
      }
      else if (allConst)
      {
        EXPECT_FALSE(expected.isConst())
            << "no answer for " << lam << " at " << args[0];
      }
    }
  }
  /* The index is really used. */
  EXPECT_GT(answered, 3000u);
}

TEST_F(FunctionValueIndexTest, RefusesArgumentsItCannotDecide)
{
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node v0 = sortValue(d_u, 0);
  Node v1 = sortValue(d_u, 1);
  Node lam =
      NodeManager::mkNode(kind::LAMBDA, d_nm->mkNode(kind::BOUND_VAR_LIST, x),
                          NodeManager::mkNode(kind::ITE, eq(x, v0), v1, v0));
  FunctionValueIndex index(lam);
  Rewriter& rr = *d_env->getRewriter();
  EXPECT_EQ(index.evaluate({v0}, rr), v1);
  EXPECT_EQ(index.evaluate({v1}, rr), v0);
  /* Not a constant, a constant of another type, a wrong count. */
  EXPECT_TRUE(index.evaluate({var("b", d_u)}, rr).isNull());
  EXPECT_TRUE(index.evaluate({tt()}, rr).isNull());
  EXPECT_TRUE(index.evaluate({v0, v0}, rr).isNull());
}

}  // namespace
}  // namespace quzo::internal::theory::test
