/* Languages: names, conversion from user texts, option errors. */
#include "options/language.h"

#include <gtest/gtest.h>

#include <sstream>

#include "options/option_exception.h"

namespace quzo::internal
{
namespace
{

TEST(OptionException, Prefixes)
{
  EXPECT_EQ(OptionException("x").getMessage(), "Error in option parsing: x");
  EXPECT_STREQ(FatalOptionException("").what(),
               "Fatal error in option parsing: ");
  try
  {
    throw FatalOptionException("y");
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(e.getMessage(), "Fatal error in option parsing: y");
  }
}

TEST(Language, TextsNameLanguages)
{
  struct Case
  {
    const char* text;
    Language lang;
  } cases[] = {
      {"smtlib", Language::LANG_SMTLIB_V2_6},
      {"smt", Language::LANG_SMTLIB_V2_6},
      {"smtlib2", Language::LANG_SMTLIB_V2_6},
      {"smt2", Language::LANG_SMTLIB_V2_6},
      {"smtlib2.6", Language::LANG_SMTLIB_V2_6},
      {"smt2.6", Language::LANG_SMTLIB_V2_6},
      {"LANG_SMTLIB_V2_6", Language::LANG_SMTLIB_V2_6},
      {"LANG_SMTLIB_V2", Language::LANG_SMTLIB_V2_6},
      {"sygus", Language::LANG_SYGUS_V2},
      {"LANG_SYGUS", Language::LANG_SYGUS_V2},
      {"sygus2", Language::LANG_SYGUS_V2},
      {"LANG_SYGUS_V2", Language::LANG_SYGUS_V2},
      {"ast", Language::LANG_AST},
      {"LANG_AST", Language::LANG_AST},
      {"auto", Language::LANG_AUTO},
      {"LANG_AUTO", Language::LANG_AUTO},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(language::toLanguage(c.text), c.lang) << c.text;
  }
  EXPECT_EQ(static_cast<int>(Language::LANG_AUTO), -1);
  EXPECT_EQ(static_cast<int>(Language::LANG_AST), 2);
}

TEST(Language, OtherTextsAreRefused)
{
  for (const char* text : {"SMT2", "Smt2", "smt2 ", "", "smt2.5", "lang_auto"})
  {
    try
    {
      language::toLanguage(text);
      ADD_FAILURE() << "accepted " << text;
    }
    catch (const OptionException& e)
    {
      EXPECT_EQ(e.getMessage(), std::string("Error in option parsing: unknown "
                                            "language `") +
                                    text + "'");
    }
  }
}

TEST(Language, Printing)
{
  std::ostringstream out;
  out << Language::LANG_SMTLIB_V2_6 << ' ' << Language::LANG_SYGUS_V2 << ' '
      << Language::LANG_AST << ' ' << Language::LANG_AUTO << ' '
      << static_cast<Language>(7);
  EXPECT_EQ(out.str(),
            "LANG_SMTLIB_V2_6 LANG_SYGUS_V2 LANG_AST LANG_AUTO "
            "undefined_language");
}

}  // namespace
}  // namespace quzo::internal
