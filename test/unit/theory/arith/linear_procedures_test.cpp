/*
 * The procedures of the linear solver against each other: random linear
 * problems over the reals and the integers answered with the focusing and
 * the sum-of-infeasibilities simplex (with and without conflict
 * minimisation), without bound propagation, with propagation by basic
 * variables, with short lemma clauses and with mixed-integer cuts give the
 * default's answers, never unknown. Every conflict the solver raises is
 * infeasible and every lemma it sends (row implications, cuts, branches,
 * splits) is valid over the integers, both checked by z3.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <random>
#include <sstream>

#include "common/z3_oracle.h"
#include "interface/quzo_solver.h"
#include "parser/input_parser.h"

namespace quzo::test
{
namespace
{

struct Setting
{
  const char* name;
  std::vector<std::pair<const char*, const char*>> options;
};

const std::vector<Setting> kSettings = {
    {"default", {}},
    {"fc", {{"use-fcsimplex", "true"}}},
    {"soi", {{"use-soi", "true"}}},
    {"soi-qe", {{"use-soi", "true"}, {"soi-qe", "true"}}},
    {"no-prop", {{"arith-prop", "none"}}},
    {"basic-prop", {{"new-prop", "false"}, {"prop-row-length", "4"}}},
    {"short-clauses", {{"arith-prop-clauses", "2"}}},
    {"gomory", {{"gomory-cuts", "true"}}},
};

/** A random conjunction of linear atoms over n variables, as text. */
std::vector<std::string> randomProblem(std::mt19937& rng, size_t n,
                                       size_t atoms, bool ints)
{
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  auto num = [&](int v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (!ints) s += ".0";
    return v < 0 ? "(- " + s + ")" : s;
  };
  static const char* ops[] = {"<", "<=", "=", ">", ">=", "distinct"};
  std::vector<std::string> out;
  for (size_t a = 0; a < atoms; ++a)
  {
    std::string sum = "(+";
    size_t len = 2 + pick(0, 2);
    for (size_t k = 0; k < len; ++k)
    {
      int c = pick(-5, 5);
      if (c == 0) c = 3;
      sum += " (* " + num(c) + " x" + std::to_string(pick(0, n - 1)) + ")";
    }
    sum += ")";
    const char* op = ops[pick(0, a % 3 == 0 ? 5 : 4)];
    out.push_back(std::string("(") + op + " " + sum + " " + num(pick(-9, 9)) +
                  ")");
  }
  return out;
}

/**
 * The z3 assertions that must be unsat for the arithmetic lemmas of a trace:
 * a conflict itself, the negation of a lemma.
 */
std::vector<std::string> checksOf(const std::string& trace)
{
  std::vector<std::string> out;
  std::istringstream lines(trace);
  std::string line;
  for (; std::getline(lines, line);)
  {
    size_t src = line.rfind(" :source ");
    if (line.rfind("(lemma ", 0) != 0 || src == std::string::npos) continue;
    std::string id = line.substr(src + 9, line.size() - src - 10);
    std::string term = line.substr(7, src - 7);
    if (id.rfind("ARITH_CONF", 0) == 0)
    {
      out.push_back(term);
    }
    else if (id == "ARITH_ROW_IMPL" || id == "ARITH_DIO_CUT"
             || id == "ARITH_APPROX_CUT"
             || id == "ARITH_BB_LEMMA" || id == "ARITH_SPLIT_DEQ")
    {
      out.push_back("(not " + term + ")");
    }
  }
  return out;
}

TEST(LinearProcedures, AgreeWithTheDefaultWithSoundConflictsAndLemmas)
{
  QUZO_NEED_Z3();
  std::mt19937 rng(2024);
  char path[] = "/tmp/quzo_lemmas_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  internal::test::Z3Oracle z3;
  std::vector<std::string> conflictScripts;
  size_t unsat = 0;
  std::map<std::string, size_t> decidedBy;
  std::set<std::string> queries;
  size_t mixedIntegerCuts = 0;
  for (int round = 0; round < 60; ++round)
  {
    bool ints = round % 2 == 1;
    size_t n = 4 + round % 5;
    std::vector<std::string> atoms =
        randomProblem(rng, n, 6 + round % 9, ints);
    std::string decls;
    for (size_t i = 0; i < n; ++i)
    {
      decls += "(declare-fun x" + std::to_string(i) + " () " +
               (ints ? "Int" : "Real") + ")\n";
    }
    std::string defaultAnswer;
    for (const Setting& st : kSettings)
    {
      SCOPED_TRACE(st.name);
      TermManager tm;
      Solver s(tm);
      std::string script = std::string("(set-logic ") +
                           (ints ? "QF_LIA" : "QF_LRA") + ")\n";
      for (const auto& [k, v] : st.options)
      {
        script += std::string("(set-option :") + k + " " + v + ")\n";
      }
      script += "(set-option :output lemmas)\n(set-option :out \"" +
                std::string(path) + "\")\n" + decls;
      for (const std::string& a : atoms) script += "(assert " + a + ")\n";
      script += "(check-sat)\n(get-info :all-statistics)\n";
      parser::InputParser ip(&s);
      ip.setStringInput(modes::InputLanguage::SMT_LIB_2_6, script, "p");
      std::ostringstream answers;
      while (true)
      {
        parser::Command cmd = ip.nextCommand();
        if (cmd.isNull()) break;
        cmd.invoke(&s, ip.getSymbolManager(), answers);
      }
      std::string out = answers.str();
      std::string answer = out.substr(0, out.find('\n'));
      // The procedure of the setting decided: its counters moved.
      for (const char* c : {"FC::FoundSat\" ", "FC::FoundUnsat\" ",
                            "SOIFoundSat\" ", "SOIFoundUnsat\" "})
      {
        size_t at = out.find(c);
        if (at != std::string::npos && out[at + strlen(c)] != '0')
        {
          ++decidedBy[c];
        }
      }
      EXPECT_NE(answer, "unknown") << script;
      if (defaultAnswer.empty())
      {
        defaultAnswer = answer;
        if (answer == "unsat") ++unsat;
      }
      else
      {
        EXPECT_EQ(answer, defaultAnswer) << script;
      }
      std::ifstream in(path);
      std::stringstream trace;
      trace << in.rdbuf();
      std::vector<std::string> checks = checksOf(trace.str());
      for (size_t at = trace.str().find(":source ARITH_APPROX_CUT");
           at != std::string::npos;
           at = trace.str().find(":source ARITH_APPROX_CUT", at + 1))
      {
        ++mixedIntegerCuts;
      }
      // Branching alone can send many lemmas: the first ones are checked.
      if (checks.size() > 100) checks.resize(100);
      for (const std::string& c : checks)
      {
        // The same lemma from several settings is checked once.
        std::string q =
            "(set-logic ALL)\n" + decls + "(assert " + c + ")\n(check-sat)\n";
        if (queries.insert(q).second) z3.add(q);
      }
    }
  }
  std::remove(path);
  EXPECT_GT(unsat, 5u);
  EXPECT_GT(mixedIntegerCuts, 5u);
  for (const char* c : {"FC::FoundSat\" ", "FC::FoundUnsat\" ",
                        "SOIFoundSat\" ", "SOIFoundUnsat\" "})
  {
    EXPECT_GT(decidedBy[c], 3u) << c;
  }
  EXPECT_GT(z3.size(), 50u);
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (size_t i = 0; i < z3.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "unsat") << "check " << i;
  }
}

}  // namespace
}  // namespace quzo::test
