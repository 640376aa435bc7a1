/*
 * The theory that owns a type by the kind tables alone: the theory of the
 * type constant for a TYPE_CONSTANT type, else the theory of the type's kind.
 * The rewriter, the theory base and the environment apply their own rule for
 * THEORY_BUILTIN on top of it.
 */
#ifndef QUZO__THEORY__THEORY_OF_TYPE_H
#define QUZO__THEORY__THEORY_OF_TYPE_H

#include "expr/theory_id.h"
#include "expr/type_node.h"

namespace quzo::internal::theory
{

TheoryId theoryOfType(const TypeNode& t);

}  // namespace quzo::internal::theory

#endif
