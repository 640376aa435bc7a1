/*
 * Value completion of the model builder: after the scan, classes without a
 * value get one by evaluating their members over known values, by
 * normalizing the representative a theory asserted, or by drawing a fresh
 * value of their type; then every class's value or representative is
 * copied into the model.
 */
#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

namespace
{
/** A copy of the set of t in ts, empty when t has none: the passes walk a
 * copy so that removing the current class does not disturb the walk. */
std::vector<Node> classesOf(const TypeSet& ts, const TypeNode& t)
{
  const TypeSet::NodeSet* s = ts.getSet(t);
  if (s == nullptr) return {};
  return std::vector<Node>(s->begin(), s->end());
}

bool hasClasses(const TypeSet& ts, const TypeNode& t)
{
  const TypeSet::NodeSet* s = ts.getSet(t);
  return s != nullptr && !s->empty();
}

}  // namespace

bool TheoryEngineModelBuilder::completeValues(TheoryModel* m, BuildState& s)
{
  bool forceOne = false;
  while (true)
  {
    s.blockedTypes.clear();
    if (s.typeOrder.empty()) return true;
    bool progress = false;
    bool pendingAssignable = false;
    for (const TypeNode& t : s.typeOrder)
    {
      /* Evaluation pass over the open classes of t. */
      if (hasClasses(s.openClassesByType, t))
      {
        d_normalizeCache.clear();
        for (const Node& c : classesOf(s.openClassesByType, t))
        {
          bool evaluable = s.evaluableClasses.count(c) != 0;
          Node v = evaluable ? evaluateClass(m, c) : Node::null();
          if (!v.isNull())
          {
            s.valuesByType.add(t, v);
            recordClassValue(m, c, v);
            s.openClassesByType.remove(t, c);
            progress = true;
            continue;
          }
          if (evaluable) s.blockedTypes.insert(t);
          if (s.assignableClasses.count(c) != 0) pendingAssignable = true;
        }
      }
      /* Normalization pass over the classes of t with an asserted
       * representative. */
      if (hasClasses(s.skeletonClassesByType, t))
      {
        d_normalizeCache.clear();
        for (const Node& c : classesOf(s.skeletonClassesByType, t))
        {
          Node a = s.skeletonReps.at(c);
          Node n = normalizeTerm(m, a, false);
          if (m->isModelValue(n))
          {
            s.valuesByType.add(t, n);
            recordClassValue(m, c, n);
            s.skeletonReps.erase(c);
            s.skeletonClassesByType.remove(t, c);
            progress = true;
          }
          else if (n != a)
          {
            s.skeletonReps[c] = n;
            progress = true;
          }
        }
      }
    }
    if (progress) continue;
    if (!pendingAssignable) return true;
    if (assignmentPass(m, s, forceOne)) continue;
    if (s.outOfValues) return false;
    /* A forced pass that assigned nothing: no class can get a value. */
    if (forceOne) return false;
    forceOne = true;
  }
}

bool TheoryEngineModelBuilder::assignmentPass(TheoryModel* m, BuildState& s,
                                              bool& forceOne)
{
  bool assigned = false;
  for (const TypeNode& t : s.typeOrder)
  {
    if (!hasClasses(s.openClassesByType, t)) continue;
    /* Fresh values of a codatatype may coincide with the values that the
     * asserted representatives of its classes denote: those are checked. */
    bool corecursive = false;
    if (t.isDatatype() && t.getDType().isCodatatype())
    {
      corecursive =
          !d_env.isFiniteType(t) || t.getDType().isCodatatypeSingleton(t);
    }
    if (!forceOne && (hasClasses(s.skeletonClassesByType, t) ||
                      s.blockedTypes.count(t) != 0))
    {
      continue;
    }
    const TypeSet::NodeSet* skeleton = s.skeletonClassesByType.getSet(t);
    bool checkCodatatype = skeleton != nullptr && corecursive;
    for (const Node& c : classesOf(s.openClassesByType, t))
    {
      if (s.evaluableClasses.count(c) != 0) continue;
      ExclusionAssigner* a = nullptr;
      auto oit = s.assignerOwner.find(c);
      Node owner = oit != s.assignerOwner.end() ? oit->second : c;
      auto ait = s.assigners.find(owner);
      if (ait != s.assigners.end()) a = &ait->second;
      Node v;
      if (a != nullptr)
      {
        if (!activateAssigner(m, *a)) continue;
        v = a->nextValue();
      }
      else
      {
        if (s.assignableClasses.count(c) == 0) continue;
        if (t.isUninterpretedSort() || !d_env.isFiniteType(t))
        {
          do
          {
            v = s.valuesByType.nextFreshValue(t);
          } while (checkCodatatype && !skeleton->empty() && !v.isNull() &&
                   isExcludedCodatatypeValue(v, *skeleton, s.skeletonReps));
        }
        else
        {
          /* Every such class of a finite interpreted type takes the first
           * value of the type. */
          v = TheoryModel::firstValue(t);
        }
      }
      if (v.isNull())
      {
        /* The type has fewer values than the classes that need distinct
         * ones: the build fails rather than keep a class without value. */
        s.outOfValues = true;
        return false;
      }
      recordClassValue(m, c, v);
      s.openClassesByType.remove(t, c);
      assigned = true;
      if (forceOne)
      {
        forceOne = false;
        break;
      }
    }
  }
  return assigned;
}

void TheoryEngineModelBuilder::copyIntoModel(TheoryModel* m, BuildState& s)
{
  m->d_repMap.clear();
  for (const auto& [c, v] : d_assignedValues)
  {
    Node n = v.isConst() ? v : normalizeTerm(m, v, true);
    m->assignRepresentative(c, n, true);
  }
  for (const auto& [c, a] : s.skeletonReps)
  {
    m->assignRepresentative(c, a, false);
  }
  for (const auto& [t, classes] : s.openClassesByType)
  {
    for (const Node& c : *classes)
    {
      m->assignRepresentative(c, c, false);
    }
  }
}

Node TheoryEngineModelBuilder::normalizeTerm(TheoryModel* m, TNode r,
                                             bool evaluateOnly)
{
  /*
   * An explicit-stack version of the recursive definition: a frame is
   * expanded once (its children that need a normal form are pushed), and
   * built once they all have one. Results go to d_normalizeCache, which is
   * also where the frames find the forms of their children.
   */
  eq::EqualityEngine* ee = m->getEqualityEngine();
  /* The term that a child x stands for: its class value when its class has
   * one, else x; and whether that term must be normalized. */
  auto childTarget = [&](TNode x, Node& target) -> bool
  {
    if (x.isConst())
    {
      target = x;
      return false;
    }
    if (ee->hasTerm(x))
    {
      Node rep = ee->getRepresentative(x);
      auto it = d_assignedValues.find(rep);
      if (it != d_assignedValues.end())
      {
        target = it->second;
        return !target.isConst();
      }
      target = x;
      return evaluateOnly;
    }
    target = x;
    return true;
  };
  /* The start term of a normalization: the class value of t, if any. */
  auto start = [&](TNode t) -> Node
  {
    auto it = d_assignedValues.find(t);
    return it == d_assignedValues.end() ? Node(t) : it->second;
  };
  Node top = start(r);
  if (top.isConst()) return top;
  struct Frame
  {
    Node d_term;
    bool d_expanded;
  };
  std::vector<Frame> stack{{top, false}};
  /* Terms being normalized: a term reached again through class values
   * while it waits is taken as it is, so that the walk always ends. */
  std::unordered_set<Node> onStack{top};
  while (!stack.empty())
  {
    Node cur = stack.back().d_term;
    if (d_normalizeCache.count(cur) != 0)
    {
      onStack.erase(cur);
      stack.pop_back();
      continue;
    }
    if (cur.getNumChildren() == 0)
    {
      d_normalizeCache[cur] = cur;
      onStack.erase(cur);
      stack.pop_back();
      continue;
    }
    if (!stack.back().d_expanded)
    {
      stack.back().d_expanded = true;
      for (uint32_t i = cur.getNumChildren(); i > 0; --i)
      {
        Node target;
        if (!childTarget(cur[i - 1], target)) continue;
        Node st = start(target);
        if (st.isConst() || d_normalizeCache.count(st) != 0) continue;
        if (!onStack.insert(st).second) continue;
        stack.push_back({st, false});
      }
      continue;
    }
    std::vector<Node> children;
    if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      children.push_back(cur.getOperator());
    }
    for (const Node& x : cur)
    {
      Node target;
      if (!childTarget(x, target))
      {
        children.push_back(target);
        continue;
      }
      Node st = start(target);
      auto it = d_normalizeCache.find(st);
      children.push_back(it != d_normalizeCache.end() ? it->second : st);
    }
    d_normalizeCache[cur] =
        rewrite(nodeManager()->mkNode(cur.getKind(), children));
    onStack.erase(cur);
    stack.pop_back();
  }
  return d_normalizeCache.at(top);
}

Node TheoryEngineModelBuilder::evaluateClass(TheoryModel* m, TNode c)
{
  eq::EqualityEngine* ee = m->getEqualityEngine();
  for (eq::EqClassIterator it(c, ee); !it.isFinished(); ++it)
  {
    Node n = *it;
    if (isAssignableTerm(n)) continue;
    Node v = normalizeTerm(m, n, true);
    if (m->isModelValue(v)) return v;
  }
  return Node::null();
}

bool TheoryEngineModelBuilder::activateAssigner(TheoryModel* m,
                                                ExclusionAssigner& a)
{
  if (a.d_active) return true;
  for (Node& e : a.d_excluded)
  {
    if (m->isModelValue(e)) continue;
    auto it = d_assignedValues.find(e);
    if (it == d_assignedValues.end()) return false;
    e = it->second;
  }
  a.d_active = true;
  return true;
}

bool TheoryEngineModelBuilder::codatatypeValueMatches(TNode v, TNode r)
{
  /* A simultaneous walk over both terms with an explicit stack of pairs. */
  std::vector<std::pair<TNode, TNode>> stack{{v, r}};
  while (!stack.empty())
  {
    auto [x, y] = stack.back();
    stack.pop_back();
    if (x == y) continue;
    if (x.isConst() && y.isConst()) return false;
    bool xc = x.getKind() == kind::APPLY_CONSTRUCTOR;
    bool yc = y.getKind() == kind::APPLY_CONSTRUCTOR;
    if (!yc)
    {
      if (xc) return false;
      continue;
    }
    if (!xc) continue;
    if (x.getOperator() != y.getOperator()) return false;
    for (uint32_t i = 0, n = x.getNumChildren(); i < n; ++i)
    {
      stack.push_back({x[i], y[i]});
    }
  }
  return true;
}

bool TheoryEngineModelBuilder::isExcludedCodatatypeValue(
    TNode v, const std::set<Node>& classes,
    const std::map<Node, Node>& skeleton)
{
  for (const Node& x : classes)
  {
    auto it = skeleton.find(x);
    if (it != skeleton.end() && codatatypeValueMatches(v, it->second))
    {
      return true;
    }
  }
  return false;
}

}  // namespace quzo::internal::theory
