/* Lazy proof chains: proofs of registered facts linked into one proof. */
#include "proof/lazy_cdproof_chain.h"

#include <unordered_map>

#include "options/options.h"
#include "proof/proof_ensure_closed.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"

namespace quzo::internal
{

LazyCDProofChain::LazyCDProofChain(Env& env, bool cyclic, context::Context* c,
                                   ProofGenerator* defGen, bool defRec,
                                   const std::string& name)
    : CDProof(env, c, name, false),
      d_cyclic(cyclic),
      d_defRec(defRec),
      d_gens(c != nullptr ? c : &d_ownContext),
      d_defGen(defGen),
      d_name(name)
{
}

LazyCDProofChain::~LazyCDProofChain() {}

void LazyCDProofChain::addLazyStep(Node expected, ProofGenerator* pg)
{
  d_gens.insert(expected, pg);
}

void LazyCDProofChain::addLazyStep(Node expected, ProofGenerator* pg,
                                   const std::vector<Node>& allowedLeaves,
                                   const char* ctx)
{
  addLazyStep(expected, pg);
  const Options& opts = d_env.getOptions();
  if (opts.proof.proofCheck != options::ProofCheckMode::EAGER)
  {
    return;
  }
  std::shared_ptr<ProofNode> pf = pg->getProofFor(expected);
  std::vector<Node> allowed = allowedLeaves;
  for (const auto& [fact, gen] : d_gens)
  {
    allowed.push_back(fact);
  }
  ensureProofClosedWrt(opts, pf.get(), allowed, "lazy-cdproofchain", ctx);
}

bool LazyCDProofChain::hasRegisteredGenerator(Node fact) const
{
  return d_gens.contains(fact);
}

ProofGenerator* LazyCDProofChain::generatorOf(Node fact) const
{
  auto it = d_gens.find(fact);
  return it != d_gens.end() ? it->second : d_defGen;
}

std::map<Node, std::shared_ptr<ProofNode>> LazyCDProofChain::provenLinks()
{
  std::map<Node, std::shared_ptr<ProofNode>> links;
  for (const auto& [fact, gen] : d_gens)
  {
    links[fact] = gen->getProofFor(fact);
  }
  return links;
}

ProofGenerator* LazyCDProofChain::lookupGenerator(Node fact, bool& rec) const
{
  auto it = d_gens.find(fact);
  if (it != d_gens.end())
  {
    return it->second;
  }
  if (d_defGen != nullptr)
  {
    rec = d_defRec;
  }
  return d_defGen;
}

std::shared_ptr<ProofNode> LazyCDProofChain::localProofOf(Node fact, bool& rec)
{
  std::shared_ptr<ProofNode> own = CDProof::getProofFor(fact);
  if (own != nullptr && own->getRule() != ProofRule::ASSUME)
  {
    return own;
  }
  ProofGenerator* pg = lookupGenerator(fact, rec);
  if (pg == nullptr)
  {
    return nullptr;
  }
  return pg->getProofFor(fact);
}

std::shared_ptr<ProofNode> LazyCDProofChain::getProofFor(Node fact)
{
  // The proof that stands for each fact, the ASSUME leaves that assume it in
  // the expanded proofs, and whether its expansion is finished (false while
  // it is in progress).
  std::unordered_map<Node, std::shared_ptr<ProofNode>> connection;
  std::unordered_map<Node, std::vector<std::shared_ptr<ProofNode>>> leaves;
  std::unordered_map<Node, bool> visited;
  std::vector<Node> stack{fact};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    auto vit = visited.find(cur);
    if (vit != visited.end())
    {
      vit->second = true;
      continue;
    }
    bool rec = true;
    std::shared_ptr<ProofNode> p = localProofOf(cur, rec);
    if (p == nullptr)
    {
      visited[cur] = true;
      continue;
    }
    connection[cur] = p;
    if (!rec)
    {
      visited[cur] = true;
      continue;
    }
    std::map<Node, std::vector<std::shared_ptr<ProofNode>>> fa;
    expr::getFreeAssumptionLeaves(p, fa);
    if (d_cyclic)
    {
      auto self = fa.find(cur);
      if (self != fa.end())
      {
        // The proof assumes its own conclusion: cur stays an assumption.
        connection[cur] = self->second[0];
        visited[cur] = true;
        continue;
      }
      bool cycle = false;
      for (const auto& [f, ls] : fa)
      {
        auto fv = visited.find(f);
        if (connection.count(f) != 0 && fv != visited.end() && !fv->second)
        {
          // f is being expanded and depends on cur: both stay assumptions.
          connection.erase(f);
          connection.erase(cur);
          cycle = true;
          break;
        }
      }
      if (cycle)
      {
        continue;
      }
      stack.push_back(cur);
      visited[cur] = false;
    }
    else
    {
      visited[cur] = true;
    }
    for (const auto& [f, ls] : fa)
    {
      stack.push_back(f);
      std::vector<std::shared_ptr<ProofNode>>& fl = leaves[f];
      fl.insert(fl.end(), ls.begin(), ls.end());
    }
  }
  // Link every expanded proof in place: each ASSUME leaf of a connected fact
  // becomes that fact's proof.
  ProofNodeManager* pnm = getManager();
  for (const auto& [f, ls] : leaves)
  {
    auto cit = connection.find(f);
    if (cit == connection.end())
    {
      continue;
    }
    for (const std::shared_ptr<ProofNode>& leaf : ls)
    {
      if (leaf != cit->second)
      {
        pnm->updateNode(leaf.get(), cit->second.get());
      }
    }
  }
  auto it = connection.find(fact);
  return it == connection.end() ? nullptr : it->second;
}

}  // namespace quzo::internal
