/*
 * The explanations of the difference-logic procedure, on the theory engine
 * with a fake propositional side: random difference literals are asserted
 * level by level (propagated literals too, as the SAT solver would); every
 * propagated literal follows from its explanation and every conflict is
 * infeasible, both checked by z3. Conflicts and propagations must happen,
 * and an explanation is made of asserted literals only.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/z3_oracle.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/engine_test_helper.h"
#include "theory/rewriter.h"
#include "theory/theory_engine.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith
{
namespace
{

std::string text(TNode n)
{
  std::stringstream ss;
  ss << n;
  return ss.str();
}

/**
 * One random run; its z3 queries (each must be unsat) go to queries. The
 * logic selects the procedure's weights: QF_IDL integers, QF_RDL integral
 * reals, QF_IRDL rationals (real constants with halves).
 */
void randomRun(uint32_t seed, const std::string& logic,
               std::vector<std::string>& queries, size_t& conflicts,
               size_t& propagations)
{
  std::mt19937 rng(seed);
  const bool real = logic != "QF_IDL";
  const bool halves = logic == "QF_IRDL";
  test::EngineHarness h(logic, {});
  h.finishInit();
  NodeManager* nm = h.d_nm;
  TypeNode type = real ? nm->realType() : nm->integerType();
  const size_t n = 3 + seed % 4;
  std::vector<Node> vars;
  std::string decls = "(set-logic ALL)\n";
  for (size_t i = 0; i < n; ++i)
  {
    std::string name = "d" + std::to_string(seed) + "v" + std::to_string(i);
    vars.push_back(nm->mkVar(name, type, true));
    decls += "(declare-fun " + name + (real ? " () Real)\n" : " () Int)\n");
  }
  auto constant = [&]() {
    int64_t c = static_cast<int64_t>(rng() % 5) - 2;
    int64_t d = halves ? 1 + static_cast<int64_t>(rng() % 2) : 1;
    return real ? nm->mkConstReal(Rational(c, d))
                : nm->mkConstInt(Rational(c));
  };
  static const Kind kinds[] = {kind::LEQ, kind::LT, kind::GEQ, kind::GT,
                               kind::EQUAL};
  std::vector<Node> atoms;
  std::set<Node> seen;
  for (size_t k = 0; k < 4 * n; ++k)
  {
    Node x = vars[rng() % n], y = vars[rng() % n];
    Node lhs = rng() % 4 == 0 || x == y ? x : nm->mkNode(kind::SUB, x, y);
    Node atom = h.env().getRewriter()->rewrite(
        nm->mkNode(kinds[rng() % 5], lhs, constant()));
    if (atom.isConst() || atom.getKind() == kind::NOT) continue;
    if (!seen.insert(atom).second) continue;
    atoms.push_back(atom);
    h.d_pe.ensureLiteral(atom);
    h.te().preRegister(atom);
  }
  const size_t conflictsBefore = conflicts;
  context::Context* sat = h.env().getContext();
  // The assigned atoms per open level, to undo their values on a pop.
  std::vector<std::vector<Node>> levels;
  std::set<Node> asserted;
  auto assign = [&](TNode lit) {
    Node atom = lit.getKind() == kind::NOT ? lit[0] : lit;
    h.d_pe.assign(atom, lit.getKind() != kind::NOT);
    levels.back().push_back(atom);
    asserted.insert(lit);
    h.te().assertFact(lit);
  };
  auto popLevel = [&]() {
    for (const Node& a : levels.back())
    {
      h.d_pe.d_values.erase(a);
      asserted.erase(a);
      asserted.erase(a.notNode());
    }
    levels.pop_back();
    sat->pop();
  };
  for (int step = 0; step < 40; ++step)
  {
    std::vector<Node> open;
    for (const Node& a : atoms)
    {
      if (h.d_pe.d_values.count(a) == 0) open.push_back(a);
    }
    if (open.empty()) break;
    sat->push();
    levels.emplace_back();
    Node atom = open[rng() % open.size()];
    assign(rng() % 2 == 0 ? atom : atom.notNode());
    h.te().check(Theory::EFFORT_STANDARD);
    std::vector<TNode> props;
    h.te().getPropagatedLiterals(props);
    for (TNode lit : props)
    {
      Node exp = h.te().getExplanation(lit).getNode();
      std::vector<Node> parts;
      if (exp.getKind() == kind::AND)
      {
        parts.assign(exp.begin(), exp.end());
      }
      else
      {
        parts.push_back(exp);
      }
      for (const Node& p : parts)
      {
        EXPECT_EQ(asserted.count(p), 1u) << p << " explains " << lit;
      }
      queries.push_back(decls + "(assert " + text(exp) + ")\n(assert (not "
                        + text(lit) + "))\n(check-sat)\n");
      ++propagations;
    }
    if (h.te().inConflict())
    {
      ASSERT_FALSE(h.d_pe.d_lemmas.empty());
      const Node& lemma = h.d_pe.d_lemmas.back().first;
      queries.push_back(decls + "(assert (not " + text(lemma)
                        + "))\n(check-sat)\n");
      ++conflicts;
      h.d_pe.d_lemmas.clear();
      size_t keep = rng() % levels.size();
      while (levels.size() > keep) popLevel();
      continue;
    }
    // The SAT solver asserts what the theory propagated; half of it is
    // left open here, so that later random literals can contradict it.
    for (TNode lit : props)
    {
      Node atom = lit.getKind() == kind::NOT ? Node(lit[0]) : Node(lit);
      if (h.d_pe.d_values.count(atom) == 0 && rng() % 2 == 0) assign(lit);
    }
  }
  while (!levels.empty()) popLevel();
  // The difference procedure raised them, not the simplex.
  EXPECT_EQ(h.stat("theory::arith::dl::conflicts"),
            static_cast<int64_t>(conflicts - conflictsBefore));
}

void randomRuns(const std::string& logic)
{
  QUZO_NEED_Z3();
  std::vector<std::string> queries;
  size_t conflicts = 0, propagations = 0;
  for (uint32_t seed = 1; seed <= 50; ++seed)
  {
    SCOPED_TRACE(seed);
    randomRun(seed, logic, queries, conflicts, propagations);
  }
  EXPECT_GT(conflicts, 20u);
  EXPECT_GT(propagations, 50u);
  internal::test::Z3Oracle z3;
  for (const std::string& q : queries) z3.add(q);
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (size_t i = 0; i < queries.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "unsat") << queries[i];
  }
}

/**
 * x - z <= 1, z - y <= 1 and x - y >= 2 force x - y = 2 through z: its
 * negation, asserted before the bounds or after them, raises a conflict
 * made of the four literals.
 */
TEST(DlExplanations, ForcedEqualityContradictsItsNegation)
{
  for (bool negatedFirst : {true, false})
  {
    SCOPED_TRACE(negatedFirst);
    test::EngineHarness h("QF_IDL", {});
    h.finishInit();
    NodeManager* nm = h.d_nm;
    Node x = nm->mkVar("x", nm->integerType(), true);
    Node y = nm->mkVar("y", nm->integerType(), true);
    Node z = nm->mkVar("z", nm->integerType(), true);
    auto atom = [&](Kind k, Node a, Node b, int64_t c) {
      Node n = h.env().getRewriter()->rewrite(nm->mkNode(
          k, nm->mkNode(kind::SUB, a, b), nm->mkConstInt(Rational(c))));
      h.d_pe.ensureLiteral(n);
      h.te().preRegister(n);
      return n;
    };
    std::vector<Node> facts{atom(kind::LEQ, x, z, 1),
                            atom(kind::LEQ, z, y, 1),
                            atom(kind::GEQ, x, y, 2)};
    Node diseq = atom(kind::EQUAL, x, y, 2).notNode();
    facts.insert(negatedFirst ? facts.begin() : facts.end(), diseq);
    h.env().getContext()->push();
    // The SAT solver has every value before the theory hears of them.
    for (const Node& f : facts)
    {
      h.d_pe.assign(f.getKind() == kind::NOT ? f[0] : f,
                    f.getKind() != kind::NOT);
    }
    for (const Node& f : facts) h.te().assertFact(f);
    h.te().check(Theory::EFFORT_STANDARD);
    ASSERT_TRUE(h.te().inConflict());
    const Node& lemma = h.d_pe.d_lemmas.back().first;
    std::set<Node> lits(lemma[0].begin(), lemma[0].end());
    EXPECT_EQ(lits, std::set<Node>(facts.begin(), facts.end()));
    h.env().getContext()->pop();
  }
}

TEST(DlExplanations, IntegerPropagationsAndConflictsAreImplied)
{
  randomRuns("QF_IDL");
}

TEST(DlExplanations, IntegralRealPropagationsAndConflictsAreImplied)
{
  randomRuns("QF_RDL");
}

TEST(DlExplanations, RationalPropagationsAndConflictsAreImplied)
{
  randomRuns("QF_IRDL");
}

}  // namespace
}  // namespace quzo::internal::theory::arith
