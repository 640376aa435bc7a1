/*
 * TypeMatcher: one-way matching of types against a pattern whose variables
 * are the type parameters of a parametric datatype. Used to instantiate the
 * constructors of a parametric datatype for one of its instances.
 */
#ifndef QUZO__EXPR__TYPE_MATCHER_H
#define QUZO__EXPR__TYPE_MATCHER_H

#include <vector>

#include "expr/type_node.h"

namespace quzo::internal
{

class TypeMatcher
{
 public:
  TypeMatcher() = default;
  /** A matcher whose variables are the type parameters of dt's datatype. */
  explicit TypeMatcher(const TypeNode& dt);

  /** Adds the type parameters of dt's (parametric) datatype as variables. */
  void addTypesFromDatatype(const TypeNode& dt);
  /** Adds one unbound variable. */
  void addType(const TypeNode& t);
  /**
   * Binds the variables so that pattern becomes tn, consistently; false on
   * a mismatch (bindings made before it stay).
   */
  bool match(const TypeNode& pattern, const TypeNode& tn);
  /** Clears types, then appends per variable its binding or itself. */
  void getMatches(std::vector<TypeNode>& types) const;
  /** The variables, in order. */
  void getTypes(std::vector<TypeNode>& types) const;

 private:
  /** The variables and, index for index, their bindings (null: unbound). */
  std::vector<TypeNode> d_types;
  std::vector<TypeNode> d_match;
};

}  // namespace quzo::internal

#endif
