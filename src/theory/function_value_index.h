/*
 * A compiled form of a function value (a lambda term) that evaluates
 * applications to constant arguments without rebuilding or rewriting the
 * lambda's body.
 *
 * Function values built by the model builder are decision trees: chains of
 * if-then-else terms whose conditions compare one bound variable with a
 * constant, ending in the values of the function's applications. Reducing
 * an application by substitution and rewriting costs time linear in the
 * number of those applications; this index turns each chain into a hash
 * table from the constant to the branch, so that one application costs one
 * lookup per argument.
 *
 * The answer is the one that rewriting the reduced application gives: an
 * equality of two constants of one type rewrites to true exactly when they
 * are the same node, and an if-then-else with a constant condition to the
 * chosen branch. Where the index cannot tell (an argument that is not a
 * constant of its variable's type, a branch that is no such decision and
 * still mentions a bound variable and does not rewrite to a constant), it
 * answers null and the caller reduces the application the ordinary way.
 */
#ifndef QUZO__THEORY__FUNCTION_VALUE_INDEX_H
#define QUZO__THEORY__FUNCTION_VALUE_INDEX_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "expr/node.h"

namespace quzo::internal::theory
{

class Rewriter;

class FunctionValueIndex
{
 public:
  /** Compiles lambda, a LAMBDA term, with an explicit work list. */
  explicit FunctionValueIndex(TNode lambda);
  FunctionValueIndex(const FunctionValueIndex&) = delete;
  FunctionValueIndex& operator=(const FunctionValueIndex&) = delete;

  /**
   * The constant that rewriting the lambda applied to args gives, or null
   * when the index cannot find it without that rewriting.
   * @param args one value per bound variable of the lambda, in order
   * @param rr the rewriter that would reduce the application
   */
  Node evaluate(const std::vector<Node>& args, Rewriter& rr) const;

 private:
  /**
   * A compiled part of the body. A decision compares the variable with
   * index d_var with the keys of d_cases (in the order of the chain, the
   * first comparison with a key wins) and goes to d_default when none is
   * equal; any other part is a leaf, the term d_leaf.
   */
  struct Entry
  {
    bool d_isDecision = false;
    uint32_t d_var = 0;
    std::unordered_map<Node, uint32_t> d_cases;
    uint32_t d_default = 0;
    Node d_leaf;
    /** Whether d_leaf mentions a bound variable of the lambda. */
    bool d_leafOpen = false;
    /** The rewritten closed leaf, computed on first use. */
    mutable Node d_leafValue;
  };
  /**
   * When cond compares a bound variable of the lambda with a constant of
   * the variable's type, sets var and key and returns true.
   */
  bool isTest(TNode cond, uint32_t& var, Node& key) const;

  /** The lambda's bound variables, in order. */
  std::vector<Node> d_vars;
  std::unordered_map<Node, uint32_t> d_varIndex;
  /** Entry 0 is the body. */
  std::vector<Entry> d_entries;
};

}  // namespace quzo::internal::theory

#endif
