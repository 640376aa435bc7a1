/*
 * Type rules of datatype terms: constructor, selector and tester
 * applications and type ascriptions of constructors. The rules of updater
 * applications and of the other datatype kinds come with the datatypes
 * theory (they are placeholders until then).
 */
#ifndef QUZO__THEORY__DATATYPES__THEORY_DATATYPES_TYPE_RULES_H
#define QUZO__THEORY__DATATYPES__THEORY_DATATYPES_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::datatypes
{

/**
 * APPLY_CONSTRUCTOR: the datatype type the constructor builds. For a
 * constructor of a parametric datatype that is not ascribed, the instance
 * is found by matching the argument types against the field types.
 */
class DatatypeConstructorTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                              std::ostream* errOut);
  /** Every argument is a constant. */
  static bool computeIsConst(NodeManager* nm, TNode n);
};

/**
 * APPLY_SELECTOR: the range of the selector. For a selector of a parametric
 * datatype the parameters follow from the argument's type.
 */
QUZO_DECLARE_TYPE_RULE(DatatypeSelectorTypeRule)

/** APPLY_TESTER: Boolean, over an argument of the tester's datatype. */
QUZO_DECLARE_TYPE_RULE(DatatypeTesterTypeRule)

/** APPLY_TYPE_ASCRIPTION: the constructor type named by the ascription. */
class DatatypeAscriptionTypeRule
{
 public:
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                              std::ostream* errOut);
};

}  // namespace theory::datatypes
}  // namespace quzo::internal

#endif
