/* Witness elimination indexed by preprocessed formulas. */
#include "theory/quantifiers/preprocess_elim_witness_converter.h"

namespace quzo::internal::theory::quantifiers
{

PreprocessElimWitnessNodeConverter::PreprocessElimWitnessNodeConverter(
    Env& env, Valuation& val)
    : ElimWitnessNodeConverter(env), d_valuation(val)
{
}

Node PreprocessElimWitnessNodeConverter::normalizeQuantifier(const Node& q)
{
  return d_valuation.getPreprocessedTerm(q);
}

}  // namespace quzo::internal::theory::quantifiers
