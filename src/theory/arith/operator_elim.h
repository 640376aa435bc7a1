/*
 * Elimination of the extended arithmetic operators (real and integer
 * division, modulus, absolute value, inverse trigonometric functions,
 * square root, algebraic numbers, to_int and is_int) before solving. For
 * one term it applies the rule of the term's top operator and hands back a
 * rewrite plus one lemma per skolem the rule introduced. Division and
 * modulus by zero or by a non-constant are non-linear: in a linear logic
 * such an elimination is refused.
 *
 * The rules are a pure function of the term (every skolem is canonical),
 * so the proof checker can recompute a reduction; this object proves its
 * rewrites and lemmas on demand from that reduction axiom.
 */
#ifndef QUZO__THEORY__ARITH__OPERATOR_ELIM_H
#define QUZO__THEORY__ARITH__OPERATOR_ELIM_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "expr/skolem_id.h"
#include "proof/proof_generator.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/theory.h"

namespace quzo::internal::theory::arith
{

class OperatorElim : protected EnvObj, public ProofGenerator
{
 public:
  explicit OperatorElim(Env& env);

  /**
   * The rewrite of n by the rule of its top operator (null when n stays);
   * one skolem lemma per introduced skolem is appended to lems. With
   * partialOperatorsOnly only division, integer division and modulus, ABS
   * and algebraic numbers are eliminated. Transcendental terms stay unless
   * "arith-exp" is on.
   * @throws LogicException "A non-linear fact was asserted to arithmetic in
   *   a linear logic." when the elimination is non-linear and the logic
   *   linear
   */
  TrustNode reduce(Node n, std::vector<SkolemLemma>& lems,
                   bool partialOperatorsOnly);
  /** (= t t'), or (and (= t t') lemma) when the rule needs a lemma; null
   * when the rules leave t. */
  static Node reductionAxiom(NodeManager* nm, Node t);
  /**
   * The replacement of n by its top operator's rule, or n itself; appends
   * (lemma, skolem) pairs and sets introducedNonLinear for non-linear
   * eliminations (never resets it).
   */
  static Node reduceOperator(NodeManager* nm, Node n,
                             std::vector<std::pair<Node, Node>>& lems,
                             bool partialOperatorsOnly,
                             bool& introducedNonLinear);
  /** (f x) for the skolem function f of id, x cast to real when f takes a
   * real and x is an integer. */
  static Node mkSkolemApplication(NodeManager* nm, Node x, SkolemId id);

  /** A proof of a rewrite or lemma handed out here, from the reduction
   * axiom; null for another formula. */
  std::shared_ptr<ProofNode> getProofFor(Node f) override;
  /** "arith::OperatorElim". */
  std::string identify() const override;

 private:
  SkolemLemma mkTrustedSkolemLemma(Node lem, Node k, Node n);

  /** With theory proofs: each lemma handed out to the term it came from. */
  context::CDHashMap<Node, Node> d_lemmaOrigin;
};

}  // namespace quzo::internal::theory::arith

#endif
