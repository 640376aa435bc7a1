/*
 * The equality engine: construction, term registration, queries, merging
 * with congruence closure, evaluation of interpreted applications, and
 * backtracking.
 */
#include "theory/uf/equality_engine.h"

#include <sstream>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/uf/equality_engine_iterator.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::eq
{

namespace
{

/** The target of every engine made without one. */
EqualityEngineNotifyNone& notifyNone()
{
  static EqualityEngineNotifyNone s_none;
  return s_none;
}

}  // namespace

const char* toString(uint32_t reason)
{
  switch (reason)
  {
#define QUZO_MERGE_REASON(NAME, PRINTED) \
  case NAME:                             \
    return PRINTED;
#include "theory/uf/merge_reason.def"
    default:
      return "[theory]";
  }
}

void printMergeReason(std::ostream& out, uint32_t reason)
{
  out << toString(reason);
}

/* ---- Construction ---- */

EqualityEngine::EqualityEngine(Env& env, context::Context* c, std::string name,
                               bool constantTriggers, bool triggerTermsEnabled)
    : ContextNotifyObj(c, false),
      EnvObj(env),
      d_context(c),
      d_inConflict(c, false),
      d_notify(&notifyNone()),
      d_termIds(TNode::null()),
      d_appLookup(EqApplication()),
      d_appLookupCount(c, 0),
      d_nodeCount(c, 0),
      d_mergeCount(c, 0),
      d_triggerCount(c, 0),
      d_evaluationCount(c, 0),
      d_mergesCount(
          statisticsRegistry().registerInt(name + "::mergesCount", true)),
      d_termsCount(
          statisticsRegistry().registerInt(name + "::termsCount", true)),
      d_functionTermsCount(statisticsRegistry().registerInt(
          name + "::functionTermsCount", true)),
      d_constantTermsCount(statisticsRegistry().registerInt(
          name + "::constantTermsCount", true)),
      d_constantTriggers(constantTriggers),
      d_triggerTermsEnabled(triggerTermsEnabled),
      d_triggerSetUsed(c, 0),
      d_triggerSetUpdateCount(c, 0),
      d_disequalityReasons(EqIdPair{EQ_NULL_ID, EQ_NULL_ID}),
      d_disequalityLogCount(c, 0),
      d_reasonPairCount(c, 0),
      d_notifiedDisequalities(c),
      d_name(std::move(name))
{
  init();
}

EqualityEngine::EqualityEngine(Env& env, context::Context* c,
                               EqualityEngineNotify& notify, std::string name,
                               bool constantTriggers, bool triggerTermsEnabled)
    : EqualityEngine(env, c, std::move(name), constantTriggers,
                     triggerTermsEnabled)
{
  d_notify = &notify;
}

EqualityEngine::~EqualityEngine() = default;

void EqualityEngine::init()
{
  NodeManager* nm = nodeManager();
  d_trueNode = nm->mkConst(true);
  d_falseNode = nm->mkConst(false);
  d_triggerSetCapacity = 100000;
  d_triggerSetStore.resize(d_triggerSetCapacity / 4);
  addTermInternal(d_trueNode);
  addTermInternal(d_falseNode);
  d_trueNodeId = lookupTerm(d_trueNode);
  d_falseNodeId = lookupTerm(d_falseNode);
  AlwaysAssert(d_trueNodeId == 0 && d_falseNodeId == 1)
      << "true and false must be the first two nodes";
}

void EqualityEngine::setMasterEqualityEngine(EqualityEngine* master)
{
  AlwaysAssert(master != this) << "an engine cannot be its own master";
  d_master = master;
}

void EqualityEngine::addFunctionKind(Kind k, bool interpreted,
                                     bool externalOperator)
{
  d_congruenceKinds.set(k);
  if (k != kind::EQUAL)
  {
    if (interpreted) d_interpretedKinds.set(k);
    if (externalOperator) d_externalOperatorKinds.set(k);
  }
}

/* ---- Registration ---- */

namespace
{

/**
 * One term of the iterative registration. An application of a congruence
 * kind first waits for its operator, then for each child in turn, building
 * one application node per child; an equality waits for its two sides.
 */
struct RegistrationFrame
{
  TNode d_term;
  /** The operator of an application (kept alive here). */
  Node d_op;
  bool d_isOperator;
  /** 0: nothing done; 1: operator requested; then children. */
  uint32_t d_stage = 0;
  /** The next child to attach. */
  uint32_t d_child = 0;
  /** Whether the child d_child has been requested. */
  bool d_childRequested = false;
  /** The application built so far. */
  EqNodeId d_head = EQ_NULL_ID;
};

}  // namespace

EqNodeId EqualityEngine::lookupTerm(TNode t) const
{
  const EqNodeId* id = d_termIds.find(t);
  return id == nullptr ? EQ_NULL_ID : *id;
}

bool EqualityEngine::hasTerm(TNode t) const
{
  return d_termIds.contains(t);
}

EqNodeId EqualityEngine::getNodeId(TNode t) const
{
  const EqNodeId* id = d_termIds.find(t);
  Assert(id != nullptr) << "term not registered: " << t;
  return *id;
}

void EqualityEngine::addTermInternal(TNode t, bool isOperator)
{
  if (d_inConflict.get() || hasTerm(t)) return;

  std::vector<RegistrationFrame> stack;
  stack.push_back(RegistrationFrame{t, Node::null(), isOperator});
  while (!stack.empty())
  {
    size_t top = stack.size() - 1;
    TNode term = stack[top].d_term;
    if (stack[top].d_stage == 0 && stack[top].d_child == 0 && hasTerm(term))
    {
      // Registered meanwhile by a notification target.
      stack.pop_back();
      continue;
    }
    const Kind k = term.getKind();
    EqNodeId id = EQ_NULL_ID;
    bool newClass = true;

    if (k == kind::EQUAL)
    {
      // Both sides first, then the equality application.
      if (stack[top].d_child < 2)
      {
        TNode side = term[stack[top].d_child++];
        if (!hasTerm(side))
        {
          stack.push_back(RegistrationFrame{side, Node::null(), false});
        }
        continue;
      }
      id = newApplicationTerm(term, getNodeId(term[0]), getNodeId(term[1]),
                              EQ_APP_EQUALITY);
      d_nodeFlags[id] = static_cast<uint8_t>((d_nodeFlags[id] | FLAG_EQUALITY) &
                                             ~(FLAG_INTERNAL | FLAG_CONSTANT));
      newClass = false;
    }
    else if (term.getNumChildren() > 0 && d_congruenceKinds.test(k))
    {
      RegistrationFrame& f = stack[top];
      if (f.d_stage == 0)
      {
        f.d_stage = 1;
        f.d_op = term.getOperator();
        if (!hasTerm(f.d_op))
        {
          bool opInternal = !d_externalOperatorKinds.test(k);
          TNode op = f.d_op;
          stack.push_back(RegistrationFrame{op, Node::null(), opInternal});
          continue;
        }
      }
      if (f.d_head == EQ_NULL_ID) f.d_head = getNodeId(f.d_op);
      const uint32_t appKind = d_interpretedKinds.test(k)
                                   ? EQ_APP_INTERPRETED
                                   : EQ_APP_UNINTERPRETED;
      const uint32_t n = term.getNumChildren();
      bool waiting = false;
      while (stack[top].d_child < n)
      {
        RegistrationFrame& g = stack[top];
        TNode c = term[g.d_child];
        if (!g.d_childRequested)
        {
          g.d_childRequested = true;
          if (!hasTerm(c))
          {
            stack.push_back(RegistrationFrame{c, Node::null(), false});
            waiting = true;
            break;
          }
        }
        g.d_head = newApplicationTerm(term, g.d_head, getNodeId(c), appKind);
        g.d_child++;
        g.d_childRequested = false;
      }
      if (waiting) continue;
      id = stack[top].d_head;
      d_nodeFlags[id] = static_cast<uint8_t>(d_nodeFlags[id] & ~FLAG_INTERNAL);
      if (term.isConst()) d_nodeFlags[id] |= FLAG_CONSTANT;
      if (appKind == EQ_APP_INTERPRETED)
      {
        d_pendingArgs[id] = n;
        for (uint32_t i = 0; i < n; ++i)
        {
          if (isConstantNode(findOf(getNodeId(term[i]))))
          {
            countConstantArgument(id);
          }
        }
      }
    }
    else
    {
      id = newTermNode(term);
      if (!stack[top].d_isOperator)
      {
        d_nodeFlags[id] =
            static_cast<uint8_t>(d_nodeFlags[id] & ~FLAG_INTERNAL);
        if (term.isConst()) d_nodeFlags[id] |= FLAG_CONSTANT;
      }
    }

    stack.pop_back();
    if (newClass)
    {
      d_notify->notifyNewClass(term);
      if (d_constantTriggers && isConstantNode(id))
      {
        // A constant is the trigger term of every theory in its class.
        EqNodeId triggers[THEORY_SAT_SOLVER];
        for (uint32_t i = 0; i < THEORY_SAT_SOLVER; ++i) triggers[i] = id;
        setClassTriggerSet(id, allocateTriggerTermSet(kAllTheories, triggers,
                                                      THEORY_SAT_SOLVER));
      }
    }
    if (d_master != nullptr && !isInternalNode(id))
    {
      d_master->addTermInternal(term);
    }
    propagate();
    // A conflict found on the way leaves the rest unregistered.
    if (d_inConflict.get()) return;
  }
}

EqNodeId EqualityEngine::newTermNode(TNode t)
{
  ++d_termsCount;
  const EqNodeId id = d_nodeCount.get();
  d_termIds.set(t, id);
  d_terms.push_back(t);
  d_apps.push_back(EqApplicationPair());
  d_classLinks.push_back(EqClassLink{1, id, id, EQ_NULL_ID});
  d_triggerHeads.push_back(EQ_NULL_ID);
  d_edgeHeads.push_back(EQ_NULL_ID);
  d_classTriggerSet.push_back(EQ_NULL_ID);
  d_pendingArgs.push_back(0);
  d_nodeFlags.push_back(FLAG_INTERNAL);
  d_nodeCount = id + 1;
  return id;
}

EqNodeId EqualityEngine::newApplicationTerm(TNode term, EqNodeId a, EqNodeId b,
                                            uint32_t kind)
{
  ++d_functionTermsCount;
  const EqNodeId id = newTermNode(term);
  EqApplication normalized(kind, findOf(a), findOf(b));
  d_apps[id].d_given = EqApplication(kind, a, b);
  d_apps[id].d_normalized = normalized;
  if (const EqNodeId* owner = d_appLookup.find(normalized))
  {
    enqueue(id, *owner, REASON_CONGRUENCE, TNode::null());
  }
  else
  {
    recordApplicationLookup(normalized, id);
  }
  const uint32_t useA = static_cast<uint32_t>(d_useEntries.size());
  d_useEntries.push_back(EqUseEntry{id, d_classLinks[a].d_useHead});
  d_classLinks[a].d_useHead = useA;
  const uint32_t useB = static_cast<uint32_t>(d_useEntries.size());
  d_useEntries.push_back(EqUseEntry{id, d_classLinks[b].d_useHead});
  d_classLinks[b].d_useHead = useB;
  return id;
}

void EqualityEngine::recordApplicationLookup(const EqApplication& key,
                                             EqNodeId id)
{
  d_appLookup.set(key, id);
  d_appLookupLog.push_back(key);
  d_appLookupCount = static_cast<uint32_t>(d_appLookupLog.size());
  if (key.d_kind == EQ_APP_EQUALITY)
  {
    if (key.d_a == key.d_b)
    {
      enqueue(id, d_trueNodeId, REASON_REFLEXIVITY, TNode::null());
    }
    else if (isConstantNode(key.d_a) && isConstantNode(key.d_b))
    {
      enqueue(id, d_falseNodeId, REASON_THEORY_CONSTANTS, TNode::null());
    }
  }
}

/* ---- Queries ---- */

TNode EqualityEngine::getRepresentative(TNode t) const
{
  return d_terms[findOf(getNodeId(t))];
}

bool EqualityEngine::areEqual(TNode t1, TNode t2) const
{
  return findOf(getNodeId(t1)) == findOf(getNodeId(t2));
}

uint32_t EqualityEngine::getClassSize(TNode t)
{
  addTermInternal(t);
  return d_classLinks[findOf(getNodeId(t))].d_size;
}

std::string EqualityEngine::debugPrintClasses() const
{
  std::stringstream ss;
  for (EqClassesIterator it(this); !it.isFinished(); ++it)
  {
    Node rep = *it;
    ss << "Eqc( " << rep << " ) : { ";
    for (EqClassIterator jt(rep, this); !jt.isFinished(); ++jt)
    {
      Node m = *jt;
      if (m != rep && m.getKind() != kind::EQUAL) ss << m << " ";
    }
    ss << " } " << std::endl;
  }
  return ss.str();
}

/* ---- Facts ---- */

bool EqualityEngine::assertEquality(TNode eq, bool polarity, TNode reason,
                                    unsigned reasonType)
{
  // The ids of both sides when both are registered, else EQ_NULL_ID in y.
  const EqNodeId x = lookupTerm(eq[0]);
  const EqNodeId y = x == EQ_NULL_ID ? EQ_NULL_ID : lookupTerm(eq[1]);
  if (polarity)
  {
    if (y != EQ_NULL_ID && findOf(x) == findOf(y))
    {
      return false;
    }
    if (!d_inConflict.get())
    {
      enqueueEquality(eq[0], eq[1], reason, reasonType);
    }
    propagate();
    return true;
  }
  if (y != EQ_NULL_ID && areDisequalIds(x, y, false))
  {
    return false;
  }
  d_notify->notifyDisequal(eq[0], eq[1], reason);
  if (!d_inConflict.get())
  {
    enqueueEquality(eq, d_falseNode, reason, reasonType);
  }
  propagate();
  if (d_inConflict.get()) return true;
  notifyDisequalityAsserted(getNodeId(eq[0]), getNodeId(eq[1]), getNodeId(eq));
  return true;
}

bool EqualityEngine::assertPredicate(TNode p, bool polarity, TNode reason,
                                     unsigned reasonType)
{
  Assert(p.getKind() != kind::EQUAL) << "use assertEquality for " << p;
  TNode value = polarity ? TNode(d_trueNode) : TNode(d_falseNode);
  if (hasTerm(p) && areEqual(p, value)) return false;
  if (!d_inConflict.get())
  {
    enqueueEquality(p, value, reason, reasonType);
  }
  propagate();
  return true;
}

void EqualityEngine::enqueueEquality(TNode t1, TNode t2, TNode reason,
                                     unsigned reasonType)
{
  addTermInternal(t1);
  addTermInternal(t2);
  // Registering may have found a conflict, leaving a term unregistered.
  if (d_inConflict.get()) return;
  enqueue(getNodeId(t1), getNodeId(t2), reasonType, reason);
}

void EqualityEngine::enqueue(EqNodeId t1, EqNodeId t2, uint32_t reasonType,
                             TNode reason)
{
  d_pendingMerges.push_back(EqPendingMerge{t1, t2, reasonType, reason});
}

/* ---- Propagation and merging ---- */

namespace
{

/** Clears the propagating mark on every way out. */
class PropagationGuard
{
 public:
  explicit PropagationGuard(bool& flag) : d_flag(flag) { d_flag = true; }
  ~PropagationGuard() { d_flag = false; }
  PropagationGuard(const PropagationGuard&) = delete;
  PropagationGuard& operator=(const PropagationGuard&) = delete;

 private:
  bool& d_flag;
};

}  // namespace

void EqualityEngine::propagate()
{
  if (d_inPropagation) return;
  PropagationGuard guard(d_inPropagation);
  std::vector<uint32_t> fired;
  while (!d_pendingMerges.empty() || !d_toEvaluate.empty())
  {
    if (d_inConflict.get())
    {
      d_pendingMerges.clear();
      d_toEvaluate.clear();
      continue;
    }
    if (!d_toEvaluate.empty())
    {
      evaluatePendingApplications();
      continue;
    }
    const EqPendingMerge current = d_pendingMerges.front();
    d_pendingMerges.pop_front();
    const EqNodeId c1 = findOf(current.d_t1);
    const EqNodeId c2 = findOf(current.d_t2);
    if (c1 == c2) continue;

    addProofEdge(current.d_t1, current.d_t2, current.d_reasonType,
                 current.d_reason);

    if (isConstantNode(c1) && isConstantNode(c2))
    {
      setInConflict();
      d_mergeLog.push_back(EqMergeRecord{EQ_NULL_ID, EQ_NULL_ID});
      d_mergeCount = static_cast<uint32_t>(d_mergeLog.size());
      d_notify->notifyConstantTermMerge(d_terms[c1], d_terms[c2]);
      continue;
    }

    // Non-internal over internal, then constant, then the larger class,
    // then the class of the pending merge's first term.
    EqNodeId survivor = c1;
    EqNodeId absorbed = c2;
    const bool internal1 = isInternalNode(c1);
    const bool internal2 = isInternalNode(c2);
    const bool constant1 = isConstantNode(c1);
    const bool constant2 = isConstantNode(c2);
    if (internal1 != internal2)
    {
      if (internal1) std::swap(survivor, absorbed);
    }
    else if (constant1 != constant2)
    {
      if (constant2) std::swap(survivor, absorbed);
    }
    else if (d_classLinks[c1].d_size < d_classLinks[c2].d_size)
    {
      std::swap(survivor, absorbed);
    }

    d_mergeLog.push_back(EqMergeRecord{survivor, absorbed});
    d_mergeCount = static_cast<uint32_t>(d_mergeLog.size());
    fired.clear();
    if (!mergeClasses(survivor, absorbed, fired)) setInConflict();

    if (d_master != nullptr && !internal1 && !internal2)
    {
      if (d_master->consistent())
      {
        d_master->enqueueEquality(d_terms[c1], d_terms[c2], TNode::null(),
                                  REASON_PURE_EQUALITY);
      }
      d_master->propagate();
    }

    for (uint32_t record : fired)
    {
      if (d_inConflict.get()) break;
      reportFiredTrigger(record);
    }
  }
}

void EqualityEngine::addProofEdge(EqNodeId t1, EqNodeId t2, uint32_t reasonType,
                                  TNode reason)
{
  const uint32_t edge = static_cast<uint32_t>(d_edges.size());
  d_edges.push_back(EqEdge{t2, d_edgeHeads[t1], reasonType, reason});
  d_edges.push_back(EqEdge{t1, d_edgeHeads[t2], reasonType, reason});
  d_edgeHeads[t1] = edge;
  d_edgeHeads[t2] = edge + 1;
}

bool EqualityEngine::mergeClasses(EqNodeId survivor, EqNodeId absorbed,
                                  std::vector<uint32_t>& fired)
{
  ++d_mergesCount;

  // A representative that is a partial application stands for no term of
  // its own, so such merges are not reported. A node that is not internal
  // is the node its term maps to, so only internal ones need the lookup.
  const bool report = (!isInternalNode(survivor) ||
                       findOf(getNodeId(d_terms[survivor])) == survivor) &&
                      (!isInternalNode(absorbed) ||
                       findOf(getNodeId(d_terms[absorbed])) == absorbed);

  const EqTriggerSetRef refS = d_classTriggerSet[survivor];
  const EqTriggerSetRef refA = d_classTriggerSet[absorbed];
  const TheoryIdSet tagsS = triggerSetTags(refS);
  const TheoryIdSet tagsA = triggerSetTags(refA);
  const TheoryIdSet onlyS = theorySetDifference(tagsS, tagsA);
  const TheoryIdSet onlyA = theorySetDifference(tagsA, tagsS);

  std::vector<EqTaggedDisequality> listA;
  std::vector<EqTaggedDisequality> listS;
  collectTaggedDisequalities(!isConstantNode(survivor), absorbed, onlyS, listA);
  collectTaggedDisequalities(!isConstantNode(absorbed), survivor, onlyA, listS);

  // Relabel the absorbed members and collect the watches that fire.
  EqNodeId m = absorbed;
  do
  {
    d_classLinks[m].d_find = survivor;
    for (uint32_t r = d_triggerHeads[m]; r != EQ_NULL_ID;
         r = d_triggers[r].d_next)
    {
      const uint32_t sibling = r ^ 1;
      if (d_triggers[r].d_classId != d_triggers[sibling].d_classId)
      {
        d_triggers[r].d_classId = survivor;
        if (d_triggers[sibling].d_classId == survivor) fired.push_back(r);
      }
    }
    m = d_classLinks[m].d_next;
  } while (m != absorbed);

  // Re-normalize the applications that use an absorbed member: a key that
  // is already owned is a congruence, a new key is recorded.
  const bool survivorConstant = isConstantNode(survivor);
  m = absorbed;
  do
  {
    const bool memberInternal = isInternalNode(m);
    for (uint32_t u = d_classLinks[m].d_useHead; u != EQ_NULL_ID;
         u = d_useEntries[u].d_next)
    {
      const EqNodeId app = d_useEntries[u].d_app;
      const EqApplication& key = d_apps[app].d_normalized;
      if (key.d_kind == EQ_APP_INTERPRETED && survivorConstant &&
          !memberInternal)
      {
        countConstantArgument(getNodeId(d_terms[app]));
      }
      EqApplication renormalized(key.d_kind, findOf(key.d_a), findOf(key.d_b));
      if (const EqNodeId* owner = d_appLookup.find(renormalized))
      {
        if (findOf(app) != findOf(*owner))
        {
          enqueue(app, *owner, REASON_CONGRUENCE, TNode::null());
        }
      }
      else
      {
        recordApplicationLookup(renormalized, app);
      }
    }
    m = d_classLinks[m].d_next;
  } while (m != absorbed);

  // Splice the member lists.
  std::swap(d_classLinks[survivor].d_next, d_classLinks[absorbed].d_next);
  d_classLinks[survivor].d_size += d_classLinks[absorbed].d_size;

  if (report)
  {
    d_notify->notifyMerge(d_terms[survivor], d_terms[absorbed]);
  }

  if (!notifyTriggerTermDisequalities(onlyS, refS, listA)) return false;
  if (!notifyTriggerTermDisequalities(onlyA, refA, listS)) return false;
  return mergeTriggerSets(survivor, refS, refA);
}

/* ---- Interpreted applications ---- */

void EqualityEngine::countConstantArgument(EqNodeId id)
{
  Assert(d_pendingArgs[id] > 0) << "more constant arguments than arguments";
  if (--d_pendingArgs[id] == 0) d_toEvaluate.push_back(id);
  d_evaluationLog.push_back(id);
  d_evaluationCount = static_cast<uint32_t>(d_evaluationLog.size());
}

void EqualityEngine::evaluatePendingApplications()
{
  while (!d_toEvaluate.empty())
  {
    const EqNodeId id = d_toEvaluate.front();
    d_toEvaluate.pop_front();
    Node value = evaluateWithRepresentatives(d_terms[id]);
    addTermInternal(value);
    if (d_inConflict.get()) return;
    enqueue(id, getNodeId(value), REASON_THEORY_CONSTANTS, TNode::null());
  }
}

Node EqualityEngine::evaluateWithRepresentatives(TNode t) const
{
  std::vector<Node> children;
  if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    children.push_back(t.getOperator());
  }
  for (TNode c : t)
  {
    children.push_back(d_terms[findOf(getNodeId(c))]);
  }
  return rewrite(nodeManager()->mkNode(t.getKind(), children));
}

/* ---- Backtracking ---- */

void EqualityEngine::restoreAfterPop()
{
  const uint32_t mergeCount = d_mergeCount.get();
  if (d_mergeLog.size() > mergeCount)
  {
    d_pendingMerges.clear();
    for (size_t i = d_mergeLog.size(); i-- > mergeCount;)
    {
      const EqMergeRecord& rec = d_mergeLog[i];
      if (rec.d_survivor != EQ_NULL_ID)
      {
        undoClassMerge(rec.d_survivor, rec.d_absorbed);
      }
    }
    d_mergeLog.resize(mergeCount);
  }
  const size_t edgeCount = 2 * static_cast<size_t>(mergeCount);
  if (d_edges.size() > edgeCount)
  {
    for (size_t k = d_edges.size(); k > edgeCount; k -= 2)
    {
      const EqEdge& e0 = d_edges[k - 2];
      const EqEdge& e1 = d_edges[k - 1];
      d_edgeHeads[e1.d_target] = e0.d_next;
      d_edgeHeads[e0.d_target] = e1.d_next;
    }
    d_edges.resize(edgeCount);
  }

  const uint32_t updateCount = d_triggerSetUpdateCount.get();
  if (d_triggerSetUpdates.size() > updateCount)
  {
    for (size_t i = d_triggerSetUpdates.size(); i-- > updateCount;)
    {
      const EqTriggerSetUpdate& u = d_triggerSetUpdates[i];
      d_classTriggerSet[u.d_classId] = u.d_previous;
    }
    d_triggerSetUpdates.resize(updateCount);
  }

  const uint32_t triggerCount = d_triggerCount.get();
  if (d_triggers.size() > triggerCount)
  {
    for (size_t i = d_triggers.size(); i-- > triggerCount;)
    {
      const EqTrigger& r = d_triggers[i];
      d_triggerHeads[r.d_classId] = r.d_next;
    }
    d_triggers.resize(triggerCount);
    d_triggerInfos.resize(triggerCount);
  }

  const uint32_t lookupCount = d_appLookupCount.get();
  if (d_appLookupLog.size() > lookupCount)
  {
    for (size_t i = d_appLookupLog.size(); i-- > lookupCount;)
    {
      d_appLookup.erase(d_appLookupLog[i]);
    }
    d_appLookupLog.resize(lookupCount);
  }

  const uint32_t evaluationCount = d_evaluationCount.get();
  if (d_evaluationLog.size() > evaluationCount)
  {
    for (size_t i = d_evaluationLog.size(); i-- > evaluationCount;)
    {
      ++d_pendingArgs[d_evaluationLog[i]];
    }
    d_evaluationLog.resize(evaluationCount);
  }

  const uint32_t nodeCount = d_nodeCount.get();
  if (d_terms.size() > nodeCount)
  {
    for (size_t i = d_terms.size(); i-- > nodeCount;)
    {
      d_termIds.erase(d_terms[i]);
      const EqApplication& given = d_apps[i].d_given;
      if (given.d_a != EQ_NULL_ID && given.d_b != EQ_NULL_ID)
      {
        const size_t last = d_useEntries.size() - 1;
        d_classLinks[given.d_b].d_useHead = d_useEntries[last].d_next;
        d_classLinks[given.d_a].d_useHead = d_useEntries[last - 1].d_next;
        d_useEntries.resize(last - 1);
      }
    }
    d_terms.resize(nodeCount);
    d_apps.resize(nodeCount);
    d_classLinks.resize(nodeCount);
    d_triggerHeads.resize(nodeCount);
    d_edgeHeads.resize(nodeCount);
    d_classTriggerSet.resize(nodeCount);
    d_pendingArgs.resize(nodeCount);
    d_nodeFlags.resize(nodeCount);
  }

  const uint64_t diseqCount = d_disequalityLogCount.get();
  if (d_disequalityLog.size() > diseqCount)
  {
    for (size_t i = d_disequalityLog.size(); i-- > diseqCount;)
    {
      d_disequalityReasons.erase(d_disequalityLog[i]);
    }
    d_disequalityLog.resize(diseqCount);
  }
  const uint64_t reasonCount = d_reasonPairCount.get();
  if (d_reasonPairs.size() > reasonCount) d_reasonPairs.resize(reasonCount);
}

void EqualityEngine::undoClassMerge(EqNodeId survivor, EqNodeId absorbed)
{
  std::swap(d_classLinks[survivor].d_next, d_classLinks[absorbed].d_next);
  d_classLinks[survivor].d_size -= d_classLinks[absorbed].d_size;
  EqNodeId m = absorbed;
  do
  {
    d_classLinks[m].d_find = absorbed;
    for (uint32_t r = d_triggerHeads[m]; r != EQ_NULL_ID;
         r = d_triggers[r].d_next)
    {
      d_triggers[r].d_classId = absorbed;
    }
    m = d_classLinks[m].d_next;
  } while (m != absorbed);
}

}  // namespace quzo::internal::theory::eq
