/*
 * Theory combination of uninterpreted functions with linear arithmetic,
 * end to end against z3: random clause sets whose atoms are mostly
 * equalities between sums, with functions of one and two arguments applied
 * to sums and to other applications, over the reals and over the integers,
 * with user levels. Equalities over sums are what make the arithmetic
 * rewriter turn the splits of theory combination into other equalities, so
 * these problems exercise the road from a care pair to the shared terms.
 * Every answer is compared with z3 on the flattened problem; on sat every
 * assertion is true in the model, and z3 accepts the assertions together
 * with the model's value of every variable and every application.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "common/random_arith.h"
#include "common/user_levels.h"
#include "common/z3_checks.h"
#include "common/z3_oracle.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{
namespace
{

class RandomUfArith : public RandomArithDraws
{
 public:
  /**
   * n variables of sort Real (or Int), f : S -> S and g : S x S -> S. Over
   * the integers every variable is bounded: branch and bound alone need not
   * end on unbounded integer problems, and that is not what is tested here.
   */
  RandomUfArith(TermManager& tm, uint32_t seed, size_t n, bool integer)
      : RandomArithDraws(tm, seed), d_int(integer)
  {
    d_sort = integer ? tm.getIntegerSort() : tm.getRealSort();
    for (size_t i = 0; i < n; ++i)
    {
      std::string name = "v" + std::to_string(i);
      d_vars.push_back({tm.mkConst(d_sort, name), name});
    }
    d_f = tm.mkConst(tm.mkFunctionSort({d_sort}, d_sort), "f");
    d_g = tm.mkConst(tm.mkFunctionSort({d_sort, d_sort}, d_sort), "g");
  }

  /** The bounds of the variables (integers only). */
  std::vector<TextTerm> bounds()
  {
    std::vector<TextTerm> out;
    if (!d_int) return out;
    for (const TextTerm& v : d_vars)
    {
      out.push_back(
          {d_tm.mkTerm(Kind::AND,
                       {d_tm.mkTerm(Kind::LEQ, {number(-8).first, v.first}),
                        d_tm.mkTerm(Kind::LEQ, {v.first, number(8).first})}),
           "(and (<= (- 8) " + v.second + ") (<= " + v.second + " 8))"});
    }
    return out;
  }

  /** An atom: mostly an equality between a sum and a term. */
  TextTerm atom()
  {
    TextTerm lhs = sum(2);
    TextTerm rhs = pick(4) == 0 ? constant() : pick(2) == 0 ? sum(2) : leaf(2);
    static const Kind kinds[] = {Kind::EQUAL,    Kind::EQUAL, Kind::EQUAL,
                                 Kind::DISTINCT, Kind::LEQ,   Kind::LT};
    static const char* names[] = {"=", "=", "=", "distinct", "<=", "<"};
    size_t op = pick(6);
    return {d_tm.mkTerm(kinds[op], {lhs.first, rhs.first}),
            std::string("(") + names[op] + " " + lhs.second + " " + rhs.second +
                ")"};
  }
  /** A clause of one to three atoms. */
  TextTerm clause()
  {
    return clauseOf([this] { return atom(); });
  }
  std::string declarations() const
  {
    std::string s = d_int ? "(set-logic QF_UFLIA)\n" : "(set-logic QF_UFLRA)\n";
    const char* sort = d_int ? "Int" : "Real";
    for (const TextTerm& v : d_vars)
    {
      s += "(declare-fun " + v.second + " () " + sort + ")\n";
    }
    s += std::string("(declare-fun f (") + sort + ") " + sort + ")\n";
    s += std::string("(declare-fun g (") + sort + " " + sort + ") " + sort +
         ")\n";
    return s;
  }
  /**
   * The model of the solver as assertions: the value of every variable and
   * of every application made so far.
   */
  std::string modelAssertions(Solver& solver) const
  {
    std::string s;
    auto add = [&](const TextTerm& x)
    {
      Term v = solver.getValue(x.first);
      if (d_int)
      {
        EXPECT_TRUE(v.isIntegerValue()) << x.second << " = " << v;
      }
      s += "(assert (= " + x.second + " " + v.toString() + "))\n";
    };
    for (const TextTerm& v : d_vars) add(v);
    for (const auto& [text, app] : d_apps) add(app);
    return s;
  }

 private:
  TextTerm number(int64_t k)
  {
    std::string s =
        k < 0 ? "(- " + std::to_string(-k) + ")" : std::to_string(k);
    return {d_int ? d_tm.mkInteger(k) : d_tm.mkReal(k), s};
  }
  TextTerm constant()
  {
    int64_t k = small(-6, 6);
    if (d_int || pick(2) == 0) return number(k);
    return {d_tm.mkReal(k, 2), "(/ " + number(k).second + " 2)"};
  }
  /** A variable, an application or, rarely, a constant. */
  TextTerm leaf(int depth)
  {
    size_t c = pick(10);
    if (depth > 0 && c < 4) return application(depth - 1);
    if (c < 5) return constant();
    return d_vars[pick(d_vars.size())];
  }
  /** f or g applied to sums, leaves or other applications. */
  TextTerm application(int depth)
  {
    auto argument = [&]() { return pick(2) == 0 ? sum(depth) : leaf(depth); };
    TextTerm app;
    if (pick(2) == 0)
    {
      TextTerm a = argument();
      app = {d_tm.mkTerm(Kind::APPLY_UF, {d_f, a.first}),
             "(f " + a.second + ")"};
    }
    else
    {
      TextTerm a = argument();
      TextTerm b = argument();
      app = {d_tm.mkTerm(Kind::APPLY_UF, {d_g, a.first, b.first}),
             "(g " + a.second + " " + b.second + ")"};
    }
    d_apps.emplace(app.second, app);
    return app;
  }
  /** A sum of one to three monomials c * leaf, sometimes with a constant. */
  TextTerm sum(int depth)
  {
    std::vector<Term> ms;
    std::string text;
    size_t len = 1 + pick(3);
    for (size_t i = 0; i < len; ++i)
    {
      int64_t c = small(-3, 3);
      if (c == 0) c = 1;
      TextTerm l = leaf(depth);
      TextTerm k = number(c);
      ms.push_back(d_tm.mkTerm(Kind::MULT, {k.first, l.first}));
      text += " (* " + k.second + " " + l.second + ")";
    }
    if (pick(3) == 0)
    {
      TextTerm k = constant();
      ms.push_back(k.first);
      text += " " + k.second;
    }
    if (ms.size() == 1) return {ms[0], text.substr(1)};
    return {d_tm.mkTerm(Kind::ADD, ms), "(+" + text + ")"};
  }

  bool d_int;
  Sort d_sort;
  std::vector<TextTerm> d_vars;
  Term d_f, d_g;
  /** Every application made, by text (ordered, so runs are repeatable). */
  std::map<std::string, TextTerm> d_apps;
};

using OptionSet = std::vector<std::pair<const char*, const char*>>;

/**
 * Random runs with user levels: every answer against z3 on the flattened
 * problem, and every sat answer's model checked by the solver's own values
 * and by z3.
 */
void randomRuns(bool integer, uint32_t seeds, const OptionSet& options = {})
{
  std::vector<Z3Check> checks;
  for (uint32_t seed = 1; seed <= seeds; ++seed)
  {
    SCOPED_TRACE(seed);
    TermManager tm;
    RandomUfArith gen(tm, seed, 2 + seed % 3, integer);
    Solver s(tm);
    s.setLogic(integer ? "QF_UFLIA" : "QF_UFLRA");
    s.setOption("produce-models", "true");
    s.setOption("incremental", "true");
    s.setOption("tlimit-per", "10000");
    for (const auto& [name, value] : options) s.setOption(name, value);
    UserLevels levels(s);
    for (const TextTerm& b : gen.bounds()) levels.assertFormula(b);
    for (int step = 0; step < 8; ++step)
    {
      std::optional<Result> r = levels.randomStep(
          [&](size_t n) { return gen.pick(n); }, 7, 3,
          [&]() { return seed % 2 == 0 ? gen.clause() : gen.atom(); },
          gen.declarations(), checks);
      if (r && r->isSat())
      {
        checks.push_back({gen.declarations() + levels.assertions() +
                              gen.modelAssertions(s) + "(check-sat)\n",
                          "sat"});
      }
    }
  }
  expectZ3Agrees(checks);
}

TEST(UfArithCombinationRandom, RealsAgreeWithZ3WithCheckedModels)
{
  QUZO_NEED_Z3();
  randomRuns(false, 30);
}

TEST(UfArithCombinationRandom, IntegersAgreeWithZ3WithCheckedModels)
{
  QUZO_NEED_Z3();
  randomRuns(true, 30);
}

/* The same problems under the other ways of owning terms and equalities. */
class UfArithCombinationOptions : public ::testing::TestWithParam<OptionSet>
{
};

TEST_P(UfArithCombinationOptions, AgreeWithZ3WithCheckedModels)
{
  QUZO_NEED_Z3();
  randomRuns(false, 8, GetParam());
  randomRuns(true, 8, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Variants, UfArithCombinationOptions,
                         ::testing::Values(OptionSet{{"theoryof-mode", "type"}},
                                           OptionSet{{"ee-mode", "central"}},
                                           OptionSet{
                                               {"arith-eq-solver", "true"}}));

}  // namespace
}  // namespace quzo::test
