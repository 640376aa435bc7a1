/*
 * UninterpretedSortValue: the payload of the values of an uninterpreted sort
 * (as they appear in models): the sort and an index.
 */
#ifndef QUZO__EXPR__UNINTERPRETED_SORT_VALUE_H
#define QUZO__EXPR__UNINTERPRETED_SORT_VALUE_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/type_node.h"
#include "util/integer.h"

namespace quzo::internal
{

class UninterpretedSortValue
{
 public:
  UninterpretedSortValue(const TypeNode& type, const Integer& index);
  UninterpretedSortValue(const UninterpretedSortValue& other);
  UninterpretedSortValue& operator=(const UninterpretedSortValue& other);
  ~UninterpretedSortValue();

  const TypeNode& getType() const { return *d_type; }
  const Integer& getIndex() const { return d_index; }

  bool operator==(const UninterpretedSortValue& v) const;
  bool operator!=(const UninterpretedSortValue& v) const
  {
    return !(*this == v);
  }
  /** By sort id, then by index. */
  bool operator<(const UninterpretedSortValue& v) const;

 private:
  std::unique_ptr<TypeNode> d_type;
  Integer d_index;
};

/** The index's hash (the sort is not hashed). */
struct UninterpretedSortValueHashFunction
{
  size_t operator()(const UninterpretedSortValue& v) const
  {
    return v.getIndex().hash();
  }
};

/** "@", the sort printed in full, "_", the decimal index. */
std::ostream& operator<<(std::ostream& out, const UninterpretedSortValue& v);

}  // namespace quzo::internal

#endif
