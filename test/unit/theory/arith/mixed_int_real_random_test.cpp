/*
 * Mixed integer and real arithmetic with the conversions is_int and to_int,
 * end to end through the public solver interface, compared with z3 on
 * random small conjunctions and clauses. Unbounded mixed problems are where
 * branch and bound can walk for ever, so every check runs under a time
 * limit: an unsatisfiable problem must be refuted, and both answers must
 * agree with z3's. On a sat answer z3 accepts the assertions with the
 * model's values as definitions.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "common/z3_checks.h"
#include "common/z3_oracle.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{
namespace
{

class RandomMixed
{
 public:
  RandomMixed(TermManager& tm, uint32_t seed) : d_tm(tm), d_rng(seed)
  {
    for (const char* n : {"x", "y"})
    {
      d_ints.push_back(tm.mkConst(tm.getIntegerSort(), n));
      d_names.push_back(n);
    }
    for (const char* n : {"u", "v"})
    {
      d_reals.push_back(tm.mkConst(tm.getRealSort(), n));
      d_names.push_back(n);
    }
    d_bases = {sum(), sum()};
  }

  int64_t pick(int64_t n) { return static_cast<int64_t>(d_rng() % n); }

  /**
   * A real sum k/2 + s: s is mostly one of two sums fixed per problem, so
   * that atoms often share a sum up to an integral part, the shape that
   * hides integrality from the reductions.
   */
  Term realTerm()
  {
    Term s = pick(3) == 0 ? sum() : d_bases[pick(2)];
    return d_tm.mkTerm(Kind::ADD, {s, realConst(pick(5) - 2, 2)});
  }

  Term atom()
  {
    Term t = realTerm();
    // Mostly the conversions: bounds end branching by themselves.
    switch (pick(9))
    {
      case 0:
      case 1:
      case 2: return d_tm.mkTerm(Kind::IS_INTEGER, {t});
      case 3:
      case 4:
        return d_tm.mkTerm(Kind::NOT, {d_tm.mkTerm(Kind::IS_INTEGER, {t})});
      case 5: return d_tm.mkTerm(Kind::EQUAL, {t, realConst(pick(9) - 4, 2)});
      case 6:
      {
        Term c = realConst(pick(9) - 4, 2);
        return pick(2) == 0 ? d_tm.mkTerm(Kind::LT, {t, c})
                            : d_tm.mkTerm(Kind::LT, {c, t});
      }
      case 7:
      {
        Term i = d_tm.mkTerm(Kind::ADD, {d_ints[pick(2)],
                                         d_tm.mkInteger(pick(5) - 2)});
        return d_tm.mkTerm(Kind::EQUAL,
                           {d_tm.mkTerm(Kind::TO_INTEGER, {t}), i});
      }
      default:
        return d_tm.mkTerm(Kind::GEQ, {d_tm.mkTerm(Kind::TO_INTEGER, {t}),
                                       d_tm.mkInteger(pick(5) - 2)});
    }
  }

  Term formula()
  {
    if (pick(3) != 0) return atom();
    return d_tm.mkTerm(Kind::OR, {atom(), atom()});
  }

  static std::string declarations()
  {
    return "(declare-const x Int)\n(declare-const y Int)\n"
           "(declare-const u Real)\n(declare-const v Real)\n";
  }

  /** The model's values as definitions. */
  std::string definitions(Solver& s) const
  {
    std::string out;
    for (size_t i = 0; i < 4; ++i)
    {
      Term var = i < 2 ? d_ints[i] : d_reals[i - 2];
      out += "(define-fun " + d_names[i] + (i < 2 ? " () Int " : " () Real ")
             + s.getValue(var).toString() + ")\n";
    }
    return out;
  }

 private:
  /** One or two scaled variables, integers among them. */
  Term sum()
  {
    static const std::pair<int64_t, int64_t> kCoeffs[] = {
        {1, 1}, {-1, 1}, {2, 1}, {1, 2}};
    std::vector<Term> ms;
    for (int64_t i = 0, n = 1 + pick(2); i < n; ++i)
    {
      Term v = pick(3) == 0
                   ? d_tm.mkTerm(Kind::TO_REAL, {d_ints[pick(2)]})
                   : d_reals[pick(3) == 0 ? 1 : 0];
      auto [num, den] = kCoeffs[pick(4)];
      ms.push_back(d_tm.mkTerm(Kind::MULT, {realConst(num, den), v}));
    }
    return ms.size() == 1 ? ms[0] : d_tm.mkTerm(Kind::ADD, ms);
  }

  Term realConst(int64_t n, int64_t d)
  {
    return d_tm.mkReal(n, d);
  }

  TermManager& d_tm;
  std::mt19937 d_rng;
  std::vector<Term> d_ints;
  std::vector<Term> d_reals;
  std::vector<std::string> d_names;
  std::vector<Term> d_bases;
};

TEST(MixedIntRealRandom, ConversionsAgreeWithZ3AndAlwaysAnswer)
{
  QUZO_NEED_Z3();
  struct Problem
  {
    std::string assertions;
    std::string answer;
    std::string model;
  };
  std::vector<Problem> problems;
  for (uint32_t seed = 1; seed <= 120; ++seed)
  {
    TermManager tm;
    RandomMixed gen(tm, seed);
    Solver s(tm);
    s.setLogic("QF_LIRA");
    s.setOption("produce-models", "true");
    s.setOption("tlimit-per", "1000");
    // Without substitution the real variables stay in the simplex.
    if (seed % 2 == 0) s.setOption("pp-assert-max-sub-size", "0");
    Problem p;
    for (int64_t i = 0, n = 2 + gen.pick(3); i < n; ++i)
    {
      Term f = gen.formula();
      s.assertFormula(f);
      p.assertions += "(assert " + f.toString() + ")\n";
    }
    Result r = s.checkSat();
    p.answer = answerOf(r);
    if (r.isSat()) p.model = gen.definitions(s);
    problems.push_back(p);
  }
  internal::test::Z3Oracle z3;
  std::string decls = RandomMixed::declarations();
  for (const Problem& p : problems)
  {
    z3.add("(set-option :timeout 500)\n" + decls + p.assertions
           + "(check-sat)\n");
  }
  for (const Problem& p : problems)
  {
    if (!p.model.empty())
    {
      z3.add("(set-option :timeout 500)\n" + p.model + p.assertions
             + "(check-sat)\n");
    }
  }
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  size_t sat = 0, unsat = 0, unknown = 0, z3Unknown = 0, modelIndex = problems.size();
  for (size_t i = 0; i < problems.size(); ++i)
  {
    const Problem& p = problems[i];
    std::string expected = z3.answer(i);
    z3Unknown += expected == "unknown";
    if (p.answer == "unknown")
    {
      // An unsatisfiable problem must end; branch and bound can still
      // wander on a satisfiable one whose integers are all unbounded.
      EXPECT_NE(expected, "unsat") << "no answer:\n" << p.assertions;
      ++unknown;
    }
    else if (expected != "unknown")
    {
      EXPECT_EQ(p.answer, expected) << p.assertions;
    }
    sat += p.answer == "sat";
    unsat += p.answer == "unsat";
    if (!p.model.empty())
    {
      EXPECT_EQ(z3.answer(modelIndex++), "sat")
          << "model rejected:\n" << p.model << p.assertions;
    }
  }
  EXPECT_GT(sat, 0u);
  EXPECT_GT(unsat, 0u);
  // Most satisfiable problems are still decided.
  EXPECT_LT(unknown * 10, problems.size());
  std::cout << sat << " sat, " << unsat << " unsat, " << unknown
            << " unknown; z3 undecided on " << z3Unknown << std::endl;
}

}  // namespace
}  // namespace quzo::test
