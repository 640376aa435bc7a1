/* The theory engine's statistics. */
#include "theory/theory_engine_statistics.h"

#include "util/statistics_registry.h"

namespace quzo::internal::theory
{

TheoryEngineStatistics::TheoryEngineStatistics(StatisticsRegistry& sr)
    : d_combineTheoriesTime(
          sr.registerTimer("TheoryEngine::combineTheoriesTime", true)),
      d_stdEffortChecks(sr.registerInt("TheoryEngine::Checks_Standard", true)),
      d_fullEffortChecks(sr.registerInt("TheoryEngine::Checks_Full", true)),
      d_combineTheoriesCalls(
          sr.registerInt("TheoryEngine::combineTheoriesCalls", true)),
      d_lcEffortChecks(sr.registerInt("TheoryEngine::Checks_Last_Call", true))
{
}

}  // namespace quzo::internal::theory
