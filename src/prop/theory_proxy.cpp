/* The theory proxy between the SAT search and the theory engine. */
#include "prop/theory_proxy.h"

#include <unordered_set>

#include "decision/decision_engine_empty.h"
#include "decision/justification_strategy.h"
#include "expr/node_manager.h"
#include "expr/plugin.h"
#include "options/options.h"
#include "prop/cnf_stream.h"
#include "prop/lemma_inprocess.h"
#include "prop/prop_engine.h"
#include "prop/prop_theory_interface.h"
#include "prop/skolem_definition_tracker.h"
#include "prop/theory_preregistrar.h"
#include "prop/zero_level_learner.h"
#include "smt/env.h"

namespace quzo::internal::prop
{

TheoryProxy::TheoryProxy(Env& env, PropEngine* propEngine,
                         PropTheoryInterface* theoryEngine,
                         SkolemDefinitionTracker* skolemDefs)
    : EnvObj(env),
      d_propEngine(propEngine),
      d_theoryEngine(theoryEngine),
      d_assertedQueue(env.getContext()),
      d_skolemDefs(skolemDefs),
      d_stopSearch(env.getUserContext(), false)
{
  const Options& opts = options();
  if (opts.smt.deepRestart != options::DeepRestartMode::NONE ||
      isOutputOn(options::OutputTag::LEARNED_LITS) ||
      opts.smt.produceLearnedLiterals || opts.parallel.computePartitions != 0 ||
      opts.theory.lemmaInprocess != options::LemmaInprocessMode::NONE)
  {
    d_zeroLevelLearner = std::make_unique<ZeroLevelLearner>(env, theoryEngine);
  }
}

TheoryProxy::~TheoryProxy()
{
  // The reverse of the declaration order, as the members would go.
  d_preregistrar.reset();
  d_lemmaInprocess.reset();
  d_zeroLevelLearner.reset();
  d_decisionEngine.reset();
}

void TheoryProxy::finishInit(CDCLTSatSolver* satSolver, CnfStream* cnfStream)
{
  switch (options().decision.decision)
  {
    case options::DecisionMode::JUSTIFICATION:
    case options::DecisionMode::STOPONLY:
      d_decisionEngine = std::make_unique<decision::JustificationStrategy>(
          d_env, satSolver, cnfStream);
      if (options().decision.jhSkolemRlv ==
          options::JutificationSkolemRlvMode::ASSERT)
      {
        d_trackActiveSkolemDefs = true;
        d_sendActiveSkolemDefs = true;
      }
      break;
    case options::DecisionMode::INTERNAL:
      d_decisionEngine = std::make_unique<decision::DecisionEngineEmpty>(d_env);
      break;
  }
  d_preregistrar = std::make_unique<TheoryPreregistrar>(d_env, d_theoryEngine);
  if (d_preregistrar->needsActiveSkolemDefinitions())
  {
    d_trackActiveSkolemDefs = true;
  }
  if (options().theory.lemmaInprocess != options::LemmaInprocessMode::NONE)
  {
    d_lemmaInprocess =
        std::make_unique<LemmaInprocess>(d_env, cnfStream, *d_zeroLevelLearner);
  }
  d_cnfStream = cnfStream;
}

void TheoryProxy::presolve()
{
  d_decisionEngine->presolve();
  d_theoryEngine->presolve();
  d_stopSearch = false;
  d_inSolve = true;
  d_baseLevel = context()->getLevel();
}

void TheoryProxy::postsolve(SatValue result)
{
  d_theoryEngine->postsolve(result);
  d_inSolve = false;
}

void TheoryProxy::queueAssertedLiteral(SatLiteral l)
{
  // The SAT context is pushed once per user level and once per decision
  // level. Counting from the level of the last presolve gives the decision
  // level whatever the number of user levels; between checks (the trail is
  // empty then) a stale base can only overestimate it, which merely keeps
  // the learner from learning.
  uint32_t level = context()->getLevel();
  int32_t decisionLevel =
      level > d_baseLevel ? static_cast<int32_t>(level - d_baseLevel) : 0;
  d_assertedQueue.emplace(Node(getNode(l)), decisionLevel);
}

void TheoryProxy::theoryCheck(TheoryCheckEffort effort)
{
  theory::Theory::Effort e = static_cast<theory::Theory::Effort>(effort);
  d_skolemDefsActivated = false;
  d_preregistrar->notifyCheck();
  while (!d_assertedQueue.empty())
  {
    auto [lit, level] = d_assertedQueue.front();
    d_assertedQueue.pop();
    if (d_zeroLevelLearner != nullptr)
    {
      if (d_stopSearch.get())
      {
        return;
      }
      if (!d_zeroLevelLearner->processAssertedLiteral(lit, level))
      {
        d_stopSearch = true;
        return;
      }
    }
    if (d_preregistrar->notifyAssertedLiteral(lit))
    {
      d_theoryEngine->assertFact(lit);
    }
    if (d_trackActiveSkolemDefs)
    {
      std::vector<TNode> activated;
      d_skolemDefs->activateDefinitions(lit, activated);
      if (!activated.empty())
      {
        if (d_sendActiveSkolemDefs)
        {
          d_decisionEngine->addContextFormulas(activated);
        }
        d_preregistrar->notifyActivatedDefinitions(activated);
        d_skolemDefsActivated = true;
        if (e == theory::Theory::EFFORT_FULL)
        {
          e = theory::Theory::EFFORT_STANDARD;
        }
      }
    }
  }
  if (d_stopSearch.get())
  {
    return;
  }
  d_theoryEngine->check(e);
}

bool TheoryProxy::needsTheoryCheck()
{
  if (d_stopSearch.get())
  {
    return false;
  }
  if (d_skolemDefsActivated)
  {
    return true;
  }
  return d_theoryEngine->needCheck();
}

void TheoryProxy::theoryPropagate(std::vector<SatLiteral>& out)
{
  std::vector<TNode> lits;
  d_theoryEngine->getPropagatedLiterals(lits);
  for (TNode lit : lits)
  {
    out.push_back(d_cnfStream->getLiteral(lit));
  }
}

void TheoryProxy::explainPropagatedLiteral(SatLiteral l, SatClause& explanation)
{
  TNode lit = d_cnfStream->getNode(l);
  TrustNode texp = d_theoryEngine->getExplanation(lit);
  Node exp = texp.getNode();
  d_propEngine->notifyExplainedPropagation(texp);
  explanation.push_back(l);
  if (exp.getKind() == kind::AND)
  {
    for (TNode premise : exp)
    {
      explanation.push_back(~d_cnfStream->getLiteral(premise));
    }
  }
  else
  {
    explanation.push_back(~d_cnfStream->getLiteral(exp));
  }
}

SatLiteral TheoryProxy::getNextDecisionRequest(bool& requirePhase,
                                               bool& stopSearch)
{
  requirePhase = false;
  stopSearch = false;
  Node n = d_theoryEngine->getNextDecisionRequest();
  if (!n.isNull())
  {
    requirePhase = true;
    return d_cnfStream->getLiteral(n);
  }
  if (d_stopSearch.get())
  {
    stopSearch = true;
    return undefSatLiteral;
  }
  return d_decisionEngine->nextDecision(stopSearch);
}

int TheoryProxy::preferredPhase(SatVariable v)
{
  TNode n = getNode(SatLiteral(v));
  if (n.isNull()) return -1;
  return d_theoryEngine->preferredPhase(n);
}

bool TheoryProxy::isDecisionSearchDone()
{
  return d_decisionEngine->canStopSearch() || d_stopSearch.get();
}

void TheoryProxy::notifyRestart()
{
  d_propEngine->spendResource(Resource::RestartStep);
  d_theoryEngine->notifyRestart();
}

void TheoryProxy::notifyBacktrack()
{
  d_preregistrar->notifyBacktrack();
}

void TheoryProxy::spendResource(Resource r)
{
  d_theoryEngine->spendResource(r);
}

void TheoryProxy::notifySatClause(const SatClause& clause)
{
  const std::vector<Plugin*>& plugins = d_env.getPlugins();
  if (plugins.empty()) return;
  if (!d_inSolve && options().base.pluginNotifySatClauseInSolve) return;
  const CnfStream::LiteralToNodeMap& nodes =
      d_cnfStream->getLiteralToNodeMap();
  std::vector<Node> lits;
  for (SatLiteral l : clause)
  {
    auto it = nodes.find(l);
    if (it != nodes.end()) lits.push_back(it->second);
  }
  Node cl = nodeManager()->mkOr(lits);
  Node scl = d_env.getShareableForm(cl);
  if (scl.isNull()) return;
  for (Plugin* p : plugins)
  {
    p->notifySatClause(scl);
  }
}

TNode TheoryProxy::getNode(SatLiteral l) const
{
  return d_cnfStream->getNode(l);
}

void TheoryProxy::notifyInputAssertions(const std::vector<Node>& assertions,
                                        const std::map<size_t, Node>& skolems)
{
  d_theoryEngine->notifyPreprocessedAssertions(assertions);
  for (size_t i = 0; i < assertions.size(); ++i)
  {
    auto it = skolems.find(i);
    TNode skolem = it == skolems.end() ? TNode::null() : TNode(it->second);
    if (!skolem.isNull())
    {
      d_skolemDefs->addDefinition(skolem, assertions[i]);
    }
    registerAssertion(assertions[i], skolem, false, false);
  }
  if (d_zeroLevelLearner != nullptr)
  {
    d_zeroLevelLearner->notifyInputAssertions(assertions);
  }
}

void TheoryProxy::registerAssertion(TNode formula, TNode skolem, bool isLemma,
                                    bool local)
{
  if (formula.getKind() == kind::CONST_BOOLEAN)
  {
    return;
  }
  if (local)
  {
    d_decisionEngine->addContextFormulas({formula});
  }
  else if (skolem.isNull() || !d_sendActiveSkolemDefs)
  {
    d_decisionEngine->addFormulas({formula});
  }
  d_preregistrar->notifyNewAssertion(formula, skolem, isLemma);
}

void TheoryProxy::addSkolemDefinition(TNode definition, TNode skolem)
{
  d_skolemDefs->addDefinition(skolem, definition);
}

void TheoryProxy::notifySubstitution(const Node& lhs, const Node& rhs)
{
  if (d_zeroLevelLearner != nullptr)
  {
    d_zeroLevelLearner->notifySubstitution(lhs, rhs);
  }
}

TrustNode TheoryProxy::preprocess(TNode term,
                                  std::vector<theory::SkolemLemma>& lemmas)
{
  return d_theoryEngine->preprocess(term, lemmas);
}

TrustNode TheoryProxy::preprocessLemma(const TrustNode& lemma,
                                       std::vector<theory::SkolemLemma>& lemmas)
{
  return d_theoryEngine->preprocessLemma(lemma, lemmas);
}

TrustNode TheoryProxy::removeTermFormulas(
    TNode term, std::vector<theory::SkolemLemma>& lemmas)
{
  return d_theoryEngine->removeTermFormulas(term, lemmas);
}

TrustNode TheoryProxy::inprocessLemma(const TrustNode& lemma)
{
  Assert(d_lemmaInprocess != nullptr);
  return d_lemmaInprocess->inprocessLemma(lemma);
}

void TheoryProxy::getSkolemsWithDefinitions(TNode term,
                                            std::vector<Node>& definitions,
                                            std::vector<Node>& skolems)
{
  std::vector<Node> found;
  d_skolemDefs->collectSkolems(term, found, false);
  for (const Node& k : found)
  {
    skolems.push_back(k);
    definitions.push_back(d_skolemDefs->getDefinition(k));
  }
}

bool TheoryProxy::isModelUnsound() const
{
  return d_stopSearch.get() || d_theoryEngine->isModelUnsound();
}

theory::IncompleteId TheoryProxy::getModelUnsoundId() const
{
  return d_stopSearch.get() ? theory::IncompleteId::STOP_SEARCH
                            : d_theoryEngine->getModelUnsoundId();
}

bool TheoryProxy::isRefutationUnsound() const
{
  return d_theoryEngine->isRefutationUnsound();
}

theory::IncompleteId TheoryProxy::getRefutationUnsoundId() const
{
  return d_theoryEngine->getRefutationUnsoundId();
}

std::vector<Node> TheoryProxy::getLearnedLiterals(
    modes::LearnedLitType type) const
{
  return d_zeroLevelLearner == nullptr
             ? std::vector<Node>()
             : d_zeroLevelLearner->getLearnedLiterals(type);
}

std::vector<Node> TheoryProxy::getLearnedLiteralsForRestart() const
{
  return d_zeroLevelLearner == nullptr
             ? std::vector<Node>()
             : d_zeroLevelLearner->getLearnedLiteralsForRestart();
}

modes::LearnedLitType TheoryProxy::getLearnedLiteralType(const Node& lit) const
{
  return d_zeroLevelLearner == nullptr
             ? modes::LearnedLitType::UNKNOWN
             : d_zeroLevelLearner->classifyLiteral(lit);
}

void TheoryProxy::preRegisterNode(TNode node)
{
  d_preregistrar->addLiteralNode(node);
}

}  // namespace quzo::internal::prop
