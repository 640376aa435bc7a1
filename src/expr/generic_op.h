/*
 * GenericOp: the payload of the operator of an indexed application whose
 * indices are terms (APPLY_INDEXED_SYMBOLIC): the kind of the indexed
 * operator. Turning such an application into its concrete form comes with the
 * built-in theory.
 */
#ifndef QUZO__EXPR__GENERIC_OP_H
#define QUZO__EXPR__GENERIC_OP_H

#include <cstddef>
#include <iosfwd>

#include "expr/kind.h"

namespace quzo::internal
{

class GenericOp
{
 public:
  explicit GenericOp(Kind k) : d_kind(k) {}
  Kind getKind() const { return d_kind; }
  bool operator==(const GenericOp& op) const { return d_kind == op.d_kind; }
  bool operator!=(const GenericOp& op) const { return d_kind != op.d_kind; }

 private:
  Kind d_kind;
};

struct GenericOpHashFunction
{
  size_t operator()(const GenericOp& op) const
  {
    return static_cast<size_t>(op.getKind());
  }
};

/** "(GenericOp ", the kind, ")". */
std::ostream& operator<<(std::ostream& out, const GenericOp& op);

}  // namespace quzo::internal

#endif
