/*
 * The theory proxy is the SAT search's only view of the theories: it queues
 * the theory literals that the SAT solver assigns, hands them to the theory
 * engine at check points, reads propagations and explains them, answers
 * decision requests (theory strategies first, then the decision engine),
 * and activates skolem definitions. It owns the decision engine, the
 * preregistrar and, when options ask for them, the zero-level learner and
 * lemma inprocessing. As the CNF stream's registrar it hands new theory
 * atoms to the preregistrar.
 */
#ifndef QUZO__PROP__THEORY_PROXY_H
#define QUZO__PROP__THEORY_PROXY_H

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "context/cdo.h"
#include "context/cdqueue.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "prop/registrar.h"
#include "prop/sat_theory_interface.h"
#include "smt/env_obj.h"
#include "theory/incomplete_id.h"
#include "theory/theory.h"
#include "util/learned_lit_type.h"

namespace quzo::internal
{

namespace decision
{
class DecisionEngine;
}

namespace prop
{

class CDCLTSatSolver;
class CnfStream;
class LemmaInprocess;
class PropEngine;
class PropTheoryInterface;
class SkolemDefinitionTracker;
class TheoryPreregistrar;
class ZeroLevelLearner;

class TheoryProxy : protected EnvObj,
                    public Registrar,
                    public SatTheoryInterface
{
 public:
  /**
   * Creates the queue and, when deep restarts, learned literals, partitions
   * or lemma inprocessing need it, the zero-level learner. None of the
   * pointers is owned.
   */
  TheoryProxy(Env& env, PropEngine* propEngine,
              PropTheoryInterface* theoryEngine,
              SkolemDefinitionTracker* skolemDefs);
  ~TheoryProxy() override;
  TheoryProxy(const TheoryProxy&) = delete;
  TheoryProxy& operator=(const TheoryProxy&) = delete;

  /**
   * Creates the decision engine (by decision-mode), the preregistrar and
   * lemma inprocessing, and stores the CNF stream.
   */
  void finishInit(CDCLTSatSolver* satSolver, CnfStream* cnfStream);
  /** Starts a check: decision engine, theory engine, stop flag. */
  void presolve();
  void postsolve(SatValue result);

  // ---- Called by the SAT search ----
  /**
   * Queues the literal's node with its decision level: the SAT context
   * level above the level at the last presolve (0 below it).
   */
  void queueAssertedLiteral(SatLiteral l) override;
  /**
   * Gives the queued literals to the learner and the theory engine, with
   * skolem definitions activated on the way, then checks; a full check is
   * lowered to standard in a call that handed out new definitions.
   */
  void theoryCheck(TheoryCheckEffort effort) override;
  bool needsTheoryCheck() override;
  void theoryPropagate(std::vector<SatLiteral>& out) override;
  /** The literal followed by the negated conjuncts of its explanation. */
  void explainPropagatedLiteral(SatLiteral l, SatClause& explanation) override;
  SatLiteral getNextDecisionRequest(bool& requirePhase,
                                    bool& stopSearch) override;
  bool isDecisionSearchDone() override;
  int preferredPhase(SatVariable v) override;
  void notifyRestart() override;
  void notifyBacktrack() override;
  void spendResource(Resource r) override;
  /** Passes the clause to the user plug-ins; there are none yet. */
  void notifySatClause(const SatClause& clause) override;
  /** The node of a literal known to the CNF stream. */
  TNode getNode(SatLiteral l) const;
  CnfStream* getCnfStream() const { return d_cnfStream; }

  // ---- Called by the propositional engine and the CNF stream ----
  /** Tells the theory engine, the definitions, the decision engine and
   * the learner of the input; skolems maps assertion indices to skolems. */
  void notifyInputAssertions(const std::vector<Node>& assertions,
                             const std::map<size_t, Node>& skolems);
  /**
   * Hands a formula to the decision engine (and the preregistrar):
   * constants are ignored, local formulas go to its context list, skolem
   * definitions are withheld while active definitions are sent.
   */
  void registerAssertion(TNode formula, TNode skolem, bool isLemma, bool local);
  void addSkolemDefinition(TNode definition, TNode skolem);
  void notifySubstitution(const Node& lhs, const Node& rhs);
  TrustNode preprocess(TNode term, std::vector<theory::SkolemLemma>& lemmas);
  TrustNode preprocessLemma(const TrustNode& lemma,
                            std::vector<theory::SkolemLemma>& lemmas);
  TrustNode removeTermFormulas(TNode term,
                               std::vector<theory::SkolemLemma>& lemmas);
  /** Only when lemma inprocessing exists. */
  TrustNode inprocessLemma(const TrustNode& lemma);
  bool hasLemmaInprocess() const { return d_lemmaInprocess != nullptr; }
  /** Appends the defined skolems of the term and, in parallel, their
   * definitions. */
  void getSkolemsWithDefinitions(TNode term, std::vector<Node>& definitions,
                                 std::vector<Node>& skolems);
  bool isModelUnsound() const;
  theory::IncompleteId getModelUnsoundId() const;
  bool isRefutationUnsound() const;
  theory::IncompleteId getRefutationUnsoundId() const;
  std::vector<Node> getLearnedLiterals(modes::LearnedLitType type) const;
  std::vector<Node> getLearnedLiteralsForRestart() const;
  modes::LearnedLitType getLearnedLiteralType(const Node& lit) const;
  /** Hands the atom of a new literal to the preregistrar. */
  void preRegisterNode(TNode node) override;

  decision::DecisionEngine* getDecisionEngine() const
  {
    return d_decisionEngine.get();
  }
  ZeroLevelLearner* getZeroLevelLearner() const
  {
    return d_zeroLevelLearner.get();
  }
  TheoryPreregistrar* getPreregistrar() const { return d_preregistrar.get(); }

 private:
  PropEngine* d_propEngine;
  CnfStream* d_cnfStream = nullptr;
  std::unique_ptr<decision::DecisionEngine> d_decisionEngine;
  /** Activate skolem definitions as literals are asserted. */
  bool d_trackActiveSkolemDefs = false;
  /** Give skolem definitions to the decision engine once active only. */
  bool d_sendActiveSkolemDefs = false;
  /** Between presolve and postsolve. */
  bool d_inSolve = false;
  PropTheoryInterface* d_theoryEngine;
  /**
   * Theory literals assigned by the SAT solver, not yet given to the theory
   * engine, with their decision levels. On the SAT context: a backtrack
   * drops what was queued above it.
   */
  context::CDQueue<std::pair<Node, int32_t>> d_assertedQueue;
  SkolemDefinitionTracker* d_skolemDefs;
  std::unique_ptr<ZeroLevelLearner> d_zeroLevelLearner;
  std::unique_ptr<LemmaInprocess> d_lemmaInprocess;
  std::unique_ptr<TheoryPreregistrar> d_preregistrar;
  /** Set when the learner asks for a deep restart; user context. */
  context::CDO<bool> d_stopSearch;
  /** The last theoryCheck activated skolem definitions. */
  bool d_skolemDefsActivated = false;
  /**
   * The SAT context level at the last presolve: the trail is empty then,
   * so the levels above it are decision levels.
   */
  uint32_t d_baseLevel = 0;
};

}  // namespace prop
}  // namespace quzo::internal

#endif
