/* Bound inference records: algorithm names, results and their text. */
#include "theory/arith/linear/infer_bounds.h"

#include <ostream>

#include "expr/node_manager.h"
#include "support/check.h"

namespace quzo::internal::theory::arith::linear
{

namespace inferbounds
{

std::ostream& operator<<(std::ostream& out, Algorithms a)
{
  switch (a)
  {
#define QUZO_INFER_BOUNDS_ALGORITHM(id, text) \
  case id: return out << text;
#include "theory/arith/linear/infer_bounds_algorithm.def"
  }
  Unhandled() << static_cast<int32_t>(a);
}

}  // namespace inferbounds

void InferBoundsResult::setBound(const DeltaRational& value, Node explanation)
{
  d_foundBound = true;
  d_value = value;
  d_explanation = explanation;
}

bool InferBoundsResult::boundIsRational() const
{
  return d_foundBound && d_value.deltaCoefficient().isZero();
}

bool InferBoundsResult::boundIsInteger() const
{
  return boundIsRational() && d_value.standardPart().isIntegral();
}

Integer InferBoundsResult::valueAsInteger() const
{
  const Rational& c = d_value.standardPart();
  if (!c.isIntegral()) return c.floor();
  if (d_value.deltaCoefficient().sgn() < 0) return c.getNumerator() - 1;
  return c.getNumerator();
}

Node InferBoundsResult::getLiteral() const
{
  NodeManager* nm = NodeManager::currentNodeManager();
  bool exact = d_foundBound && d_value.deltaCoefficient().isZero();
  Kind k = d_upperBound ? (exact ? kind::LEQ : kind::LT)
                        : (exact ? kind::GEQ : kind::GT);
  return nm->mkNode(k, d_term, nm->mkConstReal(d_value.standardPart()));
}

std::ostream& operator<<(std::ostream& out, const InferBoundsResult& r)
{
  out << "{InferBoundsResult " << std::endl;
  out << "on " << r.getTerm() << ", ";
  out << (r.findUpperBound() ? "find upper bound, " : "find lower bound, ");
  if (r.foundBound())
  {
    out << "found a bound: ";
    if (!r.getValue().deltaCoefficient().isZero())
    {
      out << r.getValue() << "(extended), ";
    }
    else if (!r.getValue().standardPart().isIntegral())
    {
      out << r.getValue().standardPart() << "(rat), ";
    }
    else
    {
      out << r.valueAsInteger() << "(int), ";
    }
    out << "as term " << r.getLiteral() << ", ";
    out << "explanation " << r.getExplanation() << ", ";
  }
  else
  {
    out << "did not find a bound, ";
  }
  if (r.boundIsOptimal()) out << "(opt), ";
  if (r.inconsistentState()) out << "(inconsistent), ";
  if (r.budgetIsExhausted()) out << "(budget exhausted), ";
  if (r.reachedThreshold()) out << "(reached threshold), ";
  out << "}";
  return out;
}

}  // namespace quzo::internal::theory::arith::linear
