/* Printed names of the proof rules and rewrite rules. */
#include "proof/proof_rule.h"

#include <ostream>

namespace quzo
{

namespace
{

constexpr const char* s_ruleNames[] = {
#define QUZO_PROOF_RULE(id, name) name,
#include "proof/proof_rule.def"
#undef QUZO_PROOF_RULE
};
constexpr const char* s_rewriteRuleNames[] = {
#define QUZO_PROOF_REWRITE_RULE(id, name) name,
#include "proof/proof_rewrite_rule.def"
#undef QUZO_PROOF_REWRITE_RULE
};
static_assert(std::size(s_ruleNames) == kProofRuleCount);
static_assert(std::size(s_rewriteRuleNames) == kProofRewriteRuleCount);

}  // namespace

const char* toString(ProofRule rule)
{
  int32_t i = static_cast<int32_t>(rule);
  return i >= 0 && i < kProofRuleCount ? s_ruleNames[i] : "?";
}

const char* toString(ProofRewriteRule rule)
{
  int32_t i = static_cast<int32_t>(rule);
  return i >= 0 && i < kProofRewriteRuleCount ? s_rewriteRuleNames[i] : "?";
}

std::ostream& operator<<(std::ostream& out, ProofRule rule)
{
  return out << toString(rule);
}

std::ostream& operator<<(std::ostream& out, ProofRewriteRule rule)
{
  return out << toString(rule);
}

}  // namespace quzo

namespace std
{

std::string to_string(quzo::ProofRule rule)
{
  return quzo::toString(rule);
}

std::string to_string(quzo::ProofRewriteRule rule)
{
  return quzo::toString(rule);
}

}  // namespace std
