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

#include "prop/formula_test_helper.h"
#include "prop/solver_harness.h"
#include "theory/engine_test_helper.h"
#include "common/z3_runner.h"

namespace quzo::internal::theory::test
{
namespace
{

/** A random conjunction of literals over a few function symbols. */
class UfProblems
{
 public:
  explicit UfProblems(uint32_t seed) : d_rng(seed)
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    TypeNode u = nm->mkSort("U");
    for (int i = 0; i < 3; ++i)
    {
      d_consts.push_back(nm->mkVar("c" + std::to_string(i), u, true));
    }
    d_f = nm->mkVar("f", nm->mkFunctionType(u, u), true);
    d_g = nm->mkVar("g", nm->mkFunctionType({u, u}, u), true);
    d_p = nm->mkVar("P", nm->mkFunctionType(u, nm->booleanType()), true);
    d_q = nm->mkVar("q", nm->booleanType(), true);
  }

  /** With withIte, if-then-else terms over the Boolean q appear too. */
  Node term(int depth, bool withIte = false)
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    int choice = depth == 0 ? 0 : pick(withIte ? 5 : 4);
    if (choice <= 1) return d_consts[pick(d_consts.size())];
    if (choice == 2)
    {
      return nm->mkNode(kind::APPLY_UF, d_f, term(depth - 1, withIte));
    }
    if (choice == 3)
    {
      return nm->mkNode(kind::APPLY_UF, d_g, term(depth - 1, withIte),
                        term(depth - 1, withIte));
    }
    return d_q.iteNode(term(depth - 1, withIte), term(depth - 1, withIte));
  }

  /** An equality or a predicate over random terms (with if-then-elses). */
  Node atom()
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    if (pick(5) == 0) return nm->mkNode(kind::APPLY_UF, d_p, term(2, true));
    return term(2, true).eqNode(term(2, true));
  }

  std::vector<Node> problem()
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    std::vector<Node> lits;
    int n = 4 + pick(8);
    for (int i = 0; i < n; ++i)
    {
      Node atom;
      if (pick(5) == 0)
      {
        atom = nm->mkNode(kind::APPLY_UF, d_p, term(2));
      }
      else
      {
        Node a = term(2);
        Node b = term(2);
        if (a == b) continue;
        atom = a.eqNode(b);
      }
      lits.push_back(pick(3) == 0 ? atom.notNode() : atom);
    }
    return lits;
  }

  std::string declarations() const
  {
    std::stringstream ss;
    ss << "(set-logic QF_UF)\n(declare-sort U 0)\n";
    for (const Node& c : d_consts) ss << "(declare-fun " << c << " () U)\n";
    ss << "(declare-fun f (U) U)\n(declare-fun g (U U) U)\n"
       << "(declare-fun P (U) Bool)\n(declare-fun q () Bool)\n";
    return ss.str();
  }

 private:
  int pick(size_t n) { return static_cast<int>(d_rng() % n); }

  std::mt19937 d_rng;
  std::vector<Node> d_consts;
  Node d_f, d_g, d_p, d_q;
};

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
  if (!internal::test::haveZ3()) GTEST_SKIP() << "z3 is not installed";
  UfProblems gen(20261217);
  std::vector<std::vector<Node>> problems;
  std::stringstream script;
  script << gen.declarations();
  for (int i = 0; i < 150; ++i)
  {
    problems.push_back(gen.problem());
    script << "(push 1)\n";
    for (const Node& l : problems.back()) script << "(assert " << l << ")\n";
    script << "(check-sat)\n(pop 1)\n";
  }
  std::string out;
  ASSERT_TRUE(internal::test::runZ3(script.str(), out));
  std::stringstream answers(out);
  size_t unsat = 0;
  for (const std::vector<Node>& p : problems)
  {
    std::string answer;
    answers >> answer;
    ASSERT_TRUE(answer == "sat" || answer == "unsat") << answer;
    bool expected = answer == "unsat";
    unsat += expected ? 1 : 0;
    EXPECT_EQ(engineConflicts("QF_UF", false, p), expected);
    EXPECT_EQ(engineConflicts("QF_UFBV", false, p), expected);
    EXPECT_EQ(engineConflicts("QF_UFBV", true, p), expected);
  }
  // The generator makes both kinds of problems.
  EXPECT_GT(unsat, 10u);
  EXPECT_LT(unsat, problems.size() - 10);
}

TEST(TheoryEngineUfRandomTest, SolvedEndToEndTheAnswersAgreeWithZ3)
{
  if (!internal::test::haveZ3()) GTEST_SKIP() << "z3 is not installed";
  NodeManager* nm = NodeManager::currentNodeManager();
  UfProblems gen(7);
  std::mt19937 rng(11);
  std::vector<std::vector<Node>> problems;
  std::stringstream script;
  script << gen.declarations();
  for (int i = 0; i < 40; ++i)
  {
    std::vector<Node> atoms;
    for (int j = 0; j < 6; ++j) atoms.push_back(gen.atom());
    problems.emplace_back();
    script << "(push 1)\n";
    for (int j = 0; j < 4; ++j)
    {
      problems.back().push_back(prop::test::randomFormula(nm, rng, atoms, 2));
      script << "(assert " << problems.back().back() << ")\n";
    }
    script << "(check-sat)\n(pop 1)\n";
  }
  std::string out;
  ASSERT_TRUE(internal::test::runZ3(script.str(), out));
  std::stringstream answers(out);
  struct Config
  {
    const char* d_logic;
    bool d_central;
  };
  std::vector<std::string> expected;
  for (size_t i = 0; i < problems.size(); ++i)
  {
    std::string a;
    answers >> a;
    ASSERT_TRUE(a == "sat" || a == "unsat") << a;
    expected.push_back(a);
  }
  // Both answers occur.
  EXPECT_NE(std::count(expected.begin(), expected.end(), "sat"), 0);
  EXPECT_NE(std::count(expected.begin(), expected.end(), "unsat"), 0);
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
