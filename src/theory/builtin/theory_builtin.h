/*
 * The theory of the built-in operators (equality, distinct, witness, sorts
 * and their values, indexed symbolic applications). It has no decision
 * procedure of its own: it exists to own and hand out the built-in rewriter
 * and the built-in proof rule checker.
 */
#ifndef QUZO__THEORY__BUILTIN__THEORY_BUILTIN_H
#define QUZO__THEORY__BUILTIN__THEORY_BUILTIN_H

#include <string>

#include "theory/builtin/builtin_proof_rule_checker.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/theory.h"
#include "theory/theory_inference_manager.h"
#include "theory/theory_state.h"

namespace quzo::internal::theory::builtin
{

class TheoryBuiltin : public Theory
{
 public:
  TheoryBuiltin(Env& env, OutputChannel& out, Valuation valuation);

  TheoryRewriter* getTheoryRewriter() override { return &d_rewriter; }
  ProofRuleChecker* getProofChecker() override { return &d_checker; }
  std::string identify() const override { return "TheoryBuiltin"; }

 private:
  TheoryBuiltinRewriter d_rewriter;
  BuiltinProofRuleChecker d_checker;
  TheoryState d_state;
  TheoryInferenceManager d_im;
};

}  // namespace quzo::internal::theory::builtin

#endif
