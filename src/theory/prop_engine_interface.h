/*
 * What the theory engine asks of the propositional engine: whether a term
 * has a SAT literal and its value, lemmas to convert into clauses, phase
 * preferences, the preprocessed form of terms, and decision information.
 * The propositional engine implements this interface; the theory engine sees
 * nothing else of it, so that tests can drive the engine with a fake.
 */
#ifndef QUZO__THEORY__PROP_ENGINE_INTERFACE_H
#define QUZO__THEORY__PROP_ENGINE_INTERFACE_H

#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "theory/inference_id.h"
#include "theory/lemma_flag.h"
#include "util/learned_lit_type.h"

namespace quzo::internal::theory
{

class PropEngineInterface
{
 public:
  virtual ~PropEngineInterface();

  /** Whether the CNF conversion has a literal for n. */
  virtual bool isSatLiteral(TNode n) const = 0;
  /**
   * Whether n has a literal and it is assigned; if so, its value is stored
   * in value.
   */
  virtual bool hasValue(TNode n, bool& value) const = 0;
  /** Converts a lemma (or the negation of a conflict) into clauses. */
  virtual void assertLemma(InferenceId id, const TrustNode& tlem,
                           LemmaFlag p) = 0;
  /** Asks the SAT solver to prefer a phase for n, which has a literal. */
  virtual void preferPhase(TNode n, bool phase) = 0;
  /** The term standing for n as a SAT literal, made a literal if needed. */
  virtual Node ensureLiteral(TNode n) = 0;
  /** The preprocessed form of n. */
  virtual Node preprocessTerm(TNode n) = 0;
  /**
   * The preprocessed form of n; the lemmas of the skolems introduced and the
   * skolems themselves are appended to skAsserts and sks.
   */
  virtual Node preprocessTerm(TNode n, std::vector<Node>& skAsserts,
                              std::vector<Node>& sks) = 0;
  /**
   * Appends the Boolean variables that have SAT literals, in the order of
   * their literals; the model manager gives them their SAT values.
   */
  virtual void collectBooleanVariables(std::vector<TNode>& out) const = 0;
  /** Whether the literal (which has a SAT literal) is a decision. */
  virtual bool isDecision(Node lit) const = 0;
  /** Whether the literal is fixed at level zero; false without literal. */
  virtual bool isFixed(TNode lit) const = 0;
  /** The literals decided by the SAT solver, in decision order. */
  virtual std::vector<Node> getSatDecisions() const = 0;
  /** The SAT solver's variable order heap (empty when it has none). */
  virtual std::vector<Node> getSatOrderHeap() const = 0;
  /** The learned zero-level literals of one type. */
  virtual std::vector<Node> getLearnedLiterals(
      modes::LearnedLitType type) const = 0;
};

}  // namespace quzo::internal::theory

#endif
