/*
 * Walks over proofs: free assumptions under scopes, disallowed assumptions,
 * containment, sub-proofs by rule, and the congruence rule of a term.
 */
#include <gtest/gtest.h>

#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_test_helper.h"

namespace quzo::internal::test
{
namespace
{

using PN = std::shared_ptr<ProofNode>;

class ProofAlgorithmTest : public ::testing::Test
{
 protected:
  ProofAlgorithmTest() : d_f(options::ProofCheckMode::EAGER)
  {
    d_F = d_f.d_nm->mkVar("F", d_f.d_bool, false);
    d_G = d_f.d_nm->mkVar("G", d_f.d_bool, false);
    d_H = d_f.d_nm->mkVar("H", d_f.d_bool, false);
  }
  PN assume(Node f) { return d_f.d_pnm->mkAssume(f); }
  PN andIntro(const std::vector<PN>& cs)
  {
    return d_f.d_pnm->mkNode(ProofRule::AND_INTRO, cs, {});
  }
  PN scope(PN p, const std::vector<Node>& as)
  {
    return d_f.d_pnm->mkNode(ProofRule::SCOPE, {p}, as);
  }
  std::vector<Node> free(const PN& p)
  {
    std::vector<Node> out;
    expr::getFreeAssumptions(p.get(), out);
    return out;
  }

  ProofFixture d_f;
  Node d_F, d_G, d_H;
};

TEST_F(ProofAlgorithmTest, FreeAssumptionsRespectScopes)
{
  PN aF = assume(d_F);
  PN inner = andIntro({aF, assume(d_G)});
  EXPECT_EQ(free(inner), (std::vector<Node>{d_F, d_G}));
  PN sc = scope(inner, {d_F});
  EXPECT_EQ(free(sc), (std::vector<Node>{d_G}));
  EXPECT_FALSE(sc->hasNoFreeAssumptions());
  // The same ASSUME step of F shared inside and outside the scope: F is
  // free above, because the scope's walk keeps its own visited set.
  PN both = andIntro({sc, aF});
  EXPECT_EQ(free(both), (std::vector<Node>{d_F, d_G}));
  // Nested scopes discharging everything leave a closed proof.
  EXPECT_TRUE(scope(sc, {d_G})->hasNoFreeAssumptions());
  // The output vector is appended to.
  std::vector<Node> out{d_G};
  expr::getFreeAssumptions(inner.get(), out);
  EXPECT_EQ(out, (std::vector<Node>{d_G, d_F, d_G}));
}

TEST_F(ProofAlgorithmTest, FreeAssumptionLeavesListEveryStep)
{
  PN a1 = assume(d_F);
  PN a2 = assume(d_F);
  PN p = andIntro({a1, assume(d_G), a2, a1});
  std::map<Node, std::vector<PN>> leaves;
  expr::getFreeAssumptionLeaves(p, leaves);
  ASSERT_EQ(leaves.size(), 2u);
  // The walk takes the last child first; a1 is recorded once.
  EXPECT_EQ(leaves[d_F], (std::vector<PN>{a1, a2}));
  EXPECT_EQ(free(p), (std::vector<Node>{d_F, d_G}));
}

TEST_F(ProofAlgorithmTest, DisallowedAssumptions)
{
  PN aF = assume(d_F);
  PN p = scope(andIntro({aF, assume(d_G)}), {d_F, d_G});
  // Scopes get no special treatment.
  EXPECT_TRUE(expr::hasDisallowedAssumption(p.get()));
  std::unordered_map<const ProofNode*, bool> cache;
  EXPECT_FALSE(expr::hasDisallowedAssumption(p.get(), cache, {d_F, d_G}));
  EXPECT_FALSE(cache.at(aF.get()));
  std::unordered_map<const ProofNode*, bool> cache2;
  EXPECT_TRUE(expr::hasDisallowedAssumption(p.get(), cache2, {d_F}));
  EXPECT_TRUE(cache2.at(p.get()));
  PN noAssume = d_f.d_pnm->mkNode(ProofRule::REFL, {}, {d_F});
  EXPECT_FALSE(expr::hasDisallowedAssumption(noAssume.get()));
  // A disallowed one found first stays found after allowed ones.
  PN mixed = andIntro({assume(d_F), assume(d_H)});
  std::unordered_map<const ProofNode*, bool> cache3;
  EXPECT_TRUE(expr::hasDisallowedAssumption(mixed.get(), cache3, {d_F}));
}

TEST_F(ProofAlgorithmTest, ContainmentAndSubproofsByRule)
{
  PN aF = assume(d_F);
  PN inner = andIntro({aF, assume(d_G)});
  PN sc = scope(inner, {d_F});
  PN top = andIntro({sc, assume(d_H)});
  EXPECT_TRUE(expr::containsSubproof(top.get(), top.get()));
  EXPECT_TRUE(expr::containsSubproof(top.get(), aF.get()));
  EXPECT_FALSE(expr::containsSubproof(inner.get(), top.get()));
  std::unordered_set<const ProofNode*> visited;
  EXPECT_TRUE(expr::containsSubproof(top.get(), aF.get(), visited));
  // A second walk with the same set does not enter walked steps again.
  EXPECT_FALSE(expr::containsSubproof(sc.get(), aF.get(), visited));
  std::vector<PN> found;
  expr::getSubproofRule(top, ProofRule::AND_INTRO, found);
  EXPECT_EQ(found, std::vector<PN>{top});
  found.clear();
  expr::getSubproofRules(top, {ProofRule::SCOPE, ProofRule::ASSUME}, found);
  // Last child first; nothing below the matching scope.
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->getResult(), d_H);
  EXPECT_EQ(found[1], sc);
}

TEST_F(ProofAlgorithmTest, CongruenceRuleByKind)
{
  NodeManager* nm = d_f.d_nm;
  Node a = nm->mkVar("a", d_f.d_u, false);
  Node b = nm->mkVar("b", d_f.d_u, false);
  Node f =
      nm->mkVar("f", nm->mkFunctionType({d_f.d_u, d_f.d_u}, d_f.d_u), false);
  Node g = nm->mkVar("g", nm->mkFunctionType(d_f.d_u, d_f.d_u), false);
  struct Case
  {
    Node term;
    ProofRule rule;
  };
  std::vector<Case> cases{
      {nm->mkNode(kind::APPLY_UF, {f, a, b}), ProofRule::CONG},
      {nm->mkNode(kind::AND, {d_F, d_G, d_H}), ProofRule::NARY_CONG},
      {nm->mkNode(kind::EQUAL, a, b), ProofRule::CONG},
      {d_F.notNode(), ProofRule::CONG},
      {nm->mkNode(kind::ITE, d_F, a, b), ProofRule::CONG},
      {nm->mkNode(kind::DISTINCT, {a, b, a}), ProofRule::CONG},
  };
  for (const Case& c : cases)
  {
    std::vector<Node> args;
    EXPECT_EQ(expr::getCongRule(c.term, args), c.rule) << c.term;
    EXPECT_EQ(args, std::vector<Node>{c.term});
  }
  std::vector<Node> args;
  EXPECT_EQ(expr::getCongRule(nm->mkNode(kind::HO_APPLY, g, a), args),
            ProofRule::HO_CONG);
  EXPECT_TRUE(args.empty());
}

}  // namespace
}  // namespace quzo::internal::test
