/* The SAT-solver factory. */
#include "prop/sat_solver_factory.h"

#include "prop/minisat/minisat.h"

namespace quzo::internal::prop
{

CDCLTSatSolver* SatSolverFactory::createCDCLTMinisat(
    Env& env, StatisticsRegistry& registry)
{
  return new MinisatSatSolver(env, registry);
}

}  // namespace quzo::internal::prop
