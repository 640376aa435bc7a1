/* Printed names of the languages and the conversion from user texts. */
#include "options/language.h"

#include <ostream>
#include <string_view>

#include "options/option_exception.h"

namespace quzo::internal
{

const char* toString(Language lang)
{
  switch (lang)
  {
#define QUZO_LANGUAGE_CASE(name, value) \
  case Language::name:                  \
    return #name;
    QUZO_LANGUAGES(QUZO_LANGUAGE_CASE)
#undef QUZO_LANGUAGE_CASE
  }
  // A value cast from an integer that names no language.
  return "undefined_language";
}

std::ostream& operator<<(std::ostream& out, Language lang)
{
  return out << toString(lang);
}

namespace language
{

namespace
{

/** The texts that name a language, in the order in which they are tried. */
struct LanguageName
{
  std::string_view text;
  Language lang;
};

constexpr LanguageName s_names[] = {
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

}  // namespace

Language toLanguage(const std::string& text)
{
  for (const LanguageName& n : s_names)
  {
    if (text == n.text) return n.lang;
  }
  throw OptionException("unknown language `" + text + "'");
}

}  // namespace language
}  // namespace quzo::internal
