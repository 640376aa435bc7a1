/*
 * The proof checker: rules without checkers, rules trusted without a checker
 * object, the "none" mode, pedantic levels and the soft form.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "proof/proof_node.h"
#include "proof/proof_test_helper.h"

namespace quzo::internal::test
{
namespace
{

using Mode = options::ProofCheckMode;
/** No premises, for the checked form. */
const std::vector<std::shared_ptr<ProofNode>> kNoPremises;

/** Counts its calls; concludes the first argument. */
class CountingChecker : public ProofRuleChecker
{
 public:
  using ProofRuleChecker::ProofRuleChecker;
  void registerTo(ProofChecker*) override {}
  int d_calls = 0;

 protected:
  Node checkInternal(ProofRule, const std::vector<Node>&,
                     const std::vector<Node>& args) override
  {
    ++d_calls;
    return args[0];
  }
};

class ProofCheckerTest : public ::testing::Test
{
 protected:
  ProofCheckerTest() : d_nm(NodeManager::currentNodeManager()), d_counting(d_nm)
  {
    d_p = d_nm->mkVar("p", d_nm->booleanType(), false);
    d_q = d_nm->mkVar("q", d_nm->booleanType(), false);
  }

  NodeManager* d_nm;
  StatisticsRegistry d_stats;
  CountingChecker d_counting;
  Node d_p, d_q;
};

TEST_F(ProofCheckerTest, AssumeAndModeNone)
{
  ProofChecker pc(d_stats, Mode::NONE, 0);
  pc.registerChecker(ProofRule::TRUST, &d_counting);
  // ASSUME passes unchanged, also with no expectation.
  EXPECT_EQ(pc.check(ProofRule::ASSUME, kNoPremises, {d_p}, d_p), d_p);
  EXPECT_TRUE(pc.check(ProofRule::ASSUME, kNoPremises, {d_p}).isNull());
  // "none" with an expectation skips the rule checker.
  EXPECT_EQ(pc.check(ProofRule::TRUST, kNoPremises, {d_q}, d_p), d_p);
  EXPECT_EQ(d_counting.d_calls, 0);
  // Without one it runs it.
  EXPECT_EQ(pc.check(ProofRule::TRUST, kNoPremises, {d_q}), d_q);
  EXPECT_EQ(d_counting.d_calls, 1);
  EXPECT_EQ(pc.checkerFor(ProofRule::TRUST), &d_counting);
  EXPECT_EQ(pc.checkerFor(ProofRule::SCOPE), nullptr);
  pc.clearCheckers();
  EXPECT_EQ(pc.checkerFor(ProofRule::TRUST), nullptr);
}

TEST_F(ProofCheckerTest, MissingAndTrustedCheckers)
{
  ProofChecker pc(d_stats, Mode::EAGER, 0);
  pc.registerChecker(ProofRule::SPLIT, nullptr);
  std::stringstream ss;
  EXPECT_TRUE(pc.runCheck(ProofRule::SCOPE, {}, {}, d_p, &ss, true).isNull());
  EXPECT_EQ(ss.str(), "no checker for rule SCOPE\n");
  // A rule registered without a checker object is trusted only where asked.
  EXPECT_EQ(pc.check(ProofRule::SPLIT,
                     std::vector<std::shared_ptr<ProofNode>>{}, {}, d_p),
            d_p);
  EXPECT_TRUE(
      pc.check(ProofRule::SPLIT, std::vector<Node>{}, {}, d_p).isNull());
  // The soft form reports a mismatch by the null node only.
  pc.registerChecker(ProofRule::TRUST, &d_counting);
  EXPECT_TRUE(
      pc.check(ProofRule::TRUST, std::vector<Node>{}, {d_q}, d_p).isNull());
  ss.str("");
  pc.runCheck(ProofRule::TRUST, {d_p}, {d_q}, d_p, &ss, false);
  EXPECT_EQ(ss.str(),
            "result does not match expected value.\n    ProofRule: TRUST\n"
            "     child: p\n       arg: q\n    result: q\n  expected: p\n");
}

TEST_F(ProofCheckerTest, PedanticLevels)
{
  struct Case
  {
    Mode mode;
    uint32_t ruleLevel;
    bool passes;
  };
  for (const Case& c : {Case{Mode::EAGER, 1, false},
                        Case{Mode::EAGER, 2, false}, Case{Mode::EAGER, 3, true},
                        Case{Mode::LAZY, 1, true}, Case{Mode::LAZY, 2, true}})
  {
    ProofChecker pc(d_stats, c.mode, 2);
    pc.registerTrustedChecker(ProofRule::TRUST, &d_counting, c.ruleLevel);
    EXPECT_EQ(pc.pedanticLevelOf(ProofRule::TRUST), c.ruleLevel);
    Node res = pc.tryCheck(ProofRule::TRUST, {}, {d_p});
    EXPECT_EQ(!res.isNull(), c.passes) << c.ruleLevel;
  }
  ProofChecker pc(d_stats, Mode::EAGER, 2);
  pc.registerTrustedChecker(ProofRule::TRUST, &d_counting, 2);
  std::stringstream ss;
  EXPECT_TRUE(pc.violatesPedanticLevel(ProofRule::TRUST, &ss));
  EXPECT_EQ(ss.str(),
            "pedantic level for TRUST not met (rule level is 2 which is at or "
            "below the pedantic level 2), use -t proof-pedantic for details");
  EXPECT_FALSE(pc.violatesPedanticLevel(ProofRule::SCOPE));
  // Registering again keeps the level; a level above 10 is refused.
  pc.registerChecker(ProofRule::TRUST, &d_counting);
  EXPECT_EQ(pc.pedanticLevelOf(ProofRule::TRUST), 2u);
  pc.registerTrustedChecker(ProofRule::SPLIT, &d_counting, 10);
  EXPECT_DEATH(pc.registerTrustedChecker(ProofRule::SPLIT, &d_counting, 11),
               "pedantic level must be 0-10, got 11 for SPLIT");
  ProofChecker off(d_stats, Mode::EAGER, 0);
  off.registerTrustedChecker(ProofRule::TRUST, &d_counting, 10);
  EXPECT_FALSE(off.violatesPedanticLevel(ProofRule::TRUST));
}

}  // namespace
}  // namespace quzo::internal::test
