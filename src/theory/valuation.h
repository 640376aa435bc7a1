/*
 * The handle through which a theory, its state and its solvers ask the
 * theory engine about the current search: SAT values, equality statuses,
 * model values, literals, decisions, entailment and relevance. A value type;
 * copying it copies the handle. Every operation forwards to the engine; only
 * getModel, getSortInference and the three kind setters tolerate a handle
 * without engine, the others need one.
 */
#ifndef QUZO__THEORY__VALUATION_H
#define QUZO__THEORY__VALUATION_H

#include <utility>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "options/modes.h"
#include "theory/theory_engine_interface.h"

namespace quzo::internal
{

class SortInference;

namespace theory
{

class TheoryModel;

class Valuation
{
 public:
  explicit Valuation(TheoryEngineInterface* engine) : d_engine(engine) {}

  bool isSatLiteral(TNode n) const;
  /**
   * The SAT value of a literal as a Boolean constant, or the null node when
   * it is unassigned; a negation gets the opposite value of its atom.
   */
  Node getSatValue(TNode n) const;
  bool hasSatValue(TNode n, bool& value) const;
  bool hasSatValue(TNode n) const;
  EqualityStatus getEqualityStatus(TNode a, TNode b);
  Node getCandidateModelValue(TNode var);
  /** Null without an engine. */
  TheoryModel* getModel() const;
  /** Null without an engine. */
  SortInference* getSortInference();
  /* Mark a kind for model construction; nothing without engine or model. */
  void setUnevaluatedKind(Kind k);
  void setSemiEvaluatedKind(Kind k);
  void setIrrelevantKind(Kind k);
  Node ensureLiteral(TNode n);
  Node getPreprocessedTerm(TNode n);
  Node getPreprocessedTerm(TNode n, std::vector<Node>& skAsserts,
                           std::vector<Node>& sks);
  bool isDecision(Node lit) const;
  bool isFixed(TNode lit) const;
  std::pair<bool, Node> entailmentCheck(options::TheoryOfMode mode, TNode lit);
  bool needCheck() const;
  bool isRelevant(Node lit) const;
  bool isLegalElimination(TNode x, TNode val);
  /** The facts of the theory tid. */
  FactList::const_iterator factsBegin(TheoryId tid);
  FactList::const_iterator factsEnd(TheoryId tid);

  TheoryEngineInterface* getEngine() const { return d_engine; }

 private:
  /** Reaches the engine; a handle without one here is a broken invariant. */
  TheoryEngineInterface* engine() const;

  TheoryEngineInterface* d_engine;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
