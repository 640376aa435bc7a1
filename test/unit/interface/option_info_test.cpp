/*
 * OptionInfo: typed getters and text.
 */
#include <gtest/gtest.h>

#include "interface/quzo_option_info.h"
#include "interface_test.h"

namespace quzo::test
{
namespace
{

OptionInfo info(const std::string& name, decltype(OptionInfo::valueInfo) v,
                bool setByUser = false,
                std::vector<std::string> aliases = {})
{
  OptionInfo oi;
  oi.name = name;
  oi.aliases = std::move(aliases);
  oi.setByUser = setByUser;
  oi.valueInfo = std::move(v);
  return oi;
}

TEST(OptionInfoTest, GettersRefuseOtherKinds)
{
  OptionInfo b = info("b", OptionInfo::ValueInfo<bool>{false, true});
  OptionInfo s = info("s", OptionInfo::ValueInfo<std::string>{"", "x"});
  OptionInfo i = info("i", OptionInfo::NumberInfo<int64_t>{1, -2, {}, {}});
  OptionInfo u = info("u", OptionInfo::NumberInfo<uint64_t>{1, 2, {}, {}});
  OptionInfo d = info("d", OptionInfo::NumberInfo<double>{1, 0.5, {}, {}});
  OptionInfo m = info("m", OptionInfo::ModeInfo("a", "b", {"a", "b"}));
  EXPECT_TRUE(b.boolValue());
  EXPECT_EQ(s.stringValue(), "x");
  EXPECT_EQ(i.intValue(), -2);
  EXPECT_EQ(u.uintValue(), 2u);
  EXPECT_EQ(d.doubleValue(), 0.5);
  EXPECT_API_THROW(u.intValue(), QUZOApiRecoverableException,
                   "u is not an int option");
  EXPECT_API_THROW(i.uintValue(), QUZOApiRecoverableException,
                   "i is not a uint option");
  EXPECT_API_THROW(s.boolValue(), QUZOApiRecoverableException,
                   "s is not a bool option");
  EXPECT_API_THROW(m.stringValue(), QUZOApiRecoverableException,
                   "m is not a string option");
  EXPECT_API_THROW(b.doubleValue(), QUZOApiRecoverableException,
                   "b is not a double option");
}

TEST(OptionInfoTest, Text)
{
  const std::pair<OptionInfo, std::string> rows[] = {
      {info("v", OptionInfo::VoidInfo{}), "OptionInfo{ v | void }"},
      {info("b", OptionInfo::ValueInfo<bool>{false, true}),
       "OptionInfo{ b | bool | true | default false }"},
      {info("s", OptionInfo::ValueInfo<std::string>{"d", ""}, true, {"a", "b"}),
       "OptionInfo{ s | set by user, a, b | string | \"\" | default \"d\" }"},
      {info("n", OptionInfo::NumberInfo<int64_t>{5, 5, 0, 10}),
       "OptionInfo{ n | int64_t | 5 | default 5 | 0 <= x <= 10 }"},
      {info("n", OptionInfo::NumberInfo<int64_t>{5, 5, 0, {}}),
       "OptionInfo{ n | int64_t | 5 | default 5 | 0 <= x }"},
      {info("n", OptionInfo::NumberInfo<uint64_t>{5, 7, {}, 10}),
       "OptionInfo{ n | uint64_t | 7 | default 5 | x <= 10 }"},
      {info("n", OptionInfo::NumberInfo<double>{0.5, 1.25, {}, {}}),
       "OptionInfo{ n | double | 1.25 | default 0.5 }"},
      {info("m", OptionInfo::ModeInfo("a", "b", {"a", "b", "c"})),
       "OptionInfo{ m | mode | b | default a | modes: a, b, c }"},
  };
  for (const auto& [oi, text] : rows)
  {
    EXPECT_EQ(oi.toString(), text);
    std::stringstream ss;
    ss << oi;
    EXPECT_EQ(ss.str(), text);
  }
}

}  // namespace
}  // namespace quzo::test
