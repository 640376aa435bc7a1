/*
 * The interface of an approximate (floating-point) LP and MIP solver that
 * the linear arithmetic core could hand its problem to, and whose
 * branch-and-cut log (cut_log.h) it would replay with exact arithmetic.
 *
 * No LP library is part of this system: isAvailable answers false, the
 * callers never make a solver, and the factory raises an internal error if
 * it is reached all the same.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__APPROX_SIMPLEX_H
#define QUZO__THEORY__ARITH__LINEAR__APPROX_SIMPLEX_H

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <utility>
#include <vector>

#include "theory/arith/delta_rational.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/dense_map.h"
#include "util/rational.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{
class StatisticsRegistry;
}

namespace quzo::internal::theory::arith::linear
{

class ArithVariables;
class CutInfo;
class TreeLog;
class TreeLogNode;

/** The result of one approximate MIP run. */
enum MipOutcome : uint32_t
{
#define QUZO_MIP_OUTCOME(id, text) id,
#include "theory/arith/linear/mip_outcome.def"
};
/** The name of an outcome; "Unexpected Mip Value!" for other values. */
std::ostream& operator<<(std::ostream& out, MipOutcome o);

/** The result of one approximate LP relaxation run. */
enum class RelaxationStatus : int
{
  Undecided = 0,
  Feasible = 1,
  Infeasible = 2,
  Exhausted = 3
};

/** A proposed solution: a target basis and a value per variable. */
struct SimplexSolution
{
  DenseSet d_newBasis;
  DenseMap<DeltaRational> d_newValues;
};

/** The statistics an approximate solver reports into. */
class ApproximateStatistics
{
 public:
  explicit ApproximateStatistics(StatisticsRegistry& reg);

  StatisticInt d_branchMaxDepth;
  StatisticInt d_branchesMaxOnAVar;
  StatisticTimer d_gaussianElimConstructTime;
  StatisticInt d_gaussianElimConstruct;
  StatisticAverage d_averageGuesses;
};

class ApproximateSimplex
{
 public:
  /** Whether an approximate solver can be made: never in this system. */
  static bool isAvailable();
  /**
   * A new solver for the variables of the core, owned by the caller.
   * @throws Exception always: no LP library is part of this system
   */
  static ApproximateSimplex* mkApproximateSimplexSolver(
      const ArithVariables& vars, TreeLog& log, ApproximateStatistics& stats);

  virtual ~ApproximateSimplex();

  virtual void limitBranchDepth(int depth) = 0;
  /** The variable branched on at the node; -1 for none. */
  virtual int branchVariableOf(const TreeLogNode& n) const = 0;
  /** An exact rational near a floating value, if one is found. */
  virtual std::optional<Rational> rationalNear(double d) const = 0;
  /** Reconstructs and explains a cut of the node, when it can. */
  virtual void attemptCut(int nodeId, CutInfo& cut) = 0;
  /** The cuts of the node (after its selection was applied). */
  virtual std::vector<const CutInfo*> cutsAt(const TreeLogNode& n) const = 0;
  virtual void limitPivots(int pivots) = 0;
  virtual std::vector<std::pair<ArithVar, Rational>> guessCoefficients() = 0;
  virtual void useCoefficients(
      const std::vector<std::pair<ArithVar, Rational>>& coeffs) = 0;
  virtual void setBranchCap(int cap) = 0;
  virtual RelaxationStatus solveRelaxation() = 0;
  virtual MipOutcome solveMip(bool activelyLog) = 0;
  virtual SimplexSolution mipSolution() = 0;
  virtual SimplexSolution relaxationSolution() = 0;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
