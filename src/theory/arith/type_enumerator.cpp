/* The enumerators of the integers and of the rationals. */
#include "theory/arith/type_enumerator.h"

#include "expr/node_manager.h"

namespace quzo::internal::theory::arith
{

Node IntegerEnumerator::operator*()
{
  return NodeManager::currentNodeManager()->mkConstInt(Rational(d_int));
}

IntegerEnumerator& IntegerEnumerator::operator++()
{
  d_int = d_int.sgn() <= 0 ? -d_int + Integer(1) : -d_int;
  return *this;
}

Node RationalEnumerator::operator*()
{
  return NodeManager::currentNodeManager()->mkConstReal(d_rat);
}

RationalEnumerator& RationalEnumerator::operator++()
{
  if (d_rat.isZero())
  {
    d_rat = Rational(1);
  }
  else if (d_rat.sgn() > 0)
  {
    d_rat = -d_rat;
  }
  else
  {
    // Next positive candidate on the diagonal of -d_rat, skipping the
    // fractions that are not in lowest terms.
    Integer n = (-d_rat).getNumerator();
    Integer d = (-d_rat).getDenominator();
    while (true)
    {
      n -= Integer(1);
      d += Integer(1);
      if (n.isZero())
      {
        n = d;
        d = Integer(1);
      }
      if (n.gcd(d).isOne()) break;
    }
    d_rat = Rational(n, d);
  }
  return *this;
}

}  // namespace quzo::internal::theory::arith
