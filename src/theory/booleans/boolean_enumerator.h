/* The enumerator of the Boolean values: false, then true. */
#ifndef QUZO__THEORY__BOOLEANS__BOOLEAN_ENUMERATOR_H
#define QUZO__THEORY__BOOLEANS__BOOLEAN_ENUMERATOR_H

#include "theory/type_enumerator.h"

namespace quzo::internal::theory::booleans
{

class BooleanEnumerator : public TypeEnumeratorBase<BooleanEnumerator>
{
 public:
  explicit BooleanEnumerator(const TypeNode& type);

  bool isFinished() override { return d_value == DONE; }
  /** @throws NoMoreValuesException after true */
  Node operator*() override;
  /** False goes to true, true and the end to the end. */
  BooleanEnumerator& operator++() override;

 private:
  enum Position
  {
    FALSE = 0,
    TRUE = 1,
    DONE = 2
  };
  Position d_value = FALSE;
};

}  // namespace quzo::internal::theory::booleans

#endif
