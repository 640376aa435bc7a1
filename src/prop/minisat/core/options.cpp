/*
 * Parsing and usage lines of the SAT core's option descriptors.
 */
#include "prop/minisat/core/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/exception.h"

namespace quzo::internal::Minisat
{

vec<Option*>& optionRegistry()
{
  static vec<Option*> registry;
  return registry;
}

Option::Option(const char* name, const char* description, const char* category,
               const char* typeName)
    : name(name),
      description(description),
      category(category),
      typeName(typeName)
{
  optionRegistry().push(this);
}

Option* findOption(const char* name)
{
  for (Option* o : optionRegistry())
  {
    if (std::strcmp(o->name, name) == 0) return o;
  }
  return nullptr;
}

namespace
{

/** The text after "-name=" when arg has that form, else null. */
const char* valueText(const char* arg, const char* name)
{
  if (*arg != '-') return nullptr;
  size_t n = std::strlen(name);
  if (std::strncmp(arg + 1, name, n) != 0 || arg[1 + n] != '=') return nullptr;
  return arg + n + 2;
}

[[noreturn]] void outOfBounds(const char* value, const char* name, bool large)
{
  throw Exception(std::string("ERROR! value <") + value + "> is too " +
                  (large ? "large" : "small") + " for option \"" + name +
                  "\".");
}

[[noreturn]] void notANumber(const char* value, const char* name)
{
  throw Exception(std::string("ERROR! value <") + value +
                  "> is not a number for option \"" + name + "\".");
}

}  // namespace

BoolOption::BoolOption(const char* category, const char* name,
                       const char* description, bool value)
    : Option(name, description, category, "<bool>"), value(value)
{
}

bool BoolOption::parseArgument(const char* arg)
{
  if (*arg != '-') return false;
  const char* rest = arg + 1;
  bool b = true;
  if (std::strncmp(rest, "no-", 3) == 0)
  {
    b = false;
    rest += 3;
  }
  if (std::strcmp(rest, name) != 0) return false;
  value = b;
  return true;
}

void BoolOption::printUsage(bool verbose)
{
  std::fprintf(stderr, "  -%s, -no-%s", name, name);
  int pad = 32 - 2 * int(std::strlen(name));
  for (int i = 0; i < pad; i++) std::fputc(' ', stderr);
  std::fprintf(stderr, " (default: %s)\n", value ? "on" : "off");
  if (verbose) std::fprintf(stderr, "\n        %s\n\n", description);
}

IntOption::IntOption(const char* category, const char* name,
                     const char* description, int32_t value, IntBounds bounds)
    : Option(name, description, category, "<int32>"),
      bounds(bounds),
      value(value)
{
}

bool IntOption::parseArgument(const char* arg)
{
  const char* text = valueText(arg, name);
  if (text == nullptr) return false;
  char* end = nullptr;
  errno = 0;
  long long x = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0') notANumber(text, name);
  if (errno == ERANGE || x > bounds.end) outOfBounds(text, name, x > 0);
  if (x < bounds.begin) outOfBounds(text, name, false);
  value = int32_t(x);
  return true;
}

void IntOption::printUsage(bool verbose)
{
  std::fprintf(stderr, "  -%-12s = %-8s [", name, typeName);
  if (bounds.begin == INT32_MIN)
    std::fprintf(stderr, "imin");
  else
    std::fprintf(stderr, "%4d", bounds.begin);
  std::fprintf(stderr, " .. ");
  if (bounds.end == INT32_MAX)
    std::fprintf(stderr, "imax");
  else
    std::fprintf(stderr, "%4d", bounds.end);
  std::fprintf(stderr, "] (default: %d)\n", value);
  if (verbose) std::fprintf(stderr, "\n        %s\n\n", description);
}

DoubleOption::DoubleOption(const char* category, const char* name,
                           const char* description, double value,
                           RealBounds bounds)
    : Option(name, description, category, "<double>"),
      bounds(bounds),
      value(value)
{
}

bool DoubleOption::parseArgument(const char* arg)
{
  const char* text = valueText(arg, name);
  if (text == nullptr) return false;
  char* end = nullptr;
  double x = std::strtod(text, &end);
  if (end == text || *end != '\0' || std::isnan(x)) notANumber(text, name);
  if (x >= bounds.end && !(bounds.endInclusive && x == bounds.end))
    outOfBounds(text, name, true);
  if (x <= bounds.begin && !(bounds.beginInclusive && x == bounds.begin))
    outOfBounds(text, name, false);
  value = x;
  return true;
}

void DoubleOption::printUsage(bool verbose)
{
  std::fprintf(stderr, "  -%-12s = %-8s %c%4.2g .. %4.2g%c (default: %g)\n",
               name, typeName, bounds.beginInclusive ? '[' : '(', bounds.begin,
               bounds.end, bounds.endInclusive ? ']' : ')', value);
  if (verbose) std::fprintf(stderr, "\n        %s\n\n", description);
}

}  // namespace quzo::internal::Minisat
