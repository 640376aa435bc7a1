/*
 * The skolem definition tracker remembers which formula defines which
 * skolem (from preprocessing and from theory preprocessing), which
 * definitions became relevant in the current SAT branch because an asserted
 * literal mentions their skolems, and whether a term mentions a defined
 * skolem at all.
 */
#ifndef QUZO__PROP__SKOLEM_DEFINITION_TRACKER_H
#define QUZO__PROP__SKOLEM_DEFINITION_TRACKER_H

#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdinsert_hashmap.h"
#include "expr/node.h"

namespace quzo::internal::prop
{

class SkolemDefinitionTracker
{
 public:
  SkolemDefinitionTracker(context::Context* satContext,
                          context::Context* userContext);
  SkolemDefinitionTracker(const SkolemDefinitionTracker&) = delete;
  SkolemDefinitionTracker& operator=(const SkolemDefinitionTracker&) = delete;

  /** Records the definition of k; a second definition of k is ignored. */
  void addDefinition(TNode k, TNode definition);
  /** The definition of k, which must have one. */
  TNode getDefinition(TNode k) const;
  bool hasDefinition(TNode k) const { return d_definitions.contains(k); }
  /**
   * Whether the term contains a skolem with a definition, or a Boolean
   * skolem. Answers are cached until the user context pops, also when a
   * definition is added later.
   */
  bool containsSkolems(TNode term);
  /**
   * Appends to out the defined skolems of the term (their definitions when
   * useDefinitions), each once, in the order of a depth-first walk; nodes
   * already in out are not appended again.
   */
  void collectSkolems(TNode term, std::vector<Node>& out, bool useDefinitions);
  /**
   * Appends the definitions of the skolems in the literal that were not yet
   * active in the current SAT branch, and makes them active.
   */
  void activateDefinitions(TNode literal, std::vector<TNode>& activated);
  size_t numDefinitions() const { return d_definitions.size(); }
  size_t numActiveDefinitions() const { return d_activeDefinitions.size(); }

 private:
  /** Skolem to definition; user context, insert-only. */
  context::CDInsertHashMap<Node, Node> d_definitions;
  /** Definitions active in the current SAT branch. */
  context::CDHashSet<Node> d_activeDefinitions;
  /** Per term: whether it contains a skolem that counts; user context. */
  context::CDHashMap<Node, bool> d_containsSkolemCache;
};

}  // namespace quzo::internal::prop

#endif
