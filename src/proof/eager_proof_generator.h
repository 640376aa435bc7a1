/*
 * EagerProofGenerator: the generator of facts whose proof is built when the
 * fact is made. A theory builds the proof of a lemma, conflict, propagation
 * explanation or rewrite at once, stores it here and gets a TrustNode naming
 * this generator; asked later, the generator returns the stored proof.
 * Proofs are stored under the formula that the TrustNode proves:
 *
 *   conflict conf          (not conf)
 *   lemma lem              lem
 *   propagation lit / exp  (=> exp lit)
 *   rewrite a to b         (= a b)
 *
 * Nothing checks that a stored proof proves its key; the one-step makers
 * store the node manager's node, whose conclusion the rule checker computed.
 */
#ifndef QUZO__PROOF__EAGER_PROOF_GENERATOR_H
#define QUZO__PROOF__EAGER_PROOF_GENERATOR_H

#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class ProofNode;
enum class TrustId : uint32_t;

class EagerProofGenerator : protected EnvObj, public ProofGenerator
{
 public:
  /**
   * @param c the context of the store; null for a store that is never
   *   popped
   */
  EagerProofGenerator(Env& env, context::Context* c = nullptr,
                      const std::string& name = "EagerProofGenerator");
  ~EagerProofGenerator() override;
  EagerProofGenerator(const EagerProofGenerator&) = delete;
  EagerProofGenerator& operator=(const EagerProofGenerator&) = delete;

  /** The proof stored under f, or null. */
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  /** Whether a proof is stored under f. */
  bool hasProofFor(Node f) override;
  std::string identify() const override;

  /** Stores pf under f at the current level, replacing an earlier entry. */
  void setProofFor(Node f, std::shared_ptr<ProofNode> pf);
  void setProofForConflict(Node conf, std::shared_ptr<ProofNode> pf);
  void setProofForLemma(Node lem, std::shared_ptr<ProofNode> pf);
  void setProofForPropExp(TNode lit, Node exp, std::shared_ptr<ProofNode> pf);

  /**
   * Stores pf for the conflict or lemma n and returns its TrustNode; the
   * null TrustNode, storing nothing, when pf is null.
   */
  TrustNode mkTrustNode(Node n, std::shared_ptr<ProofNode> pf,
                        bool isConflict = false);
  /**
   * The lemma or conflict conc proved by one step of rule id with premises
   * exp and arguments args. Without premises the step's node is stored
   * under conc whatever the checker concludes. With premises, the step is
   * closed by a SCOPE over exp, and the returned TrustNode proves the
   * SCOPE's conclusion. The null TrustNode when a step does not check.
   */
  TrustNode mkTrustNode(Node conc, ProofRule id, const std::vector<Node>& exp,
                        const std::vector<Node>& args, bool isConflict = false);
  /** The same with a TRUST step of arguments [id term, conc, args...]. */
  TrustNode mkTrustNodeTrusted(Node conc, TrustId id,
                               const std::vector<Node>& exp = {},
                               const std::vector<Node>& args = {},
                               bool isConflict = false);
  /** The lemma (or f (not f)) proved by SPLIT. */
  TrustNode mkTrustNodeSplit(Node f);
  /** Stores pf under (=> exp lit); the null TrustNode for a null pf. */
  TrustNode mkTrustedPropagation(Node lit, Node exp,
                                 std::shared_ptr<ProofNode> pf);
  /** Stores pf under (= a b); the null TrustNode for a null pf. */
  TrustNode mkTrustedRewrite(Node a, Node b, std::shared_ptr<ProofNode> pf);
  /** The rewrite of a to b proved by one step of rule id. */
  TrustNode mkTrustedRewrite(Node a, Node b, ProofRule id,
                             const std::vector<Node>& args);
  /** The rewrite of a to b proved by a THEORY_REWRITE step of rule id. */
  TrustNode mkTrustedRewrite(Node a, Node b, ProofRewriteRule id);

 private:
  std::string d_name;
  /** Used when no context is given; never pushed. Outlives the store. */
  context::Context d_ownContext;
  context::CDHashMap<Node, std::shared_ptr<ProofNode>> d_proofs;
};

}  // namespace quzo::internal

#endif
