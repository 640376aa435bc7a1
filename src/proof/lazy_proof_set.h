/*
 * LazyProofSet: lazy proofs allocated on demand and owned together, in a
 * context-dependent list, so that the proofs allocated at a context level
 * are released when that level is popped (with whatever refers to them at
 * that level). Each is named after a prefix and the number of proofs alive
 * when it is made: Proof_0, Proof_1, ...
 */
#ifndef QUZO__PROOF__LAZY_PROOF_SET_H
#define QUZO__PROOF__LAZY_PROOF_SET_H

#include <memory>
#include <string>

#include "context/cdlist.h"
#include "proof/lazy_cdproof.h"

namespace quzo::internal
{

class Env;

class LazyProofSet
{
 public:
  /** @param c the context of the list; required */
  LazyProofSet(Env& env, context::Context* c, std::string namePrefix = "Proof");
  LazyProofSet(const LazyProofSet&) = delete;
  LazyProofSet& operator=(const LazyProofSet&) = delete;

  /**
   * A new lazy proof on context c (no default generator, automatic symmetry
   * and visited caching on), owned by this set until the level at which it
   * was allocated is popped.
   */
  LazyCDProof* allocateProof(context::Context* c);

 private:
  Env& d_env;
  context::CDList<std::shared_ptr<LazyCDProof>> d_proofs;
  std::string d_namePrefix;
};

}  // namespace quzo::internal

#endif
