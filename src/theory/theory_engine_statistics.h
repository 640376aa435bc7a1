/*
 * The theory engine's statistics about its check loop and theory
 * combination, registered under fixed names that users see.
 */
#ifndef QUZO__THEORY__THEORY_ENGINE_STATISTICS_H
#define QUZO__THEORY__THEORY_ENGINE_STATISTICS_H

#include "util/statistics_stats.h"

namespace quzo::internal
{

class StatisticsRegistry;

namespace theory
{

struct TheoryEngineStatistics
{
  /** Registers the five statistics, in this order (finding existing ones). */
  explicit TheoryEngineStatistics(StatisticsRegistry& sr);

  /** Time spent combining theories. */
  StatisticTimer d_combineTheoriesTime;
  /** Passes of the check loop at an effort other than full. */
  StatisticInt d_stdEffortChecks;
  /** Passes of the check loop at full effort. */
  StatisticInt d_fullEffortChecks;
  /** Calls of theory combination. */
  StatisticInt d_combineTheoriesCalls;
  /** Last-call passes. */
  StatisticInt d_lcEffortChecks;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
