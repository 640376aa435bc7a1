/* The bound-variable manager's lifecycle. */
#include "expr/bound_var_manager.h"

namespace quzo::internal
{

BoundVarManager::BoundVarManager() = default;

BoundVarManager::~BoundVarManager() = default;

}  // namespace quzo::internal
