/*
 * The payloads of the cardinality constraint operators of finite model
 * finding: a bound on the cardinality of one uninterpreted sort, and a bound
 * on the combined cardinality of all of them.
 */
#ifndef QUZO__EXPR__CARDINALITY_CONSTRAINT_H
#define QUZO__EXPR__CARDINALITY_CONSTRAINT_H

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "expr/type_node.h"
#include "util/integer.h"

namespace quzo::internal
{

class CardinalityConstraint
{
 public:
  /**
   * Throws IllegalArgumentException when type is not an uninterpreted sort
   * (a bad argument, so not a fatal failure).
   */
  CardinalityConstraint(const TypeNode& type, const Integer& ub);
  CardinalityConstraint(const CardinalityConstraint& other);
  CardinalityConstraint& operator=(const CardinalityConstraint&) = delete;
  ~CardinalityConstraint();

  const TypeNode& getType() const { return *d_type; }
  const Integer& getUpperBound() const { return d_ubound; }
  bool operator==(const CardinalityConstraint& cc) const;
  bool operator!=(const CardinalityConstraint& cc) const
  {
    return !(*this == cc);
  }

 private:
  std::unique_ptr<TypeNode> d_type;
  Integer d_ubound;
};

/** The type's hash times the bound's hash. */
struct CardinalityConstraintHashFunction
{
  size_t operator()(const CardinalityConstraint& cc) const;
};

/** "(_ fmf.card " type " " bound ")". */
std::ostream& operator<<(std::ostream& out, const CardinalityConstraint& cc);

class CombinedCardinalityConstraint
{
 public:
  explicit CombinedCardinalityConstraint(const Integer& ub);
  CombinedCardinalityConstraint(const CombinedCardinalityConstraint& o);
  CombinedCardinalityConstraint& operator=(
      const CombinedCardinalityConstraint&) = delete;
  ~CombinedCardinalityConstraint();

  const Integer& getUpperBound() const { return d_ubound; }
  bool operator==(const CombinedCardinalityConstraint& cc) const;
  bool operator!=(const CombinedCardinalityConstraint& cc) const
  {
    return !(*this == cc);
  }

 private:
  Integer d_ubound;
};

struct CombinedCardinalityConstraintHashFunction
{
  size_t operator()(const CombinedCardinalityConstraint& cc) const;
};

/** "fmf.card(" bound ")". */
std::ostream& operator<<(std::ostream& out,
                         const CombinedCardinalityConstraint& cc);

}  // namespace quzo::internal

#endif
