/* Context levels, notification order, lifetimes, and the region allocator. */
#include "context/context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "context/cdo.h"
#include "context/context_memory_manager.h"

namespace quzo::context
{
namespace
{

TEST(Context, LevelsFollowPushPopAndPopto)
{
  Context c;
  EXPECT_EQ(c.getLevel(), 0u);
  for (uint32_t i = 1; i <= 5; ++i)
  {
    c.push();
    EXPECT_EQ(c.getLevel(), i);
  }
  c.pop();
  EXPECT_EQ(c.getLevel(), 4u);
  c.popto(7);  // above the current level: nothing happens
  EXPECT_EQ(c.getLevel(), 4u);
  c.popto(2);
  EXPECT_EQ(c.getLevel(), 2u);
  c.popto(0);
  EXPECT_EQ(c.getLevel(), 0u);
}

TEST(Context, ScopedPushRestoresLevelAndValues)
{
  Context c;
  CDO<int> x(&c, 1);
  {
    Context::ScopedPush outer(&c);
    x = 2;
    {
      Context::ScopedPush inner(&c);
      EXPECT_EQ(c.getLevel(), 2u);
      x = 3;
      c.push();  // left open: the scoped push pops it too
    }
    EXPECT_EQ(c.getLevel(), 1u);
    EXPECT_EQ(x.get(), 2);
  }
  EXPECT_EQ(c.getLevel(), 0u);
  EXPECT_EQ(x.get(), 1);
}

/** Appends its name to a log on every pop, and reads a value then. */
class Recorder : public ContextNotifyObj
{
 public:
  Recorder(Context* c, bool pre, std::string name,
           std::vector<std::string>* log, const CDO<int>* watched)
      : ContextNotifyObj(c, pre), d_name(name), d_log(log), d_watched(watched)
  {
  }
  std::unique_ptr<ContextNotifyObj> d_victim;  // destroyed when notified

 protected:
  void contextNotifyPop() override
  {
    d_log->push_back(d_watched == nullptr
                         ? d_name
                         : d_name + "=" + std::to_string(d_watched->get()));
    d_victim.reset();
  }

 private:
  std::string d_name;
  std::vector<std::string>* d_log;
  const CDO<int>* d_watched;
};

TEST(ContextNotifyObj, PrePopBeforeRestoreThenPostPopNewestFirst)
{
  Context c;
  CDO<int> x(&c, 0);
  std::vector<std::string> log;
  Recorder pre1(&c, true, "pre1", &log, &x);
  Recorder post1(&c, false, "post1", &log, &x);
  Recorder pre2(&c, true, "pre2", &log, &x);
  Recorder post2(&c, false, "post2", &log, &x);
  c.push();
  x = 5;
  c.pop();
  EXPECT_EQ(log, (std::vector<std::string>{"pre2=5", "pre1=5", "post2=0",
                                           "post1=0"}));
  log.clear();
  {
    Recorder temp(&c, false, "temp", &log, &x);
    c.push();
    c.pop();
  }
  c.push();
  c.pop();
  EXPECT_EQ(log, (std::vector<std::string>{"pre2=0", "pre1=0", "temp=0",
                                           "post2=0", "post1=0", "pre2=0",
                                           "pre1=0", "post2=0", "post1=0"}));
}

TEST(ContextNotifyObj, DestroyingTheNextObjectDuringNotificationIsSafe)
{
  Context c;
  CDO<int> x(&c, 0);
  std::vector<std::string> log;
  auto* older = new Recorder(&c, false, "older", &log, &x);
  Recorder newer(&c, false, "newer", &log, &x);
  newer.d_victim.reset(older);  // newer is notified first and deletes older
  c.push();
  c.pop();
  EXPECT_EQ(log, std::vector<std::string>{"newer=0"});
  c.push();
  c.pop();
  EXPECT_EQ(log, (std::vector<std::string>{"newer=0", "newer=0"}));
}

TEST(Context, DestructorPopsToLevelZeroAndUnlinksNotifyObjects)
{
  std::vector<std::string> log;
  auto c = std::make_unique<Context>();
  Recorder pre(c.get(), true, "pre", &log, nullptr);
  Recorder post(c.get(), false, "post", &log, nullptr);
  c->push();
  c->push();
  c.reset();  // the recorders outlive the context and unlink nothing later
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "post", "pre", "post"}));
}

#ifdef QUZO_ASSERTIONS
TEST(ContextDeathTest, DestroyedBeforeItsObjects)
{
  EXPECT_DEATH(
      {
        auto* c = new Context();
        new CDO<int>(c, 0);
        delete c;
      },
      "context was destroyed before the 1 context-dependent object");
}
#endif

TEST(ContextDeathTest, PopAtLevelZero)
{
  Context c;
  EXPECT_DEATH(c.pop(), "pop\\(\\) of a context at level 0");
}

TEST(ContextMemoryManager, RegionsAreReleasedAndReused)
{
  ContextMemoryManager m;
  m.push();
  std::vector<char*> first;
  for (int i = 0; i < 1000; ++i)
  {
    char* p = static_cast<char*>(m.allocate(40, 8));
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    for (int b = 0; b < 40; ++b) p[b] = char(i);
    first.push_back(p);
  }
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(first[i][39], char(i));
  void* big = m.allocate(ContextMemoryManager::kChunkSize * 3, 16);
  static_cast<char*>(big)[ContextMemoryManager::kChunkSize * 3 - 1] = 1;
  const size_t chunks = m.getChunkCount();
  EXPECT_GE(chunks, 3u);
  m.push();
  void* inner = m.allocate(1, 1);
  m.pop();
  EXPECT_EQ(m.allocate(1, 1), inner);  // the popped region is reused
  m.pop();
  m.push();
  EXPECT_EQ(m.allocate(40, 8), first[0]);
  for (int i = 0; i < 1000; ++i) m.allocate(40, 8);
  EXPECT_EQ(m.getChunkCount(), chunks);  // spare chunks, no new ones
  m.pop();
  EXPECT_EQ(m.getDepth(), 0u);
  for (size_t align : {1, 2, 4, 8, 16})
  {
    m.push();
    m.allocate(3, 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m.allocate(5, align)) % align, 0u);
    m.pop();
  }
}

}  // namespace
}  // namespace quzo::context
