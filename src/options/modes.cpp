/* Printers and parsers of the mode enumerations. */
#include "options/modes.h"

#include <ostream>

#include "support/exception.h"

namespace quzo::internal::options
{

namespace detail
{

void throwUnknownMode(std::string_view option, const std::string& value)
{
  std::string opt(option);
  throw OptionException("unknown option for --" + opt + ": `" + value +
                        "'.  Try --" + opt + "=help.");
}

void throwBadModeValue(std::string_view enumName, int64_t value)
{
  throw IllegalArgumentException(
      "0 <= value < number of values", "value", __PRETTY_FUNCTION__,
      IllegalArgumentException::formatVariadic(
          "%lld is not a value of %.*s", static_cast<long long>(value),
          static_cast<int>(enumName.size()), enumName.data()));
}

}  // namespace detail

#define QUZO_MODE(Enum, option, word, heading)            \
  std::ostream& operator<<(std::ostream& out, Enum value) \
  {                                                       \
    return out << modeString(value);                      \
  }                                                       \
  Enum parse##Enum(const std::string& value)              \
  {                                                       \
    return parseMode<Enum>(value);                        \
  }
#include "options/all_options.def"

}  // namespace quzo::internal::options
