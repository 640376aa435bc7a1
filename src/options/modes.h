/*
 * The mode enumerations: every option whose value is one name out of a fixed
 * list has an enumeration here, generated from the option table
 * (options/all_options.def). Values are numbered from 0 in table order, each
 * has one option string, and each enumeration has a help text. For every
 * enumeration E there is a printer operator<<(std::ostream&, E), writing the
 * option string, and a parser parseE(const std::string&).
 */
#ifndef QUZO__OPTIONS__MODES_H
#define QUZO__OPTIONS__MODES_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "options/option_exception.h"

namespace quzo::internal::options
{

#define QUZO_MODE(Enum, option, word, heading) \
  enum class Enum : int32_t                    \
  {
#define QUZO_MODE_VALUE(Enum, enumerator, string, help, description) enumerator,
#define QUZO_MODE_END(Enum) \
  }                         \
  ;
#include "options/all_options.def"

/** The number of mode enumerations. */
inline constexpr size_t kModeEnumCount = 0
#define QUZO_MODE(Enum, option, word, heading) +1
#include "options/all_options.def"
    ;

namespace detail
{

/*
 * The help texts, assembled from the table at compile time: a blank line, the
 * heading paragraph, "Available <word> for --<option> are:", then for each
 * listed value "+ <string>" (with " (default)" where marked) and its
 * description paragraph. Every line ends with a newline.
 */
#define QUZO_MODE_HELP_LISTED(string, description) \
  "+ " string "\n  " description "\n"
#define QUZO_MODE_HELP_DEFAULT(string, description) \
  "+ " string " (default)\n  " description "\n"
#define QUZO_MODE_HELP_UNLISTED(string, description)
#define QUZO_MODE(Enum, option, word, heading) \
  inline constexpr char s_help##Enum[] =       \
      "\n  " heading "\nAvailable " word " for --" option " are:\n"
#define QUZO_MODE_VALUE(Enum, enumerator, string, help, description) \
  QUZO_MODE_HELP_##help(string, description)
#define QUZO_MODE_END(Enum) ;
#include "options/all_options.def"
#undef QUZO_MODE_HELP_LISTED
#undef QUZO_MODE_HELP_DEFAULT
#undef QUZO_MODE_HELP_UNLISTED

}  // namespace detail

/**
 * What the table says about a mode enumeration: its name, the primary name
 * of its option, the option strings in value order and the help text.
 */
template <class E>
struct ModeTable;

#define QUZO_MODE(Enum, optionName, word, heading)                 \
  template <>                                                      \
  struct ModeTable<Enum>                                           \
  {                                                                \
    static constexpr std::string_view name = #Enum;                \
    static constexpr std::string_view option = optionName;         \
    static constexpr std::string_view help = detail::s_help##Enum; \
    static constexpr std::string_view strings[] = {
#define QUZO_MODE_VALUE(Enum, enumerator, string, help, description) string,
#define QUZO_MODE_END(Enum)                                             \
  }                                                                     \
  ;                                                                     \
  static constexpr size_t count = sizeof(strings) / sizeof(strings[0]); \
  }                                                                     \
  ;
#include "options/all_options.def"

namespace detail
{

/** True when the strings are distinct and none of them is "help". */
template <class E>
constexpr bool wellFormed()
{
  const auto& s = ModeTable<E>::strings;
  for (size_t i = 0; i < ModeTable<E>::count; ++i)
  {
    if (s[i] == "help" || s[i].empty()) return false;
    for (size_t j = 0; j < i; ++j)
    {
      if (s[i] == s[j]) return false;
    }
  }
  return true;
}

#define QUZO_MODE(Enum, option, word, heading)           \
  static_assert(wellFormed<Enum>(), #Enum                \
                " has distinct option strings, none of " \
                "them \"help\"");
#include "options/all_options.def"

/** Raises the error for a value that is neither an option string nor "help". */
[[noreturn]] void throwUnknownMode(std::string_view option,
                                   const std::string& value);
/** Raises the error for an enumeration value outside the table. */
[[noreturn]] void throwBadModeValue(std::string_view enumName, int64_t value);

}  // namespace detail

/**
 * The option string of a mode value. Throws IllegalArgumentException for a
 * value outside the enumeration (one cast from an integer).
 */
template <class E>
std::string_view modeString(E value)
{
  auto i = static_cast<int64_t>(value);
  if (i < 0 || i >= static_cast<int64_t>(ModeTable<E>::count))
  {
    detail::throwBadModeValue(ModeTable<E>::name, i);
  }
  return ModeTable<E>::strings[i];
}

/**
 * The value whose option string equals the text, compared whole and byte for
 * byte. The text "help" raises OptionHelpException carrying the help text;
 * any other text raises OptionException
 * "unknown option for --<option>: `<text>'.  Try --<option>=help.".
 */
template <class E>
E parseMode(const std::string& value)
{
  for (size_t i = 0; i < ModeTable<E>::count; ++i)
  {
    if (value == ModeTable<E>::strings[i]) return static_cast<E>(i);
  }
  if (value == "help")
  {
    throw OptionHelpException(std::string(ModeTable<E>::help));
  }
  detail::throwUnknownMode(ModeTable<E>::option, value);
}

#define QUZO_MODE(Enum, option, word, heading)             \
  /** Writes the option string of the value. */            \
  std::ostream& operator<<(std::ostream& out, Enum value); \
  /** parseMode for this enumeration. */                   \
  Enum parse##Enum(const std::string& value);
#include "options/all_options.def"

}  // namespace quzo::internal::options

#endif
