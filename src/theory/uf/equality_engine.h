/*
 * The congruence-closure engine of the theories. Not built yet: this
 * declares the operations that the theory layer calls, and every call raises
 * an exception saying that the engine is not available.
 */
#ifndef QUZO__THEORY__UF__EQUALITY_ENGINE_H
#define QUZO__THEORY__UF__EQUALITY_ENGINE_H

#include <vector>

#include "expr/node.h"
#include "expr/theory_id.h"

namespace quzo::internal::theory::eq
{

class ProofEqEngine;

/** The merge reason of an equality asserted from outside the engine. */
inline constexpr unsigned MERGED_THROUGH_EQUALITY = 1;

class EqualityEngine
{
 public:
  virtual ~EqualityEngine();
  bool hasTerm(TNode t) const;
  void addTermInternal(TNode t, bool isOperator = false);
  void addTriggerPredicate(TNode predicate);
  void addTriggerTerm(TNode t, TheoryId tag);
  bool isTriggerTerm(TNode t, TheoryId tag) const;
  TNode getTriggerTermRepresentative(TNode t, TheoryId tag) const;
  TNode getRepresentative(TNode t) const;
  bool areEqual(TNode a, TNode b) const;
  bool areDisequal(TNode a, TNode b, bool ensureProof) const;
  bool assertEquality(TNode eq, bool polarity, TNode reason, unsigned pid);
  bool assertPredicate(TNode p, bool polarity, TNode reason, unsigned pid);
  void explainLit(TNode lit, std::vector<TNode>& assumptions);
  Node mkExplainLit(TNode lit);
  ProofEqEngine* getProofEqualityEngine();
  void setProofEqualityEngine(ProofEqEngine* pfee);
};

/** Iterates one class of an engine, starting at its representative. */
class EqClassIterator
{
 public:
  EqClassIterator(Node rep, const EqualityEngine* ee);
  Node operator*() const;
  bool isFinished() const;
  EqClassIterator& operator++();
};

}  // namespace quzo::internal::theory::eq

#endif
