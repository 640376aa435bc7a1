/*
 * The type-checker dispatch: every kind's type rule, from the kind table.
 *
 * A type rule is a class with static members
 *   TypeNode preComputeType(NodeManager* nm, TNode n);
 *     the type of n when it follows without the children's types, else null;
 *   TypeNode computeType(NodeManager* nm, TNode n, bool check,
 *                        std::ostream* errOut);
 *     the type of n from its children's stored types; with check it also
 *     verifies them, and rejects by writing one message to errOut (when not
 *     null) and returning the null type;
 *   optionally bool computeIsConst(NodeManager* nm, TNode n).
 *
 * The rules belong to the theories, which sit above the node kernel; the
 * table that maps each kind to its rule is therefore defined by the theory
 * layer (theory/type_rules.cpp, generated from kinds.def) and only declared
 * here.
 */
#ifndef QUZO__EXPR__TYPE_CHECKER_H
#define QUZO__EXPR__TYPE_CHECKER_H

#include <iosfwd>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class NodeManager;

namespace expr
{

/** One kind's entry of the dispatch table. */
struct TypeRuleEntry
{
  TypeNode (*d_preComputeType)(NodeManager* nm, TNode n);
  TypeNode (*d_computeType)(NodeManager* nm, TNode n, bool check,
                            std::ostream* errOut);
  /** Null for kinds whose nodes are never values by themselves. */
  bool (*d_computeIsConst)(NodeManager* nm, TNode n);
};

/** Indexed by kind, 0 to LAST_KIND - 1 (theory/type_rules.cpp). */
extern const TypeRuleEntry s_typeRules[kind::LAST_KIND];

}  // namespace expr

class TypeChecker
{
 public:
  /** The rule's pre-computation; null for kinds outside the table. */
  static TypeNode preComputeType(NodeManager* nm, TNode n);
  /** The rule's computation (see the file comment). */
  static TypeNode computeType(NodeManager* nm, TNode n, bool check,
                              std::ostream* errOut);
  /** Whether n, neither a variable nor a constant, is a value. */
  static bool computeIsConst(NodeManager* nm, TNode n);
  /** Whether the kind's rule decides constness (by looking at children). */
  static bool hasIsConstRule(Kind k);
};

}  // namespace quzo::internal

#endif
