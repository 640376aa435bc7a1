/*
 * The rewrite caches. For every theory and phase (pre-rewrite, whole
 * rewrite) a Node-valued attribute maps a term to its result: 28 attribute
 * kinds, drawn when the library is loaded. They live on the terms, in the
 * attribute store of the thread's node manager, so an entry lasts as long as
 * its key term and every rewriter of the thread shares it; entries are never
 * invalidated (a normal form stays the normal form).
 *
 * Sharing is only sound between rewriters that refuse the same theories: a
 * normal form cached by a rewriter in which theory X is enabled would let a
 * rewriter in which X is disabled accept a term of X without ever asking its
 * no-op rewriter. The thread therefore remembers which theories were enabled
 * in the rewriters that wrote the shared caches; a rewriter that disables one
 * of them switches to caches of its own, for good. While every solver of a
 * thread has the same theories, the caches are shared as usual.
 */
#include <cstdint>

#include "expr/attribute.h"
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/rewriter.h"

namespace quzo::internal::theory
{

namespace
{

template <uint32_t kPhase, uint32_t kTheory>
struct RewriteCacheTag
{
};
template <uint32_t kTheory>
using PreRewriteCache = expr::Attribute<RewriteCacheTag<0, kTheory>, Node>;
template <uint32_t kTheory>
using PostRewriteCache = expr::Attribute<RewriteCacheTag<1, kTheory>, Node>;

/** The theories enabled in the rewriters that used the shared caches. */
thread_local TheoryIdSet s_sharedCacheWriters = 0;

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

template <template <uint32_t> class Attr>
Node getShared(TheoryId tid, TNode n)
{
  switch (tid)
  {
#define QUZO_CACHE_CASE(T) \
  case T:                  \
    return NodeManager::getAttribute(n, Attr<T>());
    QUZO_CACHE_CASE(THEORY_BUILTIN)
    QUZO_CACHE_CASE(THEORY_BOOL)
    QUZO_CACHE_CASE(THEORY_UF)
    QUZO_CACHE_CASE(THEORY_ARITH)
    QUZO_CACHE_CASE(THEORY_BV)
    QUZO_CACHE_CASE(THEORY_FF)
    QUZO_CACHE_CASE(THEORY_FP)
    QUZO_CACHE_CASE(THEORY_ARRAYS)
    QUZO_CACHE_CASE(THEORY_DATATYPES)
    QUZO_CACHE_CASE(THEORY_SEP)
    QUZO_CACHE_CASE(THEORY_SETS)
    QUZO_CACHE_CASE(THEORY_BAGS)
    QUZO_CACHE_CASE(THEORY_STRINGS)
    QUZO_CACHE_CASE(THEORY_QUANTIFIERS)
#undef QUZO_CACHE_CASE
    default:
      break;
  }
  return Node::null();
}

template <template <uint32_t> class Attr>
void setShared(TheoryId tid, TNode n, TNode v)
{
  switch (tid)
  {
#define QUZO_CACHE_CASE(T)                            \
  case T:                                             \
    NodeManager::setAttribute(n, Attr<T>(), Node(v)); \
    return;
    QUZO_CACHE_CASE(THEORY_BUILTIN)
    QUZO_CACHE_CASE(THEORY_BOOL)
    QUZO_CACHE_CASE(THEORY_UF)
    QUZO_CACHE_CASE(THEORY_ARITH)
    QUZO_CACHE_CASE(THEORY_BV)
    QUZO_CACHE_CASE(THEORY_FF)
    QUZO_CACHE_CASE(THEORY_FP)
    QUZO_CACHE_CASE(THEORY_ARRAYS)
    QUZO_CACHE_CASE(THEORY_DATATYPES)
    QUZO_CACHE_CASE(THEORY_SEP)
    QUZO_CACHE_CASE(THEORY_SETS)
    QUZO_CACHE_CASE(THEORY_BAGS)
    QUZO_CACHE_CASE(THEORY_STRINGS)
    QUZO_CACHE_CASE(THEORY_QUANTIFIERS)
#undef QUZO_CACHE_CASE
    default:
      break;
  }
}

Node getPrivate(const std::unordered_map<Node, Node>& m, TNode n)
{
  auto it = m.find(n);
  return it == m.end() ? Node::null() : it->second;
}

}  // namespace

void Rewriter::selectCaches()
{
  if (d_privateCaches != nullptr) return;
  if ((d_noOpTheories & s_sharedCacheWriters) != 0)
  {
    d_privateCaches = std::make_unique<PrivateCaches>();
    return;
  }
  s_sharedCacheWriters |= theorySetDifference(kAllTheories, d_noOpTheories);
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
  if (d_privateCaches) return getPrivate(d_privateCaches->d_pre[tid], n);
  return getShared<PreRewriteCache>(tid, n);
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
  if (d_privateCaches) return getPrivate(d_privateCaches->d_post[tid], n);
  return getShared<PostRewriteCache>(tid, n);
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
  if (d_privateCaches)
  {
    d_privateCaches->d_pre[tid][n] = v;
    return;
  }
  setShared<PreRewriteCache>(tid, n, v);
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
  if (d_privateCaches)
  {
    d_privateCaches->d_post[tid][n] = v;
    return;
  }
  setShared<PostRewriteCache>(tid, n, v);
}

}  // namespace quzo::internal::theory
