/*
 * The linear equality module and the dual simplex, driven with the error
 * set and the constraint database but without the private solver.
 *
 * The module's row bound counts, kept current by notifications through
 * random moves, pivots and queued bound changes, always equal a
 * recomputation from the partial model, and every basic variable equals its
 * row.
 *
 * The dual simplex runs on tables of small bound problems. Every answer is
 * checked on its own terms:
 *  - SAT: every variable lies within its bounds and every row holds
 *    exactly, so the assignment is a solution;
 *  - UNSAT: the raised conflict's Farkas coefficients, taken in absolute
 *    value, combine the conflicting bounds (each rewritten over the original
 *    variables) into 0 >= a negative constant, an exact certificate of
 *    infeasibility (strict bounds through their delta parts).
 * Random problems run under heuristic-pivots 0, 5 and -1, with many bounds
 * sitting at equal values so that pivots are degenerate.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "theory/arith/linear/dual_simplex.h"
#include "theory/arith/linear/linear_equality.h"
#include "theory/arith/linear_test_fixture.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

/** Receives the conflicts of the simplex. */
struct ConflictLog
{
  void queueConflict(ConstraintCP c, InferenceId id)
  {
    d_conflicts.emplace_back(c, id);
  }
  std::vector<std::pair<ConstraintCP, InferenceId>> d_conflicts;
};

/** Hands out no temporary variables: the dual simplex asks for none. */
struct NoTempVars : public ArithVarMalloc
{
  ArithVar request() override
  {
    ADD_FAILURE() << "the dual simplex asked for a temporary variable";
    return ARITHVAR_SENTINEL;
  }
  void release(ArithVar) override {}
};

/** The simplex components over a partial model and a database. */
class SimplexHarness
{
 public:
  explicit SimplexHarness(ArithTestEnv& e)
      : d_e(e),
        d_core(e),
        d_signal(this),
        d_linEq(e.d_env.getStatisticsRegistry(), d_core.d_vars, d_tableau,
                d_tracking, d_signal),
        d_errors(e.d_env.getStatisticsRegistry(), d_core.d_vars,
                 TableauSizeLookup(&d_tableau),
                 BoundCountLookup(&d_tracking, &d_tableau)),
        d_dual(e.d_env, d_linEq, d_errors, ConflictRaiser(&d_log), d_noTemps)
  {
  }

  /** The variable of a term; sums get their row. */
  ArithVar varOf(Node t)
  {
    if (d_core.d_vars.hasArithVar(t)) return d_core.d_vars.asArithVar(t);
    ArithVar x = d_core.varOf(t);
    while (d_tableau.getNumColumns() < d_core.d_vars.getNumberOfVariables())
    {
      d_tableau.increaseSize();
      d_dual.increaseVariableCount();
    }
    if (t.getKind() == kind::ADD)
    {
      std::vector<Rational> coeffs;
      std::vector<ArithVar> vars;
      std::map<Node, Rational> form;
      for (const Monomial& m : Polynomial(t))
      {
        Node v = m.getVarList().getNode();
        coeffs.push_back(m.getCoefficient());
        vars.push_back(varOf(v));
        form[v] = m.getCoefficient();
      }
      d_tableau.addRow(x, coeffs, vars);
      d_core.d_vars.setAssignment(x, d_linEq.rowValue(x, false));
      d_linEq.trackRow(d_tableau.basicToRowIndex(x));
      d_forms[x] = form;
    }
    else
    {
      d_forms[x] = {{t, Rational(1)}};
    }
    return x;
  }

  /**
   * Asserts the bound of a literal when it agrees with the bounds in place
   * (bound conflicts are not the simplex's business).
   * @return whether it was asserted
   */
  bool assertBound(Node lit)
  {
    Node r = d_e.rewrite(lit);
    if (r.isConst()) return false;
    Node atom = r.getKind() == kind::NOT ? Node(r[0]) : r;
    varOf(Comparison(atom).normalizedVariablePart().getNode());
    ConstraintP c = d_core.setup(r);
    if (c->isDisequality() || c->assertedToTheTheory() ||
        c->negationHasProof())
      return false;
    ArithVar x = c->getVariable();
    ArithVariables& vars = d_core.d_vars;
    const DeltaRational& v = c->getValue();
    bool lower = c->isLowerBound() || c->isEquality();
    bool upper = c->isUpperBound() || c->isEquality();
    if (lower && vars.cmpToUpperBound(x, v) > 0) return false;
    if (upper && vars.cmpToLowerBound(x, v) < 0) return false;
    if (lower && vars.cmpToLowerBound(x, v) <= 0 && !upper) return false;
    if (upper && vars.cmpToUpperBound(x, v) >= 0 && !lower) return false;
    d_core.assume(c);
    if (lower) vars.setLowerBoundConstraint(c);
    if (upper) vars.setUpperBoundConstraint(c);
    if (d_tableau.isBasic(x))
    {
      d_errors.addSignal(x);
    }
    else if (!vars.assignmentIsConsistent(x))
    {
      d_linEq.moveNonbasic(x, lower && vars.cmpAssignmentLowerBound(x) < 0
                                  ? vars.getLowerBound(x)
                                  : vars.getUpperBound(x));
    }
    return true;
  }

  Result::Status run()
  {
    ArithVariables& vars = d_core.d_vars;
    vars.stopQueueingBoundCounts();
    LinearEqualityModule::UpdateTrackingCallback cb(&d_linEq);
    vars.processBoundsQueue(cb);
    d_linEq.startBoundTracking();
    Result::Status s = d_dual.findModel(true);
    d_linEq.stopBoundTracking();
    vars.startQueueingBoundCounts();
    return s;
  }

  /** Every variable within its bounds, every row exact. */
  void expectSolution() const
  {
    const ArithVariables& vars = d_core.d_vars;
    for (auto it = vars.varBegin(); it != vars.varEnd(); ++it)
    {
      EXPECT_TRUE(vars.assignmentIsConsistent(*it)) << *it;
    }
    for (auto b = d_tableau.beginBasic(); b != d_tableau.endBasic(); ++b)
    {
      EXPECT_EQ(vars.getAssignment(*b), d_linEq.rowValue(*b, false)) << *b;
    }
    // The rows describe the sums: each sum's value is its definition's.
    for (const auto& [x, form] : d_forms)
    {
      DeltaRational sum;
      for (const auto& [n, c] : form)
        sum = sum + vars.getAssignment(vars.asArithVar(n)) * c;
      EXPECT_EQ(vars.getAssignment(x), sum) << x;
    }
  }

  /** The conflict's Farkas combination is an exact certificate. */
  void expectCertificate() const
  {
    ASSERT_FALSE(d_log.d_conflicts.empty());
    for (const auto& [n, id] : d_log.d_conflicts)
    {
      EXPECT_EQ(id, InferenceId::ARITH_CONF_SIMPLEX);
      ASSERT_TRUE(n->hasFarkasProof());
      ASSERT_TRUE(n->negationHasProof());
      const ConstraintRule& rule = n->getConstraintRule();
      ASSERT_NE(rule.d_farkasCoefficients, nullptr);
      const std::vector<Rational>& coeffs = *rule.d_farkasCoefficients;
      // The antecedents, read down to the group's null entry, reversed.
      std::vector<ConstraintCP> ants;
      for (AntecedentId i = rule.d_antecedentEnd;; --i)
      {
        ConstraintCP a = d_core.d_db.getAntecedent(i);
        if (a == nullptr) break;
        ants.insert(ants.begin(), a);
      }
      std::vector<ConstraintCP> all{n->getNegation()};
      all.insert(all.end(), ants.begin(), ants.end());
      ASSERT_EQ(all.size(), coeffs.size());
      // sum |l_i| * g_i with g_i = form - value (lower) or value - form
      // (upper), each g_i >= 0 by its bound.
      std::map<Node, Rational> varPart;
      DeltaRational constant;
      for (size_t i = 0; i < all.size(); ++i)
      {
        ConstraintCP c = all[i];
        ASSERT_TRUE(c->isLowerBound() || c->isUpperBound() || c->isEquality());
        Rational mu = coeffs[i].abs();
        // A negative coefficient stands for a lower bound, a positive one
        // for an upper bound; an equality stands for the side it is used.
        bool lower = coeffs[i].sgn() < 0;
        if (!c->isEquality())
        {
          EXPECT_EQ(lower, c->isLowerBound()) << *c << " " << coeffs[i];
        }
        int s = lower ? 1 : -1;
        for (const auto& [v, a] : d_forms.at(c->getVariable()))
          varPart[v] += mu * a * Rational(s);
        constant = constant - c->getValue() * (mu * Rational(s));
      }
      for (const auto& [v, a] : varPart) EXPECT_TRUE(a.isZero()) << v;
      EXPECT_LT(constant, DeltaRational()) << constant;
    }
  }

  ArithTestEnv& d_e;
  LinearCore d_core;
  ConflictLog d_log;
  NoTempVars d_noTemps;
  Tableau d_tableau;
  BoundInfoMap d_tracking;
  struct Signal : public ArithVarCallBack
  {
    explicit Signal(SimplexHarness* h) : d_h(h) {}
    void operator()(ArithVar x) override { d_h->d_errors.addSignal(x); }
    SimplexHarness* d_h;
  } d_signal;
  LinearEqualityModule d_linEq;
  ErrorSet d_errors;
  DualSimplexDecisionProcedure d_dual;
  /** Each variable as a linear form over the original variables. */
  std::map<ArithVar, std::map<Node, Rational>> d_forms;
};

void setSimplexOptions(Options& o, int64_t heuristicPivots)
{
  o.write_arith().heuristicPivots = heuristicPivots;
  o.write_smt().produceProofs = true;
}

class DualSimplexTest : public ::testing::Test
{
 protected:
  Node sum(std::vector<std::pair<int64_t, Node>> terms)
  {
    std::vector<Node> ms;
    for (auto& [c, v] : terms)
      ms.push_back(d_nm->mkNode(kind::MULT, d_nm->mkConstReal(Rational(c)), v));
    return ms.size() == 1 ? ms[0] : d_nm->mkNode(kind::ADD, ms);
  }
  Node cmp(Kind k, Node t, int64_t c)
  {
    return d_nm->mkNode(k, t, d_nm->mkConstReal(Rational(c)));
  }
  NodeManager* d_nm = NodeManager::currentNodeManager();
};

TEST_F(DualSimplexTest, SmallTable)
{
  Node a = d_nm->mkVar("a", d_nm->realType(), true);
  Node b = d_nm->mkVar("b", d_nm->realType(), true);
  Node c = d_nm->mkVar("c", d_nm->realType(), true);
  struct Case
  {
    const char* name;
    std::vector<Node> bounds;
    Result::Status expected;
  };
  std::vector<Case> cases = {
      {"feasible triangle",
       {cmp(kind::GEQ, a, 0), cmp(kind::GEQ, b, 0),
        cmp(kind::LEQ, sum({{1, a}, {1, b}}), 4),
        cmp(kind::GEQ, sum({{1, a}, {-1, b}}), 3)},
       Result::SAT},
      {"two rows at odds",
       {cmp(kind::GEQ, sum({{1, a}, {1, b}}), 5),
        cmp(kind::GEQ, sum({{1, a}, {-1, b}}), 6), cmp(kind::LEQ, a, 0)},
       Result::UNSAT},
      {"strict bounds meet",
       {cmp(kind::LT, sum({{1, a}, {1, b}}), 2), cmp(kind::GEQ, a, 1),
        cmp(kind::GEQ, b, 1)},
       Result::UNSAT},
      {"strict bounds leave room",
       {cmp(kind::LT, sum({{1, a}, {1, b}}), 2), cmp(kind::GT, a, 0),
        cmp(kind::GEQ, b, 1)},
       Result::SAT},
      {"degenerate vertex",
       {cmp(kind::GEQ, a, 0), cmp(kind::GEQ, b, 0), cmp(kind::GEQ, c, 0),
        cmp(kind::LEQ, sum({{1, a}, {1, b}, {1, c}}), 0),
        cmp(kind::GEQ, sum({{1, a}, {-1, b}}), 0),
        cmp(kind::GEQ, sum({{1, b}, {-1, c}}), 0),
        cmp(kind::GEQ, sum({{1, c}, {2, a}, {-1, b}}), 1)},
       Result::UNSAT},
      {"chain",
       {cmp(kind::GEQ, sum({{1, a}, {-1, b}}), 1),
        cmp(kind::GEQ, sum({{1, b}, {-1, c}}), 1),
        cmp(kind::GEQ, sum({{1, c}, {-1, a}}), -1)},
       Result::UNSAT},
  };
  for (int64_t hp : {0, 5, -1})
  {
    for (const Case& k : cases)
    {
      SCOPED_TRACE(std::string(k.name) + " hp " + std::to_string(hp));
      Options o;
      setSimplexOptions(o, hp);
      ArithTestEnv e(&o);
      SimplexHarness h(e);
      for (const Node& bnd : k.bounds) ASSERT_TRUE(h.assertBound(bnd));
      Result::Status s = h.run();
      EXPECT_EQ(s, k.expected);
      if (s == Result::SAT) h.expectSolution();
      if (s == Result::UNSAT) h.expectCertificate();
    }
  }
}

TEST_F(DualSimplexTest, RandomProblemsAreSolvedOrRefutedWithCertificates)
{
  std::vector<Node> xs;
  for (int i = 0; i < 5; ++i)
    xs.push_back(d_nm->mkVar("r" + std::to_string(i), d_nm->realType(), true));
  size_t sat = 0, unsat = 0;
  for (int64_t hp : {0, 5, -1})
  {
    for (uint32_t seed = 1; seed <= 120; ++seed)
    {
      SCOPED_TRACE("seed " + std::to_string(seed) + " hp " +
                   std::to_string(hp));
      std::mt19937 rng(seed);
      auto pick = [&](int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
      };
      Options o;
      setSimplexOptions(o, hp);
      ArithTestEnv e(&o);
      SimplexHarness h(e);
      size_t nvars = 2 + seed % 4;
      size_t nbounds = 3 + pick(0, 6);
      static const Kind kinds[] = {kind::LT, kind::LEQ, kind::EQUAL,
                                   kind::GEQ, kind::GT};
      for (size_t i = 0; i < nbounds; ++i)
      {
        std::vector<std::pair<int64_t, Node>> terms;
        size_t len = 1 + pick(0, 2);
        for (size_t j = 0; j < len; ++j)
        {
          int64_t c = pick(-2, 2);
          terms.push_back({c == 0 ? 1 : c, xs[pick(0, nvars - 1)]});
        }
        // Bounds near zero make many of them tight at once.
        h.assertBound(cmp(kinds[pick(0, 4)], sum(terms), pick(-2, 2)));
      }
      Result::Status s = h.run();
      ASSERT_NE(s, Result::UNKNOWN);
      if (s == Result::SAT)
      {
        ++sat;
        h.expectSolution();
      }
      else
      {
        ++unsat;
        h.expectCertificate();
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(sat, 0u);
  EXPECT_GT(unsat, 0u);
}

TEST_F(DualSimplexTest, TrackedRowCountsFollowMovesPivotsAndBoundChanges)
{
  std::vector<Node> xs;
  for (int i = 0; i < 5; ++i)
    xs.push_back(d_nm->mkVar("t" + std::to_string(i), d_nm->realType(), true));
  for (uint32_t seed = 1; seed <= 40; ++seed)
  {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int64_t lo, int64_t hi) {
      return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
    };
    Options o;
    setSimplexOptions(o, 0);
    ArithTestEnv e(&o);
    SimplexHarness h(e);
    ArithVariables& vars = h.d_core.d_vars;
    static const Kind kinds[] = {kind::LEQ, kind::EQUAL, kind::GEQ};
    auto randomBound = [&]() {
      std::vector<std::pair<int64_t, Node>> terms;
      size_t len = 1 + pick(0, 2);
      for (size_t j = 0; j < len; ++j)
      {
        int64_t c = pick(-2, 2);
        terms.push_back({c == 0 ? 1 : c, xs[pick(0, 4)]});
      }
      h.assertBound(cmp(kinds[pick(0, 2)], sum(terms), pick(-2, 2)));
    };
    auto check = [&]() {
      for (auto b = h.d_tableau.beginBasic(); b != h.d_tableau.endBasic(); ++b)
      {
        RowIndex r = h.d_tableau.basicToRowIndex(*b);
        EXPECT_EQ(h.d_tracking[r], h.d_linEq.rowBoundsInfo(r, false)) << r;
        EXPECT_EQ(vars.getAssignment(*b), h.d_linEq.rowValue(*b, false));
      }
    };
    for (int i = 0; i < 6; ++i) randomBound();
    for (int round = 0; round < 4; ++round)
    {
      // Bound changes queued while tracking is off are caught up first.
      vars.stopQueueingBoundCounts();
      LinearEqualityModule::UpdateTrackingCallback cb(&h.d_linEq);
      vars.processBoundsQueue(cb);
      h.d_linEq.startBoundTracking();
      check();
      for (int step = 0; step < 12; ++step)
      {
        std::vector<ArithVar> basics(h.d_tableau.beginBasic(),
                                     h.d_tableau.endBasic());
        if (!basics.empty() && pick(0, 1) == 0)
        {
          ArithVar b = basics[pick(0, basics.size() - 1)];
          std::vector<ArithVar> cands;
          for (const MatrixEntry& me : h.d_tableau.basicRow(b))
            if (me.getColVar() != b) cands.push_back(me.getColVar());
          if (cands.empty()) continue;
          // Leave at a bound when there is one, so counts change.
          DeltaRational v(Rational(pick(-3, 3)));
          if (vars.hasLowerBound(b) && pick(0, 1) == 0)
            v = vars.getLowerBound(b);
          else if (vars.hasUpperBound(b) && pick(0, 1) == 0)
            v = vars.getUpperBound(b);
          h.d_linEq.pivotAndMove(b, cands[pick(0, cands.size() - 1)], v);
        }
        else
        {
          std::vector<ArithVar> nonbasics;
          for (auto it = vars.varBegin(); it != vars.varEnd(); ++it)
            if (!h.d_tableau.isBasic(*it)) nonbasics.push_back(*it);
          ArithVar x = nonbasics[pick(0, nonbasics.size() - 1)];
          DeltaRational v(Rational(pick(-3, 3)), Rational(pick(-1, 1)));
          if (vars.hasLowerBound(x) && pick(0, 1) == 0)
            v = vars.getLowerBound(x);
          h.d_linEq.moveNonbasic(x, v);
        }
        check();
      }
      h.d_linEq.stopBoundTracking();
      vars.startQueueingBoundCounts();
      // New bounds and untracked moves while the counts are not kept.
      randomBound();
      randomBound();
      std::vector<ArithVar> nonbasics;
      for (auto it = vars.varBegin(); it != vars.varEnd(); ++it)
        if (!h.d_tableau.isBasic(*it)) nonbasics.push_back(*it);
      h.d_linEq.moveNonbasic(nonbasics[pick(0, nonbasics.size() - 1)],
                             DeltaRational(Rational(pick(-3, 3))));
    }
    if (::testing::Test::HasFailure()) return;
  }
}

TEST_F(DualSimplexTest, ResourceLimitStopsTheSearchWithUnknown)
{
  // A staircase x1 >= 1, x2 - x1 >= 1, ..., x8 - x7 >= 1 from the all-zero
  // assignment needs a pivot per step.
  std::vector<Node> xs;
  for (int i = 0; i < 8; ++i)
    xs.push_back(d_nm->mkVar("s" + std::to_string(i), d_nm->realType(), true));
  for (uint64_t limit : {uint64_t(0), uint64_t(3)})
  {
    Options o;
    setSimplexOptions(o, 0);
    o.write_base().rlimitPer = limit;
    ArithTestEnv e(&o);
    e.d_env.getResourceManager()->beginCall();
    SimplexHarness h(e);
    ASSERT_TRUE(h.assertBound(cmp(kind::GEQ, xs[0], 1)));
    for (size_t i = 1; i < xs.size(); ++i)
    {
      ASSERT_TRUE(
          h.assertBound(cmp(kind::GEQ, sum({{1, xs[i]}, {-1, xs[i - 1]}}), 1)));
    }
    Result::Status st = h.run();
    if (limit == 0)
    {
      EXPECT_EQ(st, Result::SAT);
      EXPECT_GE(h.d_dual.getPivots(), 4u);
      h.expectSolution();
    }
    else
    {
      EXPECT_EQ(st, Result::UNKNOWN);
      EXPECT_LE(h.d_dual.getPivots(), limit);
    }
  }
}

/** The error set over variables with bounds [0, 10] moved by hand. */
TEST_F(DualSimplexTest, ErrorSetRanksSignalsAndFocus)
{
  Options o;
  setSimplexOptions(o, 0);
  ArithTestEnv e(&o);
  SimplexHarness h(e);
  ArithVariables& vars = h.d_core.d_vars;
  ErrorSet& es = h.d_errors;
  std::vector<ArithVar> v;
  for (int i = 0; i < 4; ++i)
  {
    Node x = d_nm->mkVar("e" + std::to_string(i), d_nm->realType(), true);
    ASSERT_TRUE(h.assertBound(cmp(kind::GEQ, x, 0)));
    ASSERT_TRUE(h.assertBound(cmp(kind::LEQ, x, 10)));
    v.push_back(vars.asArithVar(x));
  }
  auto put = [&](size_t i, int64_t c, int64_t k) {
    vars.setAssignment(v[i], DeltaRational(Rational(c), Rational(k)));
    es.addSignal(v[i]);
  };
  auto drain = [&]() {
    while (es.hasSignals()) es.processNextSignal();
  };
  es.changeSelectionRule(ErrorSelectionRule::MIN);
  // Violations (1, 0) and (1, -1): the smaller one, in the delta part, is on
  // top; with equal amounts the smaller variable.
  put(0, 11, 0);
  put(3, -1, 1);
  drain();
  EXPECT_EQ(es.errorSize(), 2u);
  EXPECT_EQ(es.topFocusVariable(), v[3]);
  put(3, -1, 0);
  drain();
  EXPECT_EQ(es.topFocusVariable(), v[0]);
  // Under "max" the larger violation, then back to "varord".
  put(1, 15, 0);
  drain();
  es.changeSelectionRule(ErrorSelectionRule::MAX);
  EXPECT_EQ(es.topFocusVariable(), v[1]);
  es.changeSelectionRule(ErrorSelectionRule::VARORD);
  EXPECT_EQ(es.topFocusVariable(), v[0]);

  // A violation that flips from the upper to the lower bound reports the
  // old sign and takes the new one.
  vars.setAssignment(v[1], DeltaRational(Rational(-2)));
  es.addSignal(v[1]);
  EXPECT_EQ(es.processNextSignal(), -1);
  EXPECT_EQ(es.sign(v[1]), 1);
  // Back within bounds: the old sign, and out of the error set.
  vars.setAssignment(v[1], DeltaRational(Rational(5)));
  es.addSignal(v[1]);
  EXPECT_EQ(es.processNextSignal(), 1);
  EXPECT_FALSE(es.inError(v[1]));
  // A variable within its bounds and not in error changes nothing.
  es.addSignal(v[2]);
  EXPECT_EQ(es.processNextSignal(), 0);
  EXPECT_FALSE(es.inError(v[2]));

  // Focus on one; the dropped ones come back, still in error only.
  put(2, 20, 0);
  drain();
  es.focusOnlyOn(v[2]);
  EXPECT_EQ(es.focusSize(), 1u);
  EXPECT_EQ(es.focusSign(v[0]), 0);
  vars.setAssignment(v[3], DeltaRational(Rational(3)));
  es.addSignal(v[3]);
  drain();
  es.refocusDropped();
  EXPECT_EQ(es.focusSize(), 2u);
  EXPECT_TRUE(es.inFocus(v[0]));
  EXPECT_FALSE(es.inError(v[3]));

  // Back to signals: the variables in error come back in key order, the
  // last one examined first.
  ArithVarVec errors;
  es.copyErrorsTo(errors);
  es.resetToSignals();
  EXPECT_TRUE(es.errorEmpty());
  EXPECT_TRUE(es.focusEmpty());
  ASSERT_TRUE(es.hasSignals());
  EXPECT_EQ(es.topSignal(), errors.back());
  drain();
  EXPECT_EQ(es.errorSize(), errors.size());
}

TEST_F(DualSimplexTest, NothingInErrorIsSatWithoutPivots)
{
  Options o;
  setSimplexOptions(o, 0);
  ArithTestEnv e(&o);
  SimplexHarness h(e);
  Node a = d_nm->mkVar("a", d_nm->realType(), true);
  ASSERT_TRUE(h.assertBound(cmp(kind::LEQ, a, 3)));
  EXPECT_EQ(h.run(), Result::SAT);
  EXPECT_EQ(h.d_dual.getPivots(), 0u);
  // The call leaves the error set's rule alone when nothing is to do.
  EXPECT_EQ(h.d_errors.selectionRule(), options::ErrorSelectionRule::MIN);
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
