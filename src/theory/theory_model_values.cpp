/*
 * Evaluation of terms in the theory model: getValue, the cached evaluation
 * behind it, the value tests and the semi-evaluated index.
 *
 * getModelValue walks with an explicit stack of frames, so that the depth
 * of a term never reaches the call stack. A frame goes through these
 * stages, each a function of its own:
 *   START          the cache, constants, and the children to evaluate;
 *   EVAL_CHILDREN  the term's operator (for APPLY_UF) and children are being
 *                  evaluated; then the term is rebuilt over their values;
 *   WHOLE          the term as a whole: its class's value, or the fall-backs;
 *   SEMI_LOOKUP    the children of the rewritten term are being evaluated for
 *                  a lookup in the semi-evaluated index;
 *   DEFAULT        the defaults for terms the model does not know.
 */
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/attribute.h"
#include "expr/cardinality_constraint.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/logic_info.h"
#include "theory/theory_model.h"
#include "theory/trust_substitution_map.h"
#include "theory/type_enumerator.h"
#include "theory/uf/equality_engine.h"
#include "theory/uf/function_const.h"
#include "util/integer.h"

namespace quzo::internal::theory
{

namespace
{

struct IsModelValueTag
{
};
struct IsModelValueComputedTag
{
};
/** Whether a term is a model value; valid once the computed mark is set. */
using IsModelValueAttr = expr::Attribute<IsModelValueTag, bool>;
using IsModelValueComputedAttr = expr::Attribute<IsModelValueComputedTag, bool>;

}  // namespace

Node TheoryModel::firstValue(const TypeNode& t)
{
  std::unique_ptr<TypeEnumeratorInterface> te(
      TypeEnumerator::mkTypeEnumerator(t, nullptr));
  return **te;
}

void TheoryModel::keepSubstitutions()
{
  d_keptSubstitutions = std::make_unique<SubstitutionMap>();
  d_keptSubstitutions->addSubstitutions(d_env.getTopLevelSubstitutions()->get(),
                                        true);
}

Node TheoryModel::getValue(TNode n) const
{
  Node nn = d_keptSubstitutions != nullptr
                ? d_keptSubstitutions->apply(n)
                : d_env.getTopLevelSubstitutions()->apply(n);
  nn = rewrite(nn);
  Node v = getModelValue(nn);
  if (v.isNull()) return v;
  if (v.getKind() == kind::FUNCTION_ARRAY_CONST)
  {
    v = uf::FunctionConst::toLambda(v);
  }
  if (v.getKind() != kind::LAMBDA) return rewrite(v);
  if (options().theory.condenseFunctionValues)
  {
    return NodeManager::mkNode(kind::LAMBDA, v[0], rewrite(v[1]));
  }
  return v;
}

/** The state of one getModelValue walk. */
struct TheoryModel::ValueWalk
{
  enum class Stage
  {
    START,
    EVAL_CHILDREN,
    WHOLE,
    SEMI_LOOKUP,
    DEFAULT,
  };
  struct Frame
  {
    Node d_term;
    Stage d_stage;
    /** The rewritten term or its representative, from stage WHOLE on. */
    Node d_ret;
  };
  ValueWalk(std::unordered_map<Node, Node>& cache, bool ho)
      : d_cache(cache), d_ho(ho)
  {
  }
  Frame& top() { return d_stack.back(); }
  /** Ends the top frame with its term's value. */
  void finish(const Node& v)
  {
    d_cache[top().d_term] = v;
    d_inProgress.erase(top().d_term);
    d_stack.pop_back();
  }
  /** Pushes the terms of list that have no value yet; false when one of
   * them is already waiting on the stack. */
  bool pushUnevaluated(const std::vector<Node>& list)
  {
    for (const Node& c : list)
    {
      if (d_inProgress.count(c) != 0) return false;
    }
    for (size_t i = list.size(); i > 0; --i)
    {
      const Node& c = list[i - 1];
      if (d_cache.count(c) != 0) continue;
      d_stack.push_back({c, Stage::START, Node::null()});
    }
    return true;
  }

  std::unordered_map<Node, Node>& d_cache;
  const bool d_ho;
  std::vector<Frame> d_stack;
  /** Terms whose frame has started and not finished, so that a lookup never
   * waits on a term that waits on it. A term may have further frames that
   * have not started; they find its value in the cache. */
  std::unordered_set<Node> d_inProgress;
};

Node TheoryModel::getModelValue(TNode n) const
{
  ValueWalk w(d_valueCache, isHigherOrder());
  w.d_stack.push_back({n, ValueWalk::Stage::START, Node::null()});
  while (!w.d_stack.empty())
  {
    switch (w.top().d_stage)
    {
      case ValueWalk::Stage::START: valueStart(w); break;
      case ValueWalk::Stage::EVAL_CHILDREN: valueOfChildren(w); break;
      case ValueWalk::Stage::WHOLE: valueOfWhole(w); break;
      case ValueWalk::Stage::SEMI_LOOKUP: valueBySemiLookup(w); break;
      case ValueWalk::Stage::DEFAULT: valueByDefault(w); break;
    }
  }
  return d_valueCache.at(n);
}

void TheoryModel::valueStart(ValueWalk& w) const
{
  Node cur = w.top().d_term;
  Kind k = cur.getKind();
  if (d_valueCache.count(cur) != 0)
  {
    w.d_stack.pop_back();
    return;
  }
  w.d_inProgress.insert(cur);
  if (k == kind::BOUND_VARIABLE || cur.isConst())
  {
    w.finish(cur);
    return;
  }
  if (k == kind::CARDINALITY_CONSTRAINT)
  {
    /* It has no children, so it is decided here rather than after the
     * evaluation of children. */
    w.finish(evaluateCardinalityConstraint(cur));
    return;
  }
  if (cur.getNumChildren() == 0)
  {
    w.top().d_stage = ValueWalk::Stage::WHOLE;
    return;
  }
  w.top().d_stage = ValueWalk::Stage::EVAL_CHILDREN;
  std::vector<Node> parts;
  if (k == kind::APPLY_UF) parts.push_back(cur.getOperator());
  for (uint32_t i = 0, nc = cur.getNumChildren(); i < nc; ++i)
  {
    if (i == 0 && kind::isClosure(k)) continue;
    parts.push_back(cur[i]);
  }
  /* Subterms of a term are never waiting on it. */
  bool pushed = w.pushUnevaluated(parts);
  AlwaysAssert(pushed) << "a term waits on its own subterm";
}

void TheoryModel::valueOfChildren(ValueWalk& w) const
{
  Node cur = w.top().d_term;
  Kind k = cur.getKind();
  std::vector<Node> children;
  if (k == kind::APPLY_UF)
  {
    children.push_back(d_valueCache.at(cur.getOperator()));
  }
  else if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    children.push_back(cur.getOperator());
  }
  for (uint32_t i = 0, nc = cur.getNumChildren(); i < nc; ++i)
  {
    if (i == 0 && kind::isClosure(k))
    {
      children.push_back(cur[0]);
    }
    else
    {
      children.push_back(d_valueCache.at(cur[i]));
    }
  }
  Node ret;
  if (k == kind::APPLY_UF && children[0].getKind() == kind::LAMBDA)
  {
    ret = evaluateThroughFunctionValue(children);
  }
  if (ret.isNull())
  {
    ret = rewrite(nodeManager()->mkNode(k, children));
  }
  if (ret.getKind() == kind::CARDINALITY_CONSTRAINT)
  {
    ret = evaluateCardinalityConstraint(ret);
  }
  if (ret.isConst() || (d_unevaluatedKinds.count(k) == 0 &&
                        d_semiEvaluatedKinds.count(k) == 0))
  {
    w.finish(ret);
    return;
  }
  w.top().d_stage = ValueWalk::Stage::WHOLE;
}

void TheoryModel::valueOfWhole(ValueWalk& w) const
{
  Node cur = w.top().d_term;
  Node ret = rewrite(cur);
  TypeNode t = ret.getType();
  if ((w.d_ho || !t.isFunction()) && d_equalityEngine->hasTerm(ret))
  {
    ret = d_equalityEngine->getRepresentative(ret);
    auto it = d_repMap.find(ret);
    if (it != d_repMap.end())
    {
      w.finish(it->second);
      return;
    }
  }
  if (d_unevaluatedKinds.count(ret.getKind()) != 0 || expr::hasBoundVar(ret))
  {
    w.finish(cur);
    return;
  }
  size_t idx = w.d_stack.size() - 1;
  w.d_stack[idx].d_ret = ret;
  w.d_stack[idx].d_stage = ValueWalk::Stage::DEFAULT;
  if (d_semiEvaluatedKinds.count(ret.getKind()) != 0)
  {
    /* The lookup needs the values of ret's children. When one of them is
     * itself waiting on the stack, the lookup is skipped. */
    w.d_stack[idx].d_stage = ValueWalk::Stage::SEMI_LOOKUP;
    std::vector<Node> parts(ret.begin(), ret.end());
    if (!w.pushUnevaluated(parts))
    {
      w.d_stack[idx].d_stage = ValueWalk::Stage::DEFAULT;
    }
  }
}

void TheoryModel::valueBySemiLookup(ValueWalk& w) const
{
  Node v = evaluateSemiEvaluated(w.top().d_ret);
  if (!v.isNull())
  {
    w.finish(v);
    return;
  }
  w.top().d_stage = ValueWalk::Stage::DEFAULT;
}

void TheoryModel::valueByDefault(ValueWalk& w) const
{
  Node cur = w.top().d_term;
  Node ret = w.top().d_ret;
  TypeNode t = ret.getType();
  if (t.isFunction() && d_functionValuesEnabled)
  {
    auto it = d_functionValues.find(cur);
    w.finish(it != d_functionValues.end() ? it->second
                                          : mkDefaultFunctionValue(t));
    return;
  }
  if (t.isFunction())
  {
    /* Without function values a function term stands for itself, so that
     * applications of it are looked up among the model's classes
     * (APPLY_UF is then semi-evaluated). */
    w.finish(ret);
    return;
  }
  if (t.isFirstClass())
  {
    w.finish(firstValue(cur.getType()));
    return;
  }
  w.finish(ret);
}

Node TheoryModel::evaluateThroughFunctionValue(
    const std::vector<Node>& app) const
{
  std::unique_ptr<FunctionValueIndex>& index = d_functionValueIndex[app[0]];
  if (index == nullptr)
  {
    index = std::make_unique<FunctionValueIndex>(app[0]);
  }
  std::vector<Node> args(app.begin() + 1, app.end());
  return index->evaluate(args, *d_env.getRewriter());
}

Node TheoryModel::evaluateCardinalityConstraint(TNode n) const
{
  const CardinalityConstraint& cc =
      n.getOperator().getConst<CardinalityConstraint>();
  Integer count(getTypeCardinality(cc.getType()));
  return nodeManager()->mkConst(count <= cc.getUpperBound());
}

Node TheoryModel::mkDefaultFunctionValue(const TypeNode& t) const
{
  std::vector<Node> vars;
  for (const TypeNode& at : t.getArgTypes())
  {
    vars.push_back(NodeManager::mkBoundVar(at));
  }
  Node bvl = nodeManager()->mkNode(kind::BOUND_VAR_LIST, vars);
  return NodeManager::mkNode(kind::LAMBDA, bvl, firstValue(t.getRangeType()));
}

std::vector<Node> TheoryModel::evaluateChildren(TNode n) const
{
  std::vector<Node> values;
  for (const Node& c : n)
  {
    values.push_back(getModelValue(c));
  }
  return values;
}

Node TheoryModel::evaluateSemiEvaluated(TNode n) const
{
  if (!d_semiEvalIndexBuilt)
  {
    d_semiEvalIndexBuilt = true;
    for (eq::EqClassesIterator eqcs(d_equalityEngine); !eqcs.isFinished();
         ++eqcs)
    {
      Node c = *eqcs;
      for (eq::EqClassIterator it(c, d_equalityEngine); !it.isFinished(); ++it)
      {
        Node m = *it;
        Kind k = m.getKind();
        if (d_semiEvaluatedKinds.count(k) == 0) continue;
        Node v = getModelValue(c);
        Node op = m.getMetaKind() == kind::metakind::OPERATOR
                      ? Node(nodeManager()->operatorOf(k))
                      : m.getOperator();
        std::vector<Node> args = evaluateChildren(m);
        d_semiEvalIndex[op].addOrGetTerm(v, args);
      }
    }
  }
  auto it = d_semiEvalIndex.find(n.getOperator());
  if (it == d_semiEvalIndex.end()) return Node::null();
  return it->second.existsTerm(evaluateChildren(n));
}

bool TheoryModel::isAtomicValue(TNode n)
{
  if (n.isConst()) return true;
  Kind k = n.getKind();
  return k == kind::WITNESS || k == kind::LAMBDA ||
         k == kind::REAL_ALGEBRAIC_NUMBER;
}

bool TheoryModel::isModelValue(TNode n) const
{
  /* Each entry is a term and the index of its next part. */
  std::vector<std::pair<Node, size_t>> stack{{n, 0}};
  bool result = false;
  /* The parts of t: for APPLY_UF and APPLY_SELECTOR the operator first. */
  auto numParts = [](TNode t)
  {
    Kind k = t.getKind();
    bool withOp = k == kind::APPLY_UF || k == kind::APPLY_SELECTOR;
    return t.getNumChildren() + (withOp ? 1 : 0);
  };
  auto part = [](TNode t, size_t i) -> Node
  {
    Kind k = t.getKind();
    if (k == kind::APPLY_UF || k == kind::APPLY_SELECTOR)
    {
      return i == 0 ? t.getOperator() : Node(t[i - 1]);
    }
    return t[i];
  };
  auto finishTop = [&](bool answer)
  {
    TNode t = stack.back().first;
    NodeManager::setAttribute(t, IsModelValueAttr(), answer);
    NodeManager::setAttribute(t, IsModelValueComputedAttr(), true);
    stack.pop_back();
    result = answer;
  };
  while (!stack.empty())
  {
    auto [t, idx] = stack.back();
    if (idx == 0)
    {
      /* First visit. */
      if (NodeManager::getAttribute(t, IsModelValueComputedAttr()))
      {
        result = NodeManager::getAttribute(t, IsModelValueAttr());
        stack.pop_back();
        continue;
      }
      if (isAtomicValue(t))
      {
        finishTop(true);
        continue;
      }
      if (t.getNumChildren() == 0)
      {
        finishTop(t.getKind() == kind::PI);
        continue;
      }
      if (rewrite(t) != t)
      {
        finishTop(false);
        continue;
      }
    }
    else if (!result)
    {
      /* The last part visited is not a value. */
      finishTop(false);
      continue;
    }
    if (idx == numParts(t))
    {
      finishTop(true);
      continue;
    }
    stack.back().second = idx + 1;
    stack.push_back({part(t, idx), 0});
  }
  return result;
}

}  // namespace quzo::internal::theory
