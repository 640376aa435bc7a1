/*
 * The shared solver: the theory engine's agent for terms that several
 * theories use. It runs the pre-registration walk over every atom, records
 * shared terms in the shared terms database, tells each theory which terms
 * of an asserted atom are shared, answers equality-status and explanation
 * queries, and sends the lemmas and conflicts of theory combination through
 * the inference manager of the built-in theory.
 *
 * THEORY_BUILTIN as the source or target of a literal stands for this
 * solver: literals the engine addresses to it are asserted here, and
 * propagations attributed to it are explained here.
 */
#ifndef QUZO__THEORY__SHARED_SOLVER_H
#define QUZO__THEORY__SHARED_SOLVER_H

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/inference_id.h"
#include "theory/pre_register_visitor.h"
#include "theory/shared_terms_database.h"
#include "theory/shared_terms_visitor.h"
#include "theory/theory.h"

namespace quzo::internal::theory
{

class TheoryEngine;
class TheoryInferenceManager;

class SharedSolver : protected EnvObj
{
 public:
  SharedSolver(Env& env, TheoryEngine& te);
  ~SharedSolver() override;
  SharedSolver(const SharedSolver&) = delete;
  SharedSolver& operator=(const SharedSolver&) = delete;

  /** Pre-registers the subterms of an atom with their theories. */
  void preRegister(TNode atom);
  /** Tells the theories of the shared terms of an asserted atom. */
  void notifySharedTermsOfFact(TNode atom);
  /** Propagates the predicate or its negation as the built-in theory. */
  bool propagateLit(TNode predicate, bool value);
  /** Asserts a = b (or its negation) to theory; smaller id on the left. */
  bool propagateSharedEquality(TheoryId theory, TNode a, TNode b, bool value);
  /**
   * Sends a lemma of theory combination, first making its atoms known to
   * atomsTo (unless it is THEORY_SAT_SOLVER); false when not sent.
   * @throws Exception when the built-in theory has no inference manager
   */
  bool sendLemma(TrustNode lem, TheoryId atomsTo, InferenceId id);
  /** @throws Exception when the built-in theory has no inference manager */
  void sendConflict(TrustNode conf, InferenceId id);

  virtual bool needsEqualityEngine(EqEngineSetup& esi);
  virtual void setEqualityEngine(eq::EqualityEngine* ee) = 0;
  virtual EqualityStatus getEqualityStatus(TNode a, TNode b);
  virtual TrustNode explain(TNode literal, TheoryId id) = 0;
  virtual void assertShared(TNode atom, bool polarity, TNode reason) = 0;
  /** Whether some theory has been told that the term is shared. */
  virtual bool isShared(TNode t);

  SharedTermsDatabase& getSharedTermsDatabase() { return d_sharedTerms; }

 protected:
  virtual void preRegisterShared(TNode atom) = 0;
  /** The inference manager of the built-in theory, which must have one. */
  TheoryInferenceManager& builtinInferenceManager();

  TheoryEngine& d_te;
  SharedTermsDatabase d_sharedTerms;
  PreRegisterVisitor d_preRegistrationVisitor;
  SharedTermsVisitor d_sharedTermsVisitor;
  /** Not owned; null when the built-in theory has no inference manager. */
  TheoryInferenceManager* d_im;
};

/** The shared solver of both equality-engine modes. */
class SharedSolverDistributed : public SharedSolver
{
 public:
  SharedSolverDistributed(Env& env, TheoryEngine& te);
  bool needsEqualityEngine(EqEngineSetup& esi) override;
  void setEqualityEngine(eq::EqualityEngine* ee) override;
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  TrustNode explain(TNode literal, TheoryId id) override;
  void assertShared(TNode atom, bool polarity, TNode reason) override;

 protected:
  void preRegisterShared(TNode atom) override;
};

}  // namespace quzo::internal::theory

#endif
