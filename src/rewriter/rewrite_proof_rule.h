/*
 * The encoding of rewrite-rule identifiers as proof arguments: the first
 * argument of every THEORY_REWRITE and DSL_REWRITE step is the integer
 * constant of its ProofRewriteRule.
 */
#ifndef QUZO__REWRITER__REWRITE_PROOF_RULE_H
#define QUZO__REWRITER__REWRITE_PROOF_RULE_H

#include "expr/node.h"
#include "proof/proof_rule.h"

namespace quzo::internal::rewriter
{

/** The integer constant of rule, made by the current node manager. */
Node mkRewriteRuleNode(ProofRewriteRule rule);

/**
 * Reads a rule back from an integer constant in the range of unsigned
 * 32-bit values; false, with rule untouched, for any other term.
 */
bool getRewriteRule(TNode n, ProofRewriteRule& rule);

}  // namespace quzo::internal::rewriter

#endif
