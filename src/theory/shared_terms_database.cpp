/* The shared terms database. */
#include "theory/shared_terms_database.h"

#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "support/exception.h"
#include "theory/output_channel.h"
#include "theory/theory_engine.h"
#include "theory/uf/equality_engine.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory
{

SharedTermsDatabase::SharedTermsDatabase(Env& env, TheoryEngine& theoryEngine)
    : EnvObj(env),
      context::ContextNotifyObj(env.getContext()),
      d_statSharedTerms(env.getStatisticsRegistry().registerInt(
          "theory::shared_terms", true)),
      d_addedSharedTermsSize(env.getContext(), 0),
      d_termsToTheories(env.getContext()),
      d_alreadyNotifiedMap(env.getContext()),
      d_EENotify(*this),
      d_theoryEngine(theoryEngine),
      d_inConflict(env.getContext(), false),
      d_out(theoryEngine.theoryOutputChannel(THEORY_BUILTIN))
{
}

SharedTermsDatabase::~SharedTermsDatabase() = default;

bool SharedTermsDatabase::needsEqualityEngine(EqEngineSetup& esi)
{
  esi.d_notify = &d_EENotify;
  esi.d_name = "shared::ee";
  return true;
}

void SharedTermsDatabase::setEqualityEngine(eq::EqualityEngine* ee)
{
  d_equalityEngine = ee;
}

void SharedTermsDatabase::checkNoProofs() const
{
  if (d_env.isTheoryProofProducing())
  {
    throw Exception(
        "theory proofs of shared terms are not available yet: the "
        "proof-producing equality engine is not built");
  }
}

void SharedTermsDatabase::addSharedTerm(TNode atom, TNode term,
                                        TheoryIdSet theories)
{
  AtomTerm key(atom, term);
  auto it = d_termsToTheories.find(key);
  if (it != d_termsToTheories.end())
  {
    d_termsToTheories[key] = theorySetUnion((*it).second, theories);
    return;
  }
  d_atomsToTerms[atom].push_back(term);
  d_addedSharedTerms.push_back(atom);
  d_addedSharedTermsSize = d_addedSharedTermsSize.get() + 1;
  d_termsToTheories.insert(key, theories);
}

bool SharedTermsDatabase::hasSharedTerms(TNode atom) const
{
  return d_atomsToTerms.find(atom) != d_atomsToTerms.end();
}

SharedTermsDatabase::shared_terms_iterator
SharedTermsDatabase::sharedTermsBegin(TNode atom) const
{
  auto it = d_atomsToTerms.find(atom);
  Assert(it != d_atomsToTerms.end());
  return it->second.begin();
}

SharedTermsDatabase::shared_terms_iterator SharedTermsDatabase::sharedTermsEnd(
    TNode atom) const
{
  auto it = d_atomsToTerms.find(atom);
  Assert(it != d_atomsToTerms.end());
  return it->second.end();
}

TheoryIdSet SharedTermsDatabase::getTheoriesToNotify(TNode atom,
                                                     TNode term) const
{
  auto it = d_termsToTheories.find(AtomTerm(atom, term));
  Assert(it != d_termsToTheories.end());
  TheoryIdSet already = 0;
  auto nit = d_alreadyNotifiedMap.find(term);
  if (nit != d_alreadyNotifiedMap.end()) already = (*nit).second;
  return theorySetDifference((*it).second, already);
}

void SharedTermsDatabase::markNotified(TNode term, TheoryIdSet theories)
{
  TheoryIdSet already = 0;
  auto it = d_alreadyNotifiedMap.find(term);
  if (it != d_alreadyNotifiedMap.end()) already = (*it).second;
  TheoryIdSet fresh = theorySetDifference(theories, already);
  if (fresh == 0) return;
  d_alreadyNotifiedMap[term] = theorySetUnion(fresh, already);
  if (d_equalityEngine == nullptr) return;
  for (uint32_t i = 0; i < THEORY_SAT_SOLVER; ++i)
  {
    TheoryId id = static_cast<TheoryId>(i);
    if (theorySetContains(id, fresh))
      d_equalityEngine->registerTriggerTerm(term, id);
  }
  checkForConflict();
}

bool SharedTermsDatabase::isShared(TNode term) const
{
  return d_alreadyNotifiedMap.contains(term);
}

bool SharedTermsDatabase::areEqual(TNode a, TNode b) const
{
  if (!d_equalityEngine->hasTerm(a) || !d_equalityEngine->hasTerm(b))
  {
    return false;
  }
  return d_equalityEngine->areEqual(a, b);
}

bool SharedTermsDatabase::areDisequal(TNode a, TNode b) const
{
  if (!d_equalityEngine->hasTerm(a) || !d_equalityEngine->hasTerm(b))
  {
    return false;
  }
  return d_equalityEngine->areDisequal(a, b, false);
}

void SharedTermsDatabase::assertShared(TNode atom, bool polarity, TNode reason)
{
  if (atom.getKind() == kind::EQUAL)
  {
    d_equalityEngine->assertEquality(atom, polarity, reason);
  }
  else
  {
    d_equalityEngine->assertPredicate(atom, polarity, reason);
  }
  checkForConflict();
}

void SharedTermsDatabase::addEqualityToPropagate(TNode equality)
{
  if (d_theoryEngine.hasSatValue(equality)) return;
  d_equalityEngine->watchPredicate(equality);
  checkForConflict();
}

TrustNode SharedTermsDatabase::explain(TNode literal) const
{
  checkNoProofs();
  Node exp = d_equalityEngine->mkExplainLit(literal);
  return TrustNode::mkTrustPropExp(literal, exp, nullptr);
}

bool SharedTermsDatabase::propagateLit(TNode predicate, bool value)
{
  return d_out->propagate(value ? Node(predicate) : predicate.notNode());
}

bool SharedTermsDatabase::propagateSharedEquality(TheoryId theory, TNode a,
                                                  TNode b, bool value)
{
  if (d_inConflict.get()) return false;
  Node eq = a.eqNode(b);
  Node lit = value ? eq : eq.notNode();
  d_theoryEngine.assertToTheory(lit, lit, theory, THEORY_BUILTIN);
  return true;
}

void SharedTermsDatabase::conflict(TNode lhs, TNode rhs, bool polarity)
{
  if (d_inConflict.get()) return;
  d_inConflict = true;
  d_conflictLHS = lhs;
  d_conflictRHS = rhs;
  d_conflictPolarity = polarity;
}

void SharedTermsDatabase::checkForConflict()
{
  if (!d_inConflict.get()) return;
  d_inConflict = false;
  checkNoProofs();
  std::vector<TNode> assumptions;
  d_equalityEngine->explainEquality(d_conflictLHS, d_conflictRHS,
                                    d_conflictPolarity, assumptions);
  Node conflictNode = nodeManager()->mkAnd(assumptions);
  d_theoryEngine.conflict(TrustNode::mkTrustConflict(conflictNode, nullptr),
                          InferenceId::EQ_CONSTANT_MERGE, THEORY_BUILTIN);
  d_conflictLHS = Node::null();
  d_conflictRHS = Node::null();
}

void SharedTermsDatabase::backtrack()
{
  size_t size = d_addedSharedTermsSize.get();
  for (size_t i = d_addedSharedTerms.size(); i-- > size;)
  {
    auto it = d_atomsToTerms.find(d_addedSharedTerms[i]);
    Assert(it != d_atomsToTerms.end() && !it->second.empty());
    it->second.pop_back();
    if (it->second.empty()) d_atomsToTerms.erase(it);
  }
  d_addedSharedTerms.resize(size);
}

bool SharedTermsDatabase::EENotifyClass::notifyTriggerPredicate(TNode predicate,
                                                                bool value)
{
  d_sharedTerms.propagateLit(predicate, value);
  return true;
}

bool SharedTermsDatabase::EENotifyClass::notifyTriggerTermEquality(TheoryId tag,
                                                                   TNode a,
                                                                   TNode b,
                                                                   bool value)
{
  return d_sharedTerms.propagateSharedEquality(tag, a, b, value);
}

void SharedTermsDatabase::EENotifyClass::notifyConstantTermMerge(TNode a,
                                                                 TNode b)
{
  d_sharedTerms.conflict(a, b, true);
}

}  // namespace quzo::internal::theory
