/* The SAT core's configuration, read from the solver's options. */
#include "prop/minisat/core/core_options.h"

#include "options/options.h"

namespace quzo::internal::Minisat
{

CoreOptions::CoreOptions() : CoreOptions(Options()) {}

CoreOptions::CoreOptions(const Options& options)
{
  const auto& prop = options.prop;
  produceUnsatCores = options.smt.produceUnsatCores;
  incremental = options.base.incremental ||
                options.decision.decision != options::DecisionMode::INTERNAL;
  simplification =
      prop.minisatSimplification != options::MinisatSimpMode::NONE;
  variableElimination =
      prop.minisatSimplification == options::MinisatSimpMode::ALL;
  dumpDimacs = prop.minisatDumpDimacs;
  defaultSeed = prop.satDefaultSeed;
  randomInitialActivity = prop.satRandomInitialActivity;
  conflictMinimisation = prop.satRecursiveMinimisation
                             ? ConflictMinimisation::RECURSIVE
                             : ConflictMinimisation::NONE;
  garbageFraction = prop.satGarbageFraction;
  asymmetricBranching = prop.simpAsymmetricBranching;
  impliedClauseCheck = prop.simpImpliedClauseCheck;
  eliminationGrowth = prop.simpEliminationGrowth;
  resolventLimit = prop.simpResolventLimit;
  subsumptionLimit = prop.simpSubsumptionLimit;
  simpGarbageFraction = prop.simpGarbageFraction;
  verbosity = options.base.verbosity;
  randomFreq = prop.randomFreq;
  restartIntBase = prop.restartIntBase;
  restartIntInc = prop.restartIntInc;
  lubyRestarts = prop.satLubyRestarts;
  satRandomSeed = prop.satRandomSeed;
  phaseSaving = prop.satPhaseSaving <= 0   ? PhaseSaving::NONE
                : prop.satPhaseSaving == 1 ? PhaseSaving::LIMITED
                                           : PhaseSaving::FULL;
  varDecay = prop.varActivityDecay;
  clauseDecay = prop.clauseActivityDecay;
}

}  // namespace quzo::internal::Minisat
