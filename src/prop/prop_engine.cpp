/*
 * The propositional engine: construction and destruction, the check, the
 * control operations, the queries on SAT literals and the accessors.
 */
#include "prop/prop_engine.h"

#include <ostream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/cnf_stream.h"
#include "prop/prop_theory_interface.h"
#include "prop/sat_solver.h"
#include "prop/sat_solver_factory.h"
#include "prop/skolem_definition_tracker.h"
#include "prop/theory_proxy.h"
#include "smt/env.h"
#include "support/exception.h"
#include "support/flag_scope.h"
#include "util/statistics_registry.h"

namespace quzo::internal::prop
{

PropEngine::PropEngine(Env& env, PropTheoryInterface* theoryEngine)
    : PropEngine(env, theoryEngine, nullptr)
{
}

PropEngine::PropEngine(Env& env, PropTheoryInterface* theoryEngine,
                       std::unique_ptr<CDCLTSatSolver> satSolver)
    : EnvObj(env),
      d_theoryEngine(theoryEngine),
      d_skolemDefs(std::make_unique<SkolemDefinitionTracker>(
          env.getContext(), env.getUserContext())),
      d_assumptionFormulas(env.getUserContext()),
      d_numInputAtoms(env.getStatisticsRegistry().registerInt(
          "prop::PropEngine::numInputAtoms", true))
{
  if (options().smt.produceProofs)
  {
    throw Exception(
        "the propositional engine cannot produce proofs yet: the "
        "propositional proof manager is not available");
  }
  if (env.isProofProducing())
  {
    d_lemmaProof = std::make_unique<CDProof>(env, env.getUserContext(),
                                             "PropEngine::ThLemmaPg", true);
  }
  if (satSolver != nullptr)
  {
    d_satSolver = std::move(satSolver);
  }
  else
  {
    d_satSolver.reset(
        SatSolverFactory::createCDCLTMinisat(env, env.getStatisticsRegistry()));
  }
  d_theoryProxy = std::make_unique<TheoryProxy>(env, this, theoryEngine,
                                                d_skolemDefs.get());
  d_cnfStream =
      std::make_unique<CnfStream>(env, d_satSolver.get(), d_theoryProxy.get(),
                                  env.getUserContext(), MAP_ALL, "prop");
  d_theoryProxy->finishInit(d_satSolver.get(), d_cnfStream.get());
  d_satSolver->initialize(d_theoryProxy.get(), nullptr);
}

PropEngine::~PropEngine()
{
  d_cnfStream.reset();
  d_satSolver.reset();
  d_theoryProxy.reset();
}

void PropEngine::finishInit()
{
  NodeManager* nm = nodeManager();
  d_cnfStream->addFormula(nm->mkConst(true), false, false);
  d_cnfStream->addFormula(nm->mkConst(false).notNode(), false, false);
}

Result PropEngine::checkSat()
{
  FlagScope active(d_checkSatActive);

  if (options().base.preprocessOnly)
  {
    printIncomplete(UnknownExplanation::REQUIRES_FULL_CHECK,
                    theory::IncompleteId::UNKNOWN);
    return Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_FULL_CHECK);
  }
  d_theoryProxy->presolve();
  std::vector<SatLiteral> assumptions;
  for (const Node& a : d_assumptionFormulas)
  {
    assumptions.push_back(d_cnfStream->getLiteral(a));
  }
  SatValue result = assumptions.empty() ? d_satSolver->solve()
                                        : d_satSolver->solve(assumptions);
  d_theoryProxy->postsolve(result);
  switch (result)
  {
    case SAT_VALUE_UNKNOWN:
    {
      UnknownExplanation why = UnknownExplanation::INTERRUPTED;
      if (ResourceManager* rm = resourceManager())
      {
        if (rm->outOfResources())
        {
          why = UnknownExplanation::RESOURCEOUT;
        }
        else if (rm->outOfTime())
        {
          why = UnknownExplanation::TIMEOUT;
        }
      }
      printIncomplete(why, theory::IncompleteId::UNKNOWN);
      return Result(Result::UNKNOWN, why);
    }
    case SAT_VALUE_TRUE:
      if (d_theoryProxy->isModelUnsound())
      {
        printIncomplete(UnknownExplanation::INCOMPLETE,
                        d_theoryProxy->getModelUnsoundId());
        return Result(Result::UNKNOWN, UnknownExplanation::INCOMPLETE);
      }
      return Result(Result::SAT);
    case SAT_VALUE_FALSE:
      if (d_theoryProxy->isRefutationUnsound())
      {
        printIncomplete(UnknownExplanation::INCOMPLETE,
                        d_theoryProxy->getRefutationUnsoundId());
        return Result(Result::UNKNOWN, UnknownExplanation::INCOMPLETE);
      }
      return Result(Result::UNSAT);
  }
  Unreachable() << "unknown SAT answer " << static_cast<int>(result);
}

void PropEngine::printIncomplete(UnknownExplanation e,
                                 theory::IncompleteId id) const
{
  if (!isOutputOn(options::OutputTag::INCOMPLETE))
  {
    return;
  }
  std::ostream& out = output(options::OutputTag::INCOMPLETE);
  out << "(incomplete " << e;
  if (id != theory::IncompleteId::UNKNOWN)
  {
    out << " " << id;
  }
  out << ")" << std::endl;
}

void PropEngine::interrupt()
{
  if (d_checkSatActive)
  {
    d_satSolver->interrupt();
  }
}

void PropEngine::push()
{
  d_satSolver->push();
}

void PropEngine::pop()
{
  d_satSolver->pop();
}

void PropEngine::resetTrail()
{
  d_satSolver->resetTrail();
}

unsigned PropEngine::getAssertionLevel() const
{
  return d_satSolver->getAssertionLevel();
}

void PropEngine::spendResource(Resource r)
{
  if (ResourceManager* rm = resourceManager())
  {
    rm->spendResource(r);
  }
}

bool PropEngine::isSatLiteral(TNode node) const
{
  return d_cnfStream->hasLiteral(node);
}

bool PropEngine::hasValue(TNode node, bool& value) const
{
  SatLiteral l;
  if (!d_cnfStream->findLiteral(node, l)) return false;
  switch (d_satSolver->value(l))
  {
    case SAT_VALUE_TRUE:
      value = true;
      return true;
    case SAT_VALUE_FALSE:
      value = false;
      return true;
    case SAT_VALUE_UNKNOWN:
      return false;
  }
  return false;
}

Node PropEngine::getValue(TNode node) const
{
  bool value;
  if (!hasValue(node, value))
  {
    return Node::null();
  }
  return nodeManager()->mkConst(value);
}

bool PropEngine::isDecision(Node lit) const
{
  return d_satSolver->isDecision(d_cnfStream->getLiteral(lit).getSatVariable());
}

bool PropEngine::isFixed(TNode lit) const
{
  if (!d_cnfStream->hasLiteral(lit))
  {
    return false;
  }
  return d_satSolver->isFixed(d_cnfStream->getLiteral(lit).getSatVariable());
}

void PropEngine::preferPhase(TNode node, bool phase)
{
  SatLiteral l = d_cnfStream->getLiteral(node);
  d_satSolver->preferPhase(phase ? l : ~l);
}

std::vector<Node> PropEngine::getSatDecisions() const
{
  std::vector<Node> out;
  for (SatLiteral l : d_satSolver->getDecisions())
  {
    out.push_back(d_cnfStream->getNode(l));
  }
  return out;
}

std::vector<Node> PropEngine::getSatOrderHeap() const
{
  return d_satSolver->getOrderHeap();
}

void PropEngine::collectBooleanVariables(std::vector<TNode>& out) const
{
  d_cnfStream->collectBooleanVariables(out);
}

bool PropEngine::checkExplanationLiterals(TNode lit, TNode exp) const
{
  if (!d_cnfStream->hasLiteral(lit))
  {
    return false;
  }
  SatLiteral own = d_cnfStream->getLiteral(lit);
  auto ok = [&](TNode c)
  { return d_cnfStream->hasLiteral(c) && d_cnfStream->getLiteral(c) != own; };
  if (exp.getKind() == kind::AND)
  {
    for (TNode c : exp)
    {
      if (!ok(c))
      {
        return false;
      }
    }
    return true;
  }
  return ok(exp);
}

void PropEngine::getUnsatCore(std::vector<Node>& core)
{
  if (options().smt.unsatCoresMode == options::UnsatCoresMode::ASSUMPTIONS)
  {
    std::vector<SatLiteral> failed;
    d_satSolver->getUnsatAssumptions(failed);
    for (SatLiteral l : failed)
    {
      core.push_back(d_cnfStream->getNode(l));
    }
  }
  // Without SAT proofs there is no other source of a core.
}

std::vector<Node> PropEngine::getUnsatCoreLemmas()
{
  throw Exception(
      "unsat core lemmas need the propositional proof manager, which is not "
      "available yet");
}

std::shared_ptr<ProofNode> PropEngine::getProof(bool)
{
  return nullptr;
}

std::vector<Node> PropEngine::getLearnedLiterals(
    modes::LearnedLitType type) const
{
  return d_theoryProxy->getLearnedLiterals(type);
}

std::vector<Node> PropEngine::getLearnedLiteralsForRestart() const
{
  return d_theoryProxy->getLearnedLiteralsForRestart();
}

modes::LearnedLitType PropEngine::getLearnedLiteralType(const Node& lit) const
{
  return d_theoryProxy->getLearnedLiteralType(lit);
}

void PropEngine::notifyExplainedPropagation(const TrustNode&)
{
  // Only the propositional proof manager listens, and it does not exist.
}

}  // namespace quzo::internal::prop
