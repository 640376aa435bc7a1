/*
 * Random incremental QF_UF scripts through the runner with model checking
 * on, covering what changes the assertions between checks: declarations and
 * definitions (constants and functions with parameters) made inside pushed
 * levels, global declarations with reset-assertions, named assertions,
 * check-sat and check-sat-assuming. Every answer must agree with z3 and with
 * a fresh, non-incremental runner given only what is in force at that
 * check; every model that get-model prints must satisfy, in z3, the
 * assertions and assumptions of its check.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "common/z3_oracle.h"
#include "runner_process.h"

namespace quzo::test
{
namespace
{

/** The symbols that every script declares first. */
const std::vector<std::string> kDeclarations = {
    "(declare-fun a () U)",    "(declare-fun b () U)",
    "(declare-fun c () U)",    "(declare-fun p () Bool)",
    "(declare-fun q () Bool)", "(declare-fun f (U) U)",
    "(declare-fun g (U U) U)", "(declare-fun P (U) Bool)",
    "(declare-fun h (Bool) U)"};

/** What is in force at one check. */
struct Check
{
  /** Declarations and definitions, in the order they were made. */
  std::vector<std::string> symbols;
  std::vector<std::string> assertions;
  std::vector<std::string> assumptions;
};

struct Script
{
  std::string quzo;
  /** The same script for z3, with assumptions in a level of their own. */
  std::string z3;
  std::vector<Check> checks;
};

/** One user level: its symbols by sort, their commands, its assertions. */
struct Level
{
  std::vector<std::string> consts, funs, preds, commands, assertions;
};

class Generator
{
 public:
  explicit Generator(uint32_t seed) : d_rng(seed) {}

  Script generate()
  {
    Script sc;
    d_global = pick(5) < 2;
    std::ostringstream q, z;
    auto both = [&](const std::string& s)
    {
      q << s << "\n";
      z << s << "\n";
    };
    both("(set-logic QF_UF)");
    both("(set-option :produce-models true)");
    if (d_global) both("(set-option :global-declarations true)");
    both("(declare-sort U 0)");
    for (const std::string& d : kDeclarations) both(d);
    d_levels.assign(1, Level());
    d_levels[0].consts = {"a", "b", "c"};
    for (size_t step = 0, n = 22 + pick(10); step < n; ++step)
    {
      size_t r = pick(100);
      Level& top = d_levels.back();
      if (r < 30)
      {
        std::string a = formula(1 + pick(3));
        if (pick(6) == 0)
        {
          q << "(assert (! " << a << " :named n" << d_fresh++ << "))\n";
          z << "(assert " << a << ")\n";
        }
        else
        {
          both("(assert " + a + ")");
        }
        top.assertions.push_back(a);
      }
      else if (r < 38)
      {
        both("(push 1)");
        d_levels.emplace_back();
      }
      else if (r < 46 && d_levels.size() > 1)
      {
        size_t k = 1 + pick(d_levels.size() - 1);
        both("(pop " + std::to_string(k) + ")");
        for (size_t i = 0; i < k; ++i) popLevel();
      }
      else if (r < 53)
      {
        both(declareOrDefine(top));
      }
      else if (r < 55 && d_global)
      {
        // Assertions and levels go; global symbols stay.
        both("(reset-assertions)");
        while (d_levels.size() > 1) popLevel();
        d_levels[0].assertions.clear();
      }
      else if (r < 70)
      {
        std::vector<std::string> as;
        for (size_t i = 0, m = 1 + pick(3); i < m; ++i)
        {
          as.push_back(formula(pick(3)));
        }
        q << "(check-sat-assuming (";
        z << "(push 1)\n";
        for (const std::string& a : as)
        {
          q << a << " ";
          z << "(assert " << a << ")\n";
        }
        q << "))\n(get-model)\n";
        z << "(check-sat)\n(pop 1)\n";
        sc.checks.push_back(current(as));
      }
      else
      {
        both("(check-sat)");
        q << "(get-model)\n";
        sc.checks.push_back(current({}));
      }
    }
    both("(check-sat)");
    q << "(get-model)\n";
    sc.checks.push_back(current({}));
    sc.quzo = q.str();
    sc.z3 = z.str();
    return sc;
  }

 private:
  size_t pick(size_t n)
  {
    return std::uniform_int_distribution<size_t>(0, n - 1)(d_rng);
  }

  template <class F>
  std::vector<std::string> all(F field) const
  {
    std::vector<std::string> out;
    for (const Level& l : d_levels)
    {
      out.insert(out.end(), (l.*field).begin(), (l.*field).end());
    }
    return out;
  }

  std::string choose(const std::vector<std::string>& v)
  {
    return v[pick(v.size())];
  }

  std::string term(size_t d)
  {
    std::vector<std::string> consts = all(&Level::consts);
    if (d == 0 || pick(10) < 3) return choose(consts);
    switch (pick(6))
    {
      case 0:
        return "(f " + term(d - 1) + ")";
      case 1:
        return "(g " + term(d - 1) + " " + term(d - 1) + ")";
      case 2:
        return "(ite " + formula(d - 1) + " " + term(d - 1) + " " +
               term(d - 1) + ")";
      case 3:
        return "(h " + formula(d - 1) + ")";
      case 4:
      {
        std::vector<std::string> funs = all(&Level::funs);
        if (!funs.empty()) return "(" + choose(funs) + " " + term(d - 1) + ")";
        return choose(consts);
      }
      default:
        return choose(consts);
    }
  }

  std::string formula(size_t d)
  {
    if (d == 0 || pick(4) == 0)
    {
      switch (pick(4))
      {
        case 0:
          return pick(2) == 0 ? "p" : "q";
        case 1:
          return "(= " + term(0) + " " + term(0) + ")";
        case 2:
        {
          std::vector<std::string> preds = all(&Level::preds);
          if (!preds.empty()) return "(" + choose(preds) + " " + term(0) + ")";
          return "(P " + term(0) + ")";
        }
        default:
          return "(P " + term(0) + ")";
      }
    }
    switch (pick(8))
    {
      case 0:
        return "(= " + term(d - 1) + " " + term(d - 1) + ")";
      case 1:
        return "(not " + formula(d - 1) + ")";
      case 2:
        return "(and " + formula(d - 1) + " " + formula(d - 1) + ")";
      case 3:
        return "(or " + formula(d - 1) + " " + formula(d - 1) + " " +
               formula(d - 1) + ")";
      case 4:
        return "(=> " + formula(d - 1) + " " + formula(d - 1) + ")";
      case 5:
        return "(xor " + formula(d - 1) + " " + formula(d - 1) + ")";
      case 6:
        return "(distinct " + term(d - 1) + " " + term(d - 1) + " " +
               term(d - 1) + ")";
      default:
        return "(ite " + formula(d - 1) + " " + formula(d - 1) + " " +
               formula(d - 1) + ")";
    }
  }

  /** A new symbol in the top level: declared, or defined over the others. */
  std::string declareOrDefine(Level& top)
  {
    std::string name;
    std::string cmd;
    switch (pick(4))
    {
      case 0:
        name = "e" + std::to_string(d_fresh++);
        cmd = "(declare-fun " + name + " () U)";
        top.consts.push_back(name);
        break;
      case 1:
        name = "d" + std::to_string(d_fresh++);
        cmd = "(define-fun " + name + " () U " + term(2) + ")";
        top.consts.push_back(name);
        break;
      case 2:
        name = "m" + std::to_string(d_fresh++);
        cmd = "(define-fun " + name + " ((x U)) U (ite (P x) (g x " + term(1) +
              ") (f x)))";
        top.funs.push_back(name);
        break;
      default:
        name = "r" + std::to_string(d_fresh++);
        cmd = "(define-fun " + name + " ((x U)) Bool (or (P x) " + formula(1) +
              "))";
        top.preds.push_back(name);
        break;
    }
    top.commands.push_back(cmd);
    return cmd;
  }

  /** Pops the top level; with global declarations its symbols stay. */
  void popLevel()
  {
    Level l = std::move(d_levels.back());
    d_levels.pop_back();
    if (!d_global) return;
    Level& below = d_levels.back();
    below.consts.insert(below.consts.end(), l.consts.begin(), l.consts.end());
    below.funs.insert(below.funs.end(), l.funs.begin(), l.funs.end());
    below.preds.insert(below.preds.end(), l.preds.begin(), l.preds.end());
    below.commands.insert(below.commands.end(), l.commands.begin(),
                          l.commands.end());
  }

  Check current(const std::vector<std::string>& assumptions) const
  {
    return Check{all(&Level::commands), all(&Level::assertions), assumptions};
  }

  std::mt19937 d_rng;
  bool d_global = false;
  uint32_t d_fresh = 1;
  std::vector<Level> d_levels;
};

/** What is in force at a check, as one script with one check-sat. */
std::string flattened(const Check& c)
{
  std::ostringstream s;
  s << "(set-logic QF_UF)\n(declare-sort U 0)\n";
  for (const std::string& d : kDeclarations) s << d << "\n";
  for (const std::string& cmd : c.symbols) s << cmd << "\n";
  for (const std::string& a : c.assertions) s << "(assert " << a << ")\n";
  for (const std::string& a : c.assumptions) s << "(assert " << a << ")\n";
  s << "(check-sat)\n";
  return s.str();
}

/**
 * A script that z3 answers sat exactly when the printed model satisfies
 * what is in force at the check: the model's values of uninterpreted sorts
 * become distinct constants, its definitions replace the declarations, and
 * the definitions of the script stay.
 */
std::string modelCheck(const std::vector<std::string>& model, const Check& c)
{
  static const std::regex value("\\(as @U_(\\d+) U\\)");
  static const std::regex defined("\\(define-fun (\\S+)");
  static const std::regex declared("\\(declare-fun (\\S+) ");
  std::set<int> values;
  std::set<std::string> names;
  std::ostringstream defs;
  for (const std::string& line : model)
  {
    for (std::sregex_iterator it(line.begin(), line.end(), value), end;
         it != end; ++it)
    {
      values.insert(std::stoi((*it)[1]));
    }
    std::smatch m;
    if (std::regex_search(line, m, defined)) names.insert(m[1]);
    defs << std::regex_replace(line, value, "uval$1") << "\n";
  }
  std::ostringstream s;
  s << "(set-logic QF_UF)\n(declare-sort U 0)\n";
  for (int v : values) s << "(declare-fun uval" << v << " () U)\n";
  if (values.size() > 1)
  {
    s << "(assert (distinct";
    for (int v : values) s << " uval" << v;
    s << "))\n";
  }
  s << defs.str();
  // The declarations that the model does not define, and the script's
  // definitions, in order.
  std::vector<std::string> cmds = kDeclarations;
  cmds.insert(cmds.end(), c.symbols.begin(), c.symbols.end());
  for (const std::string& cmd : cmds)
  {
    std::smatch m;
    if (std::regex_search(cmd, m, declared) && names.count(m[1]) != 0)
    {
      continue;
    }
    s << cmd << "\n";
  }
  for (const std::string& a : c.assertions) s << "(assert " << a << ")\n";
  for (const std::string& a : c.assumptions) s << "(assert " << a << ")\n";
  s << "(check-sat)\n";
  return s.str();
}

TEST(RunnerScopesDifferential, AnswersAgreeWithZ3AndAFreshRunAndModelsHold)
{
  QUZO_NEED_Z3();
  internal::test::Z3Oracle z3;
  std::vector<Script> scripts;
  for (uint32_t seed = 0; seed < 30; ++seed)
  {
    scripts.push_back(Generator(9100 + seed).generate());
    z3.add(scripts.back().z3);
  }
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  internal::test::Z3Oracle models;
  std::vector<std::string> modelOrigins;
  size_t sats = 0, unsats = 0;
  for (size_t i = 0; i < scripts.size(); ++i)
  {
    const Script& sc = scripts[i];
    RunnerOutput r = runRunner(sc.quzo, "--check-models");
    ASSERT_EQ(r.d_status, 0) << sc.quzo << r.d_out;
    std::vector<std::string> out = lines(r.d_out);
    std::vector<std::string> answers;
    for (size_t j = 0; j < out.size(); ++j)
    {
      const std::string& l = out[j];
      if (l == "sat" || l == "unsat" || l == "unknown")
      {
        answers.push_back(l);
        continue;
      }
      ASSERT_FALSE(answers.empty()) << "output before any answer: " << l;
      if (answers.back() != "sat")
      {
        // No model after unsat: the refusal is the only line.
        EXPECT_EQ(l.rfind("(error \"cannot get model", 0), 0u) << l;
        continue;
      }
      ASSERT_EQ(l, "(") << r.d_out;
      std::vector<std::string> model;
      for (++j; j < out.size() && out[j] != ")"; ++j) model.push_back(out[j]);
      ASSERT_LT(j, out.size()) << "unterminated model:\n" << r.d_out;
      const Check& c = sc.checks.at(answers.size() - 1);
      models.add(modelCheck(model, c));
      modelOrigins.push_back(sc.quzo);
    }
    ASSERT_EQ(answers, z3.answers(i)) << sc.quzo << r.d_out;
    // A fresh solver that is given what is in force agrees at each check.
    for (size_t k = 0; k < answers.size(); ++k)
    {
      RunnerOutput fresh =
          runRunner(flattened(sc.checks[k]), "--incremental=false");
      EXPECT_EQ(fresh.d_out, answers[k] + "\n") << "check " << k << " of\n"
                                                << sc.quzo;
      sats += answers[k] == "sat";
      unsats += answers[k] == "unsat";
    }
  }
  ASSERT_TRUE(models.run());
  ASSERT_EQ(models.errors(), "");
  for (size_t i = 0; i < models.size(); ++i)
  {
    EXPECT_EQ(models.answer(i), "sat")
        << "a printed model violates its check\nin\n"
        << modelOrigins[i];
  }
  // Both answers come in fair numbers.
  EXPECT_GT(sats, 30u);
  EXPECT_GT(unsats, 30u);
}

}  // namespace
}  // namespace quzo::test
