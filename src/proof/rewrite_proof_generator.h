/*
 * RewriteProofGenerator: proves an equality t = t' when rewriting t by a
 * fixed rewrite method gives exactly t', by one MACRO_SR_EQ_INTRO step.
 * Preprocessing attaches one to the rewrites it applies. Facts that are not
 * equalities, or whose right side is not the rewrite of the left, get no
 * proof. Nothing is stored per fact.
 */
#ifndef QUZO__PROOF__REWRITE_PROOF_GENERATOR_H
#define QUZO__PROOF__REWRITE_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "expr/node.h"
#include "proof/method_id.h"
#include "proof/proof_generator.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class RewriteProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /** @param id a rewrite method (one that the environment can rewrite by) */
  RewriteProofGenerator(Env& env, MethodId id = MethodId::RW_REWRITE);
  ~RewriteProofGenerator() override;

  /** The step, or an empty pointer when the fact is not proved. */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;
  std::string identify() const override;

 private:
  MethodId d_id;
  /** The method-id arguments of every step: empty for RW_REWRITE. */
  std::vector<Node> d_pargs;
};

}  // namespace quzo::internal

#endif
