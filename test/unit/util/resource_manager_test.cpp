/* The resource manager: resource and time limits, weights, listeners. */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/exception.h"
#include "util/resource_manager.h"

namespace quzo::internal
{
namespace
{

/** Records its notifications into a shared log. */
class LoggingListener : public Listener
{
 public:
  LoggingListener(std::vector<int>& log, int id) : d_log(log), d_id(id) {}
  void notify() override { d_log.push_back(d_id); }

 private:
  std::vector<int>& d_log;
  int d_id;
};

/** A manager whose limits a test changes between calls. */
struct Fixture
{
  Fixture() : rm(stats, [this] { return limits; }) {}
  StatisticsRegistry stats{false, false, false};
  ResourceLimits limits;
  ResourceManager rm;
};

TEST(Resource, TableValuesAndNames)
{
  struct Case
  {
    Resource r;
    uint32_t value;
    const char* name;
  };
  const Case cases[] = {
      {Resource::ArithPivotStep, 0, "ArithPivotStep"},
      {Resource::LemmaStep, 7, "LemmaStep"},
      {Resource::PreprocessStep, 10, "PreprocessStep"},
      {Resource::RestartStep, 12, "RestartStep"},
      {Resource::RewriteStep, 13, "RewriteStep"},
      {Resource::SatConflictStep, 14, "SatConflictStep"},
      {Resource::TheoryCheckStep, 16, "TheoryCheckStep"},
      {Resource::TheoryFullCheckStep, 17, "TheoryFullCheckStep"},
      {Resource::FindSynthStep, 18, "FindSynthStep"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(static_cast<uint32_t>(c.r), c.value) << c.name;
    EXPECT_STREQ(toString(c.r), c.name);
    EXPECT_EQ(resourceFromName(c.name), c.r);
  }
  EXPECT_FALSE(resourceFromName("rewritestep"));
  std::ostringstream os;
  os << Resource::BvSatStep << " " << static_cast<Resource>(5);
  EXPECT_EQ(os.str(), "BvSatStep ?Resource?");
}

TEST(ResourceManager, CountsStepsAndWeights)
{
  Fixture f;
  f.limits.weights = {"RewriteStep=3", "LemmaStep=0"};
  ResourceManager rm(f.stats, [&] { return f.limits; });
  rm.spendResource(Resource::RewriteStep);
  rm.spendResource(Resource::RewriteStep);
  rm.spendResource(Resource::LemmaStep);
  rm.spendResource(Resource::DecisionStep);
  EXPECT_EQ(rm.getResourceCount(Resource::RewriteStep), 2u);
  EXPECT_EQ(rm.getResourceCount(Resource::LemmaStep), 1u);
  EXPECT_EQ(rm.getResourceCount(Resource::CnfStep), 0u);
  EXPECT_EQ(rm.getResourceUsage(), 7u);
  std::ostringstream os;
  writeStatisticValue(os, *f.stats.get("resource::steps::resource"));
  EXPECT_EQ(os.str(), "{ DecisionStep: 1, LemmaStep: 1, RewriteStep: 2 }");
  EXPECT_EQ(f.stats.get("resource::resourceUnitsUsed")->getViewer(),
            StatExportData(int64_t{7}));
}

TEST(ResourceManager, MalformedWeightsAreErrors)
{
  Fixture f;
  const char* bad[] = {"RewriteStep",    "=3",
                       "RewriteStep=",   "RewriteStep=-1",
                       "RewriteStep=1x", "RewriteStep=99999999999999999999",
                       "NoSuchStep=2",   "RewriteStep =2"};
  for (const char* entry : bad)
  {
    EXPECT_THROW(f.rm.parseResourceWeight(entry), Exception) << entry;
  }
  try
  {
    f.rm.parseResourceWeight("NoSuchStep=2");
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(e.getMessage(),
              "unknown resource `NoSuchStep' in resource weight "
              "`NoSuchStep=2'");
  }
  // A bad entry in the options fails the construction.
  f.limits.weights = {"RewriteStep=2", "junk"};
  EXPECT_THROW(ResourceManager(f.stats, [&] { return f.limits; }), Exception);
}

std::optional<uint32_t> resolveInference(std::string_view name)
{
  if (name == "ARITH_LEMMA") return 40;
  return std::nullopt;
}

TEST(ResourceManager, InferenceWeights)
{
  ResourceManager::setInferenceNameResolver(resolveInference);
  Fixture f;
  f.rm.parseResourceWeight("ARITH_LEMMA=5");
  EXPECT_THROW(f.rm.parseResourceWeight("OTHER_LEMMA=5"), Exception);
  ResourceManager::setInferenceNameResolver(nullptr);
  EXPECT_THROW(f.rm.parseResourceWeight("ARITH_LEMMA=5"), Exception);
  f.rm.spendInference(40);
  f.rm.spendInference(3);
  EXPECT_EQ(f.rm.getResourceUsage(), 6u);
}

TEST(ResourceManager, PerCallAndCumulativeResourceLimits)
{
  Fixture f;
  std::vector<int> log;
  LoggingListener first(log, 1), second(log, 2);
  f.rm.registerListener(&first);
  f.rm.registerListener(&second);

  f.limits.rlimit = 10;
  f.limits.rlimitPer = 4;
  f.rm.beginCall();
  for (int i = 0; i < 3; ++i) f.rm.spendResource(Resource::CnfStep);
  EXPECT_FALSE(f.rm.outOfResources());
  EXPECT_TRUE(log.empty());
  f.rm.spendResource(Resource::CnfStep);
  EXPECT_TRUE(f.rm.outOfResources()) << "per-call budget of 4 used up";
  EXPECT_EQ(log, (std::vector<int>{1, 2})) << "listeners in order";
  f.rm.spendResource(Resource::CnfStep);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 2})) << "every spend at the limit";
  f.rm.endCall();
  EXPECT_FALSE(f.rm.outOfResources());
  EXPECT_EQ(f.rm.getResourceRemaining(), 5u);

  // The next call may spend only what remains of rlimit (5 > 4: per call 4).
  f.rm.beginCall();
  for (int i = 0; i < 4; ++i) f.rm.spendResource(Resource::CnfStep);
  EXPECT_TRUE(f.rm.outOfResources());
  f.rm.endCall();

  // One unit of rlimit is left, below rlimit-per.
  f.rm.beginCall();
  EXPECT_FALSE(f.rm.outOfResources());
  f.rm.spendResource(Resource::CnfStep);
  EXPECT_TRUE(f.rm.outOfResources());
  EXPECT_EQ(f.rm.getResourceRemaining(), 0u);
  f.rm.endCall();
  EXPECT_TRUE(f.rm.outOfResources()) << "the cumulative limit stays reached";

  // Limits are read afresh at every call.
  f.limits = ResourceLimits();
  f.rm.beginCall();
  EXPECT_FALSE(f.rm.outOfResources());

  // Disabled: no limit is reported and nobody is told.
  f.limits.rlimitPer = 1;
  f.rm.beginCall();
  f.rm.setEnabled(false);
  log.clear();
  f.rm.spendResource(Resource::CnfStep);
  EXPECT_FALSE(f.rm.outOfResources());
  EXPECT_TRUE(log.empty());
  f.rm.setEnabled(true);
  EXPECT_TRUE(f.rm.outOfResources());
}

TEST(ResourceManager, TimeLimitReachedBySpending)
{
  Fixture f;
  std::vector<int> log;
  LoggingListener listener(log, 7);
  f.rm.registerListener(&listener);
  f.limits.tlimitPer = 1;
  f.rm.beginCall();
  // Spend until the deadline passes; no assumption on how long that takes.
  while (!f.rm.outOfTime()) f.rm.spendResource(Resource::DecisionStep);
  f.rm.spendResource(Resource::DecisionStep);
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.back(), 7);
  EXPECT_FALSE(f.rm.outOfResources());
  f.rm.endCall();
  EXPECT_FALSE(f.rm.outOfTime()) << "no deadline outside a call";
  EXPECT_GE(f.rm.getTimeUsage(), 1u);

  // A call without a time limit adds no time.
  f.limits.tlimitPer = 0;
  uint64_t before = f.rm.getTimeUsage();
  f.rm.beginCall();
  f.rm.endCall();
  EXPECT_EQ(f.rm.getTimeUsage(), before);
}

TEST(ResourceManager, CumulativeTimeLimit)
{
  Fixture f;
  f.limits.tlimit = 1;
  f.rm.beginCall();
  while (!f.rm.outOfTime()) f.rm.spendResource(Resource::DecisionStep);
  f.rm.endCall();
  // The whole time budget is used: the next call is out of time at once,
  // even with a generous per-call limit.
  f.limits.tlimitPer = 1000000;
  f.rm.beginCall();
  EXPECT_TRUE(f.rm.outOfTime());
  // A huge limit means no deadline rather than an overflowing one.
  f.limits = ResourceLimits();
  f.limits.tlimitPer = ~uint64_t{0};
  f.rm.beginCall();
  EXPECT_FALSE(f.rm.outOfTime());
}

TEST(ResourceManager, PollRaisesOnlyInsideAnInterruptibleCall)
{
  Fixture f;
  f.limits.rlimit = 1;
  f.rm.beginCall();
  f.rm.spendResource(Resource::CnfStep);
  ASSERT_TRUE(f.rm.outOfResources());
  // Reached, but no interruptible work is open: the poll lets it be.
  EXPECT_NO_THROW(f.rm.pollLimits());
  {
    ResourceManager::Interruptible outer(f.rm);
    {
      ResourceManager::Interruptible inner(f.rm);
      EXPECT_THROW(f.rm.pollLimits(), Interrupted);
    }
    EXPECT_THROW(f.rm.pollLimits(), Interrupted) << "the outer scope is open";
  }
  EXPECT_NO_THROW(f.rm.pollLimits());
  f.rm.endCall();
  // Outside a call (a push processing assertions) the spent budget does
  // not stop the work.
  ResourceManager::Interruptible scope(f.rm);
  EXPECT_TRUE(f.rm.outOfResources());
  EXPECT_NO_THROW(f.rm.pollLimits());
  f.limits = ResourceLimits();
  f.rm.beginCall();
  EXPECT_NO_THROW(f.rm.pollLimits()) << "no limit";
}

}  // namespace
}  // namespace quzo::internal
