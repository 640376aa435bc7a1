/*
 * The conflict processor: minimises lemmas and conflicts before they leave
 * the theory engine. Not built yet: the engine creates it only when
 * "conflict-process" is not "none", and constructing it raises an exception
 * saying so.
 */
#ifndef QUZO__THEORY__CONFLICT_PROCESSOR_H
#define QUZO__THEORY__CONFLICT_PROCESSOR_H

#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal::theory
{

class ConflictProcessor : protected EnvObj
{
 public:
  /** @throws Exception until conflict processing is built */
  ConflictProcessor(Env& env, bool useExtRewriter);
  /** The processed lemma, or the null trust node when unchanged. */
  TrustNode processLemma(const TrustNode& lem);
};

}  // namespace quzo::internal::theory

#endif
