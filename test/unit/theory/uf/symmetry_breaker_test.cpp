/*
 * The symmetry breaker with its shape template, and the function model
 * tree.
 */
#include "theory/uf/symmetry_breaker.h"

#include <gtest/gtest.h>

#include <sstream>

#include "theory/uf/function_model_tree.h"
#include "theory/rewrite_proof_env.h"
#include "util/rational.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace quzo::internal::test
{

using namespace theory::uf;

namespace
{

class SymmetryBreakerTest : public ::testing::Test
{
 protected:
  SymmetryBreakerTest() : d_nm(NodeManager::currentNodeManager()), d_te(false, options::ProofMode::FULL_PROOF)
  {
    // A fresh sort: its variables are new, so their ids follow creation.
    d_u = d_nm->mkSort("U", true);
    // x and y are made first, so rewriting keeps them on the left.
    for (const char* n : {"x", "y", "u", "v", "w"})
    {
      d_vars.push_back(d_nm->mkVar(n, d_u, false));
    }
  }
  Node eq(Node a, Node b) { return a.eqNode(b); }
  Node orOf(std::vector<Node> v) { return d_nm->mkNode(kind::OR, v); }
  int64_t stat(const std::string& name)
  {
    const StatisticBaseValue* v = d_te.env().getStatisticsRegistry().get(
        "theory::uf::symmetry_breaker::" + name);
    return v == nullptr
               ? -1
               : static_cast<const StatisticBackedValue<int64_t>*>(v)->d_value;
  }

  NodeManager* d_nm;
  RewriteProofEnv d_te;
  TypeNode d_u;
  std::vector<Node> d_vars;
};

TEST_F(SymmetryBreakerTest, ShapeTemplateMatchesPositionByPosition)
{
  Node a = d_vars[2], b = d_vars[3], c = d_vars[4];
  Node f = d_nm->mkVar("f", d_nm->mkFunctionType({d_u, d_u}, d_u), false);
  Node g = d_nm->mkVar("g", d_nm->mkFunctionType({d_u, d_u}, d_u), false);
  auto app = [&](Node op, Node x, Node y) {
    return d_nm->mkNode(kind::APPLY_UF, {op, x, y});
  };
  SymmetryBreaker::ShapeTemplate t;
  EXPECT_TRUE(t.match(app(f, a, b)));
  EXPECT_TRUE(t.match(app(f, b, c)));
  EXPECT_TRUE(t.match(app(f, c, a)));
  ASSERT_EQ(t.partitions().size(), 1u);
  const auto& [rep, members] = *t.partitions().begin();
  EXPECT_EQ(members.size(), 2u);
  EXPECT_EQ(members.count(rep), 0u);
  // A different operator, or constants at a leaf, fail.
  EXPECT_FALSE(t.match(app(g, a, b)));
  SymmetryBreaker::ShapeTemplate k;
  Node one = d_nm->mkConstInt(Rational(1));
  EXPECT_TRUE(k.match(one));
  EXPECT_FALSE(k.match(one));
  // A failed match keeps the unions made before the failure.
  SymmetryBreaker::ShapeTemplate partial;
  Node h = d_nm->mkVar("h", d_nm->mkFunctionType({d_u, d_u, d_u}, d_u), false);
  Node pa = d_nm->mkNode(kind::APPLY_UF, {h, a, b, one});
  Node pb =
      d_nm->mkNode(kind::APPLY_UF, {h, c, b, d_nm->mkConstInt(Rational(2))});
  EXPECT_TRUE(partial.match(pa));
  EXPECT_FALSE(partial.match(pb));
  EXPECT_EQ(partial.find(a), partial.find(c));
}

TEST_F(SymmetryBreakerTest, BreaksTheSymmetryOfADisjunction)
{
  Node x = d_vars[0], y = d_vars[1], u = d_vars[2], v = d_vars[3],
       w = d_vars[4];
  SymmetryBreaker sb(d_te.env());
  sb.addAssertion(orOf({eq(x, u), eq(x, v), eq(x, w)}));
  std::vector<Node> out;
  sb.breakSymmetries(out);
  EXPECT_EQ(out, (std::vector<Node>{eq(x, u)}));
  EXPECT_EQ(stat("units"), 1);
  EXPECT_EQ(stat("permutationSetsInvariant"), 1);
  // The recorded formula is replayed: the same output again, appended.
  sb.breakSymmetries(out);
  EXPECT_EQ(out, (std::vector<Node>{eq(x, u), eq(x, u)}));
  std::stringstream ss;
  ss << SymmetryBreaker::PermutationSet{u, v, w};
  EXPECT_EQ(ss.str(), "{u,v,w}");
}

TEST_F(SymmetryBreakerTest, TwoSelectedTermsShareTheMembers)
{
  Node x = d_vars[0], y = d_vars[1], u = d_vars[2], v = d_vars[3],
       w = d_vars[4];
  SymmetryBreaker sb(d_te.env());
  sb.addAssertion(orOf({eq(x, u), eq(x, v), eq(x, w)}));
  sb.addAssertion(orOf({eq(y, u), eq(y, v), eq(y, w)}));
  std::vector<Node> out;
  sb.breakSymmetries(out);
  EXPECT_EQ(out, (std::vector<Node>{eq(x, u), orOf({eq(y, u), eq(y, v)})}));
  EXPECT_EQ(stat("units"), 1);
  EXPECT_EQ(stat("clauses"), 1);
}

TEST_F(SymmetryBreakerTest, NothingToBreak)
{
  Node x = d_vars[0], u = d_vars[2];
  SymmetryBreaker sb(d_te.env());
  sb.addAssertion(eq(x, u));
  std::vector<Node> out{x};
  sb.breakSymmetries(out);
  EXPECT_EQ(out, (std::vector<Node>{x}));
  EXPECT_EQ(stat("permutationSetsConsidered"), 0);
  // Members of different types are never invariant.
  Node i = d_nm->mkVar("i", d_nm->integerType(), false);
  Node j = d_nm->mkVar("j", d_nm->integerType(), false);
  Node p =
      d_nm->mkVar("p", d_nm->mkFunctionType(d_u, d_nm->booleanType()), false);
  Node q = d_nm->mkVar(
      "q", d_nm->mkFunctionType(d_nm->integerType(), d_nm->booleanType()),
      false);
  SymmetryBreaker mixed(d_te.env(), "mixed");
  mixed.addAssertion(orOf({d_nm->mkNode(kind::APPLY_UF, p, u),
                           d_nm->mkNode(kind::APPLY_UF, q, i)}));
  mixed.addAssertion(d_nm->mkNode(kind::APPLY_UF, q, j));
  out.clear();
  mixed.breakSymmetries(out);
  EXPECT_TRUE(out.empty());
}

TEST_F(SymmetryBreakerTest, UserPopForgetsFormulas)
{
  Node x = d_vars[0], y = d_vars[1], u = d_vars[2], v = d_vars[3],
       w = d_vars[4];
  SymmetryBreaker sb(d_te.env());
  context::Context* user = d_te.env().getUserContext();
  sb.addAssertion(orOf({eq(x, u), eq(x, v), eq(x, w)}));
  user->push();
  sb.addAssertion(orOf({eq(y, u), eq(y, v), eq(y, w)}));
  user->pop();
  std::vector<Node> out;
  sb.breakSymmetries(out);
  EXPECT_EQ(out, (std::vector<Node>{eq(x, u)}));
}

/** A model whose representatives are the terms themselves. */
struct IdentityModel
{
  Node getRepresentative(TNode t) const { return t; }
};

TEST_F(SymmetryBreakerTest, FunctionModelTreeBuildsAndCondenses)
{
  TypeNode i = d_nm->integerType();
  Node f = d_nm->mkVar("f", d_nm->mkFunctionType(i, i), false);
  Node a = d_nm->mkConstInt(Rational(10));
  Node b = d_nm->mkConstInt(Rational(20));
  Node one = d_nm->mkConstInt(Rational(1));
  Node two = d_nm->mkConstInt(Rational(2));
  IdentityModel m;
  auto app = [&](Node x) { return d_nm->mkNode(kind::APPLY_UF, f, x); };
  Node x = d_nm->mkBoundVar("x", i);
  {
    FunctionModelTree t(f);
    t.addEntry(&m, app(b), two, true);
    t.addEntry(&m, app(a), one, true);
    t.addEntry(&m, Node::null(), d_nm->mkConstInt(Rational(0)), false);
    // Keys are tested in node-id order.
    Node lam = t.buildLambda({x}, nullptr);
    Node zero = d_nm->mkConstInt(Rational(0));
    Node expected =
        a < b ? d_nm->mkNode(kind::ITE, x.eqNode(a), one,
                             d_nm->mkNode(kind::ITE, x.eqNode(b), two, zero))
              : d_nm->mkNode(kind::ITE, x.eqNode(b), two,
                             d_nm->mkNode(kind::ITE, x.eqNode(a), one, zero));
    EXPECT_EQ(lam[1], expected);
  }
  {
    FunctionModelTree t(f);
    t.addEntry(&m, app(a), one, true);
    t.addEntry(&m, app(b), two, true);
    t.addEntry(&m, Node::null(), one, false);
    t.condense();
    EXPECT_EQ(t.buildLambda({x}, nullptr)[1],
              d_nm->mkNode(kind::ITE, x.eqNode(b), two, one));
    Node named = t.buildLambda("_arg_", nullptr);
    EXPECT_EQ(named[0][0].getName(), "_arg_1");
  }
  {
    FunctionModelTree t(f);
    t.addEntry(&m, Node::null(), two, false);
    EXPECT_EQ(t.buildLambda({x}, nullptr)[1], two);
  }
}

}  // namespace
}  // namespace quzo::internal::test
