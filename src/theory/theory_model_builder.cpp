/*
 * The model builder: the shape of one build and its first phase, the scan
 * of all equivalence classes of the model's equality engine, which takes
 * the values that classes already have and sorts the other classes into
 * those with an asserted representative and open ones.
 */
#include "theory/theory_model_builder.h"

#include <algorithm>

#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

/* ---- ExclusionAssigner ---- */

TheoryEngineModelBuilder::ExclusionAssigner::ExclusionAssigner() = default;
TheoryEngineModelBuilder::ExclusionAssigner::~ExclusionAssigner() = default;
TheoryEngineModelBuilder::ExclusionAssigner::ExclusionAssigner(
    ExclusionAssigner&&) noexcept = default;
TheoryEngineModelBuilder::ExclusionAssigner&
TheoryEngineModelBuilder::ExclusionAssigner::operator=(
    ExclusionAssigner&&) noexcept = default;

void TheoryEngineModelBuilder::ExclusionAssigner::reset(
    const TypeNode& t, TypeEnumeratorProperties* props,
    const std::vector<Node>& excluded)
{
  d_enumerator.reset(TypeEnumerator::mkTypeEnumerator(t, props));
  d_excluded.insert(d_excluded.end(), excluded.begin(), excluded.end());
}

Node TheoryEngineModelBuilder::ExclusionAssigner::nextValue()
{
  if (d_enumerator->isFinished()) return Node::null();
  Node v;
  do
  {
    /* A finished enumerator raises NoMoreValuesException here, which
     * leaves the build. */
    v = **d_enumerator;
    ++*d_enumerator;
  } while (std::find(d_excluded.begin(), d_excluded.end(), v) !=
           d_excluded.end());
  return v;
}

/* ---- The builder ---- */

TheoryEngineModelBuilder::TheoryEngineModelBuilder(Env& env) : EnvObj(env) {}

TheoryEngineModelBuilder::~TheoryEngineModelBuilder() = default;

bool TheoryEngineModelBuilder::build(TheoryModel* m)
{
  if (!beginBuild(m)) return false;
  BuildState s;
  s.enumProps.d_fixedUsortCard = options().quantifiers.finiteModelFind;
  d_assignedValues.clear();
  s.exclusionFlag = m->hasExclusionSets();
  scanClasses(m, s);
  if (options().quantifiers.finiteModelFind)
  {
    s.enumProps.d_fixedUsortCard = true;
    for (const auto& [sort, count] : s.sortClassCount)
    {
      s.enumProps.d_fixedCard[sort] = Integer(count);
    }
    s.valuesByType.setEnumeratorProperties(&s.enumProps);
  }
  if (!completeValues(m, s)) return false;
  copyIntoModel(m, s);
  return completeBuild(m);
}

bool TheoryEngineModelBuilder::completeBuild(TheoryModel* m)
{
  if (m->functionValuesEnabled()) assignFunctionValues(m);
  return true;
}

void TheoryEngineModelBuilder::checkAfterBuild(bool incomplete, TheoryModel* m)
{
  if (!incomplete && options().smt.debugCheckModels) debugCheckModel(m);
}

void TheoryEngineModelBuilder::scanClasses(TheoryModel* m, BuildState& s)
{
  eq::EqualityEngine* ee = m->getEqualityEngine();
  /* The iterator tests its end against the engine's current size, so
   * classes registered during the scan are visited too. */
  for (eq::EqClassesIterator eqcs(ee); !eqcs.isFinished(); ++eqcs)
  {
    Node c = *eqcs;
    Node value;
    Node assertedRep;
    bool atomic = false;
    bool assignable = false;
    bool evaluable = false;
    bool exclusionFound = false;
    std::vector<Node> group;
    std::vector<Node> excluded;
    for (eq::EqClassIterator it(c, ee); !it.isFinished(); ++it)
    {
      Node n = *it;
      registerAssignableSubterms(n, m, s.registrationCache);
      m->recordTerm(n);
      if (!isAssignableTerm(n))
      {
        if (!m->isModelValue(n))
        {
          auto rit = m->d_repMap.find(n);
          if (rit != m->d_repMap.end()) assertedRep = rit->second;
          evaluable = n.getMetaKind() != kind::metakind::VARIABLE;
          continue;
        }
        bool a = TheoryModel::isAtomicValue(n);
        if (value.isNull())
        {
          value = n;
          atomic = a;
        }
        else if (!atomic)
        {
          if (a)
          {
            value = n;
            atomic = true;
          }
        }
        else if (a)
        {
          Node eq = rewrite(NodeManager::mkNode(kind::EQUAL, value, n));
          if (eq.isConst() && eq.getConst<bool>() && n.isConst()) value = n;
        }
        continue;
      }
      assignable = true;
      if (s.exclusionFlag &&
          s.exclusionGroupTerms.find(n) == s.exclusionGroupTerms.end())
      {
        if (m->getExclusionSet(n, group, excluded)) exclusionFound = true;
      }
    }
    TypeNode t = c.getType();
    if (options().quantifiers.finiteModelFind && t.isUninterpretedSort())
    {
      ++s.sortClassCount[t];
    }
    if (!value.isNull())
    {
      recordClassValue(m, c, value);
      s.valuesByType.add(t, value);
      continue;
    }
    if (assertedRep.isNull())
    {
      s.openClassesByType.add(t, c);
    }
    else
    {
      s.skeletonReps[c] = assertedRep;
      s.skeletonClassesByType.add(t, c);
    }
    appendTypeInOrder(t, s.typeOrder);
    if (assignable) s.assignableClasses.insert(c);
    if (evaluable) s.evaluableClasses.insert(c);
    if (exclusionFound)
    {
      ExclusionAssigner& a = s.assigners[c];
      std::vector<Node> reps;
      for (const Node& e : excluded)
      {
        reps.push_back(m->hasTerm(e) ? m->getRepresentative(e) : e);
      }
      a.reset(t, &s.enumProps, reps);
      for (const Node& g : group)
      {
        if (!m->hasTerm(g)) continue;
        Node r = m->getRepresentative(g);
        if (r != c)
        {
          s.assignerOwner[r] = c;
          s.exclusionGroupTerms.insert(g);
        }
      }
    }
  }
}

bool TheoryEngineModelBuilder::isAssignableTerm(TNode n) const
{
  Kind k = n.getKind();
  bool ho = d_env.getLogicInfo().isHigherOrder();
  if (k == kind::SELECT || k == kind::APPLY_SELECTOR || k == kind::SEQ_NTH)
  {
    return !ho || !n.getType().isFunction();
  }
  if (k == kind::FLOATINGPOINT_COMPONENT_SIGN || k == kind::SEP_NIL)
  {
    return true;
  }
  if (!ho)
  {
    return k == kind::APPLY_UF || n.getMetaKind() == kind::metakind::VARIABLE;
  }
  if (n.getMetaKind() == kind::metakind::VARIABLE)
  {
    return !n.getType().isFunction();
  }
  if (k == kind::APPLY_UF) return true;
  if (k == kind::HO_APPLY)
  {
    return n[0].getType().getNumChildren() == 2;
  }
  return false;
}

void TheoryEngineModelBuilder::registerAssignableSubterms(
    TNode n, TheoryModel* m, std::unordered_set<Node>& cache)
{
  eq::EqualityEngine* ee = m->getEqualityEngine();
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (kind::isClosure(cur.getKind())) continue;
    if (!cache.insert(cur).second) continue;
    if (isAssignableTerm(cur)) ee->addTermInternal(cur);
    for (uint32_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.push_back(cur[i - 1]);
    }
  }
}

void TheoryEngineModelBuilder::appendTypeInOrder(
    const TypeNode& t, std::vector<TypeNode>& typeOrder)
{
  /* A depth-first walk over component types with an explicit stack: a type
   * is appended once all its components have been handled. The visiting
   * set breaks cycles through recursive datatypes. */
  auto inOrder = [&typeOrder](const TypeNode& x) {
    return std::find(typeOrder.begin(), typeOrder.end(), x) != typeOrder.end();
  };
  if (inOrder(t)) return;
  auto components = [](const TypeNode& x)
  {
    std::vector<TypeNode> cs;
    if (x.isArray())
    {
      cs.push_back(x.getArrayIndexType());
      cs.push_back(x.getArrayConstituentType());
    }
    else if (x.isSet())
    {
      cs.push_back(x.getSetElementType());
    }
    else if (x.isDatatype())
    {
      const DType& dt = x.getDType();
      for (size_t i = 0, nc = dt.getNumConstructors(); i < nc; ++i)
      {
        const DTypeConstructor& cons = dt[i];
        for (size_t j = 0, ns = cons.getNumSelectors(); j < ns; ++j)
        {
          cs.push_back(cons[j].getRangeType());
        }
      }
    }
    return cs;
  };
  std::set<TypeNode> visiting;
  struct Frame
  {
    TypeNode d_type;
    std::vector<TypeNode> d_components;
    size_t d_next;
  };
  std::vector<Frame> stack;
  visiting.insert(t);
  stack.push_back({t, components(t), 0});
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (f.d_next == f.d_components.size())
    {
      typeOrder.push_back(f.d_type);
      stack.pop_back();
      continue;
    }
    TypeNode c = f.d_components[f.d_next++];
    if (inOrder(c) || !visiting.insert(c).second) continue;
    stack.push_back({c, components(c), 0});
  }
}

void TheoryEngineModelBuilder::recordClassValue(TheoryModel* m, TNode c,
                                                TNode value)
{
  d_assignedValues[c] = value;
  m->getRepSet().setTermForRep(value, c);
}

}  // namespace quzo::internal::theory
