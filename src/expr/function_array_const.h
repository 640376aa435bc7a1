/*
 * FunctionArrayConst: the payload of a function constant given by an array
 * value. Type and value are held in cells owned by this object alone; equality,
 * order and hash go by node identity, never by structure.
 */
#ifndef QUZO__EXPR__FUNCTION_ARRAY_CONST_H
#define QUZO__EXPR__FUNCTION_ARRAY_CONST_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class FunctionArrayConst
{
 public:
  FunctionArrayConst(const TypeNode& type, const Node& value);
  FunctionArrayConst(const FunctionArrayConst& other);
  FunctionArrayConst& operator=(const FunctionArrayConst& other);
  ~FunctionArrayConst();

  const TypeNode& getType() const { return *d_type; }
  const Node& getArrayValue() const { return *d_value; }

  bool operator==(const FunctionArrayConst& other) const;
  bool operator!=(const FunctionArrayConst& other) const
  {
    return !(*this == other);
  }
  /** Lexicographic on (type id, value id). */
  bool operator<(const FunctionArrayConst& other) const;
  bool operator<=(const FunctionArrayConst& other) const;
  bool operator>(const FunctionArrayConst& other) const
  {
    return !(*this <= other);
  }
  bool operator>=(const FunctionArrayConst& other) const
  {
    return !(*this < other);
  }

 private:
  std::unique_ptr<TypeNode> d_type;
  std::unique_ptr<Node> d_value;
};

/** The type's hash times the value's id. */
struct FunctionArrayConstHashFunction
{
  size_t operator()(const FunctionArrayConst& p) const;
};

std::ostream& operator<<(std::ostream& out, const FunctionArrayConst& p);

/**
 * Whether the array type atype has the argument types of the function type
 * ftype as its successive index types (the ranges are not compared).
 */
bool functionTypeMatchesArrayType(const TypeNode& ftype, const TypeNode& atype);

}  // namespace quzo::internal

#endif
