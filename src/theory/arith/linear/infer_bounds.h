/*
 * The vocabulary of bound inference: the algorithms that can bound a term
 * from the current state of the linear solver (a lookup of an asserted
 * bound, a sum of the bounds of a row, a simplex search), the record that
 * selects one, and the record of a result with its printed form.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__INFER_BOUNDS_H
#define QUZO__THEORY__ARITH__LINEAR__INFER_BOUNDS_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "expr/node.h"
#include "theory/arith/delta_rational.h"
#include "util/integer.h"

namespace quzo::internal::theory::arith::linear
{

namespace inferbounds
{

enum Algorithms : int32_t
{
#define QUZO_INFER_BOUNDS_ALGORITHM(id, text) id,
#include "theory/arith/linear/infer_bounds_algorithm.def"
};
std::ostream& operator<<(std::ostream& out, Algorithms a);

}  // namespace inferbounds

/** Which algorithm to run, with the simplex form's optional limit. */
class InferBoundAlgorithm
{
 public:
  InferBoundAlgorithm() : d_alg(inferbounds::None) {}
  explicit InferBoundAlgorithm(inferbounds::Algorithms a) : d_alg(a) {}

  static InferBoundAlgorithm mkLookup()
  {
    return InferBoundAlgorithm(inferbounds::Lookup);
  }
  static InferBoundAlgorithm mkRowSum()
  {
    return InferBoundAlgorithm(inferbounds::RowSum);
  }
  static InferBoundAlgorithm mkSimplex()
  {
    return InferBoundAlgorithm(inferbounds::Simplex);
  }

  inferbounds::Algorithms getAlgorithm() const { return d_alg; }
  std::optional<int32_t>& simplexLimit() { return d_simplexLimit; }
  const std::optional<int32_t>& simplexLimit() const { return d_simplexLimit; }

 private:
  inferbounds::Algorithms d_alg;
  std::optional<int32_t> d_simplexLimit;
};

/** The outcome of a search for a bound of a term. */
class InferBoundsResult
{
 public:
  InferBoundsResult() = default;
  InferBoundsResult(Node term, bool upperBound)
      : d_term(term), d_upperBound(upperBound)
  {
  }

  bool foundBound() const { return d_foundBound; }
  bool budgetIsExhausted() const { return d_budgetExhausted; }
  bool boundIsOptimal() const { return d_boundIsProvenOpt; }
  bool inconsistentState() const { return d_inconsistentState; }
  bool reachedThreshold() const { return d_reachedThreshold; }
  bool findUpperBound() const { return d_upperBound; }

  void setBound(const DeltaRational& value, Node explanation);
  void setBudgetExhausted() { d_budgetExhausted = true; }
  void setIsOptimal() { d_boundIsProvenOpt = true; }
  void setInconsistent() { d_inconsistentState = true; }
  void setReachedThreshold() { d_reachedThreshold = true; }

  const DeltaRational& getValue() const { return d_value; }
  const Node& getTerm() const { return d_term; }
  const Node& getExplanation() const { return d_explanation; }

  /** A bound was found and it has no δ part. */
  bool boundIsRational() const;
  /** A bound was found, it has no δ part and is an integer. */
  bool boundIsInteger() const;
  /** The floor of the value (c - 1 for an integer c with a negative δ
   * part). */
  Integer valueAsInteger() const;
  /** (term <= v), (term < v), (term >= v) or (term > v) with v the real
   * constant of the value's standard part. */
  Node getLiteral() const;

 private:
  bool d_foundBound = false;
  bool d_budgetExhausted = false;
  bool d_boundIsProvenOpt = false;
  bool d_inconsistentState = false;
  bool d_reachedThreshold = false;
  DeltaRational d_value;
  Node d_term;
  bool d_upperBound = true;
  Node d_explanation;
};
std::ostream& operator<<(std::ostream& out, const InferBoundsResult& r);

}  // namespace quzo::internal::theory::arith::linear

#endif
