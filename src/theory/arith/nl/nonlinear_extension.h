/*
 * Stand-in for the non-linear extension of the arithmetic theory, which
 * handles the terms the linear solver treats as opaque: non-linear
 * products, exponential, sine, pi, integer bitwise and, and powers of two.
 * The non-linear procedures are not built. This stand-in notes whether a
 * term of those kinds (or any other transcendental kind) was pre-registered
 * and, at a full-effort check after one was, reports the model unsound
 * (ARITH_NL): the answer is then unknown, never a wrong "sat". Linear
 * problems in a non-linear logic (the default "ALL") are unaffected.
 */
#ifndef QUZO__THEORY__ARITH__NL__NONLINEAR_EXTENSION_H
#define QUZO__THEORY__ARITH__NL__NONLINEAR_EXTENSION_H

#include <map>
#include <set>

#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal::theory
{

class TheoryInferenceManager;

namespace arith::nl
{

class NonlinearExtension : protected EnvObj
{
 public:
  /** @param im the arithmetic inference manager, through which the model
   *   is reported unsound */
  NonlinearExtension(Env& env, TheoryInferenceManager& im);

  /** Whether k is one of the extended function kinds: NONLINEAR_MULT,
   * EXPONENTIAL, SINE, PI, IAND, POW2. */
  static bool isExtendedFunctionKind(Kind k);
  /** Notes a term of an extended function kind or a transcendental kind. */
  void preRegisterTerm(TNode n);
  /** Whether such a term was pre-registered (SAT-context dependent). */
  bool hasNonlinearTerms() const { return d_nlTermsSeen.get(); }
  /**
   * At full effort: when such a term was pre-registered, the model is
   * reported unsound with ARITH_NL. The model and term set are left alone.
   */
  void checkAtFullEffort(std::map<Node, Node>& arithModel,
                         const std::set<Node>& termSet);

 private:
  TheoryInferenceManager& d_im;
  /** Set by preRegisterTerm; follows the SAT context. */
  context::CDO<bool> d_nlTermsSeen;
};

}  // namespace arith::nl
}  // namespace quzo::internal::theory

#endif
