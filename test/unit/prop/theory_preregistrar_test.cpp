/*
 * The theory preregistrar: eager registration with levels and
 * re-registration after SAT backtracks, lazy registration on assertion,
 * and the user-pop reset.
 */
#include "prop/theory_preregistrar.h"

#include <gtest/gtest.h>

#include "prop/fake_theory_engine.h"
#include "prop/prop_test_env.h"

namespace quzo::internal::prop::test
{
namespace
{

class TheoryPreregistrarTest : public ::testing::Test
{
 protected:
  explicit TheoryPreregistrarTest(bool lazy = false)
      : d_t(
            [lazy](Options& o)
            {
              if (lazy)
              {
                o.write_prop().preregisterMode = options::PreRegisterMode::LAZY;
              }
            }),
        d_reg(d_t.env(), &d_te)
  {
    for (int i = 0; i < 4; ++i)
    {
      Node x = d_t.intVar("x" + std::to_string(i));
      d_atoms.push_back(x.eqNode(d_t.intVar("y" + std::to_string(i))));
    }
  }
  context::Context* sat() { return d_t.env().getContext(); }
  std::vector<uint32_t> levels()
  {
    std::vector<uint32_t> out;
    for (const auto& [a, l] : d_reg.getPreregisteredAtoms()) out.push_back(l);
    return out;
  }

  PropTestEnv d_t;
  FakeTheoryEngine d_te;
  TheoryPreregistrar d_reg;
  std::vector<Node> d_atoms;
};

TEST_F(TheoryPreregistrarTest, AtomsAtLevelZeroAreNeverRegisteredAgain)
{
  d_reg.addLiteralNode(d_atoms[0]);
  EXPECT_EQ(d_te.preregistered, std::vector<Node>{d_atoms[0]});
  sat()->push();
  sat()->pop();
  d_reg.notifyBacktrack();
  EXPECT_EQ(d_te.preregistered.size(), 1u);
  EXPECT_EQ(levels(), std::vector<uint32_t>{0});
}

TEST_F(TheoryPreregistrarTest, BacktrackLowersLevelsAndRegistersAgain)
{
  sat()->push();
  sat()->push();
  sat()->push();
  d_reg.addLiteralNode(d_atoms[0]);
  sat()->popto(1);
  d_reg.notifyBacktrack();
  EXPECT_EQ(d_te.preregistered, (std::vector<Node>{d_atoms[0], d_atoms[0]}));
  EXPECT_EQ(levels(), std::vector<uint32_t>{1});
  d_reg.notifyBacktrack();
  EXPECT_EQ(d_te.preregistered.size(), 2u);
}

TEST_F(TheoryPreregistrarTest, BacktrackStopsAtTheFirstLowEnoughEntry)
{
  d_reg.addLiteralNode(d_atoms[0]);
  sat()->push();
  sat()->push();
  d_reg.addLiteralNode(d_atoms[1]);
  sat()->push();
  sat()->push();
  sat()->push();
  d_reg.addLiteralNode(d_atoms[2]);
  d_reg.addLiteralNode(d_atoms[3]);
  EXPECT_EQ(levels(), (std::vector<uint32_t>{0, 2, 5, 5}));
  d_te.preregistered.clear();
  sat()->popto(3);
  d_reg.notifyBacktrack();
  EXPECT_EQ(d_te.preregistered, (std::vector<Node>{d_atoms[3], d_atoms[2]}));
  EXPECT_EQ(levels(), (std::vector<uint32_t>{0, 2, 3, 3}));
  sat()->popto(0);
}

TEST_F(TheoryPreregistrarTest, UserPopEmptiesTheRecord)
{
  context::Context* user = d_t.env().getUserContext();
  d_reg.addLiteralNode(d_atoms[0]);
  user->push();
  d_reg.addLiteralNode(d_atoms[1]);
  user->pop();
  EXPECT_TRUE(d_reg.getPreregisteredAtoms().empty());
  EXPECT_TRUE(d_reg.notifyAssertedLiteral(d_atoms[0]));
  EXPECT_EQ(d_te.preregistered.size(), 2u);
}

TEST_F(TheoryPreregistrarTest, ExceptionLeavesTheAtomUnrecorded)
{
  d_te.onPreRegister = [](TNode) { throw Exception("outside the logic"); };
  EXPECT_THROW(d_reg.addLiteralNode(d_atoms[0]), Exception);
  EXPECT_TRUE(d_reg.getPreregisteredAtoms().empty());
}

class LazyPreregistrarTest : public TheoryPreregistrarTest
{
 protected:
  LazyPreregistrarTest() : TheoryPreregistrarTest(true) {}
};

TEST_F(LazyPreregistrarTest, EveryAssertionRegistersTheAtom)
{
  d_reg.addLiteralNode(d_atoms[0]);
  EXPECT_TRUE(d_te.preregistered.empty());
  EXPECT_TRUE(d_reg.getPreregisteredAtoms().empty());
  EXPECT_TRUE(d_reg.notifyAssertedLiteral(d_atoms[0]));
  EXPECT_TRUE(d_reg.notifyAssertedLiteral(d_atoms[0].notNode()));
  EXPECT_TRUE(d_reg.notifyAssertedLiteral(d_atoms[0]));
  EXPECT_EQ(d_te.preregistered,
            (std::vector<Node>{d_atoms[0], d_atoms[0], d_atoms[0]}));
}

}  // namespace
}  // namespace quzo::internal::prop::test
