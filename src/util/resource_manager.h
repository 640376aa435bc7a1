/*
 * Resource and time limits of one solver.
 *
 * Components spend weighted resource steps of named kinds (Resource); the
 * manager counts them, measures the wall-clock time of each call (monotonic
 * clock, milliseconds) against a deadline, and notifies its listeners
 * whenever a spend finds a limit reached. The limits come from the options,
 * which live in a higher layer: the manager reads them through a getter at
 * construction (weights) and at the start of every call (limits).
 */
#ifndef QUZO__UTIL__RESOURCE_MANAGER_H
#define QUZO__UTIL__RESOURCE_MANAGER_H

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/statistics_registry.h"

namespace quzo::internal
{

enum class Resource : uint32_t
{
#define QUZO_RESOURCE(id, value) id = value,
#include "util/resources.def"
#undef QUZO_RESOURCE
};

/** The number of resource kinds. */
constexpr size_t kResourceCount = 0
#define QUZO_RESOURCE(id, value) +1
#include "util/resources.def"
#undef QUZO_RESOURCE
    ;
/** One more than the largest resource value: the size of per-kind arrays. */
constexpr size_t kResourceSlots = 19;

/** The identifier's name ("RewriteStep"); "?Resource?" otherwise. */
const char* toString(Resource r);
std::ostream& operator<<(std::ostream& os, Resource r);
/** The resource of the given name, if there is one. */
std::optional<Resource> resourceFromName(std::string_view name);

/** Told when a resource or time limit is reached. Not owned by the manager. */
class Listener
{
 public:
  virtual ~Listener();
  virtual void notify() = 0;
};

/**
 * The limits as the options give them. A limit of 0 means no limit. Times
 * are in milliseconds.
 */
struct ResourceLimits
{
  /** Resource units over the life of the solver (rlimit). */
  uint64_t rlimit = 0;
  /** Resource units per call (rlimit-per). */
  uint64_t rlimitPer = 0;
  /** Time over all calls (tlimit). */
  uint64_t tlimit = 0;
  /** Time per call (tlimit-per). */
  uint64_t tlimitPer = 0;
  /** Weight entries "name=weight", applied in order (rweight). */
  std::vector<std::string> weights;
};

class ResourceManager
{
 public:
  using clock = std::chrono::steady_clock;
  using LimitsGetter = std::function<ResourceLimits()>;

  /**
   * Registers the manager's statistics and applies the weight entries of
   * limits() (which may be empty: no limits, unit weights).
   * @throws Exception for a malformed weight entry (see parseResourceWeight)
   */
  ResourceManager(StatisticsRegistry& stats, LimitsGetter limits);
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;
  ~ResourceManager();

  /**
   * Applies one weight entry "name=weight": name is a Resource identifier
   * or, once the theory layer installed its resolver, an inference
   * identifier; weight is a non-negative decimal integer.
   * @throws Exception with a message naming the entry when it is not of
   *   that form or names nothing known
   */
  void parseResourceWeight(const std::string& entry);
  void setResourceWeight(Resource r, uint64_t weight);
  void setInferenceWeight(uint32_t inferenceId, uint64_t weight);

  /**
   * Starts a call: reads the limits afresh, closes the time of an earlier
   * call that still has a deadline, sets the deadline (tlimit-per, lowered
   * to what remains of tlimit) and the call's resource budget (what remains
   * of rlimit, lowered to rlimit-per).
   */
  void beginCall();
  /** Ends a call: adds its time when it had a deadline, clears the call. */
  void endCall();

  /**
   * Spends one step of r: counts it and adds r's weight to the cumulative
   * and per-call totals. When a limit is then found reached, notifies every
   * listener in registration order. Never throws.
   */
  void spendResource(Resource r);
  /**
   * Spends the weight of an inference identifier of the theory layer
   * (weight 1 unless set), with the same limit handling. The theory layer
   * wraps this with its own typed identifier and counts it there.
   */
  void spendInference(uint32_t inferenceId);

  /** A resource limit is set and reached (false while disabled). */
  bool outOfResources() const;
  /** A deadline is set and passed (false while disabled). */
  bool outOfTime() const;
  /**
   * Marks work that may stop part way, such as processing assertions,
   * whose caller undoes or refuses what it leaves: while one is open,
   * pollLimits raises at a reached limit.
   */
  class Interruptible
  {
   public:
    explicit Interruptible(ResourceManager& rm) : d_rm(rm)
    {
      ++d_rm.d_interruptible;
    }
    ~Interruptible() { --d_rm.d_interruptible; }
    Interruptible(const Interruptible&) = delete;
    Interruptible& operator=(const Interruptible&) = delete;

   private:
    ResourceManager& d_rm;
  };
  /**
   * The poll of long loops that have no search to stop (preprocessing,
   * rewriting, conversion to clauses): raises Interrupted when a call is
   * running inside an Interruptible and one of its limits is reached.
   * Elsewhere it never raises.
   * @throws Interrupted
   */
  void pollLimits() const;
  /** Switches limit checking on or off; on by default. */
  void setEnabled(bool enabled) { d_enabled = enabled; }
  bool isEnabled() const { return d_enabled; }

  /** Steps of r spent so far (not weighted). */
  uint64_t getResourceCount(Resource r) const;
  /** Weighted units spent in total. */
  uint64_t getResourceUsage() const { return d_cumulative; }
  /** Milliseconds of the calls that ran under a deadline. */
  uint64_t getTimeUsage() const;
  /** rlimit minus the units spent, when positive; else 0. */
  uint64_t getResourceRemaining() const;

  /** Appends a listener (not owned). */
  void registerListener(Listener* listener);

  /**
   * The resolver of inference names used by weight entries, installed once
   * by the theory layer. Without one, only Resource names are accepted.
   */
  using InferenceNameResolver = std::optional<uint32_t> (*)(std::string_view);
  static void setInferenceNameResolver(InferenceNameResolver resolver);

 private:
  void spend(uint64_t weight);

  LimitsGetter d_getLimits;
  /** The limits read at the start of the current (or last) call. */
  ResourceLimits d_limits;

  std::array<uint64_t, kResourceSlots> d_resourceWeights;
  std::array<uint64_t, kResourceSlots> d_resourceCounts{};
  /** Weights by inference identifier; identifiers beyond the end weigh 1. */
  std::vector<uint64_t> d_inferenceWeights;

  /** Weighted units over the life of the manager. */
  uint64_t d_cumulative = 0;
  /** Weighted units of the current call. */
  uint64_t d_perCall = 0;
  /** Units the current call may spend, when it is limited. */
  std::optional<uint64_t> d_perCallBudget;

  /** Set between beginCall and endCall. */
  bool d_inCall = false;
  /** The number of open Interruptible scopes. */
  uint32_t d_interruptible = 0;
  /** Set while a call runs under a time limit. */
  std::optional<clock::time_point> d_deadline;
  clock::time_point d_callStart;
  /** Time of the calls that ran under a deadline. */
  clock::duration d_timeUsed{};

  bool d_enabled = true;
  std::vector<Listener*> d_listeners;

  StatisticInt d_statUnits;
  StatisticHistogram<Resource> d_statSteps;
};

}  // namespace quzo::internal

#endif
