/*
 * The propositional engine of one solver: it owns the SAT solver, the CNF
 * stream, the theory proxy and the skolem definition tracker, runs each
 * satisfiability check through the SAT search and maps its answer to a
 * Result, and answers the theories' questions about SAT literals.
 *
 * Construction, checks, queries and accessors are in 'prop_engine.cpp';
 * the road of input formulas, lemmas and preprocessed terms into the SAT
 * solver is in 'prop_engine_assertions.cpp'.
 */
#ifndef QUZO__PROP__PROP_ENGINE_H
#define QUZO__PROP__PROP_ENGINE_H

#include <map>
#include <memory>
#include <vector>

#include "context/cdlist.h"
#include "expr/node.h"
#include "proof/cdproof.h"
#include "proof/trust_node.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_flag.h"
#include "theory/prop_engine_interface.h"
#include "theory/theory.h"
#include "util/learned_lit_type.h"
#include "util/resource_manager.h"
#include "util/result.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class ProofNode;

namespace prop
{

class CDCLTSatSolver;
class CnfStream;
class PropTheoryInterface;
class SkolemDefinitionTracker;
class TheoryProxy;

class PropEngine : public theory::PropEngineInterface, protected EnvObj
{
 public:
  // ---- Construction, checks, queries, in 'prop_engine.cpp' ----

  /**
   * Builds the skolem tracker, the SAT solver (by the option sat-solver),
   * the theory proxy and the CNF stream, and connects the SAT solver.
   * @param theoryEngine the theory side; not owned
   * @throws Exception when proofs are asked for: the propositional proof
   *         manager is not available yet
   */
  PropEngine(Env& env, PropTheoryInterface* theoryEngine);
  /** The same with a given SAT solver (tests use recording solvers). */
  PropEngine(Env& env, PropTheoryInterface* theoryEngine,
             std::unique_ptr<CDCLTSatSolver> satSolver);
  ~PropEngine() override;
  PropEngine(const PropEngine&) = delete;
  PropEngine& operator=(const PropEngine&) = delete;

  /** Asserts true and NOT false, so both constants have fixed literals. */
  void finishInit();

  /**
   * One check of the clauses under the recorded assumptions: SAT, UNSAT,
   * or UNKNOWN with RESOURCEOUT, TIMEOUT or INTERRUPTED; an answer that a
   * theory declared unsound becomes UNKNOWN with INCOMPLETE.
   */
  Result checkSat();
  /** Stops a running check; nothing outside a check. */
  void interrupt();
  bool isInCheckSat() const { return d_checkSatActive; }
  void push();
  void pop();
  void resetTrail();
  unsigned getAssertionLevel() const;
  void spendResource(Resource r);

  bool isSatLiteral(TNode node) const override;
  /** The SAT value of node (which has a literal): true when assigned. */
  bool hasValue(TNode node, bool& value) const override;
  /** The value as a Boolean constant, or the null node. */
  Node getValue(TNode node) const;
  bool isDecision(Node lit) const override;
  /** False for a node without a literal. */
  bool isFixed(TNode lit) const override;
  /** The literal (phase true) or its negation becomes the preferred
   * decision. */
  void preferPhase(TNode node, bool phase) override;
  std::vector<Node> getSatDecisions() const override;
  std::vector<Node> getSatOrderHeap() const override;
  void collectBooleanVariables(std::vector<TNode>& out) const override;
  /** Whether lit and every conjunct of exp have literals other than
   * lit's own. */
  bool checkExplanationLiterals(TNode lit, TNode exp) const;

  /** Appends the unsat core (the failed assumptions in "assumptions"
   * mode). */
  void getUnsatCore(std::vector<Node>& core);
  /** @throws Exception: needs the propositional proof manager */
  std::vector<Node> getUnsatCoreLemmas();
  /** Null: no proofs are produced by this engine yet. */
  std::shared_ptr<ProofNode> getProof(bool connectCnf = true);
  bool isProofEnabled() const { return false; }
  std::vector<Node> getLearnedLiterals(
      modes::LearnedLitType type) const override;
  std::vector<Node> getLearnedLiteralsForRestart() const;
  modes::LearnedLitType getLearnedLiteralType(const Node& lit) const;
  /** For proofs of explained propagations; nothing without proofs. */
  void notifyExplainedPropagation(const TrustNode& texp);
  /** "(incomplete <explanation>[ <id>])" under the tag "incomplete". */
  void printIncomplete(UnknownExplanation e, theory::IncompleteId id) const;

  // ---- Assertions and lemmas, in 'prop_engine_assertions.cpp' ----

  /**
   * Asserts the preprocessed input (as assumptions under
   * unsat-cores-mode=assumptions). skolems maps assertion indices to the
   * skolems that the assertions define.
   */
  void addInputFormulas(const std::vector<Node>& assertions,
                        const std::map<size_t, Node>& skolems);
  /** Preprocesses and asserts a lemma or conflict with its skolem lemmas. */
  void assertLemma(theory::InferenceId id, const TrustNode& lemma,
                   theory::LemmaFlag p) override;
  /** Theory preprocessing of a term; its skolem lemmas are asserted. */
  Node preprocessTerm(TNode term) override;
  /**
   * The same; also collects the skolems of the result, directly or through
   * their definitions, with their preprocessed definitions (in parallel).
   */
  Node preprocessTerm(TNode term, std::vector<Node>& skolemDefs,
                      std::vector<Node>& skolems) override;
  /** Preprocesses the term and gives the result a literal; returns it. */
  Node ensureLiteral(TNode term) override;
  TrustNode preprocess(TNode term, std::vector<theory::SkolemLemma>& lemmas);
  TrustNode removeTermFormulas(TNode term,
                               std::vector<theory::SkolemLemma>& lemmas);
  /** A top-level substitution of preprocessing; printed under "subs". */
  void notifySubstitution(const Node& lhs, const Node& rhs);

  // ---- Components, for the solver and for tests ----
  CnfStream* getCnfStream() const { return d_cnfStream.get(); }
  TheoryProxy* getTheoryProxy() const { return d_theoryProxy.get(); }
  CDCLTSatSolver* getSatSolver() const { return d_satSolver.get(); }
  SkolemDefinitionTracker* getSkolemDefinitions() const
  {
    return d_skolemDefs.get();
  }

 private:
  void assertLemmasAndSkolems(theory::InferenceId id, const TrustNode& lemma,
                              const std::vector<theory::SkolemLemma>& skolems,
                              bool removable, bool inprocess, bool local);
  void assertTrustedLemma(theory::InferenceId id, const TrustNode& lemma,
                          bool removable);
  /** The one point where a formula becomes clauses or an assumption. */
  void assertNode(theory::InferenceId id, TNode formula, bool negated,
                  bool removable, bool input, ProofGenerator* pg);
  bool inAssumptionsMode() const;

  bool d_checkSatActive = false;
  PropTheoryInterface* d_theoryEngine;
  std::unique_ptr<SkolemDefinitionTracker> d_skolemDefs;
  std::unique_ptr<TheoryProxy> d_theoryProxy;
  std::unique_ptr<CDCLTSatSolver> d_satSolver;
  std::unique_ptr<CnfStream> d_cnfStream;
  /**
   * Proofs of theory lemmas that arrive without a generator. Made only when
   * proofs are on: a CDProof needs the proof node manager.
   */
  std::unique_ptr<CDProof> d_lemmaProof;
  /** Input formulas handed to the SAT solver as assumptions. */
  context::CDList<Node> d_assumptionFormulas;
  StatisticInt d_numInputAtoms;
};

}  // namespace prop
}  // namespace quzo::internal

#endif
