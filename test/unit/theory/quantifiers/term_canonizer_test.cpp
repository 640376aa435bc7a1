/*
 * The term canonizer: the cases of its ordering and numbering, names of
 * canonical variables, classes, and on random terms that renaming bound
 * variables (and, with ordering, permuting commutative operands) never
 * changes the canonical form.
 */
#include <gtest/gtest.h>

#include <random>

#include "expr/node_manager.h"
#include "theory/quantifiers/term_canonizer.h"
#include "util/rational.h"

namespace quzo::internal::theory::quantifiers
{
namespace
{

class TermCanonizerTest : public ::testing::Test
{
 protected:
  TermCanonizerTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_int(d_nm->integerType()),
        d_x(NodeManager::mkBoundVar("x", d_int)),
        d_y(NodeManager::mkBoundVar("y", d_int)),
        d_one(d_nm->mkConstInt(Rational(1)))
  {
  }
  Node add(const Node& a, const Node& b)
  {
    return d_nm->mkNode(kind::ADD, a, b);
  }
  NodeManager* d_nm;
  TypeNode d_int;
  Node d_x, d_y, d_one;
};

TEST_F(TermCanonizerTest, NumberingAndOrdering)
{
  TermCanonizer tc;
  Node i0 = tc.getCanonicalFreeVar(d_int, 0);
  Node i1 = tc.getCanonicalFreeVar(d_int, 1);
  EXPECT_EQ(i0.getName(), "I0");
  EXPECT_EQ(i1.getName(), "I1");
  EXPECT_EQ(tc.getIndexForFreeVariable(i1), 1u);
  EXPECT_EQ(tc.getIndexForFreeVariable(d_x), 0u);
  // Without ordering, numbering follows the operands.
  EXPECT_EQ(tc.getCanonicalTerm(add(d_y, d_x)), add(i0, i1));
  EXPECT_EQ(tc.getCanonicalTerm(add(d_x, d_y)), add(i0, i1));
  EXPECT_EQ(tc.getCanonicalTerm(add(d_x, d_one)), add(i0, d_one));
  EXPECT_EQ(tc.getCanonicalTerm(add(d_one, d_x)), add(d_one, i0));
  // With ordering, bound variables come first.
  EXPECT_EQ(tc.getCanonicalTerm(add(d_one, d_x), true), add(i0, d_one));
  EXPECT_EQ(tc.getCanonicalTerm(add(d_y, d_x), true),
            tc.getCanonicalTerm(add(d_x, d_y), true));
  // A term without bound variables is the same node without ordering.
  Node c = d_nm->mkVar("c", d_int, true);
  Node ground = add(c, d_one);
  EXPECT_EQ(tc.getCanonicalTerm(ground), ground);
  // Names by type.
  EXPECT_EQ(tc.getCanonicalFreeVar(d_nm->booleanType(), 0).getName(), "B0");
  EXPECT_EQ(tc.getCanonicalFreeVar(d_nm->mkBitVectorType(8), 0).getName(),
            "_0");
  EXPECT_EQ(
      tc.getCanonicalFreeVar(d_nm->mkFunctionType(d_int, d_int), 2).getName(),
      "f2");
  // The same triple is the same node.
  EXPECT_EQ(tc.getCanonicalFreeVar(d_int, 1), i1);
}

TEST_F(TermCanonizerTest, HigherOrderVariablesAndClasses)
{
  TermCanonizer tc;
  TypeNode ft = d_nm->mkFunctionType(d_int, d_int);
  Node g = NodeManager::mkBoundVar("g", ft);
  Node gx = d_nm->mkNode(kind::APPLY_UF, g, d_x);
  Node t = add(gx, d_x);
  Node i0 = tc.getCanonicalFreeVar(d_int, 0);
  Node f0 = tc.getCanonicalFreeVar(ft, 0);
  // The argument is numbered before the operator; x stays I0.
  EXPECT_EQ(tc.getCanonicalTerm(t, false, true),
            add(d_nm->mkNode(kind::APPLY_UF, f0, i0), i0));
  EXPECT_EQ(tc.getCanonicalTerm(t, false, false),
            add(d_nm->mkNode(kind::APPLY_UF, g, i0), i0));

  class ByName : public TypeClassCallback
  {
   public:
    uint32_t getTypeClass(TNode v) override
    {
      return v.getName() == "y" ? 1 : 0;
    }
  } byName;
  TermCanonizer classes(&byName);
  Node c = classes.getCanonicalTerm(add(d_x, d_y));
  // Both number 0 of their classes: same name, different nodes.
  EXPECT_NE(c[0], c[1]);
  EXPECT_EQ(c[0].getName(), "I0");
  EXPECT_EQ(c[1].getName(), "I0");
  EXPECT_EQ(classes.getTypeClass(d_y), 1u);
}

TEST_F(TermCanonizerTest, PersistentVisitedMap)
{
  TermCanonizer tc;
  std::map<TNode, Node> visited;
  Node a = tc.getCanonicalTerm(add(d_x, d_one), visited);
  // The counters restart at 0, but x keeps its earlier form.
  Node b = tc.getCanonicalTerm(add(d_y, d_x), visited);
  EXPECT_EQ(a[0], tc.getCanonicalFreeVar(d_int, 0));
  EXPECT_EQ(b, add(tc.getCanonicalFreeVar(d_int, 0),
                   tc.getCanonicalFreeVar(d_int, 0)));
}

/** Random terms over bound variables, with commutative and other kinds. */
Node randomTerm(NodeManager* nm, std::mt19937& rng,
                const std::vector<Node>& vars, const Node& f, int depth)
{
  if (depth == 0 || rng() % 4 == 0)
  {
    if (rng() % 5 == 0) return nm->mkConstInt(Rational(int(rng() % 3)));
    return vars[rng() % vars.size()];
  }
  Node a = randomTerm(nm, rng, vars, f, depth - 1);
  Node b = randomTerm(nm, rng, vars, f, depth - 1);
  switch (rng() % 4)
  {
    case 0:
      return nm->mkNode(kind::ADD, a, b);
    case 1:
      return nm->mkNode(kind::MULT, a, b);
    case 2:
      return nm->mkNode(kind::SUB, a, b);
    default:
      return nm->mkNode(kind::APPLY_UF, f, a);
  }
}

/** t with the operands of a top-level ADD or MULT reversed. */
Node swapTop(NodeManager* nm, const Node& t)
{
  if (t.getKind() != kind::ADD && t.getKind() != kind::MULT) return t;
  return nm->mkNode(t.getKind(), t[1], t[0]);
}

TEST_F(TermCanonizerTest, RenamingAndPermutationDoNotMatter)
{
  std::mt19937 rng(3);
  Node f = d_nm->mkVar("f", d_nm->mkFunctionType(d_int, d_int), true);
  std::vector<Node> vars, others;
  for (const char* n : {"a", "b", "c"})
  {
    vars.push_back(NodeManager::mkBoundVar(n, d_int));
    others.push_back(NodeManager::mkBoundVar(std::string(n) + "'", d_int));
  }
  TermCanonizer tc;
  size_t distinct = 0;
  std::set<Node> forms;
  for (int round = 0; round < 200; ++round)
  {
    Node t = randomTerm(d_nm, rng, vars, f, 4);
    std::vector<Node> perm = others;
    std::shuffle(perm.begin(), perm.end(), rng);
    Node renamed = t.substitute(vars.begin(), vars.end(), perm.begin());
    // Bound variables are renumbered in order of appearance, so a
    // permutation of names does not matter.
    ASSERT_EQ(tc.getCanonicalTerm(t), tc.getCanonicalTerm(renamed)) << t;
    // With ordering, neither does the order of commutative operands. (The
    // operands are sorted before they are made canonical, and bound
    // variables by identity: only the order at one level is forgotten.)
    ASSERT_EQ(tc.getCanonicalTerm(t, true),
              tc.getCanonicalTerm(swapTop(d_nm, t), true))
        << t;
    forms.insert(tc.getCanonicalTerm(t));
  }
  distinct = forms.size();
  EXPECT_GT(distinct, 50u);
}

}  // namespace
}  // namespace quzo::internal::theory::quantifiers
