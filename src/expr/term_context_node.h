/*
 * A term together with its value in a term context. The pair can be named by
 * a single term, its hash node (SEXPR t v), which serves as a cache key for
 * (term, value) pairs: two positions of the same term with different values
 * get different keys.
 */
#ifndef QUZO__EXPR__TERM_CONTEXT_NODE_H
#define QUZO__EXPR__TERM_CONTEXT_NODE_H

#include <cstddef>
#include <cstdint>

#include "expr/node.h"

namespace quzo::internal
{

class TermContext;

class TermContextNode
{
 public:
  /** n at the root of the context: its value is the initial value. */
  TermContextNode(Node n, const TermContext* tctx);
  TermContextNode(Node n, uint32_t val, const TermContext* tctx);

  /** The number of children (the operator of a parameterised kind not
   * counted). */
  size_t getNumChildren() const;
  /** Child i with its value in the same context. */
  TermContextNode getChild(size_t i) const;
  Node getNode() const { return d_node; }
  uint32_t getContextValue() const { return d_val; }
  const TermContext* getTermContext() const { return d_tctx; }
  /** The hash node of this pair. */
  Node getHashNode() const;

  /** (SEXPR n v), with v as an integer constant. */
  static Node makeHashNode(Node n, uint32_t val);
  /**
   * The term of a hash node, with its value in val. The null term, with val
   * unchanged, for anything that is not a well-formed hash node.
   */
  static Node splitHashNode(Node h, uint32_t& val);

 private:
  Node d_node;
  uint32_t d_val;
  /** Not owned; outlives this object. */
  const TermContext* d_tctx;
};

}  // namespace quzo::internal

#endif
