/*
 * The theory engine: owns the fourteen theories of one solver and stands
 * between them and the propositional engine. It routes each literal that the
 * SAT solver asserts to the theory that owns it (and, with theory
 * combination, to the shared terms), runs the theories' checks, queues their
 * propagations for the SAT solver, explains propagated literals across
 * theories by walking its propagation map backwards, and passes conflicts
 * and lemmas on as lemmas of the propositional engine.
 *
 * Set-up, in this order: the constructor; TheoryConstructor::addTheory for
 * every id from THEORY_BUILTIN to THEORY_QUANTIFIERS (whatever the logic);
 * registerProofCheckers when proofs are on; setPropEngine; finishInit.
 *
 * Methods by file:
 *   theory_engine.cpp         construction, initialisation, the per-check-sat
 *                             hooks, preprocessing entry points, logic
 *                             checks, pre-registration, unsoundness flags
 *   theory_engine_check.cpp   the check loop, routing of facts, propagation
 *                             and the valuation queries
 *   theory_engine_explain.cpp explanations, conflicts, lemmas and atom
 *                             requests
 *   theory_engine_model.cpp   model queries, the model check, entailment
 */
#ifndef QUZO__THEORY__THEORY_ENGINE_H
#define QUZO__THEORY__THEORY_ENGINE_H

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "expr/theory_id.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/atom_requests.h"
#include "theory/node_theory_pair.h"
#include "theory/theory.h"
#include "theory/theory_engine_interface.h"
#include "theory/theory_engine_statistics.h"

namespace quzo::internal
{

class LazyCDProof;
class ProofChecker;
class SortInference;
class TheoryEngineProofGenerator;

namespace theory
{

class CombinationEngine;
class ConflictProcessor;
class DecisionManager;
class OutputChannel;
class PartitionGenerator;
class PluginModule;
class PropEngineInterface;
class QuantifiersEngine;
class RelevanceManager;
class SharedSolver;
class TheoryEngineModule;
class TrustSubstitutionMap;

class TheoryEngine : public TheoryEngineInterface, protected EnvObj
{
 public:
  /** The number of theories, THEORY_BUILTIN to THEORY_QUANTIFIERS. */
  static constexpr uint32_t kNumTheories = THEORY_SAT_SOLVER;
  /** The theory value that names no theory ("UNKNOWN_THEORY"). */
  static constexpr TheoryId kNoTheory = THEORY_LAST;

  /* ===== Construction and set-up (theory_engine.cpp) ===== */

  /**
   * Builds the empty engine: no theories yet. Raises an exception when an
   * option asks for a component that is not available (sort inference,
   * conflict processing).
   */
  explicit TheoryEngine(Env& env);
  ~TheoryEngine() override;
  TheoryEngine(const TheoryEngine&) = delete;
  TheoryEngine& operator=(const TheoryEngine&) = delete;

  /**
   * Makes and keeps the output channel of theory id, which must not have one
   * yet.
   */
  OutputChannel* makeOutputChannel(TheoryId id);
  /**
   * Installs the theory of id (owned), built over the channel that
   * makeOutputChannel gave, and registers its rewriter with the
   * environment's rewriter.
   */
  void setTheory(TheoryId id, std::unique_ptr<Theory> t);
  /** Registers the proof checker of every theory that has one. */
  void registerProofCheckers(ProofChecker* pc);
  /** Sets the propositional engine (not owned); before finishInit. */
  void setPropEngine(PropEngineInterface* pe) { d_propEngine = pe; }
  PropEngineInterface* getPropEngine() const { return d_propEngine; }
  /**
   * Creates the combination engine and the modules, and hands every theory
   * its equality engine, quantifiers engine and decision manager before its
   * own finishInit.
   * @throws Exception when an option asks for a module not available yet
   */
  void finishInit();

  /* ===== Per check-sat hooks (theory_engine.cpp) ===== */

  /** Presolves the theories and modules; true when a conflict arose. */
  bool presolve();
  /** @param result the SAT solver's answer: 0 none, 1 true, 2 false */
  void postsolve(uint32_t result);
  void notifyRestart();

  /* ===== Preprocessing-time entry points (theory_engine.cpp) ===== */

  void ppStaticLearn(TNode in, std::vector<TrustNode>& learned);
  /**
   * The owning theory's ppAssert of the assertion.
   * @throws LogicException when the logic does not enable that theory
   */
  bool ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions);
  /**
   * The owning theory's preprocessing rewrite of a term, with the lemmas of
   * the skolems it introduces.
   * @throws LogicException when the logic does not enable that theory
   */
  TrustNode ppRewrite(TNode term, std::vector<SkolemLemma>& lems);
  /** @throws LogicException when the logic does not enable the theory */
  TrustNode ppStaticRewrite(TNode term);
  void ppNotifyAssertions(const std::vector<Node>& assertions);
  /**
   * Pre-registers a term (an atom of the SAT solver) with every theory
   * that has a stake in its subterms. A nested call queues the term for the
   * running outer call.
   */
  void preRegister(TNode preprocessed);

  /* ===== Interruption, resources and unsoundness (theory_engine.cpp) ===== */

  void interrupt() { d_interrupted = true; }
  bool isInterrupted() const override { return d_interrupted; }
  void spendResource(Resource r) override;
  void setModelUnsound(TheoryId theory, IncompleteId id) override;
  void setModelUnsound(IncompleteId id);
  void setRefutationUnsound(TheoryId theory, IncompleteId id) override;
  void setRefutationUnsound(IncompleteId id);
  bool isModelUnsound() const { return d_modelUnsound.get(); }
  bool isRefutationUnsound() const { return d_refutationUnsound.get(); }
  IncompleteId getModelUnsoundId() const { return d_modelUnsoundId.get(); }
  TheoryId getModelUnsoundTheory() const { return d_modelUnsoundTheory.get(); }
  IncompleteId getRefutationUnsoundId() const
  {
    return d_refutationUnsoundId.get();
  }
  TheoryId getRefutationUnsoundTheory() const
  {
    return d_refutationUnsoundTheory.get();
  }

  /* ===== Accessors (theory_engine.cpp) ===== */

  Env& getEnv() const { return d_env; }

  bool isTheoryEnabled(TheoryId id) const;
  /** The theory of id, or null. */
  Theory* theoryOf(TheoryId id) const
  {
    return id < kNumTheories ? d_theoryTable[id] : nullptr;
  }
  OutputChannel* theoryOutputChannel(TheoryId id) const
  {
    return id < kNumTheories ? d_theoryOut[id] : nullptr;
  }
  /** The next decision the theories ask for, or the null node. */
  Node getNextDecisionRequest();
  int preferredPhase(TNode atom);
  DecisionManager* getDecisionManager() const
  {
    return d_decisionManager.get();
  }
  SharedSolver* getSharedSolver() const { return d_sharedSolver; }
  CombinationEngine* getCombinationEngine() const
  {
    return d_combinationEngine.get();
  }
  QuantifiersEngine* getQuantifiersEngine() const
  {
    return d_quantifiersEngine;
  }
  const std::vector<TheoryEngineModule*>& getModules() const
  {
    return d_modules;
  }
  /**
   * Appends a module (not owned) to the module list; the list is emptied by
   * finishInit, so this is for modules made after it.
   */
  void addModule(TheoryEngineModule* m) { d_modules.push_back(m); }
  bool isProofEnabled() const;
  bool inConflict() const { return d_inConflict.get(); }
  /** The theory model of the combination engine. */
  TheoryModel* getModel() override;
  /** Builds the model through the combination engine; true on success. */
  bool buildModel();
  /** Whether the model was built (successfully or not) since the check. */
  bool isModelBuilt() const;
  SortInference* getSortInference() override { return d_sortInference; }

  /* ===== Check loop and routing (theory_engine_check.cpp) ===== */

  /** Runs the theories' checks at the effort. */
  void check(Theory::Effort effort);
  /** Takes a literal that the SAT solver asserted. */
  void assertFact(TNode literal);
  /** Takes a literal propagated by theory; false when in conflict after. */
  bool propagate(TNode literal, TheoryId theory) override;
  /** Appends the propagated literals that the SAT solver has not taken. */
  void getPropagatedLiterals(std::vector<TNode>& literals);
  /**
   * Sends assertion to theory toTheory (THEORY_SAT_SOLVER for the SAT
   * solver, THEORY_BUILTIN for the shared terms under sharing); origin is
   * the fact as fromTheory had it.
   * @throws LogicException when the logic does not enable toTheory
   */
  void assertToTheory(TNode assertion, TNode originalAssertion,
                      TheoryId toTheory, TheoryId fromTheory);
  /** The theory whose records explain facts sent to theory. */
  TheoryId explainingTheory(TheoryId theory) const;
  void markOutputChannelUsed() override { d_outputChannelUsed = true; }

  bool isSatLiteral(TNode n) const override;
  Node getSatValue(TNode n) const override;
  bool hasSatValue(TNode n, bool& value) const override;
  bool hasSatValue(TNode n) const override;
  bool isRelevant(Node lit) const override;
  EqualityStatus getEqualityStatus(TNode a, TNode b) override;
  bool needCheck() const override;
  Node ensureLiteral(TNode n) override;
  Node getPreprocessedTerm(TNode n) override;
  Node getPreprocessedTerm(TNode n, std::vector<Node>& skAsserts,
                           std::vector<Node>& sks) override;
  bool isDecision(Node lit) const override;
  bool isFixed(TNode lit) const override;
  void preferPhase(TNode literal, bool phase) override;
  const FactList& getFacts(TheoryId tid) const override;

  /* ===== Explanations, conflicts, lemmas (theory_engine_explain.cpp) ===== */

  /** The explanation of a literal that the engine propagated. */
  TrustNode getExplanation(TNode node);
  /** Takes a conflict of theory; it leaves as a lemma. */
  void conflict(const TrustNode& conflict, InferenceId id,
                TheoryId theory) override;
  /** Hands a lemma of sender (a theory or a module) to the SAT side. */
  void lemma(const TrustNode& lemma, InferenceId id, LemmaFlag p,
             TheoryId sender) override;
  /** Makes the equality atoms of a lemma known to theory. */
  void requestLemmaAtoms(TNode lemma, TheoryId theory) override;

  /* ===== Models and entailment (theory_engine_model.cpp) ===== */

  /**
   * The built model, or null when it cannot be built.
   * @throws ModalException when models are not produced
   */
  TheoryModel* getBuiltModel();
  /**
   * Checks every asserted fact of the enabled theories against the model.
   * @throws Exception under hard failure when a fact is false in the model
   */
  void checkTheoryAssertionsWithModel(bool hardFailure);
  std::pair<bool, Node> entailmentCheck(options::TheoryOfMode mode,
                                        TNode lit) override;
  bool isLegalElimination(TNode x, TNode val) override;
  Node getCandidateModelValue(TNode var) override;
  std::unordered_set<TNode> getRelevantAssertions(bool& success);
  void getDifficultyMap(std::map<Node, Node>& dmap, bool includeLemmas);

 private:
  /* theory_engine.cpp */
  /** Raises the LogicException for term of a disabled theory. */
  [[noreturn]] void throwLogicException(TheoryId tid, const char* what,
                                        const char* label, TNode term) const;

  /* theory_engine_check.cpp */
  void propagateTheories(Theory::Effort effort);
  bool recordPropagation(TNode assertion, TNode originalAssertion,
                         TheoryId toTheory, TheoryId fromTheory);
  void markInConflict();
  /** Whether the budget is spent; sets d_interrupted then. */
  bool outOfBudget();

  /* theory_engine_explain.cpp */
  TrustNode explainPropagationChain(std::vector<NodeTheoryPair>& requests);
  void requestAtoms(const std::vector<TNode>& atoms, TheoryId theory);

  /** Not owned; null until setPropEngine. */
  PropEngineInterface* d_propEngine = nullptr;
  /** The theories, owned (deleted by hand, in id order). */
  std::array<Theory*, kNumTheories> d_theoryTable;
  /** The engine's lazy proof; only when theory proofs are produced. */
  std::shared_ptr<LazyCDProof> d_lazyProof;
  /** Backs explanations; always created, over the user context. */
  std::shared_ptr<TheoryEngineProofGenerator> d_proofGenerator;
  std::unique_ptr<CombinationEngine> d_combinationEngine;
  /** The combination engine's shared solver; not owned. */
  SharedSolver* d_sharedSolver = nullptr;
  /** The quantifier theory's engine when the logic is quantified. */
  QuantifiersEngine* d_quantifiersEngine = nullptr;
  std::unique_ptr<DecisionManager> d_decisionManager;
  std::unique_ptr<RelevanceManager> d_relevanceManager;
  /** The theories' output channels, owned (deleted by hand). */
  std::array<OutputChannel*, kNumTheories> d_theoryOut;
  /** A conflict was found in this SAT context. */
  context::CDO<bool> d_inConflict;
  /** The model-unsound flag, its theory and reason; SAT context. */
  context::CDO<bool> d_modelUnsound;
  context::CDO<TheoryId> d_modelUnsoundTheory;
  context::CDO<IncompleteId> d_modelUnsoundId;
  /** The refutation-unsound flag, its theory and reason; user context. */
  context::CDO<bool> d_refutationUnsound;
  context::CDO<TheoryId> d_refutationUnsoundTheory;
  context::CDO<IncompleteId> d_refutationUnsoundId;
  /**
   * For each fact sent to a destination (key: fact, destination), the fact
   * and source it came from and the stamp of the record (value). SAT
   * context. Explanations follow only records older than their request.
   */
  context::CDHashMap<NodeTheoryPair, NodeTheoryPair, NodeTheoryPairHashFunction>
      d_propagationMap;
  /** The stamp of the next record of d_propagationMap; SAT context. */
  context::CDO<uint64_t> d_propagationTimestamp;
  /**
   * Literals propagated to the SAT solver, waiting to be taken; SAT context.
   * Counted handles, so that a literal that nothing else keeps stays valid.
   */
  context::CDList<Node> d_propagatedLiterals;
  /** How many of d_propagatedLiterals the SAT solver took; SAT context. */
  context::CDO<uint32_t> d_propagatedLiteralsIndex;
  /** A lemma was sent during the current check. */
  bool d_lemmasAdded = false;
  /** An output channel was used during the current check. */
  bool d_outputChannelUsed = false;
  /** Atoms that theories want when other atoms are asserted; SAT context. */
  AtomRequests d_atomRequests;
  /** Sort inference; not available yet, so always null. */
  SortInference* d_sortInference = nullptr;
  TheoryEngineStatistics d_statistics;
  Node d_trueNode;
  Node d_falseNode;
  /** Every theory's safe point raises Interrupted while this is set. */
  bool d_interrupted = false;
  /** Terms waiting for pre-registration, first in first out. */
  std::deque<Node> d_preregisterQueue;
  /** preRegister is draining d_preregisterQueue. */
  bool d_inPreregister = false;
  /** Facts reached a theory since the last pass of checks; SAT context. */
  context::CDO<bool> d_factsAsserted;
  std::unique_ptr<PartitionGenerator> d_partitionGenerator;
  /** The active modules in creation order; not owned. */
  std::vector<TheoryEngineModule*> d_modules;
  std::unique_ptr<ConflictProcessor> d_conflictProcessor;
  std::vector<std::unique_ptr<PluginModule>> d_pluginModules;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
