/*
 * The system options that the SAT core and its simplifier read, as one plain
 * record. The MiniSat back end fills it from the solver's options; a pure SAT
 * front end or a test fills it directly.
 */
#ifndef QUZO__PROP__MINISAT__CORE__CORE_OPTIONS_H
#define QUZO__PROP__MINISAT__CORE__CORE_OPTIONS_H

#include <cstdint>

namespace quzo::internal::Minisat
{

struct CoreOptions
{
  // Read when the core is built.

  /** produce-unsat-cores: keep false literals, restrict clause levels. */
  bool produceUnsatCores = false;
  /** incremental (the system option; with unsat cores, clauses are kept at
   * the current assertion level). */
  bool incremental = true;
  /** minisat-simplification is not "none". */
  bool simplification = true;
  /** minisat-simplification is "all" (not "clause-elim"). */
  bool variableElimination = true;
  /** minisat-dump-dimacs: a solve writes DIMACS to stdout and answers
   * unknown. */
  bool dumpDimacs = false;

  // Copied into the core before every solve (Solver::applySearchOptions).

  /** verbosity: the core prints its progress when above 0. */
  int64_t verbosity = 0;
  /** random-freq */
  double randomFreq = 0.0;
  /** restart-int-base, at least 1; an interval of 2^31 or more conflicts
   * never restarts. */
  uint64_t restartIntBase = 25;
  /** restart-int-inc */
  double restartIntInc = 3.0;
  /** sat-random-seed, below 2^31 - 1 (the modulus of the core's
   * generator); 0 keeps the core's own seed. */
  uint64_t satRandomSeed = 0;
  /** The propositional variable and clause decay settings. */
  double varDecay = 0.95;
  double clauseDecay = 0.999;
};

}  // namespace quzo::internal::Minisat

#endif
