/* CDO: one save per level, restore on pop, objects made at deeper levels. */
#include "context/cdo.h"

#include <gtest/gtest.h>

#include <memory>

namespace quzo::context
{
namespace
{

TEST(CDO, PopRestoresTheValueOfTheMatchingPush)
{
  Context c;
  CDO<int> x(&c, 1);
  x = 2;  // at level 0: never undone
  c.push();
  x = 3;
  x.set(4);
  c.push();
  c.push();
  x = 5;
  c.pop();
  EXPECT_EQ(x.get(), 4);
  c.pop();
  EXPECT_EQ(x.get(), 4);
  c.pop();
  EXPECT_EQ(x.get(), 2);
  const int& r = x;
  EXPECT_EQ(r, 2);
}

TEST(CDO, ObjectsMadeAtDeeperLevelsBelongToTheBottomLevel)
{
  Context c;
  c.push();
  c.push();
  CDO<int> neverWritten(&c, 10);
  CDO<int> x(&c, 1);
  x = 5;  // level 2
  c.push();
  c.push();
  x = 7;  // level 4
  c.popto(3);
  EXPECT_EQ(x.get(), 5);
  c.popto(1);
  EXPECT_EQ(x.get(), 1);  // the value it had at creation
  x = 8;                  // level 1
  c.popto(0);
  EXPECT_EQ(x.get(), 1);
  EXPECT_EQ(neverWritten.get(), 10);
}

TEST(CDO, SavedValuesHoldReferencesUntilRestoredOrDestroyed)
{
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  Context c;
  auto x = std::make_unique<CDO<std::shared_ptr<int>>>(&c, a);
  c.push();
  *x = b;  // saves a
  c.push();
  *x = nullptr;  // saves b
  EXPECT_EQ(a.use_count(), 2);
  EXPECT_EQ(b.use_count(), 2);
  c.pop();
  EXPECT_EQ(x->get(), b);
  // Destroyed at level 1: the save of a is released, the context keeps
  // working without the object.
  x.reset();
  EXPECT_EQ(a.use_count(), 1);
  EXPECT_EQ(b.use_count(), 1);
  c.push();
  c.popto(0);
}

}  // namespace
}  // namespace quzo::context
