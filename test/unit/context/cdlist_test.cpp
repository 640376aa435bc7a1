/* CDList and CDQueue: truncation on pop, clean-up order, queue fronts. */
#include "context/cdlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "context/cdo.h"
#include "context/cdqueue.h"

namespace quzo::context
{
namespace
{

struct LogCleanUp
{
  std::vector<int>* d_log;
  void operator()(int& x) const { d_log->push_back(x); }
};

std::vector<int> contents(const CDList<int, LogCleanUp>& l)
{
  return std::vector<int>(l.begin(), l.end());
}

TEST(CDList, PopTruncatesAndCleansUpNewestFirst)
{
  std::vector<int> log;
  Context c;
  {
    CDList<int, LogCleanUp> l(&c, true, LogCleanUp{&log});
    l.push_back(1);
    c.push();
    l.push_back(2);
    l.push_back(3);
    c.push();
    c.push();
    l.emplace_back(4);
    EXPECT_EQ(contents(l), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(l.back(), 4);
    EXPECT_EQ(l[1], 2);
    c.popto(1);
    EXPECT_EQ(log, std::vector<int>{4});
    EXPECT_EQ(contents(l), (std::vector<int>{1, 2, 3}));
    l.push_back(5);
    // The destructor restores level 0 (dropping 5, 3, 2), then drops 1.
  }
  EXPECT_EQ(log, (std::vector<int>{4, 5, 3, 2, 1}));
  EXPECT_EQ(c.getLevel(), 1u);
}

TEST(CDList, WithoutCleanUpDroppedElementsStillReleaseReferences)
{
  auto p = std::make_shared<int>(0);
  Context c;
  CDList<std::shared_ptr<int>> l(&c, false);
  l.push_back(p);
  c.push();
  for (int i = 0; i < 100; ++i) l.push_back(p);
  EXPECT_EQ(p.use_count(), 102);
  c.pop();
  EXPECT_EQ(p.use_count(), 2);
  EXPECT_EQ(l.size(), 1u);
  c.push();
  CDList<std::shared_ptr<int>> deeper(&c);  // made at level 1
  deeper.push_back(p);
  c.push();
  deeper.push_back(p);
  c.pop();
  EXPECT_EQ(deeper.size(), 1u);
  c.pop();
  EXPECT_TRUE(deeper.empty());  // its state at creation
  EXPECT_EQ(p.use_count(), 2);
}

/** Logs like LogCleanUp, but throws once when it meets `d_throwOn`. */
struct ThrowingCleanUp
{
  std::vector<int>* d_log;
  int d_throwOn;
  void operator()(int& x)
  {
    d_log->push_back(x);
    if (x == d_throwOn)
    {
      d_throwOn = -1;
      throw std::runtime_error("clean-up failed");
    }
  }
};

TEST(CDList, PopInterruptedByAThrowingCleanUpCanBeRepeated)
{
  std::vector<int> log;
  Context c;
  CDList<int, ThrowingCleanUp> l(&c, true, ThrowingCleanUp{&log, 3});
  CDO<int> x(&c, 0);
  l.push_back(1);
  c.push();
  l.push_back(2);
  l.push_back(3);
  x = 5;
  EXPECT_THROW(c.pop(), std::runtime_error);
  EXPECT_EQ(c.getLevel(), 1u);
  EXPECT_EQ(x.get(), 0);  // restored before the list threw
  c.pop();
  EXPECT_EQ(c.getLevel(), 0u);
  EXPECT_EQ(log, (std::vector<int>{3, 3, 2}));
  EXPECT_EQ(std::vector<int>(l.begin(), l.end()), std::vector<int>{1});
  c.push();  // the context works as before
  l.push_back(4);
  c.pop();
  EXPECT_EQ(l.size(), 1u);
}

TEST(CDQueue, PopRestoresFrontAndContents)
{
  Context c;
  CDQueue<int> q(&c);
  q.push(1);
  q.push(2);
  c.push();
  q.pop();
  q.push(3);
  EXPECT_EQ(q.front(), 2);
  EXPECT_EQ(q.back(), 3);
  EXPECT_EQ(q.size(), 2u);
  c.push();
  q.pop();
  q.pop();
  EXPECT_TRUE(q.empty());
  c.pop();
  EXPECT_EQ(std::vector<int>(q.begin(), q.end()), (std::vector<int>{2, 3}));
  c.pop();
  EXPECT_EQ(std::vector<int>(q.begin(), q.end()), (std::vector<int>{1, 2}));
}

TEST(CDQueue, DrainingDropsTheEntriesAppendedSinceTheLastSave)
{
  std::vector<int> log;
  Context c;
  CDQueue<int, LogCleanUp> q(&c, true, LogCleanUp{&log});
  q.push(1);
  c.push();
  q.push(2);  // saves (length 1, front 0)
  q.push(3);
  q.pop();
  q.pop();
  EXPECT_TRUE(log.empty());
  q.pop();  // empty now: 2 and 3 were appended at this level and are dropped
  EXPECT_EQ(log, (std::vector<int>{3, 2}));
  EXPECT_TRUE(q.empty());
  q.push(4);
  EXPECT_EQ(q.front(), 4);
  c.pop();
  EXPECT_EQ(log, (std::vector<int>{3, 2, 4}));
  EXPECT_EQ(q.front(), 1);
  EXPECT_EQ(q.size(), 1u);
}

}  // namespace
}  // namespace quzo::context
