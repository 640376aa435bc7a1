/*
 * The evaluator's walk: the value and node caches, substitution of variables,
 * rebuilding of terms without a value, the dispatch to the rules of each
 * theory and the application of function constants.
 */
#include "theory/evaluator.h"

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
  // Pre-evaluated subterms: each key gets the value of the term it maps to.
  for (const auto& [t, u] : visited)
  {
    EvalValue val = evaluateTerm(u, args, vals, nodes, values);
    if (val.isNone())
    {
      nodes[t] = rewrite(nodes.at(u));
    }
    values[t] = std::move(val);
  }
  EvalValue val = evaluateTerm(n, args, vals, nodes, values);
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
                                  NodeCache& nodes, ValueCache& values) const
{
  Assert(args.size() == vals.size()) << "substitution of unequal lengths";
  Walk w{args, vals, nodes, values};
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
    bool evaluate = true;
    bool variable = false;
    if (t.getMetaKind() == kind::metakind::VARIABLE)
    {
      variable = true;
      evaluate = false;
    }
    else
    {
      if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        TNode op = t.getOperator();
        if (!op.isConst())
        {
          auto it = values.find(op);
          if (it == values.end())
          {
            stack.push_back(op);
            process = false;
          }
          else if (it->second.isNone())
          {
            evaluate = false;
          }
        }
      }
      for (TNode c : t)
      {
        auto it = values.find(c);
        if (it == values.end())
        {
          stack.push_back(c);
          process = false;
        }
        else if (it->second.isNone())
        {
          evaluate = false;
        }
      }
    }
    if (!process)
    {
      continue;
    }
    stack.pop_back();

    Node v = t;
    bool needsRebuild = true;
    if (!evaluate)
    {
      needsRebuild = false;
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
        v = vals[it->second];
      }
      else
      {
        v = rewrite(rebuild(t, values, nodes));
      }
      if (v.getNumChildren() > 0)
      {
        if (v.getKind() == kind::BITVECTOR_SIZE)
        {
          // The width needs no value of the argument.
          TypeNode ct = v[0].getType();
          if (ct.isBitVector())
          {
            values[t] = EvalValue(Rational(Integer(ct.getBitVectorSize())));
            continue;
          }
        }
        values[t] = EvalValue();
        nodes[t] = v;
        continue;
      }
      // A childless value term (a constant made by the rewriter, a value of
      // the substitution) goes through the rules below.
    }
    if (!applyRule(t, v, w))
    {
      markUnevaluated(t, v, w, needsRebuild);
    }
  }
  return values.at(n);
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
  TNode body = g[1];
  EvalValue val = evaluateTerm(body, args, vals, bodyNodes, bodyValues);
  if (val.isNone())
  {
    w.nodes[t] = bodyNodes.at(body);
  }
  w.values[t] = std::move(val);
}

}  // namespace quzo::internal::theory
