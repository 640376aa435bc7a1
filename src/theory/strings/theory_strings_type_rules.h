/*
 * Type rules of the sequence constants.
 */
#ifndef QUZO__THEORY__STRINGS__THEORY_STRINGS_TYPE_RULES_H
#define QUZO__THEORY__STRINGS__THEORY_STRINGS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::strings
{

/** CONST_SEQUENCE: the sequence sort of the payload's element sort. */
QUZO_DECLARE_TYPE_RULE(ConstSequenceTypeRule)

}  // namespace theory::strings
}  // namespace quzo::internal

#endif
