/* Option descriptions: lookup, the value kinds, defaults, bounds and modes. */
#include "options/option_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "options/option_exception.h"
#include "options/options.h"
#include "options/options_by_name.h"

namespace quzo::internal::options
{
namespace
{

using Category = OptionInfo::Category;

template <class T>
const T& alt(const OptionInfo& info)
{
  EXPECT_TRUE(std::holds_alternative<T>(info.valueInfo))
      << info.name << " holds alternative " << info.valueInfo.index();
  static const T s_empty{};
  const T* v = std::get_if<T>(&info.valueInfo);
  return v == nullptr ? s_empty : *v;
}

const OptionInfo::ModeInfo& modeOf(const OptionInfo& info)
{
  EXPECT_EQ(info.valueInfo.index(), 6u) << info.name;
  return std::get<OptionInfo::ModeInfo>(info.valueInfo);
}

TEST(OptionInfo, AliasesLeadToTheOptionsOwnRecord)
{
  Options opts;
  OptionInfo d = getInfo(opts, "decision-mode");
  EXPECT_EQ(d.name, "decision");
  EXPECT_EQ(d.aliases, std::vector<std::string>{"decision-mode"});
  EXPECT_EQ(d.category, Category::COMMON);
  EXPECT_EQ(modeOf(d).defaultValue, "internal");
  EXPECT_EQ(modeOf(d).modes, (std::vector<std::string>{
                                 "internal", "justification", "stoponly"}));

  OptionInfo err = getInfo(opts, "diagnostic-output-channel");
  EXPECT_EQ(err.name, "err");
  EXPECT_EQ(err.aliases, std::vector<std::string>{"diagnostic-output-channel"});
  EXPECT_EQ(err.category, Category::EXPERT);
  EXPECT_EQ(err.valueInfo.index(), 0u);
  EXPECT_FALSE(err.setByUser);
  set(opts, "err", "stdout");
  EXPECT_TRUE(getInfo(opts, "err").setByUser);

  OptionInfo f = getInfo(opts, "random-frequency");
  EXPECT_EQ(f.name, "random-freq");
  EXPECT_EQ(f.aliases, std::vector<std::string>{"random-frequency"});
  const auto& n = alt<OptionInfo::NumberInfo<double>>(f);
  EXPECT_EQ(n.defaultValue, 0.0);
  EXPECT_EQ(n.minimum, 0.0);
  EXPECT_EQ(n.maximum, 1.0);

  EXPECT_EQ(getInfo(opts, "seed").aliases,
            std::vector<std::string>{"random-seed"});
  EXPECT_TRUE(getInfo(opts, "incremental").aliases.empty());
}

TEST(OptionInfo, UnknownNamesRaiseTheOptionError)
{
  Options opts;
  for (const char* name : {"Decision", "--decision", "", "maxcutsincontext",
                           "decision ", "no-such-option"})
  {
    try
    {
      getInfo(opts, name);
      ADD_FAILURE() << "accepted '" << name << "'";
    }
    catch (const OptionException& e)
    {
      EXPECT_EQ(e.getMessage(),
                std::string("Error in option parsing: Unrecognized option key "
                            "or setting: ") +
                    name);
    }
  }
  EXPECT_EQ(getInfo(opts, "maxCutsInContext").name, "maxCutsInContext");
}

TEST(OptionInfo, NumberBoundsAndDefaults)
{
  Options opts;
  struct Case
  {
    const char* name;
    size_t index;
    double def;
    std::optional<double> min, max;
    Category category;
  };
  const Case cases[] = {
      {"expr-depth", 3, -1, -1, {}, Category::COMMON},
      {"dag-thresh", 3, 1, 0, {}, Category::COMMON},
      {"approx-branch-depth", 3, 200, {}, {}, Category::EXPERT},
      {"bvand-integer-granularity", 4, 1, 1, 8, Category::EXPERT},
      {"seed", 4, 0, {}, {}, Category::COMMON},
      {"strings-alpha-card", 4, 196608, {}, 196608, Category::EXPERT},
      {"strings-model-max-len", 4, 65536, {}, 2147483647.0, Category::EXPERT},
      {"proof-pedantic", 4, 0, {}, 100, Category::EXPERT},
      {"deep-restart-factor", 5, 3.0, 0.0, 1000.0, Category::EXPERT},
      {"restart-int-inc", 5, 3.0, 0.0, {}, Category::EXPERT},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OptionInfo info = getInfo(opts, c.name);
    EXPECT_EQ(info.category, c.category);
    ASSERT_EQ(info.valueInfo.index(), c.index);
    std::visit(
        [&](const auto& v)
        {
          using V = std::decay_t<decltype(v)>;
          if constexpr (requires { v.minimum; })
          {
            EXPECT_EQ(static_cast<double>(v.defaultValue), c.def);
            EXPECT_EQ(v.currentValue, v.defaultValue);
            EXPECT_EQ(v.minimum.has_value(), c.min.has_value());
            EXPECT_EQ(v.maximum.has_value(), c.max.has_value());
            if (v.minimum)
            {
              EXPECT_EQ(static_cast<double>(*v.minimum), *c.min);
            }
            if (v.maximum)
            {
              EXPECT_EQ(static_cast<double>(*v.maximum), *c.max);
            }
          }
          else
          {
            ADD_FAILURE() << typeid(V).name() << " is no number";
          }
        },
        info.valueInfo);
  }
}

TEST(OptionInfo, RecordIsASnapshotOfValueAndFlag)
{
  Options opts;
  OptionInfo before = getInfo(opts, "approx-branch-depth");
  set(opts, "approx-branch-depth", "5");
  OptionInfo after = getInfo(opts, "approx-branch-depth");
  const auto& b = alt<OptionInfo::NumberInfo<int64_t>>(before);
  const auto& a = alt<OptionInfo::NumberInfo<int64_t>>(after);
  EXPECT_EQ(b.currentValue, 200);
  EXPECT_FALSE(before.setByUser);
  EXPECT_EQ(a.currentValue, 5);
  EXPECT_EQ(a.defaultValue, 200);
  EXPECT_TRUE(after.setByUser);

  set(opts, "term-db-mode", "all");
  OptionInfo termDb = getInfo(opts, "term-db-mode");
  const auto& m = modeOf(termDb);
  EXPECT_EQ(m.currentValue, "all");
  EXPECT_EQ(m.defaultValue, "relevant");
  EXPECT_EQ(m.modes, (std::vector<std::string>{"all", "relevant"}));

  // Options without a value of their own never count as set.
  set(opts, "quiet", "true");
  OptionInfo quiet = getInfo(opts, "quiet");
  EXPECT_EQ(quiet.valueInfo.index(), 0u);
  EXPECT_FALSE(quiet.setByUser);
  EXPECT_EQ(quiet.category, Category::COMMON);
}

TEST(OptionInfo, ModeListsAndDefaults)
{
  Options opts;
  struct Case
  {
    const char* name;
    const char* def;
    std::vector<std::string> modes;
  };
  const Case cases[] = {
      {"arith-prop", "both", {"bi", "both", "none", "unate"}},
      {"bv-sat-solver",
       "cadical",
       {"cadical", "cryptominisat", "kissat", "minisat"}},
      {"tc-mode", "care-graph", {"care-graph"}},
      {"model-cores", "none", {"non-implied", "none", "simple"}},
      {"unsat-cores-mode", "off", {"assumptions", "off", "sat-proof"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OptionInfo info = getInfo(opts, c.name);
    const auto& m = modeOf(info);
    EXPECT_EQ(m.defaultValue, c.def);
    EXPECT_EQ(m.currentValue, c.def);
    EXPECT_EQ(m.modes, c.modes);
  }
}

TEST(OptionInfo, StringOptionsAndTheOtherCategory)
{
  Options opts;
  OptionInfo f = getInfo(opts, "filename");
  EXPECT_EQ(f.category, Category::OTHER);
  EXPECT_EQ(alt<OptionInfo::ValueInfo<std::string>>(f).defaultValue, "");
  set(opts, "filename", "x.smt2");
  OptionInfo g = getInfo(opts, "filename");
  EXPECT_EQ(alt<OptionInfo::ValueInfo<std::string>>(g).currentValue, "x.smt2");
  EXPECT_EQ(alt<OptionInfo::ValueInfo<std::string>>(g).defaultValue, "");
  EXPECT_TRUE(g.setByUser);
}

/**
 * Every name: the record names the option, agrees with the value that
 * reading the option by name gives, and on fresh options its current value
 * is its default. The counts per kind and category are the table's.
 */
TEST(OptionInfo, EveryRecordAgreesWithReadingByName)
{
  Options opts;
  std::map<size_t, size_t> perKind;
  std::map<Category, size_t> perCategory;
  size_t primaries = 0;
  for (const std::string& name : getNames())
  {
    SCOPED_TRACE(name);
    OptionInfo info = getInfo(opts, name);
    bool isAlias = info.name != name;
    if (isAlias)
    {
      EXPECT_NE(std::find(info.aliases.begin(), info.aliases.end(), name),
                info.aliases.end());
      continue;
    }
    ++primaries;
    ++perKind[info.valueInfo.index()];
    ++perCategory[info.category];
    EXPECT_FALSE(info.setByUser);
    std::string text;
    bool readable = true;
    try
    {
      text = get(opts, name);
    }
    catch (const OptionException&)
    {
      readable = false;
    }
    std::visit(
        [&](const auto& v)
        {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, OptionInfo::VoidInfo>)
          {
            return;
          }
          else
          {
            ASSERT_TRUE(readable);
            EXPECT_EQ(v.currentValue, v.defaultValue);
            if constexpr (std::is_same_v<V, OptionInfo::ValueInfo<bool>>)
            {
              EXPECT_EQ(text, v.currentValue ? "true" : "false");
            }
            else if constexpr (std::is_same_v<V,
                                              OptionInfo::NumberInfo<double>>)
            {
              EXPECT_EQ(std::stod(text), v.currentValue);
            }
            else if constexpr (std::is_same_v<V, OptionInfo::ModeInfo>)
            {
              EXPECT_EQ(text, v.currentValue);
              EXPECT_TRUE(std::is_sorted(v.modes.begin(), v.modes.end()));
              EXPECT_NE(
                  std::find(v.modes.begin(), v.modes.end(), v.defaultValue),
                  v.modes.end());
            }
            else if constexpr (std::is_same_v<
                                   V, OptionInfo::ValueInfo<std::string>>)
            {
              EXPECT_EQ(text, v.currentValue);
            }
            else
            {
              EXPECT_EQ(text, std::to_string(v.currentValue));
              if (v.minimum)
              {
                EXPECT_LE(*v.minimum, v.defaultValue);
              }
              if (v.maximum)
              {
                EXPECT_LE(v.defaultValue, *v.maximum);
              }
            }
          }
        },
        info.valueInfo);
  }
  EXPECT_EQ(primaries, 507u);
  EXPECT_EQ(perKind,
            (std::map<size_t, size_t>{
                {0, 11}, {1, 333}, {2, 2}, {3, 27}, {4, 38}, {5, 6}, {6, 90}}));
  EXPECT_EQ(perCategory[Category::COMMON], 41u);
  EXPECT_EQ(perCategory[Category::EXPERT], 327u);
  EXPECT_EQ(perCategory[Category::REGULAR], 138u);
  EXPECT_EQ(perCategory[Category::OTHER], 1u);
}

}  // namespace
}  // namespace quzo::internal::options
