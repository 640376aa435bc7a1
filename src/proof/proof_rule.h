/*
 * The public enumerations of proof rules and of the rewrite rules that
 * justify rewrite steps, with their printed names. The solver's proof nodes
 * store these values, the proof checker counts steps by them and every proof
 * format prints them by these names.
 */
#ifndef QUZO__PROOF__PROOF_RULE_H
#define QUZO__PROOF__PROOF_RULE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace quzo
{

/** The rule of a proof step; values 0 to 154 without gaps. */
enum class ProofRule : int32_t
{
#define QUZO_PROOF_RULE(id, name) id,
#include "proof/proof_rule.def"
#undef QUZO_PROOF_RULE
};

/**
 * The rewrite rule that justifies a DSL_REWRITE or THEORY_REWRITE step;
 * values 0 to 592 without gaps, 0 (NONE) being no rule.
 */
enum class ProofRewriteRule : int32_t
{
#define QUZO_PROOF_REWRITE_RULE(id, name) id,
#include "proof/proof_rewrite_rule.def"
#undef QUZO_PROOF_REWRITE_RULE
};

/** The number of proof rules (155). */
inline constexpr int32_t kProofRuleCount = 0
#define QUZO_PROOF_RULE(id, name) +1
#include "proof/proof_rule.def"
#undef QUZO_PROOF_RULE
    ;
/** The number of rewrite rules (593). */
inline constexpr int32_t kProofRewriteRuleCount = 0
#define QUZO_PROOF_REWRITE_RULE(id, name) +1
#include "proof/proof_rewrite_rule.def"
#undef QUZO_PROOF_REWRITE_RULE
    ;
static_assert(kProofRuleCount == 155, "the proof rule table changed");
static_assert(kProofRewriteRuleCount == 593, "the rewrite rule table changed");
static_assert(static_cast<int32_t>(ProofRule::UNKNOWN) == 154 &&
                  static_cast<int32_t>(ProofRule::TRANS) == 74,
              "proof rule numbers are part of the proof format");

/**
 * The printed name of a rule, a static string ("ASSUME"); "?" for a value
 * outside the enumeration, negative values included. Never allocates.
 */
const char* toString(ProofRule rule);
/** The printed name of a rewrite rule ("distinct-elim"); "?" outside. */
const char* toString(ProofRewriteRule rule);
/** Writes the printed name, nothing before or after it. */
std::ostream& operator<<(std::ostream& out, ProofRule rule);
std::ostream& operator<<(std::ostream& out, ProofRewriteRule rule);

}  // namespace quzo

namespace std
{

/** The printed name of the rule as a string. */
std::string to_string(quzo::ProofRule rule);
std::string to_string(quzo::ProofRewriteRule rule);

/** A rule hashes to its number, widened with its sign. */
template <>
struct hash<quzo::ProofRule>
{
  size_t operator()(quzo::ProofRule rule) const
  {
    return static_cast<size_t>(static_cast<int64_t>(rule));
  }
};
template <>
struct hash<quzo::ProofRewriteRule>
{
  size_t operator()(quzo::ProofRewriteRule rule) const
  {
    return static_cast<size_t>(static_cast<int64_t>(rule));
  }
};

}  // namespace std

#endif
