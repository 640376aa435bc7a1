/*
 * The description of one option, found by name: its name and aliases, whether
 * the user set it, its category and its value (kind, default, current value,
 * bounds or mode names). Everything but the current value and the
 * set-by-user flag comes from the option table (options/all_options.def).
 */
#ifndef QUZO__OPTIONS__OPTION_INFO_H
#define QUZO__OPTIONS__OPTION_INFO_H

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace quzo::internal
{

class Options;

namespace options
{

/** A snapshot: later changes to the options leave a record unchanged. */
struct OptionInfo
{
  /**
   * How freely the option may be set: common options always, expert and
   * regular options are restricted under "safe-options"; "filename" is the
   * one option of the other category.
   */
  enum class Category : uint32_t
  {
    COMMON = 0,
    EXPERT = 1,
    REGULAR = 2,
    OTHER = 3
  };

  /** The option's value is not described (streams, languages, actions). */
  struct VoidInfo
  {
  };
  /** A Boolean or text option. */
  template <class T>
  struct ValueInfo
  {
    T defaultValue;
    T currentValue;
  };
  /** A number option with its bounds; an absent bound is no bound. */
  template <class T>
  struct NumberInfo
  {
    T defaultValue;
    T currentValue;
    std::optional<T> minimum;
    std::optional<T> maximum;
  };
  /** A mode option: mode names, the current one as its printer writes it. */
  struct ModeInfo
  {
    template <class M>
    ModeInfo(const std::string& def, M current,
             const std::vector<std::string>& names)
        : defaultValue(def), modes(names)
    {
      std::ostringstream out;
      out << current;
      currentValue = std::move(out).str();
    }
    std::string defaultValue;
    std::string currentValue;
    std::vector<std::string> modes;
  };

  /** The alternatives in the order of their index, 0 to 6. */
  using ValueVariant =
      std::variant<VoidInfo, ValueInfo<bool>, ValueInfo<std::string>,
                   NumberInfo<int64_t>, NumberInfo<uint64_t>,
                   NumberInfo<double>, ModeInfo>;

  /** The option's own name, also when it was asked for by an alias. */
  std::string name;
  /** Its other names, in the table's order. */
  std::vector<std::string> aliases;
  bool setByUser = false;
  Category category = Category::COMMON;
  ValueVariant valueInfo;
};

/**
 * The description of the option called name (a primary name or an alias).
 * Throws OptionException "Unrecognized option key or setting: <name>" for a
 * name that is no option.
 */
OptionInfo getInfo(const Options& opts, const std::string& name);

}  // namespace options
}  // namespace quzo::internal

#endif
