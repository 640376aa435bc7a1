/* The solver engine's statistics record. */
#include "smt/solver_engine_statistics.h"

#include "util/statistics_registry.h"

namespace quzo::internal::smt
{

SolverEngineStatistics::SolverEngineStatistics(StatisticsRegistry& sr,
                                               const std::string& prefix)
    : d_definitionExpansionTime(
          sr.registerTimer(prefix + "definitionExpansionTime", true)),
      d_numConstantProps(sr.registerInt(prefix + "numConstantProps", true)),
      d_numAssertionsPre(
          sr.registerInt(prefix + "numAssertionsPreITERemoval", true)),
      d_numAssertionsPost(
          sr.registerInt(prefix + "numAssertionsPostITERemoval", true)),
      d_checkModelTime(sr.registerTimer(prefix + "checkModelTime", true)),
      d_checkUnsatCoreTime(
          sr.registerTimer(prefix + "checkUnsatCoreTime", true)),
      d_solveTime(sr.registerTimer(prefix + "solveTime", true)),
      d_pushPopTime(sr.registerTimer(prefix + "pushPopTime", true)),
      d_processAssertionsTime(
          sr.registerTimer(prefix + "processAssertionsTime", true)),
      d_simplifiedToFalse(sr.registerInt(prefix + "simplifiedToFalse", true))
{
}

}  // namespace quzo::internal::smt
