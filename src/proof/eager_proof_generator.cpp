/* The eager proof generator: proofs stored when their facts are made. */
#include "proof/eager_proof_generator.h"

#include "expr/node_manager.h"
#include "proof/cdproof.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "proof/trust_id.h"
#include "rewriter/rewrite_proof_rule.h"
#include "smt/env.h"

namespace quzo::internal
{

EagerProofGenerator::EagerProofGenerator(Env& env, context::Context* c,
                                         const std::string& name)
    : EnvObj(env), d_name(name), d_proofs(c != nullptr ? c : &d_ownContext)
{
}

EagerProofGenerator::~EagerProofGenerator() {}

std::shared_ptr<ProofNode> EagerProofGenerator::getProofFor(Node f)
{
  auto it = d_proofs.find(f);
  return it == d_proofs.end() ? nullptr : it->second;
}

bool EagerProofGenerator::hasProofFor(Node f)
{
  return d_proofs.contains(f);
}

std::string EagerProofGenerator::identify() const
{
  return d_name;
}

void EagerProofGenerator::setProofFor(Node f, std::shared_ptr<ProofNode> pf)
{
  d_proofs.insert(f, pf);
}

void EagerProofGenerator::setProofForConflict(Node conf,
                                              std::shared_ptr<ProofNode> pf)
{
  setProofFor(TrustNode::conflictProven(conf), pf);
}

void EagerProofGenerator::setProofForLemma(Node lem,
                                           std::shared_ptr<ProofNode> pf)
{
  setProofFor(TrustNode::lemmaProven(lem), pf);
}

void EagerProofGenerator::setProofForPropExp(TNode lit, Node exp,
                                             std::shared_ptr<ProofNode> pf)
{
  setProofFor(TrustNode::propExpProven(lit, exp), pf);
}

TrustNode EagerProofGenerator::mkTrustNode(Node n,
                                           std::shared_ptr<ProofNode> pf,
                                           bool isConflict)
{
  if (pf == nullptr)
  {
    return TrustNode::null();
  }
  if (isConflict)
  {
    setProofForConflict(n, pf);
    return TrustNode::mkTrustConflict(n, this);
  }
  setProofForLemma(n, pf);
  return TrustNode::mkTrustLemma(n, this);
}

TrustNode EagerProofGenerator::mkTrustNode(Node conc, ProofRule id,
                                           const std::vector<Node>& exp,
                                           const std::vector<Node>& args,
                                           bool isConflict)
{
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  if (exp.empty())
  {
    return mkTrustNode(conc, pnm->mkNode(id, {}, args), isConflict);
  }
  CDProof cdp(d_env, nullptr, "CDProof", true);
  if (!cdp.addStep(conc, id, exp, args))
  {
    return TrustNode::null();
  }
  std::shared_ptr<ProofNode> pf = cdp.getProofFor(conc);
  std::shared_ptr<ProofNode> pfs = pnm->mkNode(ProofRule::SCOPE, {pf}, exp);
  if (pfs == nullptr)
  {
    return TrustNode::null();
  }
  return mkTrustNode(pfs->getResult(), pfs, isConflict);
}

TrustNode EagerProofGenerator::mkTrustNodeTrusted(Node conc, TrustId id,
                                                  const std::vector<Node>& exp,
                                                  const std::vector<Node>& args,
                                                  bool isConflict)
{
  std::vector<Node> sargs;
  sargs.reserve(args.size() + 2);
  sargs.push_back(mkTrustId(nodeManager(), id));
  sargs.push_back(isConflict ? conc.notNode() : conc);
  sargs.insert(sargs.end(), args.begin(), args.end());
  return mkTrustNode(conc, ProofRule::TRUST, exp, sargs, isConflict);
}

TrustNode EagerProofGenerator::mkTrustNodeSplit(Node f)
{
  Node lem = NodeManager::mkNode(kind::OR, f, f.notNode());
  return mkTrustNode(lem, ProofRule::SPLIT, {}, {f}, false);
}

TrustNode EagerProofGenerator::mkTrustedPropagation(
    Node lit, Node exp, std::shared_ptr<ProofNode> pf)
{
  if (pf == nullptr)
  {
    return TrustNode::null();
  }
  setProofForPropExp(lit, exp, pf);
  return TrustNode::mkTrustPropExp(lit, exp, this);
}

TrustNode EagerProofGenerator::mkTrustedRewrite(Node a, Node b,
                                                std::shared_ptr<ProofNode> pf)
{
  if (pf == nullptr)
  {
    return TrustNode::null();
  }
  setProofFor(TrustNode::rewriteProven(a, b), pf);
  return TrustNode::mkTrustRewrite(a, b, this);
}

TrustNode EagerProofGenerator::mkTrustedRewrite(Node a, Node b, ProofRule id,
                                                const std::vector<Node>& args)
{
  Node eq = a.eqNode(b);
  CDProof cdp(d_env, nullptr, "CDProof", true);
  if (!cdp.addStep(eq, id, {}, args))
  {
    return TrustNode::null();
  }
  return mkTrustedRewrite(a, b, cdp.getProofFor(eq));
}

TrustNode EagerProofGenerator::mkTrustedRewrite(Node a, Node b,
                                                ProofRewriteRule id)
{
  std::vector<Node> args{rewriter::mkRewriteRuleNode(id), a.eqNode(b)};
  return mkTrustedRewrite(a, b, ProofRule::THEORY_REWRITE, args);
}

}  // namespace quzo::internal
