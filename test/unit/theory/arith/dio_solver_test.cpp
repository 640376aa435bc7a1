/*
 * The Diophantine solver: elimination steps on small fixtures (division by
 * the gcd, unit elimination, combination to a unit coefficient, splits),
 * conflicts and their explanations, cuts, split lemmas, the context, and
 * random systems checked against z3.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "common/z3_oracle.h"
#include "context/context.h"
#include "options/options.h"
#include "theory/arith/linear/dio_solver.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/arith/arith_test_env.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

using Terms = std::vector<std::pair<int64_t, Node>>;

class DioSolverTest : public ::testing::Test
{
 protected:
  DioSolverTest() { init(nullptr); }

  void init(const Options* opts)
  {
    d_dio.reset();
    d_te = std::make_unique<ArithTestEnv>(opts);
    d_nm = d_te->d_nm;
    d_dio = std::make_unique<DioSolver>(d_te->d_env);
    x = d_te->x;
    y = d_te->y;
    z = d_te->z;
    for (const char* n : {"a", "b", "c", "d"})
    {
      d_lits.push_back(d_nm->mkVar(n, d_nm->booleanType(), true));
    }
  }
  void TearDown() override { d_dio.reset(); }

  Polynomial poly(const Terms& ts)
  {
    std::vector<Monomial> ms;
    for (const auto& [c, v] : ts)
    {
      ms.push_back(
          Monomial::make(Constant::fromRational(Rational(c)), VarList(v)));
    }
    Monomial::sortByVarList(ms);
    Monomial::mergeEqualVarLists(ms);
    return Polynomial::make(ms);
  }
  /** The sum pair p + c. */
  SumPair pair(const Terms& ts, int64_t c)
  {
    return SumPair(poly(ts), Constant::fromRational(Rational(c)));
  }
  /** The comparison (= p -c), so that its sum pair is p + c. */
  Comparison eq(const Terms& ts, int64_t c)
  {
    return Comparison(Comparison::toNode(
        kind::EQUAL, poly(ts),
        Polynomial(Monomial(Constant::fromRational(Rational(-c))))));
  }
  context::Context* ctx() { return d_te->d_env.getContext(); }
  /** The conjuncts of an explanation, in their order. */
  static std::vector<Node> conjuncts(const Node& n)
  {
    if (n.getKind() != kind::AND) return {n};
    return std::vector<Node>(n.begin(), n.end());
  }
  /** The conjuncts as a set (their order follows the proof variables). */
  static std::set<Node> conjunctSet(const Node& n)
  {
    std::vector<Node> cs = conjuncts(n);
    return std::set<Node>(cs.begin(), cs.end());
  }
  /** Whether some trail entry holds the sum pair. */
  bool onTrail(const SumPair& s)
  {
    for (size_t i = 0; i < d_dio->trailSize(); ++i)
    {
      if (d_dio->trailEquation(i).getNode() == s.getNode())
        return true;
    }
    return false;
  }

  std::unique_ptr<ArithTestEnv> d_te;
  NodeManager* d_nm = nullptr;
  std::unique_ptr<DioSolver> d_dio;
  Node x, y, z;
  std::vector<Node> d_lits;
};

TEST_F(DioSolverTest, GcdNotDividingTheConstantConflictsAtItsOwnEntry)
{
  d_dio->addInputEquality(eq({{2, x}, {4, y}}, -3), d_lits[0]);
  EXPECT_EQ(d_dio->findConflict(), d_lits[0]);
  EXPECT_EQ(d_dio->conflictIndex(), 0u);
}

TEST_F(DioSolverTest, InputIsDividedByItsGcdWithTheProofScaled)
{
  d_dio->addInputEquality(eq({{6, x}, {9, y}}, -15), d_lits[0]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  EXPECT_EQ(d_dio->trailEquation(1).getNode(),
            pair({{2, x}, {3, y}}, -5).getNode());
  Polynomial p0 = d_dio->trailProof(0);
  EXPECT_EQ(d_dio->trailProof(1), p0 * Rational(1, 3));
}

TEST_F(DioSolverTest, UnitCoefficientIsSolvedByTheNegatedEquation)
{
  d_dio->addInputEquality(eq({{1, x}, {2, y}}, -3), d_lits[0]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  EXPECT_TRUE(onTrail(pair({{-1, x}, {-2, y}}, 3)));
  ASSERT_EQ(d_dio->substitutionCount(), 1u);
  EXPECT_EQ(d_dio->solvedVariable(0), x);
}

TEST_F(DioSolverTest, QueuedEquationsCombineToAUnitCoefficient)
{
  d_dio->addInputEquality(eq({{2, x}, {3, y}}, -1), d_lits[0]);
  d_dio->addInputEquality(eq({{3, x}, {6, y}, {5, z}}, -2), d_lits[1]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  EXPECT_TRUE(onTrail(pair({{1, x}, {3, y}, {5, z}}, -1)));
  ASSERT_GE(d_dio->substitutionCount(), 1u);
  EXPECT_EQ(d_dio->solvedVariable(0), x);
}

TEST_F(DioSolverTest, SplitsAroundTheSmallestCoefficient)
{
  Options opts;
  opts.write_arith().dioDecomps = true;
  init(&opts);
  d_dio->addInputEquality(eq({{3, x}, {5, y}}, 7), d_lits[0]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  // The first split: fresh t with t - x - y - 2 = 0 and 3t + 2y + 1 = 0.
  ASSERT_TRUE(d_dio->hasSplitLemma());
  Node lemma = d_dio->popSplitLemma();
  ASSERT_EQ(lemma.getKind(), kind::EQUAL);
  EXPECT_EQ(lemma[1], d_nm->mkConstInt(Rational(0)));
  SumPair def(lemma[0]);
  Polynomial p = def.getPolynomial();
  ASSERT_EQ(p.size(), 3u);
  Node t;
  for (Monomial m : p)
  {
    if (m.getVarList().getNode() != x && m.getVarList().getNode() != y)
      t = m.getVarList().getNode();
  }
  ASSERT_FALSE(t.isNull());
  EXPECT_EQ(def.getNode(), pair({{1, t}, {-1, x}, {-1, y}}, -2).getNode());
  EXPECT_TRUE(onTrail(pair({{3, t}, {2, y}}, 1)));
  EXPECT_EQ(d_dio->solvedVariable(0), x);
  // 2y + 3t + 1 splits again around 2y.
  EXPECT_TRUE(d_dio->hasSplitLemma());
}

TEST_F(DioSolverTest, SplitLemmasOnlyWithDecompositions)
{
  d_dio->addInputEquality(eq({{3, x}, {5, y}}, 7), d_lits[0]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  EXPECT_GE(d_dio->substitutionCount(), 2u);
  EXPECT_FALSE(d_dio->hasSplitLemma());
}

TEST_F(DioSolverTest, NegativeSmallestCoefficientSplitsByFloorDivision)
{
  // -3x + 5y + 7: quotients x - 2y - 3, remainders -y - 2.
  d_dio->addInputEquality(eq({{-3, x}, {5, y}}, 7), d_lits[0]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  bool found = false;
  for (size_t i = 0; i < d_dio->trailSize() && !found; ++i)
  {
    SumPair s = d_dio->trailEquation(i);
    Polynomial p = s.getPolynomial();
    found = s.getConstant().getValue() == Rational(3) &&
            p.coefficientOf(VarList(x)).getValue() == Rational(-1) &&
            p.coefficientOf(VarList(y)).getValue() == Rational(2) &&
            p.size() == 3;
  }
  EXPECT_TRUE(found);
}

TEST_F(DioSolverTest, SubstitutedInputsAreSpentOrConflict)
{
  d_dio->addInputEquality(eq({{1, x}, {1, y}}, -1), d_lits[0]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  size_t subs = d_dio->substitutionCount();
  // The same equation again becomes 0 = 0 and is spent.
  d_dio->addInputEquality(eq({{1, x}, {1, y}}, -1), d_lits[1]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  EXPECT_EQ(d_dio->substitutionCount(), subs);
  // x + y = 6 becomes 0 = 5 under x = 1 - y.
  d_dio->addInputEquality(eq({{1, x}, {1, y}}, -6), d_lits[2]);
  Node expl = d_dio->findConflict();
  EXPECT_EQ(conjunctSet(expl), (std::set<Node>{d_lits[2], d_lits[0]}));
  EXPECT_EQ(expl.getNumChildren(), 2u);
}

TEST_F(DioSolverTest, ExplanationsFlattenAndJustificationsOneLevel)
{
  Node ab = d_nm->mkNode(kind::AND, {d_lits[0], d_lits[1]});
  // 2x + 2y = 2 (by a and b) and x + y = 2 (by c): no integer solution.
  d_dio->addInputEquality(eq({{2, x}, {2, y}}, -2), ab);
  d_dio->addInputEquality(eq({{1, x}, {1, y}}, -2), d_lits[2]);
  Node expl = d_dio->findConflict();
  ASSERT_EQ(expl.getKind(), kind::AND);
  std::vector<Node> kids = conjuncts(expl);
  ASSERT_EQ(kids.size(), 3u);
  // a and b stay together, in their order.
  auto ia = std::find(kids.begin(), kids.end(), d_lits[0]);
  ASSERT_NE(ia, kids.end());
  ASSERT_NE(ia + 1, kids.end());
  EXPECT_EQ(*(ia + 1), d_lits[1]);
  EXPECT_NE(std::find(kids.begin(), kids.end(), d_lits[2]), kids.end());
}

TEST_F(DioSolverTest, ConflictStaysUntilItsLevelIsPopped)
{
  d_dio->addInputEquality(eq({{1, x}, {-2, y}}, 0), d_lits[0]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  ctx()->push();
  d_dio->addInputEquality(eq({{1, x}, {-2, z}}, -1), d_lits[1]);
  Node expl = d_dio->findConflict();
  EXPECT_EQ(conjunctSet(expl), (std::set<Node>{d_lits[1], d_lits[0]}));
  // Recorded but not admitted while in conflict: the answer stays.
  d_dio->addInputEquality(eq({{1, z}}, -5), d_lits[2]);
  EXPECT_EQ(d_dio->findConflict(), expl);
  ctx()->pop();
  EXPECT_FALSE(d_dio->inConflict());
  EXPECT_TRUE(d_dio->findConflict().isNull());
  // The pooled proof variable is handed out again, mapped to the new input.
  d_dio->addInputEquality(eq({{2, x}}, -1), d_lits[3]);
  EXPECT_EQ(conjunctSet(d_dio->findConflict()),
            (std::set<Node>{d_lits[3], d_lits[0]}));
}

TEST_F(DioSolverTest, ConsistentOrEmptyInputsGiveNothing)
{
  EXPECT_TRUE(d_dio->findConflict().isNull());
  EXPECT_TRUE(d_dio->findCut().isZero());
  d_dio->addInputEquality(eq({{13, x}, {-17, y}}, -1), d_lits[0]);
  EXPECT_TRUE(d_dio->findConflict().isNull());
  EXPECT_TRUE(d_dio->findCut().isZero());
}

TEST_F(DioSolverTest, CutsMentionNoFreshVariable)
{
  ctx()->push();
  // 3x + 5y + 7 = 0 is solved through fresh variables (x = 1 + 5k).
  d_dio->addInputEquality(eq({{3, x}, {5, y}}, 7), d_lits[0]);
  EXPECT_TRUE(d_dio->findCut().isZero());
  size_t subs = d_dio->substitutionCount();
  ASSERT_GE(subs, 2u);
  // x - 5z - 3 = 0 then has no solution; the conflict, stated over the
  // fresh variables, comes back over x, y and z only.
  d_dio->addInputEquality(eq({{1, x}, {-5, z}}, -3), d_lits[1]);
  SumPair cut = d_dio->findCut();
  ASSERT_FALSE(cut.isZero());
  for (Monomial m : cut.getPolynomial())
  {
    Node v = m.getVarList().getNode();
    EXPECT_TRUE(v == x || v == y || v == z) << v;
  }
  // The cut sum has no integer root: its gcd does not divide the constant.
  Integer g = cut.getPolynomial().numeratorGcd();
  EXPECT_FALSE(g.isDivisorOf(cut.getConstant().getValue().getNumerator()));
  ctx()->pop();
  EXPECT_EQ(d_dio->trailSize(), 0u);
  EXPECT_EQ(d_dio->substitutionCount(), 0u);
}

/* ---- Random systems against z3 ---- */

TEST_F(DioSolverTest, RandomSystemsAgreeWithZ3)
{
  QUZO_NEED_Z3();
  std::mt19937 rng(4711);
  std::vector<Node> vars = {x, y, z};
  for (const char* n : {"w1", "w2"})
  {
    vars.push_back(d_nm->mkVar(n, d_nm->integerType(), true));
  }
  test::Z3Oracle oracle;
  struct Case
  {
    // "unsat" for conflicts and cuts, "sat" for consistent inputs, "any"
    // when an equation was dropped by the coefficient bound
    std::string expect;
    size_t query;
  };
  std::vector<Case> cases;
  std::uniform_int_distribution<int> coef(-9, 9);
  std::uniform_int_distribution<int> cons(-20, 20);
  auto declare = [&](std::ostringstream& s) {
    for (const Node& v : vars) s << "(declare-const " << v << " Int)\n";
  };
  for (int round = 0; round < 300; ++round)
  {
    d_dio.reset();
    d_dio = std::make_unique<DioSolver>(d_te->d_env);
    size_t nv = 2 + round % 4;
    size_t ne = 1 + round % 3;
    std::vector<Comparison> eqs;
    std::vector<std::string> texts;
    for (size_t e = 0; e < ne; ++e)
    {
      Terms ts;
      for (size_t v = 0; v < nv; ++v)
      {
        int c = coef(rng);
        if (c != 0 && rng() % 3 != 0) ts.push_back({c * (1 + e % 2), vars[v]});
      }
      if (ts.empty()) ts.push_back({2, vars[0]});
      int64_t c = cons(rng);
      eqs.push_back(eq(ts, c));
      texts.push_back("(= " + ArithTestEnv::toSmt(pair(ts, c).getNode()) +
                      " 0)");
    }
    bool cut = round % 2 == 1;
    ctx()->push();
    for (size_t e = 0; e < ne; ++e)
    {
      d_dio->addInputEquality(eqs[e], d_lits[e]);
    }
    std::ostringstream q;
    declare(q);
    if (cut)
    {
      SumPair s = d_dio->findCut();
      if (s.isZero())
      {
        for (const std::string& t : texts) q << "(assert " << t << ")\n";
        cases.push_back({d_dio->droppedEquations() ? "any" : "sat", 0});
      }
      else
      {
        q << "(assert (= " << ArithTestEnv::toSmt(s.getNode()) << " 0))\n";
        cases.push_back({"unsat", 0});
      }
    }
    else
    {
      Node expl = d_dio->findConflict();
      if (expl.isNull())
      {
        for (const std::string& t : texts) q << "(assert " << t << ")\n";
        cases.push_back({d_dio->droppedEquations() ? "any" : "sat", 0});
      }
      else
      {
        for (const Node& l : conjuncts(expl))
        {
          size_t k = std::find(d_lits.begin(), d_lits.end(), l) - d_lits.begin();
          ASSERT_LT(k, ne);
          q << "(assert " << texts[k] << ")\n";
        }
        cases.push_back({"unsat", 0});
      }
    }
    ctx()->pop();
    q << "(check-sat)\n";
    cases.back().query = oracle.add(q.str());
  }
  ASSERT_TRUE(oracle.run());
  EXPECT_EQ(oracle.errors(), "");
  size_t conflicts = 0;
  for (size_t i = 0; i < cases.size(); ++i)
  {
    std::string a = oracle.answer(cases[i].query);
    if (cases[i].expect == "unsat")
    {
      ++conflicts;
      EXPECT_EQ(a, "unsat") << "case " << i;
    }
    else if (cases[i].expect == "sat")
    {
      // Without a dropped equation no conflict means an integer solution.
      EXPECT_EQ(a, "sat") << "case " << i;
    }
  }
  EXPECT_GT(conflicts, 20u);
  size_t unchecked = std::count_if(cases.begin(), cases.end(),
                                   [](const Case& c) { return c.expect == "any"; });
  EXPECT_LT(unchecked, cases.size() / 10);
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
