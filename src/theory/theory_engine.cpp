/*
 * The theory engine: construction, initialisation, the per-check-sat hooks,
 * the preprocessing entry points with their logic checks, pre-registration,
 * resources and the unsoundness flags.
 */
#include "theory/theory_engine.h"

#include <sstream>

#include "expr/node_manager.h"
#include "proof/lazy_cdproof.h"
#include "proof/proof_checker.h"
#include "smt/env.h"
#include "support/check.h"
#include "support/exception.h"
#include "theory/combination_care_graph.h"
#include "theory/conflict_processor.h"
#include "theory/decision_manager.h"
#include "theory/ee_manager.h"
#include "theory/output_channel.h"
#include "theory/partition_generator.h"
#include "theory/plugin_module.h"
#include "theory/prop_engine_interface.h"
#include "theory/quantifiers_engine.h"
#include "theory/relevance_manager.h"
#include "theory/rewriter.h"
#include "theory/shared_solver.h"
#include "theory/theory_engine_module.h"
#include "theory/theory_engine_proof_generator.h"
#include "util/rational.h"
#include "util/resource_manager.h"

namespace quzo::internal::theory
{

PropEngineInterface::~PropEngineInterface() = default;

TheoryEngine::TheoryEngine(Env& env)
    : EnvObj(env),
      d_inConflict(env.getContext(), false),
      d_modelUnsound(env.getContext(), false),
      d_modelUnsoundTheory(env.getContext(), THEORY_BUILTIN),
      d_modelUnsoundId(env.getContext(), IncompleteId::UNKNOWN),
      d_refutationUnsound(env.getUserContext(), false),
      d_refutationUnsoundTheory(env.getUserContext(), THEORY_BUILTIN),
      d_refutationUnsoundId(env.getUserContext(), IncompleteId::UNKNOWN),
      d_propagationMap(env.getContext()),
      d_propagationTimestamp(env.getContext(), 0),
      d_propagatedLiterals(env.getContext()),
      d_propagatedLiteralsIndex(env.getContext(), 0),
      d_atomRequests(env.getContext()),
      d_statistics(env.getStatisticsRegistry()),
      d_factsAsserted(env.getContext(), false)
{
  d_theoryTable.fill(nullptr);
  d_theoryOut.fill(nullptr);
  if (env.isTheoryProofProducing())
  {
    d_lazyProof =
        std::make_shared<LazyCDProof>(env, nullptr, env.getUserContext(),
                                      "TheoryEngine::LazyCDProof", true, true);
  }
  d_proofGenerator =
      std::make_shared<TheoryEngineProofGenerator>(env, env.getUserContext());
  d_decisionManager = std::make_unique<DecisionManager>(env.getUserContext());
  if (options().smt.sortInference)
  {
    throw Exception(
        "sort inference (option sort-inference) is not available "
        "yet");
  }
  options::ConflictProcessMode cpm = options().theory.conflictProcess;
  if (cpm != options::ConflictProcessMode::NONE)
  {
    d_conflictProcessor = std::make_unique<ConflictProcessor>(
        env, cpm == options::ConflictProcessMode::MIN_EXT);
  }
  d_trueNode = nodeManager()->mkConst(true);
  d_falseNode = nodeManager()->mkConst(false);
}

TheoryEngine::~TheoryEngine()
{
  for (uint32_t i = 0; i < kNumTheories; ++i)
  {
    delete d_theoryTable[i];
    d_theoryTable[i] = nullptr;
    delete d_theoryOut[i];
    d_theoryOut[i] = nullptr;
  }
  // The remaining owned parts in the reverse of their declaration order.
  d_pluginModules.clear();
  d_conflictProcessor.reset();
  d_partitionGenerator.reset();
  d_relevanceManager.reset();
  d_decisionManager.reset();
  d_combinationEngine.reset();
  d_proofGenerator.reset();
  d_lazyProof.reset();
}

OutputChannel* TheoryEngine::makeOutputChannel(TheoryId id)
{
  AlwaysAssert(id < kNumTheories && d_theoryOut[id] == nullptr)
      << "output channel of " << id << " made twice";
  d_theoryOut[id] = new OutputChannel(statisticsRegistry(), this, id);
  return d_theoryOut[id];
}

void TheoryEngine::setTheory(TheoryId id, std::unique_ptr<Theory> t)
{
  AlwaysAssert(id < kNumTheories && d_theoryTable[id] == nullptr)
      << "theory " << id << " added twice";
  d_theoryTable[id] = t.release();
  d_env.getRewriter()->registerTheoryRewriter(
      id, d_theoryTable[id]->getTheoryRewriter());
}

void TheoryEngine::registerProofCheckers(ProofChecker* pc)
{
  for (Theory* t : d_theoryTable)
  {
    if (t == nullptr) continue;
    ProofRuleChecker* prc = t->getProofChecker();
    if (prc != nullptr) prc->registerTo(pc);
  }
}

void TheoryEngine::finishInit()
{
  d_modules.clear();
  // The theories that take part in care-graph combination, in this order.
  std::vector<Theory*> paraTheories;
  for (TheoryId id : {THEORY_UF, THEORY_FF, THEORY_ARRAYS, THEORY_DATATYPES,
                      THEORY_SEP, THEORY_SETS, THEORY_BAGS, THEORY_STRINGS})
  {
    if (isTheoryEnabled(id) && d_theoryTable[id] != nullptr)
    {
      paraTheories.push_back(d_theoryTable[id]);
    }
  }
  if (options().theory.tcMode != options::TcMode::CARE_GRAPH)
  {
    Unimplemented() << "TheoryEngine::finishInit: theory combination mode "
                    << options().theory.tcMode << " not supported";
  }
  d_combinationEngine =
      std::make_unique<CombinationCareGraph>(d_env, *this, paraTheories);
  if (options().theory.relevanceFilter || options().smt.produceDifficulty)
  {
    d_relevanceManager = std::make_unique<RelevanceManager>(d_env, this);
    d_modules.push_back(d_relevanceManager.get());
  }
  if (d_env.getLogicInfo().isQuantified() &&
      d_theoryTable[THEORY_QUANTIFIERS] != nullptr)
  {
    d_quantifiersEngine =
        d_theoryTable[THEORY_QUANTIFIERS]->getQuantifiersEngine();
    if (d_quantifiersEngine != nullptr) d_quantifiersEngine->finishInit(this);
  }
  d_combinationEngine->finishInit();
  d_sharedSolver = d_combinationEngine->getSharedSolver();
  for (uint32_t i = 0; i < kNumTheories; ++i)
  {
    Theory* t = d_theoryTable[i];
    if (t == nullptr) continue;
    const EqEngineTheoryInfo* info =
        d_combinationEngine->getEqEngineTheoryInfo(static_cast<TheoryId>(i));
    AlwaysAssert(info != nullptr) << "no equality-engine record for " << i;
    t->attachEqualityEngine(info->d_usedEqualityEngine);
    t->attachQuantifiersEngine(d_quantifiersEngine);
    t->attachDecisionManager(d_decisionManager.get());
    t->finishInit();
  }
  if (options().parallel.computePartitions > 1)
  {
    d_partitionGenerator =
        std::make_unique<PartitionGenerator>(d_env, this, d_propEngine);
    d_modules.push_back(d_partitionGenerator.get());
  }
  for (Plugin* p : d_env.getPlugins())
  {
    d_pluginModules.push_back(std::make_unique<PluginModule>(d_env, this, p));
    d_modules.push_back(d_pluginModules.back().get());
  }
}

bool TheoryEngine::presolve()
{
  d_interrupted = false;
  d_decisionManager->presolve();
  try
  {
    for (TheoryId id :
         {THEORY_UF, THEORY_ARITH, THEORY_BV, THEORY_ARRAYS, THEORY_SEP,
          THEORY_SETS, THEORY_BAGS, THEORY_STRINGS, THEORY_QUANTIFIERS})
    {
      if (d_theoryTable[id] == nullptr) continue;
      d_theoryTable[id]->presolve();
      if (d_inConflict.get()) return true;
    }
  }
  catch (const quzo::internal::Interrupted&)
  {
    // The remaining theories are skipped; the modules still presolve.
  }
  for (TheoryEngineModule* m : d_modules) m->presolve();
  return false;
}

void TheoryEngine::postsolve(uint32_t result)
{
  for (TheoryEngineModule* m : d_modules) m->postsolve(result);
  d_interrupted = false;
}

void TheoryEngine::notifyRestart()
{
  d_interrupted = false;
  if (isTheoryEnabled(THEORY_ARITH) && d_theoryTable[THEORY_ARITH] != nullptr)
  {
    d_theoryTable[THEORY_ARITH]->notifyRestart();
  }
}

void TheoryEngine::ppStaticLearn(TNode in, std::vector<TrustNode>& learned)
{
  d_interrupted = false;
  for (TheoryId id : {THEORY_UF, THEORY_ARITH, THEORY_BV})
  {
    if (d_theoryTable[id] != nullptr)
    {
      d_theoryTable[id]->ppStaticLearn(in, learned);
    }
  }
}

bool TheoryEngine::ppAssert(TrustNode tin,
                            TrustSubstitutionMap& outSubstitutions)
{
  d_interrupted = false;
  TNode in = tin.getNode();
  TNode atom = in.getKind() == kind::NOT ? in[0] : in;
  TheoryId tid = d_env.theoryOf(atom);
  if (!isTheoryEnabled(tid))
  {
    throwLogicException(tid, ", but got a theory atom for that theory.",
                        "The atom:", atom);
  }
  return d_theoryTable[tid]->ppAssert(tin, outSubstitutions);
}

TrustNode TheoryEngine::ppRewrite(TNode term, std::vector<SkolemLemma>& lems)
{
  TheoryId tid = d_env.theoryOf(term);
  if (!isTheoryEnabled(tid))
  {
    throwLogicException(tid, ", but got a term for that theory during solving.",
                        "The term:", term);
  }
  TrustNode trn = d_theoryTable[tid]->ppRewrite(term, lems);
  if (isProofEnabled())
  {
    Node tidn = nodeManager()->mkConstInt(Rational(static_cast<int64_t>(tid)));
    for (SkolemLemma& skl : lems)
    {
      if (skl.d_lemma.getGenerator() != nullptr) continue;
      Node p = skl.d_lemma.getProven();
      d_lazyProof->addTrustedStep(p, TrustId::THEORY_PREPROCESS_LEMMA, {},
                                  {tidn});
      skl.d_lemma = TrustNode::mkTrustLemma(p, d_lazyProof.get());
    }
  }
  return trn;
}

TrustNode TheoryEngine::ppStaticRewrite(TNode term)
{
  TheoryId tid = d_env.theoryOf(term);
  if (!isTheoryEnabled(tid))
  {
    throwLogicException(tid,
                        ", but got a preprocessing-time term for that theory.",
                        "The term:", term);
  }
  return d_theoryTable[tid]->ppStaticRewrite(term);
}

void TheoryEngine::ppNotifyAssertions(const std::vector<Node>& assertions)
{
  for (Theory* t : d_theoryTable)
  {
    if (t != nullptr) t->ppNotifyAssertions(assertions);
  }
  if (d_relevanceManager != nullptr)
  {
    d_relevanceManager->registerAssertions(assertions, true);
  }
}

void TheoryEngine::preRegister(TNode preprocessed)
{
  d_preregisterQueue.push_back(preprocessed);
  if (d_inPreregister) return;
  AlwaysAssert(d_sharedSolver != nullptr)
      << "pre-registration before TheoryEngine::finishInit";
  d_inPreregister = true;
  try
  {
    while (!d_preregisterQueue.empty())
    {
      Node current = d_preregisterQueue.front();
      d_preregisterQueue.pop_front();
      d_sharedSolver->preRegister(current);
    }
  }
  catch (...)
  {
    // A refused term (a theory outside the logic, say) leaves the engine
    // ready for the next pre-registration.
    d_preregisterQueue.clear();
    d_inPreregister = false;
    throw;
  }
  d_inPreregister = false;
}

void TheoryEngine::spendResource(Resource r)
{
  ResourceManager* rm = resourceManager();
  if (rm != nullptr) rm->spendResource(r);
}

void TheoryEngine::setModelUnsound(TheoryId theory, IncompleteId id)
{
  d_modelUnsound = true;
  d_modelUnsoundTheory = theory;
  d_modelUnsoundId = id;
}

void TheoryEngine::setModelUnsound(IncompleteId id)
{
  setModelUnsound(kNoTheory, id);
}

void TheoryEngine::setRefutationUnsound(TheoryId theory, IncompleteId id)
{
  d_refutationUnsound = true;
  d_refutationUnsoundTheory = theory;
  d_refutationUnsoundId = id;
}

void TheoryEngine::setRefutationUnsound(IncompleteId id)
{
  setRefutationUnsound(kNoTheory, id);
}

bool TheoryEngine::isTheoryEnabled(TheoryId id) const
{
  return d_env.getLogicInfo().isTheoryEnabled(id);
}

Node TheoryEngine::getNextDecisionRequest()
{
  return d_decisionManager->getNextDecisionRequest();
}

int TheoryEngine::preferredPhase(TNode atom)
{
  Theory* t = theoryOf(d_env.theoryOf(atom));
  return t == nullptr ? -1 : t->preferredPhase(atom);
}

bool TheoryEngine::isProofEnabled() const
{
  return d_env.isTheoryProofProducing();
}

TheoryModel* TheoryEngine::getModel()
{
  AlwaysAssert(d_combinationEngine != nullptr)
      << "model asked for before TheoryEngine::finishInit";
  return d_combinationEngine->getModel();
}

bool TheoryEngine::buildModel()
{
  AlwaysAssert(d_combinationEngine != nullptr)
      << "model built before TheoryEngine::finishInit";
  return d_combinationEngine->buildModel();
}

void TheoryEngine::throwLogicException(TheoryId tid, const char* what,
                                       const char* label, TNode term) const
{
  std::stringstream ss;
  ss << "The logic was specified as " << d_env.getLogicInfo().getLogicString()
     << ", which doesn't include " << tid << what << std::endl
     << label << std::endl
     << term;
  throw LogicException(ss.str());
}

}  // namespace quzo::internal::theory
