/*
 * The arithmetic theory's front to operator elimination: elimination of
 * extended operators in terms for preprocessing rewrites, and the reduction
 * of asserted atoms into lemmas with a per-atom cache on the user context.
 * Also the zero test under a substitution of model values.
 */
#ifndef QUZO__THEORY__ARITH__ARITH_PREPROCESS_H
#define QUZO__THEORY__ARITH__ARITH_PREPROCESS_H

#include <optional>
#include <vector>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/theory.h"

namespace quzo::internal::theory
{

class TheoryInferenceManager;

namespace arith
{

class ArithSubs;
class OperatorElim;

/**
 * Whether t is zero once rewritten, and otherwise once s is applied to it
 * and rewritten again: empty when that leaves a term that is not a number.
 */
std::optional<bool> isZeroUnderSubstitution(const Env& env, Node t,
                                            const ArithSubs& s);

class ArithPreprocess : protected EnvObj
{
 public:
  ArithPreprocess(Env& env, TheoryInferenceManager& im, OperatorElim& oe);

  /**
   * The rewrite of t into its operator-free form, or null; one skolem lemma
   * per introduced symbol is appended to lems.
   * @throws LogicException for a non-linear elimination in a linear logic
   */
  TrustNode eliminateOperators(Node t, std::vector<SkolemLemma>& lems,
                               bool partialOnly);
  /**
   * Eliminates the operators of atom a and sends the skolem lemmas and the
   * rewrite as lemmas; answers from the cache for an atom seen at this
   * user level or below. Whether a was reduced.
   */
  bool reduceAtom(Node a);
  /** Whether a was reduced (false when never seen). */
  bool isReducedAtom(Node a) const;

 private:
  TheoryInferenceManager& d_im;
  OperatorElim& d_opElim;
  /** Atom to whether it was reduced, on the user context. */
  context::CDHashMap<Node, bool> d_reduced;
};

}  // namespace arith
}  // namespace quzo::internal::theory

#endif
