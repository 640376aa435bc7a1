/*
 * UnsatCore: the input formulas that a refutation used, in the order the
 * unsat-core manager gives them.
 */
#ifndef QUZO__PROOF__UNSAT_CORE_H
#define QUZO__PROOF__UNSAT_CORE_H

#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

class UnsatCore
{
 public:
  UnsatCore() = default;
  explicit UnsatCore(std::vector<Node> core) : d_core(std::move(core)) {}

  const std::vector<Node>& getCore() const { return d_core; }
  std::vector<Node>::const_iterator begin() const { return d_core.begin(); }
  std::vector<Node>::const_iterator end() const { return d_core.end(); }

 private:
  std::vector<Node> d_core;
};

}  // namespace quzo::internal

#endif
