/*
 * Stat and Statistics: typed getters, visibility filters, snapshots and
 * text.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "interface/quzo_statistics.h"
#include "interface_test.h"
#include "util/statistics_registry.h"
#include "util/statistics_stats.h"

namespace quzo::test
{
namespace
{

TEST(StatisticsTest, StatGettersCheckPresenceThenType)
{
  Stat none;
  EXPECT_FALSE(none.isInt() || none.isDouble() || none.isString() ||
               none.isHistogram());
  EXPECT_API_THROW(none.getInt(), QUZOApiRecoverableException,
                   "Stat holds no value");
  EXPECT_API_THROW(none.getHistogram(), QUZOApiRecoverableException,
                   "Stat holds no value");
  Stat i(false, false, Stat::StatData(int64_t{5}));
  EXPECT_EQ(i.getInt(), 5);
  EXPECT_API_THROW(i.getDouble(), QUZOApiRecoverableException,
                   "expected Stat of type double.");
  Stat d(true, true, Stat::StatData(0.5));
  EXPECT_TRUE(d.isInternal());
  EXPECT_TRUE(d.isDefault());
  EXPECT_API_THROW(d.getInt(), QUZOApiRecoverableException,
                   "expected Stat of type int64_t.");
  EXPECT_API_THROW(d.getString(), QUZOApiRecoverableException,
                   "expected Stat of type std::string.");
  EXPECT_API_THROW(d.getHistogram(), QUZOApiRecoverableException,
                   "expected Stat of type histogram.");
  /* Copies are deep; assigning a Stat without a value removes the value. */
  Stat copy = i;
  EXPECT_EQ(copy.getInt(), 5);
  copy = none;
  EXPECT_FALSE(copy.isInt());
  Stat& self = i;
  i = self;
  EXPECT_EQ(i.getInt(), 5);
}

TEST(StatisticsTest, ValueTexts)
{
  EXPECT_EQ(Stat(false, false, Stat::StatData(0.5)).toString(), "0.5");
  std::stringstream fixed;
  fixed << std::fixed << std::setprecision(3)
        << Stat(false, false, Stat::StatData(0.5));
  EXPECT_EQ(fixed.str(), "0.500");
  EXPECT_EQ(Stat(false, false, Stat::StatData(int64_t{-3})).toString(), "-3");
  EXPECT_EQ(Stat(false, false, Stat::StatData(std::string("12ms"))).toString(),
            "12ms");
  std::map<std::string, uint64_t> h{{"b", 2}, {"a", 1}};
  EXPECT_EQ(Stat(false, false, Stat::StatData(h)).toString(),
            "{ a: 1, b: 2 }");
  EXPECT_EQ(Stat(false, false, Stat::StatData(std::map<std::string, uint64_t>{}))
                .toString(),
            "{  }");
}

/* a internal, b default, c neither, d both. */
TEST(StatisticsTest, SnapshotAndVisibility)
{
  internal::StatisticsRegistry reg;
  reg.registerInt("a", true) += 1;
  reg.registerInt("b", false);
  reg.registerString("c", false) = "text";
  reg.registerInt("d", true);
  Statistics stats(reg);
  /* The snapshot does not follow the registry. */
  reg.registerInt("c2", false) += 4;

  auto visit = [&](bool internal, bool defaulted) {
    std::string names;
    for (auto it = stats.begin(internal, defaulted); it != stats.end(); ++it)
    {
      names += it->first;
    }
    return names;
  };
  EXPECT_EQ(visit(false, false), "c");
  EXPECT_EQ(visit(true, false), "ac");
  EXPECT_EQ(visit(false, true), "bc");
  EXPECT_EQ(visit(true, true), "abcd");
  EXPECT_EQ(stats.get("d").isDefault(), true);
  EXPECT_EQ(stats.get("a").getInt(), 1);
  EXPECT_EQ(stats.get("c").getString(), "text");
  EXPECT_API_THROW(stats.get("c2"), QUZOApiRecoverableException,
                   "no statistic with name \"c2\" exists.");
  EXPECT_EQ(stats.toString(), "a = 1\nb = 0\nc = text\nd = 0\n");
  /* Positions decide equality, not flags; stepping back skips too. */
  auto it = stats.begin(true, true);
  ++it;
  auto shown = stats.begin(false, true);
  EXPECT_EQ(it, shown);
  auto c = stats.begin(true, false);
  ++c;
  EXPECT_EQ(c->first, "c");
  --c;
  EXPECT_EQ(c->first, "a");

  internal::StatisticsRegistry empty;
  Statistics none(empty);
  EXPECT_EQ(none.begin(), none.end());
  EXPECT_EQ(none.toString(), "");
}

}  // namespace
}  // namespace quzo::test
