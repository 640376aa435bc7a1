/*
 * S-expression text of get-info values: atoms, the statistics registry and
 * lists of option names and values.
 */
#include "smt/info_sexpr.h"

#include <gtest/gtest.h>

#include "util/statistics_stats.h"

namespace quzo::internal
{
namespace
{

TEST(InfoSExpr, AtomsAreBareOnlyForBooleansAndNumbers)
{
  struct Case
  {
    std::string in;
    std::string out;
  };
  std::vector<Case> cases = {
      {"42", "42"},
      {"-7", "-7"},
      {"3/4", "3/4"},
      {"true", "true"},
      {"false", "false"},
      {"1.5", "\"1.5\""},
      {"x y", "\"x y\""},
      {"a\"b", "\"a\"b\""},
      {"1/0", "\"1/0\""},
      {"", "\"\""},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(infoToSExpr(c.in), c.out) << c.in;
  }
}

TEST(InfoSExpr, ListsOfLists)
{
  EXPECT_EQ(infoToSExpr({{"a", "1"}, {"b", "false"}}),
            "((\"a\" 1) (\"b\" false))");
  EXPECT_EQ(infoToSExpr(std::vector<std::vector<std::string>>{}), "()");
  EXPECT_EQ(infoToSExpr(std::vector<std::vector<std::string>>{{}}), "(())");
}

TEST(InfoSExpr, StatisticsInNameOrder)
{
  StatisticsRegistry empty;
  EXPECT_EQ(infoToSExpr(empty.begin(), empty.end()), "()");
  StatisticsRegistry reg;
  StatisticInt n = reg.registerInt("z::count", false);
  n += 3;
  StatisticString s = reg.registerString("a::name", false);
  s = "x y";
  StatisticHistogram<int32_t> h = reg.registerHistogram<int32_t>("m::h");
  h << 2 << 2 << 5;
  EXPECT_EQ(infoToSExpr(reg.begin(), reg.end()),
            "((\"a::name\" x y) (\"m::h\" { 2: 2, 5: 1 }) (\"z::count\" 3))");
}

}  // namespace
}  // namespace quzo::internal
