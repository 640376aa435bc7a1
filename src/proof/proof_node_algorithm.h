/*
 * Questions about proofs: their free assumptions, whether they use an
 * assumption outside an allowed set, whether one proof occurs inside another,
 * their outermost sub-proofs by rule; and the congruence rule of a term.
 * Every walk is iterative with an explicit stack and visits each step once.
 */
#ifndef QUZO__PROOF__PROOF_NODE_ALGORITHM_H
#define QUZO__PROOF__PROOF_NODE_ALGORITHM_H

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "proof/proof_rule.h"

namespace quzo::internal
{

class ProofNode;

namespace expr
{

/**
 * Appends the free assumptions of pn (formulas of ASSUME steps not
 * discharged by an enclosing SCOPE) to assump, once each, in ascending
 * node-id order. assump is not cleared.
 */
void getFreeAssumptions(const ProofNode* pn, std::vector<Node>& assump);

/**
 * Adds to amap, for each free assumption of pn, the ASSUME steps that
 * assume it, in the order in which the walk meets them.
 */
void getFreeAssumptionLeaves(
    const std::shared_ptr<ProofNode>& pn,
    std::map<Node, std::vector<std::shared_ptr<ProofNode>>>& amap);

/**
 * Whether pn contains an ASSUME step whose formula is not in allowed; SCOPE
 * steps get no special treatment. caMap caches the answer per step and may
 * be reused across calls with the same allowed set.
 */
bool hasDisallowedAssumption(const ProofNode* pn,
                             std::unordered_map<const ProofNode*, bool>& caMap,
                             const std::unordered_set<Node>& allowed);
/** The same with an empty allowed set: whether any ASSUME step occurs. */
bool hasDisallowedAssumption(const ProofNode* pn,
                             std::unordered_map<const ProofNode*, bool>& caMap);
bool hasDisallowedAssumption(const ProofNode* pn);

/**
 * Whether pnc is reachable from pn (pn itself included) through steps not
 * yet in visited; every step walked is added to visited.
 */
bool containsSubproof(const ProofNode* pn, const ProofNode* pnc,
                      std::unordered_set<const ProofNode*>& visited);
bool containsSubproof(const ProofNode* pn, const ProofNode* pnc);

/**
 * Appends to dsps the outermost sub-proofs of pn whose rule is in rules (a
 * match is not looked into), each once, in walk order.
 */
void getSubproofRules(const std::shared_ptr<ProofNode>& pn,
                      std::unordered_set<ProofRule> rules,
                      std::vector<std::shared_ptr<ProofNode>>& dsps);
void getSubproofRule(const std::shared_ptr<ProofNode>& pn, ProofRule r,
                     std::vector<std::shared_ptr<ProofNode>>& dsps);

/**
 * The congruence rule for a step over term n: HO_CONG for HO_APPLY (args
 * unchanged); otherwise CONG or NARY_CONG, with n appended to args.
 */
ProofRule getCongRule(TNode n, std::vector<Node>& args);

}  // namespace expr

/**
 * The structural hash of a proof step: 64-bit FNV-1a over the id of its
 * conclusion, its rule's number, the ids of its premises' conclusions and
 * the ids of its arguments, in this order. Steps with the same content hash
 * alike.
 */
uint64_t proofNodeStructuralHash(const ProofNode* pn);

}  // namespace quzo::internal

#endif
