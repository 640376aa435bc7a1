/*
 * EmptyBag: the payload of the empty-bag constant of a bag type.
 * The type is held in a cell owned by this object alone; equality and hash
 * go by the identity of the type node, never by its structure.
 */
#ifndef QUZO__EXPR__EMPTYBAG_H
#define QUZO__EXPR__EMPTYBAG_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/type_node.h"

namespace quzo::internal
{

class EmptyBag
{
 public:
  explicit EmptyBag(const TypeNode& type);
  EmptyBag(const EmptyBag& other);
  EmptyBag& operator=(const EmptyBag& other);
  ~EmptyBag();

  const TypeNode& getType() const { return *d_type; }
  bool operator==(const EmptyBag& other) const;

 private:
  std::unique_ptr<TypeNode> d_type;
};

/** The low 32 bits of the type's id. */
struct EmptyBagHashFunction
{
  size_t operator()(const EmptyBag& p) const;
};

std::ostream& operator<<(std::ostream& out, const EmptyBag& p);

}  // namespace quzo::internal

#endif
