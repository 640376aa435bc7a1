/* The statistics registry and its values: registration rules, histograms,
 * timers, references, sizes, exporting and printing. */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

#include "util/statistics_registry.h"

namespace quzo::internal
{
namespace
{

enum class Color : int32_t
{
  RED = -2,
  GREEN = 0,
  BLUE = 5,
};

const char* toString(Color c)
{
  switch (c)
  {
    case Color::RED:
      return "red";
    case Color::GREEN:
      return "green";
    case Color::BLUE:
      return "blue";
  }
  return "?Color?";
}

/** Runs printSafe of a registry or a value into a temporary file. */
template <class T>
std::string printedSafely(const T& t)
{
  FILE* f = std::tmpfile();
  EXPECT_TRUE(t.printSafe(fileno(f)));
  std::rewind(f);
  std::string s;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
  {
    s += static_cast<char>(c);
  }
  std::fclose(f);
  return s;
}

std::string printed(const StatisticBaseValue& v)
{
  std::ostringstream os;
  writeStatisticValue(os, v);
  return os.str();
}

TEST(StatisticsRegistry, FindOrCreateAndsTheInternalFlag)
{
  StatisticsRegistry reg(false, false, false);
  // (first flag, second flag) -> stored flag
  const bool table[4][3] = {
      {true, true, true},
      {true, false, false},
      {false, true, false},
      {false, false, false},
  };
  for (int i = 0; i < 4; ++i)
  {
    std::string n = "int" + std::to_string(i);
    StatisticInt a = reg.registerInt(n, table[i][0]);
    ++a;
    StatisticInt b = reg.registerInt(n, table[i][1]);
    ++b;
    EXPECT_EQ(a.get(), 2) << "the same statistic keeps counting";
    EXPECT_EQ(reg.get(n)->d_internal, table[i][2]);

    std::string t = "timer" + std::to_string(i);
    reg.registerTimer(t, table[i][0]);
    reg.registerTimer(t, table[i][1]);
    EXPECT_EQ(reg.get(t)->d_internal, table[i][2]);
  }
  // Histograms are found unchanged.
  reg.registerHistogram<Color>("h", false) << Color::RED;
  StatisticHistogram<Color> h = reg.registerHistogram<Color>("h", true);
  EXPECT_FALSE(reg.get("h")->d_internal);
  EXPECT_EQ(h.getCount(Color::RED), 1u);
  EXPECT_TRUE(reg.registerHistogram<Color>("h2")->d_internal);
}

TEST(StatisticsRegistry, NameTakenByAnotherTypeIsAnError)
{
  StatisticsRegistry reg(false, false, false);
  reg.registerInt("x", false);
  EXPECT_THROW(reg.registerTimer("x", true), Exception);
  EXPECT_THROW(reg.registerHistogram<uint32_t>("x"), Exception);
  reg.registerHistogram<Color>("h");
  EXPECT_THROW(reg.registerHistogram<uint32_t>("h"), Exception);
  // The failed request left the flag alone.
  EXPECT_FALSE(reg.get("x")->d_internal);
}

TEST(StatisticValues, ExportsAndDefaults)
{
  StatisticsRegistry reg(false, false, false);
  StatisticInt i = reg.registerInt("i", false);
  StatisticString s = reg.registerString("s", false);
  StatisticAverage a = reg.registerAverage("a", false);
  StatisticHistogram<Color> h = reg.registerHistogram<Color>("h");
  for (const char* n : {"i", "s", "a", "h"})
  {
    EXPECT_TRUE(reg.get(n)->isDefault()) << n;
  }
  i += 5;
  i.maxAssign(3);
  i.maxAssign(9);
  i.minAssign(7);
  s = "file.smt2";
  a << 1.0 << 2.0;
  h << Color::BLUE << Color::RED << Color::BLUE;
  EXPECT_EQ(reg.get("i")->getViewer(), StatExportData(int64_t{7}));
  EXPECT_EQ(reg.get("s")->getViewer(), StatExportData("file.smt2"));
  EXPECT_EQ(reg.get("a")->getViewer(), StatExportData(1.5));
  EXPECT_EQ(
      reg.get("h")->getViewer(),
      StatExportData(std::map<std::string, uint64_t>{{"blue", 2}, {"red", 1}}));
  for (const char* n : {"i", "s", "a", "h"})
  {
    EXPECT_FALSE(reg.get(n)->isDefault()) << n;
  }
  i = 0;
  EXPECT_TRUE(reg.get("i")->isDefault());

  EXPECT_EQ(printed(*reg.get("i")), "0");
  EXPECT_EQ(printed(*reg.get("s")), "file.smt2");
  EXPECT_EQ(printed(*reg.get("a")), "1.5");
  EXPECT_EQ(printed(*reg.get("h")), "{ red: 1, blue: 2 }");
}

TEST(StatisticHistogramValue, GrowsBothWaysAndPrintsInValueOrder)
{
  StatisticHistogramValue<int32_t> h(true);
  EXPECT_EQ(printedSafely(h), "{  }");
  std::ostringstream empty;
  h.print(empty);
  EXPECT_EQ(empty.str(), "{  }");

  // Keys arrive out of order, below the first key, and far from the others
  // (beyond the dense window, into the side table).
  const int32_t keys[] = {10, 12, 7, 10, -3, 1 << 30, -(1 << 30), 12, 10};
  for (int32_t k : keys) h.add(k);
  const char* expected =
      "{ -1073741824: 1, -3: 1, 7: 1, 10: 3, 12: 2, 1073741824: 1 }";
  std::ostringstream os;
  h.print(os);
  EXPECT_EQ(os.str(), expected);
  EXPECT_EQ(printedSafely(h), expected);
  EXPECT_EQ(h.getCount(10), 3u);
  EXPECT_EQ(h.getCount(11), 0u);
  EXPECT_EQ(h.getCount(1 << 30), 1u);
  EXPECT_EQ(h.getCount(5), 0u);
  auto m = std::get<3>(h.getViewer());
  EXPECT_EQ(m.size(), 6u);
  EXPECT_EQ(m["-3"], 1u);
  EXPECT_EQ(m.count("11"), 0u) << "zero counts are left out";
}

TEST(StatisticTimer, StartStopAndScopes)
{
  StatisticsRegistry reg(false, false, false);
  StatisticTimer t = reg.registerTimer("t", false);
  EXPECT_TRUE(reg.get("t")->isDefault());
  {
    ScopedStatisticTimer outer(t);
    EXPECT_TRUE(t.isRunning());
    EXPECT_FALSE(reg.get("t")->isDefault()) << "a running timer has a value";
    {
      // Re-entry allowed: the inner scope leaves the running timer alone.
      ScopedStatisticTimer inner(t, true);
    }
    EXPECT_TRUE(t.isRunning());
  }
  EXPECT_FALSE(t.isRunning());
  const std::string text = std::get<2>(reg.get("t")->getViewer());
  EXPECT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(text.size() - 2), "ms");
  EXPECT_EQ(text.substr(0, text.size() - 2),
            std::to_string(t.getMilliseconds()));
  EXPECT_EQ(printed(*reg.get("t")), text);
  EXPECT_EQ(printedSafely(*reg.get("t")), text);
  {
    ScopedStatisticTimer again(t, true);
    EXPECT_TRUE(t.isRunning()) << "not running before, so this scope starts it";
  }
  EXPECT_FALSE(t.isRunning());
}

TEST(StatisticReference, FollowsTheCounterUntilCommitted)
{
  StatisticsRegistry reg(false, false, false);
  int64_t counter = 0;
  {
    StatisticReference<int64_t> ref = reg.registerReference<int64_t>("r");
    EXPECT_TRUE(reg.get("r")->isDefault());
    ref.set(counter);
    counter = 4;
    EXPECT_EQ(reg.get("r")->getViewer(), StatExportData(int64_t{4}));
    // Moving the handle does not commit.
    StatisticReference<int64_t> moved = std::move(ref);
    counter = 6;
    EXPECT_EQ(reg.get("r")->getViewer(), StatExportData(int64_t{6}));
    counter = 8;
  }
  counter = 100;
  EXPECT_EQ(reg.get("r")->getViewer(), StatExportData(int64_t{8}))
      << "destroying the handle committed the last value";

  unsigned small = 3;
  StatisticReference<unsigned> u = reg.registerReference<unsigned>("u");
  u.set(small);
  u.reset();
  small = 9;
  EXPECT_EQ(printed(*reg.get("u")), "3");
}

TEST(StatisticSize, ReportsTheContainerAndKeepsItsLastSize)
{
  StatisticsRegistry reg(false, false, false);
  std::vector<int> v;
  {
    StatisticSize<std::vector<int>> size = reg.registerSize("sz", true, v);
    EXPECT_TRUE(reg.get("sz")->isDefault());
    v = {1, 2, 3};
    EXPECT_EQ(reg.get("sz")->getViewer(), StatExportData(int64_t{3}));
  }
  v.clear();
  EXPECT_EQ(reg.get("sz")->getViewer(), StatExportData(int64_t{3}));
  EXPECT_FALSE(reg.get("sz")->isDefault());
}

TEST(StatisticsRegistry, PrintingFollowsTheDisplaySettings)
{
  struct Case
  {
    bool internal, all;
    const char* lines;
  };
  const Case cases[] = {
      {false, false, "pub = 2\n"},
      {true, false, "hist = { green: 1 }\nint = 1\npub = 2\n"},
      {false, true, "pub = 2\npubZero = 0\n"},
      {true, true,
       "hist = { green: 1 }\nint = 1\nintZero = 0\npub = 2\npubZero = 0\n"},
  };
  for (const Case& c : cases)
  {
    StatisticsRegistry reg(c.internal, c.all, false);
    reg.registerInt("pub", false) += 2;
    reg.registerInt("pubZero", false);
    ++reg.registerInt("int", true);
    reg.registerInt("intZero", true);
    reg.registerHistogram<Color>("hist") << Color::GREEN;
    std::ostringstream os;
    reg.print(os);
    EXPECT_EQ(os.str(), c.lines) << c.internal << c.all;
    EXPECT_EQ(printedSafely(reg), c.lines);
  }
}

TEST(StatisticsRegistry, IteratesInNameOrder)
{
  StatisticsRegistry reg(false, false, false);
  for (const char* n : {"b::x", "a::y", "c", "a::x"}) reg.registerInt(n, false);
  std::vector<std::string> names;
  for (const auto& [name, value] : reg) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"a::x", "a::y", "b::x", "c"}));
}

TEST(StatisticsRegistry, PrintDiffShowsChangesSinceTheSnapshot)
{
  StatisticsRegistry reg(false, true, false);
  reg.registerInt("a", false);
  StatisticInt b = reg.registerInt("b", false);
  std::ostringstream all;
  reg.printDiff(all);
  EXPECT_EQ(all.str(), "a = 0\nb = 0\n") << "no snapshot: everything";
  reg.storeSnapshot();
  ++b;
  reg.registerString("c", false) = "new";
  std::ostringstream diff;
  reg.printDiff(diff);
  EXPECT_EQ(diff.str(), "b = 1\nc = new\n");
  reg.storeSnapshot();
  std::ostringstream none;
  reg.printDiff(none);
  EXPECT_EQ(none.str(), "");
}

TEST(StatisticsRegistry, PrintSafeReportsAFailedWrite)
{
  StatisticsRegistry reg(true, true, false);
  reg.registerInt("x", false);
  EXPECT_FALSE(reg.printSafe(-1));
}

void addColorStatistic(StatisticsRegistry& reg)
{
  reg.registerHistogram<Color>("quzo::COLOR", false);
}

TEST(StatisticsRegistry, CommonStatistics)
{
  StatisticsRegistry::setCommonStatisticsHook(addColorStatistic);
  StatisticsRegistry reg(false, false, true);
  StatisticsRegistry::setCommonStatisticsHook(nullptr);
  std::vector<std::string> names;
  for (const auto& [name, value] : reg)
  {
    names.push_back(name);
    EXPECT_FALSE(value->d_internal) << name;
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"driver::filename", "global::totalTime",
                                      "quzo::COLOR"}));
  // A later internal registration keeps them public.
  reg.registerTimer("global::totalTime", true);
  EXPECT_FALSE(reg.get("global::totalTime")->d_internal);

  StatisticsRegistry bare(false, false, false);
  EXPECT_EQ(bare.begin(), bare.end());
}

}  // namespace
}  // namespace quzo::internal
