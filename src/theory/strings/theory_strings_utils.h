/*
 * Term utilities of the strings and sequences theory.
 */
#ifndef QUZO__THEORY__STRINGS__THEORY_STRINGS_UTILS_H
#define QUZO__THEORY__STRINGS__THEORY_STRINGS_UTILS_H

#include "expr/node.h"

namespace quzo::internal::theory::strings::utils
{

/**
 * A constant sequence as the concatenation of one-element sequences of its
 * elements: (seq.unit e) for one element, (seq.++ (seq.unit e1) ...) for
 * several. The empty sequence is returned unchanged.
 */
Node mkConcatOfSequenceUnits(const Node& c);

}  // namespace quzo::internal::theory::strings::utils

#endif
