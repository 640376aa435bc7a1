/* Explicit casts of integers used as reals. */
#include "expr/subtype_elim_node_converter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "theory/evaluator.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

TEST(SubtypeElimNodeConverter, CastsIntegerArgumentsOfRealOperators)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node y = nm->mkVar("y", nm->realType(), true);
  Node two = nm->mkConstInt(Rational(2));
  Node xr = nm->mkNode(kind::TO_REAL, x);
  struct Case
  {
    Node d_in;
    Node d_out;
  };
  const Case cases[] = {
      // Real-typed sums cast their integer summands; constants become real.
      {nm->mkNode(kind::ADD, x, y, two),
       nm->mkNode(kind::ADD, xr, y, nm->mkConstReal(Rational(2)))},
      // Integer sums stay.
      {nm->mkNode(kind::ADD, x, two), nm->mkNode(kind::ADD, x, two)},
      // Division and to_int always cast.
      {nm->mkNode(kind::DIVISION, x, x), nm->mkNode(kind::DIVISION, xr, xr)},
      {nm->mkNode(kind::TO_INTEGER, x), nm->mkNode(kind::TO_INTEGER, xr)},
      // A comparison with one real side casts the other.
      {nm->mkNode(kind::LEQ, y, x), nm->mkNode(kind::LEQ, y, xr)},
      {nm->mkNode(kind::LEQ, x, two), nm->mkNode(kind::LEQ, x, two)},
      // Equalities are left alone.
      {x.eqNode(two), x.eqNode(two)},
  };
  for (const Case& c : cases)
  {
    SubtypeElimNodeConverter sec(nm);
    EXPECT_EQ(sec.convert(c.d_in), c.d_out) << c.d_in;
  }
}

TEST(SubtypeElimNodeConverter, RemakesSkolemsWhoseIndexChanges)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node y = nm->mkVar("y", nm->realType(), true);
  Node sum = nm->mkNode(kind::ADD, x, y);
  Node k = SkolemManager::mkPurifySkolem(sum);
  SubtypeElimNodeConverter sec(nm);
  Node converted = sec.convert(k);
  ASSERT_NE(converted, k);
  EXPECT_EQ(SkolemManager::getSkolemId(converted), SkolemManager::getSkolemId(k));
  EXPECT_EQ(SkolemManager::getSkolemIndices(converted).front(),
            nm->mkNode(kind::ADD, nm->mkNode(kind::TO_REAL, x), y));
  Node plain = SkolemManager::mkPurifySkolem(y);
  EXPECT_EQ(sec.convert(plain), plain);
}

/** Random mixed integer/real terms and comparisons over a few variables. */
class RandomArith
{
 public:
  RandomArith(NodeManager* nm, std::mt19937& rng,
              const std::vector<Node>& ints, const std::vector<Node>& reals)
      : d_nm(nm), d_rng(rng), d_ints(ints), d_reals(reals)
  {
  }
  /** An integer term when wantInt, else a real one. */
  Node term(bool wantInt, int depth)
  {
    int choice = pick(depth == 0 ? 1 : 6);
    if (choice <= 1)
    {
      if (pick(2) == 0) return smallConst(wantInt);
      return wantInt ? any(d_ints) : any(pick(1) == 0 ? d_reals : d_ints);
    }
    // A real term may take integer arguments anywhere.
    bool argInt = wantInt || pick(1) == 0;
    switch (choice)
    {
      case 2:
        return d_nm->mkNode(kind::ADD, term(argInt, depth - 1),
                            term(wantInt || pick(1) == 0, depth - 1));
      case 3:
        return d_nm->mkNode(kind::SUB, term(argInt, depth - 1),
                            term(wantInt || pick(1) == 0, depth - 1));
      case 4:
        return d_nm->mkNode(kind::MULT, term(argInt, depth - 1),
                            smallConst(wantInt || pick(1) == 0));
      case 5:
        if (wantInt)
        {
          return d_nm->mkNode(kind::TO_INTEGER, term(pick(1) == 0, depth - 1));
        }
        return d_nm->mkNode(kind::DIVISION, term(pick(1) == 0, depth - 1),
                            nonZeroConst(pick(1) == 0));
      default:
      {
        // The branches of an ITE have one type.
        Node t = term(wantInt, depth - 1);
        Node e = term(wantInt, depth - 1);
        if (e.getType() != t.getType()) e = t;
        return d_nm->mkNode(kind::ITE, atom(depth - 1), t, e);
      }
    }
  }
  Node atom(int depth)
  {
    static const Kind rels[] = {kind::LT, kind::LEQ, kind::GT, kind::GEQ};
    if (pick(4) == 0)
    {
      return d_nm->mkNode(kind::IS_INTEGER, term(pick(1) == 0, depth));
    }
    return d_nm->mkNode(rels[pick(3)], term(pick(1) == 0, depth),
                        term(pick(1) == 0, depth));
  }

 private:
  int pick(int hi) { return std::uniform_int_distribution<int>(0, hi)(d_rng); }
  Node any(const std::vector<Node>& v) { return v[pick(v.size() - 1)]; }
  Node smallConst(bool isInt)
  {
    Rational r(pick(8) - 4);
    if (!isInt && pick(1) == 0) r = r / Rational(pick(2) + 2);
    return isInt ? d_nm->mkConstInt(r) : d_nm->mkConstReal(r);
  }
  Node nonZeroConst(bool isInt)
  {
    Rational r(pick(3) + 1);
    return isInt ? d_nm->mkConstInt(r) : d_nm->mkConstReal(r);
  }

  NodeManager* d_nm;
  std::mt19937& d_rng;
  std::vector<Node> d_ints;
  std::vector<Node> d_reals;
};

/** The same rational value or the same truth value. */
bool sameValue(const Node& a, const Node& b)
{
  if (a.getKind() == kind::CONST_BOOLEAN || b.getKind() == kind::CONST_BOOLEAN)
  {
    return a == b;
  }
  return a.getConst<Rational>() == b.getConst<Rational>();
}

// The casts only make the subtyping explicit: under any assignment the
// converted term has the value of the original, and a real type.
TEST(SubtypeElimNodeConverter, RandomTermsKeepTheirValues)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  std::vector<Node> ints{nm->mkVar("i", nm->integerType(), true),
                         nm->mkVar("j", nm->integerType(), true)};
  std::vector<Node> reals{nm->mkVar("r", nm->realType(), true),
                          nm->mkVar("s", nm->realType(), true)};
  std::vector<Node> vars(ints);
  vars.insert(vars.end(), reals.begin(), reals.end());
  std::mt19937 rng(5);
  RandomArith gen(nm, rng, ints, reals);
  theory::Evaluator eval(nullptr);
  SubtypeElimNodeConverter sec(nm);
  int changed = 0;
  for (int round = 0; round < 400; ++round)
  {
    Node t = round % 2 == 0 ? gen.term(false, 4) : gen.atom(3);
    Node c = sec.convert(t);
    changed += c != t ? 1 : 0;
    ASSERT_EQ(c.getType().isBoolean(), t.getType().isBoolean()) << t;
    if (!t.getType().isBoolean() && !t.getType().isInteger())
    {
      ASSERT_TRUE(c.getType().isReal()) << c;
    }
    for (int a = 0; a < 4; ++a)
    {
      std::vector<Node> vals;
      for (const Node& v : vars)
      {
        Rational r(std::uniform_int_distribution<int>(-6, 6)(rng));
        if (v.getType().isInteger())
        {
          vals.push_back(nm->mkConstInt(r));
        }
        else
        {
          vals.push_back(nm->mkConstReal(r / Rational(2)));
        }
      }
      Node vt = eval.eval(t, vars, vals);
      Node vc = eval.eval(c, vars, vals);
      ASSERT_FALSE(vt.isNull()) << t;
      ASSERT_FALSE(vc.isNull()) << c;
      ASSERT_TRUE(sameValue(vt, vc)) << t << " became " << c;
    }
  }
  EXPECT_GT(changed, 100);
}

}  // namespace
}  // namespace quzo::internal::test
