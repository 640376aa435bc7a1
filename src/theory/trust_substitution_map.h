/*
 * A substitution map whose substitutions carry justifications, so that the
 * application of the map can be proved on request. With proofs off it is the
 * inner map with trust nodes without generator; the proof-producing side
 * needs lazy proofs and proof step buffers and is refused with an exception
 * until those are available.
 */
#ifndef QUZO__THEORY__TRUST_SUBSTITUTION_MAP_H
#define QUZO__THEORY__TRUST_SUBSTITUTION_MAP_H

#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/substitution_map.h"

namespace quzo::internal::theory
{

class TrustSubstitutionMap : protected EnvObj, public ProofGenerator
{
 public:
  /** The entries live in context, which is required. */
  TrustSubstitutionMap(Env& env, context::Context* context,
                       std::string name = "TrustSubstitutionMap");
  ~TrustSubstitutionMap() override;

  SubstitutionMap& get() { return d_subs; }
  bool isProofEnabled() const { return false; }

  /** Adds x -> t; pg, when given, proves x = t. */
  void addSubstitution(TNode x, TNode t, ProofGenerator* pg = nullptr);
  /** Adds x -> t justified by one proof step. */
  void addSubstitution(TNode x, TNode t, ProofRule id,
                       const std::vector<Node>& children,
                       const std::vector<Node>& args);
  /**
   * Adds x -> t where x = t is the solved form of what tn proves; returns
   * the generator that proves x = t, or null.
   */
  ProofGenerator* addSubstitutionSolved(TNode x, TNode t, TrustNode tn);
  void addSubstitutions(TrustSubstitutionMap& t);
  /** The null trust node when nothing changes, else the rewrite n = n'. */
  TrustNode applyTrusted(Node n, Rewriter* r = nullptr);
  Node apply(Node n, Rewriter* r = nullptr);

  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  std::string identify() const override { return d_name; }

 private:
  SubstitutionMap d_subs;
  std::string d_name;
};

}  // namespace quzo::internal::theory

#endif
