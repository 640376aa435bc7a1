/*
 * TermManager: construction on the calling thread's node manager.
 */
#include "interface/quzo_term_manager.h"

#include "expr/node_manager.h"

namespace quzo
{

TermManager::TermManager()
    : d_nm(internal::NodeManager::currentNodeManager())
{
}

TermManager::~TermManager() = default;

}  // namespace quzo
