/* The theory of a type by the kind tables. */
#include "theory/theory_of_type.h"

#include "expr/kind.h"

namespace quzo::internal::theory
{

TheoryId theoryOfType(const TypeNode& t)
{
  if (t.getKind() == kind::TYPE_CONSTANT)
  {
    return typeConstantToTheoryId(t.getConst<TypeConstant>());
  }
  return kindToTheoryId(t.getKind());
}

}  // namespace quzo::internal::theory
