/*
 * The one place where SAT back ends are made; callers see only the SAT
 * solver interfaces.
 */
#ifndef QUZO__PROP__SAT_SOLVER_FACTORY_H
#define QUZO__PROP__SAT_SOLVER_FACTORY_H

namespace quzo::internal
{

class Env;
class StatisticsRegistry;

namespace prop
{

class CDCLTSatSolver;

class SatSolverFactory
{
 public:
  /**
   * A new MiniSat back end for the CDCL(T) search, owned by the caller; its
   * core is built by initialize.
   */
  static CDCLTSatSolver* createCDCLTMinisat(Env& env,
                                            StatisticsRegistry& registry);
};

}  // namespace prop
}  // namespace quzo::internal

#endif
