/* The statistics of one solver engine. */
#include "smt/solver_engine_stats.h"

#include "util/statistics_registry.h"

namespace quzo::internal::smt
{

SolverEngineStatistics::SolverEngineStatistics(StatisticsRegistry& sr,
                                               const std::string& name)
    : d_definitionExpansionTime(
          sr.registerTimer(name + "definitionExpansionTime", true)),
      d_numConstantProps(sr.registerInt(name + "numConstantProps", true)),
      d_numAssertionsPre(
          sr.registerInt(name + "numAssertionsPreITERemoval", true)),
      d_numAssertionsPost(
          sr.registerInt(name + "numAssertionsPostITERemoval", true)),
      d_checkModelTime(sr.registerTimer(name + "checkModelTime", true)),
      d_checkUnsatCoreTime(
          sr.registerTimer(name + "checkUnsatCoreTime", true)),
      d_solveTime(sr.registerTimer(name + "solveTime", true)),
      d_pushPopTime(sr.registerTimer(name + "pushPopTime", true)),
      d_processAssertionsTime(
          sr.registerTimer(name + "processAssertionsTime", true)),
      d_simplifiedToFalse(sr.registerInt(name + "simplifiedToFalse", true))
{
}

}  // namespace quzo::internal::smt
