/*
 * ElimWitnessNodeConverter: replaces each witness term (some x such that
 * P(x)) by the skolem of the existential formula behind it, and collects
 * the existential formulas that justify those skolems as axioms.
 *
 * The existential is built as the negation of (forall x. not P(x)) marked
 * as not standard, so that instantiation leaves it alone. The skolem is
 * indexed by a normal form of that quantified formula, which a subclass can
 * choose (normalizeQuantifier); the axiom keeps the formula before
 * normalisation. Conversion is bottom-up: a witness nested in another is
 * replaced first, and the outer axiom mentions the inner skolem.
 */
#ifndef QUZO__SMT__ELIM_WITNESS_CONVERTER_H
#define QUZO__SMT__ELIM_WITNESS_CONVERTER_H

#include <vector>

#include "expr/node.h"
#include "expr/node_converter.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class ElimWitnessNodeConverter : protected EnvObj, public NodeConverter
{
 public:
  explicit ElimWitnessNodeConverter(Env& env);
  ~ElimWitnessNodeConverter() override;

  /** The axioms collected so far, in the order the witnesses were met. */
  const std::vector<Node>& getExistentialAxioms() const;
  /** The form of q by which its skolem is indexed; q itself here. */
  virtual Node normalizeQuantifier(const Node& q);

 protected:
  Node postConvert(Node n) override;

 private:
  std::vector<Node> d_existentialAxioms;
};

}  // namespace quzo::internal

#endif
