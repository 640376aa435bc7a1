/*
 * The Farkas conflict collector.
 */
#include "theory/arith/linear/farkas_conflict_collector.h"

#include <utility>

#include "support/check.h"
#include "theory/arith/linear/constraint.h"

namespace quzo::internal::theory::arith::linear
{

void FarkasConflictCollector::addConstraint(ConstraintCP c,
                                            const Rational& fc)
{
  if (d_consequent == nullptr)
  {
    d_consequent = c;
  }
  else
  {
    d_constraints.push_back(c);
  }
  if (d_produceProofs) d_farkas.push_back(fc);
}

void FarkasConflictCollector::addConstraint(ConstraintCP c,
                                            const Rational& fc,
                                            const Rational& mult)
{
  if (d_produceProofs && !mult.isOne())
  {
    addConstraint(c, fc * mult);
  }
  else
  {
    addConstraint(c, fc);
  }
}

void FarkasConflictCollector::makeLastConsequent()
{
  if (!d_constraints.empty())
  {
    std::swap(d_consequent, d_constraints.back());
    if (d_produceProofs) std::swap(d_farkas.front(), d_farkas.back());
  }
  d_consequentSet = true;
}

ConstraintP FarkasConflictCollector::commitConflict()
{
  Assert(d_consequent != nullptr);
  ConstraintP n = d_consequent->getNegation();
  n->impliedByFarkas(d_constraints, d_produceProofs ? &d_farkas : nullptr);
  reset();
  return n;
}

void FarkasConflictCollector::reset()
{
  d_consequent = nullptr;
  d_constraints.clear();
  d_consequentSet = false;
  if (d_produceProofs) d_farkas.clear();
}

}  // namespace quzo::internal::theory::arith::linear
