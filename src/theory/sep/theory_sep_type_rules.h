/*
 * Type rules of the separation-logic constants: the empty heap and nil.
 */
#ifndef QUZO__THEORY__SEP__THEORY_SEP_TYPE_RULES_H
#define QUZO__THEORY__SEP__THEORY_SEP_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::sep
{

/** SEP_EMP: Boolean. */
QUZO_DECLARE_TYPE_RULE(SepEmpTypeRule)
/** SEP_NIL: the location sort it was made for. */
QUZO_DECLARE_TYPE_RULE(SepNilTypeRule)

}  // namespace theory::sep
}  // namespace quzo::internal

#endif
