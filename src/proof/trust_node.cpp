/* Trust nodes: makers, accessors and printing. */
#include "proof/trust_node.h"

#include <ostream>

#include "expr/node_manager.h"
#include "proof/proof_ensure_closed.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"

namespace quzo::internal
{

const char* toString(TrustNodeKind tnk)
{
  switch (tnk)
  {
    case TrustNodeKind::CONFLICT:
      return "CONFLICT";
    case TrustNodeKind::LEMMA:
      return "LEMMA";
    case TrustNodeKind::PROP_EXP:
      return "PROP_EXP";
    case TrustNodeKind::REWRITE:
      return "REWRITE";
    case TrustNodeKind::NONE:
      return "?";
  }
  return "?";
}

std::ostream& operator<<(std::ostream& out, TrustNodeKind tnk)
{
  return out << toString(tnk);
}

TrustNode TrustNode::mkTrustConflict(Node conf, ProofGenerator* g)
{
  return TrustNode(TrustNodeKind::CONFLICT, conflictProven(conf), g);
}

TrustNode TrustNode::mkTrustLemma(Node lem, ProofGenerator* g)
{
  return TrustNode(TrustNodeKind::LEMMA, lemmaProven(lem), g);
}

TrustNode TrustNode::mkTrustPropExp(TNode lit, Node exp, ProofGenerator* g)
{
  return TrustNode(TrustNodeKind::PROP_EXP, propExpProven(lit, exp), g);
}

TrustNode TrustNode::mkTrustRewrite(TNode n, Node nr, ProofGenerator* g)
{
  return TrustNode(TrustNodeKind::REWRITE, rewriteProven(n, nr), g);
}

TrustNode TrustNode::mkWithGenerator(const TrustNode& orig, ProofGenerator* g)
{
  return TrustNode(orig.d_tnk, orig.d_proven, g);
}

TrustNode TrustNode::mkFromProven(TrustNodeKind k, Node proven,
                                  ProofGenerator* g)
{
  return TrustNode(k, std::move(proven), g);
}

Node TrustNode::conflictProven(Node conf)
{
  return NodeManager::mkNode(kind::NOT, conf);
}

Node TrustNode::lemmaProven(Node lem)
{
  return lem;
}

Node TrustNode::propExpProven(TNode lit, Node exp)
{
  return NodeManager::mkNode(kind::IMPLIES, exp, lit);
}

Node TrustNode::rewriteProven(TNode n, Node nr)
{
  return NodeManager::mkNode(kind::EQUAL, n, nr);
}

Node TrustNode::getNode() const
{
  if (d_proven.isNull())
  {
    return Node::null();
  }
  switch (d_tnk)
  {
    case TrustNodeKind::LEMMA:
      return d_proven;
    case TrustNodeKind::REWRITE:
      return d_proven[1];
    case TrustNodeKind::CONFLICT:
    case TrustNodeKind::PROP_EXP:
    case TrustNodeKind::NONE:
      break;
  }
  return d_proven[0];
}

std::shared_ptr<ProofNode> TrustNode::toProofNode() const
{
  if (d_gen == nullptr)
  {
    return nullptr;
  }
  return d_gen->getProofFor(d_proven);
}

std::string TrustNode::identifyGenerator() const
{
  return d_gen == nullptr ? "null" : d_gen->identify();
}

void TrustNode::debugCheckClosed(const Options& opts, const char* c,
                                 const char* ctx, bool reqNullGen) const
{
  ensureGeneratorClosed(opts, d_proven, d_gen, c, ctx, reqNullGen);
}

std::ostream& operator<<(std::ostream& out, const TrustNode& n)
{
  return out << "(" << n.getKind() << " " << n.getProven() << " "
             << n.identifyGenerator() << ")";
}

}  // namespace quzo::internal
