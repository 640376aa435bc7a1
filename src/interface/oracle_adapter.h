/*
 * The adapter between a client's oracle function, which works on interface
 * terms, and the oracle function that the solver engine stores and calls,
 * which works on internal nodes (internal to the library). It checks and
 * translates nothing: an exception of the client's function reaches the
 * engine as it was thrown.
 */
#ifndef QUZO__INTERFACE__ORACLE_ADAPTER_H
#define QUZO__INTERFACE__ORACLE_ADAPTER_H

#include <functional>
#include <vector>

#include "interface/quzo_term.h"

namespace quzo::internal
{

class OracleAdapter
{
 public:
  /** The client's function. */
  using ClientFunction = std::function<Term(const std::vector<Term>&)>;
  /** A client's function that takes its vector by value (the bindings'). */
  using ByValueFunction = std::function<Term(std::vector<Term>)>;

  /**
   * Wraps a copy of fn; the terms it gets belong to tm, the term manager of
   * the declaring solver (not owned).
   */
  OracleAdapter(TermManager* tm, ClientFunction fn);

  /**
   * Calls the client's function on the arguments as terms and returns the
   * node of its answer as the one result (a null term: the null node).
   * @throws std::bad_function_call when the client's function is empty.
   */
  std::vector<Node> operator()(const std::vector<Node>& args) const;

  /** A client function that copies its argument vector for fn; calling it
   * with fn empty throws std::bad_function_call. */
  static ClientFunction fromByValue(ByValueFunction fn);

 private:
  TermManager* d_tm;
  ClientFunction d_fn;
};

}  // namespace quzo::internal

#endif
