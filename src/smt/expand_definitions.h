/*
 * Definition expansion: replaces in a term every operator that a theory
 * defines through others by its definition (the theory rewriter's
 * expandDefinition), rewriting each subterm on the way down. Used on terms
 * handed in after the fact (values, model checks), with a cache that the
 * caller owns and may share across calls. Binder bodies are not expanded.
 */
#ifndef QUZO__SMT__EXPAND_DEFINITIONS_H
#define QUZO__SMT__EXPAND_DEFINITIONS_H

#include <unordered_map>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal::smt
{

class ExpandDefs : protected EnvObj
{
 public:
  explicit ExpandDefs(Env& env);
  ~ExpandDefs() override;

  /**
   * The expanded form of n. cache maps a term to its expansion, or to the
   * null node when the expansion is the term itself. Iterative.
   */
  Node expandDefinitions(TNode n, std::unordered_map<Node, Node>& cache);
};

}  // namespace quzo::internal::smt

#endif
