/*
 * The values held by the statistics registry: integers, strings, averages,
 * timers, histograms, and references to counters and containers owned by
 * their components.
 *
 * Every value can say whether it still has its default, export itself as
 * one of four kinds of data (for the interface), print itself to a stream,
 * and print itself to a file descriptor without allocating (for signal
 * handlers).
 */
#ifndef QUZO__UTIL__STATISTICS_VALUE_H
#define QUZO__UTIL__STATISTICS_VALUE_H

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "util/safe_print.h"

namespace quzo::internal
{

/**
 * An exported statistic value: an integer, a real, a text, or a histogram
 * from printed key to count. The interface maps the alternatives by index.
 */
using StatExportData =
    std::variant<int64_t, double, std::string, std::map<std::string, uint64_t>>;

/** Base of every statistic value. */
class StatisticBaseValue
{
 public:
  explicit StatisticBaseValue(bool internal) : d_internal(internal) {}
  virtual ~StatisticBaseValue();
  StatisticBaseValue(const StatisticBaseValue&) = delete;
  StatisticBaseValue& operator=(const StatisticBaseValue&) = delete;

  /** Whether the value is still what it was when registered. */
  virtual bool isDefault() const = 0;
  /** The value as exported to the interface. */
  virtual StatExportData getViewer() const = 0;
  /**
   * Writes the value to fd without allocating; false when a write failed,
   * in which case the output stops there.
   */
  virtual bool printSafe(int fd) const = 0;
  /** Writes the value's printed form (see writeStatisticValue). */
  virtual void print(std::ostream& os) const = 0;

  /** Internal statistics are shown only on request. */
  bool d_internal;
};

/**
 * Writes a statistic's printed form: an integer in decimal, a real with the
 * stream's floating-point settings, a text unchanged, a timer as whole
 * milliseconds followed by "ms", a histogram as "{ key: count, ... }".
 * Returns os.
 */
std::ostream& writeStatisticValue(std::ostream& os,
                                  const StatisticBaseValue& value);

/** A plain value of type T: a 64-bit integer or a text. */
template <class T>
class StatisticBackedValue : public StatisticBaseValue
{
  static_assert(std::is_same_v<T, int64_t> || std::is_same_v<T, std::string>);

 public:
  explicit StatisticBackedValue(bool internal) : StatisticBaseValue(internal) {}

  bool isDefault() const override { return d_value == T(); }
  StatExportData getViewer() const override { return d_value; }
  bool printSafe(int fd) const override { return safePrint(fd, d_value); }
  void print(std::ostream& os) const override { os << d_value; }

  T d_value{};
};

/** The mean of the samples added so far. */
class StatisticAverageValue : public StatisticBaseValue
{
 public:
  explicit StatisticAverageValue(bool internal) : StatisticBaseValue(internal)
  {
  }

  void addSample(double sample)
  {
    d_sum += sample;
    ++d_count;
  }
  /** The mean, or 0 without samples. */
  double get() const { return d_count == 0 ? 0.0 : d_sum / d_count; }

  bool isDefault() const override { return d_count == 0; }
  StatExportData getViewer() const override { return get(); }
  bool printSafe(int fd) const override { return safePrint(fd, get()); }
  void print(std::ostream& os) const override { os << get(); }

 private:
  double d_sum = 0;
  uint64_t d_count = 0;
};

/**
 * A timer: the wall-clock time (monotonic clock) accumulated over the
 * intervals between start and stop. A running timer counts up to now.
 */
class StatisticTimerValue : public StatisticBaseValue
{
 public:
  using clock = std::chrono::steady_clock;

  explicit StatisticTimerValue(bool internal) : StatisticBaseValue(internal) {}

  /** Starts an interval; the timer must not be running. */
  void start();
  /** Ends the interval and adds it; the timer must be running. */
  void stop();
  bool isRunning() const { return d_running; }
  /** The accumulated time, including the running interval. */
  clock::duration get() const;
  /** The accumulated time in whole milliseconds. */
  uint64_t getMilliseconds() const;

  bool isDefault() const override;
  /** The text "<ms>ms". */
  StatExportData getViewer() const override;
  bool printSafe(int fd) const override;
  void print(std::ostream& os) const override;

 private:
  clock::duration d_duration{};
  clock::time_point d_start{};
  bool d_running = false;
};

/**
 * How histogram keys map to counter positions and to names. The name of a
 * key is the key's toString (found by argument-dependent lookup, returning
 * a const char*) for enumerations, and its decimal value for integers.
 * Higher layers specialise this template for key types that need another
 * rule. Keys must fit in 32 bits.
 */
template <class T>
struct HistogramKeyTraits;

template <class T>
requires std::is_integral_v<T>
struct HistogramKeyTraits<T>
{
  static_assert(sizeof(T) <= 4, "histogram keys must fit in 32 bits");
  static int64_t toIndex(T v) { return static_cast<int64_t>(v); }
  static T fromIndex(int64_t i) { return static_cast<T>(i); }
  static void print(std::ostream& os, T v) { os << static_cast<int64_t>(v); }
  static bool printSafe(int fd, T v)
  {
    return safePrint(fd, static_cast<int64_t>(v));
  }
};

template <class T>
requires std::is_enum_v<T>
struct HistogramKeyTraits<T>
{
  static_assert(sizeof(T) <= 4, "histogram keys must fit in 32 bits");
  static int64_t toIndex(T v)
  {
    return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v));
  }
  static T fromIndex(int64_t i)
  {
    return static_cast<T>(static_cast<std::underlying_type_t<T>>(i));
  }
  static void print(std::ostream& os, T v) { os << toString(v); }
  static bool printSafe(int fd, T v) { return safePrint(fd, toString(v)); }
};

/**
 * Counts occurrences of values of T.
 *
 * Layout: d_counts[i] counts the key with index d_offset + i; the window
 * starts at the first key added, grows at the front when a smaller key
 * arrives and at the back when a larger one does. A key that would stretch
 * the window beyond kMaxDenseSpan counters goes to the ordered side table
 * d_far instead, so that two keys far apart cannot make the window huge.
 * Keys in d_far always lie outside the window.
 */
template <class T>
class StatisticHistogramValue : public StatisticBaseValue
{
  using Traits = HistogramKeyTraits<T>;

 public:
  static constexpr int64_t kMaxDenseSpan = 1 << 16;

  explicit StatisticHistogramValue(bool internal) : StatisticBaseValue(internal)
  {
  }

  /** Counts one occurrence of v. */
  void add(const T& v);
  /** How often v was counted. */
  uint64_t getCount(const T& v) const;

  bool isDefault() const override { return d_counts.empty(); }
  /** Printed key to count, for the keys counted at least once. */
  StatExportData getViewer() const override;
  bool printSafe(int fd) const override;
  void print(std::ostream& os) const override;

 private:
  /** Calls f(index, count) for every non-zero counter in index order. */
  template <class F>
  bool forEachCount(F f) const;

  std::vector<uint64_t> d_counts;
  int64_t d_offset = 0;
  std::map<int64_t, uint64_t> d_far;
};

/**
 * The current value of a counter owned elsewhere. While it refers to the
 * counter it reports the counter's value; once committed it keeps the last
 * value it saw. 0 (the default) when it refers to nothing.
 */
template <class T>
class StatisticReferenceValue : public StatisticBaseValue
{
 public:
  explicit StatisticReferenceValue(bool internal) : StatisticBaseValue(internal)
  {
  }

  void set(const T& t)
  {
    d_ref = &t;
    d_committed.reset();
  }
  /** Copies the counter's current value and stops referring to it. */
  void commit()
  {
    if (d_ref != nullptr)
    {
      d_committed = *d_ref;
      d_ref = nullptr;
    }
  }
  T get() const
  {
    if (d_ref != nullptr) return *d_ref;
    return d_committed.value_or(T());
  }

  bool isDefault() const override { return get() == T(); }
  StatExportData getViewer() const override
  {
    return static_cast<int64_t>(get());
  }
  bool printSafe(int fd) const override
  {
    return safePrint(fd, static_cast<int64_t>(get()));
  }
  void print(std::ostream& os) const override
  {
    os << static_cast<int64_t>(get());
  }

 private:
  const T* d_ref = nullptr;
  std::optional<T> d_committed;
};

/**
 * The number of elements of a container owned elsewhere, or the number it
 * had when committed. 0 (the default) when it refers to nothing.
 */
template <class T>
class StatisticSizeValue : public StatisticBaseValue
{
 public:
  explicit StatisticSizeValue(bool internal) : StatisticBaseValue(internal) {}

  void set(const T& t)
  {
    d_ref = &t;
    d_committed.reset();
  }
  /** Stores the container's current size and stops referring to it. */
  void commit()
  {
    if (d_ref != nullptr)
    {
      d_committed = d_ref->size();
      d_ref = nullptr;
    }
  }
  uint64_t get() const
  {
    if (d_ref != nullptr) return d_ref->size();
    return d_committed.value_or(0);
  }

  bool isDefault() const override { return get() == 0; }
  StatExportData getViewer() const override
  {
    return static_cast<int64_t>(get());
  }
  bool printSafe(int fd) const override { return safePrint(fd, get()); }
  void print(std::ostream& os) const override { os << get(); }

 private:
  const T* d_ref = nullptr;
  std::optional<uint64_t> d_committed;
};

// ---------------------------------------------------------------------------
// StatisticHistogramValue

template <class T>
void StatisticHistogramValue<T>::add(const T& v)
{
  int64_t i = Traits::toIndex(v);
  if (d_counts.empty())
  {
    d_offset = i;
    d_counts.push_back(1);
    return;
  }
  int64_t end = d_offset + static_cast<int64_t>(d_counts.size());
  if (i < d_offset)
  {
    if (end - i > kMaxDenseSpan)
    {
      ++d_far[i];
      return;
    }
    d_counts.insert(d_counts.begin(), static_cast<size_t>(d_offset - i), 0);
    d_offset = i;
  }
  else if (i >= end)
  {
    if (i - d_offset + 1 > kMaxDenseSpan)
    {
      ++d_far[i];
      return;
    }
    d_counts.resize(static_cast<size_t>(i - d_offset + 1), 0);
  }
  ++d_counts[static_cast<size_t>(i - d_offset)];
}

template <class T>
uint64_t StatisticHistogramValue<T>::getCount(const T& v) const
{
  int64_t i = Traits::toIndex(v);
  if (!d_counts.empty() && i >= d_offset &&
      i < d_offset + static_cast<int64_t>(d_counts.size()))
  {
    return d_counts[static_cast<size_t>(i - d_offset)];
  }
  auto it = d_far.find(i);
  return it == d_far.end() ? 0 : it->second;
}

template <class T>
template <class F>
bool StatisticHistogramValue<T>::forEachCount(F f) const
{
  auto it = d_far.begin();
  for (; it != d_far.end() && it->first < d_offset; ++it)
  {
    if (!f(it->first, it->second)) return false;
  }
  for (size_t j = 0; j < d_counts.size(); ++j)
  {
    if (d_counts[j] != 0 && !f(d_offset + static_cast<int64_t>(j), d_counts[j]))
    {
      return false;
    }
  }
  for (; it != d_far.end(); ++it)
  {
    if (!f(it->first, it->second)) return false;
  }
  return true;
}

template <class T>
StatExportData StatisticHistogramValue<T>::getViewer() const
{
  std::map<std::string, uint64_t> m;
  forEachCount(
      [&m](int64_t i, uint64_t c)
      {
        std::ostringstream name;
        Traits::print(name, Traits::fromIndex(i));
        m[name.str()] += c;
        return true;
      });
  return m;
}

template <class T>
bool StatisticHistogramValue<T>::printSafe(int fd) const
{
  if (!safePrint(fd, "{ ")) return false;
  bool first = true;
  bool ok = forEachCount(
      [fd, &first](int64_t i, uint64_t c)
      {
        bool sepOk = first || safePrint(fd, ", ");
        first = false;
        return sepOk && Traits::printSafe(fd, Traits::fromIndex(i)) &&
               safePrint(fd, ": ") && safePrint(fd, c);
      });
  return ok && safePrint(fd, " }");
}

template <class T>
void StatisticHistogramValue<T>::print(std::ostream& os) const
{
  os << "{ ";
  bool first = true;
  forEachCount(
      [&os, &first](int64_t i, uint64_t c)
      {
        if (!first) os << ", ";
        first = false;
        Traits::print(os, Traits::fromIndex(i));
        os << ": " << c;
        return true;
      });
  os << " }";
}

}  // namespace quzo::internal

#endif
