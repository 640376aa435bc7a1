/*
 * Properties of types by kind: ground terms and ground values (one closed
 * term of a type, built by the node kernel for the simple types or asked of
 * the theory that owns the type), cardinalities and well-foundedness.
 *
 * The cardinality and well-foundedness of most composite types belong to the
 * theory that owns the type. The theory layer fills the per-kind table
 * s_typeProperties (theory/type_properties_table.cpp), so that this layer
 * does not include the theories; the built-in types, sorts and abstract
 * types are answered here, the datatype-like types by their datatype
 * description.
 */
#ifndef QUZO__EXPR__TYPE_PROPERTIES_H
#define QUZO__EXPR__TYPE_PROPERTIES_H

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal::kind
{

/** A ground term of a built-in type constant. */
Node mkGroundTerm(TypeConstant tc);
/** A ground term of a type. */
Node mkGroundTerm(TypeNode tn);
/** The first value of the type's enumerator. */
Node mkGroundValue(TypeNode tn);

/** The cardinality of a built-in type constant. */
Cardinality getCardinality(TypeConstant tc);
/**
 * The cardinality of a type, by kind. Raises Exception for a kind without a
 * cardinality (a node that is no type).
 */
Cardinality getCardinality(TypeNode tn);
/** Whether a built-in type constant has values that can be built. */
bool isWellFounded(TypeConstant tc);
/**
 * Well-foundedness of a type, by kind. Raises Exception for the kinds that
 * have none: abstract types and the datatype operator types (a client can
 * build such types, so this must not end the process).
 */
bool isWellFounded(TypeNode tn);

}  // namespace quzo::internal::kind

namespace quzo::internal::expr
{

/**
 * The theory computations of one type kind; null where the kind has none
 * (or is answered by the node kernel itself).
 */
struct TypePropertiesEntry
{
  Cardinality (*d_cardinality)(TypeNode tn);
  bool (*d_isWellFounded)(TypeNode tn);
};

/** Indexed by kind; defined by the theory layer. */
extern const TypePropertiesEntry s_typeProperties[kind::LAST_KIND];

}  // namespace quzo::internal::expr

#endif
