/*
 * Constraints and the constraint database: types of comparisons, value
 * collections, negations, literal registration, derivations and their
 * undoing on pops, neighbours, best implied bounds, explanations, fringes,
 * split and unate lemmas, Farkas checks and printing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_builder.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "theory/arith/linear_test_fixture.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

class ConstraintTest : public ::testing::Test
{
 protected:
  ConstraintTest() : d_core(d_e) {}

  static DeltaRational dr(int64_t c, int64_t k = 0)
  {
    return DeltaRational(Rational(c), Rational(k));
  }
  static std::string str(const auto& x)
  {
    std::ostringstream out;
    out << x;
    return out.str();
  }
  Node geq(Node a, int64_t c) { return d_e.mk(kind::GEQ, {a, cst(a, c)}); }
  Node gt(Node a, int64_t c) { return d_e.mk(kind::GT, {a, cst(a, c)}); }
  Node eq(Node a, int64_t c) { return d_e.mk(kind::EQUAL, {a, cst(a, c)}); }
  Node neg(Node a) { return d_e.mk(kind::NOT, {a}); }
  Node cst(Node a, int64_t c)
  {
    return a.getType().isInteger() ? d_e.ci(c) : d_e.cr(c);
  }
  ConstraintDatabase& db() { return d_core.d_db; }

  ArithTestEnv d_e;
  LinearCore d_core;
};

TEST_F(ConstraintTest, TypesOfComparisons)
{
  struct Case
  {
    Node atom;
    ConstraintType type;
  };
  Node mu = d_e.mk(kind::MULT, {d_e.cr(-1), d_e.u});
  std::vector<Case> cases = {
      {geq(d_e.u, 3), LowerBound},
      {gt(d_e.u, 3), LowerBound},
      {neg(geq(d_e.u, 3)), UpperBound},
      {neg(gt(d_e.u, 3)), UpperBound},
      {d_e.mk(kind::GEQ, {mu, d_e.cr(3)}), UpperBound},
      {neg(d_e.mk(kind::GEQ, {mu, d_e.cr(3)})), LowerBound},
      {eq(d_e.u, 3), Equality},
      {neg(eq(d_e.u, 3)), Disequality},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Constraint::constraintTypeOfComparison(Comparison(c.atom)),
              c.type)
        << c.atom;
  }
  EXPECT_EQ(str(LowerBound) + str(Equality) + str(UpperBound) +
                str(Disequality),
            ">==<=!=");
}

TEST_F(ConstraintTest, ValueCollections)
{
  ArithVar x = d_core.varOf(d_e.u);
  ValueCollection empty;
  EXPECT_EQ(str(empty), "{}");
  EXPECT_EQ(empty.nonNull(), nullptr);

  ConstraintP e = db().getConstraint(x, Equality, dr(3));
  ConstraintP u = db().getConstraint(x, UpperBound, dr(3));
  ConstraintP l = db().getConstraint(x, LowerBound, dr(3));
  ValueCollection only = ValueCollection::mkFromConstraint(e);
  EXPECT_TRUE(only.hasEquality());
  EXPECT_FALSE(only.hasLowerBound() || only.hasUpperBound() ||
               only.hasDisequality());

  const ValueCollection& vc = e->getValueCollection();
  // The equality, its disequality and the two bounds share (3, 0); the
  // negations of the bounds sit at (3, 1) and (3, -1).
  EXPECT_EQ(vc.getLowerBound(), l);
  EXPECT_EQ(vc.getUpperBound(), u);
  EXPECT_EQ(vc.getDisequality(), e->getNegation());
  EXPECT_EQ(vc.getVariable(), x);
  EXPECT_EQ(vc.nonNull(), l);  // the lower-bound slot comes first
  ConstraintPVec pushed;
  vc.pushInto(pushed);
  EXPECT_EQ(pushed, (ConstraintPVec{e, l, u, e->getNegation()}));

  ValueCollection ud;
  ud.add(u);
  ud.add(e->getNegation());
  EXPECT_EQ(str(ud), "{ub: 0 <= (3,0), de: 0 != (3,0)}");
  EXPECT_EQ(ud.getVariable(), x);
  ud.remove(UpperBound);
  ud.remove(UpperBound);
  EXPECT_EQ(str(ud), "{de: 0 != (3,0)}");
}

TEST_F(ConstraintTest, NegationsAndCreation)
{
  ArithVar x = d_core.varOf(d_e.u);
  ConstraintP u5 = db().getConstraint(x, UpperBound, dr(5));
  EXPECT_EQ(db().getConstraint(x, UpperBound, dr(5)), u5);
  ConstraintP n = u5->getNegation();
  EXPECT_EQ(n->getType(), LowerBound);
  EXPECT_EQ(n->getValue(), dr(5, 1));
  EXPECT_EQ(n->getNegation(), u5);
  ConstraintP l5 = db().getConstraint(x, LowerBound, dr(5));
  EXPECT_EQ(l5->getNegation()->getValue(), dr(5, -1));
  EXPECT_EQ(l5->getNegation()->getType(), UpperBound);
  // Only the sign of the delta part decides.
  ConstraintP strict = db().getConstraint(x, UpperBound, dr(2, -1));
  EXPECT_EQ(strict->getNegation()->getValue(), dr(2));
  ConstraintP lstrict = db().getConstraint(x, LowerBound, dr(2, 1));
  EXPECT_EQ(lstrict->getNegation()->getValue(), dr(2));

  ConstraintP ne = db().getConstraint(x, Disequality, dr(3));
  EXPECT_TRUE(ne->satisfiedBy(dr(3, 1)));
  EXPECT_FALSE(ne->satisfiedBy(dr(3)));
  EXPECT_TRUE(ne->getNegation()->isEquality());
  // (2,-1), (2,0), (2,1), (3,0), (5,-1), (5,0), (5,1).
  EXPECT_EQ(db().getVariableMap(x).size(), 7u);
}

TEST_F(ConstraintTest, LiteralsAreRegisteredWithTheirNegations)
{
  Node a = geq(d_e.u, 3);
  ConstraintP n = d_core.setup(neg(a));
  EXPECT_EQ(n->getType(), UpperBound);
  EXPECT_EQ(n->getValue(), dr(3, -1));
  EXPECT_EQ(n->getLiteral(), neg(a));
  ConstraintP p = n->getNegation();
  EXPECT_EQ(p->getLiteral(), a);
  EXPECT_EQ(db().lookup(a), p);
  EXPECT_EQ(db().lookup(neg(a)), n);
  EXPECT_TRUE(p->sanityChecking(a));
  EXPECT_TRUE(n->sanityChecking(neg(a)));
  EXPECT_FALSE(p->sanityChecking(neg(a)));

  // A constraint made before its literal takes the literal.
  ArithVar x = d_core.varOf(d_e.u);
  ConstraintP pre = db().getConstraint(x, LowerBound, dr(7));
  Node a7 = geq(d_e.u, 7);
  EXPECT_EQ(db().addLiteral(a7), pre);
  EXPECT_EQ(pre->getLiteral(), a7);
  EXPECT_EQ(pre->getNegation()->getLiteral(), neg(a7));

  // An equality and its disequality share their entry.
  ConstraintP e = d_core.setup(eq(d_e.u, 1));
  EXPECT_EQ(&e->getValueCollection(), &e->getNegation()->getValueCollection());
  EXPECT_EQ(str(*e), "0 = (1,0)(node (= u 1.0))");
  EXPECT_EQ(str(static_cast<ConstraintCP>(nullptr)), "NullConstraint");
  EXPECT_EQ(str(ConstraintCPVec{e, e}),
            "[2x, 0 = (1,0)(node (= u 1.0)), 0 = (1,0)(node (= u 1.0))]");
}

TEST_F(ConstraintTest, ReclaimingAVariableDestroysItsConstraints)
{
  ArithVar x = d_core.varOf(d_e.u);
  Node a = geq(d_e.u, 3);
  d_core.setup(a);
  db().getConstraint(x, Equality, dr(4));
  // Another node for u <= 3 maps to the constraint of (not (> u 3)).
  ConstraintP le3 = d_core.setup(neg(gt(d_e.u, 3)));
  Node other = d_e.mk(kind::GEQ, {d_e.mk(kind::MULT, {d_e.cr(-1), d_e.u}),
                                  d_e.cr(-3)});
  EXPECT_EQ(db().addLiteral(other), le3);
  EXPECT_EQ(db().lookup(other), le3);
  EXPECT_EQ(le3->getLiteral(), neg(gt(d_e.u, 3)));
  d_core.d_vars.releaseArithVar(x);
  db().removeVariable(x);
  EXPECT_TRUE(db().variableDatabaseIsSetup(x));
  EXPECT_NE(db().lookup(a), nullptr);  // kept until the id is set up again
  EXPECT_EQ(d_core.varOf(d_e.v), x);
  EXPECT_EQ(db().lookup(a), nullptr);
  EXPECT_EQ(db().lookup(neg(a)), nullptr);
  EXPECT_EQ(db().lookup(other), nullptr);
  EXPECT_EQ(db().lookup(neg(other)), nullptr);
  EXPECT_TRUE(db().getVariableMap(x).empty());

  // A pair without context-dependent data can be deleted.
  ConstraintP c = db().getConstraint(x, UpperBound, dr(1));
  EXPECT_TRUE(c->safeToGarbageCollect());
  db().deleteConstraintAndNegation(c);
  EXPECT_TRUE(db().getVariableMap(x).empty());
}

TEST_F(ConstraintTest, DerivationsAreUndoneByPops)
{
  ArithVar x = d_core.varOf(d_e.u);
  ConstraintP c7 = d_core.setup(geq(d_e.u, 7));
  ConstraintP c5 = d_core.setup(geq(d_e.u, 5));
  d_core.sat()->push();
  d_core.assume(c7);
  c5->setCanBePropagated();
  c5->impliedByUnate(c7);
  EXPECT_TRUE(c5->hasProof());
  EXPECT_TRUE(c5->hasFarkasProof());
  EXPECT_TRUE(c5->antecedentListLengthIsOne());
  EXPECT_TRUE(c5->hasSimpleFarkasProof());
  EXPECT_EQ(c5->getConstraintRule().d_farkasCoefficients, nullptr);
  EXPECT_TRUE(c7->isAssumption());
  EXPECT_TRUE(c7->antecedentListIsEmpty());
  EXPECT_TRUE(c7->assertedToTheTheory());
  EXPECT_FALSE(c5->safeToGarbageCollect());
  d_core.sat()->pop();
  EXPECT_FALSE(c5->hasProof());
  EXPECT_FALSE(c7->hasProof());
  EXPECT_FALSE(c7->assertedToTheTheory());
  EXPECT_TRUE(c7->getWitness().isNull());
  EXPECT_FALSE(c5->canBePropagated());
  EXPECT_TRUE(c5->safeToGarbageCollect());

  // The pre-registration mark follows the SAT context too.
  d_core.sat()->push();
  c5->setPreregistered();
  c5->getNegation()->setPreregistered();
  c5->setPreregistered();
  EXPECT_TRUE(c5->isPreregistered());
  EXPECT_FALSE(c5->safeToGarbageCollect());
  d_core.sat()->pop();
  EXPECT_FALSE(c5->isPreregistered());
  EXPECT_FALSE(c5->getNegation()->isPreregistered());
  EXPECT_TRUE(c5->safeToGarbageCollect());

  // An internal assumption that may be propagated is not propagated.
  ConstraintP c9 = db().getConstraint(x, UpperBound, dr(9));
  d_core.sat()->push();
  c9->setCanBePropagated();
  c9->setInternalAssumption();
  c9->tryToPropagate();
  EXPECT_FALSE(db().hasMorePropagations());
  c5->setCanBePropagated();
  c5->setEqualityEngineProof();
  c5->tryToPropagate();
  ASSERT_TRUE(db().hasMorePropagations());
  EXPECT_EQ(db().nextPropagation(), c5);
  d_core.sat()->pop();
}

TEST_F(ConstraintTest, FarkasSignsAndCoefficients)
{
  Options opts;
  opts.write_smt().produceProofs = true;
  ArithTestEnv e(&opts);
  LinearCore core(e);
  ArithVar x = core.varOf(e.u);
  ConstraintP c5 = core.d_db.getConstraint(x, LowerBound, dr(5));
  ConstraintP c7 = core.d_db.getConstraint(x, LowerBound, dr(7));
  EXPECT_TRUE(c5->produceProofs());
  core.sat()->push();
  c7->setInternalAssumption();
  c5->impliedByUnate(c7);
  // The negation x <= (5,-1) is an upper bound, the antecedent a lower one.
  EXPECT_EQ(*c5->getConstraintRule().d_farkasCoefficients,
            (RationalVector{Rational(1), Rational(-1)}));
  EXPECT_TRUE(c5->wellFormedFarkasProof(e.d_nm));
  core.sat()->pop();

  ConstraintP e2 = core.d_db.getConstraint(x, Equality, dr(2));
  ConstraintP e3 = core.d_db.getConstraint(x, Equality, dr(3));
  EXPECT_EQ(Constraint::unateFarkasSigns(e2, e3), std::make_pair(1, -1));
  EXPECT_EQ(Constraint::unateFarkasSigns(e3, e2), std::make_pair(-1, 1));
  ConstraintP u = core.d_db.getConstraint(x, UpperBound, dr(1));
  EXPECT_EQ(Constraint::unateFarkasSigns(c5, c7), std::make_pair(-1, -1));
  EXPECT_EQ(Constraint::unateFarkasSigns(c5, u), std::make_pair(-1, 1));
  EXPECT_EQ(Constraint::unateFarkasSigns(u, c5), std::make_pair(1, -1));
  EXPECT_EQ(Constraint::unateFarkasSigns(u, u), std::make_pair(1, 1));
  EXPECT_EQ(Constraint::unateFarkasSigns(u, e2), std::make_pair(1, -1));
  EXPECT_EQ(Constraint::unateFarkasSigns(e2, c5), std::make_pair(1, -1));
  EXPECT_EQ(Constraint::unateFarkasSigns(e2, u), std::make_pair(-1, 1));

  // Not well formed: a disequality antecedent, and a sum that is not
  // negative (x >= 5 from x >= 3 does not follow).
  core.sat()->push();
  ConstraintP d = core.d_db.getConstraint(x, Disequality, dr(4));
  ConstraintP c3 = core.d_db.getConstraint(x, LowerBound, dr(3));
  d->setInternalAssumption();
  c3->setInternalAssumption();
  RationalVector coeffs{Rational(1), Rational(-1)};
  c5->impliedByFarkas({d}, &coeffs);
  EXPECT_FALSE(c5->wellFormedFarkasProof(e.d_nm));
  core.sat()->pop();
  core.sat()->push();
  c3->setInternalAssumption();
  c5->impliedByFarkas({c3}, &coeffs);
  EXPECT_FALSE(c5->wellFormedFarkasProof(e.d_nm));
  core.sat()->pop();
}

TEST_F(ConstraintTest, Neighbours)
{
  ArithVar x = d_core.varOf(d_e.u);
  ConstraintP s = db().getConstraint(x, LowerBound, dr(2, 1));
  EXPECT_EQ(s->getCeiling()->getValue(), dr(3));
  ConstraintP h = db().getConstraint(
      x, LowerBound, DeltaRational(Rational(5, 2), Rational(1)));
  EXPECT_EQ(h->getCeiling()->getValue(), dr(3));
  ConstraintP f = db().getConstraint(x, UpperBound, dr(2, -1));
  EXPECT_EQ(f->getFloor()->getValue(), dr(1));
  EXPECT_EQ(f->getFloor()->getType(), UpperBound);
  ConstraintP hf = db().getConstraint(
      x, UpperBound, DeltaRational(Rational(-5, 2), Rational(-1)));
  EXPECT_EQ(hf->getFloor()->getValue(), dr(-3));

  // Weaker bounds: without literal skipped when a literal is needed.
  ConstraintP l1 = d_core.setup(geq(d_e.u, 1));
  db().getConstraint(x, LowerBound, dr(0));  // no literal
  ConstraintP e5 = d_core.setup(eq(d_e.u, 5));
  EXPECT_EQ(e5->getStrictlyWeakerLowerBound(true, false), l1);
  EXPECT_EQ(e5->getStrictlyWeakerLowerBound(true, true), nullptr);
  EXPECT_EQ(e5->getStrictlyWeakerLowerBound(false, false)->getValue(), dr(3));
  ConstraintP u9 = d_core.setup(neg(gt(d_e.u, 9)));
  EXPECT_EQ(e5->getStrictlyWeakerUpperBound(true, false), u9);
}

TEST_F(ConstraintTest, BestImpliedBoundEdges)
{
  ArithVar x = d_core.varOf(d_e.u);
  EXPECT_EQ(db().getBestImpliedBound(x, LowerBound, dr(0)), nullptr);
  EXPECT_EQ(db().getBestImpliedBound(x, UpperBound, dr(0)), nullptr);
  ConstraintP e = db().getConstraint(x, Equality, dr(4));
  ConstraintP u6 = db().getConstraint(x, UpperBound, dr(6));
  EXPECT_EQ(db().getBestImpliedBound(x, UpperBound, dr(3)), u6);  // skips 4
  EXPECT_EQ(db().getBestImpliedBound(x, LowerBound, dr(3)), nullptr);
  ConstraintP l3 = db().getConstraint(x, LowerBound, dr(3));
  EXPECT_EQ(db().getBestImpliedBound(x, LowerBound, dr(3)), l3);
  // u <= 6 has the negation u >= (6,1), the best lower bound below 100.
  EXPECT_EQ(db().getBestImpliedBound(x, LowerBound, dr(100)),
            u6->getNegation());
  EXPECT_EQ(db().getBestImpliedBound(x, LowerBound, dr(6)), l3);
  EXPECT_EQ(db().getBestImpliedBound(x, UpperBound, dr(4)), u6);
  EXPECT_EQ(e->getValueCollection().getUpperBound(), nullptr);
}

TEST_F(ConstraintTest, ExplanationsAndFringes)
{
  ConstraintP c7 = d_core.setup(geq(d_e.u, 7));
  ConstraintP c5 = d_core.setup(geq(d_e.u, 5));
  ConstraintP c3 = d_core.setup(geq(d_e.u, 3));
  ConstraintP e = d_core.setup(eq(d_e.v, 2));
  d_core.sat()->push();
  // Asserted with a witness other than the literal (an unnormalised atom).
  Node wit = d_e.mk(kind::LEQ, {d_e.cr(7), d_e.u});
  c7->setAssumption();
  c7->setAssertedToTheTheory(wit);
  c5->impliedByUnate(c7);
  c3->impliedByUnate(c5);
  e->setEqualityEngineProof();
  TrustNode t = c3->externalExplainByAssertions();
  EXPECT_EQ(t.getNode(), wit);
  EXPECT_EQ(t.getProven(), d_e.mk(kind::IMPLIES, {wit, c3->getLiteral()}));
  EXPECT_EQ(Constraint::externalExplainByAssertions(d_e.d_nm, {}), d_e.t());
  EXPECT_EQ(Constraint::externalExplainByAssertions(d_e.d_nm, c3, e),
            d_e.mk(kind::AND, {wit, e->getLiteral()}));
  // Shared antecedents are explained once.
  EXPECT_EQ(Constraint::externalExplainByAssertions(d_e.d_nm, c3, c5, c7),
            wit);
  EXPECT_EQ(c3->externalImplication({c5}),
            d_e.mk(kind::IMPLIES, {wit, c3->getLiteral()}));

  ConstraintCPVec fringe{c3, c3, e};
  Constraint::assertionFringe(fringe);
  EXPECT_EQ(fringe, (ConstraintCPVec{e, c7}));
  ConstraintCPVec twice{c7, c7};
  Constraint::assertionFringe(twice);
  EXPECT_EQ(twice, (ConstraintCPVec{c7}));

  // A propagation is explained by what was asserted before the constraint.
  ConstraintP c1 = d_core.setup(geq(d_e.u, 1));
  c1->impliedByUnate(c3);
  c1->setAssertedToTheTheory(c1->getLiteral());
  TrustNode tp = c1->externalExplainForPropagation(c1->getLiteral());
  EXPECT_EQ(tp.getNode(), wit);

  // A conflict: x <= 2 asserted against the derived x >= 3.
  ConstraintP n3 = c3->getNegation();
  n3->setAssumption();
  n3->setAssertedToTheTheory(n3->getLiteral());
  TrustNode conf = c3->externalExplainConflict();
  EXPECT_EQ(conf.getNode(), d_e.mk(kind::AND, {wit, n3->getLiteral()}));
  d_core.sat()->pop();
}

TEST_F(ConstraintTest, ProofLiteralsAndTrees)
{
  ArithVar x = d_core.varOf(d_e.u);
  ArithVar i = d_core.varOf(d_e.x);
  struct Case
  {
    ConstraintP c;
    Node lit;
  };
  std::vector<Case> cases = {
      {db().getConstraint(x, UpperBound, dr(5, -1)),
       d_e.mk(kind::LT, {d_e.u, d_e.cr(5)})},
      {db().getConstraint(x, LowerBound, dr(5, 1)), gt(d_e.u, 5)},
      {db().getConstraint(x, UpperBound, dr(5)),
       d_e.mk(kind::LEQ, {d_e.u, d_e.cr(5)})},
      {db().getConstraint(x, Disequality, dr(5)), neg(eq(d_e.u, 5))},
      {db().getConstraint(i, LowerBound, dr(2)), geq(d_e.x, 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.c->getProofLiteral(), c.lit);

  ConstraintP c7 = d_core.setup(geq(d_e.u, 7));
  ConstraintP c5 = d_core.setup(geq(d_e.u, 5));
  d_core.sat()->push();
  d_core.assume(c7);
  c5->impliedByUnate(c7);
  std::ostringstream out;
  c5->printProofTree(out);
  EXPECT_EQ(out.str(), "Cannot print proof. This is not a proof build.\n");
  std::ostringstream rule;
  c5->getConstraintRule().print(rule, false);
  EXPECT_EQ(rule.str(),
            "{ConstraintRule, 0 >= (5,0)(node (>= u 5.0))\n"
            "d_proofType= FarkasAP, \n"
            "d_antecedentEnd= 1\n"
            "_ * (0 >= (7,0)(node (>= u 7.0)))\n"
            "_ * (0 <= (5,-1)(node (not (>= u 5.0)))) [not d_constraint] \n"
            "}");
  d_core.sat()->pop();
}

TEST_F(ConstraintTest, ProofTreeWithProofs)
{
  Options opts;
  opts.write_smt().produceProofs = true;
  ArithTestEnv e(&opts);
  LinearCore core(e);
  ConstraintP c7 = core.setup(e.mk(kind::GEQ, {e.u, e.cr(7)}));
  ConstraintP c5 = core.setup(e.mk(kind::GEQ, {e.u, e.cr(5)}));
  core.sat()->push();
  core.assume(c7);
  c5->impliedByUnate(c7);
  std::ostringstream out;
  c5->printProofTree(out);
  EXPECT_EQ(out.str(),
            "* 0 [(>= u 5.0)] >= (5,0) (FarkasAP) [1, -1]\n"
            "  * 0 [(>= u 7.0) | wit: (>= u 7.0)] >= (7,0) (AssumeAP)\n");
  core.sat()->pop();
}

TEST_F(ConstraintTest, SplitAndUnateLemmaShapes)
{
  ConstraintP e3 = d_core.setup(eq(d_e.u, 3));
  d_core.user()->push();
  TrustNode s = e3->getNegation()->split();
  EXPECT_EQ(s.getNode(),
            d_e.mk(kind::OR, {d_e.mk(kind::LEQ, {d_e.u, d_e.cr(3)}),
                              d_e.mk(kind::GEQ, {d_e.u, d_e.cr(3)})}));
  EXPECT_TRUE(e3->isSplit());
  EXPECT_TRUE(e3->getNegation()->isSplit());
  d_core.user()->pop();
  EXPECT_FALSE(e3->isSplit());
  EXPECT_FALSE(e3->getNegation()->isSplit());

  // The chain of upper bounds: x <= 1, x < 2, x <= 4, x <= 9.
  ArithVar v = d_core.varOf(d_e.v);
  Node g1 = gt(d_e.v, 1), g4 = gt(d_e.v, 4), g9 = gt(d_e.v, 9);
  d_core.setup(g1);
  d_core.setup(g4);
  d_core.setup(g9);
  std::vector<TrustNode> out;
  db().outputUnateInequalityLemmas(out, v);
  ASSERT_EQ(out.size(), 2u);
  auto orOf = [&](Node a, Node b) {
    return a.getId() < b.getId() ? d_e.mk(kind::OR, {a, b})
                                 : d_e.mk(kind::OR, {b, a});
  };
  EXPECT_EQ(out[0].getNode(), orOf(g1, neg(g4)));
  EXPECT_EQ(out[1].getNode(), orOf(g4, neg(g9)));
  d_core.setup(geq(d_e.v, 2));
  out.clear();
  db().outputUnateInequalityLemmas(out, v);
  EXPECT_EQ(out.size(), 3u);

  // Equalities 1, 2, 5 without bounds: the three exclusions in order.
  Node y1 = eq(d_e.x, 1), y2 = eq(d_e.x, 2), y5 = eq(d_e.x, 5);
  ArithVar y = d_core.varOf(d_e.x);
  d_core.setup(y1);
  d_core.setup(y2);
  d_core.setup(y5);
  out.clear();
  db().outputUnateEqualityLemmas(out, y);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].getNode(), orOf(neg(y1), neg(y2)));
  EXPECT_EQ(out[1].getNode(), orOf(neg(y1), neg(y5)));
  EXPECT_EQ(out[2].getNode(), orOf(neg(y2), neg(y5)));

  // x = 3 with the atoms x >= 1 and x > 7: two implications, no split.
  Node z3 = eq(d_e.z, 3), z1 = geq(d_e.z, 1), z7 = gt(d_e.z, 7);
  ArithVar z = d_core.varOf(d_e.z);
  d_core.setup(z3);
  d_core.setup(z1);
  d_core.setup(z7);
  out.clear();
  db().outputUnateEqualityLemmas(out, z);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].getNode(), orOf(neg(z3), z1));
  EXPECT_EQ(out[1].getNode(), orOf(neg(z3), neg(z7)));

  // u = 3 whose collection holds registered bounds u <= 3 and u >= 3: the
  // split comes first.
  d_core.setup(geq(d_e.u, 3));
  d_core.setup(gt(d_e.u, 3));
  out.clear();
  d_core.user()->push();
  db().outputUnateEqualityLemmas(out, d_core.varOf(d_e.u));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].getNode(), s.getNode());
  d_core.user()->pop();
}

TEST_F(ConstraintTest, UnatePropagationStopsAtThePreviousBound)
{
  ConstraintP c9 = d_core.setup(geq(d_e.u, 9));
  ConstraintP c7 = d_core.setup(geq(d_e.u, 7));
  ConstraintP c5 = d_core.setup(geq(d_e.u, 5));
  ConstraintP c3 = d_core.setup(geq(d_e.u, 3));
  d_core.sat()->push();
  d_core.assume(c5);
  d_core.assume(c9);
  db().unatePropLowerBound(c9, c5);
  EXPECT_TRUE(c7->hasProof());
  EXPECT_FALSE(c3->hasProof());  // below the previous bound: not visited
  d_core.sat()->pop();

  // A conflict: the negation of a weaker bound is proved already.
  d_core.sat()->push();
  d_core.assume(c9);
  d_core.assume(c5->getNegation());
  int64_t before =
      d_e.d_env.getStatisticsRegistry()
          .registerInt("theory::arith::cd::unatePropagateImplications", true)
          .get();
  db().unatePropLowerBound(c9, nullptr);
  ASSERT_EQ(d_core.d_solver.d_conflicts.size(), 1u);
  EXPECT_EQ(d_core.d_solver.d_conflicts[0].first, c5);
  EXPECT_EQ(d_core.d_solver.d_conflicts[0].second,
            InferenceId::ARITH_CONF_UNATE_PROP);
  EXPECT_TRUE(c5->inConflict());
  EXPECT_FALSE(c3->hasProof());
  int64_t after =
      d_e.d_env.getStatisticsRegistry()
          .registerInt("theory::arith::cd::unatePropagateImplications", true)
          .get();
  EXPECT_EQ(after, before + 1);  // c7 only
  d_core.sat()->pop();
}

TEST_F(ConstraintTest, TheoryProofsAreRefusedClearly)
{
  Options opts;
  opts.write_smt().produceProofs = true;
  opts.write_smt().proofMode = options::ProofMode::FULL_PROOF;
  Env env(d_e.d_nm, &opts);
  env.setLogicInfo(LogicInfo("ALL"));
  ProofChecker checker(env.getStatisticsRegistry(), opts.proof.proofCheck, 0);
  ProofNodeManager pnm(env.getOptions(), env.getRewriter(), &checker);
  env.finishInit(&pnm);
  ASSERT_TRUE(env.isTheoryProofProducing());
  {
    LinearCore core(env);
    EXPECT_TRUE(core.d_db.isProofEnabled());
    ConstraintP c = core.setup(d_e.mk(kind::GEQ, {d_e.u, d_e.cr(1)}));
    core.sat()->push();
    core.assume(c);
    EXPECT_THROW(c->externalExplainByAssertions(), Exception);
    ConstraintP e = core.setup(d_e.mk(kind::EQUAL, {d_e.u, d_e.cr(2)}));
    EXPECT_THROW(e->split(), Exception);
    core.sat()->pop();
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
