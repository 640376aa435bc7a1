/* The listener of coefficient changes: out-of-line destructors. */
#include "theory/arith/linear/coefficient_change_callback.h"

namespace quzo::internal::theory::arith::linear
{

CoefficientChangeCallback::~CoefficientChangeCallback() = default;
NoEffectCCCB::~NoEffectCCCB() = default;

}  // namespace quzo::internal::theory::arith::linear
