/*
 * Closedness checks: debugging guards at the points where a proof must not
 * depend on assumptions outside an allowed list. They are expensive (they
 * may build a whole proof through a generator), so they run only when proofs
 * are produced and "proof-check" is "eager"; otherwise they return at once.
 * A violation is a fatal internal failure. c is a trace tag and ctx a text
 * naming the caller; both appear only in failure messages.
 */
#ifndef QUZO__PROOF__PROOF_ENSURE_CLOSED_H
#define QUZO__PROOF__PROOF_ENSURE_CLOSED_H

#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

class Options;
class ProofGenerator;
class ProofNode;

/**
 * The proof that pg gives of proven has no free assumption. Without a
 * generator, a failure when reqGen is set, else nothing to check.
 */
void ensureGeneratorClosed(const Options& opts, Node proven, ProofGenerator* pg,
                           const char* c, const char* ctx, bool reqGen = true);
/** The proof that pg gives of proven assumes only formulas of assumps. */
void ensureGeneratorClosedWrt(const Options& opts, Node proven,
                              ProofGenerator* pg,
                              const std::vector<Node>& assumps, const char* c,
                              const char* ctx, bool reqGen = true);
/** pn has no free assumption. */
void ensureProofClosed(const Options& opts, ProofNode* pn, const char* c,
                       const char* ctx);
/** pn assumes only formulas of assumps. */
void ensureProofClosedWrt(const Options& opts, ProofNode* pn,
                          const std::vector<Node>& assumps, const char* c,
                          const char* ctx);

}  // namespace quzo::internal

#endif
