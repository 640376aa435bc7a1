/*
 * LazyCDProof: a CDProof in which a fact may be justified by a proof
 * generator instead of a step. Registering costs one map insertion; the
 * generator is asked only when the proof of a fact that reaches the
 * registered fact's placeholder is requested. Steps added through the
 * CDProof operations take precedence over generators: only ASSUME
 * placeholders are filled, in place.
 */
#ifndef QUZO__PROOF__LAZY_CDPROOF_H
#define QUZO__PROOF__LAZY_CDPROOF_H

#include <memory>
#include <string>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "proof/cdproof.h"
#include "proof/trust_id.h"

namespace quzo::internal
{

class LazyCDProof : public CDProof
{
 public:
  /**
   * @param dpg asked for every placeholder whose fact has no registered
   *   generator; may be null; must outlive this proof
   * @param c the context of the maps; null for maps that are never popped
   * @param name, autoSymm see CDProof
   * @param cacheVisited remember the nodes examined by getProofFor until
   *   the context level at which they were examined is popped, so that each
   *   is examined at most once per level
   */
  LazyCDProof(Env& env, ProofGenerator* dpg = nullptr,
              context::Context* c = nullptr,
              const std::string& name = "LazyCDProof", bool autoSymm = true,
              bool cacheVisited = true);
  ~LazyCDProof() override;

  /**
   * The proof of fact with its placeholders filled from the generators of
   * their facts (or the default generator). Never null; a placeholder that
   * no generator proves stays a free assumption.
   */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;

  /**
   * Registers generator as the generator of expected at the current context
   * level. An earlier registration stays unless forceOverwrite. With isClosed,
   * the closedness check of generators runs on it (eager checking only).
   * Without a generator, a TRUST step with trustId is stored at once; with
   * trustId NONE as well, a fatal internal failure (the caller lost its
   * justification).
   */
  void addLazyStep(Node expected, ProofGenerator* generator,
                   TrustId trustId = TrustId::NONE, bool isClosed = false,
                   const char* contextName = "LazyCDProof::addLazyStep",
                   bool forceOverwrite = false);
  /**
   * Whether a default generator is set or fact or its symmetric form has a
   * registered generator (the symmetric form counts whatever the automatic
   * symmetry flag says).
   */
  bool hasGenerator(Node fact) const;
  /** Whether any generator is registered or a default one is set. */
  bool hasAnyGenerator() const;

 protected:
  /**
   * The generator to ask for fact: its own, else (with automatic symmetry)
   * that of its symmetric form, setting isSymmetric, else the default one.
   */
  ProofGenerator* lookupGenerator(Node fact, bool& isSymmetric);

  using NodeProofGeneratorMap = context::CDHashMap<Node, ProofGenerator*>;
  /** The generator registered for each fact; not owned. */
  NodeProofGeneratorMap d_factGenerators;
  ProofGenerator* d_defaultGenerator;
  bool d_cacheVisited;
  /**
   * The nodes examined by getProofFor, when d_cacheVisited is on. Held by
   * shared pointer so that an address is not reused while it is cached.
   */
  context::CDHashSet<std::shared_ptr<ProofNode>> d_visitedNodes;
};

}  // namespace quzo::internal

#endif
