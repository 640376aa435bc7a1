/*
 * Random incremental QF_UF scripts through the runner, with model checking
 * on, against z3: assertions at several user levels, push and pop,
 * check-sat and check-sat-assuming, and get-value of the asserted formulas
 * after every sat answer, whose values must all be true.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "runner_process.h"

namespace quzo::test
{
namespace
{

using internal::Node;
using internal::NodeManager;

/**
 * The values of a get-value answer ((t1 v1) (t2 v2) ...): the last
 * s-expression of each pair. Empty when the text is not of that form.
 */
std::vector<std::string> valuesOf(const std::string& text)
{
  std::vector<std::string> values;
  int depth = 0;
  size_t valueStart = 0;
  for (size_t i = 0; i < text.size(); ++i)
  {
    char c = text[i];
    if (c == '(')
    {
      ++depth;
    }
    else if (c == ')')
    {
      if (depth == 2)
      {
        values.push_back(text.substr(valueStart, i - valueStart));
      }
      --depth;
    }
    else if (c == ' ' && depth == 2)
    {
      valueStart = i + 1;
    }
  }
  return values;
}

/** One generated script, with the get-value queries it makes. */
struct Script
{
  std::string text;
  /** For each check, the formulas whose values are asked after it. */
  std::vector<size_t> valueCounts;
};

Script generate(internal::test::RandomUf& gen)
{
  std::ostringstream s;
  s << gen.declarations();
  Script out;
  // The formulas asserted at each open level, innermost last.
  std::vector<std::vector<Node>> levels(1);
  size_t steps = 4 + gen.pick(5);
  for (size_t i = 0; i < steps; ++i)
  {
    size_t what = gen.pick(6);
    if (what == 0 && levels.size() > 1)
    {
      s << "(pop 1)\n";
      levels.pop_back();
      continue;
    }
    if (what == 1)
    {
      s << "(push 1)\n";
      levels.emplace_back();
    }
    for (const Node& f : gen.formulas(1 + gen.pick(2), 3, 2))
    {
      s << "(assert " << f << ")\n";
      levels.back().push_back(f);
    }
    std::vector<Node> active;
    for (const auto& l : levels) active.insert(active.end(), l.begin(), l.end());
    if (gen.pick(3) == 0)
    {
      s << "(check-sat-assuming (";
      for (const Node& lit : gen.literals(1, 2)) s << lit << " ";
      s << "))\n";
      // The assumptions hold in a model too, but are not asked for.
    }
    else
    {
      s << "(check-sat)\n";
    }
    // get-value after the check: the runner prints an error when the
    // answer was unsat, which is accepted below; after sat every asserted
    // formula must be true.
    if (!active.empty())
    {
      s << "(get-value (";
      for (const Node& f : active) s << f << " ";
      s << "))\n";
    }
    out.valueCounts.push_back(active.size());
  }
  out.text = s.str();
  return out;
}

TEST(RunnerDifferential, IncrementalUfAgainstZ3)
{
  QUZO_NEED_Z3();
  NodeManager* nm = NodeManager::currentNodeManager();
  internal::test::Z3Oracle z3;
  std::vector<Script> scripts;
  for (uint32_t seed = 0; seed < 60; ++seed)
  {
    internal::test::RandomUf gen(nm, 4242 + seed);
    scripts.push_back(generate(gen));
    // z3 sees the script without the get-value queries' answers checked.
    z3.add(scripts.back().text);
  }
  ASSERT_TRUE(z3.run());
  size_t sats = 0, unsats = 0;
  for (size_t i = 0; i < scripts.size(); ++i)
  {
    const Script& sc = scripts[i];
    RunnerOutput r = runRunner(
        sc.text, "--incremental --produce-models --check-models");
    ASSERT_EQ(r.d_status, 0) << sc.text << r.d_out;
    std::vector<std::string> answers;
    std::vector<std::string> out = lines(r.d_out);
    for (size_t j = 0; j < out.size(); ++j)
    {
      const std::string& l = out[j];
      if (l == "sat" || l == "unsat" || l == "unknown")
      {
        answers.push_back(l);
        continue;
      }
      ASSERT_FALSE(answers.empty()) << "output before any answer: " << l;
      if (answers.back() == "sat")
      {
        // Every asserted formula is true in the model.
        std::vector<std::string> values = valuesOf(l);
        EXPECT_EQ(values.size(), sc.valueCounts[answers.size() - 1]) << l;
        for (const std::string& v : values)
        {
          EXPECT_EQ(v, "true") << "a formula is not true in the model: " << l
                               << "\n" << sc.text;
        }
      }
      else
      {
        EXPECT_EQ(l.rfind("(error \"cannot get value", 0), 0u) << l;
      }
    }
    ASSERT_EQ(answers, z3.answers(i)) << sc.text << r.d_out;
    for (const std::string& a : answers)
    {
      sats += a == "sat";
      unsats += a == "unsat";
    }
  }
  // The generator gives both answers in fair numbers.
  EXPECT_GT(sats, 20u);
  EXPECT_GT(unsats, 20u);
}

}  // namespace
}  // namespace quzo::test
