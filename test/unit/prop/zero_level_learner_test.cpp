/*
 * The zero-level learner and its store: unit literals of the input,
 * classification of level-zero literals with the substitutions they imply,
 * the deep-restart count, the "learned-lits" lines and the store's
 * summaries under user pops.
 */
#include "prop/zero_level_learner.h"

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "prop/fake_theory_engine.h"
#include "prop/learned_literal_store.h"
#include "prop/prop_test_env.h"
#include "prop/test_rewriters.h"
#include "theory/trust_substitution_map.h"
#include "util/rational.h"

namespace quzo::internal::prop::test
{
namespace
{

using modes::LearnedLitType;

class ZeroLevelLearnerTest : public ::testing::Test
{
 protected:
  explicit ZeroLevelLearnerTest(const std::function<void(Options&)>& o = {})
      : d_t(
            [o](Options& opts)
            {
              opts.write_base().outputTagSet.set(
                  static_cast<size_t>(options::OutputTag::LEARNED_LITS));
              if (o) o(opts);
            }),
        d_rewriters(d_t.env())
  {
    NodeManager* nm = d_t.nm();
    d_a = d_t.boolVar("a");
    d_b = d_t.boolVar("b");
    d_c = d_t.boolVar("c");
    d_x = d_t.intVar("x");
    d_y = d_t.intVar("y");
    d_f = nm->mkVar(
        "f", nm->mkFunctionType(nm->integerType(), nm->integerType()), true);
    d_fx = nm->mkNode(kind::APPLY_UF, d_f, d_x);
    d_fy = nm->mkNode(kind::APPLY_UF, d_f, d_y);
    d_five = nm->mkConstInt(Rational(5));
    d_zll = std::make_unique<ZeroLevelLearner>(d_t.env(), &d_te);
  }
  /** Runs f and answers what it printed. */
  std::string printed(const std::function<void()>& f)
  {
    ::testing::internal::CaptureStdout();
    try
    {
      f();
    }
    catch (...)
    {
      ::testing::internal::GetCapturedStdout();
      throw;
    }
    return ::testing::internal::GetCapturedStdout();
  }
  std::vector<Node> learned(LearnedLitType t)
  {
    return d_zll->getLearnedLiterals(t);
  }
  bool mapped(const Node& x, const Node& t)
  {
    auto& subs = d_zll->simplificationMap().get();
    return subs.hasSubstitution(x) && subs.apply(x) == t;
  }

  PropTestEnv d_t;
  TestRewriters d_rewriters;
  FakeTheoryEngine d_te;
  Node d_a, d_b, d_c, d_x, d_y, d_f, d_fx, d_fy, d_five;
  std::unique_ptr<ZeroLevelLearner> d_zll;
};

TEST_F(ZeroLevelLearnerTest, UnitLiteralsOfTheInputAreLearned)
{
  NodeManager* nm = d_t.nm();
  Node input = d_a.andNode(d_b.andNode(d_c.notNode()));
  std::string out = printed(
      [&]
      {
        d_zll->notifyInputAssertions(
            {input, nm->mkConst(true), d_a.orNode(d_b).notNode(), d_a});
      });
  // Conjunctions append their children at the end of the work list.
  EXPECT_EQ(out,
            "(learned-lit a :preprocess)\n(learned-lit a :preprocess)\n"
            "(learned-lit b :preprocess)\n(learned-lit (not c) :preprocess)\n");
  std::vector<Node> pre = learned(LearnedLitType::PREPROCESS);
  EXPECT_EQ(pre.size(), 3u);
  // Atoms below connectives are input atoms, unit atoms are not.
  EXPECT_EQ(d_zll->classifyLiteral(d_b), LearnedLitType::INTERNAL);
  EXPECT_EQ(d_zll->classifyLiteral(d_c), LearnedLitType::INTERNAL);
  d_zll->notifyInputAssertions({d_c.orNode(d_x.eqNode(d_y))});
  EXPECT_EQ(d_zll->classifyLiteral(d_x.eqNode(d_y).notNode()),
            LearnedLitType::INPUT);
  std::string f =
      printed([&] { d_zll->notifyInputAssertions({nm->mkConst(false)}); });
  EXPECT_EQ(f, "(learned-lit false :preprocess)\n");
}

TEST_F(ZeroLevelLearnerTest, LevelZeroLiteralsAreLearnedOnce)
{
  Node lit = d_x.eqNode(d_y);
  d_zll->notifyInputAssertions({d_a.orNode(lit)});
  std::string out = printed(
      [&]
      {
        EXPECT_TRUE(d_zll->processAssertedLiteral(lit, 0));
        EXPECT_TRUE(d_zll->processAssertedLiteral(lit, 0));
      });
  EXPECT_EQ(out, "(learned-lit (= x y) :input)\n");
  EXPECT_EQ(learned(LearnedLitType::INPUT), std::vector<Node>{lit});
  // Above level zero nothing is learned.
  context::Context* sat = d_t.env().getContext();
  sat->push();
  EXPECT_TRUE(d_zll->processAssertedLiteral(d_b, 1));
  EXPECT_TRUE(d_zll->processAssertedLiteral(d_c, 0));
  sat->pop();
  EXPECT_TRUE(learned(LearnedLitType::INTERNAL).empty());
  d_zll->processAssertedLiteral(d_c, 0);
  EXPECT_EQ(learned(LearnedLitType::INTERNAL), std::vector<Node>{d_c});
}

TEST_F(ZeroLevelLearnerTest, ConstantsOfInputTermsArePropagated)
{
  d_zll->notifyInputAssertions({d_a.orNode(d_fx.eqNode(d_y))});
  Node lit = d_fx.eqNode(d_five);
  EXPECT_EQ(d_zll->classifyLiteral(lit), LearnedLitType::CONSTANT_PROP);
  EXPECT_TRUE(mapped(d_fx, d_five));
  // A term that already has a substitution keeps it.
  d_zll->classifyLiteral(d_fx.eqNode(d_y).notNode());
  EXPECT_TRUE(mapped(d_fx, d_five));
  // A literal that simplifies to a constant records nothing new.
  EXPECT_EQ(d_zll->classifyLiteral(d_fx.eqNode(d_five)),
            LearnedLitType::INTERNAL);
}

TEST_F(ZeroLevelLearnerTest, TermsAreMappedToTheirSubterms)
{
  EXPECT_EQ(d_zll->classifyLiteral(d_fy.eqNode(d_y)), LearnedLitType::INTERNAL);
  EXPECT_TRUE(mapped(d_fy, d_y));
  Node fx = d_fx;
  EXPECT_EQ(d_zll->classifyLiteral(d_x.eqNode(fx)), LearnedLitType::INTERNAL);
  EXPECT_TRUE(mapped(fx, d_x));
}

TEST_F(ZeroLevelLearnerTest, SolvedInputSymbolsMakeLiteralsSolvable)
{
  NodeManager* nm = d_t.nm();
  d_zll->notifyInputAssertions({d_a.orNode(d_x.eqNode(d_y))});
  Node sum = nm->mkNode(kind::ADD, d_y, nm->mkConstInt(Rational(1)));
  Node lit = d_x.eqNode(sum);
  d_te.solutions[lit] = {d_x, sum};
  // Under "simple" the solution with children is not recorded.
  EXPECT_EQ(d_zll->classifyLiteral(lit), LearnedLitType::SOLVABLE);
  EXPECT_FALSE(d_zll->simplificationMap().get().hasSubstitution(d_x));
  Node lit2 = d_y.eqNode(d_five);
  d_te.solutions[lit2] = {d_y, d_five};
  EXPECT_EQ(d_zll->classifyLiteral(lit2), LearnedLitType::SOLVABLE);
  EXPECT_TRUE(mapped(d_y, d_five));
}

TEST_F(ZeroLevelLearnerTest, SubstitutionsAreLearnedAsSolved)
{
  std::string out = printed(
      [&]
      {
        d_zll->notifySubstitution(d_x, d_five);
        d_zll->notifySubstitution(d_x, d_five);
      });
  EXPECT_EQ(out,
            "(learned-lit (= x 5) :preprocess_solved)\n"
            "(learned-lit (= x 5) :preprocess_solved)\n");
  EXPECT_EQ(learned(LearnedLitType::PREPROCESS_SOLVED).size(), 1u);
}

TEST_F(ZeroLevelLearnerTest, WithoutDeepRestartsNoStopIsAsked)
{
  context::Context* sat = d_t.env().getContext();
  sat->push();
  for (int i = 0; i < 100; ++i)
  {
    EXPECT_TRUE(d_zll->processAssertedLiteral(d_a, 1));
  }
  sat->pop();
}

class DeepRestartTest : public ZeroLevelLearnerTest
{
 protected:
  explicit DeepRestartTest(double factor = 1.0)
      : ZeroLevelLearnerTest(
            [factor](Options& o)
            {
              o.write_smt().deepRestart = options::DeepRestartMode::INPUT;
              o.write_smt().deepRestartFactor = factor;
            })
  {
  }
  /** Ten input atoms: (= x_i y). */
  void tenInputAtoms()
  {
    for (int i = 0; i < 10; ++i)
    {
      Node xi = d_t.intVar("x" + std::to_string(i));
      d_atoms.push_back(xi.eqNode(d_y));
    }
    d_zll->notifyInputAssertions({d_t.nm()->mkNode(kind::OR, d_atoms)});
  }
  std::vector<Node> d_atoms;
};

TEST_F(DeepRestartTest, TheEleventhCountedLiteralAsksForARestart)
{
  tenInputAtoms();
  context::Context* sat = d_t.env().getContext();
  // No literal of a restart type yet: never a restart.
  sat->push();
  for (int i = 0; i < 30; ++i)
  {
    EXPECT_TRUE(d_zll->processAssertedLiteral(d_b, 1));
  }
  sat->pop();
  // Learning an input literal resets the count.
  EXPECT_TRUE(d_zll->processAssertedLiteral(d_atoms[0], 0));
  EXPECT_EQ(d_zll->getLearnedLiteralsForRestart(),
            std::vector<Node>{d_atoms[0]});
  sat->push();
  for (int i = 1; i <= 10; ++i)
  {
    EXPECT_TRUE(d_zll->processAssertedLiteral(d_b, 1)) << i;
  }
  EXPECT_FALSE(d_zll->processAssertedLiteral(d_b, 1));
  sat->pop();
}

class DeepRestartFactorZeroTest : public DeepRestartTest
{
 protected:
  DeepRestartFactorZeroTest() : DeepRestartTest(0.0) {}
};

TEST_F(DeepRestartFactorZeroTest, FirstCountedLiteralAsksForARestart)
{
  tenInputAtoms();
  EXPECT_TRUE(d_zll->processAssertedLiteral(d_atoms[1], 0));
  context::Context* sat = d_t.env().getContext();
  sat->push();
  EXPECT_FALSE(d_zll->processAssertedLiteral(d_b, 1));
  sat->pop();
}

TEST(LearnedLiteralStoreTest, SetsByTypeUnderPops)
{
  PropTestEnv t;
  context::Context* user = t.env().getUserContext();
  LearnedLiteralStore store(user);
  Node a = t.boolVar("a"), b = t.boolVar("b"), c = t.boolVar("c");
  EXPECT_EQ(store.toString(), "");
  store.addLiteral(a, LearnedLitType::INPUT);
  store.addLiteral(a, LearnedLitType::INPUT);
  store.addLiteral(b, LearnedLitType::INPUT);
  store.addLiteral(c, LearnedLitType::SOLVABLE);
  EXPECT_EQ(
      store.toString(),
      "#Learned literals (input) = 2\n#Learned literals (solvable) = 1\n");
  user->push();
  store.addLiteral(a, LearnedLitType::UNKNOWN);
  EXPECT_EQ(store.literals(LearnedLitType::INTERNAL), std::vector<Node>{a});
  EXPECT_EQ(store.size(LearnedLitType::UNKNOWN), 1u);
  EXPECT_EQ(store.toStringFor(LearnedLitType::UNKNOWN),
            "#Learned literals (unknown) = 1\n");
  user->pop();
  EXPECT_EQ(store.size(LearnedLitType::INTERNAL), 0u);
  EXPECT_EQ(store.toStringFor(LearnedLitType::INTERNAL), "");
  EXPECT_EQ(modes::toString(static_cast<LearnedLitType>(9)), std::string("?"));
}

}  // namespace
}  // namespace quzo::internal::prop::test
