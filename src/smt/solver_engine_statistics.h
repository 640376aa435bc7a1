/*
 * The statistics record of one solver engine, shared by reference with the
 * SMT solver, the preprocessor and the assertion processing. Every entry is
 * an internal statistic named "smt::SolverEngine::" followed by its name.
 */
#ifndef QUZO__SMT__SOLVER_ENGINE_STATISTICS_H
#define QUZO__SMT__SOLVER_ENGINE_STATISTICS_H

#include <string>

#include "util/statistics_stats.h"

namespace quzo::internal
{

class StatisticsRegistry;

namespace smt
{

struct SolverEngineStatistics
{
  /** Registers the ten statistics under prefix (normally
   * "smt::SolverEngine::"). */
  SolverEngineStatistics(StatisticsRegistry& sr, const std::string& prefix);

  StatisticTimer d_definitionExpansionTime;
  StatisticInt d_numConstantProps;
  StatisticInt d_numAssertionsPre;
  StatisticInt d_numAssertionsPost;
  StatisticTimer d_checkModelTime;
  StatisticTimer d_checkUnsatCoreTime;
  StatisticTimer d_solveTime;
  StatisticTimer d_pushPopTime;
  StatisticTimer d_processAssertionsTime;
  StatisticInt d_simplifiedToFalse;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
