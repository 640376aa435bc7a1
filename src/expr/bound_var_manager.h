/*
 * BoundVarManager: canonical bound variables, one per (identifier, cache
 * term, type). One belongs to each node manager; the node kernel only
 * creates and destroys it. The caching operations come with the node
 * utilities.
 */
#ifndef QUZO__EXPR__BOUND_VAR_MANAGER_H
#define QUZO__EXPR__BOUND_VAR_MANAGER_H

#include <cstdint>
#include <map>
#include <tuple>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class BoundVarManager
{
 public:
  BoundVarManager();
  BoundVarManager(const BoundVarManager&) = delete;
  BoundVarManager& operator=(const BoundVarManager&) = delete;
  ~BoundVarManager();

 private:
  /** (identifier, cache term id, type id) to the variable; holds counts. */
  std::map<std::tuple<uint32_t, uint64_t, uint64_t>,
           std::tuple<Node, TypeNode, Node>>
      d_cache;
};

}  // namespace quzo::internal

#endif
