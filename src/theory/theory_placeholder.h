/*
 * The stand-in of a theory that is not built yet. It takes part in the set-up
 * of every solver (the engine creates all fourteen theories whatever the
 * logic): it has a pass-through rewriter and does nothing at initialisation,
 * presolve, static learning, conflict notification or when told of the
 * assertions. But a fact, a term to pre-register or a term to rewrite for
 * preprocessing that reaches it raises an exception naming the theory: a
 * term silently ignored could turn into a wrong "sat".
 *
 * The built-in and Boolean theories have no work of their own on terms, so
 * their stand-ins accept pre-registration and facts silently. The stand-in
 * of the quantifier theory owns the placeholder quantifiers engine. The
 * stand-in of arithmetic owns the arithmetic rewriter (and the operator
 * eliminator that its definition expansion uses), which is built.
 */
#ifndef QUZO__THEORY__THEORY_PLACEHOLDER_H
#define QUZO__THEORY__THEORY_PLACEHOLDER_H

#include <memory>
#include <string>

#include "theory/theory.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::theory
{

namespace arith
{
class ArithRewriter;
class OperatorElim;
}  // namespace arith

/** Rewrites every term to itself. */
class PassThroughRewriter : public TheoryRewriter
{
 public:
  explicit PassThroughRewriter(NodeManager* nm) : TheoryRewriter(nm) {}
  RewriteResponse preRewrite(TNode n) override;
  RewriteResponse postRewrite(TNode n) override;
};

class TheoryPlaceholder : public Theory
{
 public:
  TheoryPlaceholder(TheoryId id, Env& env, OutputChannel& out,
                    Valuation valuation, std::string instance = "");
  ~TheoryPlaceholder() override;

  TheoryRewriter* getTheoryRewriter() override;
  ProofRuleChecker* getProofChecker() override { return nullptr; }
  std::string identify() const override;
  /** @throws Exception unless this stands in for the built-in or Boolean
   * theory */
  void preRegisterTerm(TNode n) override;
  /** @throws Exception */
  TrustNode ppRewrite(TNode n, std::vector<SkolemLemma>& lems) override;
  /** @throws Exception unless this stands in for the built-in or Boolean
   * theory */
  bool preNotifyFact(TNode atom, bool pol, TNode fact, bool isPrereg,
                     bool isInternal) override;
  /**
   * Reports no care pair: a term shared with this theory would have been
   * refused at its pre-registration.
   */
  void computeCareGraph() override {}

 private:
  /** Whether terms and facts are refused. */
  bool refuses() const;
  [[noreturn]] void refuse(const char* what, TNode n) const;

  PassThroughRewriter d_rewriter;
  /** The quantifiers engine, for the quantifier theory only. */
  std::unique_ptr<QuantifiersEngine> d_qengine;
  /** For the arithmetic theory only: its rewriter and the eliminator of
   * extended operators behind its definition expansion. */
  std::unique_ptr<arith::OperatorElim> d_arithOpElim;
  std::unique_ptr<arith::ArithRewriter> d_arithRewriter;
};

}  // namespace quzo::internal::theory

#endif
