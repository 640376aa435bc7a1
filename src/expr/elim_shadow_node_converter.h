/*
 * ElimShadowNodeConverter: renames the variables of binders that rebind a
 * variable of an enclosing binder (or of a given set), and repeated
 * variables of one binder's list. A renamed variable is replaced by a
 * canonical bound variable keyed by (origin term, binder, position), so the
 * same input always gives the same output.
 */
#ifndef QUZO__EXPR__ELIM_SHADOW_NODE_CONVERTER_H
#define QUZO__EXPR__ELIM_SHADOW_NODE_CONVERTER_H

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/node_converter.h"

namespace quzo::internal
{

class ElimShadowNodeConverter : public NodeConverter
{
 public:
  /** Renames, inside q, the binders that rebind a variable of q. */
  ElimShadowNodeConverter(NodeManager* nm, const Node& q);
  /** Renames, inside n, the binders that rebind a variable of vars. */
  ElimShadowNodeConverter(NodeManager* nm, const Node& n,
                          const std::unordered_set<Node>& vars);
  ~ElimShadowNodeConverter() override;

  /** Renames the variables of a binder n that are outer variables. */
  Node postConvert(Node n) override;

  /**
   * The canonical replacement of the i-th variable of q's variable list, on
   * behalf of the origin term n.
   */
  static Node getReplacementVariable(const Node& n, const Node& q, size_t i);
  /**
   * q with the repeated variables of its own list and the shadowing
   * variables of nested binders replaced. A body occurrence of a repeated
   * variable keeps referring to its first occurrence.
   */
  static Node renameShadowedVariables(const Node& q);

 protected:
  /** Only terms that contain an outer variable can change. */
  bool shouldTraverse(Node n) override;

 private:
  /** The term on whose behalf variables are renamed (part of their key). */
  Node d_originTerm;
  /** Whether n contains one of d_outerVars; remembered per term. */
  bool containsOuterVar(TNode n);

  /** The variables that a nested binder must not rebind. */
  std::vector<Node> d_outerVars;
  /** The smallest id of d_outerVars: older terms cannot contain them. */
  uint64_t d_minOuterId = UINT64_MAX;
  /**
   * The answers of containsOuterVar. A binder renamed in postConvert no
   * longer contains the variables it bound, so the renaming of an enclosing
   * binder skips it: each term is looked into once per converter, not once
   * per enclosing binder.
   */
  std::unordered_map<Node, bool> d_containsOuter;
};

}  // namespace quzo::internal

#endif
