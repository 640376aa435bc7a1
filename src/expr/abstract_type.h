/*
 * AbstractType: the payload of an ABSTRACT_TYPE type node, the kind of type
 * it stands for (ABSTRACT_TYPE itself: nothing is known).
 */
#ifndef QUZO__EXPR__ABSTRACT_TYPE_H
#define QUZO__EXPR__ABSTRACT_TYPE_H

#include <cstddef>
#include <iosfwd>

#include "expr/kind.h"

namespace quzo::internal
{

class AbstractType
{
 public:
  explicit AbstractType(Kind k) : d_kind(k) {}
  Kind getKind() const { return d_kind; }
  bool operator==(const AbstractType& t) const { return d_kind == t.d_kind; }
  bool operator!=(const AbstractType& t) const { return d_kind != t.d_kind; }

 private:
  Kind d_kind;
};

struct AbstractTypeHashFunction
{
  size_t operator()(const AbstractType& t) const
  {
    return static_cast<size_t>(t.getKind());
  }
};

/** "(AbstractType ", the kind, ")". */
std::ostream& operator<<(std::ostream& out, const AbstractType& t);

}  // namespace quzo::internal

#endif
