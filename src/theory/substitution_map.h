/*
 * Substitutions (replace a term x by a term t) derived by solving
 * procedures, applied all at once to any term. Entries are context-dependent:
 * those added at a level disappear when the level is popped. Applying the
 * map is cached across calls. The cache is thrown away wholesale when the
 * context pops; a substitution added with invalidation drops only the cached
 * results whose computation looked at its key (each cached term records the
 * cached terms computed from it), so that adding substitutions one at a time
 * costs in proportion to what they change.
 * Replacements are themselves substituted when used, so the map need not be
 * in solved form; with compression on, applying the map also rewrites chains
 * of entries into their end results. The substitutions must not form a
 * cycle (x -> f(x), or x -> y with y -> x); callers keep that invariant.
 */
#ifndef QUZO__THEORY__SUBSTITUTION_MAP_H
#define QUZO__THEORY__SUBSTITUTION_MAP_H

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/context.h"
#include "expr/node.h"

namespace quzo::internal
{

class NodeManager;

namespace theory
{

class Rewriter;

class SubstitutionMap
{
 public:
  using NodeMap = context::CDHashMap<Node, Node>;

  /** Keeps apply out of the terms for which shouldTraverse is false. */
  class ShouldTraverseCallback
  {
   public:
    virtual ~ShouldTraverseCallback();
    virtual bool shouldTraverse(TNode n) const = 0;
  };

  /**
   * @param context the context of the entries; a private one (never pushed)
   *   when null
   * @param compress whether apply overwrites entries with their fully
   *   substituted replacements
   */
  explicit SubstitutionMap(context::Context* context = nullptr,
                           bool compress = true);
  ~SubstitutionMap();
  SubstitutionMap(const SubstitutionMap&) = delete;
  SubstitutionMap& operator=(const SubstitutionMap&) = delete;

  /**
   * Maps x to t. With invalidate, the cache is emptied at the next apply;
   * without, t is entered as x's cached result (the caller promises that no
   * other cached result is affected).
   */
  void addSubstitution(TNode x, TNode t, bool invalidate);
  /** Adds every entry of other, in its insertion order. */
  void addSubstitutions(SubstitutionMap& other, bool invalidate);
  /** Maps x to itself (no substitution); the key stays. */
  void eraseSubstitution(TNode x, bool invalidate);
  bool hasSubstitution(TNode x) const { return d_substitutions.contains(x); }
  bool empty() const { return d_substitutions.size() == 0; }

  /**
   * t with all substitutions applied (rewritten by r when given). Keys met
   * during this call are added to tracker when given; cb keeps the walk out
   * of terms it refuses.
   */
  Node apply(TNode t, Rewriter* r = nullptr, std::set<TNode>* tracker = nullptr,
             const ShouldTraverseCallback* cb = nullptr);

  NodeMap::const_iterator begin() const { return d_substitutions.begin(); }
  NodeMap::const_iterator end() const { return d_substitutions.end(); }
  /** A plain copy of the current entries. */
  std::unordered_map<Node, Node> getSubstitutions() const;
  /** The conjunction of the entries as equalities, in insertion order. */
  Node toFormula(NodeManager* nm) const;
  /** One line "key -> value" per entry, in insertion order. */
  void print(std::ostream& out) const;
  std::string toString() const;

 private:
  /** Marks the cache invalid after every pop of the entries' context. */
  class CacheInvalidator : public context::ContextNotifyObj
  {
   public:
    CacheInvalidator(context::Context* context, bool& cacheInvalidated)
        : context::ContextNotifyObj(context, false),
          d_cacheInvalidated(cacheInvalidated)
    {
    }

   protected:
    void contextNotifyPop() override { d_cacheInvalidated = true; }

   private:
    bool& d_cacheInvalidated;
  };

  /** A cached result and the cached terms whose results were built from it. */
  struct CacheEntry
  {
    Node d_result;
    std::vector<Node> d_dependents;
  };

  Node internalSubstitute(TNode t, std::set<TNode>* tracker,
                          const ShouldTraverseCallback* cb);
  /** The cached result of n, or null when n is not cached. */
  Node cached(TNode n) const;
  /** Caches n -> result; its result was built from the cached terms deps. */
  void cache(TNode n, TNode result, std::initializer_list<TNode> deps);
  /** Records that the cached result of dependent was built from that of n. */
  void addDependent(TNode n, TNode dependent);
  /**
   * Drops from the cache what a change of the substitution of x (added,
   * overwritten or erased) can change: everything, when the cache holds
   * results not computed by a walk; else the results built from x's.
   */
  void invalidateFor(TNode x);

  /** Used when the caller gives no context; never pushed. */
  context::Context d_context;
  /** The substitutions, in insertion order. */
  NodeMap d_substitutions;
  /**
   * Each term met by apply to its substituted form (never rewritten). Every
   * term that a cached computation looked at is itself cached (a result is
   * cached as its own result), so a key that no cached term contains changes
   * no cached result. Terms with an id below every key's contain no key
   * (children are older than their parents) and are their own results
   * without a cache entry.
   */
  std::unordered_map<Node, CacheEntry> d_substitutionCache;
  /** The number of dependents recorded in the cache. */
  size_t d_numDependents = 0;
  /** The least id of a key ever added since the cache was last emptied. */
  uint64_t d_minKeyId;
  /**
   * Whether the cache holds results that no walk computed (seeded by an
   * addition without invalidation, or terms that a callback kept apply out
   * of): an invalidation then empties the whole cache.
   */
  bool d_cacheUnwalked = false;
  bool d_cacheInvalidated = false;
  bool d_compress;
  CacheInvalidator d_cacheInvalidator;
};

std::ostream& operator<<(std::ostream& out,
                         const SubstitutionMap::NodeMap::const_iterator& it);

}  // namespace theory
}  // namespace quzo::internal

#endif
