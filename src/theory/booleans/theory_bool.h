/*
 * The theory of the Booleans. The SAT solver decides the propositional
 * structure, so this theory does no checking during search: it owns the
 * Boolean rewriter and the Boolean proof rule checker, and during
 * preprocessing it solves asserted Boolean literals into substitutions
 * (p becomes true, (not p) makes p false, (not (= p q)) makes p (not q)).
 */
#ifndef QUZO__THEORY__BOOLEANS__THEORY_BOOL_H
#define QUZO__THEORY__BOOLEANS__THEORY_BOOL_H

#include <string>

#include "theory/booleans/bool_proof_rule_checker.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/theory.h"

namespace quzo::internal::theory::booleans
{

class TheoryBool : public Theory
{
 public:
  TheoryBool(Env& env, OutputChannel& out, Valuation valuation);

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_checker; }
  /**
   * Solves the literal of tin into one substitution when it can: the
   * constant true is solved with nothing added; a Boolean variable p by
   * p := true; (not p) by p := false; (not (= a b)) over Booleans with a
   * variable side the valuation lets go by that side := the negation of the
   * other. Every other literal goes to the base rule for equalities.
   */
  bool ppAssert(TrustNode tin, TrustSubstitutionMap& outSubstitutions) override;
  std::string identify() const override { return "TheoryBool"; }

 private:
  TheoryBoolRewriter d_rewriter;
  BoolProofRuleChecker d_checker;
};

}  // namespace quzo::internal::theory::booleans

#endif
