/* Lazy proofs: placeholders filled from registered generators on request. */
#include "proof/lazy_cdproof.h"

#include <unordered_set>
#include <vector>

#include "proof/proof_ensure_closed.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "support/check.h"

namespace quzo::internal
{

LazyCDProof::LazyCDProof(Env& env, ProofGenerator* dpg, context::Context* c,
                         const std::string& name, bool autoSymm,
                         bool cacheVisited)
    : CDProof(env, c, name, autoSymm),
      d_factGenerators(c != nullptr ? c : &d_ownContext),
      d_defaultGenerator(dpg),
      d_cacheVisited(cacheVisited),
      d_visitedNodes(c != nullptr ? c : &d_ownContext)
{
}

LazyCDProof::~LazyCDProof() {}

std::shared_ptr<ProofNode> LazyCDProof::getProofFor(Node fact)
{
  std::shared_ptr<ProofNode> opf = CDProof::getProofFor(fact);
  if (!hasAnyGenerator())
  {
    return opf;
  }
  // Without the cache, a set local to this call; the walk is the same.
  std::unordered_set<std::shared_ptr<ProofNode>> localVisited;
  auto markVisited = [&](const std::shared_ptr<ProofNode>& pn)
  {
    return d_cacheVisited ? d_visitedNodes.insert(pn)
                          : localVisited.insert(pn).second;
  };
  std::vector<std::shared_ptr<ProofNode>> visit{opf};
  while (!visit.empty())
  {
    std::shared_ptr<ProofNode> cur = visit.back();
    visit.pop_back();
    if (!markVisited(cur))
    {
      continue;
    }
    Node cfact = cur->getResult();
    // Only this proof's own nodes are filled or descended into: the nodes
    // of generated proofs, and the premises of proofs added whole by
    // sharing, are left as they are.
    if (lookupProof(cfact) != cur)
    {
      continue;
    }
    if (cur->getRule() != ProofRule::ASSUME)
    {
      const std::vector<std::shared_ptr<ProofNode>>& cs = cur->getChildren();
      visit.insert(visit.end(), cs.begin(), cs.end());
      continue;
    }
    bool isSymmetric = false;
    ProofGenerator* pg = lookupGenerator(cfact, isSymmetric);
    if (pg == nullptr)
    {
      continue;
    }
    Node target = isSymmetric ? getSymmFact(cfact) : cfact;
    std::shared_ptr<ProofNode> pgc = pg->getProofFor(target);
    if (pgc == nullptr)
    {
      continue;
    }
    // A refused update (the generator proved another fact) leaves the
    // placeholder; the result of updateNode is ignored on purpose.
    ProofNodeManager* pnm = getManager();
    if (!isSymmetric)
    {
      pnm->updateNode(cur.get(), pgc.get());
    }
    else if (pgc->getRule() == ProofRule::SYMM)
    {
      pnm->updateNode(cur.get(), pgc->getChildren()[0].get());
    }
    else
    {
      pnm->updateNode(cur.get(), ProofRule::SYMM, {pgc}, {});
    }
  }
  return opf;
}

void LazyCDProof::addLazyStep(Node expected, ProofGenerator* generator,
                              TrustId trustId, bool isClosed,
                              const char* contextName, bool forceOverwrite)
{
  if (generator == nullptr)
  {
    if (trustId == TrustId::NONE)
    {
      Unreachable() << "LazyCDProof::addLazyStep: " << identify()
                    << ": failed to provide proof generator for " << expected;
    }
    addStep(expected, ProofRule::TRUST, {},
            {mkTrustId(nodeManager(), trustId), expected}, false,
            CDPOverwrite::ASSUME_ONLY);
    return;
  }
  if (!forceOverwrite && d_factGenerators.contains(expected))
  {
    return;
  }
  d_factGenerators.insert(expected, generator);
  if (isClosed)
  {
    ensureGeneratorClosed(options(), expected, generator, "lazy-cdproof-debug",
                          contextName, true);
  }
}

ProofGenerator* LazyCDProof::lookupGenerator(Node fact, bool& isSymmetric)
{
  isSymmetric = false;
  auto it = d_factGenerators.find(fact);
  if (it != d_factGenerators.end())
  {
    return it->second;
  }
  if (!d_autoSymmetry)
  {
    return d_defaultGenerator;
  }
  Node factSym = getSymmFact(fact);
  if (factSym.isNull())
  {
    return d_defaultGenerator;
  }
  it = d_factGenerators.find(factSym);
  if (it != d_factGenerators.end())
  {
    isSymmetric = true;
    return it->second;
  }
  return d_defaultGenerator;
}

bool LazyCDProof::hasGenerator(Node fact) const
{
  if (d_defaultGenerator != nullptr)
  {
    return true;
  }
  if (d_factGenerators.contains(fact))
  {
    return true;
  }
  Node factSym = getSymmFact(fact);
  return !factSym.isNull() && d_factGenerators.contains(factSym);
}

bool LazyCDProof::hasAnyGenerator() const
{
  return d_defaultGenerator != nullptr || !d_factGenerators.empty();
}

}  // namespace quzo::internal
