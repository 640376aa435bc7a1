/*
 * The theory engine's check loop, the routing of asserted and propagated
 * facts through the propagation map, and the valuation queries of the
 * theories.
 */
#include "theory/theory_engine.h"

#include <vector>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/combination_engine.h"
#include "theory/ee_manager_central.h"
#include "theory/prop_engine_interface.h"
#include "theory/quantifiers_engine.h"
#include "theory/relevance_manager.h"
#include "theory/shared_solver.h"
#include "theory/theory_engine_module.h"
#include "theory/theory_state.h"
#include "util/resource_manager.h"

namespace quzo::internal::theory
{

bool TheoryEngine::outOfBudget()
{
  ResourceManager* rm = resourceManager();
  if (rm != nullptr && (rm->outOfResources() || rm->outOfTime()))
  {
    d_interrupted = true;
    return true;
  }
  return false;
}

void TheoryEngine::check(Theory::Effort effort)
{
  try
  {
    d_interrupted = false;
    d_lemmasAdded = false;
    d_outputChannelUsed = false;
    bool full = effort == Theory::EFFORT_FULL;
    if (full && d_inConflict.get())
    {
      // A conflict raised at this level was not undone by a backjump (its
      // clause was not false under the trail), so the facts asserted since
      // were dropped: the assignment is unchecked and must never be sat.
      setModelUnsound(IncompleteId::UNPROCESSED_THEORY_CONFLICT);
      return;
    }
    if (full)
    {
      spendResource(Resource::TheoryFullCheckStep);
      // Every enabled theory checks at full effort, even without new facts.
      d_factsAsserted = true;
      d_combinationEngine->resetRound();
    }
    for (TheoryEngineModule* m : d_modules) m->check(effort);

    // Passes of theory checks and propagation while new facts arrive and
    // no conflict or lemma arises.
    bool conflictInPass = false;
    while (d_factsAsserted.get() && !d_inConflict.get() && !d_lemmasAdded)
    {
      d_factsAsserted = false;
      for (uint32_t i = THEORY_UF; i < kNumTheories; ++i)
      {
        TheoryId id = static_cast<TheoryId>(i);
        if (!isTheoryEnabled(id) || d_theoryTable[id] == nullptr) continue;
        d_theoryTable[id]->check(effort);
        if (d_inConflict.get())
        {
          conflictInPass = true;
          break;
        }
        if (outOfBudget()) return;
      }
      if (conflictInPass) break;
      propagateTheories(effort);
      if (outOfBudget()) return;
      if (full)
      {
        ++d_statistics.d_fullEffortChecks;
        if (d_env.getLogicInfo().isSharingEnabled() && !d_factsAsserted.get() &&
            !d_outputChannelUsed && !d_lemmasAdded && !d_inConflict.get())
        {
          ++d_statistics.d_combineTheoriesCalls;
          ScopedStatisticTimer timer(d_statistics.d_combineTheoriesTime);
          d_combinationEngine->combineTheories();
        }
      }
      else
      {
        ++d_statistics.d_stdEffortChecks;
      }
      if (outOfBudget()) return;
    }

    // The last-call pass, with the model.
    if (full && !d_inConflict.get() && !d_outputChannelUsed && !d_lemmasAdded)
    {
      ++d_statistics.d_lcEffortChecks;
      d_combinationEngine->resetModel();
      for (uint32_t i = 0; i < kNumTheories; ++i)
      {
        TheoryId id = static_cast<TheoryId>(i);
        Theory* t = d_theoryTable[id];
        if (t == nullptr || !isTheoryEnabled(id) || !t->needsCheckLastEffort())
        {
          continue;
        }
        if (d_combinationEngine->buildModel())
        {
          t->check(Theory::EFFORT_LAST_CALL);
        }
      }
      if (!d_inConflict.get())
      {
        if (d_env.getLogicInfo().isQuantified() &&
            d_quantifiersEngine != nullptr)
        {
          d_quantifiersEngine->check(Theory::EFFORT_LAST_CALL);
        }
        for (TheoryEngineModule* m : d_modules)
        {
          if (!m->needsCandidateModel()) continue;
          if (!d_combinationEngine->buildModel()) break;
          m->notifyCandidateModel(d_combinationEngine->getModel());
        }
      }
    }

    for (TheoryEngineModule* m : d_modules) m->postCheck(effort);

    if (full && !d_inConflict.get() && !d_outputChannelUsed && !d_lemmasAdded)
    {
      // A theory whose state holds an unreported conflict makes the model
      // unreliable.
      for (uint32_t i = 0; i < kNumTheories; ++i)
      {
        Theory* t = d_theoryTable[i];
        if (t == nullptr || t->getTheoryState() == nullptr) continue;
        if (t->getTheoryState()->isInConflict())
        {
          setModelUnsound(static_cast<TheoryId>(i),
                          IncompleteId::UNPROCESSED_THEORY_CONFLICT);
          break;
        }
      }
      d_combinationEngine->postProcessModel(d_modelUnsound.get());
    }
  }
  catch (const quzo::internal::Interrupted&)
  {
    // A theory's safe point found the engine interrupted.
  }
}

void TheoryEngine::propagateTheories(Theory::Effort effort)
{
  d_interrupted = false;
  for (TheoryId id : {THEORY_ARITH, THEORY_BV})
  {
    if (isTheoryEnabled(id) && d_theoryTable[id] != nullptr)
    {
      d_theoryTable[id]->propagate(effort);
    }
  }
}

void TheoryEngine::assertFact(TNode literal)
{
  if (d_inConflict.get()) return;
  bool polarity = literal.getKind() != kind::NOT;
  TNode atom = polarity ? literal : literal[0];
  if (d_env.getLogicInfo().isSharingEnabled())
  {
    d_sharedSolver->notifySharedTermsOfFact(atom);
    if (atom.getKind() == kind::EQUAL)
    {
      assertToTheory(literal, literal, d_env.theoryOf(atom), THEORY_SAT_SOLVER);
      assertToTheory(literal, literal, THEORY_BUILTIN, THEORY_SAT_SOLVER);
      for (AtomRequests::atom_iterator it(d_atomRequests, atom); !it.done();
           it.next())
      {
        const AtomRequests::Request& r = it.get();
        Node toAssert = polarity ? r.d_atom : r.d_atom.notNode();
        assertToTheory(toAssert, literal, r.d_toTheory, THEORY_SAT_SOLVER);
      }
      return;
    }
  }
  assertToTheory(literal, literal, d_env.theoryOf(atom), THEORY_SAT_SOLVER);
}

bool TheoryEngine::propagate(TNode literal, TheoryId theory)
{
  TNode atom = literal.getKind() == kind::NOT ? literal[0] : literal;
  if (d_env.getLogicInfo().isSharingEnabled() && atom.getKind() == kind::EQUAL)
  {
    if (isSatLiteral(literal))
    {
      assertToTheory(literal, literal, THEORY_SAT_SOLVER, theory);
    }
    if (theory != THEORY_BUILTIN)
    {
      assertToTheory(literal, literal, THEORY_BUILTIN, theory);
    }
  }
  else
  {
    assertToTheory(literal, literal, THEORY_SAT_SOLVER, theory);
  }
  return !d_inConflict.get();
}

void TheoryEngine::getPropagatedLiterals(std::vector<TNode>& literals)
{
  uint32_t i = d_propagatedLiteralsIndex.get();
  for (; i < d_propagatedLiterals.size(); ++i)
  {
    literals.push_back(d_propagatedLiterals[i]);
  }
  d_propagatedLiteralsIndex = i;
}

void TheoryEngine::assertToTheory(TNode assertion, TNode originalAssertion,
                                  TheoryId toTheory, TheoryId fromTheory)
{
  if (toTheory != THEORY_SAT_SOLVER && !isTheoryEnabled(toTheory))
  {
    throwLogicException(toTheory, ", but got an asserted fact to that theory.",
                        "The fact:", assertion);
  }
  if (d_inConflict.get()) return;

  if (!d_env.getLogicInfo().isSharingEnabled())
  {
    if (fromTheory != THEORY_SAT_SOLVER)
    {
      // A theory propagates to the SAT solver: a literal that is already
      // true is dropped, one that is already false is a conflict, which the
      // SAT solver derives from the literal's explanation.
      bool value;
      if (hasSatValue(assertion, value))
      {
        if (value) return;
        markInConflict();
      }
      d_propagatedLiterals.push_back(assertion);
      return;
    }
    d_theoryTable[toTheory]->assertFact(assertion, true);
    d_factsAsserted = true;
    return;
  }

  TheoryId explainer = explainingTheory(toTheory);
  if (toTheory == THEORY_BUILTIN)
  {
    // The fact goes to the shared terms.
    if (!recordPropagation(assertion, originalAssertion, explainer, fromTheory))
    {
      return;
    }
    bool polarity = assertion.getKind() != kind::NOT;
    TNode atom = polarity ? assertion : assertion[0];
    d_sharedSolver->assertShared(atom, polarity, assertion);
    return;
  }
  if (fromTheory == THEORY_SAT_SOLVER)
  {
    if (!recordPropagation(assertion, originalAssertion, explainer,
                           THEORY_SAT_SOLVER))
    {
      return;
    }
    bool preregistered =
        isSatLiteral(assertion) && d_env.theoryOf(assertion) == toTheory;
    d_theoryTable[toTheory]->assertFact(assertion, preregistered);
    d_factsAsserted = true;
    return;
  }
  if (toTheory == THEORY_SAT_SOLVER)
  {
    if (recordPropagation(assertion, originalAssertion, THEORY_SAT_SOLVER,
                          fromTheory))
    {
      d_propagatedLiterals.push_back(assertion);
      bool value;
      if (hasSatValue(assertion, value) && !value) markInConflict();
    }
    return;
  }
  // A theory, or the shared terms, send a fact to another theory.
  Node normalized = rewrite(assertion);
  if (normalized == d_falseNode)
  {
    if (!recordPropagation(normalized, originalAssertion, explainer,
                           fromTheory))
    {
      Unreachable() << "a fact rewritten to false was recorded before";
    }
    conflict(TrustNode::mkTrustConflict(normalized, nullptr),
             InferenceId::CONFLICT_REWRITE_LIT, toTheory);
    return;
  }
  if (recordPropagation(assertion, originalAssertion, explainer, fromTheory))
  {
    bool preregistered =
        isSatLiteral(assertion) && d_env.theoryOf(assertion) == toTheory;
    d_theoryTable[toTheory]->assertFact(assertion, preregistered);
    d_factsAsserted = true;
  }
}

bool TheoryEngine::recordPropagation(TNode assertion, TNode originalAssertion,
                                     TheoryId toTheory, TheoryId fromTheory)
{
  NodeTheoryPair key(assertion, toTheory);
  if (d_propagationMap.contains(key)) return false;
  uint64_t stamp = d_propagationTimestamp.get();
  d_propagationMap.insert(key,
                          NodeTheoryPair(originalAssertion, fromTheory, stamp));
  d_propagationTimestamp = stamp + 1;
  return true;
}

TheoryId TheoryEngine::explainingTheory(TheoryId theory) const
{
  if (options().theory.eeMode == options::EqEngineMode::CENTRAL &&
      EqEngineManagerCentral::usesCentralEqualityEngine(options(), theory) &&
      theory != THEORY_ARITH)
  {
    return THEORY_BUILTIN;
  }
  return theory;
}

void TheoryEngine::markInConflict()
{
  for (Theory* t : d_theoryTable)
  {
    if (t != nullptr) t->notifyInConflict();
  }
  d_inConflict = true;
}

bool TheoryEngine::isSatLiteral(TNode n) const
{
  return d_propEngine != nullptr && d_propEngine->isSatLiteral(n);
}

Node TheoryEngine::getSatValue(TNode n) const
{
  bool value;
  if (!hasSatValue(n, value)) return Node::null();
  return value ? d_trueNode : d_falseNode;
}

bool TheoryEngine::hasSatValue(TNode n, bool& value) const
{
  return d_propEngine != nullptr && d_propEngine->hasValue(n, value);
}

bool TheoryEngine::hasSatValue(TNode n) const
{
  bool value;
  return hasSatValue(n, value);
}

bool TheoryEngine::isRelevant(Node lit) const
{
  if (d_relevanceManager == nullptr) return true;
  return d_relevanceManager->isLiteralRelevant(lit);
}

EqualityStatus TheoryEngine::getEqualityStatus(TNode a, TNode b)
{
  return d_sharedSolver->getEqualityStatus(a, b);
}

bool TheoryEngine::needCheck() const
{
  return d_outputChannelUsed || d_lemmasAdded;
}

namespace
{
/** The propositional engine, which must be set. */
PropEngineInterface* needPropEngine(PropEngineInterface* pe)
{
  AlwaysAssert(pe != nullptr) << "the theory engine has no propositional "
                                 "engine";
  return pe;
}
}  // namespace

Node TheoryEngine::ensureLiteral(TNode n)
{
  return needPropEngine(d_propEngine)->ensureLiteral(n);
}

Node TheoryEngine::getPreprocessedTerm(TNode n)
{
  return needPropEngine(d_propEngine)->preprocessTerm(n);
}

Node TheoryEngine::getPreprocessedTerm(TNode n, std::vector<Node>& skAsserts,
                                       std::vector<Node>& sks)
{
  return needPropEngine(d_propEngine)->preprocessTerm(n, skAsserts, sks);
}

bool TheoryEngine::isDecision(Node lit) const
{
  return needPropEngine(d_propEngine)->isDecision(lit);
}

bool TheoryEngine::isFixed(TNode lit) const
{
  return needPropEngine(d_propEngine)->isFixed(lit);
}

void TheoryEngine::preferPhase(TNode literal, bool phase)
{
  needPropEngine(d_propEngine)->preferPhase(literal, phase);
}

const FactList& TheoryEngine::getFacts(TheoryId tid) const
{
  AlwaysAssert(tid < kNumTheories && d_theoryTable[tid] != nullptr)
      << "facts of a missing theory " << tid;
  return d_theoryTable[tid]->getFacts();
}

}  // namespace quzo::internal::theory
