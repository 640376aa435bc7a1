/*
 * The witness elimination of the quantifier modules: the skolem of a
 * witness term is indexed by the engine's preprocessed form of the
 * existential formula, so that it matches the formula the engine sees.
 */
#ifndef QUZO__THEORY__QUANTIFIERS__PREPROCESS_ELIM_WITNESS_CONVERTER_H
#define QUZO__THEORY__QUANTIFIERS__PREPROCESS_ELIM_WITNESS_CONVERTER_H

#include "smt/elim_witness_converter.h"
#include "theory/valuation.h"

namespace quzo::internal::theory::quantifiers
{

class PreprocessElimWitnessNodeConverter : public ElimWitnessNodeConverter
{
 public:
  PreprocessElimWitnessNodeConverter(Env& env, Valuation& val);

  /** The engine's preprocessed form of q. */
  Node normalizeQuantifier(const Node& q) override;

 private:
  Valuation& d_valuation;
};

}  // namespace quzo::internal::theory::quantifiers

#endif
