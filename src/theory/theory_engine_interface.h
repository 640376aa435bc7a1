/*
 * What the theories' output channels and valuations ask of the theory
 * engine. The theory engine implements this interface; tests drive theories
 * with fakes of it. Everything goes through the engine: the propositional
 * engine, the model and the relevance manager are reached behind it.
 */
#ifndef QUZO__THEORY__THEORY_ENGINE_INTERFACE_H
#define QUZO__THEORY__THEORY_ENGINE_INTERFACE_H

#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "expr/node.h"
#include "expr/theory_id.h"
#include "options/modes.h"
#include "proof/trust_node.h"
#include "theory/assertion.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_flag.h"
#include "util/resource_manager.h"

namespace quzo::internal
{

class SortInference;

namespace theory
{

class TheoryModel;

/** The equality status of two terms, as the combination engine sees it. */
enum class EqualityStatus : uint32_t
{
  EQUALITY_TRUE_AND_PROPAGATED = 0,
  EQUALITY_FALSE_AND_PROPAGATED = 1,
  EQUALITY_TRUE = 2,
  EQUALITY_FALSE = 3,
  EQUALITY_TRUE_IN_MODEL = 4,
  EQUALITY_FALSE_IN_MODEL = 5,
  EQUALITY_UNKNOWN = 6,
};

/** A theory's list of facts. */
using FactList = context::CDList<Assertion>;

class TheoryEngineInterface
{
 public:
  virtual ~TheoryEngineInterface();

  /* ---- Output channels ---- */
  /** Takes a conflict of theory tid. */
  virtual void conflict(const TrustNode& tconf, InferenceId id,
                        TheoryId tid) = 0;
  /** Takes a propagated literal; false when in conflict afterwards. */
  virtual bool propagate(TNode literal, TheoryId tid) = 0;
  /** Takes a lemma with its flags. */
  virtual void lemma(const TrustNode& tlem, InferenceId id, LemmaFlag p,
                     TheoryId tid) = 0;
  /** Registers the atoms of a lemma with the theories first. */
  virtual void requestLemmaAtoms(TNode lemma, TheoryId tid) = 0;
  /** Asks the SAT solver to prefer a phase for the literal. */
  virtual void preferPhase(TNode literal, bool phase) = 0;
  virtual void setModelUnsound(TheoryId tid, IncompleteId id) = 0;
  virtual void setRefutationUnsound(TheoryId tid, IncompleteId id) = 0;
  virtual void spendResource(Resource r) = 0;
  /** Whether the engine has been interrupted. */
  virtual bool isInterrupted() const = 0;
  /** Notes that an output channel was used during this check. */
  virtual void markOutputChannelUsed() = 0;

  /* ---- Valuations ---- */
  virtual bool isSatLiteral(TNode n) const = 0;
  /** The SAT value of n as a Boolean constant, or the null node. */
  virtual Node getSatValue(TNode n) const = 0;
  virtual bool hasSatValue(TNode n, bool& value) const = 0;
  virtual bool hasSatValue(TNode n) const = 0;
  virtual EqualityStatus getEqualityStatus(TNode a, TNode b) = 0;
  virtual Node getCandidateModelValue(TNode n) = 0;
  virtual TheoryModel* getModel() = 0;
  virtual SortInference* getSortInference() = 0;
  virtual Node ensureLiteral(TNode n) = 0;
  virtual Node getPreprocessedTerm(TNode n) = 0;
  virtual Node getPreprocessedTerm(TNode n, std::vector<Node>& skAsserts,
                                   std::vector<Node>& sks) = 0;
  virtual bool isDecision(Node lit) const = 0;
  virtual bool isFixed(TNode lit) const = 0;
  virtual std::pair<bool, Node> entailmentCheck(options::TheoryOfMode mode,
                                                TNode lit) = 0;
  virtual bool needCheck() const = 0;
  virtual bool isRelevant(Node lit) const = 0;
  virtual bool isLegalElimination(TNode x, TNode val) = 0;
  /** The fact list of the theory tid. */
  virtual const FactList& getFacts(TheoryId tid) const = 0;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
