/* Cardinality constraint payloads. */
#include "expr/cardinality_constraint.h"

#include <ostream>
#include <sstream>

#include "support/exception.h"

namespace quzo::internal
{

CardinalityConstraint::CardinalityConstraint(const TypeNode& type,
                                             const Integer& ub)
    : d_type(new TypeNode(type)), d_ubound(ub)
{
  if (!type.isUninterpretedSort())
  {
    std::stringstream ss;
    ss << "Unexpected cardinality constraints for ";
    type.toStream(ss);
    throw IllegalArgumentException(
        "type.isUninterpretedSort()", "type",
        "quzo::internal::CardinalityConstraint::CardinalityConstraint(const "
        "quzo::internal::TypeNode&, const quzo::internal::Integer&)",
        ss.str());
  }
}

CardinalityConstraint::CardinalityConstraint(const CardinalityConstraint& o)
    : d_type(new TypeNode(*o.d_type)), d_ubound(o.d_ubound)
{
}

CardinalityConstraint::~CardinalityConstraint() = default;

bool CardinalityConstraint::operator==(const CardinalityConstraint& cc) const
{
  return *d_type == *cc.d_type && d_ubound == cc.d_ubound;
}

size_t CardinalityConstraintHashFunction::operator()(
    const CardinalityConstraint& cc) const
{
  return std::hash<TypeNode>()(cc.getType()) * cc.getUpperBound().hash();
}

std::ostream& operator<<(std::ostream& out, const CardinalityConstraint& cc)
{
  out << "(_ fmf.card ";
  cc.getType().toStream(out);
  return out << " " << cc.getUpperBound().toString(10) << ")";
}

CombinedCardinalityConstraint::CombinedCardinalityConstraint(const Integer& ub)
    : d_ubound(ub)
{
}

CombinedCardinalityConstraint::CombinedCardinalityConstraint(
    const CombinedCardinalityConstraint& o)
    : d_ubound(o.d_ubound)
{
}

CombinedCardinalityConstraint::~CombinedCardinalityConstraint() = default;

bool CombinedCardinalityConstraint::operator==(
    const CombinedCardinalityConstraint& cc) const
{
  return d_ubound == cc.d_ubound;
}

size_t CombinedCardinalityConstraintHashFunction::operator()(
    const CombinedCardinalityConstraint& cc) const
{
  return cc.getUpperBound().hash();
}

std::ostream& operator<<(std::ostream& out,
                         const CombinedCardinalityConstraint& cc)
{
  return out << "fmf.card(" << cc.getUpperBound().toString(10) << ")";
}

}  // namespace quzo::internal
