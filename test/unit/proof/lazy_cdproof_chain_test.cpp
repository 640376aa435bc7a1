/*
 * Lazy proof chains: registered facts are expanded recursively into one
 * proof, own steps win over generators, the default generator expands or
 * not, cycles leave their facts assumed, and registrations follow the
 * context.
 */
#include <gtest/gtest.h>

#include "proof/eager_proof_generator.h"
#include "proof/lazy_cdproof_chain.h"
#include "proof/proof_env_helper.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/trust_id.h"

namespace quzo::internal::test
{
namespace
{

using PN = std::shared_ptr<ProofNode>;

class LazyCDProofChainTest : public ::testing::Test
{
 protected:
  LazyCDProofChainTest()
      : d_pe(options::ProofCheckMode::EAGER), d_gen(d_pe.env(), nullptr, "gen")
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    for (const char* n : {"a", "b", "c", "d", "e"})
    {
      d_v.push_back(nm->mkVar(n, nm->booleanType(), false));
    }
  }
  /** The conjunction of facts, proved by AND_INTRO from their assumptions. */
  PN conj(const std::vector<Node>& fs)
  {
    std::vector<PN> cs;
    for (const Node& f : fs) cs.push_back(d_pe.pnm()->mkAssume(f));
    return d_pe.pnm()->mkNode(ProofRule::AND_INTRO, cs, {});
  }
  /** A proof of f by a trusted step from the assumptions of premises. */
  PN from(const Node& f, const std::vector<Node>& premises)
  {
    std::vector<PN> cs;
    for (const Node& p : premises) cs.push_back(d_pe.pnm()->mkAssume(p));
    return d_pe.pnm()->mkTrustedNode(TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE,
                                     cs, {}, f);
  }
  /** A closed proof of f: a trusted step. */
  PN closed(const Node& f) { return from(f, {}); }
  Node andOf(const std::vector<Node>& fs)
  {
    return NodeManager::currentNodeManager()->mkNode(kind::AND, fs);
  }
  std::vector<Node> freeAssumptions(const PN& pn)
  {
    std::vector<Node> fa;
    expr::getFreeAssumptions(pn.get(), fa);
    return fa;
  }

  ProofEnv d_pe;
  EagerProofGenerator d_gen;
  std::vector<Node> d_v;
};

TEST_F(LazyCDProofChainTest, RegisteredFactsAreExpandedRecursively)
{
  Node a = d_v[0], b = d_v[1], c = d_v[2], d = d_v[3];
  Node bc = andOf({b, c});
  LazyCDProofChain chain(d_pe.env(), true);
  // (and b c) from b and c; b closed; c from d; d closed.
  d_gen.setProofFor(bc, conj({b, c}));
  d_gen.setProofFor(b, closed(b));
  d_gen.setProofFor(c, from(c, {andOf({c, d})}));
  d_gen.setProofFor(andOf({c, d}), closed(andOf({c, d})));
  for (const Node& f : {bc, b, c, andOf({c, d})}) chain.addLazyStep(f, &d_gen);
  PN pf = chain.getProofFor(bc);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getResult(), bc);
  EXPECT_TRUE(freeAssumptions(pf).empty());
  // An unregistered assumption stays assumed.
  d_gen.setProofFor(andOf({a, b}), conj({a, b}));
  chain.addLazyStep(andOf({a, b}), &d_gen);
  EXPECT_EQ(freeAssumptions(chain.getProofFor(andOf({a, b}))),
            std::vector<Node>{a});
  EXPECT_EQ(chain.generatorOf(b), &d_gen);
  EXPECT_TRUE(chain.hasRegisteredGenerator(b));
  EXPECT_FALSE(chain.hasRegisteredGenerator(a));
  EXPECT_EQ(chain.provenLinks().size(), 5u);
}

TEST_F(LazyCDProofChainTest, OwnStepsWinAndUnknownFactsHaveNoProof)
{
  Node a = d_v[0], b = d_v[1];
  Node ab = andOf({a, b});
  LazyCDProofChain chain(d_pe.env(), true);
  d_gen.setProofFor(ab, conj({a, b}));
  chain.addLazyStep(ab, &d_gen);
  ASSERT_TRUE(chain.addTrustedStep(
      ab, TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE, {}, {}));
  EXPECT_EQ(chain.getProofFor(ab)->getRule(), ProofRule::TRUST);
  EXPECT_EQ(chain.getProofFor(a), nullptr);
  EXPECT_EQ(chain.generatorOf(a), nullptr);
}

TEST_F(LazyCDProofChainTest, DefaultGeneratorExpandsOnlyWhenAsked)
{
  Node a = d_v[0], b = d_v[1];
  Node ab = andOf({a, b});
  d_gen.setProofFor(ab, conj({a, b}));
  EagerProofGenerator other(d_pe.env(), nullptr, "other");
  other.setProofFor(a, closed(a));
  other.setProofFor(b, closed(b));
  {
    LazyCDProofChain flat(d_pe.env(), true, nullptr, &d_gen, false);
    flat.addLazyStep(a, &other);
    EXPECT_EQ(freeAssumptions(flat.getProofFor(ab)), (std::vector<Node>{a, b}));
  }
  {
    d_gen.setProofFor(ab, conj({a, b}));
    LazyCDProofChain deep(d_pe.env(), true, nullptr, &d_gen, true);
    deep.addLazyStep(a, &other);
    deep.addLazyStep(b, &other);
    EXPECT_TRUE(freeAssumptions(deep.getProofFor(ab)).empty());
  }
}

TEST_F(LazyCDProofChainTest, CyclesLeaveTheirFactsAssumed)
{
  Node a = d_v[0], b = d_v[1], c = d_v[2];
  // A proof of a that assumes a: a comes back as an assumption of itself.
  LazyCDProofChain chain(d_pe.env(), true);
  d_gen.setProofFor(a, from(a, {a}));
  chain.addLazyStep(a, &d_gen);
  PN pa = chain.getProofFor(a);
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(pa->getRule(), ProofRule::ASSUME);
  // (and b c) from b and c, and b from (and b c): no proof.
  Node bc = andOf({b, c});
  d_gen.setProofFor(bc, conj({b, c}));
  d_gen.setProofFor(b, from(b, {bc}));
  chain.addLazyStep(bc, &d_gen);
  chain.addLazyStep(b, &d_gen);
  EXPECT_EQ(chain.getProofFor(bc), nullptr);
}

TEST_F(LazyCDProofChainTest, RegistrationsFollowTheContext)
{
  Node a = d_v[0], b = d_v[1];
  Node ab = andOf({a, b});
  context::Context* ctx = d_pe.ctx();
  LazyCDProofChain chain(d_pe.env(), true, ctx);
  d_gen.setProofFor(ab, conj({a, b}));
  chain.addLazyStep(ab, &d_gen);
  ctx->push();
  EagerProofGenerator other(d_pe.env(), nullptr, "other");
  other.setProofFor(a, closed(a));
  chain.addLazyStep(a, &other);
  EXPECT_EQ(freeAssumptions(chain.getProofFor(ab)), std::vector<Node>{b});
  ctx->pop();
  d_gen.setProofFor(ab, conj({a, b}));
  EXPECT_FALSE(chain.hasRegisteredGenerator(a));
  EXPECT_EQ(freeAssumptions(chain.getProofFor(ab)), (std::vector<Node>{a, b}));
}

}  // namespace
}  // namespace quzo::internal::test
