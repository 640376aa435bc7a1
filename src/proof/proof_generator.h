/*
 * ProofGenerator: the interface of every component that can prove, on
 * demand, a formula it has asserted, derived or rewritten. A formula travels
 * with a pointer to its generator (a TrustNode); the proof is built only when
 * a consumer asks for it.
 *
 * CDPOverwrite: when a step added to a context-dependent proof replaces the
 * step already stored for the same fact.
 */
#ifndef QUZO__PROOF__PROOF_GENERATOR_H
#define QUZO__PROOF__PROOF_GENERATOR_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "expr/node.h"

namespace quzo::internal
{

class CDProof;
class ProofNode;

/** The overwrite policy of the add operations of CDProof. */
enum class CDPOverwrite : uint32_t
{
  /** Every new step replaces the stored one. */
  ALWAYS,
  /** A new step other than ASSUME replaces a stored placeholder only. */
  ASSUME_ONLY,
  /** A stored step is never replaced. */
  NEVER,
};

/** "ALWAYS", "ASSUME_ONLY", "NEVER"; "CDPOverwrite:unknown" otherwise. */
std::ostream& operator<<(std::ostream& out, CDPOverwrite opol);

class ProofGenerator
{
 public:
  ProofGenerator() = default;
  virtual ~ProofGenerator();

  /**
   * The proof of fact (a node whose conclusion is fact), or an empty pointer
   * when this generator cannot prove it. Asking a generator that does not
   * override this is a fatal internal failure.
   */
  virtual std::shared_ptr<ProofNode> getProofFor(Node fact);

  /**
   * Adds the proof of fact to pf (CDProof::addProof with the policy and the
   * copy flag). False, leaving pf unchanged, when getProofFor gives nothing.
   */
  virtual bool addProofTo(Node fact, CDProof* pf,
                          CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY,
                          bool doCopy = false);

  /** Whether this generator can prove fact; true unless overridden. */
  virtual bool hasProofFor(Node fact);

  /** A short name for messages. */
  virtual std::string identify() const = 0;
};

}  // namespace quzo::internal

#endif
