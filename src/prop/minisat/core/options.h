/*
 * The tuning parameters of the SAT core and its simplifier, as self-
 * registering option descriptors (categories "CORE" and "SIMP").
 *
 * Each descriptor appends itself to optionRegistry() when it is constructed
 * (at program start) and can parse a command-line style argument and print a
 * usage line. The solvers copy the values when they are constructed; nothing
 * in the system parses these descriptors, so their defaults are in force.
 * A value outside a descriptor's bounds raises an exception: the library
 * never ends its host process because of an argument.
 */
#ifndef QUZO__PROP__MINISAT__CORE__OPTIONS_H
#define QUZO__PROP__MINISAT__CORE__OPTIONS_H

#include <cstdint>

#include "prop/minisat/core/vec.h"

namespace quzo::internal::Minisat
{

class Option
{
 public:
  virtual ~Option() = default;
  Option(const Option&) = delete;
  Option& operator=(const Option&) = delete;

  /**
   * Takes the argument when it names this option ("-name=value", or for a
   * Boolean "-name" and "-no-name"); false leaves the value unchanged so
   * that the next descriptor can be tried.
   * @throws Exception when the value is out of bounds or not a number
   */
  virtual bool parseArgument(const char* arg) = 0;
  /** Writes the usage line (and the description when verbose) to stderr. */
  virtual void printUsage(bool verbose = false) = 0;

  const char* name;
  const char* description;
  const char* category;
  const char* typeName;

 protected:
  Option(const char* name, const char* description, const char* category,
         const char* typeName);
};

/** Every descriptor, in construction order. */
vec<Option*>& optionRegistry();

class BoolOption : public Option
{
 public:
  BoolOption(const char* category, const char* name, const char* description,
             bool value);
  bool parseArgument(const char* arg) override;
  void printUsage(bool verbose = false) override;
  operator bool() const { return value; }

  bool value;
};

/** Inclusive bounds of an integer option. */
struct IntBounds
{
  int32_t begin;
  int32_t end;
};

class IntOption : public Option
{
 public:
  IntOption(const char* category, const char* name, const char* description,
            int32_t value, IntBounds bounds = {INT32_MIN, INT32_MAX});
  bool parseArgument(const char* arg) override;
  void printUsage(bool verbose = false) override;
  operator int32_t() const { return value; }

  IntBounds bounds;
  int32_t value;
};

/** Bounds of a real option, each inclusive or open. */
struct RealBounds
{
  double begin;
  double end;
  bool beginInclusive;
  bool endInclusive;
};

class DoubleOption : public Option
{
 public:
  DoubleOption(const char* category, const char* name, const char* description,
               double value, RealBounds bounds);
  bool parseArgument(const char* arg) override;
  void printUsage(bool verbose = false) override;
  operator double() const { return value; }

  RealBounds bounds;
  double value;
};

/** The descriptor registered under a name, or null. */
Option* findOption(const char* name);

}  // namespace quzo::internal::Minisat

#endif
