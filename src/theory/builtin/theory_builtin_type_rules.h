/*
 * Type rules of the built-in operators: equality, distinct, symbolic
 * expressions, values of uninterpreted sorts, witness terms, indexed
 * symbolic applications and type-of.
 */
#ifndef QUZO__THEORY__BUILTIN__THEORY_BUILTIN_TYPE_RULES_H
#define QUZO__THEORY__BUILTIN__THEORY_BUILTIN_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::builtin
{

/** EQUAL: Boolean; with check the sides must be comparable. */
QUZO_DECLARE_TYPE_RULE(EqualityTypeRule)
/** DISTINCT: Boolean; with check the types must have a common bound. */
QUZO_DECLARE_TYPE_RULE(DistinctTypeRule)
/** SEXPR: the symbolic-expression type, children not examined. */
QUZO_DECLARE_TYPE_RULE(SExprTypeRule)
/** UNINTERPRETED_SORT_VALUE: the sort held by the payload. */
QUZO_DECLARE_TYPE_RULE(UninterpretedSortValueTypeRule)
/** WITNESS: the type of its one bound variable. */
QUZO_DECLARE_TYPE_RULE(WitnessTypeRule)
/** APPLY_INDEXED_SYMBOLIC: the type of the concrete application, or the
 * fully abstract type when there is none. */
QUZO_DECLARE_TYPE_RULE(ApplyIndexedSymbolicTypeRule)
/** TYPE_OF: the type of built-in operators. */
QUZO_DECLARE_TYPE_RULE(TypeOfTypeRule)

/** The skolem that stands for a ground term of the sort tn. */
Node mkSortGroundTerm(const TypeNode& tn);

}  // namespace theory::builtin
}  // namespace quzo::internal

#endif
