/* Arithmetic preprocessing front and the zero test. */
#include "theory/arith/arith_preprocess.h"

#include "smt/env.h"
#include "theory/arith/arith_subs.h"
#include "theory/arith/operator_elim.h"
#include "theory/arith/rewriter/node_utils.h"
#include "theory/rewriter.h"
#include "theory/theory_inference_manager.h"

namespace quzo::internal::theory::arith
{

namespace
{

bool isNumber(TNode t)
{
  return t.getKind() == kind::CONST_RATIONAL ||
         t.getKind() == kind::CONST_INTEGER;
}

}  // namespace

std::optional<bool> isZeroUnderSubstitution(const Env& env, Node t,
                                            const ArithSubs& s)
{
  Rewriter* rw = env.getRewriter();
  t = rw->rewrite(t);
  if (!isNumber(t))
  {
    t = rw->rewrite(s.applyToArithTerm(t));
    if (!isNumber(t))
    {
      if (t.getKind() == kind::REAL_ALGEBRAIC_NUMBER)
      {
        return rewriter::algebraicValueOf(t).isZero();
      }
      return std::nullopt;
    }
  }
  return t.getConst<Rational>().isZero();
}

ArithPreprocess::ArithPreprocess(Env& env, TheoryInferenceManager& im,
                                 OperatorElim& oe)
    : EnvObj(env), d_im(im), d_opElim(oe), d_reduced(env.getUserContext())
{
}

TrustNode ArithPreprocess::eliminateOperators(Node t,
                                              std::vector<SkolemLemma>& lems,
                                              bool partialOnly)
{
  return d_opElim.reduce(t, lems, partialOnly);
}

bool ArithPreprocess::reduceAtom(Node a)
{
  auto it = d_reduced.find(a);
  if (it != d_reduced.end()) return it->second;
  std::vector<SkolemLemma> lems;
  TrustNode r = d_opElim.reduce(a, lems, false);
  for (const SkolemLemma& lem : lems)
  {
    d_im.trustedLemma(lem.d_lemma, InferenceId::ARITH_PP_ELIM_OPERATORS_LEMMA);
  }
  if (r.isNull())
  {
    d_reduced.insert(a, false);
    return false;
  }
  d_im.trustedLemma(TrustNode::mkTrustLemma(r.getProven(), r.getGenerator()),
                    InferenceId::ARITH_PP_ELIM_OPERATORS);
  d_reduced.insert(a, true);
  return true;
}

bool ArithPreprocess::isReducedAtom(Node a) const
{
  auto it = d_reduced.find(a);
  return it != d_reduced.end() && it->second;
}

}  // namespace quzo::internal::theory::arith
