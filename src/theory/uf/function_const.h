/*
 * FunctionConst: conversions of function values between their lambda form
 * (a LAMBDA term) and their array form (a FUNCTION_ARRAY_CONST constant
 * holding a constant array of the nested array type), and between a
 * function type and its nested array type
 * (Array T1 (Array T2 ... (Array Tn R))). Every term operation reports
 * failure by returning the null node; none throws.
 */
#ifndef QUZO__THEORY__UF__FUNCTION_CONST_H
#define QUZO__THEORY__UF__FUNCTION_CONST_H

#include <unordered_map>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal::theory::uf
{

class FunctionConst
{
 public:
  /**
   * n itself for a LAMBDA; the lambda form of a FUNCTION_ARRAY_CONST
   * (computed once per constant and remembered, failures included); the
   * null node for any other term.
   */
  static Node toLambda(TNode n);
  /**
   * The stored array of a FUNCTION_ARRAY_CONST; the array form of a LAMBDA
   * (see arrayFormOfLambda with the type of its body); null otherwise.
   */
  static Node arrayForm(TNode n);
  /**
   * The array of the nested array type over the lambda's argument types and
   * range r whose entries are the values that the lambda's body lists, or
   * null when the body is not a chain of tests of the first variable
   * against constants with constant values.
   */
  static Node arrayFormOfLambda(TNode lam, const TypeNode& r);
  /** (LAMBDA bvl body) for the body read off the array, or null. */
  static Node lambdaFromArray(TNode a, TNode bvl);
  /** The body for depth i of the array, or null; cache maps arrays to
   * bodies. */
  static Node lambdaBodyFromArray(TNode a, TNode bvl, uint32_t depth,
                                  std::unordered_map<Node, Node>& cache);
  /** The nested array type of a function type. */
  static TypeNode arrayTypeOf(const TypeNode& ftn);
  /** The function type of as many arguments as bvl has, read off the
   * nested array type a. */
  static TypeNode functionTypeOf(const TypeNode& a, TNode bvl);
};

}  // namespace quzo::internal::theory::uf

#endif
