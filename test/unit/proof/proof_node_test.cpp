/*
 * Proof nodes and their manager: checked construction in each checking mode,
 * the small builders, in-place updates with their refusals and cycle checks,
 * copying with sharing, hashing and printing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_test_helper.h"
#include "proof/trust_id.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

using PN = std::shared_ptr<ProofNode>;
using Mode = options::ProofCheckMode;

class ProofNodeTest : public ::testing::Test
{
 protected:
  ProofNodeTest() : d_f(Mode::EAGER)
  {
    NodeManager* nm = d_f.d_nm;
    d_a = nm->mkVar("a", d_f.d_u, false);
    d_b = nm->mkVar("b", d_f.d_u, false);
    d_c = nm->mkVar("c", d_f.d_u, false);
    d_ab = d_a.eqNode(d_b);
    d_ba = d_b.eqNode(d_a);
    d_bc = d_b.eqNode(d_c);
    d_ac = d_a.eqNode(d_c);
  }
  ProofNodeManager* pnm() { return d_f.d_pnm.get(); }

  ProofFixture d_f;
  Node d_a, d_b, d_c, d_ab, d_ba, d_bc, d_ac;
};

TEST_F(ProofNodeTest, LazyModesTrustAnExpectationAndCheckWithoutOne)
{
  struct Case
  {
    Mode mode;
    bool assumeChecked;
  };
  for (const Case& c : {Case{Mode::EAGER, true}, Case{Mode::EAGER_SIMPLE, true},
                        Case{Mode::LAZY, false}, Case{Mode::NONE, false}})
  {
    d_f.setMode(c.mode);
    PN a = pnm()->mkAssume(d_ab);
    EXPECT_EQ(a->getRule(), ProofRule::ASSUME);
    EXPECT_EQ(a->getResult(), d_ab);
    EXPECT_EQ(a->getArguments(), std::vector<Node>{d_ab});
    EXPECT_EQ(a->isChecked(), c.assumeChecked);
    // A wrong expectation is taken on trust exactly in the lazy modes.
    PN wrong = pnm()->mkNode(ProofRule::SYMM, {a}, {}, d_ac);
    EXPECT_EQ(wrong != nullptr, !c.assumeChecked);
    if (wrong != nullptr)
    {
      EXPECT_EQ(wrong->getResult(), d_ac);
      EXPECT_FALSE(wrong->isChecked());
    }
    // Without an expectation every mode runs the checker.
    PN s = pnm()->mkNode(ProofRule::SYMM, {a}, {});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getResult(), d_ba);
    EXPECT_TRUE(s->isChecked());
  }
}

TEST_F(ProofNodeTest, RefusedStepsGiveNoNode)
{
  PN a = pnm()->mkAssume(d_ab);
  // TRANS of a = b and a = c does not chain; a rule with no checker fails
  // cleanly; ASSUME without an expectation has no conclusion.
  PN ac = pnm()->mkAssume(d_ac);
  EXPECT_EQ(pnm()->mkNode(ProofRule::TRANS, {a, ac}, {}), nullptr);
  EXPECT_EQ(pnm()->mkNode(ProofRule::ARRAYS_EXT, {a}, {}), nullptr);
  EXPECT_EQ(pnm()->mkNode(ProofRule::ASSUME, {}, {}), nullptr);
  // The checked form of the checker itself has no caller to report to.
  EXPECT_DEATH(d_f.d_checker->check(ProofRule::ARRAYS_EXT, {a}, {}),
               "ProofChecker::check: failed, no checker for rule ARRAYS_EXT");
}

TEST_F(ProofNodeTest, Builders)
{
  PN a = pnm()->mkAssume(d_ab);
  PN s = pnm()->mkSymm(a);
  EXPECT_EQ(s->getRule(), ProofRule::SYMM);
  // Symmetry of a symmetry step is its premise itself.
  EXPECT_EQ(pnm()->mkSymm(s), a);
  EXPECT_EQ(pnm()->mkTransitive({a}, d_ac), a);
  PN t = pnm()->mkTransitive({a, pnm()->mkAssume(d_bc)}, d_ac);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getRule(), ProofRule::TRANS);
  PN tr = pnm()->mkTrustedNode(TrustId::THEORY_LEMMA, {}, {}, d_ac);
  ASSERT_NE(tr, nullptr);
  EXPECT_EQ(tr->getRule(), ProofRule::TRUST);
  EXPECT_EQ(tr->getArguments(),
            (std::vector<Node>{d_f.d_nm->mkConstInt(Rational(2)), d_ac}));
  EXPECT_EQ(tr->getResult(), d_ac);
}

TEST_F(ProofNodeTest, UpdateReplacesTheStepInPlace)
{
  PN ab = pnm()->mkAssume(d_ab);
  PN parent = pnm()->mkSymm(ab);
  PN ba = pnm()->mkAssume(d_ba);
  // A step that does not prove b = a is refused and changes nothing.
  EXPECT_FALSE(pnm()->updateNode(ba.get(), ProofRule::REFL, {}, {d_a}));
  EXPECT_EQ(ba->getRule(), ProofRule::ASSUME);
  // The placeholder of a = b becomes a real step, seen by its parent.
  PN bap = pnm()->mkAssume(d_ba);
  EXPECT_TRUE(pnm()->updateNode(ab.get(), ProofRule::SYMM, {bap}, {}));
  EXPECT_EQ(parent->getChildren()[0].get(), ab.get());
  EXPECT_EQ(ab->getRule(), ProofRule::SYMM);
  EXPECT_EQ(ab->getResult(), d_ab);
  // Copying a step: same node gives true, another conclusion false.
  EXPECT_TRUE(pnm()->updateNode(ab.get(), ab.get()));
  EXPECT_FALSE(pnm()->updateNode(ab.get(), bap.get()));
  EXPECT_EQ(ab->getRule(), ProofRule::SYMM);
  PN other = pnm()->mkTrustedNode(TrustId::DIAMONDS, {}, {}, d_ab);
  EXPECT_TRUE(pnm()->updateNode(ab.get(), other.get()));
  EXPECT_EQ(ab->getRule(), ProofRule::TRUST);
}

TEST_F(ProofNodeTest, EagerUpdatesRefuseCycles)
{
  PN ab = pnm()->mkAssume(d_ab);
  PN ba = pnm()->mkSymm(ab);
  EXPECT_DEATH(pnm()->updateNode(ab.get(), ProofRule::SYMM, {ba}, {}),
               "attempting to make cyclic proof! SYMM");
  EXPECT_DEATH(pnm()->updateNode(ab.get(), ProofRule::TRANS, {ab}, {}),
               "attempting to make cyclic proof!");
}

TEST_F(ProofNodeTest, CancelDoubleSymmetry)
{
  PN x = pnm()->mkAssume(d_ab);
  std::vector<PN> chain{x};
  // Raw SYMM nodes: mkSymm would cancel them itself.
  for (int i = 0; i < 4; ++i)
  {
    chain.push_back(pnm()->mkNode(ProofRule::SYMM, {chain.back()}, {}));
  }
  EXPECT_EQ(ProofNodeManager::cancelDoubleSymm(chain[4].get()), x.get());
  EXPECT_EQ(ProofNodeManager::cancelDoubleSymm(chain[3].get()), chain[1].get());
  EXPECT_EQ(ProofNodeManager::cancelDoubleSymm(x.get()), x.get());
  EXPECT_EQ(ProofNodeManager::cancelDoubleSymm(chain[1].get()), chain[1].get());
}

TEST_F(ProofNodeTest, CheckOnceChecksUncheckedNodesOnly)
{
  d_f.setMode(Mode::LAZY);
  PN a = pnm()->mkAssume(d_ab);
  PN s = pnm()->mkNode(ProofRule::SYMM, {a}, {}, d_ba);
  EXPECT_FALSE(s->isChecked());
  auto* stats = d_f.d_stats.get("ProofCheckerStatistics::totalRuleChecks");
  std::stringstream before;
  stats->print(before);
  pnm()->checkOnce(s);
  EXPECT_TRUE(s->isChecked());
  std::stringstream after;
  stats->print(after);
  EXPECT_NE(before.str(), after.str());
  pnm()->checkOnce(s);
  std::stringstream again;
  stats->print(again);
  EXPECT_EQ(after.str(), again.str());
  // A wrong step taken on trust fails when checked.
  PN bad = pnm()->mkNode(ProofRule::SYMM, {a}, {}, d_ac);
  EXPECT_DEATH(pnm()->checkOnce(bad), "result does not match expected value");
}

TEST_F(ProofNodeTest, CloneKeepsSharingAndFlags)
{
  d_f.setMode(Mode::LAZY);
  PN a = pnm()->mkAssume(d_ab);
  PN b = pnm()->mkAssume(d_bc);
  PN t = pnm()->mkNode(ProofRule::TRANS, {a, b}, {}, d_ac);
  // a is a premise of two steps.
  PN top = pnm()->mkNode(ProofRule::AND_INTRO, {t, a}, {});
  PN copy = top->clone();
  EXPECT_NE(copy.get(), top.get());
  EXPECT_EQ(copy->getResult(), top->getResult());
  PN ct = copy->getChildren()[0];
  EXPECT_NE(ct.get(), t.get());
  EXPECT_FALSE(ct->isChecked());
  EXPECT_TRUE(copy->isChecked());
  EXPECT_EQ(ct->getChildren()[0].get(), copy->getChildren()[1].get());
  EXPECT_NE(ct->getChildren()[0].get(), a.get());
  // A leaf copies to a leaf.
  PN ca = a->clone();
  EXPECT_EQ(ca->getRule(), ProofRule::ASSUME);
  EXPECT_EQ(ca->getArguments(), a->getArguments());
  EXPECT_TRUE(ca->getChildren().empty());
}

TEST_F(ProofNodeTest, CloneOfACycleIsFatal)
{
  d_f.setMode(Mode::LAZY);
  PN ab = pnm()->mkAssume(d_ab);
  PN ba = pnm()->mkSymm(ab);
  // Outside eager mode updates are not tested for cycles.
  ASSERT_TRUE(pnm()->updateNode(ab.get(), ProofRule::SYMM, {ba}, {}));
  EXPECT_DEATH(ab->clone(), "Cyclic proof encountered when cloning");
  // Break the cycle so that the nodes can be released.
  pnm()->updateNode(ab.get(), ProofRule::ASSUME, {}, {d_ab});
}

TEST_F(ProofNodeTest, DeepProofsNeedNoRecursion)
{
  d_f.setMode(Mode::LAZY);
  PN top = pnm()->mkAssume(d_ab);
  for (int i = 0; i < 100000; ++i)
  {
    top = pnm()->mkNode(ProofRule::SYMM, {top}, {}, i % 2 == 0 ? d_ba : d_ab);
  }
  EXPECT_FALSE(top->hasNoFreeAssumptions());
  EXPECT_TRUE(expr::containsSubproof(top.get(), top.get()));
  PN copy = top->clone();
  EXPECT_EQ(copy->getResult(), top->getResult());
  // Both chains are released when the pointers go.
  copy.reset();
  top.reset();
}

TEST_F(ProofNodeTest, HashLooksOneLevelDeep)
{
  d_f.setMode(Mode::LAZY);
  PN a1 = pnm()->mkAssume(d_ab);
  PN a2 = pnm()->mkNode(ProofRule::SYMM, {pnm()->mkAssume(d_ba)}, {});
  PN s1 = pnm()->mkSymm(a1);
  PN s2 = pnm()->mkNode(ProofRule::SYMM, {a2}, {});
  ASSERT_EQ(s1->getResult(), s2->getResult());
  EXPECT_EQ(ProofNodeHashFunction::hashOf(s1.get()),
            ProofNodeHashFunction::hashOf(s2.get()));
  EXPECT_NE(ProofNodeHashFunction::hashOf(s1.get()),
            ProofNodeHashFunction::hashOf(a1.get()));
  // The fold itself, for a leaf with a null conclusion and no children.
  ProofNode raw(ProofRule::REFL, {}, {});
  uint64_t h = 0xcbf29ce484222325ULL;
  h = (h ^ std::hash<Node>()(Node::null())) * 0x100000001b3ULL;
  h = (h ^ 72u) * 0x100000001b3ULL;
  EXPECT_EQ(ProofNodeHashFunction()(&raw), static_cast<size_t>(h));
  EXPECT_TRUE(raw.getResult().isNull());
  EXPECT_FALSE(raw.isChecked());
}

TEST_F(ProofNodeTest, PrintsAsSExpression)
{
  NodeManager* nm = d_f.d_nm;
  Node f = nm->mkVar("F", d_f.d_bool, false);
  Node g = nm->mkVar("G", d_f.d_bool, false);
  PN p = pnm()->mkNode(ProofRule::AND_INTRO,
                       {pnm()->mkAssume(f), pnm()->mkAssume(g)}, {});
  std::stringstream plain;
  plain << p.get();
  EXPECT_EQ(plain.str(), "(AND_INTRO (ASSUME :args (F)) (ASSUME :args (G)))");
  std::stringstream concl;
  p->printAsSExpr(concl, true);
  EXPECT_EQ(concl.str(),
            "(AND_INTRO :conclusion (and F G) (ASSUME :conclusion F :args "
            "(F)) (ASSUME :conclusion G :args (G)))");
}

}  // namespace
}  // namespace quzo::internal::test
