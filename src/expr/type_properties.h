/*
 * Ground terms and ground values of types: one closed term of a type, built
 * by the node kernel for the simple types or asked of the theory that owns
 * the type.
 */
#ifndef QUZO__EXPR__TYPE_PROPERTIES_H
#define QUZO__EXPR__TYPE_PROPERTIES_H

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal::kind
{

/** A ground term of a built-in type constant. */
Node mkGroundTerm(TypeConstant tc);
/** A ground term of a type. */
Node mkGroundTerm(TypeNode tn);
/** The first value of the type's enumerator. */
Node mkGroundValue(TypeNode tn);

}  // namespace quzo::internal::kind

#endif
