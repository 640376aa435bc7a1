/*
 * Attributes that mark the role of a term in quantified formulas.
 */
#ifndef QUZO__THEORY__QUANTIFIERS__QUANTIFIERS_ATTRIBUTES_H
#define QUZO__THEORY__QUANTIFIERS__QUANTIFIERS_ATTRIBUTES_H

#include "expr/attribute.h"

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

}  // namespace quzo::internal::theory

#endif
