/* The non-template statistic values: the timer and the common base. */
#include "util/statistics_value.h"

#include "support/check.h"

namespace quzo::internal
{

StatisticBaseValue::~StatisticBaseValue() = default;

std::ostream& writeStatisticValue(std::ostream& os,
                                  const StatisticBaseValue& value)
{
  value.print(os);
  return os;
}

void StatisticTimerValue::start()
{
  Assert(!d_running) << "timer started twice";
  if (d_running) return;
  d_start = clock::now();
  d_running = true;
}

void StatisticTimerValue::stop()
{
  Assert(d_running) << "timer stopped but not running";
  if (!d_running) return;
  d_duration += clock::now() - d_start;
  d_running = false;
}

StatisticTimerValue::clock::duration StatisticTimerValue::get() const
{
  if (!d_running) return d_duration;
  return d_duration + (clock::now() - d_start);
}

uint64_t StatisticTimerValue::getMilliseconds() const
{
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(get()).count());
}

bool StatisticTimerValue::isDefault() const
{
  return !d_running && d_duration == clock::duration::zero();
}

StatExportData StatisticTimerValue::getViewer() const
{
  return std::to_string(getMilliseconds()) + "ms";
}

bool StatisticTimerValue::printSafe(int fd) const
{
  return safePrint(fd, getMilliseconds()) && safePrint(fd, "ms");
}

void StatisticTimerValue::print(std::ostream& os) const
{
  os << getMilliseconds() << "ms";
}

}  // namespace quzo::internal
