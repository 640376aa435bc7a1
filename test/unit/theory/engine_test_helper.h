/*
 * Fakes for driving the theory engine in tests: a propositional side that
 * answers SAT values from a table and records lemmas, scripted theories that
 * record what reaches them and act (propagate, conflict, send lemmas) on
 * command, and a fixture that builds an engine with scripted theories for
 * some ids and the standard theory objects for the others.
 */
#ifndef QUZO__TEST__UNIT__THEORY__ENGINE_TEST_HELPER_H
#define QUZO__TEST__UNIT__THEORY__ENGINE_TEST_HELPER_H

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/booleans/bool_proof_rule_checker.h"
#include "theory/builtin/builtin_proof_rule_checker.h"
#include "theory/output_channel.h"
#include "theory/prop_engine_interface.h"
#include "theory/theory.h"
#include "theory/theory_constructor.h"
#include "theory/theory_engine.h"
#include "theory/theory_engine_module.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_rewriter.h"
#include "theory/theory_state.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::test
{

/** Rewrites the terms of its table, every other term to itself. */
class TableRewriter : public TheoryRewriter
{
 public:
  explicit TableRewriter(std::map<Node, Node>& table)
      : TheoryRewriter(NodeManager::currentNodeManager()), d_table(table)
  {
  }
  RewriteResponse preRewrite(TNode n) override
  {
    return RewriteResponse(RewriteStatus::DONE, n);
  }
  RewriteResponse postRewrite(TNode n) override
  {
    auto it = d_table.find(n);
    return RewriteResponse(RewriteStatus::DONE,
                           it == d_table.end() ? Node(n) : it->second);
  }

 private:
  std::map<Node, Node>& d_table;
};

/** The propositional side: literals, values and what it was sent. */
class FakePropEngine : public PropEngineInterface
{
 public:
  static Node atomOf(TNode n) { return n.getKind() == kind::NOT ? n[0] : n; }
  bool isSatLiteral(TNode n) const override
  {
    return d_literals.count(atomOf(n)) != 0;
  }
  bool hasValue(TNode n, bool& value) const override
  {
    if (!isSatLiteral(n)) return false;
    auto it = d_values.find(atomOf(n));
    if (it == d_values.end()) return false;
    value = n.getKind() == kind::NOT ? !it->second : it->second;
    return true;
  }
  void assertLemma(InferenceId id, const TrustNode& tlem, LemmaFlag) override
  {
    d_lemmas.emplace_back(tlem.getProven(), id);
    d_trustLemmas.push_back(tlem);
  }
  void preferPhase(TNode n, bool phase) override
  {
    d_phases.emplace_back(n, phase);
  }
  Node ensureLiteral(TNode n) override
  {
    d_literals.insert(atomOf(n));
    return n;
  }
  Node preprocessTerm(TNode n) override { return n; }
  Node preprocessTerm(TNode n, std::vector<Node>&,
                      std::vector<Node>&) override
  {
    return n;
  }
  void collectBooleanVariables(std::vector<TNode>& out) const override
  {
    for (const Node& l : d_literals)
    {
      if (l.isVar() && l.getType().isBoolean()) out.push_back(l);
    }
  }
  bool isDecision(Node) const override { return false; }
  bool isFixed(TNode) const override { return false; }
  std::vector<Node> getSatDecisions() const override { return d_decisions; }
  std::vector<Node> getSatOrderHeap() const override { return d_heap; }
  std::vector<Node> getLearnedLiterals(modes::LearnedLitType type) const override
  {
    return type == modes::LearnedLitType::INPUT ? d_learned
                                                : std::vector<Node>();
  }

  /** Makes n a literal with the given value. */
  void assign(TNode n, bool value)
  {
    d_literals.insert(n);
    d_values[n] = value;
  }

  std::set<Node> d_literals;
  std::map<Node, bool> d_values;
  std::vector<std::pair<Node, InferenceId>> d_lemmas;
  std::vector<TrustNode> d_trustLemmas;
  std::vector<std::pair<Node, bool>> d_phases;
  std::vector<Node> d_decisions;
  std::vector<Node> d_heap;
  /** The learned literals of type input. */
  std::vector<Node> d_learned;
};

/** What reaches the scripted theories, in order, as text. */
using EventLog = std::vector<std::string>;

/**
 * A theory that records facts, pre-registrations, checks and shared terms,
 * explains from a table, and runs a scripted action when it checks.
 */
class ScriptedTheory : public Theory
{
 public:
  ScriptedTheory(TheoryId id, Env& env, OutputChannel& out, Valuation v,
                 EventLog& log, std::map<Node, Node>& rewrites)
      : Theory(id, env, out, v),
        d_log(log),
        d_rewriter(rewrites),
        d_state(env, v)
  {
    d_theoryState = &d_state;
    // Inference managers refuse theory proofs: with proofs on there is none.
    if (!env.isTheoryProofProducing())
    {
      d_im = std::make_unique<TheoryInferenceManager>(
          env, *this, d_state, getStatsPrefix(id), false);
      d_inferManager = d_im.get();
    }
  }
  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  std::string identify() const override { return toString(getId()); }
  void preRegisterTerm(TNode n) override
  {
    d_log.push_back(name() + " prereg " + str(n));
    d_preregistered.push_back(n);
    if (d_onPreRegister) d_onPreRegister(n);
  }
  bool preCheck(Effort e) override
  {
    d_log.push_back(name() + " check " + std::to_string(e));
    return false;
  }
  bool preNotifyFact(TNode, bool, TNode fact, bool isPrereg, bool) override
  {
    d_log.push_back(name() + " fact " + str(fact));
    d_facts.emplace_back(fact, isPrereg);
    return !d_factsToEe;
  }
  void postCheck(Effort e) override
  {
    if (d_onCheck) d_onCheck(*this, e);
  }
  TrustNode explain(TNode lit) override
  {
    d_log.push_back(name() + " explain " + str(lit));
    auto it = d_explanations.find(lit);
    Node exp = it == d_explanations.end() ? Node(lit) : it->second;
    return TrustNode::mkTrustPropExp(lit, exp, nullptr);
  }
  bool needsCheckLastEffort() override { return d_lastCall; }
  void computeCareGraph() override
  {
    for (const auto& [a, b] : d_carePairs) recordCarePair(a, b);
  }
  void notifySharedTerm(TNode t) override
  {
    d_log.push_back(name() + " shared " + str(t));
  }
  TrustNode ppRewrite(TNode n, std::vector<SkolemLemma>&) override
  {
    d_log.push_back(name() + " pprewrite " + str(n));
    auto it = d_ppRewrites.find(n);
    if (it == d_ppRewrites.end()) return TrustNode::null();
    return TrustNode::mkTrustRewrite(n, it->second, nullptr);
  }
  void presolve() override
  {
    d_log.push_back(name() + " presolve");
    if (d_onPresolve) d_onPresolve(*this);
  }
  void notifyInConflict() override
  {
    d_log.push_back(name() + " inconflict");
    Theory::notifyInConflict();
  }
  bool needsEqualityEngine(EqEngineSetup& esi) override
  {
    if (!d_wantsEe) return false;
    esi = d_eeSetup;
    return true;
  }
  std::pair<bool, Node> entailmentCheck(TNode lit) override
  {
    auto it = d_entailed.find(lit);
    if (it == d_entailed.end()) return {false, Node::null()};
    return {true, it->second};
  }
  void ppStaticLearn(TNode n, std::vector<TrustNode>&) override
  {
    d_log.push_back(name() + " learn " + str(n));
  }

  /** The theory's name without "THEORY_" ("UF"). */
  std::string name() const { return std::string(toString(getId())).substr(7); }
  static std::string str(TNode n)
  {
    std::stringstream ss;
    ss << n;
    return ss.str();
  }

  EventLog& d_log;
  TableRewriter d_rewriter;
  TheoryState d_state;
  std::unique_ptr<TheoryInferenceManager> d_im;
  std::vector<std::pair<Node, bool>> d_facts;
  std::vector<Node> d_preregistered;
  std::map<Node, Node> d_explanations;
  std::map<Node, Node> d_ppRewrites;
  std::map<Node, Node> d_entailed;
  std::vector<std::pair<Node, Node>> d_carePairs;
  std::function<void(ScriptedTheory&, Effort)> d_onCheck;
  std::function<void(ScriptedTheory&)> d_onPresolve;
  std::function<void(TNode)> d_onPreRegister;
  bool collectModelInfo(TheoryModel* m, const std::set<Node>& ts) override
  {
    if (d_onCollectModelInfo) return d_onCollectModelInfo(m);
    return Theory::collectModelInfo(m, ts);
  }
  void postProcessModel(TheoryModel*) override { ++d_postProcessed; }
  /** Replaces the theory's model contribution when set. */
  std::function<bool(TheoryModel*)> d_onCollectModelInfo;
  int d_postProcessed = 0;
  bool d_lastCall = false;
  bool d_wantsEe = false;
  /** Whether facts also go to the equality engine (through the base). */
  bool d_factsToEe = false;
  EqEngineSetup d_eeSetup;
};

/** A module that records the engine's calls. */
class RecordingModule : public TheoryEngineModule
{
 public:
  RecordingModule(Env& env, TheoryEngine* te, EventLog& log)
      : TheoryEngineModule(env, te, "RecordingModule"), d_log(log)
  {
  }
  void presolve() override { d_log.push_back("module presolve"); }
  void check(Theory::Effort e) override
  {
    d_log.push_back("module check " + std::to_string(e));
  }
  void postCheck(Theory::Effort e) override
  {
    d_log.push_back("module postcheck " + std::to_string(e));
  }
  void notifyLemma(TNode n, InferenceId, LemmaFlag, const std::vector<Node>&,
                   const std::vector<Node>&) override
  {
    d_log.push_back("module lemma " + ScriptedTheory::str(n));
  }
  OutputChannel& out() { return d_out; }

 private:
  EventLog& d_log;
};

/**
 * An engine over scripted theories for the given ids and the standard
 * theory objects for the others, in the given logic, set up in the solver's
 * order.
 */
class EngineHarness
{
 public:
  EngineHarness(const std::string& logic, std::set<TheoryId> scripted,
                const std::function<void(Options&)>& setOptions = {})
      : d_nm(NodeManager::currentNodeManager())
  {
    Options opts;
    if (setOptions) setOptions(opts);
    d_env = std::make_unique<Env>(d_nm, &opts);
    d_env->setLogicInfo(LogicInfo(logic));
    if (opts.smt.produceProofs)
    {
      d_checker = std::make_unique<ProofChecker>(d_env->getStatisticsRegistry(),
                                                 opts.proof.proofCheck, 0);
      d_pnm = std::make_unique<ProofNodeManager>(
          d_env->getOptions(), d_env->getRewriter(), d_checker.get());
      // The rules of the engine's own proof steps.
      d_builtinChecker = std::make_unique<builtin::BuiltinProofRuleChecker>(
          d_nm, d_env->getRewriter(), *d_env);
      d_boolChecker = std::make_unique<booleans::BoolProofRuleChecker>(d_nm);
      d_builtinChecker->registerTo(d_checker.get());
      d_boolChecker->registerTo(d_checker.get());
      d_env->finishInit(d_pnm.get());
    }
    else
    {
      d_env->finishInit(nullptr);
    }
    d_te = std::make_unique<TheoryEngine>(*d_env);
    for (uint32_t i = 0; i < TheoryEngine::kNumTheories; ++i)
    {
      TheoryId id = static_cast<TheoryId>(i);
      if (scripted.count(id) == 0)
      {
        TheoryConstructor::addTheory(d_te.get(), id);
        continue;
      }
      OutputChannel* out = d_te->makeOutputChannel(id);
      auto t = std::make_unique<ScriptedTheory>(
          id, *d_env, *out, Valuation(d_te.get()), d_log, d_rewrites);
      d_scripted[id] = t.get();
      d_te->setTheory(id, std::move(t));
    }
    if (d_checker != nullptr) d_te->registerProofCheckers(d_checker.get());
    d_te->setPropEngine(&d_pe);
  }
  ~EngineHarness()
  {
    d_te.reset();
    d_env.reset();
    d_pnm.reset();
  }
  void finishInit() { d_te->finishInit(); }
  TheoryEngine& te() { return *d_te; }
  Env& env() { return *d_env; }
  ScriptedTheory& th(TheoryId id) { return *d_scripted.at(id); }
  int64_t stat(const std::string& name)
  {
    return d_env->getStatisticsRegistry().registerInt(name, true).get();
  }
  /** The log entries that start with prefix. */
  std::vector<std::string> logOf(const std::string& prefix) const
  {
    std::vector<std::string> out;
    for (const std::string& s : d_log)
    {
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    }
    return out;
  }

  NodeManager* d_nm;
  EventLog d_log;
  std::map<Node, Node> d_rewrites;
  FakePropEngine d_pe;
  std::unique_ptr<ProofChecker> d_checker;
  std::unique_ptr<builtin::BuiltinProofRuleChecker> d_builtinChecker;
  std::unique_ptr<booleans::BoolProofRuleChecker> d_boolChecker;
  std::unique_ptr<ProofNodeManager> d_pnm;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<TheoryEngine> d_te;
  std::map<TheoryId, ScriptedTheory*> d_scripted;
};

}  // namespace quzo::internal::theory::test

#endif
