/* The listener that interrupts a solver engine at a limit. */
#include "smt/resource_out_listener.h"

#include "smt/solver_engine.h"

namespace quzo::internal::smt
{

ResourceOutListener::~ResourceOutListener() {}

void ResourceOutListener::notify() { d_slv.interrupt(); }

}  // namespace quzo::internal::smt
