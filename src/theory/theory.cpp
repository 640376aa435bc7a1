/* The theory base class: facts, check, defaults, theoryOf, term collection. */
#include "theory/theory.h"

#include <ostream>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/output_channel.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_model.h"
#include "theory/theory_of_type.h"
#include "theory/theory_state.h"
#include "theory/trust_substitution_map.h"
#include "theory/uf/equality_engine.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory
{

std::ostream& operator<<(std::ostream& out, Theory::Effort level)
{
  switch (level)
  {
    case Theory::EFFORT_STANDARD:
      return out << "EFFORT_STANDARD";
    case Theory::EFFORT_FULL:
      return out << "EFFORT_FULL";
    case Theory::EFFORT_LAST_CALL:
      return out << "EFFORT_LAST_CALL";
  }
  Unreachable();
}

Theory::Theory(TheoryId id, Env& env, OutputChannel& out, Valuation valuation,
               std::string instance)
    : EnvObj(env),
      d_instanceName(std::move(instance)),
      d_checkTime(env.getStatisticsRegistry().registerTimer(
          getStatsPrefix(id) + d_instanceName + "checkTime", true)),
      d_computeCareGraphTime(env.getStatisticsRegistry().registerTimer(
          getStatsPrefix(id) + d_instanceName + "computeCareGraphTime", true)),
      d_out(&out),
      d_valuation(valuation),
      d_pnm(env.isTheoryProofProducing() ? env.getProofNodeManager() : nullptr),
      d_id(id),
      d_facts(env.getContext()),
      d_factsHead(env.getContext(), 0u)
{
}

Theory::~Theory() = default;

void Theory::attachEqualityEngine(eq::EqualityEngine* ee)
{
  d_equalityEngine = ee;
  if (d_theoryState != nullptr) d_theoryState->attachEqualityEngine(ee);
  if (d_inferManager != nullptr) d_inferManager->setEqualityEngine(ee);
}

void Theory::attachDecisionManager(DecisionManager* dm)
{
  if (d_inferManager != nullptr) d_inferManager->setDecisionManager(dm);
}

void Theory::assertFact(TNode assertion, bool isPreregistered)
{
  d_facts.push_back(Assertion(assertion, isPreregistered));
}

void Theory::check(Effort level)
{
  if (done() && !fullEffort(level)) return;
  d_out->spendResource(Resource::TheoryCheckStep);
  ScopedStatisticTimer timer(d_checkTime, false);
  if (preCheck(level)) return;
  while (d_factsHead.get() < d_facts.size() &&
         !(d_theoryState != nullptr && d_theoryState->isInConflict()))
  {
    const Assertion& a = d_facts[d_factsHead.get()];
    Node fact = a.d_assertion;
    bool isPrereg = a.d_isPreregistered;
    d_factsHead = d_factsHead.get() + 1;
    bool pol = fact.getKind() != kind::NOT;
    TNode atom = pol ? fact : fact[0];
    if (preNotifyFact(atom, pol, fact, isPrereg, false)) continue;
    AlwaysAssert(d_equalityEngine != nullptr)
        << "Theory " << identify()
        << " left a fact to the base without an equality engine";
    if (atom.getKind() == kind::EQUAL)
    {
      d_equalityEngine->assertEquality(atom, pol, fact,
                                       eq::REASON_PURE_EQUALITY);
    }
    else
    {
      d_equalityEngine->assertPredicate(atom, pol, fact,
                                        eq::REASON_PURE_EQUALITY);
    }
    notifyFact(atom, pol, fact, false);
  }
  postCheck(level);
}

void Theory::registerSharedTerm(TNode t)
{
  if (d_theoryState != nullptr) d_theoryState->registerSharedTerm(t);
  notifySharedTerm(t);
  if (d_equalityEngine != nullptr) d_equalityEngine->registerTriggerTerm(t, d_id);
}

bool Theory::explainsThroughCentralEqualityEngine(TheoryId tid)
{
  return tid != THEORY_ARITH;
}

void Theory::notifyInConflict()
{
  if (d_inferManager != nullptr) d_inferManager->notifyInConflict();
}

EqualityStatus Theory::getEqualityStatus(TNode a, TNode b)
{
  if (d_equalityEngine == nullptr) return EqualityStatus::EQUALITY_UNKNOWN;
  if (d_equalityEngine->areEqual(a, b)) return EqualityStatus::EQUALITY_TRUE;
  if (d_equalityEngine->areDisequal(a, b, false))
  {
    return EqualityStatus::EQUALITY_FALSE;
  }
  return EqualityStatus::EQUALITY_UNKNOWN;
}

TrustNode Theory::explain(TNode)
{
  Unimplemented() << "Theory " << identify()
                  << " propagated a node but doesn't implement the "
                     "Theory::explain() interface!";
}

bool Theory::preNotifyFact(TNode, bool, TNode, bool, bool)
{
  return false;
}

void Theory::notifyFact(TNode, bool, TNode, bool) {}

bool Theory::collectModelInfo(TheoryModel* m, const std::set<Node>& termSet)
{
  if (d_equalityEngine != nullptr && !termSet.empty())
  {
    if (!m->assertEqualityClasses(d_equalityEngine, &termSet)) return false;
  }
  return collectModelValues(m, termSet);
}

bool Theory::ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions)
{
  TNode in = tin.getNode();
  if (in.getKind() != kind::EQUAL) return false;
  if (in[0].isVar() && d_valuation.isLegalElimination(in[0], in[1]))
  {
    outSubstitutions.addSubstitutionSolved(in[0], in[1], tin);
    return true;
  }
  if (in[1].isVar() && d_valuation.isLegalElimination(in[1], in[0]))
  {
    outSubstitutions.addSubstitutionSolved(in[1], in[0], tin);
    return true;
  }
  return false;
}

void Theory::collectTermsFrom(TNode t, std::set<Node>& termSet,
                              const std::set<Kind>& irrKinds) const
{
  std::vector<TNode> visit{t};
  while (!visit.empty())
  {
    TNode cur = visit.back();
    visit.pop_back();
    if (termSet.find(cur) != termSet.end()) continue;
    Kind k = cur.getKind();
    if (irrKinds.find(k) == irrKinds.end()) termSet.insert(cur);
    if (k != kind::EQUAL && k != kind::NOT && d_env.theoryOf(cur) != d_id)
    {
      continue;
    }
    if (kind::isClosure(k)) continue;
    for (uint32_t i = 0, n = cur.getNumChildren(); i < n; ++i)
    {
      visit.push_back(cur[i]);
    }
  }
}

void Theory::collectFactTerms(std::set<Node>& termSet, bool includeShared,
                              const std::set<Kind>& irrKinds) const
{
  for (const Assertion& a : d_facts)
  {
    collectTermsFrom(a.d_assertion, termSet, irrKinds);
  }
  if (includeShared && d_theoryState != nullptr)
  {
    for (TNode t : d_theoryState->getSharedTerms())
    {
      collectTermsFrom(t, termSet, irrKinds);
    }
  }
}

void Theory::collectFactTermsForModel(std::set<Node>& termSet,
                                      bool includeShared) const
{
  /* Through the valuation: a theory without a state of its own (a
   * placeholder) still takes part in building the model. */
  TheoryModel* m = d_valuation.getModel();
  AlwaysAssert(m != nullptr) << "terms for the model without a model";
  collectFactTerms(termSet, includeShared, m->getIrrelevantKinds());
}

TheoryId Theory::theoryOf(TNode n, options::TheoryOfMode mode,
                          TheoryId usortOwner)
{
  auto typeTheory = [usortOwner](const TypeNode& t)
  {
    TheoryId tid = theoryOfType(t);
    return tid == THEORY_BUILTIN ? usortOwner : tid;
  };
  switch (mode)
  {
    case options::TheoryOfMode::TYPE:
      if (n.isVar()) return typeTheory(n.getType());
      if (n.getKind() == kind::EQUAL) return typeTheory(n[0].getType());
      return kindToTheoryId(n.getKind());
    case options::TheoryOfMode::TERM:
    {
      // The term mode recurses into the sides of equalities between terms of
      // one non-Boolean type; the loop follows the chain of such equalities
      // with an explicit stack of pending decisions.
      struct Pending
      {
        TNode d_eq;
        TheoryId d_typeTheory;
        TheoryId d_left;
        int d_stage;  // 0: left side next, 1: right side next
      };
      std::vector<Pending> stack;
      TNode cur = n;
      TheoryId result;
      while (true)
      {
        if (cur.isVar())
        {
          result = typeTheory(cur.getType()) == THEORY_BOOL ? THEORY_BOOL
                                                            : THEORY_UF;
        }
        else if (cur.getKind() == kind::EQUAL)
        {
          TypeNode ta = cur[0].getType();
          TypeNode tb = cur[1].getType();
          if (ta != tb || ta.isBoolean())
          {
            result = typeTheory(ta);
          }
          else
          {
            stack.push_back(Pending{cur, typeTheory(ta), THEORY_BUILTIN, 0});
            cur = cur[0];
            continue;
          }
        }
        else
        {
          result = kindToTheoryId(cur.getKind());
        }
        // Hand the result to the pending equalities.
        while (!stack.empty())
        {
          Pending& p = stack.back();
          if (p.d_stage == 0)
          {
            p.d_left = result;
            p.d_stage = 1;
            break;
          }
          TheoryId ta = p.d_left;
          TheoryId tb = result;
          TheoryId tT = p.d_typeTheory;
          if (ta == tb)
            result = ta;
          else if (ta == tT)
            result = tb;
          else if (tb == tT)
            result = ta;
          else
            result = ta < tb ? ta : tb;
          stack.pop_back();
        }
        if (stack.empty()) return result;
        cur = stack.back().d_eq[1];
      }
    }
  }
  Unreachable();
}

}  // namespace quzo::internal::theory
