/*
 * What the random linear-arithmetic generators of the differential tests
 * share: draws from one seeded generator, numerals as SMT-LIB text, the six
 * relations, and clauses of one to three atoms, each as a term and as text.
 */
#ifndef QUZO__TEST__UNIT__COMMON__RANDOM_ARITH_H
#define QUZO__TEST__UNIT__COMMON__RANDOM_ARITH_H

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/user_levels.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{

class RandomArithDraws
{
 public:
  RandomArithDraws(TermManager& tm, uint32_t seed) : d_tm(tm), d_rng(seed) {}

  /** A draw from 0 to n - 1. */
  size_t pick(size_t n)
  {
    return std::uniform_int_distribution<size_t>(0, n - 1)(d_rng);
  }
  /** A draw from lo to hi. */
  int64_t small(int64_t lo, int64_t hi)
  {
    return std::uniform_int_distribution<int64_t>(lo, hi)(d_rng);
  }

 protected:
  /** Declares n constants of sort s named prefix0, prefix1, ... */
  void declareVars(const Sort& s, const std::string& prefix, size_t n)
  {
    for (size_t k = 0; k < n; ++k)
    {
      d_names.push_back(prefix + std::to_string(k));
      d_vars.push_back(d_tm.mkConst(s, d_names.back()));
    }
  }
  /** One of the declared constants. */
  TextTerm var()
  {
    size_t v = pick(d_vars.size());
    return {d_vars[v], d_names[v]};
  }
  /** v as an SMT-LIB numeral, negatives as (- n). */
  static std::string lit(int64_t v)
  {
    return v < 0 ? "(- " + std::to_string(-v) + ")" : std::to_string(v);
  }
  /** lhs op rhs, op the index of <, <=, =, distinct, >, >=. */
  TextTerm relation(size_t op, const TextTerm& lhs, const TextTerm& rhs)
  {
    static const Kind kinds[] = {Kind::LT, Kind::LEQ, Kind::EQUAL,
                                 Kind::DISTINCT, Kind::GT, Kind::GEQ};
    static const char* names[] = {"<", "<=", "=", "distinct", ">", ">="};
    return {d_tm.mkTerm(kinds[op], {lhs.first, rhs.first}),
            std::string("(") + names[op] + " " + lhs.second + " " +
                rhs.second + ")"};
  }
  /** A clause of one to three atoms, each drawn by atom(). */
  template <class AtomFn>
  TextTerm clauseOf(AtomFn atom)
  {
    size_t len = 1 + pick(3);
    if (len == 1) return atom();
    std::vector<Term> lits;
    std::string text = "(or";
    for (size_t i = 0; i < len; ++i)
    {
      TextTerm a = atom();
      lits.push_back(a.first);
      text += " " + a.second;
    }
    return {d_tm.mkTerm(Kind::OR, lits), text + ")"};
  }

  TermManager& d_tm;
  std::mt19937 d_rng;
  /** The declared constants and their names, in declaration order. */
  std::vector<Term> d_vars;
  std::vector<std::string> d_names;
};

}  // namespace quzo::test

#endif
