/*
 * The partial model of the linear solver: id reuse only after the pops that
 * undo a released variable's bound changes, safe assignments, the bounds
 * queue and the delta cache, printing, and a randomised run against a naive
 * model with a snapshot stack under push and pop.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "theory/arith/linear_test_fixture.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

class PartialModelTest : public ::testing::Test
{
 protected:
  PartialModelTest() : d_core(d_e) {}

  DeltaRational dr(int64_t c, int64_t k = 0)
  {
    return DeltaRational(Rational(c), Rational(k));
  }
  ConstraintP lb(ArithVar x, DeltaRational v)
  {
    return d_core.d_db.getConstraint(x, LowerBound, v);
  }
  ConstraintP ub(ArithVar x, DeltaRational v)
  {
    return d_core.d_db.getConstraint(x, UpperBound, v);
  }
  Node freshReal(const std::string& name)
  {
    return d_e.d_nm->mkVar(name, d_e.d_nm->realType(), true);
  }

  ArithTestEnv d_e;
  LinearCore d_core;
  ArithVariables& vars() { return d_core.d_vars; }
};

TEST_F(PartialModelTest, ReleasedIdsAreReusedOnlyAfterTheirUndoEntriesGo)
{
  Node a = freshReal("a"), b = freshReal("b"), c = freshReal("c");
  EXPECT_EQ(d_core.varOf(a), 0u);
  EXPECT_EQ(d_core.varOf(b), 1u);
  EXPECT_EQ(d_core.varOf(c), 2u);
  vars().setAssignment(1, dr(7));
  vars().releaseArithVar(1);
  d_core.d_db.removeVariable(1);
  EXPECT_FALSE(vars().hasArithVar(b));
  EXPECT_TRUE(vars().asNode(1).isNull());
  EXPECT_TRUE(vars().hasNode(1));
  // No bound was ever set: the id comes back at once, with a fresh record.
  Node d = freshReal("d");
  EXPECT_EQ(d_core.varOf(d), 1u);
  EXPECT_EQ(vars().getNumberOfVariables(), 3u);
  EXPECT_EQ(vars().getAssignment(1), dr(0));
  EXPECT_FALSE(vars().hasEitherBound(1));

  // A bound set at level 1 keeps the id out of use until the pop.
  d_core.sat()->push();
  vars().setLowerBoundConstraint(lb(1, dr(2)));
  vars().releaseArithVar(1);
  d_core.d_db.removeVariable(1);
  EXPECT_FALSE(vars().canBeReclaimed(1));
  EXPECT_EQ(d_core.varOf(freshReal("e")), 3u);
  d_core.sat()->pop();
  EXPECT_TRUE(vars().canBeReclaimed(1));
  EXPECT_EQ(d_core.varOf(freshReal("f")), 1u);
  EXPECT_FALSE(vars().hasLowerBound(1));

  // Iteration yields the live ids in increasing order.
  vars().releaseArithVar(2);
  std::vector<ArithVar> live;
  for (auto it = vars().varBegin(); it != vars().varEnd(); ++it)
  {
    live.push_back(*it);
  }
  EXPECT_EQ(live, (std::vector<ArithVar>{0, 1, 3}));
}

TEST_F(PartialModelTest, SafeAssignmentsCommitAndRevert)
{
  ArithVar x = d_core.varOf(d_e.u);
  ArithVar y = d_core.varOf(d_e.v);
  vars().setAssignment(x, dr(1));
  vars().commitAssignmentChanges();
  vars().setAssignment(x, dr(2));
  vars().setAssignment(x, dr(3));
  EXPECT_EQ(vars().getSafeAssignment(x), dr(1));
  EXPECT_EQ(vars().getAssignment(x, false), dr(3));
  EXPECT_EQ(vars().getSafeAssignment(y), dr(0));  // no safe value: current
  vars().revertAssignmentChanges();
  EXPECT_EQ(vars().getAssignment(x), dr(1));
  vars().setAssignment(x, dr(5));
  vars().commitAssignmentChanges();
  EXPECT_EQ(vars().getAssignment(x), dr(5));
  EXPECT_EQ(vars().getSafeAssignment(x), dr(5));

  // Giving a safe value equal to the value forgets the safe value.
  vars().setAssignment(y, dr(4), dr(6));
  EXPECT_EQ(vars().getSafeAssignment(y), dr(4));
  vars().setAssignment(y, dr(6), dr(6));
  vars().revertAssignmentChanges();
  EXPECT_EQ(vars().getAssignment(y), dr(6));
}

TEST_F(PartialModelTest, DeltaIsRecomputedOnlyAfterAChange)
{
  ArithVar x = d_core.varOf(d_e.u);
  EXPECT_EQ(vars().getDelta(), Rational(1, 10));
  EXPECT_EQ(vars().getDelta(), Rational(1, 10));
  EXPECT_EQ(d_core.d_delta.d_calls, 1);
  vars().revertAssignmentChanges();  // nothing to revert: delta stays
  vars().getDelta();
  EXPECT_EQ(d_core.d_delta.d_calls, 1);
  vars().setAssignment(x, dr(1));
  vars().getDelta();
  EXPECT_EQ(d_core.d_delta.d_calls, 2);
  vars().setLowerBoundConstraint(lb(x, dr(0)));
  vars().getDelta();
  EXPECT_EQ(d_core.d_delta.d_calls, 3);
  vars().setDelta(Rational(1, 3));
  EXPECT_EQ(vars().getDelta(), Rational(1, 3));
  EXPECT_EQ(d_core.d_delta.d_calls, 3);
}

/** Records the callback's calls of processBoundsQueue. */
struct QueueRecorder : BoundUpdateCallback
{
  void operator()(ArithVar v, const BoundsInfo& prev) override
  {
    d_calls.emplace_back(v, prev);
  }
  std::vector<std::pair<ArithVar, BoundsInfo>> d_calls;
};

TEST_F(PartialModelTest, BoundsQueueHoldsTheFirstPreviousInfo)
{
  ArithVar x = d_core.varOf(d_e.u);
  vars().setAssignment(x, dr(5));
  QueueRecorder rec;
  vars().processBoundsQueue(rec);  // a move away from no bounds: nothing
  EXPECT_TRUE(rec.d_calls.empty());

  vars().setLowerBoundConstraint(lb(x, dr(1)));
  vars().processBoundsQueue(rec);
  ASSERT_EQ(rec.d_calls.size(), 1u);
  EXPECT_EQ(rec.d_calls[0].second,
            BoundsInfo(BoundCounts(0, 0), BoundCounts(0, 0)));
  rec.d_calls.clear();

  // 1 -> 2 keeps the assignment strictly above: nothing is queued.
  vars().setLowerBoundConstraint(lb(x, dr(2)));
  EXPECT_TRUE(vars().boundsQueueEmpty());
  // 2 -> 5 puts it on the bound.
  vars().setLowerBoundConstraint(lb(x, dr(5)));
  EXPECT_FALSE(vars().boundsQueueEmpty());
  EXPECT_EQ(vars().boundsInfo(x, true),
            BoundsInfo(BoundCounts(0, 0), BoundCounts(1, 0)));
  EXPECT_EQ(vars().boundsInfo(x, false),
            BoundsInfo(BoundCounts(1, 0), BoundCounts(1, 0)));
  // A second change restores the first situation: no call.
  vars().setAssignment(x, dr(6));
  vars().processBoundsQueue(rec);
  EXPECT_TRUE(rec.d_calls.empty());
  EXPECT_TRUE(vars().boundsQueueEmpty());

  // While queueing is stopped nothing is queued.
  vars().stopQueueingBoundCounts();
  vars().setAssignment(x, dr(5));
  EXPECT_TRUE(vars().boundsQueueEmpty());
  EXPECT_EQ(vars().boundsInfo(x, true), vars().boundsInfo(x, false));
  vars().startQueueingBoundCounts();
}

TEST_F(PartialModelTest, BoundQueriesAndEqualBounds)
{
  ArithVar x = d_core.varOf(d_e.u);
  EXPECT_EQ(vars().cmpToLowerBound(x, dr(-100)), 1);
  EXPECT_EQ(vars().cmpToUpperBound(x, dr(100)), -1);
  EXPECT_TRUE(vars().strictlyAboveLowerBound(x));
  EXPECT_TRUE(vars().strictlyBelowUpperBound(x));

  ConstraintP eq = d_core.d_db.getConstraint(x, Equality, dr(3));
  ConstraintP lower = lb(x, dr(3));
  ConstraintP upper = ub(x, dr(3));
  vars().setLowerBoundConstraint(lower);
  vars().setUpperBoundConstraint(upper);
  EXPECT_TRUE(vars().boundsAreEqual(x));
  EXPECT_EQ(vars().explainEqualBounds(x), std::make_pair(lower, upper));
  vars().setUpperBoundConstraint(eq);
  EXPECT_EQ(vars().explainEqualBounds(x),
            std::make_pair(eq, static_cast<ConstraintP>(nullptr)));
  vars().setLowerBoundConstraint(eq);
  EXPECT_EQ(vars().explainEqualBounds(x).first, eq);
  EXPECT_FALSE(vars().assignmentIsConsistent(x));  // 0 is below 3
  vars().setAssignment(x, dr(3));
  EXPECT_TRUE(vars().assignmentIsConsistent(x));
  EXPECT_FALSE(vars().lowerBoundIsZero(x));
  EXPECT_TRUE(vars().equalsUpperBound(x, dr(3)));
}

TEST_F(PartialModelTest, ModelLines)
{
  ArithVar x = d_core.varOf(d_e.u);
  std::ostringstream out;
  vars().printModel(x, out);
  EXPECT_EQ(out.str(), "model0: u (0,0) no lb no ub \n");

  ArithVar i = d_core.varOf(d_e.x);
  vars().setAssignment(i, DeltaRational(Rational(1, 2)));
  ConstraintP c = lb(i, dr(0));
  vars().setLowerBoundConstraint(c);
  std::ostringstream out2;
  vars().printModel(i, out2);
  EXPECT_EQ(out2.str(), "model1: x (1/2,0) (0,0) 1 >= (0,0) no ub (not an "
                        "integer)\n\n");
  std::ostringstream all;
  vars().printEntireModel(all);
  EXPECT_EQ(all.str(), "---Printing Model ---\n" + out.str() + out2.str() +
                           "---Done Model ---\n");
}

/**
 * Random operations on the model against a naive one: bounds kept as plain
 * maps with a snapshot per push, undo counts as the number of pushed
 * entries per id, the bounds queue as the first BoundsInfo before a change
 * since the last drain.
 */
TEST_F(PartialModelTest, RandomAgainstSnapshotStack)
{
  std::mt19937 rng(20240607);
  auto pick = [&](int n) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng));
  };
  struct Bounds
  {
    std::map<ArithVar, ConstraintP> lower, upper;
  };
  Bounds naive;
  std::vector<Bounds> snapshots;
  std::vector<std::vector<ArithVar>> pushedEntries(1);
  std::map<ArithVar, int> undoCount;
  std::map<ArithVar, DeltaRational> value, safe;
  std::map<ArithVar, BoundsInfo> queued;
  std::set<ArithVar> live;
  // Every id ever handed out: released ones keep bounds that pops restore.
  std::set<ArithVar> known;
  bool queueing = true;
  int nameCounter = 0;

  auto currentInfo = [&](ArithVar x) {
    auto cmpLow = [&]() {
      auto it = naive.lower.find(x);
      return it == naive.lower.end() || it->second == nullptr
                 ? 1
                 : value[x].cmp(it->second->getValue());
    };
    auto cmpUp = [&]() {
      auto it = naive.upper.find(x);
      return it == naive.upper.end() || it->second == nullptr
                 ? -1
                 : value[x].cmp(it->second->getValue());
    };
    bool hasL = naive.lower.count(x) && naive.lower[x] != nullptr;
    bool hasU = naive.upper.count(x) && naive.upper[x] != nullptr;
    return BoundsInfo(BoundCounts(cmpLow() == 0, cmpUp() == 0),
                      BoundCounts(hasL, hasU));
  };
  // Runs op, noting the first previous info of every variable it changed.
  auto tracked = [&](auto op) {
    std::map<ArithVar, BoundsInfo> before;
    for (ArithVar x : known) before[x] = currentInfo(x);
    op();
    for (auto& [x, info] : before)
    {
      if (queueing && !(currentInfo(x) == info) &&
          !queued.count(x))
      {
        queued[x] = info;
      }
    }
  };
  auto randomValue = [&]() { return DeltaRational(Rational(pick(7) - 3), Rational(pick(3) - 1)); };

  for (int step = 0; step < 4000; ++step)
  {
    int op = pick(12);
    std::vector<ArithVar> liveVec(live.begin(), live.end());
    if (op == 0 || liveVec.empty())
    {
      ArithVar before = vars().getNumberOfVariables();
      Node t = freshReal("r" + std::to_string(nameCounter++));
      ArithVar x = d_core.varOf(t);
      // A reused id had no undo entries left.
      if (x < before)
      {
        EXPECT_EQ(undoCount[x], 0) << "reused " << x;
      }
      EXPECT_FALSE(live.count(x));
      live.insert(x);
      known.insert(x);
      // A fresh or reused id starts from a default record; an entry of the
      // bounds queue left by an earlier use stays.
      value[x] = DeltaRational();
      safe.erase(x);
      naive.lower[x] = nullptr;
      naive.upper[x] = nullptr;
      continue;
    }
    ArithVar x = liveVec[pick(liveVec.size())];
    switch (op)
    {
      case 1:
        d_core.sat()->push();
        snapshots.push_back(naive);
        pushedEntries.emplace_back();
        break;
      case 2:
        if (snapshots.empty()) break;
        tracked([&] {
          d_core.sat()->pop();
          // Bounds of variables released meanwhile are restored too. A
          // variable unknown to the snapshot had no undo entry then (its
          // record was fresh), so it had no bounds.
          Bounds& snap = snapshots.back();
          for (ArithVar v : known)
          {
            naive.lower[v] = snap.lower.count(v) ? snap.lower[v] : nullptr;
            naive.upper[v] = snap.upper.count(v) ? snap.upper[v] : nullptr;
          }
        });
        snapshots.pop_back();
        for (ArithVar v : pushedEntries.back()) --undoCount[v];
        pushedEntries.pop_back();
        break;
      case 3:
      case 4:
      case 5:
      case 6:
      {
        bool upper = op >= 5;
        // A bound's delta part is that of a strict or a non-strict bound.
        DeltaRational r = randomValue();
        if ((r.deltaCoefficient().sgn() > 0) == upper &&
            r.deltaCoefficient().sgn() != 0)
        {
          r = -r + DeltaRational(r.standardPart() * Rational(2));
        }
        ConstraintP c = upper ? ub(x, r) : lb(x, r);
        tracked([&] {
          if (upper)
          {
            vars().setUpperBoundConstraint(c);
            naive.upper[x] = c;
          }
          else
          {
            vars().setLowerBoundConstraint(c);
            naive.lower[x] = c;
          }
        });
        ++undoCount[x];
        pushedEntries.back().push_back(x);
        break;
      }
      case 7:
      case 8:
      {
        DeltaRational r = randomValue();
        tracked([&] {
          vars().setAssignment(x, r);
          if (!safe.count(x)) safe[x] = value[x];
          value[x] = r;
        });
        break;
      }
      case 9:
        tracked([&] {
          vars().revertAssignmentChanges();
          for (auto& [v, s] : safe) value[v] = s;
          safe.clear();
        });
        break;
      case 10:
        if (pick(4) == 0)
        {
          vars().commitAssignmentChanges();
          safe.clear();
        }
        else if (pick(3) == 0)
        {
          queueing = !queueing;
          if (queueing) vars().startQueueingBoundCounts();
          else vars().stopQueueingBoundCounts();
        }
        else
        {
          QueueRecorder rec;
          vars().processBoundsQueue(rec);
          std::map<ArithVar, BoundsInfo> expected;
          for (auto& [v, info] : queued)
          {
            if (!(currentInfo(v) == info)) expected[v] = info;
          }
          std::map<ArithVar, BoundsInfo> got(rec.d_calls.begin(),
                                             rec.d_calls.end());
          EXPECT_EQ(got.size(), rec.d_calls.size()) << "a variable twice";
          EXPECT_EQ(got, expected) << "step " << step;
          queued.clear();
        }
        break;
      case 11:
        if (pick(3) != 0) break;
        vars().releaseArithVar(x);
        d_core.d_db.removeVariable(x);
        live.erase(x);
        safe.erase(x);
        break;
    }
    for (ArithVar v : known)
    {
      ASSERT_EQ(vars().getLowerBoundConstraint(v), naive.lower[v])
          << "step " << step << " var " << v;
      ASSERT_EQ(vars().getUpperBoundConstraint(v), naive.upper[v]);
      ASSERT_EQ(vars().getAssignment(v), value[v]);
      ASSERT_EQ(vars().getSafeAssignment(v),
                safe.count(v) ? safe[v] : value[v]);
      ASSERT_EQ(vars().hasArithVar(vars().asNode(v)), live.count(v) != 0);
      ASSERT_EQ(vars().boundsInfo(v), currentInfo(v)) << "step " << step;
      ASSERT_EQ(vars().cmpAssignmentLowerBound(v),
                vars().cmpToLowerBound(v, value[v]));
      ASSERT_EQ(vars().cmpAssignmentUpperBound(v),
                vars().cmpToUpperBound(v, value[v]));
      ASSERT_EQ(vars().boundsInfo(v, true),
                queued.count(v) ? queued[v] : currentInfo(v));
    }
    for (auto& [v, n] : undoCount)
    {
      ASSERT_EQ(vars().canBeReclaimed(v), n == 0) << "step " << step;
    }
  }
  while (!snapshots.empty())
  {
    d_core.sat()->pop();
    snapshots.pop_back();
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
