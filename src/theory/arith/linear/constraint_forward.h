/* Forward declarations of the constraints of the linear arithmetic core. */
#ifndef QUZO__THEORY__ARITH__LINEAR__CONSTRAINT_FORWARD_H
#define QUZO__THEORY__ARITH__LINEAR__CONSTRAINT_FORWARD_H

#include <vector>

namespace quzo::internal::theory::arith::linear
{

class Constraint;
using ConstraintP = Constraint*;
using ConstraintCP = const Constraint*;
using ConstraintPVec = std::vector<ConstraintP>;
using ConstraintCPVec = std::vector<ConstraintCP>;

inline constexpr ConstraintP NullConstraint = nullptr;

class ConstraintDatabase;

}  // namespace quzo::internal::theory::arith::linear

#endif
