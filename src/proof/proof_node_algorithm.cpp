/* Walks over proofs and the congruence rule of a term. */
#include "proof/proof_node_algorithm.h"

#include "expr/metakind.h"
#include "expr/type_node.h"
#include "proof/proof_node.h"
#include "support/check.h"
#include "util/hash.h"

namespace quzo::internal::expr
{

void getFreeAssumptions(const ProofNode* pn, std::vector<Node>& assump)
{
  // The walk over shared pointers starts from a shared copy of the top step.
  auto top = std::make_shared<ProofNode>(pn->getRule(), pn->getChildren(),
                                         pn->getArguments());
  std::map<Node, std::vector<std::shared_ptr<ProofNode>>> amap;
  getFreeAssumptionLeaves(top, amap);
  for (const auto& [f, leaves] : amap)
  {
    assump.push_back(f);
  }
}

void getFreeAssumptionLeaves(
    const std::shared_ptr<ProofNode>& pn,
    std::map<Node, std::vector<std::shared_ptr<ProofNode>>>& amap)
{
  // A SCOPE step is handled by a nested walk over its premise with a map and
  // a visited set of its own, whose free assumptions are then filtered by the
  // scope's arguments. The nesting is explicit too: each frame holds a walk,
  // and a walk that meets a SCOPE pushes the frame of its premise and resumes
  // once that frame is done. The depth of this stack follows the nesting of
  // scopes, not the size of the proof.
  struct Frame
  {
    std::vector<std::shared_ptr<ProofNode>> visit;
    std::unordered_set<const ProofNode*> visited;
    std::map<Node, std::vector<std::shared_ptr<ProofNode>>> amap;
    /** The SCOPE step whose premise this frame walks; null at the top. */
    const ProofNode* scope = nullptr;
  };
  std::vector<Frame> frames;
  frames.emplace_back();
  frames.back().visit.push_back(pn);
  while (!frames.empty())
  {
    Frame& fr = frames.back();
    if (fr.visit.empty())
    {
      if (frames.size() == 1)
      {
        for (auto& [f, leaves] : fr.amap)
        {
          std::vector<std::shared_ptr<ProofNode>>& dst = amap[f];
          dst.insert(dst.end(), leaves.begin(), leaves.end());
        }
        frames.pop_back();
        continue;
      }
      // Merge the premise's free assumptions into the enclosing walk,
      // dropping those that the scope discharges.
      Frame done = std::move(frames.back());
      frames.pop_back();
      Frame& parent = frames.back();
      const std::vector<Node>& discharged = done.scope->getArguments();
      for (auto& [f, leaves] : done.amap)
      {
        if (std::find(discharged.begin(), discharged.end(), f) !=
            discharged.end())
        {
          continue;
        }
        std::vector<std::shared_ptr<ProofNode>>& dst = parent.amap[f];
        dst.insert(dst.end(), leaves.begin(), leaves.end());
      }
      continue;
    }
    std::shared_ptr<ProofNode> cur = fr.visit.back();
    fr.visit.pop_back();
    if (!fr.visited.insert(cur.get()).second)
    {
      continue;
    }
    ProofRule r = cur->getRule();
    if (r == ProofRule::ASSUME)
    {
      Assert(!cur->getArguments().empty());
      fr.amap[cur->getArguments()[0]].push_back(cur);
    }
    else if (r == ProofRule::SCOPE)
    {
      Assert(cur->getChildren().size() == 1);
      Frame inner;
      inner.scope = cur.get();
      inner.visit.push_back(cur->getChildren()[0]);
      frames.push_back(std::move(inner));
    }
    else
    {
      const std::vector<std::shared_ptr<ProofNode>>& cs = cur->getChildren();
      fr.visit.insert(fr.visit.end(), cs.begin(), cs.end());
    }
  }
}

bool hasDisallowedAssumption(const ProofNode* pn,
                             std::unordered_map<const ProofNode*, bool>& caMap,
                             const std::unordered_set<Node>& allowed)
{
  // visited: false while the children of a step are pending, true when done.
  std::unordered_map<const ProofNode*, bool> visited;
  std::vector<const ProofNode*> visit{pn};
  bool found = false;
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    visit.pop_back();
    auto cit = caMap.find(cur);
    if (cit != caMap.end())
    {
      found = found || cit->second;
      continue;
    }
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      if (cur->getRule() == ProofRule::ASSUME)
      {
        bool r = allowed.find(cur->getArguments()[0]) == allowed.end();
        visited[cur] = r;
        caMap[cur] = r;
        found = found || r;
      }
      else if (!found)
      {
        visited[cur] = false;
        visit.push_back(cur);
        for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
        {
          visit.push_back(c.get());
        }
      }
    }
    else if (!it->second)
    {
      it->second = true;
      caMap[cur] = found;
    }
  }
  // The last step taken is pn itself, which therefore has a cache entry.
  Assert(caMap.find(pn) != caMap.end());
  return caMap[pn];
}

bool hasDisallowedAssumption(const ProofNode* pn,
                             std::unordered_map<const ProofNode*, bool>& caMap)
{
  std::unordered_set<Node> allowed;
  return hasDisallowedAssumption(pn, caMap, allowed);
}

bool hasDisallowedAssumption(const ProofNode* pn)
{
  std::unordered_map<const ProofNode*, bool> caMap;
  return hasDisallowedAssumption(pn, caMap);
}

bool containsSubproof(const ProofNode* pn, const ProofNode* pnc,
                      std::unordered_set<const ProofNode*>& visited)
{
  std::vector<const ProofNode*> visit{pn};
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    visit.pop_back();
    if (!visited.insert(cur).second)
    {
      continue;
    }
    if (cur == pnc)
    {
      return true;
    }
    for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
    {
      visit.push_back(c.get());
    }
  }
  return false;
}

bool containsSubproof(const ProofNode* pn, const ProofNode* pnc)
{
  std::unordered_set<const ProofNode*> visited;
  return containsSubproof(pn, pnc, visited);
}

void getSubproofRules(const std::shared_ptr<ProofNode>& pn,
                      std::unordered_set<ProofRule> rules,
                      std::vector<std::shared_ptr<ProofNode>>& dsps)
{
  std::unordered_set<const ProofNode*> visited;
  std::vector<std::shared_ptr<ProofNode>> visit{pn};
  while (!visit.empty())
  {
    std::shared_ptr<ProofNode> cur = visit.back();
    visit.pop_back();
    if (!visited.insert(cur.get()).second)
    {
      continue;
    }
    if (rules.find(cur->getRule()) != rules.end())
    {
      dsps.push_back(cur);
      continue;
    }
    const std::vector<std::shared_ptr<ProofNode>>& cs = cur->getChildren();
    visit.insert(visit.end(), cs.begin(), cs.end());
  }
}

void getSubproofRule(const std::shared_ptr<ProofNode>& pn, ProofRule r,
                     std::vector<std::shared_ptr<ProofNode>>& dsps)
{
  getSubproofRules(pn, {r}, dsps);
}

ProofRule getCongRule(TNode n, std::vector<Node>& args)
{
  Kind k = n.getKind();
  ProofRule r = ProofRule::CONG;
  switch (k)
  {
    case kind::HO_APPLY:
      return ProofRule::HO_CONG;
    case kind::APPLY_UF:
    case kind::DISTINCT:
    case kind::APPLY_INDEXED_SYMBOLIC:
    case kind::FLOATINGPOINT_LEQ:
    case kind::FLOATINGPOINT_LT:
    case kind::FLOATINGPOINT_GEQ:
    case kind::FLOATINGPOINT_GT:
    case kind::NULLABLE_LIFT:
      break;
    case kind::APPLY_CONSTRUCTOR:
      if (n.getType().isTuple())
      {
        r = ProofRule::NARY_CONG;
      }
      break;
    default:
      if (kind::metakind::isNAryKind(k))
      {
        r = ProofRule::NARY_CONG;
      }
      break;
  }
  args.push_back(n);
  return r;
}

}  // namespace quzo::internal::expr

namespace quzo::internal
{

uint64_t proofNodeStructuralHash(const ProofNode* pn)
{
  using fnv1a::fnv1a_64;
  uint64_t h = fnv1a_64(pn->getResult().getId());
  h = fnv1a_64(static_cast<uint64_t>(
                   static_cast<int64_t>(static_cast<int32_t>(pn->getRule()))),
               h);
  for (const std::shared_ptr<ProofNode>& c : pn->getChildren())
  {
    h = fnv1a_64(c->getResult().getId(), h);
  }
  for (const Node& a : pn->getArguments())
  {
    h = fnv1a_64(a.getId(), h);
  }
  return h;
}

}  // namespace quzo::internal
