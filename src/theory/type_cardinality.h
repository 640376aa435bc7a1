/*
 * The bound test on the number of values of a type that the Boolean and
 * built-in rewriters use: whether a type has fewer than n values. It answers
 * for the types whose cardinality is a closed formula (Booleans, rounding
 * modes, bit-vectors, floating-point and finite-field types) and says no for
 * every other type, which keeps the rewrites that depend on it sound: they
 * only fire when the answer is yes.
 */
#ifndef QUZO__THEORY__TYPE_CARDINALITY_H
#define QUZO__THEORY__TYPE_CARDINALITY_H

#include <cstdint>

#include "expr/type_node.h"

namespace quzo::internal::theory
{

/**
 * True when tn has fewer than n values: the Boolean type when n > 2, the
 * rounding-mode type when n > 5, a bit-vector type of width w when
 * log2(n) > w, floating-point and finite-field types by exact comparison of
 * their cardinality with n. False for every other type.
 */
bool isCardinalityLessThan(const TypeNode& tn, uint32_t n);

}  // namespace quzo::internal::theory

#endif
