/* The rewriter of the theory of uninterpreted functions. */
#include "theory/uf/theory_uf_rewriter.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "expr/elim_shadow_node_converter.h"
#include "expr/function_array_const.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "theory/uf/function_const.h"
#include "util/bitvector.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal::theory::uf
{

TheoryUfRewriter::TheoryUfRewriter(NodeManager* nm) : TheoryRewriter(nm)
{
  for (ProofRewriteRule r :
       {ProofRewriteRule::BETA_REDUCE, ProofRewriteRule::LAMBDA_ELIM,
        ProofRewriteRule::BV_TO_NAT_ELIM, ProofRewriteRule::INT_TO_BV_ELIM,
        ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID})
  {
    registerProofRewriteRule(r, TheoryRewriteCtx::PRE_DSL);
  }
}

RewriteResponse TheoryUfRewriter::preRewrite(TNode node)
{
  if (node.getKind() == kind::EQUAL)
  {
    if (node[0] == node[1])
    {
      return RewriteResponse(RewriteStatus::DONE, nodeManager()->mkConst(true));
    }
    if (node[0].isConst() && node[1].isConst())
    {
      return RewriteResponse(RewriteStatus::DONE,
                             nodeManager()->mkConst(false));
    }
  }
  return RewriteResponse(RewriteStatus::DONE, node);
}

RewriteResponse TheoryUfRewriter::postRewrite(TNode node)
{
  NodeManager* nm = nodeManager();
  switch (node.getKind())
  {
    case kind::EQUAL:
    {
      RewriteResponse pre = preRewrite(node);
      if (pre.d_node != node) return pre;
      if (node[0].getId() > node[1].getId())
      {
        return RewriteResponse(RewriteStatus::DONE,
                               nm->mkNode(kind::EQUAL, node[1], node[0]));
      }
      return RewriteResponse(RewriteStatus::DONE, node);
    }
    case kind::APPLY_UF:
    {
      Node op = node.getOperator();
      Node lambda = FunctionConst::toLambda(op);
      if (lambda.isNull())
      {
        if (!canHeadApplyUf(op) || node.getType().isFunction())
        {
          return RewriteResponse(RewriteStatus::AGAIN_FULL,
                                 getHoApplyForApplyUf(node));
        }
        return RewriteResponse(RewriteStatus::DONE, node);
      }
      Node renamed = captureAvoid(node);
      if (!renamed.isNull())
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL, renamed);
      }
      Node reduced = betaReduce(node);
      if (reduced.isNull())
      {
        // An argument count that differs from the lambda's: left alone.
        return RewriteResponse(RewriteStatus::DONE, node);
      }
      return RewriteResponse(RewriteStatus::AGAIN_FULL, reduced);
    }
    case kind::HO_APPLY:
    {
      Node lambda = FunctionConst::toLambda(node[0]);
      if (lambda.isNull()) return RewriteResponse(RewriteStatus::DONE, node);
      Node renamed = captureAvoid(node);
      if (!renamed.isNull())
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL, renamed);
      }
      TNode x = lambda[0][0];
      Node body = lambda[1];
      if (lambda[0].getNumChildren() > 1)
      {
        std::vector<Node> rest(lambda[0].begin() + 1, lambda[0].end());
        body = nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, rest),
                          body);
      }
      if (body == x) return RewriteResponse(RewriteStatus::AGAIN_FULL, node[1]);
      std::unordered_map<TNode, TNode> cache;
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             body.substitute(x, node[1], cache));
    }
    case kind::LAMBDA:
    {
      Node t = normalizeLambda(node);
      if (t == node) return RewriteResponse(RewriteStatus::DONE, node);
      return RewriteResponse(RewriteStatus::AGAIN_FULL, t);
    }
    case kind::BITVECTOR_TO_NAT:
      return postRewriteBitvectorToNat(node);
    case kind::INT_TO_BITVECTOR:
      return postRewriteIntToBitvector(node);
    default:
      return RewriteResponse(RewriteStatus::DONE, node);
  }
}

Node TheoryUfRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  switch (id)
  {
    case ProofRewriteRule::BETA_REDUCE:
      return betaReduce(n);
    case ProofRewriteRule::LAMBDA_ELIM:
      return n.getKind() == kind::LAMBDA ? etaReduceLambda(n) : Node::null();
    case ProofRewriteRule::MACRO_LAMBDA_CAPTURE_AVOID:
      return captureAvoid(n);
    default:
      // Every other rule, "bv-to-nat-elim" and "int-to-bv-elim" included
      // until the arithmetic expansions of the conversions exist, does not
      // apply here.
      return Node::null();
  }
}

Node TheoryUfRewriter::betaReduce(TNode n)
{
  NodeManager* nm = nodeManager();
  const Kind k = n.getKind();
  Node lambda;
  if (k == kind::APPLY_UF)
  {
    lambda = FunctionConst::toLambda(n.getOperator());
  }
  else if (k == kind::HO_APPLY)
  {
    lambda = FunctionConst::toLambda(n[0]);
  }
  if (lambda.isNull()) return Node::null();
  std::vector<Node> vars;
  std::vector<Node> subs;
  Node body;
  if (k == kind::APPLY_UF)
  {
    vars.assign(lambda[0].begin(), lambda[0].end());
    subs.assign(n.begin(), n.end());
    if (vars.size() != subs.size()) return Node::null();
    body = lambda[1];
  }
  else
  {
    vars.push_back(lambda[0][0]);
    subs.push_back(n[1]);
    body = lambda[1];
    if (lambda[0].getNumChildren() > 1)
    {
      std::vector<Node> rest(lambda[0].begin() + 1, lambda[0].end());
      body = nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, rest),
                        body);
    }
  }
  return body.substitute(vars.begin(), vars.end(), subs.begin());
}

Node TheoryUfRewriter::captureAvoid(TNode n)
{
  NodeManager* nm = nodeManager();
  const Kind k = n.getKind();
  Node lambda;
  std::vector<Node> args;
  if (k == kind::APPLY_UF)
  {
    lambda = FunctionConst::toLambda(n.getOperator());
    args.assign(n.begin(), n.end());
    if (!lambda.isNull())
    {
      Node r = ElimShadowNodeConverter::renameShadowedVariables(lambda);
      if (r != lambda)
      {
        std::vector<Node> children{r};
        children.insert(children.end(), args.begin(), args.end());
        return nm->mkNode(kind::APPLY_UF, children);
      }
    }
  }
  else if (k == kind::HO_APPLY)
  {
    lambda = FunctionConst::toLambda(n[0]);
    args.push_back(n[1]);
  }
  if (lambda.isNull()) return Node::null();
  const bool curriedRest =
      k == kind::HO_APPLY && lambda[0].getNumChildren() > 1;
  Node body = lambda[1];
  if (curriedRest)
  {
    std::vector<Node> rest(lambda[0].begin() + 1, lambda[0].end());
    body =
        nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, rest), body);
  }
  std::unordered_set<Node> free;
  for (const Node& a : args) expr::collectFreeVariables(a, free);
  if (free.empty()) return Node::null();
  ElimShadowNodeConverter esc(nm, Node(n), free);
  Node converted = esc.convert(body);
  if (converted == body) return Node::null();
  Node newLambda;
  if (curriedRest)
  {
    std::vector<Node> vars{lambda[0][0]};
    vars.insert(vars.end(), converted[0].begin(), converted[0].end());
    newLambda = nm->mkNode(kind::LAMBDA, nm->mkNode(kind::BOUND_VAR_LIST, vars),
                           converted[1]);
  }
  else
  {
    newLambda = nm->mkNode(kind::LAMBDA, lambda[0], converted);
  }
  std::vector<Node> children{newLambda};
  children.insert(children.end(), args.begin(), args.end());
  return nm->mkNode(k, children);
}

Node TheoryUfRewriter::normalizeLambda(TNode n)
{
  Node renamed = ElimShadowNodeConverter::renameShadowedVariables(n);
  if (renamed != n) return renamed;
  Node a = FunctionConst::arrayForm(n);
  if (!a.isNull() && a.isConst())
  {
    return nodeManager()->mkConst(FunctionArrayConst(n.getType(), a));
  }
  Node e = etaReduceLambda(n);
  return e.isNull() ? Node(n) : e;
}

Node TheoryUfRewriter::etaReduceLambda(TNode lam)
{
  TNode body = lam[1];
  if (body.getKind() != kind::APPLY_UF) return Node::null();
  TNode vars = lam[0];
  if (vars.getNumChildren() != body.getNumChildren()) return Node::null();
  for (uint32_t i = 0; i < vars.getNumChildren(); ++i)
  {
    if (body[i] != vars[i]) return Node::null();
  }
  return body.getOperator();
}

RewriteResponse TheoryUfRewriter::postRewriteBitvectorToNat(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode x = n[0];
  if (x.isConst())
  {
    return RewriteResponse(
        RewriteStatus::AGAIN_FULL,
        nm->mkConstInt(Rational(x.getConst<BitVector>().toInteger())));
  }
  if (x.getKind() == kind::INT_TO_BITVECTOR)
  {
    const uint32_t w = x.getOperator().getConst<IntToBitVector>().d_size;
    Node modulus = nm->mkConstInt(Rational(Integer(2).pow(w)));
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           nm->mkNode(kind::INTS_MODULUS_TOTAL, x[0], modulus));
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheoryUfRewriter::postRewriteIntToBitvector(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode x = n[0];
  const uint32_t w = n.getOperator().getConst<IntToBitVector>().d_size;
  if (x.isConst())
  {
    const Integer value = x.getConst<Rational>().getNumerator();
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           nm->mkConst(BitVector(w, value.modByPow2(w))));
  }
  if (x.getKind() == kind::BITVECTOR_TO_NAT)
  {
    TNode y = x[0];
    if (y.getType() == n.getType())
    {
      return RewriteResponse(RewriteStatus::AGAIN_FULL, y);
    }
    const uint32_t m = y.getType().getBitVectorSize();
    if (w > m)
    {
      Node zeros = nm->mkConst(BitVector(w - m));
      return RewriteResponse(RewriteStatus::AGAIN_FULL,
                             nm->mkNode(kind::BITVECTOR_CONCAT, zeros, y));
    }
    Node extract = nm->mkConst(BitVectorExtract(w - 1, 0));
    return RewriteResponse(RewriteStatus::AGAIN_FULL,
                           nm->mkNode(extract, {TNode(y)}));
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

Node TheoryUfRewriter::getHoApplyForApplyUf(TNode n)
{
  NodeManager* nm = n.getNodeManager();
  Node curr = n.getOperator();
  for (TNode a : n)
  {
    curr = nm->mkNode(kind::HO_APPLY, curr, a);
  }
  return curr;
}

Node TheoryUfRewriter::collectHoApplyArguments(TNode n,
                                               std::vector<TNode>& args,
                                               bool withHead)
{
  TNode h = n;
  while (h.getKind() == kind::HO_APPLY)
  {
    args.push_back(h[1]);
    h = h[0];
  }
  if (withHead) args.push_back(h);
  std::reverse(args.begin(), args.end());
  return h;
}

Node TheoryUfRewriter::convertHoApplyToApplyUf(TNode n)
{
  std::vector<TNode> args;
  Node head = collectHoApplyArguments(n, args, true);
  if (!canHeadApplyUf(head)) return Node::null();
  return n.getNodeManager()->mkNode(kind::APPLY_UF, args);
}

bool TheoryUfRewriter::canHeadApplyUf(TNode n)
{
  return n.getMetaKind() == kind::metakind::VARIABLE;
}

}  // namespace quzo::internal::theory::uf
