/*
 * The refusal of the arithmetic proofs that are not built yet. The linear
 * solver's explanations, lemmas and equality-engine facts have proof
 * branches that need proof steps (scopes, scaled sums of bounds) which the
 * proof core cannot make yet; with theory proofs on, reaching one of them
 * raises an exception instead of producing an unproved result. Without
 * theory proofs these branches are never entered.
 */
#ifndef QUZO__THEORY__ARITH__PROOF_REFUSAL_H
#define QUZO__THEORY__ARITH__PROOF_REFUSAL_H

namespace quzo::internal::theory::arith
{

/**
 * @param operation what needed the proof ("the explanation of a constraint")
 * @throws Exception always
 */
[[noreturn]] void refuseArithProof(const char* operation);

}  // namespace quzo::internal::theory::arith

#endif
