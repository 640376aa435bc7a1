/*
 * ArrayStoreAll: the payload of a constant array: an array type and the value
 * of every element. Type and value are held in cells owned by this object
 * alone; equality, order and hash go by node identity, never by structure.
 */
#ifndef QUZO__EXPR__ARRAY_STORE_ALL_H
#define QUZO__EXPR__ARRAY_STORE_ALL_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class ArrayStoreAll
{
 public:
  ArrayStoreAll(const TypeNode& type, const Node& value);
  ArrayStoreAll(const ArrayStoreAll& other);
  ArrayStoreAll& operator=(const ArrayStoreAll& other);
  ~ArrayStoreAll();

  const TypeNode& getType() const { return *d_type; }
  const Node& getValue() const { return *d_value; }

  bool operator==(const ArrayStoreAll& other) const;
  bool operator!=(const ArrayStoreAll& other) const
  {
    return !(*this == other);
  }
  /** Lexicographic on (type id, value id). */
  bool operator<(const ArrayStoreAll& other) const;
  bool operator<=(const ArrayStoreAll& other) const;
  bool operator>(const ArrayStoreAll& other) const { return !(*this <= other); }
  bool operator>=(const ArrayStoreAll& other) const { return !(*this < other); }

 private:
  std::unique_ptr<TypeNode> d_type;
  std::unique_ptr<Node> d_value;
};

/** The type's hash times the value's id. */
struct ArrayStoreAllHashFunction
{
  size_t operator()(const ArrayStoreAll& p) const;
};

std::ostream& operator<<(std::ostream& out, const ArrayStoreAll& p);

}  // namespace quzo::internal

#endif
