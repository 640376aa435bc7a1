/*
 * The equality engine's watches, trigger terms and disequalities: watched
 * predicates and equalities report their value once; each class holds at
 * most one trigger term per theory, and the theory hears when two of its
 * trigger terms become equal or disequal; disequalities are recognised and
 * their reasons stored so that they can be explained.
 */
#include "theory/uf/equality_engine.h"

#include "support/check.h"

namespace quzo::internal::theory::eq
{

/* ---- Watches ---- */

void EqualityEngine::watchPredicate(TNode p)
{
  if (d_inConflict.get()) return;
  if (p.getKind() == kind::EQUAL)
  {
    watchEquality(p);
    return;
  }
  addTermInternal(p);
  if (d_inConflict.get()) return;
  const EqNodeId c = findOf(getNodeId(p));
  if (c == d_trueNodeId)
  {
    d_notify->notifyTriggerPredicate(p, true);
    return;
  }
  if (c == d_falseNodeId)
  {
    d_notify->notifyTriggerPredicate(p, false);
    return;
  }
  addWatchPair(p, d_trueNode, p, true);
  addWatchPair(p, d_falseNode, p, false);
}

void EqualityEngine::watchEquality(TNode eq)
{
  addTermInternal(eq[0]);
  addTermInternal(eq[1]);
  if (d_inConflict.get()) return;
  const bool equal = areEqual(eq[0], eq[1]);
  if (equal) d_notify->notifyTriggerPredicate(eq, true);
  if (areDisequal(eq[0], eq[1], true))
  {
    d_notify->notifyTriggerPredicate(eq, false);
    return;
  }
  if (equal) return;
  addTermInternal(eq);
  addWatchPair(eq[0], eq[1], eq, true);
  addWatchPair(eq, d_falseNode, eq, false);
}

void EqualityEngine::addWatchPair(TNode t1, TNode t2, TNode trigger,
                                  bool polarity)
{
  if (d_inConflict.get()) return;
  const EqNodeId c1 = findOf(getNodeId(t1));
  const EqNodeId c2 = findOf(getNodeId(t2));
  const uint32_t r = static_cast<uint32_t>(d_triggers.size());
  d_triggers.push_back(EqTrigger{c1, d_triggerHeads[c1]});
  d_triggers.push_back(EqTrigger{c2, d_triggerHeads[c2]});
  d_triggerInfos.push_back(EqTriggerInfo{trigger, polarity});
  d_triggerInfos.push_back(EqTriggerInfo{trigger, polarity});
  d_triggerCount = static_cast<uint32_t>(d_triggers.size());
  d_triggerHeads[c1] = r;
  d_triggerHeads[c2] = r + 1;
}

void EqualityEngine::reportFiredTrigger(uint32_t record)
{
  const EqTriggerInfo& info = d_triggerInfos[record];
  TNode trigger = info.d_trigger;
  bool ok = true;
  if (trigger.getKind() == kind::EQUAL && !info.d_polarity)
  {
    const EqNodeId x = getNodeId(trigger[0]);
    const EqNodeId y = getNodeId(trigger[1]);
    if (!noteDisequality(THEORY_SAT_SOLVER, x, y,
                         {EqIdPair{getNodeId(trigger), d_falseNodeId}}))
    {
      return;
    }
    ok = d_notify->notifyTriggerPredicate(trigger, false);
  }
  else
  {
    ok = d_notify->notifyTriggerPredicate(trigger, info.d_polarity);
  }
  if (!ok) setInConflict();
}

/* ---- Trigger terms ---- */

void EqualityEngine::registerTriggerTerm(TNode t, TheoryId tag)
{
  if (d_inConflict.get()) return;
  addTermInternal(t);
  if (!d_triggerTermsEnabled || d_inConflict.get()) return;
  const EqNodeId tid = getNodeId(t);
  const EqNodeId c = findOf(tid);
  const EqTriggerSetRef ref = d_classTriggerSet[c];
  const TheoryIdSet tags = triggerSetTags(ref);
  if (theorySetContains(tag, tags))
  {
    const EqNodeId x = triggerSetTrigger(ref, tag);
    if (x != tid && !notifyTriggerTerms(tag, tid, x, true)) setInConflict();
    return;
  }
  std::vector<EqTaggedDisequality> list;
  collectTaggedDisequalities(!isConstantNode(c), c, theorySetInsert(tag, 0),
                             list);
  const TheoryIdSet newTags = theorySetInsert(tag, tags);
  EqNodeId triggers[THEORY_SAT_SOLVER];
  uint32_t n = 0;
  for (TheoryIdSet rest = newTags; rest != 0;)
  {
    const TheoryId th = theorySetPop(rest);
    triggers[n++] = th == tag ? tid : triggerSetTrigger(ref, th);
  }
  setClassTriggerSet(c, allocateTriggerTermSet(newTags, triggers, n));
  notifyTriggerTermDisequalities(theorySetInsert(tag, 0), d_classTriggerSet[c],
                                 list);
}

bool EqualityEngine::isTriggerTerm(TNode t, TheoryId tag) const
{
  const EqNodeId id = lookupTerm(t);
  if (id == EQ_NULL_ID) return false;
  return theorySetContains(tag, triggerSetTags(d_classTriggerSet[findOf(id)]));
}

TNode EqualityEngine::getTriggerTermRepresentative(TNode t, TheoryId tag) const
{
  const EqTriggerSetRef ref = d_classTriggerSet[findOf(getNodeId(t))];
  Assert(theorySetContains(tag, triggerSetTags(ref)))
      << "no trigger term of " << tag << " in the class of " << t;
  return d_terms[triggerSetTrigger(ref, tag)];
}

EqNodeId EqualityEngine::triggerSetTrigger(EqTriggerSetRef ref,
                                           TheoryId tag) const
{
  const TheoryIdSet tags = d_triggerSetStore[ref / 4];
  const uint32_t below =
      static_cast<uint32_t>(__builtin_popcount(tags & ((1u << tag) - 1)));
  return d_triggerSetStore[ref / 4 + 1 + below];
}

EqTriggerSetRef EqualityEngine::allocateTriggerTermSet(TheoryIdSet tags,
                                                       const EqNodeId* triggers,
                                                       uint32_t count)
{
  const uint32_t size = (4 + 4 * count + 7) & ~7u;
  const uint32_t used = d_triggerSetUsed.get();
  if (d_triggerSetCapacity < used + size)
  {
    d_triggerSetCapacity *= 2;
    d_triggerSetStore.resize(d_triggerSetCapacity / 4);
  }
  const EqTriggerSetRef ref = used;
  d_triggerSetUsed = used + size;
  d_triggerSetStore[ref / 4] = tags;
  for (uint32_t i = 0; i < count; ++i)
  {
    d_triggerSetStore[ref / 4 + 1 + i] = triggers[i];
  }
  return ref;
}

void EqualityEngine::setClassTriggerSet(EqNodeId classId, EqTriggerSetRef ref)
{
  d_triggerSetUpdates.push_back(
      EqTriggerSetUpdate{classId, d_classTriggerSet[classId]});
  d_triggerSetUpdateCount = static_cast<uint32_t>(d_triggerSetUpdates.size());
  d_classTriggerSet[classId] = ref;
}

bool EqualityEngine::notifyTriggerTerms(TheoryId tag, EqNodeId a, EqNodeId b,
                                        bool value)
{
  TNode ta = d_terms[a];
  TNode tb = d_terms[b];
  if (tb.getId() < ta.getId()) std::swap(ta, tb);
  return d_notify->notifyTriggerTermEquality(tag, ta, tb, value);
}

bool EqualityEngine::mergeTriggerSets(EqNodeId survivor, EqTriggerSetRef refS,
                                      EqTriggerSetRef refA)
{
  if (refA == EQ_NULL_ID) return true;
  if (refS == EQ_NULL_ID)
  {
    setClassTriggerSet(survivor, refA);
    return true;
  }
  const TheoryIdSet tagsS = triggerSetTags(refS);
  const TheoryIdSet tagsA = triggerSetTags(refA);
  EqNodeId triggers[THEORY_SAT_SOLVER];
  uint32_t n = 0;
  for (TheoryIdSet rest = theorySetUnion(tagsS, tagsA); rest != 0;)
  {
    const TheoryId th = theorySetPop(rest);
    const bool inS = theorySetContains(th, tagsS);
    const bool inA = theorySetContains(th, tagsA);
    if (inS)
    {
      triggers[n++] = triggerSetTrigger(refS, th);
      if (inA && !notifyTriggerTerms(th, triggerSetTrigger(refS, th),
                                     triggerSetTrigger(refA, th), true))
      {
        return false;
      }
    }
    else
    {
      triggers[n++] = triggerSetTrigger(refA, th);
    }
  }
  if (tagsS != tagsA)
  {
    setClassTriggerSet(
        survivor,
        allocateTriggerTermSet(theorySetUnion(tagsS, tagsA), triggers, n));
  }
  return true;
}

/* ---- Disequalities ---- */

void EqualityEngine::collectTaggedDisequalities(
    bool allowConstants, EqNodeId classId, TheoryIdSet tags,
    std::vector<EqTaggedDisequality>& out)
{
  out.clear();
  if (tags == 0) return;
  std::vector<EqNodeId> visited;
  EqNodeId m = classId;
  do
  {
    if (d_inConflict.get()) break;
    for (uint32_t u = d_classLinks[m].d_useHead; u != EQ_NULL_ID;
         u = d_useEntries[u].d_next)
    {
      const EqNodeId app = d_useEntries[u].d_app;
      const EqApplication& given = d_apps[app].d_given;
      if (given.d_kind != EQ_APP_EQUALITY || findOf(app) != d_falseNodeId)
      {
        continue;
      }
      EqNodeId other = given.d_b;
      bool otherIsLhs = false;
      if (other == m)
      {
        other = given.d_a;
        otherIsLhs = true;
      }
      const EqNodeId r = findOf(other);
      if (r == classId)
      {
        // The class is disequal to itself; the conflict is found elsewhere.
        out.clear();
        return;
      }
      bool seen = false;
      for (EqNodeId v : visited)
      {
        if (v == r)
        {
          seen = true;
          break;
        }
      }
      if (seen) continue;
      visited.push_back(r);
      if ((allowConstants || !isConstantNode(r)) &&
          (triggerSetTags(d_classTriggerSet[r]) & tags) != 0)
      {
        out.push_back(
            EqTaggedDisequality{app, d_classTriggerSet[r], otherIsLhs});
      }
    }
    m = d_classLinks[m].d_next;
  } while (m != classId);
}

bool EqualityEngine::notifyTriggerTermDisequalities(
    TheoryIdSet tags, EqTriggerSetRef ref,
    const std::vector<EqTaggedDisequality>& list)
{
  if (tags == 0 || list.empty() || d_inConflict.get())
  {
    return !d_inConflict.get();
  }
  for (const EqTaggedDisequality& item : list)
  {
    const TheoryIdSet common =
        theorySetIntersection(tags, triggerSetTags(item.d_otherSet));
    const EqApplication& given = d_apps[item.d_equality].d_given;
    const EqNodeId thisSide = item.d_otherIsLhs ? given.d_b : given.d_a;
    const EqNodeId otherSide = item.d_otherIsLhs ? given.d_a : given.d_b;
    if (findOf(thisSide) == findOf(otherSide)) break;
    for (TheoryIdSet rest = common; rest != 0 && !d_inConflict.get();)
    {
      const TheoryId th = theorySetPop(rest);
      const EqNodeId my = triggerSetTrigger(ref, th);
      const EqNodeId oth = triggerSetTrigger(item.d_otherSet, th);
      if (!noteDisequality(th, my, oth,
                           {EqIdPair{thisSide, my}, EqIdPair{otherSide, oth},
                            EqIdPair{item.d_equality, d_falseNodeId}}))
      {
        continue;
      }
      if (!notifyTriggerTerms(th, my, oth, false))
      {
        setInConflict();
        return false;
      }
    }
  }
  return !d_inConflict.get();
}

void EqualityEngine::notifyDisequalityAsserted(EqNodeId a, EqNodeId b,
                                               EqNodeId e)
{
  const EqNodeId ca = findOf(a);
  const EqNodeId cb = findOf(b);
  if (isConstantNode(ca) && isConstantNode(cb)) return;
  const EqTriggerSetRef refA = d_classTriggerSet[ca];
  const EqTriggerSetRef refB = d_classTriggerSet[cb];
  if (refA == EQ_NULL_ID || refB == EQ_NULL_ID) return;
  const TheoryIdSet common =
      theorySetIntersection(triggerSetTags(refA), triggerSetTags(refB));
  for (TheoryIdSet rest = common; rest != 0;)
  {
    const TheoryId th = theorySetPop(rest);
    const EqNodeId aS = triggerSetTrigger(refA, th);
    const EqNodeId bS = triggerSetTrigger(refB, th);
    if (!noteDisequality(th, aS, bS,
                         {EqIdPair{aS, a}, EqIdPair{bS, b},
                          EqIdPair{e, d_falseNodeId}}))
    {
      continue;
    }
    if (!notifyTriggerTerms(th, aS, bS, false)) break;
  }
}

bool EqualityEngine::noteDisequality(TheoryId tag, EqNodeId a, EqNodeId b,
                                     std::initializer_list<EqIdPair> reasons)
{
  const EqIdPair ab = unorderedPair(a, b);
  auto it = d_notifiedDisequalities.find(ab);
  const bool known = it != d_notifiedDisequalities.end();
  const TheoryIdSet s = known ? it->second : 0;
  if (theorySetContains(tag, s)) return false;
  if (!known) d_reasonPairs.insert(d_reasonPairs.end(), reasons);
  storeNotifiedDisequality(tag, ab, s);
  return true;
}

void EqualityEngine::recordNotifiedDisequality(TheoryId tag, EqNodeId a,
                                               EqNodeId b)
{
  const EqIdPair ab = unorderedPair(a, b);
  TheoryIdSet s = 0;
  auto it = d_notifiedDisequalities.find(ab);
  if (it != d_notifiedDisequalities.end()) s = it->second;
  storeNotifiedDisequality(tag, ab, s);
}

void EqualityEngine::storeNotifiedDisequality(TheoryId tag, EqIdPair ab,
                                              TheoryIdSet told)
{
  d_notifiedDisequalities.insert(ab, theorySetInsert(tag, told));
  if (d_reasonPairs.size() > d_reasonPairCount.get())
  {
    const EqReasonRange range{d_reasonPairCount.get(), d_reasonPairs.size()};
    d_reasonPairCount = d_reasonPairs.size();
    if (!d_disequalityReasons.contains(ab))
    {
      d_disequalityReasons.set(ab, range);
      d_disequalityLog.push_back(ab);
      d_disequalityLogCount = d_disequalityLog.size();
    }
  }
}

bool EqualityEngine::hasNotifiedDisequality(EqNodeId a, EqNodeId b) const
{
  return d_notifiedDisequalities.contains(unorderedPair(a, b));
}

bool EqualityEngine::areDisequal(TNode t1, TNode t2, bool ensureProof)
{
  return areDisequalIds(getNodeId(t1), getNodeId(t2), ensureProof);
}

bool EqualityEngine::areDisequalIds(EqNodeId x, EqNodeId y, bool ensureProof)
{
  if (hasNotifiedDisequality(x, y)) return true;
  const EqNodeId cx = findOf(x);
  const EqNodeId cy = findOf(y);
  if (isConstantNode(cx) && isConstantNode(cy) && cx != cy)
  {
    if (ensureProof)
    {
      d_reasonPairs.push_back(EqIdPair{x, cx});
      d_reasonPairs.push_back(EqIdPair{y, cy});
      recordNotifiedDisequality(THEORY_SAT_SOLVER, x, y);
    }
    return true;
  }
  const EqNodeId* owner =
      d_appLookup.find(EqApplication(EQ_APP_EQUALITY, cx, cy));
  if (owner != nullptr && findOf(*owner) == d_falseNodeId)
  {
    if (ensureProof)
    {
      const EqNodeId e = *owner;
      d_reasonPairs.push_back(EqIdPair{x, d_apps[e].d_given.d_a});
      d_reasonPairs.push_back(EqIdPair{e, d_falseNodeId});
      d_reasonPairs.push_back(EqIdPair{y, d_apps[e].d_given.d_b});
      recordNotifiedDisequality(THEORY_SAT_SOLVER, x, y);
    }
    return true;
  }
  owner = d_appLookup.find(EqApplication(EQ_APP_EQUALITY, cy, cx));
  if (owner != nullptr && findOf(*owner) == d_falseNodeId)
  {
    if (ensureProof)
    {
      const EqNodeId e = *owner;
      d_reasonPairs.push_back(EqIdPair{y, d_apps[e].d_given.d_a});
      d_reasonPairs.push_back(EqIdPair{e, d_falseNodeId});
      d_reasonPairs.push_back(EqIdPair{x, d_apps[e].d_given.d_b});
      recordNotifiedDisequality(THEORY_SAT_SOLVER, x, y);
    }
    return true;
  }
  return false;
}

}  // namespace quzo::internal::theory::eq
