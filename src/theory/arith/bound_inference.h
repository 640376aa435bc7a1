/*
 * Bound inference: reads arithmetic literals as constant bounds on terms and
 * keeps, per term, the tightest lower and upper bound seen, each with the
 * bound as a rewritten literal and the literal it came from. When both
 * bounds meet at one value, both literals are the rewritten equality.
 *
 * The map is not context-dependent: its owner decides when the bounds go
 * stale (and clears them).
 */
#ifndef QUZO__THEORY__ARITH__BOUND_INFERENCE_H
#define QUZO__THEORY__ARITH__BOUND_INFERENCE_H

#include <iosfwd>
#include <map>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal::theory::arith
{

/** The bounds of one term; a null value means no bound on that side. */
struct VarBounds
{
  Node lowerValue;
  bool lowerStrict = true;
  Node lowerLiteral;
  Node lowerSource;
  Node upperValue;
  bool upperStrict = true;
  Node upperLiteral;
  Node upperSource;
};
std::ostream& operator<<(std::ostream& out, const VarBounds& vb);

class BoundInference : protected EnvObj
{
 public:
  explicit BoundInference(Env& env);

  /**
   * Reads lit as a bound. With onlyVariables, only bounds x ~ c on a single
   * variable x with coefficient 1 are read.
   * @return whether lit was read as a bound (also when nothing changed)
   */
  bool addLiteral(const Node& lit, bool onlyVariables = false);
  /** The bounds of t; empty bounds when t has none (nothing is added). */
  VarBounds boundsOf(const Node& t) const;
  /** All bounds, in node order of the terms. */
  const std::map<Node, VarBounds>& allBounds() const { return d_bounds; }
  void clear() { d_bounds.clear(); }
  /**
   * Replaces every element of the list that is one of the bound literals by
   * the literal it came from; a shared equality stands for both sources,
   * the second of which is appended at the end.
   */
  void mapToSources(std::vector<Node>& lits) const;

 private:
  VarBounds& entryFor(const Node& t) { return d_bounds[t]; }
  void tightenLower(const Node& source, const Node& t, const Node& v,
                    bool strict);
  void tightenUpper(const Node& source, const Node& t, const Node& v,
                    bool strict);

  std::map<Node, VarBounds> d_bounds;
};
std::ostream& operator<<(std::ostream& out, const BoundInference& bi);

}  // namespace quzo::internal::theory::arith

#endif
