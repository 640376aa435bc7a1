/*
 * The theory engine with the real theory of uninterpreted functions, on
 * random conjunctions of equalities, disequalities and predicate literals:
 * the engine finds a conflict exactly when z3 answers unsat, and gives the
 * same answers without theory combination, with it, and with the central
 * equality engine; and the same for random Boolean combinations solved end
 * to end with the propositional engine. Skipped when z3 is not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "prop/solver_harness.h"
#include "theory/engine_test_helper.h"

namespace quzo::internal::theory::test
{
namespace
{

using internal::test::RandomUf;
using internal::test::Z3Oracle;

/** Whether the engine finds a conflict among the literals. */
bool engineConflicts(const char* logic, bool central,
                     const std::vector<Node>& lits)
{
  EngineHarness h(logic, {},
                  [central](Options& o)
                  {
                    if (central)
                    {
                      o.write_theory().eeMode = options::EqEngineMode::CENTRAL;
                    }
                  });
  h.finishInit();
  for (const Node& lit : lits)
  {
    Node atom = lit.getKind() == kind::NOT ? lit[0] : lit;
    h.te().preRegister(atom);
    h.d_pe.assign(atom, lit.getKind() != kind::NOT);
  }
  for (const Node& lit : lits)
  {
    h.te().assertFact(lit);
    h.te().check(Theory::EFFORT_STANDARD);
  }
  h.te().check(Theory::EFFORT_FULL);
  // A conflict lemma only ever negates asserted literals.
  for (const auto& [lem, id] : h.d_pe.d_lemmas)
  {
    if (lem.getKind() != kind::NOT) continue;
    Node conf = lem[0];
    std::vector<Node> conj;
    if (conf.getKind() == kind::AND)
    {
      conj.assign(conf.begin(), conf.end());
    }
    else
    {
      conj.push_back(conf);
    }
    for (const Node& c : conj)
    {
      EXPECT_NE(std::find(lits.begin(), lits.end(), c), lits.end())
          << "conflict literal " << c << " was not asserted";
    }
  }
  return h.te().inConflict();
}

TEST(TheoryEngineUfRandomTest, AnswersAgreeWithZ3InEveryCombinationMode)
{
  QUZO_NEED_Z3();
  RandomUf gen(NodeManager::currentNodeManager(), 20261217);
  std::vector<std::vector<Node>> problems;
  Z3Oracle z3;
  for (int i = 0; i < 150; ++i)
  {
    problems.push_back(gen.literals(4, 11));
    z3.add(gen.script(problems.back()));
  }
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  size_t unsat = 0;
  for (size_t i = 0; i < problems.size(); ++i)
  {
    bool expected = z3.answer(i) == "unsat";
    unsat += expected ? 1 : 0;
    EXPECT_EQ(engineConflicts("QF_UF", false, problems[i]), expected) << i;
    EXPECT_EQ(engineConflicts("QF_UFBV", false, problems[i]), expected) << i;
    EXPECT_EQ(engineConflicts("QF_UFBV", true, problems[i]), expected) << i;
  }
  // The generator makes both kinds of problems.
  EXPECT_GT(unsat, 10u);
  EXPECT_LT(unsat, problems.size() - 10);
}

TEST(TheoryEngineUfRandomTest, SolvedEndToEndTheAnswersAgreeWithZ3)
{
  QUZO_NEED_Z3();
  RandomUf gen(NodeManager::currentNodeManager(), 7);
  std::vector<std::vector<Node>> problems;
  Z3Oracle z3;
  for (int i = 0; i < 40; ++i)
  {
    problems.push_back(gen.formulas(4, 6, 2));
    z3.add(gen.script(problems.back()));
  }
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  std::vector<std::string> expected;
  for (size_t i = 0; i < problems.size(); ++i)
  {
    expected.push_back(z3.answer(i));
  }
  // Both answers occur.
  EXPECT_NE(std::count(expected.begin(), expected.end(), "sat"), 0);
  EXPECT_NE(std::count(expected.begin(), expected.end(), "unsat"), 0);
  struct Config
  {
    const char* d_logic;
    bool d_central;
  };
  for (Config c : {Config{"QF_UF", false}, Config{"QF_UFBV", false},
                   Config{"ALL", false}, Config{"QF_UFBV", true}})
  {
    for (size_t i = 0; i < problems.size(); ++i)
    {
      prop::test::SolverHarness h(c.d_logic,
                                  [&c](Options& o)
                                  {
                                    if (c.d_central)
                                    {
                                      o.write_theory().eeMode =
                                          options::EqEngineMode::CENTRAL;
                                    }
                                  });
      h.assertFormulas(problems[i]);
      Result r = h.check();
      EXPECT_EQ(r.getStatus(),
                expected[i] == "sat" ? Result::SAT : Result::UNSAT)
          << c.d_logic << (c.d_central ? " central" : "") << " problem " << i;
    }
  }
}

}  // namespace
}  // namespace quzo::internal::theory::test
