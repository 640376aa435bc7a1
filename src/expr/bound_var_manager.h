/*
 * BoundVarManager: canonical bound variables. Asked twice for the same
 * purpose, cache term and type, it returns the same BOUND_VARIABLE, so that
 * reductions and rewrites that introduce binders give identical terms each
 * time. One belongs to each node manager; entries are never removed.
 */
#ifndef QUZO__EXPR__BOUND_VAR_MANAGER_H
#define QUZO__EXPR__BOUND_VAR_MANAGER_H

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

/**
 * The purposes for which canonical bound variables are made; each user has
 * its own values so that two users never share a variable by accident. The
 * values are fixed (0 and 15 are unused).
 */
enum class BoundVarId : uint32_t
{
  ARITH_OP_ELIM_A = 1,
  ARITH_OP_ELIM_B = 2,
  ARRAYS_SKOLEM_CACHE = 3,
  BAGS_REDUCTION = 4,
  BAGS_INFERENCE = 5,
  SETS_REDUCTION = 6,
  REGEXP_ELIM_A = 7,
  REGEXP_ELIM_B = 8,
  STRINGS_SKOLEM_CACHE_A = 9,
  STRINGS_SKOLEM_CACHE_B = 10,
  STRINGS_THEORY = 11,
  STRINGS_UTILS = 12,
  FUNCTION_CONST_TO_LAMBDA = 13,
  ELIM_SHADOW = 14,
  QUANTIFIERS_SPLIT = 16,
  QUANTIFIERS_REWRITER_A = 17,
  QUANTIFIERS_REWRITER_B = 18,
  SYGUS_TERM_DATABASE = 19,
};

class BoundVarManager
{
 public:
  BoundVarManager();
  BoundVarManager(const BoundVarManager&) = delete;
  BoundVarManager& operator=(const BoundVarManager&) = delete;
  ~BoundVarManager();

  /**
   * The variable cached for (id, tn, n), made on first request. tn must not
   * be null: it supplies the node manager.
   */
  Node mkBoundVar(BoundVarId id, const Node& n, const TypeNode& tn);
  /** The same variable; its name attribute is set to name on every call. */
  Node mkBoundVarNamed(BoundVarId id, const Node& n, const std::string& name,
                       const TypeNode& tn);
  /* Cache terms: SEXPR applications over the arguments, hash-consed. */
  static Node getCacheValue(const Node& a, const Node& b);
  static Node getCacheValue(const Node& a, const Node& b, const Node& c);
  static Node getCacheValue(const Node& a, const Node& b, uint64_t i);
  static Node getCacheValue(const Node& a, uint64_t i);
  /** The CONST_INTEGER of value i. */
  static Node getCacheIndexValue(uint64_t i);
  /** Sets the name attribute of v. */
  static void setNameAttr(const Node& v, const std::string& name);

 private:
  using Key = std::tuple<BoundVarId, TypeNode, Node>;
  /** By id, then the type's id, then the cache term's id. */
  struct KeyLess
  {
    bool operator()(const Key& a, const Key& b) const;
  };
  /** Holds counted handles: every cached term lives as long as this. */
  std::map<Key, Node, KeyLess> d_cache;
};

}  // namespace quzo::internal

#endif
