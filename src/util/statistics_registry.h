/*
 * StatisticsRegistry: the named statistics of one solver.
 *
 * Components register a statistic by name and keep the returned handle; the
 * registry owns the values, keeps them ordered by name, and prints them.
 * Registering an existing name finds the existing statistic: its value is
 * kept and, for integers, texts, averages, timers, references and sizes,
 * its internal flag becomes the old flag AND the new one (a statistic that
 * anybody registered as public stays public). Histograms are found
 * unchanged.
 */
#ifndef QUZO__UTIL__STATISTICS_REGISTRY_H
#define QUZO__UTIL__STATISTICS_REGISTRY_H

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "support/exception.h"
#include "util/statistics_stats.h"
#include "util/statistics_value.h"

namespace quzo::internal
{

class StatisticsRegistry
{
  using Map = std::map<std::string, std::unique_ptr<StatisticBaseValue>>;

 public:
  /**
   * @param showInternal print internal statistics too
   * @param showAll print statistics that still have their default value too
   * @param registerCommon register the common public statistics: the timer
   *   "global::totalTime", the text "driver::filename", and whatever the
   *   installed common-statistics hook adds (the term and constant
   *   histograms, which need higher layers)
   */
  StatisticsRegistry(bool showInternal = false, bool showAll = false,
                     bool registerCommon = false);
  StatisticsRegistry(const StatisticsRegistry&) = delete;
  StatisticsRegistry& operator=(const StatisticsRegistry&) = delete;

  /**
   * Find-or-create operations. Each returns a handle valid as long as the
   * registry.
   * @throws Exception when the name is registered with another kind of value
   */
  StatisticInt registerInt(const std::string& name, bool internal);
  StatisticString registerString(const std::string& name, bool internal);
  StatisticAverage registerAverage(const std::string& name, bool internal);
  StatisticTimer registerTimer(const std::string& name, bool internal);
  /** A new histogram is empty and takes the given flag. */
  template <class T>
  StatisticHistogram<T> registerHistogram(const std::string& name,
                                          bool internal = true)
  {
    return StatisticHistogram<T>(
        findOrCreate<StatisticHistogramValue<T>>(name, internal, false));
  }
  template <class T>
  StatisticReference<T> registerReference(const std::string& name,
                                          bool internal = true)
  {
    return StatisticReference<T>(
        findOrCreate<StatisticReferenceValue<T>>(name, internal, true));
  }
  /** The handle refers to container from the start. */
  template <class T>
  StatisticSize<T> registerSize(const std::string& name, bool internal,
                                const T& container)
  {
    StatisticSize<T> handle(
        findOrCreate<StatisticSizeValue<T>>(name, internal, true));
    handle.set(container);
    return handle;
  }

  /** The value registered under name, or null. */
  const StatisticBaseValue* get(const std::string& name) const;

  /** Name order. */
  using const_iterator = Map::const_iterator;
  const_iterator begin() const { return d_stats.begin(); }
  const_iterator end() const { return d_stats.end(); }

  /** Whether the display settings show this value. */
  bool isShown(const StatisticBaseValue& value) const;

  /**
   * Writes "name = value\n" for every shown statistic, in name order, to fd
   * without allocating (usable in a signal handler). Returns false, and
   * stops, when a write fails.
   */
  bool printSafe(int fd) const;
  /** Writes "name = value\n" for every shown statistic to os. */
  void print(std::ostream& os) const;
  /** Remembers the current exported values for printDiff. */
  void storeSnapshot();
  /**
   * Writes "name = value\n" for every shown statistic whose value differs
   * from the last snapshot (all shown ones when no snapshot was stored).
   */
  void printDiff(std::ostream& os) const;

  /**
   * The hook that adds the common statistics which need higher layers.
   * Installed once at start-up by the layer that knows term kinds and type
   * constants; called by every registry made with registerCommon.
   */
  using CommonStatisticsHook = void (*)(StatisticsRegistry&);
  static void setCommonStatisticsHook(CommonStatisticsHook hook);

 private:
  /**
   * The value of type V under name, created with the given flag when
   * absent. With andRule, an existing value's flag becomes old AND new.
   */
  template <class V>
  V* findOrCreate(const std::string& name, bool internal, bool andRule)
  {
    auto it = d_stats.find(name);
    if (it == d_stats.end())
    {
      return static_cast<V*>(
          d_stats.emplace(name, std::make_unique<V>(internal))
              .first->second.get());
    }
    V* v = dynamic_cast<V*>(it->second.get());
    if (v == nullptr)
    {
      throw Exception("statistic `" + name +
                      "' is already registered with another type");
    }
    if (andRule) v->d_internal = v->d_internal && internal;
    return v;
  }

  void printEntry(std::ostream& os, const std::string& name,
                  const StatisticBaseValue& value) const;

  Map d_stats;
  bool d_showInternal;
  bool d_showAll;
  std::optional<std::map<std::string, StatExportData>> d_snapshot;
};

}  // namespace quzo::internal

#endif
