/*
 * OptionInfo: the description of one option of a solver (name, aliases,
 * whether the user set it, and its kind of value with the current and
 * default value, for numbers the permitted range, for modes the choices).
 * DriverOptions: a read-only view of the input, error and regular output
 * streams that a solver's options select.
 */
#ifndef QUZO__INTERFACE__QUZO_OPTION_INFO_H
#define QUZO__INTERFACE__QUZO_OPTION_INFO_H

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "options/option_info.h"

namespace quzo
{

class Solver;

struct OptionInfo
{
  /* The kinds of value description, shared with the solver's own option
   * records. */
  using Internal = internal::options::OptionInfo;
  /** The option takes no value. */
  using VoidInfo = Internal::VoidInfo;
  /** A Boolean or text option: default and current value. */
  template <class T>
  using ValueInfo = Internal::ValueInfo<T>;
  /** A number option: default, current value and the permitted range. */
  template <class T>
  using NumberInfo = Internal::NumberInfo<T>;
  /** A mode option: default and current mode, and all modes. */
  using ModeInfo = Internal::ModeInfo;

  std::string name;
  std::vector<std::string> aliases;
  bool setByUser = false;
  bool isExpert = false;
  bool isRegular = false;
  /**
   * The value description; alternatives in this order: VoidInfo,
   * ValueInfo<bool>, ValueInfo<std::string>, NumberInfo<int64_t>,
   * NumberInfo<uint64_t>, NumberInfo<double>, ModeInfo.
   */
  Internal::ValueVariant valueInfo;

  /* The current value; each refuses another kind of option with
   * QUZOApiRecoverableException "<name> is not a <kind> option". */
  bool boolValue() const;
  std::string stringValue() const;
  int64_t intValue() const;
  uint64_t uintValue() const;
  double doubleValue() const;

  /** "OptionInfo{ <name> | ... }". */
  std::string toString() const;
};

std::ostream& operator<<(std::ostream& os, const OptionInfo& oi);

/**
 * The streams of a solver's driver options. The getters read the options at
 * each call; a returned file stream belongs to the option that opened it.
 */
class DriverOptions
{
  friend class Solver;

 public:
  /** The input stream (option "in"). */
  std::istream& in() const;
  /** The error output (option "err"). */
  std::ostream& err() const;
  /** The regular output (option "out"). */
  std::ostream& out() const;

 private:
  DriverOptions(const Solver& solver);
  const Solver& d_solver;
};

}  // namespace quzo

#endif
