/* Type rules of the Boolean connectives and of if-then-else. */
#ifndef QUZO__THEORY__BOOLEANS__THEORY_BOOL_TYPE_RULES_H
#define QUZO__THEORY__BOOLEANS__THEORY_BOOL_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::booleans
{

/** CONST_BOOLEAN, NOT, AND, IMPLIES, OR, XOR: Boolean; with check every
 * child must be Boolean or fully abstract. */
class BooleanOperatorTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                              std::ostream* errOut);
};

/** ITE: the least upper bound of the branch types. */
class IteTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                              std::ostream* errOut);
};

/** Prints t with the DAG threshold of out set to 0 for the duration. */
void printTypeFlat(std::ostream& out, const TypeNode& t);

/** Boolean or fully abstract. */
bool isBooleanLike(const TypeNode& t);

}  // namespace theory::booleans
}  // namespace quzo::internal

#endif
