/*
 * CDProof: a context-dependent map from facts to the proof nodes that prove
 * them, on which most proofs are assembled step by step.
 *
 * A premise that has no proof yet gets an ASSUME node stored as its
 * placeholder; a real step for that fact arriving later is written into the
 * placeholder node in place, so every proof already pointing to it is
 * completed at once. With automatic symmetry, a = b and b = a (and their
 * negations) share proofs through SYMM steps made on demand.
 *
 * Entries made at a context level vanish when it is popped; in-place updates
 * of nodes do not. Without a context the map lives in a context of its own
 * that is never pushed.
 */
#ifndef QUZO__PROOF__CDPROOF_H
#define QUZO__PROOF__CDPROOF_H

#include <memory>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class ProofNode;
class ProofNodeManager;
class ProofStepBuffer;
enum class TrustId : uint32_t;

class CDProof : protected EnvObj, public ProofGenerator
{
 public:
  /**
   * @param c the context of the fact map; null for a map that is never
   *   popped
   * @param name what identify() returns
   * @param autoSymm whether equalities and their symmetric forms share
   *   proofs
   */
  CDProof(Env& env, context::Context* c = nullptr,
          const std::string& name = "CDProof", bool autoSymm = true);
  ~CDProof() override;
  CDProof(const CDProof&) = delete;
  CDProof& operator=(const CDProof&) = delete;

  /**
   * The stored proof of fact (with symmetry applied), or a new ASSUME
   * placeholder stored for it. Never null.
   */
  std::shared_ptr<ProofNode> getProofFor(Node fact) override;

  /**
   * Adds the step: expected follows by rule id from the facts children with
   * the arguments args. A child without a proof gets a placeholder, unless
   * requireChildren is set (then the step is refused). A fact that already
   * has a proof keeps it or has it replaced in place, as opolicy decides.
   * True when expected has a proof afterwards that the call made or left in
   * place by the policy; false when the step was refused (it does not check
   * against expected, or a required child is missing).
   */
  bool addStep(Node expected, ProofRule id, const std::vector<Node>& children,
               const std::vector<Node>& args, bool requireChildren = false,
               CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  /**
   * addStep of every step of psb, in the buffer's order, stopping at the
   * first refused step (the steps added before it stay); false then, true
   * otherwise.
   */
  bool addSteps(const ProofStepBuffer& psb, bool requireChildren = false,
                CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  /** addStep of a TRUST step with arguments [id term, expected, args...]. */
  bool addTrustedStep(Node expected, TrustId id,
                      const std::vector<Node>& children,
                      const std::vector<Node>& args,
                      bool requireChildren = false,
                      CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  /**
   * addStep of a THEORY_REWRITE step with arguments [rule term, eq]; false
   * at once unless eq is an equality.
   */
  bool addTheoryRewriteStep(Node eq, ProofRewriteRule id,
                            bool requireChildren = false,
                            CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY);
  /**
   * Adds a whole proof. With doCopy, every step of pn is added again as a
   * step of this proof (children first, each distinct node once); the result
   * is false when some step was refused (the others stay). Without, pn itself
   * is stored under its conclusion (after removing SYMM steps on top when
   * automatic symmetry is on), or written into the stored placeholder in
   * place, as opolicy decides.
   */
  bool addProof(std::shared_ptr<ProofNode> pn,
                CDPOverwrite opolicy = CDPOverwrite::ASSUME_ONLY,
                bool doCopy = false);

  /**
   * Whether fact (or, with automatic symmetry, its symmetric form) has a
   * real step; placeholders do not count. Makes no entries.
   */
  bool hasStep(Node fact);
  /** The proof node manager of the environment. */
  ProofNodeManager* getManager() const;
  std::string identify() const override;

  /**
   * Whether f and g are the same fact, or equalities (or negated
   * equalities) with sides swapped.
   */
  static bool isSame(TNode f, TNode g);
  /**
   * b = a for a = b, (not (= b a)) for (not (= a b)), with a and b
   * different; the null node otherwise.
   */
  static Node getSymmFact(TNode f);
  /**
   * Whether pn is an ASSUME step or, after cancelling double symmetry, a
   * SYMM step over one.
   */
  static bool isAssumption(ProofNode* pn);
  /** Whether a stored node pn gives way to a new step of rule newId. */
  static bool shouldOverwrite(ProofNode* pn, ProofRule newId,
                              CDPOverwrite opol);

 protected:
  /** The stored proof of fact with symmetry applied; may be null. */
  std::shared_ptr<ProofNode> getProofSymm(Node fact);
  /** The node stored for fact, without symmetry; null if none. */
  std::shared_ptr<ProofNode> lookupProof(Node fact) const;
  /**
   * After fact got a new proof: a placeholder of its symmetric form becomes
   * SYMM of it, in place.
   */
  void updateSymmetricFact(Node fact);

  using NodeProofNodeMap = context::CDHashMap<Node, std::shared_ptr<ProofNode>>;

  /** Used when no context is given; never pushed. Outlives the maps. */
  context::Context d_ownContext;
  /** The proof stored for each fact; holds one reference to each node. */
  NodeProofNodeMap d_factProofs;
  std::string d_name;
  bool d_autoSymmetry;
};

}  // namespace quzo::internal

#endif
