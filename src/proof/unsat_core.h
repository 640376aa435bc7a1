/*
 * UnsatCore: the input formulas that a refutation used, in the order the
 * unsat-core manager gives them, or the names of the named ones. A core made
 * from names prints its names; one made from formulas prints the formulas.
 */
#ifndef QUZO__PROOF__UNSAT_CORE_H
#define QUZO__PROOF__UNSAT_CORE_H

#include <iosfwd>
#include <string>
#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

class UnsatCore
{
 public:
  UnsatCore() = default;
  /** A core of formulas. */
  explicit UnsatCore(std::vector<Node> core) : d_core(std::move(core)) {}
  /** A core of names (of named assertions). */
  explicit UnsatCore(std::vector<std::string> names)
      : d_useNames(true), d_names(std::move(names))
  {
  }

  /** Whether the core was made from names. */
  bool useNames() const { return d_useNames; }
  const std::vector<Node>& getCore() const { return d_core; }
  const std::vector<std::string>& getCoreNames() const { return d_names; }
  std::vector<Node>::const_iterator begin() const { return d_core.begin(); }
  std::vector<Node>::const_iterator end() const { return d_core.end(); }

  /** Prints the core through the printer of the stream's language. */
  void toStream(std::ostream& out) const;

 private:
  bool d_useNames = false;
  std::vector<Node> d_core;
  std::vector<std::string> d_names;
};

std::ostream& operator<<(std::ostream& out, const UnsatCore& core);

}  // namespace quzo::internal

#endif
