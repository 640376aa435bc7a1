/*
 * The linear arithmetic decision procedure: integer solving at full effort
 * (Diophantine conflicts and cuts, branching, the limit on cuts per
 * context), static learning and preprocessing.
 */
#include <unordered_set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "support/check.h"
#include "theory/arith/branch_and_bound.h"
#include "theory/arith/linear/integer_equalities.h"
#include "theory/arith/linear/linear_solver.h"
#include "theory/arith/linear/scratch_simplex.h"
#include "theory/arith/linear/theory_arith_private.h"
#include "theory/arith/proof_refusal.h"
#include "theory/theory_of_type.h"
#include "theory/trust_substitution_map.h"
#include "util/resource_manager.h"

namespace quzo::internal::theory::arith::linear
{

/** Mixed-integer cuts in a row before a turn without one. */
constexpr uint32_t kGomoryRun = 8;

bool TheoryArithPrivate::outOfBudget() const
{
  ResourceManager* rm = resourceManager();
  return rm != nullptr && (rm->outOfResources() || rm->outOfTime());
}

bool TheoryArithPrivate::fullEffortIntegerCheck()
{
  ++d_fullCheckCount;
  if (splitDisequalities()) return true;
  bool result = false;
  ArithVar v = nextIntegerViolation(true);
  if (v == ARITHVAR_SENTINEL) return false;
  d_integerCheckCursor = v;

  bool done = false;
  bool dio = options().arith.dioSolver;
  if (dio)
  {
    Node conflict = runDioSolver();
    if (!conflict.isNull())
    {
      rollBackAfterConflict();
      if (d_proofNodeManager != nullptr)
      {
        refuseArithProof("an integer conflict of the Diophantine solver");
      }
      setBlackBoxConflict(conflict, nullptr);
      emitConflicts();
      result = true;
      done = true;
    }
  }
  bool search = !done && integerPointSearchEnabled();
  if (search && d_equalityBackoff.due() && equalitySolutionTest())
  {
    // The assignment is integral now; it may sit on a disequality.
    return splitDisequalities();
  }
  if (search && d_cubeBackoff.due() && cubeTest())
  {
    // The assignment is integral now; it may sit on a disequality.
    return splitDisequalities();
  }
  if (!done && options().arith.arithPatch && patchIntegerVariables())
  {
    return splitDisequalities();
  }
  // After a run of mixed-integer cuts one turn goes to the Diophantine cut
  // or branching: cuts alone need not end on unbounded problems.
  bool gomoryTurn = options().arith.gomoryCuts && d_gomoryRun < kGomoryRun;
  if (!gomoryTurn) d_gomoryRun = 0;
  // Sends a cut; true when one was made (whether or not it was new).
  auto sendCut = [&](const TrustNode& cut, InferenceId id)
  {
    if (cut.isNull()) return false;
    d_workSinceCut = false;
    d_cutsInContext = d_cutsInContext.get() + 1;
    if (emitTrustedLemma(cut, id))
    {
      result = true;
      done = true;
    }
    return true;
  };
  if (!done && d_workSinceCut && gomoryTurn
      && sendCut(makeGomoryCut(), InferenceId::ARITH_APPROX_CUT))
  {
    ++d_gomoryRun;
  }
  if (!done && d_workSinceCut && dio && dioTurnDue())
  {
    sendCut(makeDioCut(), InferenceId::ARITH_DIO_CUT);
  }
  if (!done)
  {
    std::vector<TrustNode> lemmas = branchIntegerVariables();
    if (!lemmas.empty())
    {
      ++d_statistics.d_externalBranchAndBounds;
      d_cutsInContext = d_cutsInContext.get() + 1;
      for (const TrustNode& l : lemmas)
      {
        if (emitTrustedLemma(l, InferenceId::ARITH_BB_LEMMA)) result = true;
      }
    }
  }
  if (d_cutsInContext.get() >= options().arith.maxCutsInContext)
  {
    if (!d_dioSolver.hasSplitLemma())
    {
      demandRestart();
    }
    else
    {
      while (d_dioSolver.hasSplitLemma())
      {
        emitLemma(d_dioSolver.popSplitLemma(),
                  InferenceId::ARITH_DIO_DECOMPOSITION);
      }
    }
  }
  return result;
}

namespace
{

/** The least integer at or above the bound b (b with δ lies above b). */
Integer integerAtOrAbove(const DeltaRational& b)
{
  const Rational& c = b.standardPart();
  if (!c.isIntegral()) return c.ceiling();
  return b.deltaCoefficient().sgn() > 0 ? c.getNumerator() + Integer(1)
                                        : c.getNumerator();
}

/** The greatest integer at or below the bound b. */
Integer integerAtOrBelow(const DeltaRational& b)
{
  const Rational& c = b.standardPart();
  if (!c.isIntegral()) return c.floor();
  return b.deltaCoefficient().sgn() < 0 ? c.getNumerator() - Integer(1)
                                        : c.getNumerator();
}

/** The integer nearest r, halves rounded up. */
Rational nearestInteger(const Rational& r)
{
  return Rational((r + Rational(1, 2)).floor());
}

/** Pivots a cube search may make beyond the size of the tableau. */
constexpr uint32_t kCubePivotSlack = 1000;
/** The longest back-off between two attempts, in integer checks. */
constexpr uint32_t kMaxBackoff = 64;

}  // namespace

bool TheoryArithPrivate::Backoff::due()
{
  if (d_skips == 0) return true;
  --d_skips;
  return false;
}

void TheoryArithPrivate::Backoff::attempted()
{
  d_skips = d_length;
  d_length = std::min(2 * d_length, kMaxBackoff);
}

bool TheoryArithPrivate::integerPointSearchEnabled() const
{
  return options().arith.arithCube && !d_sawNonlinear;
}

bool TheoryArithPrivate::integerRows(std::vector<ArithVar>& inputs,
                                     std::vector<IntegerRow>& rows) const
{
  for (auto it = d_partialModel.varBegin(), e = d_partialModel.varEnd();
       it != e; ++it)
  {
    ArithVar v = *it;
    Node n = d_partialModel.asNode(v);
    if (n.isNull()) continue;
    if (!d_partialModel.isInteger(v)) return false;
    if (!d_partialModel.isAuxiliary(v))
    {
      inputs.push_back(v);
      continue;
    }
    IntegerRow row{v, {}, {}};
    linearFormOf(Polynomial(n), row.d_coeffs, row.d_vars);
    for (const Rational& c : row.d_coeffs)
    {
      if (!c.isIntegral()) return false;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

bool TheoryArithPrivate::installIntegerPoint(
    const std::vector<ArithVar>& inputs, const std::vector<IntegerRow>& rows,
    std::vector<DeltaRational>& point)
{
  for (const IntegerRow& row : rows)
  {
    Rational sum;
    for (size_t i = 0; i < row.d_vars.size(); ++i)
    {
      sum += row.d_coeffs[i] * point[row.d_vars[i]].standardPart();
    }
    point[row.d_var] = DeltaRational(sum, Rational(0));
  }
  auto withinBounds = [&](ArithVar v)
  {
    return d_partialModel.cmpToLowerBound(v, point[v]) >= 0
           && d_partialModel.cmpToUpperBound(v, point[v]) <= 0;
  };
  for (ArithVar v : inputs)
  {
    if (!withinBounds(v)) return false;
  }
  for (const IntegerRow& row : rows)
  {
    if (!withinBounds(row.d_var)) return false;
  }
  // Moving the non-basic variables to the point moves the basic ones there.
  auto install = [&](ArithVar v)
  {
    if (!d_tableau.isBasic(v) && d_partialModel.getAssignment(v) != point[v])
    {
      d_linEq.moveNonbasic(v, point[v]);
    }
  };
  for (ArithVar v : inputs) install(v);
  for (const IntegerRow& row : rows) install(row.d_var);
  d_partialModel.commitAssignmentChanges();
  return true;
}

bool TheoryArithPrivate::cubeTest()
{
  // Back off until the next success.
  d_cubeBackoff.attempted();
  ++d_statistics.d_cubeTests;

  std::vector<ArithVar> inputs;
  std::vector<IntegerRow> rows;
  if (!integerRows(inputs, rows)) return false;
  ScratchSimplex scratch(d_tableau, d_partialModel);
  auto setBounds = [&](ArithVar v, const Rational& halfWidth)
  {
    if (d_partialModel.hasLowerBound(v))
    {
      Rational lo(integerAtOrAbove(d_partialModel.getLowerBound(v)));
      scratch.setLowerBound(v, lo + halfWidth);
    }
    if (d_partialModel.hasUpperBound(v))
    {
      Rational hi(integerAtOrBelow(d_partialModel.getUpperBound(v)));
      scratch.setUpperBound(v, hi - halfWidth);
    }
  };
  // Rounding keeps an input variable within integer bounds; a row of
  // integer coefficients a moves by at most |a|/2 and takes integer values,
  // so it needs (|a| - 1)/2 of room on each side.
  for (ArithVar v : inputs) setBounds(v, Rational(0));
  for (const IntegerRow& row : rows)
  {
    Rational width;
    for (const Rational& c : row.d_coeffs) width += c.abs();
    Rational half = (width - Rational(1)) / Rational(2);
    setBounds(row.d_var, half.sgn() > 0 ? half : Rational(0));
  }
  if (scratch.boundsCross()) return false;
  uint32_t limit = static_cast<uint32_t>(d_tableau.getNumBasics())
                   + kCubePivotSlack;
  if (scratch.solve(limit) != ScratchSimplex::Outcome::FEASIBLE) return false;

  std::vector<DeltaRational> point(d_partialModel.getNumberOfVariables());
  for (ArithVar v : inputs)
  {
    point[v] = DeltaRational(nearestInteger(scratch.value(v)), Rational(0));
  }
  if (!installIntegerPoint(inputs, rows, point)) return false;
  ++d_statistics.d_cubeSuccesses;
  d_cubeBackoff.succeeded();
  return true;
}

bool TheoryArithPrivate::equalitySolutionTest()
{
  d_equalityBackoff.attempted();
  std::vector<ArithVar> inputs;
  std::vector<IntegerRow> rows;
  if (!integerRows(inputs, rows)) return false;
  // The equalities: fixed input variables and fixed rows.
  uint32_t n = d_partialModel.getNumberOfVariables();
  IntegerEqualities equalities(n);
  auto fixedValue = [&](ArithVar v, Integer& value)
  {
    if (!d_partialModel.boundsAreEqual(v)) return false;
    const DeltaRational& b = d_partialModel.getLowerBound(v);
    value = b.standardPart().getNumerator();
    return b.isIntegral();
  };
  Integer value;
  size_t count = 0;
  for (ArithVar v : inputs)
  {
    if (!d_partialModel.boundsAreEqual(v)) continue;
    if (!fixedValue(v, value)) return false;
    equalities.addEquation({{v, Integer(1)}}, value);
    ++count;
  }
  for (const IntegerRow& row : rows)
  {
    if (!d_partialModel.boundsAreEqual(row.d_var)) continue;
    if (!fixedValue(row.d_var, value)) return false;
    IntegerEqualities::Terms terms;
    for (size_t i = 0; i < row.d_vars.size(); ++i)
    {
      terms[row.d_vars[i]] = row.d_coeffs[i].getNumerator();
    }
    equalities.addEquation(std::move(terms), value);
    ++count;
  }
  if (count == 0 || !equalities.solve()) return false;
  std::vector<Rational> near(n);
  for (ArithVar v : inputs)
  {
    near[v] = d_partialModel.getAssignment(v).standardPart();
  }
  std::vector<Integer> solution = equalities.solution(near);
  std::vector<DeltaRational> point(n);
  for (ArithVar v : inputs)
  {
    point[v] = DeltaRational(Rational(solution[v]), Rational(0));
  }
  if (!installIntegerPoint(inputs, rows, point)) return false;
  ++d_statistics.d_equalitySolutions;
  d_equalityBackoff.succeeded();
  return true;
}

bool TheoryArithPrivate::patchIntegerVariables()
{
  bool moved = false;
  for (auto it = d_partialModel.varBegin(), end = d_partialModel.varEnd();
       it != end; ++it)
  {
    ArithVar b = *it;
    if (!d_tableau.isBasic(b) || !isBranchCandidate(b)) continue;
    const DeltaRational& bv = d_partialModel.getAssignment(b);
    if (!bv.deltaCoefficient().isZero()) continue;
    for (const MatrixEntry& e : d_tableau.basicRow(b))
    {
      ArithVar x = e.getColVar();
      const DeltaRational& xv = d_partialModel.getAssignment(x);
      if (x == b || !d_partialModel.isInteger(x) || !xv.isIntegral()) continue;
      if (patchBy(b, x, e.getCoefficient()))
      {
        moved = true;
        break;
      }
    }
  }
  if (!moved) return false;
  // Only a complete repair is kept: partial moves would change the
  // assignment under branching from one check to the next.
  if (selectBranchVariable() != ARITHVAR_SENTINEL)
  {
    d_partialModel.revertAssignmentChanges();
    return false;
  }
  d_partialModel.commitAssignmentChanges();
  return true;
}

bool TheoryArithPrivate::patchBy(ArithVar b, ArithVar x, const Rational& a)
{
  const Rational& value = d_partialModel.getAssignment(b).standardPart();
  for (int64_t step : {1, -1, 2, -2, 3, -3})
  {
    Rational d(step);
    if (!(value + a * d).isIntegral()) continue;
    DeltaRational xNew = d_partialModel.getAssignment(x) + DeltaRational(d, 0);
    if (d_partialModel.cmpToLowerBound(x, xNew) < 0
        || d_partialModel.cmpToUpperBound(x, xNew) > 0)
    {
      continue;
    }
    // Every basic variable of x's column stays within its bounds, and an
    // integral integer one stays integral.
    bool ok = true;
    for (const MatrixEntry& e : d_tableau.getColumn(x))
    {
      ArithVar c = d_tableau.rowIndexToBasic(e.getRowIndex());
      const DeltaRational& cv = d_partialModel.getAssignment(c);
      DeltaRational cNew = cv + DeltaRational(e.getCoefficient() * d, 0);
      if (d_partialModel.cmpToLowerBound(c, cNew) < 0
          || d_partialModel.cmpToUpperBound(c, cNew) > 0
          || (d_partialModel.isInteger(c) && cv.isIntegral()
              && !cNew.isIntegral()))
      {
        ok = false;
        break;
      }
    }
    if (!ok) continue;
    d_linEq.moveNonbasic(x, xNew);
    ++d_statistics.d_patches;
    return true;
  }
  return false;
}

Comparison TheoryArithPrivate::assignmentEquality(ArithVar x) const
{
  const DeltaRational& d = d_partialModel.getAssignment(x);
  Rational c = d.standardPart();
  Rational floor = c.isIntegral()
                       ? (d.deltaCoefficient().sgn() < 0 ? c - Rational(1) : c)
                       : Rational(c.floor());
  Polynomial left(d_partialModel.asNode(x));
  Polynomial right(Monomial(Constant::fromRational(floor)));
  return Comparison::mkComparison(nodeManager(), kind::EQUAL, left, right);
}

Node TheoryArithPrivate::fixedVariableExplanation(ArithVar v) const
{
  NodeManager* nm = nodeManager();
  ConstraintP lb = d_partialModel.getLowerBoundConstraint(v);
  ConstraintP ub = d_partialModel.getUpperBoundConstraint(v);
  if (lb->isEquality())
  {
    return Constraint::externalExplainByAssertions(nm, {lb});
  }
  if (ub->isEquality())
  {
    return Constraint::externalExplainByAssertions(nm, {ub});
  }
  return Constraint::externalExplainByAssertions(nm, ub, lb);
}

namespace
{

/** At most this many fixed real variables are eliminated in one context. */
constexpr size_t kMaxMixedEqualities = 256;

/** An equality p = 0 with the assertions that imply it. */
struct MixedRow
{
  Polynomial d_poly;
  std::vector<Node> d_reasons;
};

/** An interval of rationals, each end open or closed. */
struct Range
{
  Rational d_lo;
  Rational d_hi;
  bool d_loStrict;
  bool d_hiStrict;

  /** {f·x | x in this}. */
  Range scaled(const Rational& f) const
  {
    if (f.sgn() > 0) return {d_lo * f, d_hi * f, d_loStrict, d_hiStrict};
    return {d_hi * f, d_lo * f, d_hiStrict, d_loStrict};
  }
  /** {x + y | x in this, y in o}. */
  Range plus(const Range& o) const
  {
    return {d_lo + o.d_lo, d_hi + o.d_hi, d_loStrict || o.d_loStrict,
            d_hiStrict || o.d_hiStrict};
  }
};

/**
 * A bounded variable v whose row is a·r + rest with one real variable r, as
 * r = v/a - rest/a: d_rest is rest/a and d_range the range of v/a.
 */
struct Sandwich
{
  ArithVar d_var;
  VarList d_real;
  Polynomial d_rest;
  Range d_range;
  std::vector<Node> d_reasons;
};

/** The conjunction of the conjuncts of reasons, each once. */
Node conjunctionOf(NodeManager* nm, const std::vector<Node>& reasons)
{
  std::vector<Node> lits;
  std::unordered_set<Node> seen;
  for (const Node& r : reasons)
  {
    if (r.getKind() == kind::AND)
    {
      for (const Node& c : r)
      {
        if (seen.insert(c).second) lits.push_back(c);
      }
    }
    else if (seen.insert(r).second)
    {
      lits.push_back(r);
    }
  }
  return lits.size() == 1 ? lits[0] : nm->mkNode(kind::AND, lits);
}

}  // namespace

Node TheoryArithPrivate::addMixedEqualitiesToDio()
{
  // The Diophantine solver sees only equalities over integers; an equality
  // through a real variable (x + r = 1/2 with r = w and x, w integers) would
  // otherwise leave branch and bound walking the unbounded line x + w = 1/2
  // for ever. Gaussian elimination of the real variables among the fixed
  // real rows exposes the integer equalities they imply, and the integer
  // sums that bounded real rows become (x < r < x + 1 with r = w).
  size_t n = d_fixedRealVars.size();
  if (n > kMaxMixedEqualities) return Node::null();
  NodeManager* nm = nodeManager();
  std::vector<MixedRow> pivots;
  std::vector<VarList> pivotVars;
  // Substitutes the pivots into row; true when no real variable is left.
  auto reduce = [&](MixedRow& row)
  {
    for (size_t j = 0; j < pivots.size(); ++j)
    {
      Constant c = row.d_poly.coefficientOf(pivotVars[j]);
      if (c.isZero()) continue;
      Rational f = c.getValue()
                   / pivots[j].d_poly.coefficientOf(pivotVars[j]).getValue();
      row.d_poly = row.d_poly - pivots[j].d_poly * f;
      row.d_reasons.insert(row.d_reasons.end(), pivots[j].d_reasons.begin(),
                           pivots[j].d_reasons.end());
    }
    return !row.d_poly.isNonlinear() && row.d_poly.hasOnlyIntegerVariables();
  };
  bool fresh = n != d_fixedRealVarsSeen.get();
  d_fixedRealVarsSeen = n;
  for (size_t i = 0; i < n; ++i)
  {
    ArithVar v = d_fixedRealVars[i];
    if (!d_partialModel.boundsAreEqual(v)) continue;
    const DeltaRational& b = d_partialModel.getLowerBound(v);
    if (!b.deltaCoefficient().isZero()) continue;
    Polynomial value(Monomial(Constant::fromRational(b.standardPart())));
    MixedRow row{Polynomial(d_partialModel.asNode(v)) - value,
                 {fixedVariableExplanation(v)}};
    if (!reduce(row))
    {
      if (row.d_poly.isNonlinear()) continue;
      for (const Monomial& m : row.d_poly)
      {
        if (!m.isConstant() && !m.getVarList().isIntegral())
        {
          pivots.push_back(row);
          pivotVars.push_back(m.getVarList());
          break;
        }
      }
      continue;
    }
    if (!fresh) continue;
    Polynomial left = row.d_poly;
    Polynomial right = Polynomial::zero();
    if (left.hasConstantTerm())
    {
      Monomial c = left.getHead();
      left = left - Polynomial(c);
      right = Polynomial(Monomial(-c.getConstant()));
    }
    if (left.isZero())
    {
      // A non-zero constant: the rows are inconsistent over the reals,
      // which the simplex reports itself.
      continue;
    }
    Comparison eq = Comparison::mkComparison(nm, kind::EQUAL, left, right);
    Node reason = conjunctionOf(nm, row.d_reasons);
    if (eq.isBooleanConstant())
    {
      if (!eq.getNode().getConst<bool>()) return reason;
      continue;
    }
    if (d_mixedDioInputs.insert(eq.getNode()))
    {
      d_dioSolver.addInputEquality(eq, reason);
    }
  }
  // A real variable bounded on both sides whose row becomes an integer sum
  // d = q + c: no integer value of q may lie outside the bounds. Rows left
  // with one real variable r are paired on r, which eliminates it
  // (x - r and r - y both in (0, 1/2) put x - y in (0, 1)).
  // The conflict when no integer value of d lies in range; an equality for
  // the Diophantine solver when one does. reasons() explains both.
  auto checkRange = [&](const Polynomial& d, const Range& range,
                        auto reasons) -> Node
  {
    Rational c;
    Polynomial q = d;
    if (q.hasConstantTerm())
    {
      c = q.getHead().getCoefficient();
      q = q.getTail();
    }
    // k·q has integer coefficients with gcd 1, so it takes integer values.
    Rational k = Rational(q.denominatorLcm()) / Rational(q.numeratorGcd());
    Rational lo = (range.d_lo - c) * k;
    Rational hi = (range.d_hi - c) * k;
    Integer loInt = lo.isIntegral() && range.d_loStrict
                        ? lo.getNumerator() + Integer(1)
                        : lo.ceiling();
    Integer hiInt = hi.isIntegral() && range.d_hiStrict
                        ? hi.getNumerator() - Integer(1)
                        : hi.floor();
    if (loInt < hiInt) return Node::null();
    Node reason = conjunctionOf(nm, reasons());
    if (loInt > hiInt) return reason;
    Comparison eq = Comparison::mkComparison(
        nm, kind::EQUAL, q * k,
        Polynomial(Monomial(Constant::fromRational(Rational(loInt)))));
    if (!eq.isBooleanConstant() && d_mixedDioInputs.insert(eq.getNode()))
    {
      d_dioSolver.addInputEquality(eq, reason);
    }
    return Node::null();
  };
  // The bounds of v, then the fixed rows its row was reduced by.
  auto boundReasons = [&](ArithVar v, const std::vector<Node>& pivotReasons)
  {
    std::vector<Node> rs{Constraint::externalExplainByAssertions(
        nm, d_partialModel.getUpperBoundConstraint(v),
        d_partialModel.getLowerBoundConstraint(v))};
    rs.insert(rs.end(), pivotReasons.begin(), pivotReasons.end());
    return rs;
  };
  std::vector<Sandwich> sandwiches;
  for (auto it = d_partialModel.varBegin(), e = d_partialModel.varEnd();
       it != e; ++it)
  {
    ArithVar v = *it;
    if (d_partialModel.isInteger(v) || !d_partialModel.hasLowerBound(v)
        || !d_partialModel.hasUpperBound(v)
        || d_partialModel.boundsAreEqual(v))
    {
      continue;
    }
    const DeltaRational& lb = d_partialModel.getLowerBound(v);
    const DeltaRational& ub = d_partialModel.getUpperBound(v);
    // Bounds are c, c + δ (lower) and c, c - δ (upper); others are left.
    if (lb.deltaCoefficient().sgn() < 0 || ub.deltaCoefficient().sgn() > 0)
    {
      continue;
    }
    Range range{lb.standardPart(), ub.standardPart(),
                lb.deltaCoefficient().sgn() > 0,
                ub.deltaCoefficient().sgn() < 0};
    MixedRow row{Polynomial(d_partialModel.asNode(v)), {}};
    bool integral = reduce(row);
    if (row.d_poly.isNonlinear() || row.d_poly.isConstant()) continue;
    if (integral)
    {
      Node conflict = checkRange(row.d_poly, range, [&]()
                                 { return boundReasons(v, row.d_reasons); });
      if (!conflict.isNull()) return conflict;
      continue;
    }
    if (sandwiches.size() >= kMaxMixedEqualities) continue;
    std::vector<Monomial> reals;
    for (const Monomial& m : row.d_poly)
    {
      if (!m.isConstant() && !m.getVarList().isIntegral()) reals.push_back(m);
    }
    if (reals.size() != 1) continue;
    // The value of v is a·r + rest, so r = v/a - rest/a.
    Rational inv = Rational(1) / reals[0].getCoefficient();
    Polynomial rest = row.d_poly - Polynomial(reals[0]);
    Sandwich sw{v, reals[0].getVarList(), rest * inv, range.scaled(inv),
                std::move(row.d_reasons)};
    for (const Sandwich& other : sandwiches)
    {
      if (other.d_real.getNode() != sw.d_real.getNode()) continue;
      // v'/a' - rest'/a' = v/a - rest/a gives
      // rest'/a' - rest/a = v'/a' - v/a.
      Polynomial d = other.d_rest - sw.d_rest;
      if (d.isConstant()) continue;
      Range range2 = other.d_range.plus(sw.d_range.scaled(Rational(-1)));
      Node conflict = checkRange(d, range2, [&]()
      {
        std::vector<Node> rs = boundReasons(other.d_var, other.d_reasons);
        std::vector<Node> mine = boundReasons(sw.d_var, sw.d_reasons);
        rs.insert(rs.end(), mine.begin(), mine.end());
        return rs;
      });
      if (!conflict.isNull()) return conflict;
    }
    sandwiches.push_back(std::move(sw));
  }
  return Node::null();
}

Node TheoryArithPrivate::runDioSolver()
{
  NodeManager* nm = nodeManager();
  while (!d_fixedIntegerVars.empty())
  {
    ArithVar v = d_fixedIntegerVars.front();
    d_fixedIntegerVars.pop();
    // Queued when its bounds met; a later bound may have moved one of them
    // within the same context only to conflict, so check again.
    if (!d_partialModel.boundsAreEqual(v)) continue;
    Node orig = fixedVariableExplanation(v);
    Polynomial left(d_partialModel.asNode(v));
    Polynomial right(Monomial(Constant::fromRational(
        d_partialModel.getLowerBound(v).standardPart())));
    Comparison eq =
        Comparison::mkComparison(nm, kind::EQUAL, left, right);
    if (eq.isBooleanConstant())
    {
      // An equality over the integers without an integer solution.
      Assert(!eq.getNode().getConst<bool>());
      return orig;
    }
    d_dioSolver.addInputEquality(eq, orig);
  }
  Node mixed = addMixedEqualitiesToDio();
  if (!mixed.isNull()) return mixed;
  return d_dioSolver.findConflict();
}

TrustNode TheoryArithPrivate::makeDioCut()
{
  SumPair plane = SumPair::zero();
  {
    context::Context::ScopedPush speculative(context());
    for (auto it = d_partialModel.varBegin(), e = d_partialModel.varEnd();
         it != e; ++it)
    {
      ArithVar v = *it;
      if (!d_partialModel.isInteger(v)) continue;
      bool atBound = d_partialModel.cmpAssignmentLowerBound(v) == 0
                     || d_partialModel.cmpAssignmentUpperBound(v) == 0;
      if (!atBound || d_partialModel.boundsAreEqual(v)) continue;
      Comparison eq = assignmentEquality(v);
      if (eq.isBooleanConstant()) continue;
      d_dioSolver.addInputEquality(eq, eq.getNode());
    }
    plane = d_dioSolver.findCut();
  }
  if (plane.isZero()) return TrustNode::null();
  if (d_proofNodeManager != nullptr)
  {
    refuseArithProof("a cut of the Diophantine solver");
  }
  NodeManager* nm = nodeManager();
  Polynomial p = plane.getPolynomial();
  Polynomial c(Monomial(-plane.getConstant()));
  Comparison leq = Comparison::mkComparison(nm, kind::LEQ, p, c);
  Comparison geq = Comparison::mkComparison(nm, kind::GEQ, p, c);
  Node lemma = nm->mkNode(kind::OR, leq.getNode(), geq.getNode());
  return TrustNode::mkTrustLemma(rewrite(lemma), nullptr);
}

namespace
{

/** Rows longer than this are not cut: the cut is as long as the row. */
constexpr uint32_t kMaxGomoryRowLength = 64;
/** Cuts with a coefficient wider than this many bits are dropped, so that
 * cuts of cuts do not grow without bound. */
constexpr size_t kMaxGomoryBits = 128;

/** The fractional part r - floor(r), in [0, 1). */
Rational fractionalPart(const Rational& r) { return r - Rational(r.floor()); }

}  // namespace

TrustNode TheoryArithPrivate::makeGomoryCut()
{
  // For basic x with x = Σ a_j y_j, write each non-basic y_j as its bound
  // b_j plus or minus a slack t_j >= 0 (integral when y_j is an integer at
  // an integral bound): x = x0 - Σ ā_j t_j with x0 = Σ a_j b_j. When x is
  // integral and f0 = frac(x0) > 0, every integer point satisfies
  //   Σ_int  (f_j <= f0 ? f_j / f0 : (1 - f_j) / (1 - f0)) t_j
  //   + Σ_real (ā_j >= 0 ? ā_j / f0 : -ā_j / (1 - f0)) t_j >= 1
  // with f_j = frac(ā_j), while the current point (every t_j = 0) does not.
  NodeManager* nm = nodeManager();
  struct Term
  {
    ArithVar d_var;
    bool d_upper;
    Rational d_bound;
    Rational d_coeff;
  };
  for (auto b = d_tableau.beginBasic(), be = d_tableau.endBasic(); b != be;
       ++b)
  {
    ArithVar x = *b;
    if (!d_partialModel.isInteger(x) || d_partialModel.integralAssignment(x)
        || d_tableau.basicRowLength(x) > kMaxGomoryRowLength)
    {
      continue;
    }
    std::vector<Term> terms;
    ConstraintCPVec used;
    Rational x0;
    bool usable = true;
    for (const MatrixEntry& e : d_tableau.basicRow(x))
    {
      ArithVar y = e.getColVar();
      if (y == x) continue;
      bool upper;
      if (d_partialModel.cmpAssignmentLowerBound(y) == 0)
      {
        upper = false;
      }
      else if (d_partialModel.cmpAssignmentUpperBound(y) == 0)
      {
        upper = true;
      }
      else
      {
        usable = false;
        break;
      }
      ConstraintP c = upper ? d_partialModel.getUpperBoundConstraint(y)
                            : d_partialModel.getLowerBoundConstraint(y);
      const DeltaRational& v = c->getValue();
      // y >= l - δ or y <= u + δ does not give y >= l or y <= u.
      int ds = v.deltaCoefficient().sgn();
      if (upper ? ds > 0 : ds < 0)
      {
        usable = false;
        break;
      }
      const Rational& a = e.getCoefficient();
      x0 += a * v.standardPart();
      terms.push_back({y, upper, v.standardPart(), upper ? a : -a});
      used.push_back(c);
    }
    if (!usable) continue;
    Rational f0 = fractionalPart(x0);
    if (f0.isZero()) continue;
    Rational oneMinusF0 = Rational(1) - f0;
    Polynomial lhs = Polynomial::zero();
    Rational rhs(1);
    bool tooWide = false;
    for (Term& t : terms)
    {
      const Rational& abar = t.d_coeff;
      Rational g;
      if (d_partialModel.isInteger(t.d_var) && t.d_bound.isIntegral())
      {
        Rational fj = fractionalPart(abar);
        g = fj <= f0 ? fj / f0 : (Rational(1) - fj) / oneMinusF0;
      }
      else
      {
        g = abar.sgn() >= 0 ? abar / f0 : -abar / oneMinusF0;
      }
      if (g.isZero()) continue;
      if (g.getNumeratorLength() > kMaxGomoryBits
          || g.getDenominatorLength() > kMaxGomoryBits)
      {
        tooWide = true;
        break;
      }
      // t = y - b at a lower bound, b - y at an upper one.
      Rational gy = t.d_upper ? -g : g;
      lhs = lhs + Polynomial(d_partialModel.asNode(t.d_var)) * gy;
      rhs += gy * t.d_bound;
    }
    if (tooWide || lhs.isConstant()) continue;
    if (d_proofNodeManager != nullptr)
    {
      refuseArithProof("a mixed-integer cut");
    }
    Comparison cut = Comparison::mkComparison(
        nm, kind::GEQ, lhs, Polynomial(Monomial(Constant::fromRational(rhs))));
    Node premise = Constraint::externalExplainByAssertions(nm, used);
    std::vector<Node> disjuncts;
    if (premise.getKind() == kind::AND)
    {
      for (const Node& p : premise) disjuncts.push_back(p.notNode());
    }
    else
    {
      disjuncts.push_back(premise.notNode());
    }
    disjuncts.push_back(cut.getNode());
    ++d_statistics.d_gomoryCuts;
    return TrustNode::mkTrustLemma(
        rewrite(nm->mkNode(kind::OR, disjuncts)), nullptr);
  }
  return TrustNode::null();
}

bool TheoryArithPrivate::dioTurnDue()
{
  if (d_dioTurnCounter <= 0)
  {
    ++d_dioTurnCounter;
    if (d_dioTurnCounter >= 0)
    {
      d_dioTurnCounter = static_cast<int32_t>(options().arith.dioTurns);
    }
    return false;
  }
  --d_dioTurnCounter;
  if (d_dioTurnCounter == 0)
  {
    d_dioTurnCounter = -static_cast<int32_t>(options().arith.rrTurns);
  }
  return true;
}

bool TheoryArithPrivate::hasFreshArithLiteral(TNode n) const
{
  // Iterative: lemmas can nest Boolean connectives deeply.
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    switch (cur.getKind())
    {
      case kind::LT:
      case kind::LEQ:
      case kind::GT:
      case kind::GEQ:
        if (!d_valuation.isSatLiteral(cur)) return true;
        continue;
      case kind::EQUAL:
        if (!cur[0].getType().isBoolean())
        {
          if (!d_valuation.isSatLiteral(cur)) return true;
          continue;
        }
        break;
      default:
        if (!cur.getType().isBoolean()) continue;
        break;
    }
    // Children in order: pushed last first.
    for (size_t i = cur.getNumChildren(); i-- > 0;) stack.push_back(cur[i]);
  }
  return false;
}

void TheoryArithPrivate::ppStaticLearn(TNode n, std::vector<TrustNode>& learned)
{
  ScopedStatisticTimer timer(d_statistics.d_staticLearningTimer);
  d_staticLearner.staticLearning(n, learned);
}

bool TheoryArithPrivate::ppAssert(TrustNode tin,
                                  TrustSubstitutionMap& outSubstitutions)
{
  ScopedStatisticTimer timer(d_statistics.d_simplifyTimer);
  TNode n = tin.getNode();
  Kind k = n.getKind();
  if (k == kind::EQUAL && theoryOfType(n[0].getType()) == THEORY_ARITH)
  {
    Comparison cmp(n);
    if (!cmp.isNormalComparison()) return false;
    Polynomial left = cmp.getLeft();
    Monomial head = left.getHead();
    VarList vl = head.getVarList();
    if (!vl.empty() && vl.size() == 1 && vl.getNode().isVar()
        && (!vl.isIntegral() || head.getCoefficient().isOne()))
    {
      Node x = vl.getNode();
      Polynomial right = cmp.getRight();
      Node e = right.getNode();
      if (e.getType().isInteger() && !x.getType().isInteger())
      {
        e = nodeManager()->mkNode(kind::TO_REAL, e);
      }
      size_t size = right.isSingleton() ? 1 : right.size();
      // The head monomial must be the whole left side: c·x = e solves x
      // only for c = 1 (integers) or by division (reals).
      if (left.isSingleton() && size <= options().arith.ppAssertMaxSubSize
          && head.getCoefficient().isOne() && d_valuation.isLegalElimination(x, e))
      {
        outSubstitutions.addSubstitutionSolved(x, e, tin);
        return true;
      }
    }
    return false;
  }
  if ((k == kind::LT || k == kind::LEQ || k == kind::GT || k == kind::GEQ)
      && n[0].isVar())
  {
    d_staticLearner.addBound(n);
  }
  return false;
}

}  // namespace quzo::internal::theory::arith::linear
