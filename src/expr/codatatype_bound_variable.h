/*
 * CodatatypeBoundVariable: the payload of the bound variables that stand for
 * cycles in the values of codatatypes, identified by their type and an index.
 */
#ifndef QUZO__EXPR__CODATATYPE_BOUND_VARIABLE_H
#define QUZO__EXPR__CODATATYPE_BOUND_VARIABLE_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/type_node.h"
#include "util/integer.h"

namespace quzo::internal
{

class CodatatypeBoundVariable
{
 public:
  CodatatypeBoundVariable(const TypeNode& type, const Integer& index);
  CodatatypeBoundVariable(const CodatatypeBoundVariable& other);
  CodatatypeBoundVariable& operator=(const CodatatypeBoundVariable&) = delete;
  ~CodatatypeBoundVariable();

  const TypeNode& getType() const { return *d_type; }
  const Integer& getIndex() const { return d_index; }

  bool operator==(const CodatatypeBoundVariable& cbv) const;
  bool operator!=(const CodatatypeBoundVariable& cbv) const
  {
    return !(*this == cbv);
  }
  /** Lexicographic on (type id, index). */
  bool operator<(const CodatatypeBoundVariable& cbv) const;
  bool operator<=(const CodatatypeBoundVariable& cbv) const;
  bool operator>(const CodatatypeBoundVariable& cbv) const
  {
    return !(*this <= cbv);
  }
  bool operator>=(const CodatatypeBoundVariable& cbv) const
  {
    return !(*this < cbv);
  }

 private:
  std::unique_ptr<TypeNode> d_type;
  Integer d_index;
};

struct CodatatypeBoundVariableHashFunction
{
  size_t operator()(const CodatatypeBoundVariable& cbv) const;
};

/** "cbv_", the type's text without any "|", "_", the index. */
std::ostream& operator<<(std::ostream& out, const CodatatypeBoundVariable& cbv);

}  // namespace quzo::internal

#endif
