/*
 * AscriptionType: the payload of the operator of a type ascription: the
 * ascribed type. The type is held in a cell owned by this object alone;
 * equality and hash go by the identity of the type node, never by its
 * structure.
 */
#ifndef QUZO__EXPR__ASCRIPTION_TYPE_H
#define QUZO__EXPR__ASCRIPTION_TYPE_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/type_node.h"

namespace quzo::internal
{

class AscriptionType
{
 public:
  explicit AscriptionType(const TypeNode& type);
  AscriptionType(const AscriptionType& other);
  AscriptionType& operator=(const AscriptionType& other);
  ~AscriptionType();

  const TypeNode& getType() const { return *d_type; }
  bool operator==(const AscriptionType& other) const;
  bool operator!=(const AscriptionType& other) const
  {
    return !(*this == other);
  }

 private:
  std::unique_ptr<TypeNode> d_type;
};

/** The low 32 bits of the type's id. */
struct AscriptionTypeHashFunction
{
  size_t operator()(const AscriptionType& p) const;
};

std::ostream& operator<<(std::ostream& out, const AscriptionType& p);

}  // namespace quzo::internal

#endif
