/*
 * The values of formulas under the current partial assignment, as the
 * justification strategy sees them: theory atoms are read from the SAT
 * solver once per SAT context level; connectives have only the values the
 * strategy recorded for them.
 */
#ifndef QUZO__DECISION__JUSTIFY_VALUE_CACHE_H
#define QUZO__DECISION__JUSTIFY_VALUE_CACHE_H

#include "context/cdinsert_hashmap.h"
#include "expr/node.h"
#include "prop/sat_solver_types.h"

namespace quzo::internal
{

namespace prop
{
class CDCLTSatSolver;
class CnfStream;
}  // namespace prop

namespace decision
{

class JustifyValueCache
{
 public:
  /** Neither the SAT solver nor the CNF stream is owned. */
  JustifyValueCache(context::Context* c, prop::CDCLTSatSolver* satSolver,
                    prop::CnfStream* cnfStream);
  JustifyValueCache(const JustifyValueCache&) = delete;
  JustifyValueCache& operator=(const JustifyValueCache&) = delete;

  /**
   * The value of the formula (through one NOT): a recorded value, else for
   * a theory atom its SAT value (cached when known), else unknown.
   */
  prop::SatValue lookup(TNode n);
  /** Records the value of a formula that is no negation; a formula that
   * has a value keeps it. */
  void record(TNode n, prop::SatValue v);
  bool hasValue(TNode n) const { return d_values.contains(n); }

 private:
  /** Values of the current SAT context levels; keys are never NOT nodes. */
  context::CDInsertHashMap<Node, prop::SatValue> d_values;
  prop::CDCLTSatSolver* d_satSolver;
  prop::CnfStream* d_cnfStream;
};

/** True and false swap; unknown stays. */
prop::SatValue invertValue(prop::SatValue v);

}  // namespace decision
}  // namespace quzo::internal

#endif
