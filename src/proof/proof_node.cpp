/* Proof nodes: copying, hashing and plain printing. */
#include "proof/proof_node.h"

#include <functional>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "proof/proof_node_algorithm.h"
#include "support/check.h"

namespace quzo::internal
{

ProofNode::ProofNode(ProofRule rule,
                     const std::vector<std::shared_ptr<ProofNode>>& children,
                     const std::vector<Node>& args)
    : d_rule(rule), d_children(children), d_args(args), d_checked(false)
{
}

ProofNode::~ProofNode()
{
  std::vector<std::shared_ptr<ProofNode>> pending = std::move(d_children);
  while (!pending.empty())
  {
    std::shared_ptr<ProofNode> c = std::move(pending.back());
    pending.pop_back();
    if (c.use_count() == 1)
    {
      for (std::shared_ptr<ProofNode>& cc : c->d_children)
      {
        pending.push_back(std::move(cc));
      }
      c->d_children.clear();
    }
  }
}

void ProofNode::replaceStep(
    ProofRule rule, const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args)
{
  d_rule = rule;
  d_children = children;
  d_args = args;
}

bool ProofNode::hasNoFreeAssumptions() const
{
  std::vector<Node> fas;
  expr::getFreeAssumptions(this, fas);
  return fas.empty();
}

std::shared_ptr<ProofNode> ProofNode::clone() const
{
  // An entry holding an empty pointer marks a node whose copy is in progress:
  // meeting it as a child means that the graph has a cycle.
  std::unordered_map<const ProofNode*, std::shared_ptr<ProofNode>> copies;
  std::vector<const ProofNode*> visit{this};
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    auto it = copies.find(cur);
    if (it == copies.end())
    {
      copies.emplace(cur, nullptr);
      for (const std::shared_ptr<ProofNode>& c : cur->d_children)
      {
        visit.push_back(c.get());
      }
      continue;
    }
    visit.pop_back();
    if (it->second != nullptr)
    {
      continue;
    }
    std::vector<std::shared_ptr<ProofNode>> children;
    children.reserve(cur->d_children.size());
    for (const std::shared_ptr<ProofNode>& c : cur->d_children)
    {
      auto cit = copies.find(c.get());
      Assert(cit != copies.end());
      if (cit->second == nullptr)
      {
        Unreachable() << "Cyclic proof encountered when cloning a proof node";
      }
      children.push_back(cit->second);
    }
    auto copy = std::make_shared<ProofNode>(cur->d_rule, children, cur->d_args);
    copy->d_proven = cur->d_proven;
    copy->d_checked = cur->d_checked;
    it->second = copy;
  }
  return copies[this];
}

void ProofNode::printAsSExpr(std::ostream& out, bool printConclusion) const
{
  // Each step expands to its opening text, its children and its closing
  // text; a node shared by several parents is printed at each occurrence.
  // Frames: (node, next child index); the frames are the current path, and a
  // child on it means that the proof is cyclic.
  std::vector<std::pair<const ProofNode*, size_t>> stack{{this, 0}};
  std::unordered_set<const ProofNode*> onPath{this};
  out << "(" << d_rule;
  if (printConclusion)
  {
    out << " :conclusion " << d_proven;
  }
  while (!stack.empty())
  {
    auto& [cur, next] = stack.back();
    if (next < cur->d_children.size())
    {
      const ProofNode* c = cur->d_children[next++].get();
      if (!onPath.insert(c).second)
      {
        Unhandled() << "ProofNode::printAsSExpr: cyclic proof! "
                       "(use --proof-check=eager)";
      }
      out << " (" << c->d_rule;
      if (printConclusion)
      {
        out << " :conclusion " << c->d_proven;
      }
      stack.emplace_back(c, 0);
      continue;
    }
    if (!cur->d_args.empty())
    {
      out << " :args (";
      for (size_t i = 0, n = cur->d_args.size(); i < n; ++i)
      {
        out << (i == 0 ? "" : " ") << cur->d_args[i];
      }
      out << ")";
    }
    out << ")";
    onPath.erase(cur);
    stack.pop_back();
  }
}

std::ostream& operator<<(std::ostream& out, const ProofNode* pn)
{
  pn->printAsSExpr(out, false);
  return out;
}

size_t ProofNodeHashFunction::hashOf(const ProofNode* pn)
{
  constexpr uint64_t kPrime = 0x100000001b3ULL;
  std::hash<Node> nodeHash;
  uint64_t h = 0xcbf29ce484222325ULL;
  h = (h ^ nodeHash(pn->getResult())) * kPrime;
  h = (h ^ static_cast<uint64_t>(static_cast<int64_t>(pn->getRule()))) * kPrime;
  for (const std::shared_ptr<ProofNode>& c : pn->getChildren())
  {
    h = (h ^ nodeHash(c->getResult())) * kPrime;
  }
  for (const Node& a : pn->getArguments())
  {
    h = (h ^ nodeHash(a)) * kPrime;
  }
  return static_cast<size_t>(h);
}

}  // namespace quzo::internal
