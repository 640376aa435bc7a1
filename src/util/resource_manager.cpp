/* Resource and time limits: counting, deadlines, weights and listeners. */
#include "util/resource_manager.h"

#include <algorithm>
#include <limits>
#include <ostream>

#include "support/check.h"
#include "support/exception.h"

namespace quzo::internal
{

namespace
{

struct ResourceRow
{
  Resource value;
  const char* name;
};

constexpr ResourceRow s_resources[] = {
#define QUZO_RESOURCE(id, v) {Resource::id, #id},
#include "util/resources.def"
#undef QUZO_RESOURCE
};

constexpr bool rowsAscend()
{
  for (size_t i = 1; i < kResourceCount; ++i)
  {
    if (s_resources[i - 1].value >= s_resources[i].value) return false;
  }
  return true;
}

static_assert(sizeof(s_resources) / sizeof(s_resources[0]) == kResourceCount);
static_assert(rowsAscend(), "resources must be listed in value order");
static_assert(static_cast<size_t>(s_resources[kResourceCount - 1].value) + 1 ==
                  kResourceSlots,
              "kResourceSlots must follow the largest resource value");

ResourceManager::InferenceNameResolver s_inferenceResolver = nullptr;

/** Longest time limit honoured, about 34 years; beyond it means none. */
constexpr uint64_t kMaxTimeLimitMs = uint64_t{1} << 40;

uint64_t saturatingAdd(uint64_t a, uint64_t b)
{
  uint64_t s = a + b;
  return s < a ? std::numeric_limits<uint64_t>::max() : s;
}

size_t slot(Resource r)
{
  return static_cast<size_t>(r);
}

}  // namespace

const char* toString(Resource r)
{
  switch (r)
  {
#define QUZO_RESOURCE(id, value) \
  case Resource::id:             \
    return #id;
#include "util/resources.def"
#undef QUZO_RESOURCE
  }
  return "?Resource?";
}

std::ostream& operator<<(std::ostream& os, Resource r)
{
  return os << toString(r);
}

std::optional<Resource> resourceFromName(std::string_view name)
{
  for (const ResourceRow& row : s_resources)
  {
    if (name == row.name) return row.value;
  }
  return std::nullopt;
}

Listener::~Listener() = default;

ResourceManager::ResourceManager(StatisticsRegistry& stats, LimitsGetter limits)
    : d_getLimits(std::move(limits)),
      d_statUnits(stats.registerInt("resource::resourceUnitsUsed", false)),
      d_statSteps(
          stats.registerHistogram<Resource>("resource::steps::resource", true))
{
  d_resourceWeights.fill(1);
  if (d_getLimits) d_limits = d_getLimits();
  for (const std::string& entry : d_limits.weights)
  {
    parseResourceWeight(entry);
  }
}

ResourceManager::~ResourceManager() = default;

void ResourceManager::setInferenceNameResolver(InferenceNameResolver resolver)
{
  s_inferenceResolver = resolver;
}

void ResourceManager::parseResourceWeight(const std::string& entry)
{
  size_t eq = entry.find('=');
  if (eq == std::string::npos || eq == 0)
  {
    throw Exception("resource weight `" + entry +
                    "' is not of the form name=weight");
  }
  std::string name = entry.substr(0, eq);
  std::string digits = entry.substr(eq + 1);
  uint64_t weight = 0;
  bool ok = !digits.empty();
  for (char c : digits)
  {
    if (c < '0' || c > '9' ||
        weight > (std::numeric_limits<uint64_t>::max() - (c - '0')) / 10)
    {
      ok = false;
      break;
    }
    weight = weight * 10 + static_cast<uint64_t>(c - '0');
  }
  if (!ok)
  {
    throw Exception("bad weight in resource weight `" + entry +
                    "': expected a non-negative integer below 2^64");
  }
  if (std::optional<Resource> r = resourceFromName(name))
  {
    setResourceWeight(*r, weight);
    return;
  }
  if (s_inferenceResolver != nullptr)
  {
    if (std::optional<uint32_t> id = s_inferenceResolver(name))
    {
      setInferenceWeight(*id, weight);
      return;
    }
  }
  throw Exception("unknown resource `" + name + "' in resource weight `" +
                  entry + "'");
}

void ResourceManager::setResourceWeight(Resource r, uint64_t weight)
{
  Assert(slot(r) < kResourceSlots);
  if (slot(r) < kResourceSlots) d_resourceWeights[slot(r)] = weight;
}

void ResourceManager::setInferenceWeight(uint32_t inferenceId, uint64_t weight)
{
  if (inferenceId >= d_inferenceWeights.size())
  {
    d_inferenceWeights.resize(size_t{inferenceId} + 1, 1);
  }
  d_inferenceWeights[inferenceId] = weight;
}

void ResourceManager::beginCall()
{
  if (d_getLimits) d_limits = d_getLimits();
  clock::time_point now = clock::now();
  if (d_deadline) d_timeUsed += now - d_callStart;
  d_perCall = 0;
  d_deadline.reset();
  d_callStart = now;
  d_inCall = true;

  // The deadline: tlimit-per, lowered to what remains of tlimit.
  std::optional<uint64_t> ms;
  if (d_limits.tlimitPer != 0 && d_limits.tlimitPer < kMaxTimeLimitMs)
  {
    ms = d_limits.tlimitPer;
  }
  if (d_limits.tlimit != 0 && d_limits.tlimit < kMaxTimeLimitMs)
  {
    uint64_t used = getTimeUsage();
    uint64_t remaining = d_limits.tlimit > used ? d_limits.tlimit - used : 0;
    ms = ms ? std::min(*ms, remaining) : remaining;
  }
  if (ms) d_deadline = now + std::chrono::milliseconds(*ms);

  // The budget: what remains of rlimit, lowered to rlimit-per.
  d_perCallBudget.reset();
  if (d_limits.rlimit != 0)
  {
    d_perCallBudget =
        d_limits.rlimit > d_cumulative ? d_limits.rlimit - d_cumulative : 0;
  }
  if (d_limits.rlimitPer != 0 &&
      (!d_perCallBudget || d_limits.rlimitPer < *d_perCallBudget))
  {
    d_perCallBudget = d_limits.rlimitPer;
  }
}

void ResourceManager::endCall()
{
  if (d_deadline) d_timeUsed += clock::now() - d_callStart;
  d_perCall = 0;
  d_perCallBudget.reset();
  d_deadline.reset();
  d_inCall = false;
}

void ResourceManager::spendResource(Resource r)
{
  Assert(slot(r) < kResourceSlots);
  if (slot(r) >= kResourceSlots) return;
  ++d_resourceCounts[slot(r)];
  d_statSteps << r;
  spend(d_resourceWeights[slot(r)]);
}

void ResourceManager::spendInference(uint32_t inferenceId)
{
  spend(inferenceId < d_inferenceWeights.size()
            ? d_inferenceWeights[inferenceId]
            : 1);
}

void ResourceManager::spend(uint64_t weight)
{
  d_cumulative = saturatingAdd(d_cumulative, weight);
  d_perCall = saturatingAdd(d_perCall, weight);
  d_statUnits = static_cast<int64_t>(
      std::min<uint64_t>(d_cumulative, std::numeric_limits<int64_t>::max()));
  if (outOfResources() || outOfTime())
  {
    // By index: a listener may register another one while being notified.
    for (size_t i = 0; i < d_listeners.size(); ++i)
    {
      d_listeners[i]->notify();
    }
  }
}

bool ResourceManager::outOfResources() const
{
  if (!d_enabled) return false;
  if (d_limits.rlimit != 0 && d_cumulative >= d_limits.rlimit) return true;
  return d_perCallBudget && d_perCall >= *d_perCallBudget;
}

bool ResourceManager::outOfTime() const
{
  return d_enabled && d_deadline && clock::now() >= *d_deadline;
}

void ResourceManager::pollLimits() const
{
  if (d_interruptible > 0 && d_inCall && (outOfResources() || outOfTime()))
  {
    throw Interrupted();
  }
}

uint64_t ResourceManager::getResourceCount(Resource r) const
{
  return slot(r) < kResourceSlots ? d_resourceCounts[slot(r)] : 0;
}

uint64_t ResourceManager::getTimeUsage() const
{
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(d_timeUsed)
          .count());
}

uint64_t ResourceManager::getResourceRemaining() const
{
  return d_limits.rlimit > d_cumulative ? d_limits.rlimit - d_cumulative : 0;
}

void ResourceManager::registerListener(Listener* listener)
{
  d_listeners.push_back(listener);
}

}  // namespace quzo::internal
