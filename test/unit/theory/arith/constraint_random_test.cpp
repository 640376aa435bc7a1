/*
 * The constraint database on random constraint sets: best implied bounds
 * and unate propagation against brute force over delta-rational values,
 * and (checked by z3) every explanation of a derived constraint implies the
 * constraint, every conflict explanation is unsatisfiable, and every split
 * and unate lemma is valid.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "common/z3_oracle.h"
#include "theory/arith/linear_test_fixture.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

class ConstraintRandomTest : public ::testing::Test
{
 protected:
  ConstraintRandomTest() : d_core(d_e), d_rng(7411) {}

  int pick(int n)
  {
    return std::uniform_int_distribution<int>(0, n - 1)(d_rng);
  }
  /** c/2 for c in [-6, 6], with a delta part in {-1, 0, 1}. */
  DeltaRational randomValue()
  {
    return DeltaRational(Rational(Integer(pick(13) - 6), Integer(2)),
                         Rational(pick(3) - 1));
  }
  /** A value a constraint of type t can have: a bound's delta part is that
   * of a strict or a non-strict bound (0 or -1 above, 0 or 1 below). */
  DeltaRational randomValue(ConstraintType t)
  {
    DeltaRational r = randomValue();
    int k = r.deltaCoefficient().sgn();
    if ((t == UpperBound && k > 0) || (t == LowerBound && k < 0))
    {
      return DeltaRational(r.standardPart(), -r.deltaCoefficient());
    }
    return r;
  }
  ConstraintType randomType() { return static_cast<ConstraintType>(pick(4)); }
  /** A fresh real variable with n random constraints (and negations). */
  ArithVar randomVariable(int n)
  {
    Node t = d_e.d_nm->mkVar("r" + std::to_string(d_counter++),
                             d_e.d_nm->realType(), true);
    ArithVar x = d_core.varOf(t);
    for (int i = 0; i < n; ++i)
    {
      ConstraintType t = randomType();
      d_core.d_db.getConstraint(x, t, randomValue(t));
    }
    return x;
  }
  /** Every constraint of x, by value and in slot order. */
  ConstraintPVec all(ArithVar x)
  {
    ConstraintPVec v;
    for (const auto& [value, vc] : d_core.d_db.getVariableMap(x))
    {
      for (ConstraintType t : {LowerBound, UpperBound, Equality, Disequality})
      {
        if (vc.hasConstraintOfType(t)) v.push_back(vc.getConstraintOfType(t));
      }
    }
    return v;
  }
  /** Whether a implies b over the values of x's constraints and two far
   * away values: a counterexample, if any, is among them. */
  bool implies(ConstraintCP a, ConstraintCP b, const ConstraintPVec& cs)
  {
    std::vector<DeltaRational> samples{DeltaRational(Rational(-100)),
                                       DeltaRational(Rational(100))};
    for (ConstraintCP c : cs) samples.push_back(c->getValue());
    for (const DeltaRational& s : samples)
    {
      if (a->satisfiedBy(s) && !b->satisfiedBy(s)) return false;
    }
    return true;
  }

  ArithTestEnv d_e;
  LinearCore d_core;
  std::mt19937 d_rng;
  int d_counter = 0;
};

TEST_F(ConstraintRandomTest, BestImpliedBoundAgainstBruteForce)
{
  for (int round = 0; round < 300; ++round)
  {
    ArithVar x = randomVariable(pick(12));
    ConstraintPVec cs = all(x);
    for (int q = 0; q < 10; ++q)
    {
      ConstraintType t = pick(2) == 0 ? LowerBound : UpperBound;
      DeltaRational r = randomValue();
      ConstraintP expected = nullptr;
      for (ConstraintP c : cs)
      {
        if (c->getType() != t) continue;
        bool weaker = t == UpperBound ? c->getValue() >= r : c->getValue() <= r;
        if (!weaker) continue;
        if (expected == nullptr ||
            (t == UpperBound ? c->getValue() < expected->getValue()
                             : c->getValue() > expected->getValue()))
        {
          expected = c;
        }
      }
      ASSERT_EQ(d_core.d_db.getBestImpliedBound(x, t, r), expected)
          << "round " << round << " type " << t << " at " << r;
    }
  }
}

TEST_F(ConstraintRandomTest, UnatePropagationAgainstBruteForce)
{
  int conflicts = 0, implications = 0;
  for (int round = 0; round < 400; ++round)
  {
    ArithVar x = randomVariable(1 + pick(10));
    ConstraintPVec cs = all(x);
    // The new bound or equality.
    ConstraintP curr;
    do
    {
      curr = cs[pick(cs.size())];
    } while (curr->isDisequality());
    // Its previous bounds, weaker than it (or none).
    ConstraintP prevLB = nullptr, prevUB = nullptr;
    for (ConstraintP c : cs)
    {
      if (pick(3) != 0) continue;
      if (c->isLowerBound() && c->getValue() < curr->getValue() &&
          !curr->isUpperBound())
      {
        prevLB = c;
      }
      if (c->isUpperBound() && c->getValue() > curr->getValue() &&
          !curr->isLowerBound())
      {
        prevUB = c;
      }
    }
    if (curr->isEquality() && prevLB == nullptr && pick(3) == 0)
    {
      prevLB = curr->getValueCollection().getLowerBound();
    }

    d_core.sat()->push();
    // Random earlier proofs, never on both members of a pair.
    curr->setInternalAssumption();
    for (ConstraintP c : cs)
    {
      if (c == curr || c == curr->getNegation() || c->hasProof() ||
          c->negationHasProof() || pick(5) != 0)
      {
        continue;
      }
      c->setInternalAssumption();
    }
    std::set<ConstraintP> provedBefore;
    for (ConstraintP c : cs)
    {
      if (c->hasProof()) provedBefore.insert(c);
    }

    // The constraints the walk visits, in its order.
    ConstraintPVec walk;
    auto inRange = [&](ConstraintP c, bool below) {
      const DeltaRational& v = c->getValue();
      if (below)
      {
        return v < curr->getValue() &&
               (prevLB == nullptr || v > prevLB->getValue());
      }
      return v > curr->getValue() &&
             (prevUB == nullptr || v < prevUB->getValue());
    };
    if (curr->isLowerBound() || curr->isEquality())
    {
      ConstraintPVec part;
      for (ConstraintP c : cs)
      {
        if ((c->isLowerBound() || c->isDisequality()) && inRange(c, true))
        {
          part.push_back(c);
        }
      }
      // all() lists lower bounds before disequalities within a value; the
      // walk of a lower bound goes down by value, of an equality up.
      if (curr->isLowerBound())
      {
        std::stable_sort(part.begin(), part.end(),
                         [](ConstraintP a, ConstraintP b) {
                           return a->getValue() > b->getValue();
                         });
      }
      walk.insert(walk.end(), part.begin(), part.end());
    }
    if (curr->isUpperBound() || curr->isEquality())
    {
      bool stopAtCurr = curr->isEquality() && prevUB != nullptr &&
                        prevUB->getValue() == curr->getValue();
      for (ConstraintP c : cs)
      {
        if (!stopAtCurr && (c->isUpperBound() || c->isDisequality()) &&
            inRange(c, false))
        {
          walk.push_back(c);
        }
      }
    }
    ConstraintP expectedConflict = nullptr;
    std::set<ConstraintP> expectedNew;
    for (ConstraintP c : walk)
    {
      ASSERT_TRUE(implies(curr, c, cs))
          << *curr << " does not imply the visited " << *c;
      if (provedBefore.count(c->getNegation()))
      {
        expectedConflict = c;
        break;
      }
      if (!provedBefore.count(c)) expectedNew.insert(c);
    }

    d_core.d_solver.d_conflicts.clear();
    if (curr->isLowerBound())
    {
      d_core.d_db.unatePropLowerBound(curr, prevLB);
    }
    else if (curr->isUpperBound())
    {
      d_core.d_db.unatePropUpperBound(curr, prevUB);
    }
    else
    {
      d_core.d_db.unatePropEquality(curr, prevLB, prevUB);
    }

    if (expectedConflict == nullptr)
    {
      EXPECT_TRUE(d_core.d_solver.d_conflicts.empty()) << "round " << round;
    }
    else
    {
      ++conflicts;
      ASSERT_EQ(d_core.d_solver.d_conflicts.size(), 1u) << "round " << round;
      EXPECT_EQ(d_core.d_solver.d_conflicts[0].first, expectedConflict);
      EXPECT_TRUE(expectedConflict->inConflict());
    }
    for (ConstraintP c : cs)
    {
      bool fresh = c->hasProof() && !provedBefore.count(c) &&
                   c != expectedConflict;
      EXPECT_EQ(fresh, expectedNew.count(c) != 0)
          << "round " << round << ": " << *c << " from " << *curr;
      if (fresh)
      {
        ++implications;
        EXPECT_TRUE(c->hasFarkasProof());
        EXPECT_EQ(c->getDatabase()->getAntecedent(
                      c->getConstraintRule().d_antecedentEnd),
                  curr);
      }
    }
    d_core.sat()->pop();
  }
  // The random rounds exercise both outcomes.
  EXPECT_GT(conflicts, 10);
  EXPECT_GT(implications, 100);
}

/**
 * One z3 script checking formulas one by one (each between push and pop):
 * each is to be unsatisfiable.
 */
class UnsatChecks
{
 public:
  void add(Node f, std::string what)
  {
    d_body << "(push)(assert " << ArithTestEnv::toSmt(f) << ")(check-sat)(pop)\n";
    d_what.push_back(std::move(what));
  }
  size_t size() const { return d_what.size(); }
  /** Queues the script in z3; its index. */
  size_t queue(test::Z3Oracle& z3) const
  {
    return z3.add(
        "(declare-const u Real)(declare-const v Real)(declare-const w Real)"
        "(declare-const x Int)(declare-const y Int)(declare-const z Int)\n" +
        d_body.str());
  }
  void expectAllUnsat(const test::Z3Oracle& z3, size_t index) const
  {
    const std::vector<std::string>& answers = z3.answers(index);
    ASSERT_EQ(answers.size(), d_what.size());
    for (size_t i = 0; i < answers.size(); ++i)
    {
      EXPECT_EQ(answers[i], "unsat") << d_what[i];
    }
  }

 private:
  std::ostringstream d_body;
  std::vector<std::string> d_what;
};

TEST_F(ConstraintRandomTest, ExplanationsAndLemmasAreValid)
{
  QUZO_NEED_Z3();
  NodeManager* nm = d_e.d_nm;
  Node w = nm->mkVar("w", nm->realType(), true);
  std::vector<Node> terms = {
      d_e.u, d_e.v, w, d_e.x, d_e.y,
      d_e.mk(kind::SUB, {d_e.u, d_e.v}),
      d_e.mk(kind::ADD, {d_e.u, d_e.mk(kind::MULT, {d_e.cr(2), w})}),
      d_e.mk(kind::SUB, {d_e.x, d_e.y}),
  };
  test::Z3Oracle z3;
  UnsatChecks checks;
  for (int round = 0; round < 40; ++round)
  {
    // Random atoms over the terms, set up in normal form.
    ConstraintPVec lits;
    for (int i = 0; i < 14; ++i)
    {
      Node t = terms[pick(terms.size())];
      Node c = t.getType().isInteger() ? d_e.ci(pick(9) - 4)
                                       : d_e.cr(pick(9) - 4, 1 + pick(2));
      Kind k = std::vector<Kind>{kind::GEQ, kind::GT, kind::LEQ, kind::LT,
                                 kind::EQUAL}[pick(5)];
      Node atom = d_e.rewrite(d_e.mk(k, {t, c}));
      if (atom.getKind() == kind::CONST_BOOLEAN) continue;
      ConstraintP p = d_core.setup(atom);
      lits.push_back(pick(2) == 0 ? p : p->getNegation());
    }
    d_core.sat()->push();
    d_core.user()->push();
    // Assert some, then derive: unate propagation of the asserted bounds,
    // trichotomy of equal proved bounds, integer tightening of strict
    // bounds, and equality-engine facts.
    for (ConstraintP c : lits)
    {
      // The solver stops at the first conflict; so does the test.
      if (!d_core.d_solver.d_conflicts.empty()) break;
      if (pick(3) != 0 || c->hasProof() || c->negationHasProof()) continue;
      ConstraintP prevLB = nullptr, prevUB = nullptr;
      c->setAssumption();
      c->setAssertedToTheTheory(c->getLiteral());
      if (c->isLowerBound()) d_core.d_db.unatePropLowerBound(c, prevLB);
      if (c->isUpperBound()) d_core.d_db.unatePropUpperBound(c, prevUB);
      if (c->isEquality()) d_core.d_db.unatePropEquality(c, prevLB, prevUB);
    }
    for (ConstraintP c : lits)
    {
      if (pick(4) == 0 && !c->hasProof() && !c->negationHasProof())
      {
        c->setEqualityEngineProof();
      }
    }
    for (ConstraintP c : lits)
    {
      ArithVar x = c->getVariable();
      const ValueCollection& vc = c->getValueCollection();
      if (vc.hasLowerBound() && vc.hasUpperBound() &&
          vc.getLowerBound()->hasProof() && vc.getUpperBound()->hasProof())
      {
        ConstraintP eq = d_core.d_db.getConstraint(x, Equality, vc.getValue());
        if (!eq->hasProof() && !eq->negationHasProof())
        {
          eq->impliedByTrichotomy(vc.getLowerBound(), vc.getUpperBound());
        }
      }
      int k = c->getValue().deltaCoefficient().sgn();
      if (d_core.d_vars.isInteger(x) && c->hasProof() &&
          !c->negationHasProof() &&
          ((c->isLowerBound() && k > 0) || (c->isUpperBound() && k < 0)))
      {
        ConstraintP tight = c->isLowerBound() ? c->getCeiling() : c->getFloor();
        if (!tight->hasProof() && !tight->negationHasProof())
        {
          tight->impliedByIntTighten(c);
        }
      }
    }
    // Every proved constraint of the round's variables.
    std::set<ArithVar> vars;
    for (ConstraintP c : lits) vars.insert(c->getVariable());
    for (ArithVar x : vars)
    {
      for (ConstraintP c : all(x))
      {
        if (!c->hasProof()) continue;
        if (c->negationHasProof())
        {
          Node conf = c->externalExplainConflict().getNode();
          checks.add(conf, "conflict in round " + std::to_string(round));
          continue;
        }
        Node e = Constraint::externalExplainByAssertions(nm, {c});
        Node claim = d_e.mk(kind::AND, {e, d_e.mk(kind::NOT,
                                                  {c->getProofLiteral()})});
        std::ostringstream desc;
        desc << "explanation of " << *c << " in round " << round;
        checks.add(claim, desc.str());
      }
    }
    d_core.user()->pop();
    d_core.sat()->pop();
    d_core.d_solver.d_conflicts.clear();
  }
  // The lemmas over every atom registered in the rounds.
  std::vector<TrustNode> lemmas;
  d_core.d_db.outputUnateInequalityLemmas(lemmas);
  d_core.d_db.outputUnateEqualityLemmas(lemmas);
  for (const TrustNode& l : lemmas)
  {
    checks.add(d_e.mk(kind::NOT, {l.getProven()}),
               "lemma " + ArithTestEnv::toSmt(l.getProven()));
  }
  ASSERT_GT(checks.size(), 500u);
  size_t index = checks.queue(z3);
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  checks.expectAllUnsat(z3, index);
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
