/*
 * SortToTerm: a constant that stands for a type inside a term (for example as
 * an index term of a skolem). The type is held in a cell owned by this object
 * alone; equality and hash go by the identity of the type node, never by its
 * structure.
 */
#ifndef QUZO__EXPR__SORT_TO_TERM_H
#define QUZO__EXPR__SORT_TO_TERM_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/type_node.h"

namespace quzo::internal
{

class SortToTerm
{
 public:
  explicit SortToTerm(const TypeNode& type);
  SortToTerm(const SortToTerm& other);
  SortToTerm& operator=(const SortToTerm& other) = delete;
  ~SortToTerm();

  const TypeNode& getType() const { return *d_type; }
  bool operator==(const SortToTerm& other) const;

 private:
  std::unique_ptr<TypeNode> d_type;
};

/** The low 32 bits of the type's id. */
struct SortToTermHashFunction
{
  size_t operator()(const SortToTerm& p) const;
};

std::ostream& operator<<(std::ostream& out, const SortToTerm& p);

}  // namespace quzo::internal

#endif
