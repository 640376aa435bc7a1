/*
 * CDHashMap, CDInsertHashMap and CDHashSet: insertion order across pops,
 * saved values, stable references, and many keys.
 */
#include "context/cdhashmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "context/cdhashset.h"
#include "context/cdinsert_hashmap.h"

namespace quzo::context
{
namespace
{

template <class Map>
std::vector<std::pair<int, int>> entries(const Map& m)
{
  std::vector<std::pair<int, int>> r;
  for (const auto& [k, v] : m) r.emplace_back(k, v);
  return r;
}
using Entries = std::vector<std::pair<int, int>>;

TEST(CDHashMap, IterationFollowsFirstInsertionAcrossPops)
{
  Context c;
  CDHashMap<int, int> m(&c);
  EXPECT_TRUE(m.insert(3, 30));
  c.push();
  EXPECT_TRUE(m.insert(1, 10));
  EXPECT_FALSE(m.insert(3, 31));  // assigning keeps the position
  c.pop();
  EXPECT_EQ(entries(m), (Entries{{3, 30}}));
  EXPECT_FALSE(m.contains(1));
  EXPECT_TRUE(m.insert(2, 20));
  EXPECT_TRUE(m.insert(1, 11));  // re-inserted: now last
  EXPECT_EQ(entries(m), (Entries{{3, 30}, {2, 20}, {1, 11}}));
  EXPECT_EQ(m.find(2)->second, 20);
  EXPECT_EQ(m.find(4), m.end());
  EXPECT_EQ(m.count(1), 1u);
  EXPECT_EQ(m.count(4), 0u);
  EXPECT_EQ(m.size(), 3u);
}

TEST(CDHashMap, AssignedValuesComeBackLevelByLevel)
{
  Context c;
  CDHashMap<std::string, int> m(&c);
  m["a"] = 1;
  c.push();
  m["a"] = 2;
  m["a"] = 3;  // one save per level
  int& b = m.findOrInsertDefault("b");
  EXPECT_EQ(b, 0);
  b = 5;
  c.push();
  c.push();
  m.insert("b", 6);
  m["a"] = 4;
  EXPECT_EQ(m.size(), 2u);
  c.popto(1);
  EXPECT_EQ(m.find("a")->second, 3);
  EXPECT_EQ(m.find("b")->second, 5);
  c.pop();
  EXPECT_EQ(m.find("a")->second, 1);
  EXPECT_FALSE(m.contains("b"));
}

TEST(CDHashMap, ReferencesSurviveInsertions)
{
  Context c;
  CDHashMap<int, std::shared_ptr<int>> m(&c);
  m[0] = std::make_shared<int>(7);
  const std::shared_ptr<int>& first = m.find(0)->second;
  for (int i = 1; i < 1000; ++i) m[i] = m[i - 1];  // both sides stay valid
  EXPECT_EQ(first.use_count(), 1000);
  EXPECT_EQ(&m.find(0)->second, &first);
  // Iterating while inserting visits the entries present at the start.
  size_t visited = 0;
  for (auto it = m.begin(), end = m.end(); it != end; ++it)
  {
    m.insert(it->first + 1000, nullptr);
    ++visited;
  }
  EXPECT_EQ(visited, 1000u);
  EXPECT_EQ(m.size(), 2000u);
}

TEST(CDHashMap, ManyKeysOverManyLevels)
{
  Context c;
  CDHashMap<uint64_t, uint64_t> m(&c);
  const uint64_t perLevel = 3000;
  for (uint64_t level = 0; level < 6; ++level)
  {
    for (uint64_t i = 0; i < perLevel; ++i)
    {
      // Keys spread over multiples of 2^32, to stress the hash spreading.
      m.insert((level * perLevel + i) << 32, level);
    }
    // Reassign every tenth key of every lower level.
    for (uint64_t k = 0; k < level * perLevel; k += 10)
      m[k << 32] = 100 + level;
    c.push();
  }
  for (int level = 5; level >= 0; --level)
  {
    c.pop();
    ASSERT_EQ(m.size(), (level + 1) * perLevel);
    for (uint64_t k = 0; k < 6 * perLevel; ++k)
    {
      auto it = m.find(k << 32);
      const uint64_t owner = k / perLevel;
      ASSERT_EQ(it != m.end(), owner <= uint64_t(level)) << k;
      if (it == m.end()) continue;
      // Value: the owner's level, or the last reassignment at or below level.
      uint64_t expected = owner;
      if (k % 10 == 0 && uint64_t(level) > owner) expected = 100 + level;
      ASSERT_EQ(it->second, expected) << k;
    }
  }
}

TEST(CDHashMap, ValuesMayOwnContainersThatDieDuringAPop)
{
  // Popping level 1 removes the entries that own the sets; each set dies
  // while the context restores, "a" after its own save of that level was
  // handed back, "b" before.
  Context c;
  CDHashMap<std::string, std::shared_ptr<CDHashSet<int>>> m(&c);
  c.push();
  auto b = std::make_shared<CDHashSet<int>>(&c);
  b->insert(2);  // saved before the map
  auto a = std::make_shared<CDHashSet<int>>(&c);
  m["a"] = a;
  a->insert(1);  // saved after the map
  m.insert("b", b);
  c.push();
  a->insert(3);
  b->insert(4);
  a.reset();
  b.reset();
  c.pop();
  EXPECT_EQ(m["a"]->size(), 1u);
  EXPECT_EQ(m["b"]->size(), 1u);
  c.pop();
  EXPECT_TRUE(m.empty());
}

TEST(CDInsertHashMap, PresentKeysKeepTheirValue)
{
  Context c;
  CDInsertHashMap<int, int> m(&c);
  EXPECT_TRUE(m.insert(1, 10));
  c.push();
  EXPECT_FALSE(m.insert(1, 11));
  for (int i = 2; i < 20; ++i) EXPECT_TRUE(m.insert(i, i * 10));
  EXPECT_EQ(m.find(1)->second, 10);
  EXPECT_EQ(m.size(), 19u);
  c.pop();
  EXPECT_EQ(entries(m), (Entries{{1, 10}}));
  EXPECT_FALSE(m.contains(2));
}

TEST(CDHashSet, InsertionOrderAndPop)
{
  Context c;
  CDHashSet<std::string> s(&c);
  EXPECT_TRUE(s.insert("x"));
  c.push();
  EXPECT_TRUE(s.insert("z"));
  EXPECT_FALSE(s.insert("x"));
  EXPECT_TRUE(s.insert("y"));
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.end()),
            (std::vector<std::string>{"x", "z", "y"}));
  c.pop();
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.end()),
            std::vector<std::string>{"x"});
  EXPECT_TRUE(s.contains("x"));
  EXPECT_FALSE(s.contains("y"));
  EXPECT_EQ(s.count("z"), 0u);
}

}  // namespace
}  // namespace quzo::context
