/*
 * The arithmetic rewriter on random integer and real terms and atoms (sums,
 * scalings, products, division by constants, div/mod/abs/to_int/to_real/
 * is_int/divisible, nested NEG and SUB):
 *   - every result is a fixed point, a normal-form polynomial (terms) or a
 *     normal comparison (atoms) whose bound view is that of the linear
 *     normal form built from the atom's rewritten sides;
 *   - the result agrees with the term under the evaluator at random points,
 *     and a ground term rewrites to the evaluator's value;
 *   - z3 finds (distinct t (rewrite t)) unsatisfiable for every term, in one
 *     z3 process (skipped without z3 unless QUZO_REQUIRE_Z3 is set);
 *   - sums, products and atoms written in permuted, regrouped, mirrored or
 *     scaled forms rewrite to the same node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "common/z3_oracle.h"
#include "theory/arith/arith_test_env.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/arith/rewriter/node_utils.h"

namespace quzo::internal::theory::arith
{
namespace
{

using linear::Comparison;
using linear::Polynomial;

/** Random terms over x, y, z (Int) and u, v (Real). */
class TermGen
{
 public:
  TermGen(ArithTestEnv& e, uint32_t seed) : d_e(e), d_rng(seed) {}

  int pick(int lo, int hi)
  {
    return std::uniform_int_distribution<int>(lo, hi)(d_rng);
  }
  bool coin(int percent) { return pick(1, 100) <= percent; }
  int64_t nonZero(int lo, int hi)
  {
    int v = 0;
    while (v == 0) v = pick(lo, hi);
    return v;
  }

  Node intLeaf()
  {
    switch (pick(0, 3))
    {
      case 0:
        return d_e.x;
      case 1:
        return d_e.y;
      case 2:
        return d_e.z;
      default:
        return d_e.ci(pick(-6, 6));
    }
  }
  Node realLeaf()
  {
    switch (pick(0, 3))
    {
      case 0:
        return d_e.u;
      case 1:
        return d_e.v;
      case 2:
        return d_e.cr(pick(-6, 6), pick(1, 4));
      default:
        return d_e.mk(kind::TO_REAL, {intLeaf()});
    }
  }

  Node intTerm(int depth)
  {
    if (depth == 0 || coin(25)) return intLeaf();
    switch (pick(0, 9))
    {
      case 0:
      case 1:
      {
        std::vector<Node> cs;
        for (int i = pick(2, 3); i > 0; --i) cs.push_back(intTerm(depth - 1));
        return d_e.mk(kind::ADD, cs);
      }
      case 2:
        return d_e.mk(kind::SUB, {intTerm(depth - 1), intTerm(depth - 1)});
      case 3:
        return d_e.mk(kind::NEG, {intTerm(depth - 1)});
      case 4:
        return d_e.mk(kind::MULT, {d_e.ci(pick(-4, 4)), intTerm(depth - 1)});
      case 5:
        if (coin(30))
        {
          return d_e.mk(kind::MULT, {intLeaf(), intTerm(depth - 1)});
        }
        return d_e.mk(kind::MULT, {intTerm(depth - 1), d_e.ci(pick(-3, 3))});
      case 6:
        return d_e.mk(pick(0, 1) ? kind::INTS_DIVISION : kind::INTS_MODULUS,
                      {intTerm(depth - 1), d_e.ci(nonZero(-5, 5))});
      case 7:
        return d_e.mk(kind::ABS, {intTerm(depth - 1)});
      case 8:
        return d_e.mk(kind::TO_INTEGER, {realTerm(depth - 1)});
      default:
        return intLeaf();
    }
  }

  Node realTerm(int depth)
  {
    if (depth == 0 || coin(25)) return realLeaf();
    switch (pick(0, 8))
    {
      case 0:
      case 1:
      {
        std::vector<Node> cs;
        for (int i = pick(2, 3); i > 0; --i)
        {
          cs.push_back(coin(25) ? intTerm(depth - 1) : realTerm(depth - 1));
        }
        return d_e.mk(kind::ADD, cs);
      }
      case 2:
        return d_e.mk(kind::SUB, {realTerm(depth - 1), realTerm(depth - 1)});
      case 3:
        return d_e.mk(kind::NEG, {realTerm(depth - 1)});
      case 4:
        return d_e.mk(kind::MULT,
                      {d_e.cr(pick(-4, 4), pick(1, 3)), realTerm(depth - 1)});
      case 5:
        if (coin(25))
        {
          return d_e.mk(kind::MULT, {realLeaf(), realTerm(depth - 1)});
        }
        return d_e.mk(kind::DIVISION, {realTerm(depth - 1),
                                       d_e.cr(nonZero(-4, 4), pick(1, 3))});
      case 6:
        return d_e.mk(kind::TO_REAL, {intTerm(depth - 1)});
      case 7:
        return d_e.mk(kind::ABS, {realTerm(depth - 1)});
      default:
        return realLeaf();
    }
  }

  Node atom(int depth)
  {
    static const Kind rels[] = {kind::EQUAL, kind::LT, kind::LEQ, kind::GT,
                                kind::GEQ};
    switch (pick(0, 9))
    {
      case 0:
        return d_e.mk(kind::IS_INTEGER, {realTerm(depth)});
      case 1:
        return d_e.divisible(pick(1, 6), intTerm(depth));
      case 2:
      case 3:
      case 4:
        return d_e.mk(rels[pick(0, 4)], {intTerm(depth), intTerm(depth)});
      case 5:
      case 6:
      case 7:
        return d_e.mk(rels[pick(0, 4)], {realTerm(depth), realTerm(depth)});
      default:
      {
        Node a = intTerm(depth);
        Node b = realTerm(depth);
        Kind k = rels[pick(0, 4)];
        if (k == kind::EQUAL) a = d_e.mk(kind::TO_REAL, {a});
        return coin(50) ? d_e.mk(k, {a, b}) : d_e.mk(k, {b, a});
      }
    }
  }

  /** Random values for x, y, z, u, v. */
  std::vector<Node> point()
  {
    return {d_e.ci(pick(-9, 9)), d_e.ci(pick(-9, 9)), d_e.ci(pick(-9, 9)),
            d_e.cr(pick(-9, 9), pick(1, 4)), d_e.cr(pick(-9, 9), pick(1, 4))};
  }

 private:
  ArithTestEnv& d_e;
  std::mt19937 d_rng;
};

class ArithRewriterRandomTest : public ::testing::Test, public ArithTestEnv
{
 protected:
  std::vector<Node> vars() { return {x, y, z, u, v}; }

  /** The constraint type of a normal comparison: 0 equality, 1 disequality,
   * 2 lower bound, 3 upper bound. */
  static int constraintType(const Comparison& c)
  {
    Kind k = c.relationKind();
    if (k == kind::EQUAL) return 0;
    if (k == kind::DISTINCT) return 1;
    bool lower = k == kind::GEQ || k == kind::GT;
    if (!c.getLeft().headCoefficientPositive()) lower = !lower;
    return lower ? 2 : 3;
  }

  /** The checks that need no z3 for one term and its rewrite. */
  void checkOne(TermGen& g, Node t, Node r)
  {
    EXPECT_EQ(rewrite(r), r) << "not idempotent: " << t << " -> " << r;
    if (t.getType().isBoolean())
    {
      checkAtom(t, r);
    }
    else
    {
      EXPECT_TRUE(Polynomial::isNormalPolynomial(rewriter::stripToReal(r)))
          << t << " -> " << r;
      EXPECT_EQ(r.getType(), t.getType()) << t << " -> " << r;
    }
    std::vector<Node> xs = vars();
    // The evaluator has no rule for divisibility: use its definition.
    Node te = t;
    if (t.getKind() == kind::DIVISIBLE)
    {
      Node k = d_nm->mkConstInt(
          Rational(t.getOperator().getConst<Divisible>().d_divisor));
      te = mk(kind::EQUAL, {mk(kind::INTS_MODULUS, {t[0], k}), ci(0)});
    }
    for (int i = 0; i < 4; ++i)
    {
      std::vector<Node> vals = g.point();
      Node vt = d_env.evaluate(te, xs, vals, false);
      Node vr = d_env.evaluate(r, xs, vals, false);
      ASSERT_FALSE(vt.isNull()) << t;
      ASSERT_FALSE(vr.isNull()) << r;
      EXPECT_EQ(vt, vr) << t << " -> " << r << " at " << vals[0] << " "
                        << vals[1] << " " << vals[2] << " " << vals[3] << " "
                        << vals[4];
      // The ground instance rewrites to its value.
      Node ground = t.substitute(xs.begin(), xs.end(), vals.begin());
      Node rg = rewrite(ground);
      EXPECT_TRUE(rg.isConst()) << ground << " -> " << rg;
      EXPECT_EQ(rg.isConst() && rg.getType().isRealOrInt()
                    ? Node(d_nm->mkConstRealOrInt(rg.getConst<Rational>()))
                    : rg,
                vt.isConst() && vt.getType().isRealOrInt()
                    ? Node(d_nm->mkConstRealOrInt(vt.getConst<Rational>()))
                    : vt)
          << ground;
    }
  }

  /** r is a constant or a normal comparison bound like mkComparison's. */
  void checkAtom(Node t, Node r)
  {
    if (r.isConst()) return;
    Comparison c(r);
    Kind k = t.getKind();
    if (k != kind::EQUAL && k != kind::LT && k != kind::LEQ && k != kind::GT &&
        k != kind::GEQ)
    {
      return;
    }
    ASSERT_TRUE(c.isNormalComparison()) << t << " -> " << r;
    ASSERT_TRUE(Polynomial::isNormalPolynomial(c.getLeft().getNode())) << r;
    ASSERT_TRUE(Polynomial::isNormalPolynomial(c.getRight().getNode())) << r;
    Polynomial l(rewrite(t[0]));
    Polynomial rr(rewrite(t[1]));
    Comparison m = Comparison::mkComparison(d_nm, k, l, rr);
    ASSERT_FALSE(m.isBooleanConstant())
        << t << " -> " << r << " vs " << m.getNode();
    EXPECT_EQ(c.normalizedVariablePart(), m.normalizedVariablePart())
        << t << " -> " << r << " vs " << m.getNode();
    EXPECT_EQ(constraintType(c), constraintType(m))
        << t << " -> " << r << " vs " << m.getNode();
    EXPECT_EQ(c.normalizedDeltaRational(), m.normalizedDeltaRational())
        << t << " -> " << r << " vs " << m.getNode();
  }

  /**
   * Asks z3, in one process, whether (distinct t r) is satisfiable for each
   * pair: "unsat" is the verdict wanted, "unknown" (a query over its time
   * limit) no verdict, anything else a failure naming the pair. At most one
   * query in maxUnknownRatio may end without a verdict.
   */
  void expectEquivalentByZ3(const std::vector<std::pair<Node, Node>>& pairs,
                            int timeoutMs, int maxUnknownRatio)
  {
    std::ostringstream script;
    script << "(set-logic ALL)(set-option :timeout " << timeoutMs << ")\n"
           << "(declare-const x Int)(declare-const y Int)"
              "(declare-const z Int)(declare-const u Real)"
              "(declare-const v Real)\n";
    for (const auto& [t, r] : pairs)
    {
      script << "(push)(assert (distinct " << toSmt(t) << " " << toSmt(r)
             << "))(check-sat)(pop)\n";
    }
    if (!internal::test::z3Available())
    {
      GTEST_SKIP() << "z3 is not installed";
    }
    std::string out;
    ASSERT_TRUE(internal::test::runZ3(script.str(), out));
    std::istringstream lines(out);
    std::string line;
    size_t i = 0;
    int unknown = 0;
    while (std::getline(lines, line))
    {
      if (line == "unknown")
      {
        ++unknown;
      }
      else if (line != "unsat")
      {
        ADD_FAILURE() << "z3 answered " << line << " for "
                      << (i < pairs.size() ? toSmt(pairs[i].first) : "?")
                      << " -> "
                      << (i < pairs.size() ? toSmt(pairs[i].second) : "?");
      }
      ++i;
    }
    EXPECT_EQ(i, pairs.size());
    EXPECT_LE(unknown * maxUnknownRatio, static_cast<int>(pairs.size()))
        << "too many queries without a verdict";
  }
};

TEST_F(ArithRewriterRandomTest, RewritesAreSoundNormalAndAgreeWithZ3)
{
  TermGen g(*this, 20240601);
  std::vector<std::pair<Node, Node>> pairs;
  for (int round = 0; round < 450; ++round)
  {
    int depth = 1 + round % 4;
    Node t = round % 3 == 0   ? g.atom(depth)
             : round % 3 == 1 ? g.intTerm(depth)
                              : g.realTerm(depth);
    Node r = rewrite(t);
    checkOne(g, t, r);
    if (HasFatalFailure()) return;
    pairs.emplace_back(t, r);
  }
  // Non-linear queries can be hard for z3: each gets a time limit.
  expectEquivalentByZ3(pairs, 5000, 20);
}

/**
 * Terms with the partial operators where their meaning is least settled:
 * division, div and mod by zero, by variables and by negative constants,
 * nested mods over one divisor, their total forms, powers with small
 * exponents, abs/to_int/is_int over all of these. z3 reads a division by
 * zero as an unknown function of the dividend, as the standard says, so a
 * rewrite that fixes its value is caught.
 */
class PartialTermGen
{
 public:
  PartialTermGen(ArithTestEnv& e, uint32_t seed) : d_g(e, seed), d_e(e) {}

  Node divisor(int depth)
  {
    switch (d_g.pick(0, 5))
    {
      case 0: return d_e.ci(0);
      case 1: return d_e.ci(d_g.nonZero(-4, 4));
      case 2: return d_e.y;
      case 3: return d_e.mk(kind::SUB, {d_e.x, d_e.x});
      default: return intTerm(depth - 1);
    }
  }

  Node intTerm(int depth)
  {
    if (depth <= 0 || d_g.coin(20)) return d_g.intLeaf();
    switch (d_g.pick(0, 9))
    {
      case 0:
        return d_e.mk(kind::ADD, {intTerm(depth - 1), intTerm(depth - 1)});
      case 1:
        return d_e.mk(kind::MULT, {d_e.ci(d_g.pick(-3, 3)), intTerm(depth - 1)});
      case 2:
      case 3:
      {
        Kind k = d_g.coin(50) ? kind::INTS_DIVISION : kind::INTS_MODULUS;
        if (d_g.coin(25))
        {
          k = k == kind::INTS_DIVISION ? kind::INTS_DIVISION_TOTAL
                                       : kind::INTS_MODULUS_TOTAL;
        }
        return d_e.mk(k, {intTerm(depth - 1), divisor(depth)});
      }
      case 4:
      {
        // A mod or div over a sum or product holding a mod by the same
        // divisor.
        Node c = divisor(depth);
        Kind inner = d_g.coin(50) ? kind::INTS_MODULUS : kind::INTS_MODULUS_TOTAL;
        Node m = d_e.mk(inner, {intTerm(depth - 1), c});
        Node body = d_g.coin(30)   ? m
                    : d_g.coin(50) ? d_e.mk(kind::ADD, {m, intTerm(depth - 1)})
                                   : d_e.mk(kind::MULT, {d_e.ci(d_g.pick(-3, 3)), m});
        Kind outer = d_g.coin(30)   ? kind::INTS_DIVISION
                     : d_g.coin(50) ? kind::INTS_MODULUS
                                    : kind::INTS_MODULUS_TOTAL;
        return d_e.mk(outer, {body, c});
      }
      case 5:
        return d_e.mk(kind::ABS, {intTerm(depth - 1)});
      case 6:
        return d_e.mk(kind::TO_INTEGER, {realTerm(depth - 1)});
      case 7:
        return d_e.mk(kind::POW, {intTerm(depth - 1), d_e.ci(d_g.pick(0, 3))});
      default:
        return d_e.mk(kind::MULT, {intTerm(depth - 1), intTerm(depth - 1)});
    }
  }

  Node realTerm(int depth)
  {
    if (depth <= 0 || d_g.coin(20)) return d_g.realLeaf();
    switch (d_g.pick(0, 6))
    {
      case 0:
        return d_e.mk(kind::ADD, {realTerm(depth - 1), realTerm(depth - 1)});
      case 1:
      case 2:
      {
        Node d = d_g.coin(30) ? d_e.cr(0)
                 : d_g.coin(30)
                     ? d_e.mk(kind::TO_REAL, {divisor(depth)})
                     : realTerm(depth - 1);
        Kind k = d_g.coin(20) ? kind::DIVISION_TOTAL : kind::DIVISION;
        return d_e.mk(k, {realTerm(depth - 1), d});
      }
      case 3:
        return d_e.mk(kind::TO_REAL, {intTerm(depth - 1)});
      case 4:
        return d_e.mk(kind::ABS, {realTerm(depth - 1)});
      case 5:
        return d_e.mk(kind::POW, {realTerm(depth - 1), d_e.cr(d_g.pick(0, 2))});
      default:
        return d_e.mk(kind::MULT, {realTerm(depth - 1), realTerm(depth - 1)});
    }
  }

  Node term(int depth)
  {
    switch (d_g.pick(0, 3))
    {
      case 0:
        return d_e.mk(kind::IS_INTEGER, {realTerm(depth)});
      case 1:
        return d_e.mk(kind::LEQ, {intTerm(depth), intTerm(depth)});
      case 2:
        return intTerm(depth);
      default:
        return realTerm(depth);
    }
  }

 private:
  TermGen d_g;
  ArithTestEnv& d_e;
};

TEST_F(ArithRewriterRandomTest, PartialOperatorRewritesAgreeWithZ3)
{
  PartialTermGen g(*this, 4242);
  std::vector<std::pair<Node, Node>> pairs;
  for (int round = 0; round < 400; ++round)
  {
    Node t = g.term(1 + round % 4);
    Node r = rewrite(t);
    EXPECT_EQ(rewrite(r), r) << "not idempotent: " << t << " -> " << r;
    EXPECT_EQ(r.getType(), t.getType()) << t << " -> " << r;
    pairs.emplace_back(t, r);
  }
  expectEquivalentByZ3(pairs, 2000, 10);
}

TEST_F(ArithRewriterRandomTest, CanonicalUnderPermutationRegroupingAndMirroring)
{
  TermGen g(*this, 77);
  std::mt19937 rng(5);
  for (int round = 0; round < 150; ++round)
  {
    bool real = round % 2 == 1;
    std::vector<Node> parts;
    for (int i = g.pick(2, 5); i > 0; --i)
    {
      parts.push_back(real ? g.realTerm(2) : g.intTerm(2));
    }
    std::vector<Node> perm = parts;
    std::shuffle(perm.begin(), perm.end(), rng);
    // Left-nested regrouping of the permuted summands.
    Node nested = perm[0];
    for (size_t i = 1; i < perm.size(); ++i)
    {
      nested = mk(kind::ADD, {nested, perm[i]});
    }
    Node flat = rewrite(mk(kind::ADD, parts));
    EXPECT_EQ(rewrite(mk(kind::ADD, perm)), flat);
    EXPECT_EQ(rewrite(nested), flat);
    Node prod = rewrite(mk(kind::MULT, {parts[0], parts[1]}));
    EXPECT_EQ(rewrite(mk(kind::MULT, {parts[1], parts[0]})), prod);

    Node a = parts[0];
    Node b = parts[1];
    struct Mirror
    {
      Kind k, m;
    };
    for (const Mirror& mi :
         {Mirror{kind::LT, kind::GT}, Mirror{kind::LEQ, kind::GEQ},
          Mirror{kind::EQUAL, kind::EQUAL}})
    {
      Node ab = rewrite(mk(mi.k, {a, b}));
      EXPECT_EQ(rewrite(mk(mi.m, {b, a})), ab) << a << " " << b;
      // Moving everything to one side and scaling change nothing.
      Node zero = real ? cr(0) : ci(0);
      EXPECT_EQ(rewrite(mk(mi.k, {mk(kind::SUB, {a, b}), zero})), ab);
      Node two = real ? cr(2) : ci(2);
      EXPECT_EQ(rewrite(mk(mi.k, {mk(kind::MULT, {two, a}),
                                  mk(kind::MULT, {two, b})})),
                ab);
    }
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith
