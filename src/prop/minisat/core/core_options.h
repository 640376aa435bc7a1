/*
 * Everything the SAT core and its simplifier are configured by, as one
 * plain record. Its values come from the solver's options (the option table
 * holds the defaults, also of the tunables that no option name reaches); a
 * pure SAT front end or a test starts from the default options and changes
 * fields directly.
 */
#ifndef QUZO__PROP__MINISAT__CORE__CORE_OPTIONS_H
#define QUZO__PROP__MINISAT__CORE__CORE_OPTIONS_H

#include <cstdint>

namespace quzo::internal
{
class Options;
}

namespace quzo::internal::Minisat
{

/** How a learned clause is shortened before it is stored. */
enum class ConflictMinimisation
{
  /** As derived. */
  NONE,
  /** Literals implied by the others removed, recursively through reasons
   * (Sörensson and Biere, "Minimizing learned clauses", SAT 2009). */
  RECURSIVE,
};

/** Which polarities of undone assignments become the preferred ones. */
enum class PhaseSaving
{
  NONE,
  /** Only those of the literals after the first of the last level undone. */
  LIMITED,
  /** All of them (Pipatsrisawat and Darwiche, "A lightweight component
   * caching scheme for satisfiability solvers", SAT 2007). */
  FULL,
};

struct CoreOptions
{
  /** The values of the given options. */
  explicit CoreOptions(const Options& options);
  /** The values of the default options. */
  CoreOptions();

  // Read when the core is built.

  /** produce-unsat-cores: keep false literals, restrict clause levels. */
  bool produceUnsatCores;
  /** incremental (the system option; with unsat cores, clauses are kept at
   * the current assertion level). */
  bool incremental;
  /** minisat-simplification is not "none". */
  bool simplification;
  /** minisat-simplification is "all" (not "clause-elim"). */
  bool variableElimination;
  /** minisat-dump-dimacs: a solve writes DIMACS to stdout and answers
   * unknown. */
  bool dumpDimacs;
  /** The seed of the core's generator when satRandomSeed is 0. */
  uint64_t defaultSeed;
  /** Initial variable activities are small random numbers, not 0. */
  bool randomInitialActivity;
  ConflictMinimisation conflictMinimisation;
  /** The fraction of the clause arena that may be wasted before the
   * arena is compacted. */
  double garbageFraction;
  /** The simplifier's asymmetric branching and implied-clause check. */
  bool asymmetricBranching;
  bool impliedClauseCheck;
  /** How many more clauses than it removes a variable elimination may add. */
  int64_t eliminationGrowth;
  /** Variables whose elimination makes a longer resolvent, and clauses
   * longer than this, are left alone; -1 for no limit. */
  int64_t resolventLimit;
  int64_t subsumptionLimit;
  /** The arena waste allowed while simplifying. */
  double simpGarbageFraction;

  // Copied into the core before every solve (Solver::applySearchOptions).

  /** verbosity: the core prints its progress when above 0. */
  int64_t verbosity;
  /** random-freq */
  double randomFreq;
  /** restart-int-base, at least 1; an interval of 2^31 or more conflicts
   * never restarts. */
  uint64_t restartIntBase;
  /** restart-int-inc */
  double restartIntInc;
  /** Luby restarts (Luby, Sinclair and Zuckerman, "Optimal speedup of Las
   * Vegas algorithms", 1993); else the interval grows geometrically. */
  bool lubyRestarts;
  /** sat-random-seed, below 2^31 - 1 (the modulus of the core's
   * generator); 0 keeps the core's own seed. */
  uint64_t satRandomSeed;
  PhaseSaving phaseSaving;
  /** The variable and clause activity decay factors. */
  double varDecay;
  double clauseDecay;
};

}  // namespace quzo::internal::Minisat

#endif
