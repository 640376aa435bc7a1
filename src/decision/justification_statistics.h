/* The statistics of the justification strategy. */
#ifndef QUZO__DECISION__JUSTIFICATION_STATISTICS_H
#define QUZO__DECISION__JUSTIFICATION_STATISTICS_H

#include "util/statistics_stats.h"

namespace quzo::internal
{

class StatisticsRegistry;

namespace decision
{

class JustificationStatistics
{
 public:
  /** Registers the six statistics as internal ones. */
  explicit JustificationStatistics(StatisticsRegistry& sr);

  /** Main-list formulas justified (or valued) without a decision. */
  StatisticInt d_numStatusNoDecision;
  /** Main-list formulas justified after at least one decision. */
  StatisticInt d_numStatusDecision;
  /** Main-list formulas during whose justification the search backtracked. */
  StatisticInt d_numStatusBacktrack;
  StatisticInt d_maxStackSize;
  StatisticInt d_maxAssertionsSize;
  StatisticInt d_maxSkolemDefsSize;
};

}  // namespace decision
}  // namespace quzo::internal

#endif
