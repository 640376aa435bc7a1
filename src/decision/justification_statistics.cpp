/* The statistics of the justification strategy. */
#include "decision/justification_statistics.h"

#include "util/statistics_registry.h"

namespace quzo::internal::decision
{

JustificationStatistics::JustificationStatistics(StatisticsRegistry& sr)
    : d_numStatusNoDecision(
          sr.registerInt("JustifyStrategy::StatusNoDecision", true)),
      d_numStatusDecision(
          sr.registerInt("JustifyStrategy::StatusDecision", true)),
      d_numStatusBacktrack(
          sr.registerInt("JustifyStrategy::StatusBacktrack", true)),
      d_maxStackSize(sr.registerInt("JustifyStrategy::MaxStackSize", true)),
      d_maxAssertionsSize(
          sr.registerInt("JustifyStrategy::MaxAssertionsSize", true)),
      d_maxSkolemDefsSize(
          sr.registerInt("JustifyStrategy::MaxSkolemDefsSize", true))
{
}

}  // namespace quzo::internal::decision
