/*
 * LazyCDProofChain: a proof generator that glues together the proofs of
 * many generators. Components register, for each fact they derive, the
 * generator that can prove it; asked for a fact, the chain takes that
 * generator's proof and replaces every assumption of a registered fact by
 * that fact's own proof, recursively, until only unregistered facts remain
 * assumed. Registrations follow the context given at construction. A
 * dependency cycle among registered facts is broken by leaving the facts
 * involved as assumptions.
 */
#ifndef QUZO__PROOF__LAZY_CDPROOF_CHAIN_H
#define QUZO__PROOF__LAZY_CDPROOF_CHAIN_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "proof/cdproof.h"

namespace quzo::internal
{

class LazyCDProofChain : public CDProof
{
 public:
  /**
   * @param cyclic whether getProofFor detects dependency cycles (every user
   *   passes true; without it a cycle makes the linking step refuse)
   * @param c the context of the registrations; a private one when null
   * @param defGen the generator of facts without a registration; may be null
   * @param defRec whether the assumptions of the default generator's proofs
   *   are expanded further
   */
  LazyCDProofChain(Env& env, bool cyclic, context::Context* c = nullptr,
                   ProofGenerator* defGen = nullptr, bool defRec = true,
                   const std::string& name = "LazyCDProofChain");
  ~LazyCDProofChain() override;

  /** Makes pg the generator of expected at the current context level. */
  void addLazyStep(Node expected, ProofGenerator* pg);
  /**
   * The same; then, when proof-check is eager, checks that pg's proof of
   * expected assumes only allowedLeaves and registered facts.
   */
  void addLazyStep(Node expected, ProofGenerator* pg,
                   const std::vector<Node>& allowedLeaves, const char* ctx);
  bool hasRegisteredGenerator(Node fact) const;
  /** The registered generator, else the default one (may be null). */
  ProofGenerator* generatorOf(Node fact) const;
  /** For every registered fact, its generator's proof (not expanded). */
  std::map<Node, std::shared_ptr<ProofNode>> provenLinks();

  /**
   * The proof of fact with the assumptions of registered facts replaced by
   * their proofs; null when fact has no proof. The generators' proofs are
   * linked in place.
   */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override { return d_name; }

 private:
  /** The generator of fact; with the default one, rec becomes the
   * default-recursion flag. */
  ProofGenerator* lookupGenerator(Node fact, bool& rec) const;
  /** A step of the chain itself, else the generator's proof, else null. */
  std::shared_ptr<ProofNode> localProofOf(Node fact, bool& rec);

  bool d_cyclic;
  bool d_defRec;
  /** The generator of each registered fact, in insertion order; not
   * owned. */
  context::CDHashMap<Node, ProofGenerator*> d_gens;
  ProofGenerator* d_defGen;
  std::string d_name;
};

}  // namespace quzo::internal

#endif
