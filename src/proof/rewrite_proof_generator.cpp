/* Proofs of rewrites by one rewrite method. */
#include "proof/rewrite_proof_generator.h"

#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace quzo::internal
{

RewriteProofGenerator::RewriteProofGenerator(Env& env, MethodId id)
    : EnvObj(env), d_id(id)
{
  addMethodIds(nodeManager(), d_pargs, MethodId::SB_DEFAULT,
               MethodId::SBA_SEQUENTIAL, d_id);
}

RewriteProofGenerator::~RewriteProofGenerator() {}

std::shared_ptr<ProofNode> RewriteProofGenerator::getProofFor(Node fact)
{
  if (fact.getKind() != kind::EQUAL) return nullptr;
  Node t = fact[0];
  if (d_env.rewriteViaMethod(t, d_id) != fact[1]) return nullptr;
  std::vector<Node> args{t};
  args.insert(args.end(), d_pargs.begin(), d_pargs.end());
  return d_env.getProofNodeManager()->mkNode(ProofRule::MACRO_SR_EQ_INTRO, {},
                                             args, fact);
}

std::string RewriteProofGenerator::identify() const
{
  return "RewriteProofGenerator";
}

}  // namespace quzo::internal
