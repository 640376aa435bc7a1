/* The proof generator of the theory engine's explanations. */
#include "theory/theory_engine_proof_generator.h"

#include <sstream>

#include "expr/node_manager.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "support/check.h"

namespace quzo::internal
{

TheoryEngineProofGenerator::TheoryEngineProofGenerator(Env& env,
                                                       context::Context* c)
    : EnvObj(env), d_proofs(c), d_false(env.getNodeManager()->mkConst(false))
{
}

TheoryEngineProofGenerator::~TheoryEngineProofGenerator() = default;

TrustNode TheoryEngineProofGenerator::mkTrustExplain(
    TNode lit, Node exp, std::shared_ptr<LazyCDProof> lpf)
{
  TrustNode trn = lit == d_false ? TrustNode::mkTrustConflict(exp, this)
                                 : TrustNode::mkTrustPropExp(lit, exp, this);
  Node p = trn.getProven();
  if (!d_proofs.contains(p)) d_proofs.insert(p, lpf);
  return trn;
}

std::shared_ptr<ProofNode> TheoryEngineProofGenerator::getProofFor(Node f)
{
  auto it = d_proofs.find(f);
  if (it == d_proofs.end()) return nullptr;
  Node exp;
  Node conclusion;
  if (f.getKind() == kind::IMPLIES && f.getNumChildren() == 2)
  {
    exp = f[0];
    conclusion = f[1];
  }
  else if (f.getKind() == kind::NOT)
  {
    exp = f[0];
    conclusion = d_false;
  }
  else
  {
    Unhandled() << "TheoryEngineProofGenerator::getProofFor: unexpected fact "
                << f;
  }
  std::vector<Node> scopeAssumps;
  if (exp.getKind() == kind::AND)
  {
    scopeAssumps.insert(scopeAssumps.end(), exp.begin(), exp.end());
  }
  else
  {
    scopeAssumps.push_back(exp);
  }
  std::shared_ptr<ProofNode> pfb = (*it).second->getProofFor(conclusion);
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  AlwaysAssert(pnm != nullptr) << "theory engine proofs without a manager";
  std::shared_ptr<ProofNode> pf =
      pnm->mkNode(ProofRule::SCOPE, {pfb}, scopeAssumps);
  if (pf == nullptr || pf->getResult() != f)
  {
    std::stringstream serr;
    serr << "TheoryEngineProofGenerator::getProofFor: Proof: " << std::endl;
    serr << pfb.get();
    serr << std::endl
         << "TheoryEngineProofGenerator::getProofFor: unexpected return proof"
         << std::endl;
    serr << "  Expected: " << f << std::endl;
    serr << "       Got: " << (pf == nullptr ? Node::null() : pf->getResult())
         << std::endl;
    Unhandled() << serr.str();
  }
  return pf;
}

std::string TheoryEngineProofGenerator::identify() const
{
  return "TheoryEngineProofGenerator";
}

}  // namespace quzo::internal
