/*
 * Statistics of the public interface: a snapshot of a statistics registry
 * as an ordered map from name to Stat. Each Stat owns a copy of one value
 * (an integer, a real, a text or a histogram of counts) and says whether
 * the statistic is internal and whether it still has its default value. The
 * snapshot does not change with the registry and outlives it.
 */
#ifndef QUZO__INTERFACE__QUZO_STATISTICS_H
#define QUZO__INTERFACE__QUZO_STATISTICS_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace quzo
{

namespace internal
{
class StatisticsRegistry;
}

class Stat
{
  friend std::ostream& operator<<(std::ostream& out, const Stat& stat);

 public:
  /** An integer, a real, a text or a histogram, in this order. */
  using StatData = std::variant<int64_t,
                                double,
                                std::string,
                                std::map<std::string, uint64_t>>;

  /** A Stat without a value. */
  Stat();
  Stat(bool internal, bool def, StatData&& sd);
  Stat(const Stat& s);
  Stat& operator=(const Stat& s);
  ~Stat();

  bool isInternal() const;
  /** Whether the value is still the statistic's default. */
  bool isDefault() const;

  bool isInt() const;
  /** @throws QUZOApiRecoverableException without an integer value. */
  int64_t getInt() const;
  bool isDouble() const;
  double getDouble() const;
  bool isString() const;
  const std::string& getString() const;
  bool isHistogram() const;
  const std::map<std::string, uint64_t>& getHistogram() const;

  /** The value's text with default stream settings. */
  std::string toString() const;

 private:
  bool d_internal = false;
  bool d_default = false;
  std::unique_ptr<StatData> d_data;
};

/** Writes the value with the settings (precision, notation) of out. */
std::ostream& operator<<(std::ostream& out, const Stat& stat);

class Statistics
{
 public:
  using BaseType = std::map<std::string, Stat>;

  /**
   * Walks the entries in name order; entries that are internal or have
   * their default value are skipped unless the iterator shows them.
   */
  class iterator
  {
    friend class Statistics;

   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = BaseType::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const BaseType::value_type*;
    using reference = const BaseType::value_type&;

    const BaseType::value_type& operator*() const;
    const BaseType::value_type* operator->() const;
    iterator& operator++();
    iterator operator++(int);
    iterator& operator--();
    iterator operator--(int);
    /** Compares positions only. */
    bool operator==(const iterator& rhs) const;
    bool operator!=(const iterator& rhs) const;

   private:
    iterator(BaseType::const_iterator it,
             const BaseType& base,
             bool internal,
             bool defaulted);
    /** True at the end; else whether the entry is shown. */
    bool isVisible() const;

    BaseType::const_iterator d_it;
    const BaseType* d_base;
    bool d_showInternal = false;
    bool d_showDefault = false;
  };

  /** A deep copy of every entry of the registry. */
  Statistics(const internal::StatisticsRegistry& reg);

  /**
   * The entry of that name, whatever its flags.
   * @throws QUZOApiRecoverableException when there is none.
   */
  const Stat& get(const std::string& name);
  iterator begin(bool internal = false, bool defaulted = true) const;
  iterator end() const;
  /** One line "name = value" per entry, all entries included. */
  std::string toString() const;

 private:
  BaseType d_stats;
};

std::ostream& operator<<(std::ostream& out, const Statistics& stats);

}  // namespace quzo

#endif
