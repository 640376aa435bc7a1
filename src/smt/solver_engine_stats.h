/*
 * The statistics of one solver engine, registered as internal statistics
 * under the prefix "smt::SolverEngine::". The SMT solver and its parts
 * update most of them; the engine times model and unsat-core checks.
 */
#ifndef QUZO__SMT__SOLVER_ENGINE_STATS_H
#define QUZO__SMT__SOLVER_ENGINE_STATS_H

#include <string>

#include "util/statistics_stats.h"

namespace quzo::internal
{

class StatisticsRegistry;

namespace smt
{

struct SolverEngineStatistics
{
  SolverEngineStatistics(StatisticsRegistry& sr,
                         const std::string& name = "smt::SolverEngine::");
  /** Time spent expanding definitions outside preprocessing. */
  StatisticTimer d_definitionExpansionTime;
  /** Constants propagated during preprocessing. */
  StatisticInt d_numConstantProps;
  /** Assertions before and after early ITE removal. */
  StatisticInt d_numAssertionsPre;
  StatisticInt d_numAssertionsPost;
  /** Time spent checking models after sat answers. */
  StatisticTimer d_checkModelTime;
  /** Time spent checking unsat cores after unsat answers. */
  StatisticTimer d_checkUnsatCoreTime;
  /** Time spent in the search. */
  StatisticTimer d_solveTime;
  /** Time spent pushing and popping the propositional context. */
  StatisticTimer d_pushPopTime;
  /** Time spent preprocessing. */
  StatisticTimer d_processAssertionsTime;
  /** Preprocessings that ended in the assertion false. */
  StatisticInt d_simplifiedToFalse;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
