/*
 * Setting and reading options by name, with string values. The options of
 * the option table and their aliases are found by exact, case-sensitive
 * name; values are parsed by the option's kind, tested against its range,
 * passed to its extra step (a handler or a print default) and stored with
 * the set-by-user flag.
 * Every failure is an OptionException and leaves the option unchanged.
 */
#ifndef QUZO__OPTIONS__OPTIONS_BY_NAME_H
#define QUZO__OPTIONS__OPTIONS_BY_NAME_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quzo::internal
{

class Options;

namespace options
{

/**
 * Sets the option called name (a primary name or an alias) from value and
 * marks it as set by the user. Throws OptionException for an unknown name, a
 * value that does not parse or lies out of range, and a value that the
 * option's handler refuses; the option then keeps its value and flag.
 */
void set(Options& opts, const std::string& name, const std::string& value);

/**
 * The current value of the option called name, as text: "true"/"false",
 * decimal numbers, reals in "%f" form, mode and language names, stream names.
 * Throws OptionException for an unknown name and for the options that have
 * no value of their own (output, quiet, rweight, trace, verbose).
 */
std::string get(const Options& opts, const std::string& name);

/** All accepted names, aliases included, in ascending byte order. */
std::vector<std::string> getNames();

/** Copies a list of names into a new vector. */
std::vector<std::string> toStringVector(
    std::span<const std::string_view> names);

/* Value parsers; flag is the option name used in messages. */
bool parseBool(const std::string& flag, const std::string& value);
int64_t parseInt64(const std::string& flag, const std::string& value);
uint64_t parseUint64(const std::string& flag, const std::string& value);
double parseDouble(const std::string& flag, const std::string& value);

/* Range tests: throw OptionException when the value is below the minimum or
 * above the maximum (a real NaN is below every minimum and above every
 * maximum). */
void checkMinimum(const std::string& flag, int64_t value, int64_t minimum);
void checkMinimum(const std::string& flag, uint64_t value, uint64_t minimum);
void checkMinimum(const std::string& flag, double value, double minimum);
void checkMaximum(const std::string& flag, int64_t value, int64_t maximum);
void checkMaximum(const std::string& flag, uint64_t value, uint64_t maximum);
void checkMaximum(const std::string& flag, double value, double maximum);

}  // namespace options
}  // namespace quzo::internal

#endif
