/*
 * Re-checks a whole proof in a test: every node's step against the
 * conclusions of its children (whatever the manager's checking mode was when
 * the nodes were made), no free assumption left, and the expected
 * conclusion at the root.
 */
#ifndef QUZO__TEST__UNIT__PROOF__DEEP_PROOF_CHECK_H
#define QUZO__TEST__UNIT__PROOF__DEEP_PROOF_CHECK_H

#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "proof/proof_checker.h"
#include "proof/proof_node.h"

namespace quzo::internal::test
{

inline ::testing::AssertionResult proofChecks(
    ProofChecker* pc, const std::shared_ptr<ProofNode>& pf,
    const Node& expected)
{
  if (pf == nullptr) return ::testing::AssertionFailure() << "no proof";
  if (pf->getResult() != expected)
  {
    return ::testing::AssertionFailure()
           << "proves " << pf->getResult() << ", expected " << expected;
  }
  std::unordered_set<const ProofNode*> seen;
  std::vector<const ProofNode*> todo{pf.get()};
  while (!todo.empty())
  {
    const ProofNode* cur = todo.back();
    todo.pop_back();
    if (!seen.insert(cur).second) continue;
    if (cur->getRule() == ProofRule::ASSUME)
    {
      // Closed proofs only: an assumption left must be discharged by a
      // SCOPE above it, which the proofs under test never use.
      return ::testing::AssertionFailure()
             << "free assumption " << cur->getResult();
    }
    std::vector<Node> premises;
    for (const std::shared_ptr<ProofNode>& c : cur->getChildren())
    {
      premises.push_back(c->getResult());
      todo.push_back(c.get());
    }
    Node res = pc->check(cur->getRule(), premises, cur->getArguments(),
                         cur->getResult());
    if (res != cur->getResult())
    {
      return ::testing::AssertionFailure()
             << "step " << cur->getRule() << " does not prove "
             << cur->getResult();
    }
  }
  return ::testing::AssertionSuccess();
}

/** Whether some node of pf has rule r. */
inline bool proofUsesRule(const std::shared_ptr<ProofNode>& pf, ProofRule r)
{
  std::unordered_set<const ProofNode*> seen;
  std::vector<const ProofNode*> todo{pf.get()};
  while (!todo.empty())
  {
    const ProofNode* cur = todo.back();
    todo.pop_back();
    if (!seen.insert(cur).second) continue;
    if (cur->getRule() == r) return true;
    for (const auto& c : cur->getChildren()) todo.push_back(c.get());
  }
  return false;
}

}  // namespace quzo::internal::test

#endif
