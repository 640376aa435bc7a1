/*
 * Setting and reading options by name. The option table expands into one row
 * per option, holding its name and two functions that parse, test, run the
 * extra step and store (set), render the value (get) or describe the option
 * (getInfo). The rows and the name index are sorted at compile time, so
 * lookups are binary searches over constant arrays and nothing is built when
 * the library loads.
 */
#include "options/options_by_name.h"

#include <locale.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <type_traits>

#include "options/io_utils.h"
#include "options/option_exception.h"
#include "options/option_info.h"
#include "options/option_handlers.h"
#include "options/options.h"

namespace quzo::internal::options
{

namespace
{

/* ---------------------------------------------------------------------- */
/* Value kinds and their parsing                                           */
/* ---------------------------------------------------------------------- */

enum class Kind
{
  Bool,
  Int64,
  Uint64,
  Double,
  String,
  Mode,
  Language,
  ManagedIn,
  ManagedOut,
  ManagedErr
};

/** The C locale, so that reals parse the same whatever the host's locale. */
locale_t cLocale()
{
  static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return s_locale;
}

template <class T>
std::string printNumber(T value)
{
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

/**
 * Reads a number from the start of value: leading white space, an optional
 * sign, then the number. Fails when nothing was read or the number is out of
 * range, and when characters follow it.
 */
template <class T, class Convert>
T parseNumber(const std::string& flag, const std::string& value,
              const char* type, Convert convert)
{
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  T result = convert(begin, &end);
  if (end == begin || errno == ERANGE)
  {
    throw OptionException("Argument '" + value + "' for " + type + " option " +
                          flag + " did not parse as " + type);
  }
  size_t used = static_cast<size_t>(end - begin);
  if (used != value.size())
  {
    throw OptionException("Argument '" + value + "' for " + type + " option " +
                          flag + " did parse only partially as " + type +
                          ", leaving '" + value.substr(used) + "'");
  }
  return result;
}

template <class T>
[[noreturn]] void throwRange(const std::string& flag, T value,
                             const char* relation, T bound)
{
  throw OptionException(flag + " = " + printNumber(value) +
                        " is not a legal setting, value should be " + relation +
                        " " + printNumber(bound) + ".");
}

/** The value that a row's kind parses the text into. */
template <Kind K, class T>
T parseValue(Options& o, const std::string& flag, const std::string& value)
{
  if constexpr (K == Kind::Bool)
  {
    return parseBool(flag, value);
  }
  else if constexpr (K == Kind::Int64)
  {
    return parseInt64(flag, value);
  }
  else if constexpr (K == Kind::Uint64)
  {
    return parseUint64(flag, value);
  }
  else if constexpr (K == Kind::Double)
  {
    return parseDouble(flag, value);
  }
  else if constexpr (K == Kind::String)
  {
    return value;
  }
  else if constexpr (K == Kind::Mode)
  {
    return parseMode<T>(value);
  }
  else if constexpr (K == Kind::Language)
  {
    return o.handler().parseLanguage(flag, value);
  }
  else
  {
    static_assert(K == Kind::ManagedIn || K == Kind::ManagedOut ||
                  K == Kind::ManagedErr);
    // A fresh stream, assigned to the option only once it is open.
    T stream;
    stream.open(value, o.parser.filesystemAccess);
    return stream;
  }
}

/** The absence of a bound in the table. */
inline constexpr std::nullopt_t NoBound = std::nullopt;

template <class T, class Min, class Max>
void checkRange(const std::string& flag, const T& value, Min min, Max max)
{
  if constexpr (!std::is_same_v<Min, std::nullopt_t>)
  {
    checkMinimum(flag, value, static_cast<T>(min));
  }
  if constexpr (!std::is_same_v<Max, std::nullopt_t>)
  {
    checkMaximum(flag, value, static_cast<T>(max));
  }
}

/* ---------------------------------------------------------------------- */
/* Rendering for get                                                       */
/* ---------------------------------------------------------------------- */

std::string render(bool v)
{
  return v ? "true" : "false";
}
std::string render(int64_t v)
{
  return std::to_string(v);
}
std::string render(uint64_t v)
{
  return std::to_string(v);
}
/** Fixed notation with six digits after the point, as "%f" writes it. */
std::string render(double v)
{
  char buf[400];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed, 6);
  return std::string(buf, ec == std::errc() ? end : buf);
}
std::string render(const std::string& v)
{
  return v;
}
std::string render(Language v)
{
  return toString(v);
}
template <class S>
std::string render(const ManagedStream<S>& v)
{
  return v.toString();
}
template <class E>
requires std::is_enum_v<E> std::string render(E v)
{
  return std::string(modeString(v));
}

/* ---------------------------------------------------------------------- */
/* Extra steps                                                             */
/* ---------------------------------------------------------------------- */

namespace steps
{

template <class T>
void none(Options&, const std::string&, const T&)
{
}

#define QUZO_HANDLER_STEP(method, Type)                           \
  void method(Options& o, const std::string& flag, const Type& v) \
  {                                                               \
    o.handler().method(flag, v);                                  \
  }
QUZO_HANDLER_STEP(useErrStream, ManagedErr)
QUZO_HANDLER_STEP(applyVerbosity, int64_t)
QUZO_HANDLER_STEP(decreaseVerbosity, bool)
QUZO_HANDLER_STEP(increaseVerbosity, bool)
QUZO_HANDLER_STEP(applyStats, bool)
QUZO_HANDLER_STEP(impliesStats, bool)
QUZO_HANDLER_STEP(addOutputTag, OutputTag)
QUZO_HANDLER_STEP(addResourceWeight, std::string)
QUZO_HANDLER_STEP(enableTraceTags, std::string)
QUZO_HANDLER_STEP(printTraceTags, bool)
QUZO_HANDLER_STEP(printConfiguration, bool)
QUZO_HANDLER_STEP(printCopyright, bool)
QUZO_HANDLER_STEP(printVersion, bool)
QUZO_HANDLER_STEP(applyStrictParsing, bool)
QUZO_HANDLER_STEP(checkInputLanguage, Language)
QUZO_HANDLER_STEP(validateBvSatSolver, BvSatSolverMode)
QUZO_HANDLER_STEP(validateSatSolver, SatSolverMode)
QUZO_HANDLER_STEP(checkFilesystemAccess, bool)
#undef QUZO_HANDLER_STEP

/* Printer options also become the calling thread's print defaults. */
#define QUZO_PRINT_DEFAULT_STEP(Name, Type, initial)                 \
  void setDefault##Name(Options&, const std::string&, const Type& v) \
  {                                                                  \
    ioutils::setDefault##Name(v);                                    \
  }
QUZO_PRINT_SETTINGS(QUZO_PRINT_DEFAULT_STEP)
#undef QUZO_PRINT_DEFAULT_STEP

}  // namespace steps

/* ---------------------------------------------------------------------- */
/* Descriptions for getInfo                                                */
/* ---------------------------------------------------------------------- */

#define QUZO_CATEGORY_common OptionInfo::Category::COMMON
#define QUZO_CATEGORY_expert OptionInfo::Category::EXPERT
#define QUZO_CATEGORY_regular OptionInfo::Category::REGULAR
#define QUZO_CATEGORY_other OptionInfo::Category::OTHER

template <class T, class B>
std::optional<T> bound(B b)
{
  if constexpr (std::is_same_v<B, std::nullopt_t>)
  {
    return std::nullopt;
  }
  else
  {
    return static_cast<T>(b);
  }
}

/** The mode names of an enumeration in byte order. */
template <class E>
std::vector<std::string> sortedModeNames()
{
  std::vector<std::string> names(std::begin(ModeTable<E>::strings),
                                 std::end(ModeTable<E>::strings));
  std::sort(names.begin(), names.end());
  return names;
}

/**
 * The value part of an option's description from its kind, its current
 * value, its initial value (made by initial()) and its bounds. Streams and
 * languages are not described.
 */
template <Kind K, class T, class Initial, class Min, class Max>
OptionInfo::ValueVariant describeValue(const T& current, Initial initial,
                                       Min min, Max max)
{
  if constexpr (K == Kind::Bool)
  {
    return OptionInfo::ValueInfo<bool>{initial(), current};
  }
  else if constexpr (K == Kind::String)
  {
    return OptionInfo::ValueInfo<std::string>{initial(), current};
  }
  else if constexpr (K == Kind::Int64 || K == Kind::Uint64
                     || K == Kind::Double)
  {
    return OptionInfo::NumberInfo<T>{
        initial(), current, bound<T>(min), bound<T>(max)};
  }
  else if constexpr (K == Kind::Mode)
  {
    return OptionInfo::ModeInfo(
        std::string(modeString(initial())), current, sortedModeNames<T>());
  }
  else
  {
    return OptionInfo::VoidInfo{};
  }
}

/* ---------------------------------------------------------------------- */
/* The rows and the name index                                             */
/* ---------------------------------------------------------------------- */

using Setter = void (*)(Options&, const std::string&, const std::string&);
using Getter = std::string (*)(const Options&);
/** Fills the set-by-user flag, the category and the value part. */
using Describer = void (*)(const Options&, OptionInfo&);

struct OptionRow
{
  std::string_view name;
  Setter set;
  /** Null for the options that have no value of their own. */
  Getter get;
  Describer describe;
};

constexpr size_t kOptionCount = 0
#define QUZO_OPTION(module, field, name, Kind, Type, initial, minimum, \
                    maximum, category, step)                           \
  +1
#define QUZO_ACTION(module, name, Kind, Type, category, step) +1
#include "options/all_options.def"
    ;

constexpr std::array<OptionRow, kOptionCount> makeRows()
{
  std::array<OptionRow, kOptionCount> rows = {{
#define QUZO_OPTION(module, field, name, K, Type, initial, minimum, maximum,  \
                    cat, step)                                           \
  OptionRow{name,                                                             \
            [](Options& o, const std::string& flag, const std::string& value) \
            {                                                                 \
              Type v = parseValue<Kind::K, Type>(o, flag, value);             \
              checkRange(flag, v, minimum, maximum);                          \
              steps::step(o, flag, v);                                        \
              o.write_##module().field = std::move(v);                        \
              o.write_##module().field##WasSetByUser = true;                  \
            },                                                                \
            [](const Options& o) { return render(o.module.field); },          \
            [](const Options& o, OptionInfo& info)                            \
            {                                                                 \
              info.setByUser = o.module.field##WasSetByUser;                  \
              info.category = QUZO_CATEGORY_##cat;                       \
              info.valueInfo = describeValue<Kind::K, Type>(                  \
                  o.module.field, []() -> Type { return initial; }, minimum,  \
                  maximum);                                                   \
            }},
#define QUZO_ACTION(module, name, K, Type, cat, step)                    \
  OptionRow{name,                                                             \
            [](Options& o, const std::string& flag, const std::string& value) \
            {                                                                 \
              Type v = parseValue<Kind::K, Type>(o, flag, value);             \
              steps::step(o, flag, v);                                        \
            },                                                                \
            nullptr,                                                          \
            [](const Options&, OptionInfo& info)                              \
            {                                                                 \
              info.setByUser = false;                                         \
              info.category = QUZO_CATEGORY_##cat;                       \
              info.valueInfo = OptionInfo::VoidInfo{};                        \
            }},
#include "options/all_options.def"
  }};
  std::sort(rows.begin(), rows.end(),
            [](const OptionRow& a, const OptionRow& b)
            { return a.name < b.name; });
  return rows;
}

/** The rows in byte order of the names: the index is the option's id. */
constexpr std::array<OptionRow, kOptionCount> kRows = makeRows();
static_assert(kRows.front().name == "abstract-values" &&
              kRows.back().name == "write-partitions-to");

struct AliasRow
{
  std::string_view alias;
  std::string_view name;
};

constexpr AliasRow kAliases[] = {
#define QUZO_ALIAS(alias, name) {alias, name},
#include "options/all_options.def"
};

struct NameRow
{
  std::string_view name;
  /** The index of the option in kRows. */
  size_t row;
};

constexpr size_t kNameCount = kOptionCount + std::size(kAliases);

constexpr size_t rowOf(std::string_view name)
{
  for (size_t i = 0; i < kOptionCount; ++i)
  {
    if (kRows[i].name == name) return i;
  }
  return kOptionCount;
}

constexpr std::array<NameRow, kNameCount> makeNames()
{
  std::array<NameRow, kNameCount> names{};
  for (size_t i = 0; i < kOptionCount; ++i) names[i] = {kRows[i].name, i};
  for (size_t i = 0; i < std::size(kAliases); ++i)
  {
    names[kOptionCount + i] = {kAliases[i].alias, rowOf(kAliases[i].name)};
  }
  std::sort(names.begin(), names.end(),
            [](const NameRow& a, const NameRow& b) { return a.name < b.name; });
  return names;
}

/** Every accepted name in byte order, with the option it leads to. */
constexpr std::array<NameRow, kNameCount> kNames = makeNames();

constexpr bool namesWellFormed()
{
  for (size_t i = 0; i < kNameCount; ++i)
  {
    if (kNames[i].row >= kOptionCount) return false;
    if (i > 0 && !(kNames[i - 1].name < kNames[i].name)) return false;
  }
  return true;
}
static_assert(namesWellFormed(),
              "names are distinct and every alias names an option");

const OptionRow& findOption(const std::string& name)
{
  std::string_view key(name);
  auto it = std::lower_bound(kNames.begin(), kNames.end(), key,
                             [](const NameRow& r, std::string_view k)
                             { return r.name < k; });
  if (it == kNames.end() || it->name != key)
  {
    throw OptionException("Unrecognized option key or setting: " + name);
  }
  return kRows[it->row];
}

}  // namespace

/* ---------------------------------------------------------------------- */
/* Interface                                                               */
/* ---------------------------------------------------------------------- */

void set(Options& opts, const std::string& name, const std::string& value)
{
  findOption(name).set(opts, name, value);
}

std::string get(const Options& opts, const std::string& name)
{
  const OptionRow& row = findOption(name);
  if (row.get == nullptr)
  {
    throw OptionException("Ungettable option key or setting: " + name);
  }
  return row.get(opts);
}

OptionInfo getInfo(const Options& opts, const std::string& name)
{
  const OptionRow& row = findOption(name);
  OptionInfo info;
  info.name = std::string(row.name);
  for (const AliasRow& a : kAliases)
  {
    if (a.name == row.name) info.aliases.emplace_back(a.alias);
  }
  row.describe(opts, info);
  return info;
}

std::vector<std::string> getNames()
{
  std::array<std::string_view, kNameCount> names;
  for (size_t i = 0; i < kNameCount; ++i) names[i] = kNames[i].name;
  return toStringVector(names);
}

std::vector<std::string> toStringVector(std::span<const std::string_view> names)
{
  return std::vector<std::string>(names.begin(), names.end());
}

bool parseBool(const std::string& flag, const std::string& value)
{
  if (value == "true") return true;
  if (value == "false") return false;
  throw OptionException("Argument '" + value + "' for bool option " + flag +
                        " is not a bool constant");
}

int64_t parseInt64(const std::string& flag, const std::string& value)
{
  return parseNumber<int64_t>(flag, value, "int64_t",
                              [](const char* s, char** end)
                              { return std::strtoll(s, end, 10); });
}

uint64_t parseUint64(const std::string& flag, const std::string& value)
{
  if (value.find('-') != std::string::npos)
  {
    throw OptionException("Argument '" + value + "' for uint64_t option " +
                          flag + " is negative");
  }
  return parseNumber<uint64_t>(flag, value, "uint64_t",
                               [](const char* s, char** end)
                               { return std::strtoull(s, end, 10); });
}

double parseDouble(const std::string& flag, const std::string& value)
{
  return parseNumber<double>(flag, value, "double",
                             [](const char* s, char** end)
                             { return strtod_l(s, end, cLocale()); });
}

void checkMinimum(const std::string& flag, int64_t value, int64_t minimum)
{
  if (value < minimum) throwRange(flag, value, "at least", minimum);
}
void checkMinimum(const std::string& flag, uint64_t value, uint64_t minimum)
{
  if (value < minimum) throwRange(flag, value, "at least", minimum);
}
void checkMinimum(const std::string& flag, double value, double minimum)
{
  if (!(value >= minimum)) throwRange(flag, value, "at least", minimum);
}
void checkMaximum(const std::string& flag, int64_t value, int64_t maximum)
{
  if (value > maximum) throwRange(flag, value, "at most", maximum);
}
void checkMaximum(const std::string& flag, uint64_t value, uint64_t maximum)
{
  if (value > maximum) throwRange(flag, value, "at most", maximum);
}
void checkMaximum(const std::string& flag, double value, double maximum)
{
  if (!(value <= maximum)) throwRange(flag, value, "at most", maximum);
}

}  // namespace quzo::internal::options
