/*
 * The answers of checks made through the solver interface, compared with
 * z3 on the same problems in one z3 process.
 */
#ifndef QUZO__TEST__UNIT__COMMON__Z3_CHECKS_H
#define QUZO__TEST__UNIT__COMMON__Z3_CHECKS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/z3_oracle.h"
#include "interface/quzo_result.h"

namespace quzo::test
{

/** One check: the z3 script of its problem and the solver's answer. */
struct Z3Check
{
  std::string script;
  std::string answer;
};

inline std::string answerOf(const Result& r)
{
  return r.isSat() ? "sat" : r.isUnsat() ? "unsat" : "unknown";
}

/**
 * Runs the scripts through z3: every answer agrees, and the problems gave
 * both answers (a generator that only makes one would test little).
 */
inline void expectZ3Agrees(const std::vector<Z3Check>& checks)
{
  internal::test::Z3Oracle z3;
  for (const Z3Check& c : checks) z3.add(c.script);
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  size_t sat = 0;
  for (size_t i = 0; i < checks.size(); ++i)
  {
    EXPECT_EQ(checks[i].answer, z3.answer(i)) << checks[i].script;
    sat += checks[i].answer == "sat";
  }
  EXPECT_GT(sat, 0u);
  EXPECT_LT(sat, checks.size());
}

}  // namespace quzo::test

#endif
