/* Rewrite-rule identifiers as proof arguments. */
#include "rewriter/rewrite_proof_rule.h"

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "util/rational.h"

namespace quzo::internal::rewriter
{

Node mkRewriteRuleNode(ProofRewriteRule rule)
{
  return NodeManager::currentNodeManager()->mkConstInt(
      Rational(static_cast<uint32_t>(rule)));
}

bool getRewriteRule(TNode n, ProofRewriteRule& rule)
{
  uint32_t i;
  if (!proof::getUInt32(n, i))
  {
    return false;
  }
  rule = static_cast<ProofRewriteRule>(i);
  return true;
}

}  // namespace quzo::internal::rewriter
