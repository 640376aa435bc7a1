/* Mode enumerations: option strings, parsing, errors and help texts. */
#include "options/modes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/exception.h"

namespace quzo::internal::options
{
namespace
{

/** What the table says about one enumeration, gathered for table tests. */
struct ModeSummary
{
  std::string_view name;
  std::string_view option;
  std::string_view help;
  size_t count;
  /** Prints value i and parses the text back; answers the value parsed. */
  int64_t (*roundTrip)(int64_t i);
};

template <class E>
int64_t roundTrip(int64_t i)
{
  std::ostringstream out;
  out << static_cast<E>(i);
  return static_cast<int64_t>(parseMode<E>(out.str()));
}

const std::vector<ModeSummary>& allModes()
{
  static const std::vector<ModeSummary> s_modes = {
#define QUZO_MODE(Enum, opt, word, heading)                               \
  {ModeTable<Enum>::name, ModeTable<Enum>::option, ModeTable<Enum>::help, \
   ModeTable<Enum>::count, &roundTrip<Enum>},
#include "options/all_options.def"
  };
  return s_modes;
}

TEST(Modes, EveryValuePrintsAndParsesBack)
{
  ASSERT_EQ(allModes().size(), kModeEnumCount);
  size_t values = 0;
  for (const ModeSummary& m : allModes())
  {
    for (size_t i = 0; i < m.count; ++i, ++values)
    {
      EXPECT_EQ(m.roundTrip(static_cast<int64_t>(i)), static_cast<int64_t>(i))
          << m.name << " value " << i;
    }
  }
  EXPECT_GT(values, 300u);
}

TEST(Modes, ValuesAreNumberedInTableOrder)
{
  EXPECT_EQ(static_cast<int>(InstWhenMode::FULL_LAST_CALL), 2);
  EXPECT_EQ(static_cast<int>(OutputTag::NONE), 0);
  EXPECT_EQ(static_cast<int>(OutputTag::DRIM_DB_EXPERT), 26);
  EXPECT_EQ(static_cast<int>(parseParsingMode("strict")), 1);
  EXPECT_EQ(parseArithPropagationMode("none"), ArithPropagationMode::NONE);
  EXPECT_EQ(parseErrorSelectionRule("sum"), ErrorSelectionRule::SUM);
  EXPECT_EQ(parseOutputTag("none"), OutputTag::NONE);
  std::ostringstream out;
  out << SatSolverMode::CADICAL << '|' << TcMode::CARE_GRAPH;
  EXPECT_EQ(out.str(), "cadical|care-graph");
}

TEST(Modes, ParsingIsExact)
{
  const char* prefix = "Error in option parsing: ";
  struct Case
  {
    std::string value;
  } cases[] = {{""}, {"Strict"}, {" strict"}, {"strict "}, {"stric"}, {"HELP"}};
  for (const Case& c : cases)
  {
    try
    {
      parseParsingMode(c.value);
      ADD_FAILURE() << "accepted `" << c.value << "'";
    }
    catch (const OptionException& e)
    {
      EXPECT_EQ(e.getMessage(), std::string(prefix) +
                                    "unknown option for --parsing-mode: `" +
                                    c.value + "'.  Try --parsing-mode=help.");
    }
  }
}

TEST(Modes, HelpRaisesTheHelpText)
{
  const std::string parsingHelp =
      "\n  Parsing modes.\nAvailable modes for --parsing-mode are:\n+ default\n"
      "  Be reasonably tolerant of non-conforming inputs.\n+ strict\n  Be less "
      "tolerant of non-conforming inputs.\n+ lenient\n  Be more tolerant of "
      "non-conforming inputs.\n";
  try
  {
    parseParsingMode("help");
    FAIL() << "help returned";
  }
  catch (const OptionHelpException& e)
  {
    EXPECT_EQ(e.getHelpText(), parsingHelp);
    EXPECT_EQ(e.getMessage(), "Error in option parsing: " + parsingHelp);
  }
  EXPECT_EQ(ModeTable<SatSolverMode>::help,
            "\n  CDCL(T) SAT solver backend.\n"
            "Available modes for --sat-solver are:\n");
  EXPECT_NE(ModeTable<ErrorSelectionRule>::help.find(
                "Available rules for --error-selection-rule are:\n"),
            std::string_view::npos);
  EXPECT_NE(ModeTable<OutputTag>::help.find("Available tags for --output"),
            std::string_view::npos);
  // Unlisted values are accepted but not shown.
  EXPECT_EQ(ModeTable<OutputTag>::help.find("+ none"), std::string_view::npos);
  EXPECT_NE(ModeTable<ArithPropagationMode>::help.find(
                "+ both (default)\n  Use bounds inference and unate.\n"),
            std::string_view::npos);
}

TEST(Modes, HelpTextsKeepTheLayout)
{
  for (const ModeSummary& m : allModes())
  {
    std::string_view h = m.help;
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.front(), '\n') << m.name;
    EXPECT_EQ(h.back(), '\n') << m.name;
    EXPECT_NE(h.find("are:\n"), std::string_view::npos) << m.name;
    std::istringstream lines{std::string(h.substr(1))};
    std::string line;
    while (std::getline(lines, line))
    {
      EXPECT_LE(line.size(), 80u) << m.name << ": " << line;
      bool item = line.rfind("+ ", 0) == 0;
      bool heading = line.rfind("Available ", 0) == 0;
      bool paragraph =
          line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ';
      EXPECT_TRUE(item || heading || paragraph) << m.name << ": " << line;
    }
  }
}

TEST(Modes, PrintingAValueOutsideTheTableThrows)
{
  std::ostringstream out;
  EXPECT_THROW(out << static_cast<ParsingMode>(3), IllegalArgumentException);
  EXPECT_THROW(out << static_cast<ParsingMode>(-1), IllegalArgumentException);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace quzo::internal::options
