/* Substitutions: lookup, simultaneous application, inverse and printing. */
#include "expr/subs.h"

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

class SubsTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    TypeNode i = d_nm->integerType();
    d_x = d_nm->mkVar("x", i, false);
    d_y = d_nm->mkVar("y", i, false);
    d_one = d_nm->mkConstInt(Rational(1));
    d_two = d_nm->mkConstInt(Rational(2));
    d_five = d_nm->mkConstInt(Rational(5));
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(i, i), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(i, i), false);
  }

  Node app(Node f, Node a) { return d_nm->mkNode(kind::APPLY_UF, {f, a}); }

  NodeManager* d_nm;
  Node d_x, d_y, d_one, d_two, d_five, d_f, d_g;
};

TEST_F(SubsTest, EmptySubstitutionLeavesEverything)
{
  Subs s;
  Node t = d_nm->mkNode(kind::ADD, d_x, d_y);
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.apply(t), t);
  EXPECT_EQ(s.applyInverse(t), t);
  EXPECT_EQ(s.toString(), "[]");
  Subs target;
  target.add(d_x, d_y);
  s.applyToReplacements(target);
  s.applyInverseToReplacements(target);
  EXPECT_EQ(target.d_replacements[0], d_y);
}

TEST_F(SubsTest, LookupUsesFirstEntryAndMapTheLast)
{
  Subs s;
  s.add(d_x, d_one);
  s.add(d_x, d_two);
  EXPECT_EQ(s.size(), 2u);
  EXPECT_TRUE(s.contains(d_x));
  EXPECT_FALSE(s.contains(d_y));
  EXPECT_EQ(s.getReplacement(d_x), d_one);
  EXPECT_TRUE(s.getReplacement(d_y).isNull());
  EXPECT_EQ(s.findReplacement(d_x), d_one);
  EXPECT_FALSE(s.findReplacement(d_y).has_value());
  EXPECT_EQ(s.apply(d_nm->mkNode(kind::ADD, d_x, d_x)),
            d_nm->mkNode(kind::ADD, d_one, d_one));
  std::map<Node, Node> m = s.toMap();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[d_x], d_two);
}

TEST_F(SubsTest, ApplicationIsSimultaneousAndStructural)
{
  Subs s;
  s.add(d_x, app(d_f, d_x));
  // One step: the replacement is not substituted again.
  EXPECT_EQ(s.apply(app(d_g, d_x)), app(d_g, app(d_f, d_x)));
  // A variable at the root is replaced.
  EXPECT_EQ(s.apply(d_x), app(d_f, d_x));
  // Swapping two variables at once.
  Subs swap;
  swap.add(d_x, d_y);
  swap.add(d_y, d_x);
  EXPECT_EQ(swap.apply(d_nm->mkNode(kind::SUB, d_x, d_y)),
            d_nm->mkNode(kind::SUB, d_y, d_x));
  // The operator of a parameterised kind is replaced too.
  Subs op;
  op.add(d_f, d_g);
  EXPECT_EQ(op.apply(app(d_f, app(d_f, d_y))), app(d_g, app(d_g, d_y)));
  // Nothing replaced: the very same node comes back.
  Node t = d_nm->mkNode(kind::ADD, d_y, d_one);
  EXPECT_EQ(s.apply(t), t);
  // Binders are entered without renaming.
  Node bx = NodeManager::mkBoundVar("b", d_nm->integerType());
  Node body = d_nm->mkNode(kind::GEQ, bx, d_x);
  Node q =
      d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, bx), body);
  Subs bound;
  bound.add(bx, d_five);
  Node r = bound.apply(q);
  EXPECT_EQ(r[1], d_nm->mkNode(kind::GEQ, d_five, d_x));
}

TEST_F(SubsTest, InverseReplacesReplacementsByVariables)
{
  Subs s;
  s.add(d_x, d_five);
  EXPECT_EQ(s.applyInverse(d_nm->mkNode(kind::ADD, d_five, d_y)),
            d_nm->mkNode(kind::ADD, d_x, d_y));
  EXPECT_EQ(s.getEquality(0), d_x.eqNode(d_five));

  Subs target;
  target.add(d_y, d_nm->mkNode(kind::MULT, d_x, d_two));
  s.applyToReplacements(target);
  EXPECT_EQ(target.d_replacements[0], d_nm->mkNode(kind::MULT, d_five, d_two));
  EXPECT_EQ(target.d_variables[0], d_y);
  s.applyInverseToReplacements(target);
  EXPECT_EQ(target.d_replacements[0], d_nm->mkNode(kind::MULT, d_x, d_two));
}

TEST_F(SubsTest, AddingEntries)
{
  Subs s;
  s.add(d_x);
  s.add(d_x);
  ASSERT_EQ(s.size(), 2u);
  Node k0 = s.d_replacements[0];
  Node k1 = s.d_replacements[1];
  EXPECT_NE(k0, k1);
  EXPECT_EQ(k0.getType(), d_x.getType());
  EXPECT_EQ(k0.getKind(), kind::DUMMY_SKOLEM);
  EXPECT_EQ(k0.getName().rfind("sk_", 0), 0u);

  Subs e;
  e.addEquality(d_x.eqNode(d_one));
  e.add(std::vector<Node>{d_y}, std::vector<Node>{d_two});
  EXPECT_EQ(e.getReplacement(d_x), d_one);
  EXPECT_EQ(e.getReplacement(d_y), d_two);
  // Appending a substitution to itself doubles it once.
  e.append(e);
  EXPECT_EQ(e.size(), 4u);
  e.clear();
  EXPECT_TRUE(e.empty());
}

TEST_F(SubsTest, Printing)
{
  Subs s;
  s.add(d_x, d_one);
  s.add(d_y, d_two);
  EXPECT_EQ(s.toString(), "[x -> 1 y -> 2]");
  std::ostringstream os;
  os << s;
  EXPECT_EQ(os.str(), "[x -> 1 y -> 2]");
}

TEST_F(SubsTest, DeepTermsAreSubstitutedWithoutRecursion)
{
  Node t = d_x;
  Node expected = d_one;
  for (int i = 0; i < 100000; ++i)
  {
    t = app(d_f, t);
    expected = app(d_f, expected);
  }
  Subs s;
  s.add(d_x, d_one);
  EXPECT_EQ(s.apply(t), expected);
  EXPECT_EQ(s.applyInverse(expected), t);
}

}  // namespace
}  // namespace quzo::internal
