/*
 * The theory model: the candidate model that the theories fill after a
 * satisfiable check. Model construction is not built yet; this declares what
 * the theory layer calls, and every call raises an exception saying so.
 */
#ifndef QUZO__THEORY__THEORY_MODEL_H
#define QUZO__THEORY__THEORY_MODEL_H

#include <set>

#include "expr/kind.h"
#include "expr/node.h"

namespace quzo::internal::theory
{

namespace eq
{
class EqualityEngine;
}

class TheoryModel
{
 public:
  virtual ~TheoryModel();
  /**
   * Copies the classes of ee restricted to termSet into the model; false
   * when the model becomes inconsistent.
   */
  bool assertEqualityEngine(const eq::EqualityEngine* ee,
                            const std::set<Node>* termSet);
  bool isLegalElimination(TNode x, TNode val);
  /** The value of n in the model. */
  Node getValue(TNode n) const;
  void setUnevaluatedKind(Kind k);
  void setSemiEvaluatedKind(Kind k);
  void setIrrelevantKind(Kind k);
  /** The kinds that model construction ignores. */
  const std::set<Kind>& getIrrelevantKinds() const;
};

}  // namespace quzo::internal::theory

#endif
