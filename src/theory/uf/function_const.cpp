/*
 * Function values between lambda form and array form. Store chains are
 * walked iteratively; the only recursion descends one level per function
 * argument, which the function's type bounds.
 */
#include "theory/uf/function_const.h"

#include "expr/array_store_all.h"
#include "expr/attribute.h"
#include "expr/bound_var_manager.h"
#include "expr/function_array_const.h"
#include "expr/node_manager.h"

namespace quzo::internal::theory::uf
{

namespace
{

/** The lambda form of a FUNCTION_ARRAY_CONST, null included when the
 * conversion failed. */
struct LambdaFormTag
{
};
using LambdaFormAttribute = expr::Attribute<LambdaFormTag, Node>;

}  // namespace

Node FunctionConst::toLambda(TNode n)
{
  const Kind k = n.getKind();
  if (k == kind::LAMBDA) return n;
  if (k != kind::FUNCTION_ARRAY_CONST) return Node::null();
  if (NodeManager::hasAttribute(n, LambdaFormAttribute()))
  {
    return NodeManager::getAttribute(n, LambdaFormAttribute());
  }
  NodeManager* nm = n.getNodeManager();
  const FunctionArrayConst& fc = n.getConst<FunctionArrayConst>();
  std::vector<TypeNode> argTypes = fc.getType().getArgTypes();
  BoundVarManager* bvm = nm->getBoundVarManager();
  std::vector<Node> vars;
  for (size_t i = 0; i < argTypes.size(); ++i)
  {
    Node cacheVal = BoundVarManager::getCacheValue(Node(n), uint64_t(i));
    vars.push_back(bvm->mkBoundVar(BoundVarId::FUNCTION_CONST_TO_LAMBDA,
                                   cacheVal, argTypes[i]));
  }
  Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, vars);
  Node lam = lambdaFromArray(fc.getArrayValue(), bvl);
  NodeManager::setAttribute(n, LambdaFormAttribute(), lam);
  return lam;
}

Node FunctionConst::arrayForm(TNode n)
{
  const Kind k = n.getKind();
  if (k == kind::FUNCTION_ARRAY_CONST)
  {
    return n.getConst<FunctionArrayConst>().getArrayValue();
  }
  if (k == kind::LAMBDA) return arrayFormOfLambda(n, n[1].getType());
  return Node::null();
}

Node FunctionConst::arrayFormOfLambda(TNode lam, const TypeNode& r)
{
  NodeManager* nm = lam.getNodeManager();
  TNode bvl = lam[0];
  const uint32_t k = bvl.getNumChildren();
  TNode x = bvl[0];
  Node rest;
  if (k > 1)
  {
    std::vector<Node> others(bvl.begin() + 1, bvl.end());
    rest = nm->mkNode(kind::BOUND_VAR_LIST, others);
  }
  std::vector<Node> indices;
  std::vector<Node> values;
  Node curr = lam[1];
  while (true)
  {
    const Kind ck = curr.getKind();
    Node c, v, next;
    if (ck == kind::ITE)
    {
      c = curr[0];
      v = curr[1];
      next = curr[2];
    }
    else if (ck == kind::AND || ck == kind::OR)
    {
      const bool pol = curr[0].getKind() != kind::NOT;
      c = pol ? curr[0] : curr[0][0];
      const bool inverted = (ck == kind::AND) == pol;
      Node rem;
      if (curr.getNumChildren() == 2)
      {
        rem = curr[1];
      }
      else
      {
        std::vector<Node> tail(curr.begin() + 1, curr.end());
        rem = nm->mkNode(ck, tail);
      }
      if (!inverted)
      {
        v = nm->mkConst(pol);
        next = rem;
      }
      else
      {
        if (k == 1 && !rem.isConst()) return Node::null();
        v = rem;
        next = nm->mkConst(!pol);
      }
    }
    else if (ck == kind::EQUAL || ck == kind::BOUND_VARIABLE)
    {
      c = curr;
      v = nm->mkConst(true);
      next = nm->mkConst(false);
    }
    else if (ck == kind::NOT)
    {
      c = curr[0];
      v = nm->mkConst(false);
      next = nm->mkConst(true);
    }
    else
    {
      break;
    }
    // The condition as an equality.
    if (c.getKind() == kind::NOT && c[0].getKind() == kind::BOUND_VARIABLE &&
        c[0].getType().isBoolean())
    {
      c = c[0].eqNode(nm->mkConst(false));
    }
    else if (c.getKind() == kind::BOUND_VARIABLE && c.getType().isBoolean())
    {
      c = c.eqNode(nm->mkConst(true));
    }
    else if (c.getKind() != kind::EQUAL)
    {
      return Node::null();
    }
    Node index;
    if (c[0] == x)
    {
      index = c[1];
    }
    else if (c[1] == x)
    {
      index = c[0];
    }
    else
    {
      // Not a test of the first variable: all of curr is the default.
      break;
    }
    if (k > 1)
    {
      v = arrayFormOfLambda(nm->mkNode(kind::LAMBDA, rest, v), r);
      if (v.isNull()) return Node::null();
    }
    if (!index.isConst() || !v.isConst()) return Node::null();
    indices.push_back(index);
    values.push_back(v);
    curr = next;
  }
  if (k > 1)
  {
    curr = arrayFormOfLambda(nm->mkNode(kind::LAMBDA, rest, curr), r);
  }
  if (curr.isNull() || !curr.isConst()) return Node::null();
  TypeNode a = r;
  for (uint32_t i = k; i-- > 0;)
  {
    a = nm->mkArrayType(bvl[i].getType(), a);
  }
  Node result = nm->mkConst(ArrayStoreAll(a, curr));
  // The first condition is stored last, so that it overrides later entries
  // with the same index, as the ITE chain does.
  // TODO(arrays): bring each chain to the arrays theory's normal form once
  // its rewriter exists; until then the chain is kept as built, and only a
  // chain that is already a constant is accepted by the UF rewriter.
  for (size_t i = indices.size(); i-- > 0;)
  {
    result = nm->mkNode(kind::STORE, result, indices[i], values[i]);
  }
  return result;
}

Node FunctionConst::lambdaFromArray(TNode a, TNode bvl)
{
  std::unordered_map<Node, Node> cache;
  Node body = lambdaBodyFromArray(a, bvl, 0, cache);
  if (body.isNull()) return Node::null();
  return a.getNodeManager()->mkNode(kind::LAMBDA, bvl, body);
}

Node FunctionConst::lambdaBodyFromArray(TNode a, TNode bvl, uint32_t depth,
                                        std::unordered_map<Node, Node>& cache)
{
  auto it = cache.find(a);
  if (it != cache.end()) return it->second;
  if (depth >= bvl.getNumChildren())
  {
    cache[a] = a;
    return a;
  }
  NodeManager* nm = a.getNodeManager();
  // The store chain from the outermost store down to its base.
  std::vector<Node> chain;
  Node cur = a;
  while (cur.getKind() == kind::STORE && cache.find(cur) == cache.end())
  {
    chain.push_back(cur);
    cur = cur[0];
  }
  Node body;
  auto known = cache.find(cur);
  if (known != cache.end())
  {
    body = known->second;
  }
  else if (cur.getKind() == kind::STORE_ALL)
  {
    body = lambdaBodyFromArray(cur.getConst<ArrayStoreAll>().getValue(), bvl,
                               depth + 1, cache);
    cache[cur] = body;
  }
  else
  {
    cache[cur] = Node::null();
  }
  // Wrap the stores from the innermost out; the outermost is tested first.
  TNode var = bvl[depth];
  for (size_t i = chain.size(); i-- > 0;)
  {
    const Node& store = chain[i];
    if (!body.isNull())
    {
      Node val = lambdaBodyFromArray(store[2], bvl, depth + 1, cache);
      body = val.isNull()
                 ? Node::null()
                 : nm->mkNode(kind::ITE, var.eqNode(store[1]), val, body);
    }
    cache[store] = body;
  }
  return body;
}

TypeNode FunctionConst::arrayTypeOf(const TypeNode& ftn)
{
  const uint32_t n = ftn.getNumChildren();
  TypeNode a = ftn[n - 1];
  NodeManager* nm = ftn.getNodeManager();
  for (uint32_t i = n - 1; i-- > 0;)
  {
    a = nm->mkArrayType(ftn[i], a);
  }
  return a;
}

TypeNode FunctionConst::functionTypeOf(const TypeNode& a, TNode bvl)
{
  std::vector<TypeNode> args;
  TypeNode cur = a;
  for (uint32_t i = 0; i < bvl.getNumChildren(); ++i)
  {
    args.push_back(cur[0]);
    cur = cur[1];
  }
  return a.getNodeManager()->mkFunctionType(args, cur);
}

}  // namespace quzo::internal::theory::uf
