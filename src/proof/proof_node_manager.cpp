/* The proof node manager: checked construction and in-place update. */
#include "proof/proof_node_manager.h"

#include <sstream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/trust_id.h"
#include "support/check.h"

namespace quzo::internal
{

ProofNodeManager::ProofNodeManager(const Options& opts, theory::Rewriter* rr,
                                   ProofChecker* pc)
    : d_opts(opts),
      d_rewriter(rr),
      d_checker(pc),
      d_true(NodeManager::currentNodeManager()->mkConst(true))
{
  AlwaysAssert(pc != nullptr) << "a proof node manager needs a proof checker";
}

bool ProofNodeManager::isEagerChecking() const
{
  return d_opts.proof.proofCheck == options::ProofCheckMode::EAGER;
}

Node ProofNodeManager::computeConclusion(
    ProofRule id, const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args, Node expected, bool& didCheck)
{
  options::ProofCheckMode mode = d_opts.proof.proofCheck;
  if (expected.isNull() || mode == options::ProofCheckMode::EAGER ||
      mode == options::ProofCheckMode::EAGER_SIMPLE)
  {
    didCheck = true;
    return d_checker->tryCheck(id, children, args, expected);
  }
  return expected;
}

std::shared_ptr<ProofNode> ProofNodeManager::mkNode(
    ProofRule id, const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args, Node expected)
{
  bool didCheck = false;
  Node res = computeConclusion(id, children, args, expected, didCheck);
  if (res.isNull())
  {
    return nullptr;
  }
  auto pn = std::make_shared<ProofNode>(id, children, args);
  pn->d_proven = res;
  pn->d_checked = didCheck;
  return pn;
}

std::shared_ptr<ProofNode> ProofNodeManager::mkAssume(Node fact)
{
  Assert(!fact.isNull());
  return mkNode(ProofRule::ASSUME, {}, {fact}, fact);
}

std::shared_ptr<ProofNode> ProofNodeManager::mkTrustedNode(
    TrustId id, const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args, const Node& conc)
{
  std::vector<Node> sargs;
  sargs.reserve(args.size() + 2);
  sargs.push_back(mkTrustId(NodeManager::currentNodeManager(), id));
  sargs.push_back(conc);
  sargs.insert(sargs.end(), args.begin(), args.end());
  return mkNode(ProofRule::TRUST, children, sargs);
}

std::shared_ptr<ProofNode> ProofNodeManager::mkTransitive(
    const std::vector<std::shared_ptr<ProofNode>>& children, Node expected)
{
  if (children.size() == 1)
  {
    return children[0];
  }
  return mkNode(ProofRule::TRANS, children, {}, expected);
}

std::shared_ptr<ProofNode> ProofNodeManager::mkSymm(
    std::shared_ptr<ProofNode> child, Node expected)
{
  if (child->getRule() == ProofRule::SYMM)
  {
    Assert(child->getChildren().size() == 1);
    return child->getChildren()[0];
  }
  return mkNode(ProofRule::SYMM, {child}, {}, expected);
}

bool ProofNodeManager::updateNode(
    ProofNode* pn, ProofRule id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args)
{
  return updateNodeInternal(pn, id, children, args, true);
}

bool ProofNodeManager::updateNode(ProofNode* pn, ProofNode* pnr)
{
  Assert(pn != nullptr && pnr != nullptr);
  if (pn == pnr)
  {
    return true;
  }
  if (pn->getResult() != pnr->getResult())
  {
    return false;
  }
  // Copy the children first: pnr may be a premise of pn, so replacing pn's
  // step must not read pnr's vectors while they are being released.
  std::vector<std::shared_ptr<ProofNode>> children = pnr->getChildren();
  std::vector<Node> args = pnr->getArguments();
  pn->d_checked = pnr->d_checked;
  return updateNodeInternal(pn, pnr->getRule(), children, args, false);
}

bool ProofNodeManager::updateNodeInternal(
    ProofNode* pn, ProofRule id,
    const std::vector<std::shared_ptr<ProofNode>>& children,
    const std::vector<Node>& args, bool needsCheck)
{
  Assert(pn != nullptr);
  if (isEagerChecking())
  {
    std::unordered_set<const ProofNode*> visited;
    for (const std::shared_ptr<ProofNode>& c : children)
    {
      if (expr::containsSubproof(c.get(), pn, visited))
      {
        std::stringstream ss;
        ss << "ProofNodeManager::updateNode: attempting to make cyclic proof! "
           << id << " " << pn->getResult() << ", children = " << std::endl;
        for (const std::shared_ptr<ProofNode>& cc : children)
        {
          ss << "  " << cc->getRule() << " " << cc->getResult() << std::endl;
        }
        ss << "Full children:" << std::endl;
        for (const std::shared_ptr<ProofNode>& cc : children)
        {
          ss << "  - ";
          cc->printAsSExpr(ss, false);
          ss << std::endl;
        }
        Unreachable() << ss.str();
      }
    }
  }
  if (needsCheck)
  {
    bool didCheck = false;
    Node res = computeConclusion(id, children, args, pn->getResult(), didCheck);
    if (res.isNull())
    {
      return false;
    }
    pn->d_checked = didCheck;
  }
  pn->replaceStep(id, children, args);
  return true;
}

void ProofNodeManager::checkOnce(std::shared_ptr<ProofNode> pn)
{
  if (pn->d_checked)
  {
    return;
  }
  // No caller of this can report a refusal: a failure here is fatal.
  d_checker->checkProofNode(pn, pn->getResult());
  pn->d_checked = true;
}

ProofNode* ProofNodeManager::cancelDoubleSymm(ProofNode* pn)
{
  std::vector<ProofNode*> visited;
  while (pn->getRule() == ProofRule::SYMM)
  {
    ProofNode* pnc = pn->getChildren()[0].get();
    if (pnc->getRule() != ProofRule::SYMM)
    {
      break;
    }
    ProofNode* g = pnc->getChildren()[0].get();
    if (std::find(visited.begin(), visited.end(), g) != visited.end())
    {
      Unreachable()
          << "Cyclic proof encountered when cancelling double symmetry";
    }
    visited.push_back(g);
    pn = g;
  }
  return pn;
}

}  // namespace quzo::internal
