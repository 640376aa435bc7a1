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
#include <set>
#include <random>
#include <sstream>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "prop/solver_harness.h"
#include "theory/engine_test_helper.h"
#include "theory/shared_solver.h"

namespace quzo::internal::theory::test
{
namespace
{

using internal::test::RandomUf;
using internal::test::Z3Oracle;

/** What the engine did with a conjunction of literals. */
struct EngineRun
{
  bool d_conflict = false;
  /** The conjunctions that conflict lemmas negate. */
  std::vector<Node> d_conflicts;
  /** For each literal the engine propagated: explanation implies literal. */
  std::vector<Node> d_explained;
  /** How many of the candidate terms the theories share. */
  int64_t d_sharedTerms = 0;
};

/**
 * Asserts the literals one by one (standard checks between them, a full
 * check at the end) and collects the conflicts and the explanations of the
 * literals the engine propagated.
 */
EngineRun runEngine(const char* logic, bool central,
                    const std::vector<Node>& lits,
                    std::set<TheoryId> scripted = {},
                    const std::vector<Node>& sharedCandidates = {})
{
  EngineHarness h(logic, scripted,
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
  EngineRun run;
  std::vector<TNode> propagated;
  for (const Node& lit : lits)
  {
    h.te().assertFact(lit);
    h.te().check(Theory::EFFORT_STANDARD);
    h.te().getPropagatedLiterals(propagated);
  }
  h.te().check(Theory::EFFORT_FULL);
  run.d_conflict = h.te().inConflict();
  for (const Node& t : sharedCandidates)
  {
    run.d_sharedTerms += h.te().getSharedSolver()->isShared(t) ? 1 : 0;
  }

  // A conflict lemma only ever negates asserted literals.
  for (const auto& [lem, id] : h.d_pe.d_lemmas)
  {
    if (lem.getKind() != kind::NOT) continue;
    Node conf = lem[0];
    run.d_conflicts.push_back(conf);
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
  // A propagated literal that is false is a conflict too: the SAT solver
  // derives it from the literal's explanation.
  for (TNode l : propagated)
  {
    run.d_explained.push_back(h.te().getExplanation(l).getProven());
  }
  return run;
}

bool engineConflicts(const char* logic, bool central,
                     const std::vector<Node>& lits)
{
  return runEngine(logic, central, lits).d_conflict;
}

/**
 * Conjunctions over UF terms and bit-vector variables that are arguments of
 * a function h : BV4 -> U, so that UF and the bit-vector theory (scripted
 * here: it only takes facts) share them: every conflict the engine raises
 * and every propagation it explains, in the distributed and the central
 * equality-engine mode, is valid (its negation is unsat in z3).
 */
TEST(TheoryEngineUfRandomTest, ConflictsAndExplanationsWithSharedTermsAreValid)
{
  QUZO_NEED_Z3();
  NodeManager* nm = NodeManager::currentNodeManager();
  RandomUf gen(nm, 31337);
  TypeNode bv = nm->mkBitVectorType(4);
  std::vector<Node> bvs;
  for (const char* n : {"x1", "x2", "x3"}) bvs.push_back(nm->mkVar(n, bv, true));
  Node hf = nm->mkVar("h", nm->mkFunctionType(bv, gen.d_sort), true);
  // Terms over three constants and h, so that literals interact.
  auto term = [&]()
  {
    switch (gen.pick(3))
    {
      case 0: return gen.d_consts[gen.pick(3)];
      case 1:
        return nm->mkNode(kind::APPLY_UF, gen.d_f, gen.d_consts[gen.pick(3)]);
      default: return nm->mkNode(kind::APPLY_UF, hf, bvs[gen.pick(3)]);
    }
  };
  auto literal = [&]()
  {
    Node atom;
    switch (gen.pick(5))
    {
      case 0: atom = bvs[gen.pick(3)].eqNode(bvs[gen.pick(3)]); break;
      case 1: atom = nm->mkNode(kind::APPLY_UF, gen.d_p, term()); break;
      default: atom = term().eqNode(term());
    }
    return gen.pick(3) == 0 ? atom.notNode() : atom;
  };
  std::string decls = gen.declarations("QF_UFBV") +
                      "(declare-const x1 (_ BitVec 4))\n"
                      "(declare-const x2 (_ BitVec 4))\n"
                      "(declare-const x3 (_ BitVec 4))\n"
                      "(declare-fun h ((_ BitVec 4)) U)\n";
  Z3Oracle z3;
  int inConflict = 0, explained = 0;
  int64_t shared = 0;
  for (int i = 0; i < 80; ++i)
  {
    std::vector<Node> lits;
    for (size_t k = 0, n = 4 + gen.pick(8); k < n; ++k)
    {
      Node l = literal();
      Node atom = l.getKind() == kind::NOT ? l[0] : l;
      // Trivial equalities are rewritten away before they reach theories.
      if (atom.getKind() == kind::EQUAL && atom[0] == atom[1]) continue;
      lits.push_back(l);
    }
    for (bool central : {false, true})
    {
      EngineRun run = runEngine("QF_UFBV", central, lits, {THEORY_BV}, bvs);
      inConflict += run.d_conflict ? 1 : 0;
      shared += run.d_sharedTerms;
      for (const Node& c : run.d_conflicts)
      {
        z3.add(decls + "(assert " + c.toString() + ")\n(check-sat)\n");
      }
      for (const Node& e : run.d_explained)
      {
        z3.add(decls + "(assert (not " + e.toString() + "))\n(check-sat)\n");
        ++explained;
      }
    }
  }
  EXPECT_GT(inConflict, 15);
  EXPECT_GT(explained, 300);
  EXPECT_GT(shared, 150);
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  for (size_t i = 0; i < z3.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "unsat") << "query " << i;
  }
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
