/*
 * The SAT core's containers: vector and arena growth, clause layout, moving
 * clauses, the ring queue, the indexed heap and the sort, checked against
 * their documented sequences and against std:: references.
 */
#include <gtest/gtest.h>

#include <new>

#include <algorithm>
#include <random>
#include <vector>

#include "prop/minisat/core/clause_arena.h"
#include "prop/minisat/core/indexed_heap.h"
#include "prop/minisat/core/lazy_clean_lists.h"
#include "prop/minisat/core/ring_queue.h"
#include "prop/minisat/core/sort.h"
#include "prop/minisat/core/vec.h"
#include "prop/sat_solver_types.h"

namespace quzo::internal::Minisat
{
namespace
{

TEST(MinisatVec, GrowthSequence)
{
  struct Case
  {
    int from, to, expected;
  };
  for (Case c : {Case{0, 1, 2}, Case{10, 11, 16}, Case{2, 3, 4}, Case{0, 7, 8},
                 Case{16, 100, 100}})
  {
    vec<int> v;
    v.reserve(c.from);
    ASSERT_EQ(v.capacity(), c.from == 0 ? 0 : std::max(c.from, 2));
    // Reserving exactly the current capacity changes nothing.
    int before = v.capacity();
    v.reserve(before);
    EXPECT_EQ(v.capacity(), before);
    if (c.from == 10)
    {
      vec<int> w;
      w.reserve(9);  // 0 -> 10
      ASSERT_EQ(w.capacity(), 10);
      w.reserve(11);
      EXPECT_EQ(w.capacity(), 16);
      continue;
    }
    v.reserve(c.to);
    EXPECT_EQ(v.capacity(), c.expected) << c.from << " -> " << c.to;
  }
}

TEST(MinisatVec, AgainstStdVector)
{
  std::mt19937 rng(7);
  vec<int> v;
  std::vector<int> ref;
  for (int step = 0; step < 5000; step++)
  {
    int op = rng() % 5;
    if (op < 3)
    {
      int x = int(rng());
      v.push(x);
      ref.push_back(x);
    }
    else if (op == 3 && !ref.empty())
    {
      v.pop();
      ref.pop_back();
    }
    else if (!ref.empty())
    {
      int k = int(rng() % ref.size());
      v.shrink(k);
      ref.resize(ref.size() - k);
    }
    ASSERT_EQ(v.size(), int(ref.size()));
  }
  for (int i = 0; i < v.size(); i++) ASSERT_EQ(v[i], ref[i]);
  vec<int> copy;
  v.copyTo(copy);
  vec<int> moved;
  v.moveTo(moved);
  EXPECT_EQ(v.size(), 0);
  ASSERT_EQ(moved.size(), int(ref.size()));
  ASSERT_EQ(copy.size(), int(ref.size()));
  EXPECT_TRUE(std::equal(moved.begin(), moved.end(), ref.begin()));
}

TEST(MinisatVec, NestedVectorsSurviveGrowth)
{
  vec<vec<int>> vv;
  for (int i = 0; i < 100; i++)
  {
    vv.push();
    for (int k = 0; k <= i; k++) vv.last().push(k);
  }
  for (int i = 0; i < 100; i++)
  {
    ASSERT_EQ(vv[i].size(), i + 1);
    ASSERT_EQ(vv[i].last(), i);
  }
}

TEST(ClauseArena, GrowthSequenceAndInitialRequest)
{
  ClauseArena a;
  std::vector<uint32_t> seen;
  for (uint32_t m = 1; m <= 66; m++)
  {
    a.grow(m);
    if (seen.empty() || seen.back() != a.capacity())
      seen.push_back(a.capacity());
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{2, 4, 8, 14, 24, 40, 66}));
  ClauseArena b;
  b.grow(1048576);
  EXPECT_EQ(b.capacity(), 1114192u);
  b.grow(1114193);
  EXPECT_EQ(b.capacity(), 1810564u);
}

TEST(ClauseArena, GrowthBeyondTheSizeTypeIsAnAllocationFailure)
{
  // The core's own out-of-memory exception is a std::bad_alloc, so every
  // layer that handles running out of memory handles it.
  ClauseArena a;
  a.grow(4);
  EXPECT_THROW(a.grow(UINT32_MAX), std::bad_alloc);
  vec<int> v;
  v.push(1);
  EXPECT_THROW(v.reserve(INT32_MAX), std::bad_alloc);
}

TEST(ClauseArena, LayoutSizesAndAbstraction)
{
  ClauseArena a;
  a.setExtraClauseWord(true);
  Lit one[] = {mkLit(5)};
  CRef r1 = a.alloc(3, one, 1, false);
  EXPECT_EQ(a[r1].words(), 4u);
  EXPECT_EQ(a.size(), 4u);
  EXPECT_EQ(a[r1].level(), 3);
  Lit two[] = {mkLit(1), mkLit(33, true)};
  CRef r2 = a.alloc(0, two, 2, false);
  EXPECT_EQ(r2, 4u);
  EXPECT_EQ(a[r2].abstraction(), 0x2u);
  Lit hi[] = {mkLit(31)};
  EXPECT_EQ(a[a.alloc(0, hi, 1, false)].abstraction(), 0x80000000u);

  ClauseArena plain;
  CRef p = plain.alloc(1, two, 2, false);
  EXPECT_FALSE(plain[p].hasExtra());
  EXPECT_EQ(plain[p].words(), 4u);
  CRef l = plain.alloc(1, two, 2, true);
  EXPECT_TRUE(plain[l].hasExtra() && plain[l].removable());
  EXPECT_EQ(plain[l].activity(), 0.0f);
  plain.free(p);
  EXPECT_EQ(plain.wastedWords(), 4u);
}

TEST(ClauseArena, StrengthenKeepsExtraWord)
{
  ClauseArena a;
  a.setExtraClauseWord(true);
  Lit lits[] = {mkLit(1), mkLit(2, true), mkLit(35)};
  CRef r = a.alloc(0, lits, 3, false);
  a[r].strengthen(mkLit(2, true));
  ASSERT_EQ(a[r].size(), 2);
  EXPECT_EQ(a[r][0], mkLit(1));
  EXPECT_EQ(a[r][1], mkLit(35));
  EXPECT_EQ(a[r].abstraction(), (1u << 1) | (1u << 3));
  Lit rl[] = {mkLit(1), mkLit(2), mkLit(3)};
  CRef q = a.alloc(0, rl, 3, true);
  a[q].setActivity(2.5f);
  a[q].strengthen(mkLit(1));
  EXPECT_EQ(a[q].activity(), 2.5f);
  EXPECT_EQ(a[q][0], mkLit(2));
}

TEST(ClauseArena, MoveFollowsForwardingAndKeepsMarkAndActivity)
{
  ClauseArena from;
  Lit lits[] = {mkLit(1), mkLit(2), mkLit(3)};
  CRef pad = from.alloc(0, lits, 2, false);
  CRef r = from.alloc(4, lits, 3, true);
  from[r].setActivity(7.0f);
  from[r].setMark(2);
  (void)pad;
  ClauseArena to;
  to.setExtraClauseWord(true);
  CRef r1 = r;
  CRef r2 = r;
  from.move(r1, to);
  from.move(r2, to);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(to.size(), 6u);
  EXPECT_EQ(to[r1].activity(), 7.0f);
  EXPECT_EQ(to[r1].mark(), 2u);
  EXPECT_EQ(to[r1].level(), 4);
  CRef lazy = CREF_LAZY;
  from.move(lazy, to);
  EXPECT_EQ(lazy, CREF_LAZY);
  // A permanent clause moved into an arena with extra words gets an
  // abstraction.
  CRef p = pad;
  from.move(p, to);
  EXPECT_TRUE(to[p].hasExtra());
  EXPECT_EQ(to[p].abstraction(), (1u << 1) | (1u << 2));
}

TEST(RingQueue, GrowthAndOrder)
{
  RingQueue q;
  std::vector<int> sizes{q.bufferSize()};
  std::vector<CRef> ref;
  for (CRef c = 0; c < 7; c++)
  {
    q.insert(c);
    ref.push_back(c);
    if (sizes.back() != q.bufferSize()) sizes.push_back(q.bufferSize());
  }
  EXPECT_EQ(sizes, (std::vector<int>{1, 2, 3, 5, 8}));
  // Wrap around and grow again while not starting at 0.
  for (int k = 0; k < 3; k++)
  {
    EXPECT_EQ(q.peek(), ref.front());
    q.pop();
    ref.erase(ref.begin());
  }
  for (CRef c = 100; c < 110; c++)
  {
    q.insert(c);
    ref.push_back(c);
  }
  ASSERT_EQ(q.size(), int(ref.size()));
  for (int i = 0; i < q.size(); i++) EXPECT_EQ(q[i], ref[i]);
  q.clear(true);
  EXPECT_EQ(q.bufferSize(), 1);
  EXPECT_TRUE(q.empty());
}

struct ByKey
{
  const std::vector<int>& key;
  bool operator()(int x, int y) const { return key[x] < key[y]; }
};

TEST(IndexedHeap, AgainstSortedOrder)
{
  std::mt19937 rng(3);
  std::vector<int> key(200);
  for (int& k : key) k = int(rng() % 50);
  IndexedHeap<ByKey> h(ByKey{key});
  h.insert(5);
  EXPECT_EQ(h.removeMin(), 5);
  EXPECT_TRUE(h.empty());
  EXPECT_FALSE(h.inHeap(5));
  for (int v = 0; v < 200; v += 2) h.insert(v);
  // Change keys and tell the heap.
  for (int v = 0; v < 200; v += 6)
  {
    key[v] -= 20;
    h.decrease(v);
  }
  for (int v = 2; v < 200; v += 10)
  {
    key[v] += 30;
    h.increase(v);
  }
  h.update(1);
  int last = -1000;
  int count = 0;
  while (!h.empty())
  {
    int v = h.removeMin();
    EXPECT_GE(key[v], last);
    last = key[v];
    count++;
  }
  EXPECT_EQ(count, 101);
  vec<int> list;
  for (int v = 199; v >= 0; v--) list.push(v);
  h.build(list);
  EXPECT_EQ(h.size(), 200);
  last = -1000;
  while (!h.empty())
  {
    int v = h.removeMin();
    EXPECT_GE(key[v], last);
    last = key[v];
  }
}

TEST(MinisatSort, AgainstStdSort)
{
  std::mt19937 rng(11);
  for (int n : {0, 1, 2, 15, 16, 17, 100, 1000, 5000})
  {
    for (int range : {2, 1000})
    {
      vec<int> v;
      std::vector<int> ref;
      for (int i = 0; i < n; i++)
      {
        int x = int(rng() % range);
        v.push(x);
        ref.push_back(x);
      }
      sort(v);
      std::sort(ref.begin(), ref.end());
      ASSERT_TRUE(std::equal(v.begin(), v.end(), ref.begin())) << n;
    }
  }
  // Sixteen equal keys keep their multiset.
  vec<int> eq;
  for (int i = 0; i < 16; i++) eq.push(i);
  sort(eq, [](int, int) { return false; });
  std::vector<int> got(eq.begin(), eq.end());
  std::sort(got.begin(), got.end());
  for (int i = 0; i < 16; i++) EXPECT_EQ(got[i], i);
  // Already sorted large input: the recursion stays shallow.
  vec<int> big;
  for (int i = 0; i < 200000; i++) big.push(i);
  sort(big, [](int x, int y) { return x > y; });
  EXPECT_EQ(big[0], 199999);
}

struct Odd
{
  bool operator()(int x) const { return x % 2 != 0; }
};

TEST(LazyCleanLists, CleanOnLookupAndTruncate)
{
  LazyCleanLists<int, Odd> lists{Odd{}};
  lists.init(3);
  for (int x : {1, 2, 3, 4}) lists.list(2).push(x);
  lists.list(3).push(5);
  lists.smudge(2);
  lists.smudge(2);
  EXPECT_EQ(lists.list(2).size(), 4);
  EXPECT_EQ(lists.lookup(2).size(), 2);
  EXPECT_EQ(lists.lookup(2)[1], 4);
  lists.smudge(3);
  lists.truncate(3);
  EXPECT_EQ(lists.keys(), 3);
  lists.cleanAll();  // the dropped key 3 is not touched
  lists.init(3);
  EXPECT_EQ(lists.list(3).size(), 0);
}

TEST(SatLiteral, NumberingAndUndefined)
{
  using prop::SatLiteral;
  SatLiteral l(1, true);
  EXPECT_EQ(l.toInt(), 3u);
  EXPECT_EQ((~l).toInt(), 2u);
  EXPECT_EQ(prop::undefSatLiteral.toInt(), ~uint64_t(0) - 1);
  EXPECT_EQ((~prop::undefSatLiteral).toInt(), ~uint64_t(0));
  EXPECT_FALSE((~prop::undefSatLiteral).isNull());
  EXPECT_EQ(std::hash<SatLiteral>()(l), 3u);
  EXPECT_EQ(l.toString(), "~1");
}

}  // namespace
}  // namespace quzo::internal::Minisat
