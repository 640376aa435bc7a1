/*
 * The shape every type rule class has: a cheap pre-computation that may
 * answer early when checking is off, and the rule itself, which writes one
 * message to `errOut` and returns the null type when the term is ill-typed.
 */
#ifndef QUZO__THEORY__TYPE_RULE_DECL_H
#define QUZO__THEORY__TYPE_RULE_DECL_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"

/* Declares a type rule class NAME in the current namespace. */
#define QUZO_DECLARE_TYPE_RULE(NAME)                                  \
  class NAME                                                          \
  {                                                                   \
   public:                                                            \
    static TypeNode preComputeType(NodeManager* nm, TNode n);         \
    static TypeNode computeType(NodeManager* nm, TNode n, bool check, \
                                std::ostream* errOut);                \
  };

#endif
