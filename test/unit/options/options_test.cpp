/* The options object: initial values, flags, records and copying. */
#include "options/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include <unistd.h>

#include "options/io_utils.h"
#include "options/options_by_name.h"

namespace quzo::internal
{
namespace
{

/** The names of the options whose set-by-user flag is on. */
std::vector<std::string> flagsSet(const Options& o)
{
  std::vector<std::string> set;
#define QUZO_OPTION(module, field, name, Kind, Type, initial, minimum, \
                    maximum, category, step)                           \
  if (o.module.field##WasSetByUser) set.push_back(name);
#define QUZO_FIELD(module, field, Type, initial) \
  if (o.module.field##WasSetByUser) set.push_back(#field);
#include "options/all_options.def"
  return set;
}

TEST(Options, FreshObjectHasInitialValuesAndNoFlags)
{
  Options o;
  EXPECT_TRUE(flagsSet(o).empty());
  struct Case
  {
    const char* name;
    const char* value;
  } cases[] = {
      {"incremental", "true"},
      {"verbosity", "0"},
      {"tlimit", "0"},
      {"rlimit-per", "0"},
      {"stats", "false"},
      {"lang", "LANG_AUTO"},
      {"in", "stdin"},
      {"out", "stdout"},
      {"err", "stderr"},
      {"write-partitions-to", "stdout"},
      {"output-lang", "LANG_AUTO"},
      {"dag-thresh", "1"},
      {"expr-depth", "-1"},
      {"random-freq", "0.000000"},
      {"restart-int-inc", "3.000000"},
      {"sat-solver", "minisat"},
      {"bv-sat-solver", "cadical"},
      {"decision", "internal"},
      {"simplification", "batch"},
      {"produce-models", "false"},
      {"produce-assertions", "true"},
      {"proof-mode", "off"},
      {"unsat-cores-mode", "off"},
      {"timeout-core-timeout", "10000"},
      {"proof-format-mode", "wuf"},
      {"parsing-mode", "default"},
      {"strings-alpha-card", "196608"},
      {"maxCutsInContext", "65535"},
      {"replay-num-err-penalty", "4194304"},
      {"standard-effort-variable-order-pivots", "-1"},
      {"quant-dsplit", "default"},
      {"filename", ""},
      {"filesystem-access", "true"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(options::get(o, c.name), c.value) << c.name;
  }
  EXPECT_DOUBLE_EQ(o.prop.varActivityDecay, 0.95);
  EXPECT_DOUBLE_EQ(o.prop.clauseActivityDecay, 0.999);
  EXPECT_TRUE(o.base.outputTagSet.none());
  EXPECT_TRUE(o.base.resourceWeights.empty());
  EXPECT_TRUE(std::is_empty_v<options::BooleansRecord>);
  EXPECT_TRUE(std::is_empty_v<options::BuiltinRecord>);
}

TEST(Options, ViewsAndWritersReachTheSameRecord)
{
  Options o;
  EXPECT_EQ(&o.smt, &o.write_smt());
  o.write_smt().produceModels = true;
  EXPECT_TRUE(o.smt.produceModels);
  EXPECT_FALSE(o.smt.produceModelsWasSetByUser);
  EXPECT_EQ(options::get(o, "produce-models"), "true");
}

TEST(Options, CopyValuesCopiesValuesAndFlags)
{
  Options a, b;
  options::set(a, "produce-models", "true");
  options::set(a, "dag-thresh", "4");
  options::set(a, "rweight", "x=3");
  options::set(a, "output", "inst");
  a.write_prop().varActivityDecay = 0.5;
  const options::SmtRecord* smtRecord = &b.smt;
  b.copyValues(a);
  EXPECT_EQ(&b.smt, smtRecord);
  EXPECT_TRUE(b.smt.produceModels);
  EXPECT_TRUE(b.smt.produceModelsWasSetByUser);
  EXPECT_EQ(b.printer.dagThresh, 4);
  EXPECT_EQ(b.base.resourceWeights, std::vector<std::string>{"x=3"});
  EXPECT_TRUE(
      b.base.outputTagSet.test(static_cast<size_t>(options::OutputTag::INST)));
  EXPECT_DOUBLE_EQ(b.prop.varActivityDecay, 0.5);
  EXPECT_EQ(flagsSet(b), flagsSet(a));
  // The handlers stay bound to b: a handler run through b changes b only.
  options::set(b, "stats-all", "true");
  EXPECT_TRUE(b.base.stats);
  EXPECT_FALSE(a.base.stats);
  options::ioutils::setDefaultDagThresh(1);
}

TEST(Options, CopyValuesOntoItselfChangesNothing)
{
  Options a;
  options::set(a, "seed", "7");
  a.copyValues(a);
  EXPECT_EQ(options::get(a, "seed"), "7");
  EXPECT_TRUE(a.driver.seedWasSetByUser);
}

TEST(Options, CopiesShareAnOpenedFile)
{
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() /
                  ("quzo_options_copy_" + std::to_string(::getpid()));
  {
    Options b;
    {
      Options a;
      options::set(a, "out", file.string());
      b.copyValues(a);
      a.base.out.getStream() << "from a ";
    }
    EXPECT_EQ(options::get(b, "out"), file.string());
    b.base.out.getStream() << "from b";
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "from a from b");
  fs::remove(file);
}

}  // namespace
}  // namespace quzo::internal
