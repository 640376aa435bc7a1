/*
 * NodeConverter: the base of the bottom-up transformations of terms and
 * types. A subclass says what happens to one term or type through the
 * virtual hooks; the base walks the term DAG once with an explicit stack,
 * rebuilds what changed, checks that conversions keep types comparable, and
 * remembers every result for the lifetime of the converter object.
 *
 * Hooks that return a term or type: a null result and a result equal to the
 * argument both mean "no change" (except postConvertType on a leaf type,
 * whose result is always taken).
 *
 * A converter that an exception (for example a type-checking exception) has
 * left holds unfinished cache entries: discard it, do not reuse it.
 */
#ifndef QUZO__EXPR__NODE_CONVERTER_H
#define QUZO__EXPR__NODE_CONVERTER_H

#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class NodeManager;

class NodeConverter
{
 public:
  /**
   * @param nm the node manager through which changed terms and types are
   *        rebuilt (not owned)
   * @param forceIdempotent when true, every result is also recorded as its
   *        own conversion, so a produced term is never converted again
   */
  NodeConverter(NodeManager* nm, bool forceIdempotent = true);
  NodeConverter(const NodeConverter&) = delete;
  NodeConverter& operator=(const NodeConverter&) = delete;
  virtual ~NodeConverter();

  /**
   * The conversion of n (null gives null). With preserveTypes, every change
   * must keep the type comparable (checked; a violation is a broken
   * subclass and ends the process); without it, terms are rebuilt only by
   * postConvertChildren.
   */
  Node convert(Node n, bool preserveTypes = true);
  /** The conversion of a type (null gives null). */
  TypeNode convertType(TypeNode tn);

 protected:
  /** Whether to look into the children of n (false keeps n unchanged). */
  virtual bool shouldTraverse(Node n);
  /** Called when n is first met; a different term replaces n entirely. */
  virtual Node preConvert(Node n);
  /** Called on n rebuilt over its converted children. */
  virtual Node postConvert(Node n);
  /**
   * The rebuild of the untyped path: n, its converted arguments (the
   * operator first for a parameterized kind) and whether any changed.
   * Returns n in the base class, so only a subclass rebuilds on that path.
   */
  virtual Node postConvertChildren(Node n, std::vector<Node>& children,
                                   bool childChanged);
  virtual TypeNode preConvertType(TypeNode tn);
  virtual TypeNode postConvertType(TypeNode tn);

  NodeManager* d_nodeManager;

 private:
  void addToCache(TNode cur, TNode ret);
  void addToTypeCache(TypeNode cur, TypeNode ret);

  /** Per term met: the pre-conversion, or null when it left the term. */
  std::unordered_map<Node, Node> d_preCache;
  /** Per term met: its conversion; null marks an unfinished visit. */
  std::unordered_map<Node, Node> d_cache;
  std::unordered_map<TypeNode, TypeNode> d_preTypeCache;
  std::unordered_map<TypeNode, TypeNode> d_typeCache;
  bool d_forceIdempotent;
};

}  // namespace quzo::internal

#endif
