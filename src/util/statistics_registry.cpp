/* The statistics registry: registration, snapshots and printing. */
#include "util/statistics_registry.h"

#include <ostream>

namespace quzo::internal
{

namespace
{
/** Installed by a higher layer at start-up; read by every new registry. */
StatisticsRegistry::CommonStatisticsHook s_commonHook = nullptr;
}  // namespace

StatisticsRegistry::StatisticsRegistry(bool showInternal, bool showAll,
                                       bool registerCommon)
    : d_showInternal(showInternal), d_showAll(showAll)
{
  if (registerCommon)
  {
    registerTimer("global::totalTime", false);
    registerString("driver::filename", false);
    if (s_commonHook != nullptr) s_commonHook(*this);
  }
}

void StatisticsRegistry::setCommonStatisticsHook(CommonStatisticsHook hook)
{
  s_commonHook = hook;
}

StatisticInt StatisticsRegistry::registerInt(const std::string& name,
                                             bool internal)
{
  return StatisticInt(
      findOrCreate<StatisticBackedValue<int64_t>>(name, internal, true));
}

StatisticString StatisticsRegistry::registerString(const std::string& name,
                                                   bool internal)
{
  return StatisticString(
      findOrCreate<StatisticBackedValue<std::string>>(name, internal, true));
}

StatisticAverage StatisticsRegistry::registerAverage(const std::string& name,
                                                     bool internal)
{
  return StatisticAverage(
      findOrCreate<StatisticAverageValue>(name, internal, true));
}

StatisticTimer StatisticsRegistry::registerTimer(const std::string& name,
                                                 bool internal)
{
  return StatisticTimer(
      findOrCreate<StatisticTimerValue>(name, internal, true));
}

const StatisticBaseValue* StatisticsRegistry::get(const std::string& name) const
{
  auto it = d_stats.find(name);
  return it == d_stats.end() ? nullptr : it->second.get();
}

bool StatisticsRegistry::isShown(const StatisticBaseValue& value) const
{
  return (d_showInternal || !value.d_internal) &&
         (d_showAll || !value.isDefault());
}

bool StatisticsRegistry::printSafe(int fd) const
{
  for (const auto& [name, value] : d_stats)
  {
    if (!isShown(*value)) continue;
    if (!safePrint(fd, name) || !safePrint(fd, " = ") ||
        !value->printSafe(fd) || !safePrint(fd, "\n"))
    {
      return false;
    }
  }
  return true;
}

void StatisticsRegistry::printEntry(std::ostream& os, const std::string& name,
                                    const StatisticBaseValue& value) const
{
  os << name << " = ";
  writeStatisticValue(os, value);
  os << "\n";
}

void StatisticsRegistry::print(std::ostream& os) const
{
  for (const auto& [name, value] : d_stats)
  {
    if (isShown(*value)) printEntry(os, name, *value);
  }
}

void StatisticsRegistry::storeSnapshot()
{
  d_snapshot.emplace();
  for (const auto& [name, value] : d_stats)
  {
    d_snapshot->emplace(name, value->getViewer());
  }
}

void StatisticsRegistry::printDiff(std::ostream& os) const
{
  for (const auto& [name, value] : d_stats)
  {
    if (!isShown(*value)) continue;
    if (d_snapshot)
    {
      auto it = d_snapshot->find(name);
      if (it != d_snapshot->end() && it->second == value->getViewer())
      {
        continue;
      }
    }
    printEntry(os, name, *value);
  }
}

}  // namespace quzo::internal
