/*
 * The base class of the theory solvers. The theory engine owns one object
 * per theory and hands it the facts (asserted literals) that belong to it;
 * Theory::check consumes the new facts at each effort through a fixed
 * sequence of hooks (preCheck, then per fact preNotifyFact, the equality
 * engine and notifyFact, then postCheck). The base also wires the theory's
 * equality engine into its state and inference manager, fills care graphs
 * for theory combination, collects terms for the model, offers the default
 * preprocessing hooks, and decides which theory owns a term (theoryOf).
 *
 * Methods by file: theory.cpp (construction, check, defaults, theoryOf,
 * term collection), theory_care_graph.cpp (care graphs).
 */
#ifndef QUZO__THEORY__THEORY_H
#define QUZO__THEORY__THEORY_H

#include <iosfwd>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/kind.h"
#include "expr/node.h"
#include "expr/theory_id.h"
#include "options/modes.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/assertion.h"
#include "theory/care_graph.h"
#include "theory/theory_engine_interface.h"
#include "theory/valuation.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class ProofNodeManager;
class ProofRuleChecker;

namespace theory
{

class DecisionManager;
class OutputChannel;
class QuantifiersEngine;
class TheoryInferenceManager;
class TheoryModel;
class TheoryRewriter;
class TheoryState;
class TrustSubstitutionMap;

namespace eq
{
class EqualityEngine;
class EqualityEngineNotify;
}  // namespace eq

/** What a theory asks of the equality-engine manager. */
struct EqEngineSetup
{
  /** Where the engine reports; null for none. */
  eq::EqualityEngineNotify* d_notify = nullptr;
  std::string d_name;
  /** Whether constants are trigger terms. */
  bool d_constantsAreTriggers = true;
  /** With the central engine: forward its new-class notifications. */
  bool d_notifyNewClass = false;
  /** With the central engine: forward its merge notifications. */
  bool d_notifyMerge = false;
  /** With the central engine: forward its disequality notifications. */
  bool d_notifyDisequal = false;
  /** Use the shared master engine instead of an engine of its own. */
  bool d_useMasterEqualityEngine = false;
};

/** A lemma produced by preprocessing that defines a skolem. */
class SkolemLemma
{
 public:
  SkolemLemma(const TrustNode& lem, const Node& k) : d_lemma(lem), d_skolem(k)
  {
  }
  Node getProven() const { return d_lemma.getProven(); }
  TrustNode d_lemma;
  Node d_skolem;
};

class Theory : protected EnvObj
{
 public:
  enum Effort
  {
    EFFORT_STANDARD = 50,
    EFFORT_FULL = 100,
    EFFORT_LAST_CALL = 200,
  };
  static bool fullEffort(Effort e) { return e >= EFFORT_FULL; }

  ~Theory() override;
  Theory(const Theory&) = delete;
  Theory& operator=(const Theory&) = delete;

  TheoryId getId() const { return d_id; }
  const std::string& getInstanceName() const { return d_instanceName; }
  OutputChannel& getOutputChannel() { return *d_out; }
  Valuation& getValuation() { return d_valuation; }
  eq::EqualityEngine* getEqualityEngine() const { return d_equalityEngine; }
  TheoryState* getTheoryState() const { return d_theoryState; }
  TheoryInferenceManager* getInferenceManager() const { return d_inferManager; }
  QuantifiersEngine* getQuantifiersEngine() const { return d_quantEngine; }

  /* ---- Set-up by the theory engine ---- */
  /** Sets the engine, then hands it to the state and inference manager. */
  void attachEqualityEngine(eq::EqualityEngine* ee);
  void attachQuantifiersEngine(QuantifiersEngine* qe) { d_quantEngine = qe; }
  /** Hands the decision manager to the inference manager. */
  void attachDecisionManager(DecisionManager* dm);

  /* ---- Facts ---- */
  /** Appends a fact (a literal) for the next check. */
  void assertFact(TNode assertion, bool isPreregistered);
  /** Whether facts were asserted that no check has consumed yet. */
  bool done() const { return d_factsHead.get() == d_facts.size(); }
  size_t numAssertions() const { return d_facts.size(); }
  FactList::const_iterator factsBegin() const { return d_facts.begin(); }
  FactList::const_iterator factsEnd() const { return d_facts.end(); }
  const FactList& getFacts() const { return d_facts; }
  /**
   * Consumes the new facts at the given effort. A check at a standard effort
   * without new facts does nothing; otherwise it spends one TheoryCheckStep.
   */
  void check(Effort level = EFFORT_FULL);

  /* ---- Theory combination ---- */
  /** Records that t became shared: state, notifySharedTerm, trigger term. */
  void registerSharedTerm(TNode t);
  /** Lets computeCareGraph fill careGraph. */
  void fillCareGraph(CareGraph* careGraph);
  /** For theories with a central engine: whether it explains their
   * propagations (every theory except arithmetic). */
  static bool explainsThroughCentralEqualityEngine(TheoryId tid);

  /* ---- Model ---- */
  /** Adds the terms of the facts (and shared terms) to termSet, leaving out
   * terms of the given kinds. */
  void collectFactTerms(std::set<Node>& termSet, bool includeShared,
                        const std::set<Kind>& irrKinds) const;
  /** collectFactTerms with the model's irrelevant kinds. */
  void collectFactTermsForModel(std::set<Node>& termSet,
                                bool includeShared) const;

  /**
   * The theory that owns n by mode ("type" or "term"); usortOwner replaces
   * THEORY_BUILTIN as the theory of a type.
   */
  static TheoryId theoryOf(TNode n, options::TheoryOfMode mode,
                           TheoryId usortOwner);

  /* ---- Virtual operations ---- */
  virtual void processCarePair(TNode a, TNode b);
  /** True when the pair needs no care. */
  virtual bool areCareDisequal(TNode x, TNode y);
  virtual void computeCareGraph();
  virtual void finishInit() {}
  virtual void notifySharedTerm(TNode) {}
  virtual void notifyInConflict();
  virtual TheoryRewriter* getTheoryRewriter() = 0;
  virtual ProofRuleChecker* getProofChecker() = 0;
  virtual bool needsEqualityEngine(EqEngineSetup&) { return false; }
  virtual void preRegisterTerm(TNode) {}
  virtual EqualityStatus getEqualityStatus(TNode a, TNode b);
  virtual Node getCandidateModelValue(TNode) { return Node::null(); }
  /**
   * The value the theory would like the SAT solver to try first for an
   * atom it owns that is about to be decided: 1 for true, 0 for false, -1
   * for no preference (the SAT solver's own phase then holds).
   */
  virtual int preferredPhase(TNode) { return -1; }
  virtual void propagate(Effort) {}
  /** A theory that propagates must override it (fatal by default). */
  virtual TrustNode explain(TNode node);
  virtual bool needsCheckLastEffort() { return false; }
  /** True to skip the rest of the check (postCheck included). */
  virtual bool preCheck(Effort) { return false; }
  virtual void postCheck(Effort) {}
  /** True when the theory dealt with the fact on its own. */
  virtual bool preNotifyFact(TNode atom, bool pol, TNode fact, bool isPrereg,
                             bool isInternal);
  virtual void notifyFact(TNode atom, bool pol, TNode fact, bool isInternal);
  virtual bool collectModelInfo(TheoryModel* m, const std::set<Node>& termSet);
  virtual void computeRelevantTerms(std::set<Node>&) {}
  virtual bool collectModelValues(TheoryModel*, const std::set<Node>&)
  {
    return true;
  }
  virtual void postProcessModel(TheoryModel*) {}
  virtual void ppStaticLearn(TNode, std::vector<TrustNode>&) {}
  /** Solves an equality with a variable side into outSubstitutions. */
  virtual bool ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions);
  virtual TrustNode ppRewrite(TNode, std::vector<SkolemLemma>&)
  {
    return TrustNode::null();
  }
  virtual TrustNode ppStaticRewrite(TNode) { return TrustNode::null(); }
  virtual void ppNotifyAssertions(const std::vector<Node>&) {}
  virtual void presolve() {}
  virtual void notifyRestart() {}
  virtual std::string identify() const = 0;
  virtual std::pair<bool, Node> entailmentCheck(TNode)
  {
    return {false, Node::null()};
  }

 protected:
  Theory(TheoryId id, Env& env, OutputChannel& out, Valuation valuation,
         std::string instance = "");

  /** Adds t and its subterms of this theory to termSet (iteratively). */
  void collectTermsFrom(TNode t, std::set<Node>& termSet,
                        const std::set<Kind>& irrKinds) const;
  /** Records a care pair of this theory in the graph being filled. */
  void recordCarePair(TNode t1, TNode t2);
  /** Records care pairs for the trigger arguments of two applications that
   * the engine does not find equal. */
  void processCarePairArgs(TNode a, TNode b);

  std::string d_instanceName;
  StatisticTimer d_checkTime;
  StatisticTimer d_computeCareGraphTime;
  /** Not owned. */
  OutputChannel* d_out;
  Valuation d_valuation;
  /** Not owned; null until attached. */
  eq::EqualityEngine* d_equalityEngine = nullptr;
  /** Set by the derived theory; not owned. */
  TheoryState* d_theoryState = nullptr;
  /** Set by the derived theory; not owned. */
  TheoryInferenceManager* d_inferManager = nullptr;
  QuantifiersEngine* d_quantEngine = nullptr;
  /** The proof node manager when theory proofs are produced, else null. */
  ProofNodeManager* d_pnm;

 private:
  TheoryId d_id;
  /** The facts; on the SAT context. */
  FactList d_facts;
  /** The first fact not yet consumed by check; on the SAT context.
   * Invariant: 0 <= d_factsHead <= d_facts.size(). */
  context::CDO<uint32_t> d_factsHead;
  /** The care graph being filled; null outside fillCareGraph. */
  CareGraph* d_careGraph = nullptr;
};

std::ostream& operator<<(std::ostream& out, Theory::Effort level);

}  // namespace theory
}  // namespace quzo::internal

#endif
