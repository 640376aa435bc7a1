/*
 * Type rules of datatype terms: constructor applications and type
 * ascriptions of constructors. The rules of selector, tester and updater
 * applications and of the other datatype kinds come with the datatypes
 * theory (they are placeholders until then).
 */
#ifndef QUZO__THEORY__DATATYPES__THEORY_DATATYPES_TYPE_RULES_H
#define QUZO__THEORY__DATATYPES__THEORY_DATATYPES_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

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
