/*
 * Attributes that mark the role of a term in quantified formulas.
 */
#ifndef QUZO__THEORY__QUANTIFIERS__QUANTIFIERS_ATTRIBUTES_H
#define QUZO__THEORY__QUANTIFIERS__QUANTIFIERS_ATTRIBUTES_H

#include "expr/attribute.h"
#include "expr/node.h"

namespace quzo::internal
{
class NodeManager;
}

namespace quzo::internal::theory
{

/**
 * Marks the head of a recursive function definition: the application of
 * the function to its formals, in the pattern of the quantified equality
 * that defines it.
 */
struct FunDefAttributeId
{
};
using FunDefAttribute = expr::Attribute<FunDefAttributeId, bool>;

namespace quantifiers
{

/**
 * Marks a formula as not standard: quantified formulas that components
 * build for their own purposes (for example the existential behind a
 * witness term) and that instantiation must leave alone.
 */
struct NonStandardMarkAttributeId
{
};
using NonStandardMarkAttribute =
    expr::Attribute<NonStandardMarkAttributeId, bool>;

/**
 * The attributes that an instantiation-pattern list attaches to a
 * quantified formula. Only the internal attribute markers exist so far.
 */
class QuantAttributes
{
 public:
  /**
   * The INST_ATTRIBUTE term that marks a formula as not standard. Every
   * call gives the same term; its marker carries NonStandardMarkAttribute.
   */
  static Node mkNonStandardAttribute(NodeManager* nm);

 private:
  /**
   * INST_ATTRIBUTE over the shared marker of the internal attribute kind:
   * the Boolean internal skolem QUANTIFIERS_ATTRIBUTE_INTERNAL indexed by
   * the integer constant of the kind.
   */
  static Node mkInternalAttribute(NodeManager* nm, uint32_t kind);
};

}  // namespace quantifiers

}  // namespace quzo::internal::theory

#endif
