/*
 * Handles on the values of a statistics registry. A handle is what a
 * component keeps and updates; the registry owns the value. Handles on
 * plain values are cheap copies of a pointer; handles on references and
 * sizes are move-only, since dropping one commits the referenced value.
 * No handle may be used after its registry is gone.
 */
#ifndef QUZO__UTIL__STATISTICS_STATS_H
#define QUZO__UTIL__STATISTICS_STATS_H

#include <string>
#include <utility>

#include "support/check.h"
#include "util/statistics_value.h"

namespace quzo::internal
{

/** A 64-bit integer statistic. */
class StatisticInt
{
 public:
  StatisticInt() = default;
  explicit StatisticInt(StatisticBackedValue<int64_t>* data) : d_data(data) {}

  StatisticInt& operator++()
  {
    Assert(d_data != nullptr);
    ++d_data->d_value;
    return *this;
  }
  void operator++(int) { ++*this; }
  StatisticInt& operator+=(int64_t v)
  {
    Assert(d_data != nullptr);
    d_data->d_value += v;
    return *this;
  }
  StatisticInt& operator=(int64_t v)
  {
    Assert(d_data != nullptr);
    d_data->d_value = v;
    return *this;
  }
  /** Raises the value to v when v is larger. */
  void maxAssign(int64_t v)
  {
    Assert(d_data != nullptr);
    if (v > d_data->d_value) d_data->d_value = v;
  }
  /** Lowers the value to v when v is smaller. */
  void minAssign(int64_t v)
  {
    Assert(d_data != nullptr);
    if (v < d_data->d_value) d_data->d_value = v;
  }
  int64_t get() const
  {
    Assert(d_data != nullptr);
    return d_data->d_value;
  }

 private:
  StatisticBackedValue<int64_t>* d_data = nullptr;
};

/** A text statistic; the default is the empty text. */
class StatisticString
{
 public:
  StatisticString() = default;
  explicit StatisticString(StatisticBackedValue<std::string>* data)
      : d_data(data)
  {
  }

  StatisticString& operator=(const std::string& s)
  {
    Assert(d_data != nullptr);
    d_data->d_value = s;
    return *this;
  }
  const std::string& get() const
  {
    Assert(d_data != nullptr);
    return d_data->d_value;
  }

 private:
  StatisticBackedValue<std::string>* d_data = nullptr;
};

/** The mean of a series of samples. */
class StatisticAverage
{
 public:
  StatisticAverage() = default;
  explicit StatisticAverage(StatisticAverageValue* data) : d_data(data) {}

  /** Adds a sample. */
  StatisticAverage& operator<<(double sample)
  {
    Assert(d_data != nullptr);
    d_data->addSample(sample);
    return *this;
  }
  double get() const
  {
    Assert(d_data != nullptr);
    return d_data->get();
  }

 private:
  StatisticAverageValue* d_data = nullptr;
};

/** A wall-clock timer. */
class StatisticTimer
{
 public:
  StatisticTimer() = default;
  explicit StatisticTimer(StatisticTimerValue* data) : d_data(data) {}

  void start()
  {
    Assert(d_data != nullptr);
    d_data->start();
  }
  void stop()
  {
    Assert(d_data != nullptr);
    d_data->stop();
  }
  bool isRunning() const
  {
    Assert(d_data != nullptr);
    return d_data->isRunning();
  }
  uint64_t getMilliseconds() const
  {
    Assert(d_data != nullptr);
    return d_data->getMilliseconds();
  }
  StatisticTimerValue* getValue() const { return d_data; }

 private:
  StatisticTimerValue* d_data = nullptr;
};

/**
 * Runs a timer for the lifetime of the scope. With re-entry allowed and the
 * timer already running (an enclosing scope timed by the same timer), it
 * does nothing at either end.
 */
class ScopedStatisticTimer
{
 public:
  explicit ScopedStatisticTimer(const StatisticTimer& timer,
                                bool allowReentrant = false)
      : d_data(timer.getValue())
  {
    Assert(d_data != nullptr);
    if (allowReentrant && d_data->isRunning())
    {
      d_data = nullptr;
    }
    else
    {
      d_data->start();
    }
  }
  ~ScopedStatisticTimer()
  {
    if (d_data != nullptr) d_data->stop();
  }
  ScopedStatisticTimer(const ScopedStatisticTimer&) = delete;
  ScopedStatisticTimer& operator=(const ScopedStatisticTimer&) = delete;

 private:
  /** The timer to stop at the end, or null when this scope started none. */
  StatisticTimerValue* d_data;
};

/** Counts occurrences of values of T. */
template <class T>
class StatisticHistogram
{
 public:
  StatisticHistogram() = default;
  explicit StatisticHistogram(StatisticHistogramValue<T>* data) : d_data(data)
  {
  }

  /** Counts one occurrence of v. */
  StatisticHistogram& operator<<(const T& v)
  {
    Assert(d_data != nullptr);
    d_data->add(v);
    return *this;
  }
  uint64_t getCount(const T& v) const
  {
    Assert(d_data != nullptr);
    return d_data->getCount(v);
  }
  StatisticHistogramValue<T>* operator->() const { return d_data; }
  StatisticHistogramValue<T>* get() const { return d_data; }

 private:
  StatisticHistogramValue<T>* d_data = nullptr;
};

/**
 * Makes a statistic report a counter owned by the component. Resetting the
 * handle, or destroying it while it refers to a counter, commits the
 * counter's current value to the statistic.
 */
template <class T>
class StatisticReference
{
 public:
  StatisticReference() = default;
  explicit StatisticReference(StatisticReferenceValue<T>* data) : d_data(data)
  {
  }
  StatisticReference(StatisticReference&& other) noexcept
      : d_data(std::exchange(other.d_data, nullptr))
  {
  }
  StatisticReference& operator=(StatisticReference&& other) noexcept
  {
    if (this != &other)
    {
      reset();
      d_data = std::exchange(other.d_data, nullptr);
    }
    return *this;
  }
  ~StatisticReference() { reset(); }

  /** Refers to t, which must outlive the reference or be reset first. */
  void set(const T& t)
  {
    Assert(d_data != nullptr);
    d_data->set(t);
  }
  /** Commits the counter's current value and stops referring to it. */
  void reset()
  {
    if (d_data != nullptr) d_data->commit();
  }

 private:
  StatisticReferenceValue<T>* d_data = nullptr;
};

/**
 * Makes a statistic report the size of a container owned by the component.
 * Destroying the handle stores the container's size for good.
 */
template <class T>
class StatisticSize
{
 public:
  StatisticSize() = default;
  explicit StatisticSize(StatisticSizeValue<T>* data) : d_data(data) {}
  StatisticSize(StatisticSize&& other) noexcept
      : d_data(std::exchange(other.d_data, nullptr))
  {
  }
  StatisticSize& operator=(StatisticSize&& other) noexcept
  {
    if (this != &other)
    {
      reset();
      d_data = std::exchange(other.d_data, nullptr);
    }
    return *this;
  }
  ~StatisticSize() { reset(); }

  void set(const T& t)
  {
    Assert(d_data != nullptr);
    d_data->set(t);
  }
  /** Stores the container's current size and stops referring to it. */
  void reset()
  {
    if (d_data != nullptr) d_data->commit();
  }

 private:
  StatisticSizeValue<T>* d_data = nullptr;
};

}  // namespace quzo::internal

#endif
