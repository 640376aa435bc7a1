/*
 * What the propositional engine, the theory proxy, the preregistrar and the
 * zero-level learner ask of the theory side: pre-registration, facts,
 * checks, propagations and explanations, decision requests, theory
 * preprocessing and solving, and the unsoundness flags. The theory engine
 * is reached through an adapter that implements this interface, so the
 * propositional layer can be tested with a scripted fake.
 */
#ifndef QUZO__PROP__PROP_THEORY_INTERFACE_H
#define QUZO__PROP__PROP_THEORY_INTERFACE_H

#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "prop/sat_solver_types.h"
#include "theory/incomplete_id.h"
#include "theory/theory.h"
#include "util/resource_manager.h"

namespace quzo::internal
{

namespace theory
{
class TrustSubstitutionMap;
}

namespace prop
{

class PropTheoryInterface
{
 public:
  virtual ~PropTheoryInterface() = default;

  /* ---- Around a check ---- */
  /** The theories' presolve, in theory order. */
  virtual void presolve() = 0;
  /** The SAT answer of the check just ended. */
  virtual void postsolve(SatValue result) = 0;
  /** The SAT search restarted. */
  virtual void notifyRestart() = 0;
  /** The preprocessed assertions of a check, before they are converted. */
  virtual void notifyPreprocessedAssertions(
      const std::vector<Node>& assertions) = 0;

  /* ---- During the search ---- */
  /**
   * Pre-registers an atom with the theories that own its subterms.
   * @throws LogicException for an atom outside the declared logic
   */
  virtual void preRegister(TNode atom) = 0;
  /** Asserts a literal that the SAT solver assigned. */
  virtual void assertFact(TNode literal) = 0;
  /** One theory check; lemmas and conflicts come back as lemmas. */
  virtual void check(theory::Theory::Effort effort) = 0;
  /** Whether the last check asks for another round. */
  virtual bool needCheck() const = 0;
  /**
   * Appends the literals propagated since the last call, in order, and
   * moves the read position (which follows the SAT context) to the end.
   */
  virtual void getPropagatedLiterals(std::vector<TNode>& out) = 0;
  /** The explanation of a propagated literal (kind PROP_EXP). */
  virtual TrustNode getExplanation(TNode literal) = 0;
  /** The next decision of the theories' strategies, or the null node. */
  virtual Node getNextDecisionRequest() = 0;
  /** The owning theory's preferred value of an atom about to be decided:
   * 1 true, 0 false, -1 none. */
  virtual int preferredPhase(TNode) { return -1; }
  virtual void spendResource(Resource r) = 0;

  /* ---- Theory preprocessing ---- */
  /** The preprocessed term, or the null trust node when unchanged. */
  virtual TrustNode preprocess(TNode term,
                               std::vector<theory::SkolemLemma>& lemmas) = 0;
  /** The preprocessed lemma (the lemma itself when unchanged). */
  virtual TrustNode preprocessLemma(
      const TrustNode& lemma, std::vector<theory::SkolemLemma>& lemmas) = 0;
  /** Term-formula removal to a fixed point; null when unchanged. */
  virtual TrustNode removeTermFormulas(
      TNode term, std::vector<theory::SkolemLemma>& lemmas) = 0;
  /**
   * Lets the theory of the literal's atom solve the literal into
   * substitutions; false when it was not solved.
   * @throws LogicException when the logic lacks the atom's theory
   */
  virtual bool solve(const TrustNode& literal,
                     theory::TrustSubstitutionMap& out) = 0;

  /* ---- Soundness of the answer ---- */
  virtual bool isModelUnsound() const = 0;
  virtual theory::IncompleteId getModelUnsoundId() const = 0;
  virtual bool isRefutationUnsound() const = 0;
  virtual theory::IncompleteId getRefutationUnsoundId() const = 0;
};

}  // namespace prop
}  // namespace quzo::internal

#endif
