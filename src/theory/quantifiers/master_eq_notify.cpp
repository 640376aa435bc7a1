/* The notification target of the master equality engine. */
#include "theory/quantifiers/master_eq_notify.h"

#include "theory/quantifiers_engine.h"

namespace quzo::internal::theory::quantifiers
{

void MasterNotifyClass::notifyNewClass(TNode t)
{
  if (d_quantEngine != nullptr) d_quantEngine->eqNotifyNewClass(t);
}

}  // namespace quzo::internal::theory::quantifiers
