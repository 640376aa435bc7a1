/*
 * Oracle: a client-supplied function whose values the solver asks for; an
 * ORACLE node stands for it and the node manager keeps the callable.
 */
#ifndef QUZO__EXPR__ORACLE_H
#define QUZO__EXPR__ORACLE_H

#include <functional>
#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

class Oracle
{
 public:
  using Function = std::function<std::vector<Node>(const std::vector<Node>&)>;

  explicit Oracle(Function fn) : d_fn(std::move(fn)) {}
  /** Calls the function on argument values. */
  std::vector<Node> run(const std::vector<Node>& input) const
  {
    return d_fn(input);
  }
  const Function& getFunction() const { return d_fn; }

 private:
  Function d_fn;
};

}  // namespace quzo::internal

#endif
