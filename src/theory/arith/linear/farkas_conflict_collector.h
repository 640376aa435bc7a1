/*
 * Collects the constraints of a conflict found on a row of the tableau (and
 * their Farkas coefficients when proofs are produced) and turns them into
 * one conflict: the negation of the consequent, justified by the Farkas
 * combination of the other constraints, so that the consequent and its
 * negation both have proofs.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__FARKAS_CONFLICT_COLLECTOR_H
#define QUZO__THEORY__ARITH__LINEAR__FARKAS_CONFLICT_COLLECTOR_H

#include <vector>

#include "theory/arith/linear/constraint_forward.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith::linear
{

class FarkasConflictCollector
{
 public:
  explicit FarkasConflictCollector(bool produceProofs)
      : d_produceProofs(produceProofs)
  {
  }

  /** A conflict is being collected. */
  bool underConstruction() const { return d_consequent != nullptr; }
  bool consequentIsSet() const { return d_consequentSet; }

  /** The first constraint added is the consequent; fc is its coefficient. */
  void addConstraint(ConstraintCP c, const Rational& fc);
  /** addConstraint(c, fc * mult); mult only matters with proofs. */
  void addConstraint(ConstraintCP c, const Rational& fc, const Rational& mult);
  /** The constraint added last becomes the consequent. */
  void makeLastConsequent();
  /**
   * Justifies the negation of the consequent by the other constraints and
   * starts empty again.
   * @return the negation, now in conflict with the consequent
   */
  ConstraintP commitConflict();
  void reset();

  const std::vector<Rational>& coefficients() const { return d_farkas; }
  const ConstraintCPVec& constraints() const { return d_constraints; }
  ConstraintCP consequent() const { return d_consequent; }

 private:
  std::vector<Rational> d_farkas;
  ConstraintCPVec d_constraints;
  ConstraintCP d_consequent = nullptr;
  bool d_consequentSet = false;
  const bool d_produceProofs;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
