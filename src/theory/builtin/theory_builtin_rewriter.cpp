/* The rewrite rules of the built-in theory. */
#include "theory/builtin/theory_builtin_rewriter.h"

#include <vector>

#include "expr/elim_shadow_node_converter.h"
#include "expr/generic_op.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"

namespace quzo::internal::theory::builtin
{

TheoryBuiltinRewriter::TheoryBuiltinRewriter(NodeManager* nm)
    : TheoryRewriter(nm)
{
  registerProofRewriteRule(ProofRewriteRule::DISTINCT_CARD_CONFLICT,
                           TheoryRewriteCtx::PRE_DSL);
  registerProofRewriteRule(ProofRewriteRule::DISTINCT_ELIM,
                           TheoryRewriteCtx::PRE_DSL);
}

RewriteResponse TheoryBuiltinRewriter::postRewrite(TNode n)
{
  return rewriteBuiltinTerm(n);
}

RewriteResponse TheoryBuiltinRewriter::preRewrite(TNode n)
{
  return rewriteBuiltinTerm(n);
}

RewriteResponse TheoryBuiltinRewriter::rewriteBuiltinTerm(TNode n)
{
  switch (n.getKind())
  {
    case kind::WITNESS:
      return RewriteResponse(RewriteStatus::DONE, simplifyWitness(n));
    case kind::DISTINCT:
    {
      Node nn = n;
      if (!rewriteViaRule(ProofRewriteRule::DISTINCT_CARD_CONFLICT, nn)
               .isNull())
      {
        return RewriteResponse(RewriteStatus::DONE,
                               nodeManager()->mkConst(false));
      }
      return RewriteResponse(RewriteStatus::DONE, expandDistinct(n));
    }
    case kind::APPLY_INDEXED_SYMBOLIC:
    {
      Node r = concretizeIndexedSymbolic(n);
      if (r != n)
      {
        return RewriteResponse(RewriteStatus::AGAIN_FULL, r);
      }
      return RewriteResponse(RewriteStatus::DONE, n);
    }
    default:
      return RewriteResponse(RewriteStatus::DONE, n);
  }
}

Node TheoryBuiltinRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  if (n.getKind() != kind::DISTINCT)
  {
    return Node::null();
  }
  switch (id)
  {
    case ProofRewriteRule::DISTINCT_ELIM:
      return expandDistinct(n);
    case ProofRewriteRule::DISTINCT_CARD_CONFLICT:
    {
      // Only the type of the first child is consulted, and only Booleans and
      // bit-vectors are tested.
      TypeNode t = n[0].getType();
      if ((t.isBoolean() || t.isBitVector()) &&
          t.isCardinalityLessThan(n.getNumChildren()))
      {
        return nodeManager()->mkConst(false);
      }
      return Node::null();
    }
    default:
      return Node::null();
  }
}

Node TheoryBuiltinRewriter::expandDistinct(TNode n)
{
  NodeManager* nm = n.getNodeManager();
  if (n.getNumChildren() == 2)
  {
    return n[0].eqNode(n[1]).notNode();
  }
  std::vector<Node> diseqs;
  for (uint32_t i = 0; i < n.getNumChildren(); ++i)
  {
    for (uint32_t j = i + 1; j < n.getNumChildren(); ++j)
    {
      diseqs.push_back(n[i].eqNode(n[j]).notNode());
    }
  }
  return nm->mkNode(kind::AND, diseqs);
}

Node TheoryBuiltinRewriter::simplifyWitness(TNode w)
{
  NodeManager* nm = nodeManager();
  TNode x = w[0][0];
  TNode body = w[1];
  if (body.getKind() == kind::EQUAL)
  {
    for (uint32_t i = 0; i < 2; ++i)
    {
      TNode other = body[1 - i];
      if (body[i] == x && !expr::hasSubterm(other, x))
      {
        return other;
      }
    }
  }
  else if (body == x)
  {
    return nm->mkConst(true);
  }
  else if (body.getKind() == kind::NOT && body[0] == x)
  {
    return nm->mkConst(false);
  }
  return ElimShadowNodeConverter::renameShadowedVariables(w);
}

Node TheoryBuiltinRewriter::concretizeIndexedSymbolic(TNode n)
{
  for (TNode c : n)
  {
    if (!c.isConst())
    {
      return n;
    }
  }
  return GenericOp::toConcreteApplication(n);
}

}  // namespace quzo::internal::theory::builtin
