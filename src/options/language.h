/*
 * The input and output languages of the solver, their printed names and the
 * conversion from the texts that users give.
 */
#ifndef QUZO__OPTIONS__LANGUAGE_H
#define QUZO__OPTIONS__LANGUAGE_H

#include <cstdint>
#include <iosfwd>
#include <string>

namespace quzo::internal
{

/*
 * The languages, each with its value and printed name. LANG_AUTO asks the
 * reader to detect the input language, or the printer to follow the input
 * language; LANG_AST (the internal syntax-tree format) is an output language
 * only.
 */
#define QUZO_LANGUAGES(X) \
  X(LANG_SMTLIB_V2_6, 0)  \
  X(LANG_SYGUS_V2, 1)     \
  X(LANG_AST, 2)          \
  X(LANG_AUTO, -1)

enum class Language : int32_t
{
#define QUZO_LANGUAGE_ENUMERATOR(name, value) name = value,
  QUZO_LANGUAGES(QUZO_LANGUAGE_ENUMERATOR)
#undef QUZO_LANGUAGE_ENUMERATOR
};

/** Writes the enumerator's name ("LANG_AUTO"); "undefined_language" for any
 * value outside the enumeration. */
std::ostream& operator<<(std::ostream& out, Language lang);

/** The enumerator's name, or "undefined_language". */
const char* toString(Language lang);

namespace language
{

/**
 * The language that a text names, compared exactly and case-sensitively:
 * "smtlib", "smt", "smtlib2", "smt2", "smtlib2.6", "smt2.6",
 * "LANG_SMTLIB_V2_6" and "LANG_SMTLIB_V2" name SMT-LIB 2.6; "sygus",
 * "LANG_SYGUS", "sygus2" and "LANG_SYGUS_V2" name SyGuS 2; "ast" and
 * "LANG_AST" the syntax-tree format; "auto" and "LANG_AUTO" automatic
 * detection. Throws OptionException "unknown language `<text>'" otherwise.
 */
Language toLanguage(const std::string& text);

}  // namespace language
}  // namespace quzo::internal

#endif
