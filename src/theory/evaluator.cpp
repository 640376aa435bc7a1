/*
 * The evaluator's walk: the value and node caches, substitution of variables,
 * rebuilding of terms without a value, the dispatch to the rules of each
 * theory and the application of function constants.
 */
#include "theory/evaluator.h"

#include <algorithm>
#include <utility>

#include "expr/kind.h"
#include "expr/metakind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/rewriter.h"

namespace quzo::internal::theory
{

Node EvalValue::toConstant(const TypeNode& type) const
{
  NodeManager* nm =
      type.isNull() ? NodeManager::currentNodeManager() : type.getNodeManager();
  switch (getTag())
  {
    case EvalValueTag::BOOLEAN:
      return nm->mkConst(getBool());
    case EvalValueTag::BITVECTOR:
      return nm->mkConst(getBitVector());
    case EvalValueTag::RATIONAL:
    {
      const Rational& q = getRational();
      // A substitution that puts a fraction where an integer belongs cannot
      // give an integer constant; the value is kept as a real constant.
      if (type.isInteger() && q.isIntegral())
      {
        return nm->mkConstInt(q);
      }
      return nm->mkConstReal(q);
    }
    case EvalValueTag::STRING:
      return nm->mkConst(getString());
    case EvalValueTag::SORT_VALUE:
      return nm->mkConst(getSortValue());
    case EvalValueTag::NONE:
      return Node::null();
  }
  Unreachable() << "bad evaluation value tag";
}

namespace
{

/**
 * The constant of a value computed for the term t. The type of t is asked
 * for rational values only, to tell integers from reals; the other payloads
 * determine their constant alone.
 */
Node constantFor(const EvalValue& val, TNode t)
{
  if (val.getTag() == EvalValueTag::RATIONAL)
  {
    return val.toConstant(t.getType());
  }
  return val.toConstant(TypeNode::null());
}

}  // namespace

bool Evaluator::Walk::allArgs(TNode v, EvalValueTag tag) const
{
  for (TNode c : v)
  {
    if (values.at(c).getTag() != tag)
    {
      return false;
    }
  }
  return true;
}

Evaluator::Evaluator(Rewriter* rewriter, uint32_t alphabetCard)
    : d_rr(rewriter), d_alphaCard(alphabetCard)
{
}

Node Evaluator::eval(TNode n, const std::vector<Node>& args,
                     const std::vector<Node>& vals) const
{
  std::unordered_map<Node, Node> visited;
  return eval(n, args, vals, visited);
}

Node Evaluator::eval(TNode n, const std::vector<Node>& args,
                     const std::vector<Node>& vals,
                     const std::unordered_map<Node, Node>& visited) const
{
  NodeCache nodes;
  ValueCache values;
  DeferredCache deferred;
  // Pre-evaluated subterms: each key gets the value of the term it maps to.
  for (const auto& [t, u] : visited)
  {
    EvalValue val = evaluateTerm(u, args, vals, nodes, values, deferred);
    if (val.isNone())
    {
      nodes[t] = rewrite(nodes.at(u));
    }
    values[t] = std::move(val);
  }
  EvalValue val = evaluateTerm(n, args, vals, nodes, values, deferred);
  Node r = constantFor(val, n);
  if (d_rr != nullptr)
  {
    if (r.isNull())
    {
      r = nodes.at(n);
    }
    r = rewrite(r);
  }
  return r;
}

Node Evaluator::rewrite(TNode n) const
{
  return d_rr == nullptr ? Node(n) : d_rr->rewrite(n);
}

EvalValue Evaluator::evaluateTerm(TNode n, const std::vector<Node>& args,
                                  const std::vector<Node>& vals,
                                  NodeCache& nodes, ValueCache& values,
                                  DeferredCache& deferred) const
{
  Assert(args.size() == vals.size()) << "substitution of unequal lengths";
  Walk w{args, vals, nodes, values, deferred, kEagerRewriteCost};
  // The position of the first occurrence of each variable in args, made on
  // the first variable met.
  std::unordered_map<TNode, size_t> argIndex;
  bool argIndexBuilt = false;

  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode t = stack.back();
    if (values.find(t) != values.end())
    {
      // Processed already; a copy pushed earlier surfaced.
      stack.pop_back();
      continue;
    }
    bool process = true;
    const bool variable = t.getMetaKind() == kind::metakind::VARIABLE;
    if (!variable)
    {
      if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        TNode op = t.getOperator();
        if (!op.isConst() && values.find(op) == values.end())
        {
          stack.push_back(op);
          process = false;
        }
      }
      for (TNode c : t)
      {
        if (values.find(c) == values.end())
        {
          stack.push_back(c);
          process = false;
        }
      }
    }
    if (!process)
    {
      continue;
    }
    stack.pop_back();
    w.credit += kCreditPerTerm;

    if (variable)
    {
      if (!argIndexBuilt)
      {
        for (size_t i = 0, size = args.size(); i < size; ++i)
        {
          argIndex.emplace(args[i], i);
        }
        argIndexBuilt = true;
      }
      auto it = argIndex.find(t);
      if (it == argIndex.end())
      {
        nodes[t] = t;
        values[t] = EvalValue();
        continue;
      }
      // The value is taken as given: not evaluated further, not rewritten.
      settle(t, vals[it->second], w);
      continue;
    }
    if (inputsHaveValues(t, w))
    {
      if (!applyRule(t, t, w))
      {
        markUnevaluated(t, t, w, true);
      }
      continue;
    }
    // Some input stays a term: so does t, as its rebuild. A small one is
    // rewritten at once; a large one when its value is asked for. The width
    // of a bit-vector needs no value of its argument, so it is settled at
    // once.
    nodes[t] = rebuild(t, values, nodes);
    values[t] = EvalValue();
    uint64_t cost = rewriteCost(t, w);
    deferred[t] = cost;
    if (cost <= kEagerRewriteCost || t.getKind() == kind::BITVECTOR_SIZE)
    {
      force(t, w);
    }
  }
  if (deferred.find(n) != deferred.end())
  {
    force(n, w);
  }
  return values.at(n);
}

uint64_t Evaluator::rewriteCost(TNode t, const Walk& w) const
{
  uint64_t cost = 1;
  auto add = [&](TNode c)
  {
    uint64_t k = 0;
    auto it = w.deferred.find(c);
    if (it != w.deferred.end())
    {
      k = it->second;
    }
    else if (w.values.at(c).isNone())
    {
      k = 1 + w.nodes.at(c).getNumChildren();
    }
    cost = std::max(cost, cost + k);
  };
  if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    TNode op = t.getOperator();
    if (!op.isConst()) add(op);
  }
  for (TNode c : t) add(c);
  return cost;
}

bool Evaluator::inputsHaveValues(TNode t, Walk& w) const
{
  std::vector<TNode> inputs;
  if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    TNode op = t.getOperator();
    if (!op.isConst()) inputs.push_back(op);
  }
  inputs.insert(inputs.end(), t.begin(), t.end());
  std::vector<std::pair<uint64_t, TNode>> pending;
  for (TNode c : inputs)
  {
    if (!w.values.at(c).isNone()) continue;
    auto it = w.deferred.find(c);
    if (it == w.deferred.end()) return false;
    pending.emplace_back(it->second, c);
  }
  // Cheapest first: one that stays a term spares rewriting the others. A
  // rewrite the credit does not cover is not done: t stays a term.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const auto& a, const auto& b)
                   { return a.first < b.first; });
  for (const auto& [cost, c] : pending)
  {
    if (w.deferred.find(c) != w.deferred.end())
    {
      if (cost > w.credit) return false;
      w.credit -= cost;
      force(c, w);
    }
    if (w.values.at(c).isNone()) return false;
  }
  return true;
}

void Evaluator::force(TNode t, Walk& w) const
{
  w.deferred.erase(t);
  Node v = rewrite(w.nodes.at(t));
  w.values.erase(t);
  w.nodes.erase(t);
  settle(t, v, w);
}

void Evaluator::settle(TNode t, TNode v, Walk& w) const
{
  if (v.getNumChildren() > 0)
  {
    if (v.getKind() == kind::BITVECTOR_SIZE)
    {
      // The width needs no value of the argument.
      TypeNode ct = v[0].getType();
      if (ct.isBitVector())
      {
        w.values[t] = EvalValue(Rational(Integer(ct.getBitVectorSize())));
        return;
      }
    }
    w.values[t] = EvalValue();
    w.nodes[t] = v;
    return;
  }
  // A childless value term (a constant made by the rewriter, a value of the
  // substitution) goes through the rules.
  if (!applyRule(t, v, w))
  {
    markUnevaluated(t, v, w, false);
  }
}

const std::vector<Evaluator::Rule>& Evaluator::rules()
{
  static const std::vector<Rule> s_rules = []
  {
    std::vector<Rule> rules(kind::LAST_KIND);
#define QUZO_EVAL_RULE(KIND, SIGNATURE, FN) \
  rules[kind::KIND] = Rule{SIGNATURE, &Evaluator::FN};
#include "theory/evaluator_rules.def"
#undef QUZO_EVAL_RULE
    return rules;
  }();
  return s_rules;
}

bool Evaluator::fitsSignature(TNode v, const Walk& w, const char* signature)
{
  const char* s = signature;
  for (size_t i = 0, n = v.getNumChildren(); i < n; ++i)
  {
    if (*s == '\0') return false;
    EvalValueTag tag = w.arg(v, i).getTag();
    switch (*s)
    {
      case 'B': if (tag != EvalValueTag::BOOLEAN) return false; break;
      case 'V': if (tag != EvalValueTag::BITVECTOR) return false; break;
      case 'R': if (tag != EvalValueTag::RATIONAL) return false; break;
      case 'S': if (tag != EvalValueTag::STRING) return false; break;
      default: break;
    }
    if (s[1] != '*') ++s;
  }
  // Every letter of the signature is used, unless it repeats.
  return *s == '\0' || s[1] == '*';
}

bool Evaluator::applyRule(TNode t, TNode v, Walk& w) const
{
  if (v.getKind() == kind::APPLY_UF)
  {
    evalApplyUf(t, w);
    return true;
  }
  Kind k = v.getKind();
  if (k < 0 || k >= kind::LAST_KIND || rules()[k].d_fn == nullptr)
  {
    return false;
  }
  const Rule& r = rules()[k];
  Value val;
  if (fitsSignature(v, w, r.d_signature)) val = (this->*r.d_fn)(v, w);
  if (val.has_value())
  {
    w.values[t] = std::move(*val);
  }
  else
  {
    markUnevaluated(t, v, w, true);
  }
  return true;
}

Node Evaluator::rebuild(TNode t, const ValueCache& values,
                        const NodeCache& nodes) const
{
  if (t.getNumChildren() == 0)
  {
    return t;
  }
  // The constant of a child with a value, else its node form.
  auto childForm = [&](TNode c) -> Node
  {
    const EvalValue& val = values.at(c);
    if (val.isNone())
    {
      return nodes.at(c);
    }
    return constantFor(val, c);
  };
  NodeBuilder nb(t.getNodeManager(), t.getKind());
  if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
  {
    TNode op = t.getOperator();
    if (op.isConst())
    {
      nb << op;
    }
    else
    {
      nb << childForm(op);
    }
  }
  for (TNode c : t)
  {
    nb << childForm(c);
  }
  return nb.constructNode();
}

void Evaluator::markUnevaluated(TNode t, TNode v, Walk& w,
                                bool needsRebuild) const
{
  w.values[t] = EvalValue();
  w.nodes[t] = needsRebuild ? rebuild(t, w.values, w.nodes) : Node(v);
}

void Evaluator::evalApplyUf(TNode t, Walk& w) const
{
  TNode f = t.getOperator();
  Node g;
  if (f.getKind() == kind::FUNCTION_ARRAY_CONST)
  {
    // Function constants in array form evaluate once the uninterpreted
    // function theory's conversion to the lambda form is available; until
    // then the application keeps its node form.
  }
  else
  {
    auto it = w.nodes.find(f);
    if (it != w.nodes.end())
    {
      g = it->second;
    }
  }
  if (g.getKind() != kind::LAMBDA ||
      g[0].getNumChildren() != t.getNumChildren())
  {
    markUnevaluated(t, t, w, true);
    return;
  }
  // The lambda's variables go in front of the outer substitution, so that
  // they shadow outer bindings of the same variables.
  std::vector<Node> args;
  std::vector<Node> vals;
  size_t nvars = g[0].getNumChildren();
  args.reserve(w.args.size() + nvars);
  vals.reserve(w.vals.size() + nvars);
  for (size_t i = nvars; i > 0; --i)
  {
    args.push_back(g[0][i - 1]);
    TNode c = t[i - 1];
    vals.push_back(constantFor(w.values.at(c), c));
  }
  args.insert(args.end(), w.args.begin(), w.args.end());
  vals.insert(vals.end(), w.vals.begin(), w.vals.end());
  NodeCache bodyNodes;
  ValueCache bodyValues;
  DeferredCache bodyDeferred;
  TNode body = g[1];
  EvalValue val =
      evaluateTerm(body, args, vals, bodyNodes, bodyValues, bodyDeferred);
  if (val.isNone())
  {
    w.nodes[t] = bodyNodes.at(body);
  }
  w.values[t] = std::move(val);
}

}  // namespace quzo::internal::theory
