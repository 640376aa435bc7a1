/* The SMT solver of a solver engine. */
#include "smt/smt_solver.h"

#include <ostream>
#include <sstream>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "proof/proof_checker.h"
#include "proof/proof_node_manager.h"
#include "prop/prop_engine.h"
#include "prop/theory_engine_adapter.h"
#include "smt/env.h"
#include "smt/solver_engine_statistics.h"
#include "support/exception.h"
#include "theory/theory_constructor.h"
#include "theory/theory_engine.h"
#include "theory/trust_substitution_map.h"
#include "util/resource_manager.h"

namespace quzo::internal::smt
{

SmtSolver::SmtSolver(Env& env, SolverEngineStatistics& stats)
    : EnvObj(env),
      d_pp(env, stats),
      d_asserts(env),
      d_stats(stats),
      d_ppAssertions(env.getUserContext()),
      d_ppSkolemMap(env.getUserContext())
{
}

SmtSolver::~SmtSolver()
{
  // The propositional engine refers to the adapter, the adapter to the
  // theory engine.
  d_propEngine.reset();
  d_teAdapter.reset();
  d_theoryEngine.reset();
}

bool SmtSolver::trackPreprocessedAssertions() const
{
  return options().smt.deepRestart != options::DeepRestartMode::NONE
         || options().smt.produceProofs;
}

void SmtSolver::finishInit()
{
  // The old engines go first, in the order of their references.
  d_propEngine.reset();
  d_teAdapter.reset();
  d_theoryEngine.reset();
  d_theoryEngine = std::make_unique<theory::TheoryEngine>(d_env);
  for (uint32_t i = 0; i < theory::TheoryEngine::kNumTheories; ++i)
  {
    theory::TheoryConstructor::addTheory(d_theoryEngine.get(),
                                         static_cast<theory::TheoryId>(i));
  }
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  if (pnm != nullptr)
  {
    // A re-run starts from an empty checker.
    pnm->getChecker()->clearCheckers();
    d_theoryEngine->registerProofCheckers(pnm->getChecker());
  }
  d_teAdapter =
      std::make_unique<prop::TheoryEngineAdapter>(d_env, *d_theoryEngine);
  d_propEngine = std::make_unique<prop::PropEngine>(d_env, d_teAdapter.get());
  d_theoryEngine->setPropEngine(d_propEngine.get());
  d_theoryEngine->finishInit();
  d_propEngine->finishInit();
  finishInitPreprocessor();
  if (options().proof.proofLog && d_env.isProofProducing())
  {
    throw Exception("proof logging is not available yet");
  }
  if (logicInfo().isTheoryEnabled(theory::THEORY_ARRAYS)
      && !options().arrays.arraysExp)
  {
    d_illegalKinds.insert(kind::STORE_ALL);
  }
}

void SmtSolver::makePropEngine()
{
  d_propEngine.reset();
  d_propEngine = std::make_unique<prop::PropEngine>(d_env, d_teAdapter.get());
  d_theoryEngine->setPropEngine(d_propEngine.get());
  d_propEngine->finishInit();
}

void SmtSolver::resetAssertions()
{
  makePropEngine();
  finishInitPreprocessor();
}

void SmtSolver::finishInitPreprocessor()
{
  // No proof manager exists yet, so there is no preprocessing proof
  // generator to hand over.
  d_pp.finishInit(d_theoryEngine.get(), d_propEngine.get(), nullptr);
}

void SmtSolver::interrupt()
{
  if (d_propEngine != nullptr)
  {
    d_propEngine->interrupt();
  }
  if (d_theoryEngine != nullptr)
  {
    d_theoryEngine->interrupt();
  }
}

theory::QuantifiersEngine* SmtSolver::getQuantifiersEngine() const
{
  return d_theoryEngine->getQuantifiersEngine();
}

void SmtSolver::preprocess(preprocessing::AssertionPipeline& ap)
{
  ScopedStatisticTimer timer(d_stats.d_processAssertionsTime);
  resourceManager()->spendResource(Resource::PreprocessStep);
  if (!d_illegalKinds.empty())
  {
    std::unordered_set<TNode> visited;
    for (const Node& a : ap.getAssertions())
    {
      Kind k = expr::findSubtermOfKinds(d_illegalKinds, a, visited);
      if (k == kind::UNDEFINED_KIND)
      {
        continue;
      }
      std::stringstream ss;
      ss << "ERROR: cannot handle assertion with term of kind " << k
         << " in this configuration";
      if (k == kind::STORE_ALL)
      {
        ss << ", unless --arrays-exp is enabled";
      }
      throw LogicException(ss.str());
    }
  }
  d_pp.process(ap);
}

void SmtSolver::assertToInternal(preprocessing::AssertionPipeline& ap)
{
  if (ap.isRefutationUnsound())
  {
    d_theoryEngine->setRefutationUnsound(theory::IncompleteId::PREPROCESSING);
  }
  if (ap.isModelUnsound())
  {
    d_theoryEngine->setModelUnsound(theory::IncompleteId::PREPROCESSING);
  }
  verbose(2) << "converting to CNF..." << std::endl;
  const std::map<size_t, Node>& skolems = ap.getSkolemMap();
  d_propEngine->addInputFormulas(ap.getAssertions(), skolems);
  if (!trackPreprocessedAssertions())
  {
    return;
  }
  const size_t offset = d_ppAssertions.size();
  for (const Node& a : ap.getAssertions())
  {
    d_ppAssertions.push_back(a);
  }
  theory::TrustSubstitutionMap* tls = d_env.getTopLevelSubstitutions();
  for (const auto& [i, k] : skolems)
  {
    if (tls->get().hasSubstitution(k))
    {
      continue;
    }
    d_ppSkolemMap[offset + i] = k;
  }
}

Result SmtSolver::checkSatInternal() { return d_propEngine->checkSat(); }

void SmtSolver::pushPropContext()
{
  ScopedStatisticTimer timer(d_stats.d_pushPopTime);
  d_propEngine->push();
}

void SmtSolver::popPropContext()
{
  ScopedStatisticTimer timer(d_stats.d_pushPopTime);
  d_propEngine->pop();
}

void SmtSolver::postsolve() { d_propEngine->resetTrail(); }

}  // namespace quzo::internal::smt
