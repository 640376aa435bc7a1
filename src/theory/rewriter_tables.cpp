/*
 * The rewrite caches. For every theory and phase (pre-rewrite, whole
 * rewrite) a Node-valued attribute maps a term to its result; the attribute
 * kinds are drawn when the library is loaded. They live on the terms, in the
 * attribute store of the thread's node manager, so an entry lasts as long as
 * its key term and every rewriter of the thread may read it; entries are
 * never invalidated (a normal form stays the normal form).
 *
 * Sharing is only sound between rewriters that refuse the same theories: a
 * normal form cached by a rewriter in which theory X is enabled would let a
 * rewriter in which X is disabled accept a term of X without ever asking its
 * no-op rewriter. The caches therefore come in banks, one set of attributes
 * per bank, and a bank belongs to one configuration (the set of theories
 * whose entry is a no-op rewriter) for the life of the thread: the first
 * configurations met on a thread get a bank each. Rewriters with the same
 * configuration share their bank, rewriters with different ones never share
 * an entry, whatever the order in which they were made or used. Should a
 * thread meet more configurations than there are banks, each further
 * configuration gets caches in maps, shared by the live rewriters of that
 * configuration and released with the last of them.
 *
 * Rewriters of one configuration must bring a term to the same normal form;
 * the solver's theory rewriters do, whatever solver of the thread owns them.
 */
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "expr/attribute.h"
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/rewriter.h"

namespace quzo::internal::theory
{

namespace
{

/** The number of attribute banks of the caches. */
constexpr uint32_t kNumCacheBanks = 16;
constexpr uint32_t kNumTheories = THEORY_SAT_SOLVER;
/** Pre- and post-rewrite caches of every theory in every bank. */
constexpr uint32_t kNumCacheAttributes = kNumCacheBanks * 2 * kNumTheories;

/** The attribute of cache index i = (bank * 2 + phase) * 14 + theory. */
template <uint32_t kIndex>
struct RewriteCacheTag
{
};
template <uint32_t kIndex>
using RewriteCacheAttr = expr::Attribute<RewriteCacheTag<kIndex>, Node>;

using CacheGetter = Node (*)(TNode);
using CacheSetter = void (*)(TNode, TNode);

template <uint32_t kIndex>
Node getCacheAt(TNode n)
{
  return NodeManager::getAttribute(n, RewriteCacheAttr<kIndex>());
}
template <uint32_t kIndex>
void setCacheAt(TNode n, TNode v)
{
  NodeManager::setAttribute(n, RewriteCacheAttr<kIndex>(), Node(v));
}
template <uint32_t... kIs>
constexpr std::array<CacheGetter, sizeof...(kIs)> makeGetters(
    std::integer_sequence<uint32_t, kIs...>)
{
  return {&getCacheAt<kIs>...};
}
template <uint32_t... kIs>
constexpr std::array<CacheSetter, sizeof...(kIs)> makeSetters(
    std::integer_sequence<uint32_t, kIs...>)
{
  return {&setCacheAt<kIs>...};
}
constexpr std::array<CacheGetter, kNumCacheAttributes> kGetters =
    makeGetters(std::make_integer_sequence<uint32_t, kNumCacheAttributes>());
constexpr std::array<CacheSetter, kNumCacheAttributes> kSetters =
    makeSetters(std::make_integer_sequence<uint32_t, kNumCacheAttributes>());

uint32_t cacheIndex(uint32_t bank, bool isPost, TheoryId tid)
{
  return (bank * 2 + (isPost ? 1 : 0)) * kNumTheories + tid;
}

/**
 * The configurations of the thread: the no-op set owning each attribute
 * bank, in the order met, and the map caches of the further ones.
 */
struct CacheBankTable
{
  std::array<TheoryIdSet, kNumCacheBanks> d_owner{};
  uint32_t d_numUsed = 0;
  std::map<TheoryIdSet, std::weak_ptr<Rewriter::MapCaches>> d_overflow;
};
thread_local CacheBankTable s_banks;

/**
 * Reports a theory id outside the 14 theories given to a cache operation.
 * The report names the operation and a fixed place in this table.
 */
[[noreturn]] void badCacheTheory(const char* signature, int line)
{
  FatalStream(signature, "theory/rewriter_tables", line).stream()
      << "Unreachable code reached ";
  __builtin_unreachable();
}

Node getFromMap(const std::unordered_map<Node, Node>& m, TNode n)
{
  auto it = m.find(n);
  return it == m.end() ? Node::null() : it->second;
}

}  // namespace

void Rewriter::selectCachesForConfig()
{
  d_cachesSelected = true;
  d_cacheConfig = d_noOpTheories;
  d_mapCaches.reset();
  for (uint32_t b = 0; b < s_banks.d_numUsed; ++b)
  {
    if (s_banks.d_owner[b] == d_cacheConfig)
    {
      d_cacheBank = b;
      return;
    }
  }
  if (s_banks.d_numUsed < kNumCacheBanks)
  {
    d_cacheBank = s_banks.d_numUsed++;
    s_banks.d_owner[d_cacheBank] = d_cacheConfig;
    return;
  }
  d_cacheBank = kNoCacheBank;
  std::weak_ptr<MapCaches>& w = s_banks.d_overflow[d_cacheConfig];
  d_mapCaches = w.lock();
  if (d_mapCaches == nullptr)
  {
    d_mapCaches = std::make_shared<MapCaches>();
    w = d_mapCaches;
  }
}

Node Rewriter::getPreRewriteCache(TheoryId tid, TNode n)
{
  if (tid >= THEORY_SAT_SOLVER)
  {
    badCacheTheory(
        "quzo::internal::Node "
        "quzo::internal::theory::Rewriter::getPreRewriteCache("
        "quzo::internal::theory::TheoryId, quzo::internal::TNode)",
        86);
  }
  selectCaches();
  if (d_mapCaches) return getFromMap(d_mapCaches->d_pre[tid], n);
  return kGetters[cacheIndex(d_cacheBank, false, tid)](n);
}

Node Rewriter::getPostRewriteCache(TheoryId tid, TNode n)
{
  if (tid >= THEORY_SAT_SOLVER)
  {
    badCacheTheory(
        "quzo::internal::Node "
        "quzo::internal::theory::Rewriter::getPostRewriteCache("
        "quzo::internal::theory::TheoryId, quzo::internal::TNode)",
        111);
  }
  selectCaches();
  if (d_mapCaches) return getFromMap(d_mapCaches->d_post[tid], n);
  return kGetters[cacheIndex(d_cacheBank, true, tid)](n);
}

void Rewriter::setPreRewriteCache(TheoryId tid, TNode n, TNode v)
{
  if (tid >= THEORY_SAT_SOLVER)
  {
    badCacheTheory(
        "void quzo::internal::theory::Rewriter::setPreRewriteCache("
        "quzo::internal::theory::TheoryId, quzo::internal::TNode, "
        "quzo::internal::TNode)",
        138);
  }
  selectCaches();
  if (d_mapCaches)
  {
    d_mapCaches->d_pre[tid][n] = v;
    return;
  }
  kSetters[cacheIndex(d_cacheBank, false, tid)](n, v);
}

void Rewriter::setPostRewriteCache(TheoryId tid, TNode n, TNode v)
{
  if (tid >= THEORY_SAT_SOLVER)
  {
    badCacheTheory(
        "void quzo::internal::theory::Rewriter::setPostRewriteCache("
        "quzo::internal::theory::TheoryId, quzo::internal::TNode, "
        "quzo::internal::TNode)",
        165);
  }
  selectCaches();
  if (d_mapCaches)
  {
    d_mapCaches->d_post[tid][n] = v;
    return;
  }
  kSetters[cacheIndex(d_cacheBank, true, tid)](n, v);
}

}  // namespace quzo::internal::theory
