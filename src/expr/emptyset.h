/*
 * EmptySet: the payload of the empty-set constant of a set type.
 * The type is held in a cell owned by this object alone; equality and hash
 * go by the identity of the type node, never by its structure.
 */
#ifndef QUZO__EXPR__EMPTYSET_H
#define QUZO__EXPR__EMPTYSET_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/type_node.h"

namespace quzo::internal
{

class EmptySet
{
 public:
  explicit EmptySet(const TypeNode& type);
  EmptySet(const EmptySet& other);
  EmptySet& operator=(const EmptySet& other);
  ~EmptySet();

  const TypeNode& getType() const { return *d_type; }
  bool operator==(const EmptySet& other) const;

 private:
  std::unique_ptr<TypeNode> d_type;
};

/** The low 32 bits of the type's id. */
struct EmptySetHashFunction
{
  size_t operator()(const EmptySet& p) const;
};

std::ostream& operator<<(std::ostream& out, const EmptySet& p);

}  // namespace quzo::internal

#endif
