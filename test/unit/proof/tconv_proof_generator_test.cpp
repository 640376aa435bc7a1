/*
 * The term-conversion proof generator: conversions by recorded pre- and
 * post-order steps under both rewrite policies and the cache policies,
 * congruence over operators and binders, term contexts, and randomised
 * conversions whose proofs are re-checked step by step.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <unordered_set>

#include "expr/term_context.h"
#include "proof/proof_env_helper.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/tconv_proof_generator.h"
#include "proof/trust_id.h"

namespace quzo::internal::test
{
namespace
{

using PN = std::shared_ptr<ProofNode>;

/**
 * Re-checks every step of pn against the checker (premise conclusions and
 * arguments give the step's conclusion); true when all check.
 */
bool checksStepByStep(ProofChecker* pc, const PN& pn)
{
  std::unordered_set<const ProofNode*> seen;
  std::vector<const ProofNode*> visit{pn.get()};
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    visit.pop_back();
    if (!seen.insert(cur).second)
    {
      continue;
    }
    std::vector<Node> premises;
    for (const PN& c : cur->getChildren())
    {
      premises.push_back(c->getResult());
      visit.push_back(c.get());
    }
    if (cur->getRule() == ProofRule::ASSUME)
    {
      continue;
    }
    Node res = pc->check(cur->getRule(), premises, cur->getArguments(),
                         cur->getResult());
    if (res.isNull())
    {
      ADD_FAILURE() << "step does not check: " << cur;
      return false;
    }
  }
  return true;
}

/** Counts the steps of each rule in a proof. */
std::map<ProofRule, int> ruleCounts(const PN& pn)
{
  std::map<ProofRule, int> counts;
  std::unordered_set<const ProofNode*> seen;
  std::vector<const ProofNode*> visit{pn.get()};
  while (!visit.empty())
  {
    const ProofNode* cur = visit.back();
    visit.pop_back();
    if (seen.insert(cur).second)
    {
      ++counts[cur->getRule()];
      for (const PN& c : cur->getChildren())
      {
        visit.push_back(c.get());
      }
    }
  }
  return counts;
}

class TConvTest : public ::testing::Test
{
 protected:
  TConvTest() : d_pe(options::ProofCheckMode::EAGER)
  {
    NodeManager* nm = NodeManager::currentNodeManager();
    d_u = nm->mkSort("U");
    d_a = nm->mkVar("a", d_u, false);
    d_b = nm->mkVar("b", d_u, false);
    d_c = nm->mkVar("c", d_u, false);
    d_f = nm->mkVar("f", nm->mkFunctionType({d_u, d_u}, d_u), false);
    d_h = nm->mkVar("h", nm->mkFunctionType({d_u, d_u}, d_u), false);
    d_g = nm->mkVar("g", nm->mkFunctionType(d_u, d_u), false);
  }
  Node app(Node f, std::vector<Node> args)
  {
    args.insert(args.begin(), f);
    return NodeManager::currentNodeManager()->mkNode(kind::APPLY_UF, args);
  }
  /** Records a trusted step. */
  void step(TConvProofGenerator& tg, Node t, Node s, bool pre)
  {
    tg.addRewriteStep(t, s, nullptr, pre, TrustId::DIAMONDS);
  }
  /** The proof of n's conversion, checked and closed; its conclusion. */
  Node convert(TConvProofGenerator& tg, Node n)
  {
    PN pf = tg.getProofForRewriting(n);
    EXPECT_TRUE(checksStepByStep(d_pe.checker(), pf));
    EXPECT_TRUE(pf->hasNoFreeAssumptions()) << pf;
    EXPECT_EQ(pf->getResult()[0], n);
    return pf->getResult()[1];
  }

  ProofEnv d_pe;
  TypeNode d_u;
  Node d_a, d_b, d_c, d_f, d_g, d_h;
};

TEST_F(TConvTest, ReflexiveRequests)
{
  TConvProofGenerator tg(d_pe.env());
  PN refl = tg.getProofFor(d_a.eqNode(d_a));
  EXPECT_EQ(refl->getRule(), ProofRule::REFL);
  Node fab = app(d_f, {d_a, d_b});
  PN none = tg.getProofForRewriting(fab);
  EXPECT_EQ(none->getRule(), ProofRule::REFL);
  EXPECT_EQ(none->getResult(), fab.eqNode(fab));
}

TEST_F(TConvTest, RecordingKeepsTheFirstStep)
{
  TConvProofGenerator tg(d_pe.env());
  step(tg, d_a, d_a, true);
  EXPECT_FALSE(tg.hasRewriteStep(d_a, 0, true));
  step(tg, d_a, d_b, true);
  step(tg, d_a, d_c, true);
  step(tg, d_a, d_c, false);
  EXPECT_EQ(tg.getRewriteStep(d_a, 0, true), d_b);
  EXPECT_EQ(tg.getRewriteStep(d_a, 0, false), d_c);
  EXPECT_TRUE(tg.getRewriteStep(d_b, 0, true).isNull());
}

TEST_F(TConvTest, FixpointAndOncePreSteps)
{
  Node fab = app(d_f, {d_a, d_b});
  {
    TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::FIXPOINT);
    step(tg, d_a, d_b, true);
    step(tg, d_b, d_c, true);
    PN pf = tg.getProofFor(d_a.eqNode(d_c));
    EXPECT_EQ(pf->getRule(), ProofRule::TRANS);
    EXPECT_EQ(pf->getChildren()[0]->getResult(), d_a.eqNode(d_b));
    EXPECT_EQ(pf->getChildren()[1]->getResult(), d_b.eqNode(d_c));
    EXPECT_EQ(convert(tg, fab), app(d_f, {d_c, d_c}));
  }
  {
    TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::ONCE);
    step(tg, d_a, d_b, true);
    step(tg, d_b, d_c, true);
    EXPECT_EQ(convert(tg, d_a), d_b);
    // A pre-order step on f(a, b) stops the descent into its children.
    step(tg, fab, app(d_g, {d_a}), true);
    EXPECT_EQ(convert(tg, fab), app(d_g, {d_a}));
    EXPECT_EQ(convert(tg, app(d_g, {fab})), app(d_g, {app(d_g, {d_a})}));
  }
}

TEST_F(TConvTest, PostStepsOnRebuiltTerms)
{
  Node fab = app(d_f, {d_a, d_b});
  Node fcb = app(d_f, {d_c, d_b});
  {
    TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::ONCE);
    step(tg, d_a, d_c, false);
    step(tg, fcb, d_a, false);
    PN pf = tg.getProofFor(fab.eqNode(d_a));
    EXPECT_EQ(pf->getRule(), ProofRule::TRANS);
    EXPECT_EQ(pf->getChildren()[0]->getResult(), fab.eqNode(fcb));
    // The unchanged child b gets a REFL premise in the congruence step.
    PN cong = pf->getChildren()[0];
    EXPECT_EQ(cong->getRule(), ProofRule::CONG);
    ASSERT_EQ(cong->getChildren().size(), 2u);
    EXPECT_EQ(cong->getChildren()[1]->getRule(), ProofRule::REFL);
  }
  {
    // Under FIXPOINT the target a is converted further, to c.
    TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::FIXPOINT);
    step(tg, d_a, d_c, false);
    step(tg, fcb, d_a, false);
    EXPECT_EQ(convert(tg, fab), d_c);
  }
}

TEST_F(TConvTest, MismatchAndNonEqualityAreFatal)
{
  TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::FIXPOINT,
                         TConvCachePolicy::NEVER, "tg");
  step(tg, d_a, d_b, true);
  EXPECT_DEATH(tg.getProofFor(d_a.eqNode(d_c)),
               "tg \\(policy=FIXPOINT, cache policy=NEVER\\): failed, "
               "mismatch");
  EXPECT_DEATH(tg.getProofFor(d_a), "fail, non-equality");
  // Steps that lead back to a term being converted.
  step(tg, d_b, app(d_g, {d_a}), true);
  EXPECT_DEATH(tg.getProofForRewriting(d_a), "into a term containing itself");
}

TEST_F(TConvTest, OperatorsAreConvertedOnlyWhenAsked)
{
  Node fab = app(d_f, {d_a, d_b});
  for (bool ops : {false, true})
  {
    TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::FIXPOINT,
                           TConvCachePolicy::NEVER, "tg", nullptr, ops);
    step(tg, d_f, d_h, true);
    step(tg, d_a, d_c, true);
    PN pf = tg.getProofForRewriting(fab);
    EXPECT_TRUE(checksStepByStep(d_pe.checker(), pf));
    EXPECT_EQ(pf->getResult()[1], app(ops ? d_h : d_f, {d_c, d_b}));
    EXPECT_EQ(pf->getRule(), ops ? ProofRule::HO_CONG : ProofRule::CONG);
    if (ops)
    {
      EXPECT_EQ(pf->getChildren()[0]->getResult(), d_f.eqNode(d_h));
      EXPECT_EQ(pf->getArguments(),
                std::vector<Node>{ProofRuleChecker::mkKindConstant(
                    NodeManager::currentNodeManager(), kind::APPLY_UF)});
    }
  }
}

TEST_F(TConvTest, BindersSkipTheirVariables)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkBoundVar("x", d_u);
  Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, x);
  Node body = app(d_f, {x, d_a}).eqNode(d_b);
  Node q = nm->mkNode(kind::FORALL, bvl, body);
  TConvProofGenerator tg(d_pe.env());
  step(tg, d_a, d_c, true);
  PN pf = tg.getProofForRewriting(q);
  EXPECT_TRUE(checksStepByStep(d_pe.checker(), pf));
  EXPECT_EQ(pf->getRule(), ProofRule::CONG);
  ASSERT_EQ(pf->getChildren().size(), 1u);
  EXPECT_EQ(pf->getChildren()[0]->getResult()[0], body);
}

TEST_F(TConvTest, TermContextsSeparatePositions)
{
  // Value 1 below the first f application, 0 elsewhere.
  WithinKindTermContext wk(kind::APPLY_UF);
  TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::FIXPOINT,
                         TConvCachePolicy::NEVER, "tg", &wk);
  tg.addRewriteStep(d_a, d_b, nullptr, true, TrustId::DIAMONDS, false, 1);
  EXPECT_TRUE(tg.hasRewriteStep(d_a, 1, true));
  EXPECT_FALSE(tg.hasRewriteStep(d_a, 0, true));
  Node t = app(d_f, {d_a, d_a}).eqNode(d_a);
  EXPECT_EQ(convert(tg, t), app(d_f, {d_b, d_b}).eqNode(d_a));
  EXPECT_EQ(tg.toStringDebug(),
            "tg (policy=FIXPOINT, cache policy=NEVER, "
            "term-context-sensitive)");
}

TEST_F(TConvTest, CachePolicies)
{
  Node ga = app(d_g, {d_a});
  Node gga = app(d_g, {ga});
  for (TConvCachePolicy cp :
       {TConvCachePolicy::STATIC, TConvCachePolicy::DYNAMIC,
        TConvCachePolicy::NEVER})
  {
    TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::FIXPOINT, cp);
    step(tg, d_a, d_b, true);
    EXPECT_EQ(convert(tg, gga), app(d_g, {app(d_g, {d_b})}));
    // A step recorded after the request applies inside g(a); the static
    // cache still gives the old conversion of g(a).
    step(tg, d_b, d_c, true);
    Node expected =
        cp == TConvCachePolicy::STATIC ? app(d_g, {d_b}) : app(d_g, {d_c});
    EXPECT_EQ(convert(tg, ga), expected) << cp;
  }
}

TEST_F(TConvTest, StepsFollowTheContext)
{
  context::Context* ctx = d_pe.ctx();
  TConvProofGenerator tg(d_pe.env(), ctx);
  ctx->push();
  step(tg, d_a, d_b, true);
  EXPECT_EQ(convert(tg, d_a), d_b);
  ctx->pop();
  EXPECT_FALSE(tg.hasRewriteStep(d_a, 0, true));
  step(tg, d_a, d_c, true);
  EXPECT_EQ(convert(tg, d_a), d_c);
}

/**
 * Random conversions. Constants a0..a7 rewrite pre-order to constants of
 * smaller index; applications of f and g over constants rewrite post-order
 * to constants. A reference evaluation bottom-up gives the conversion under
 * either policy; every proof must check step by step and be closed.
 */
TEST_F(TConvTest, RandomConversionsMatchAReference)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  std::mt19937 rng(20240517);
  std::vector<Node> consts;
  for (int i = 0; i < 8; ++i)
  {
    consts.push_back(nm->mkVar("a" + std::to_string(i), d_u, false));
  }
  auto pick = [&](size_t n)
  { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  for (int round = 0; round < 40; ++round)
  {
    TConvPolicy pol =
        round % 2 == 0 ? TConvPolicy::FIXPOINT : TConvPolicy::ONCE;
    TConvCachePolicy cp = static_cast<TConvCachePolicy>(round % 3);
    TConvProofGenerator tg(d_pe.env(), nullptr, pol, cp);
    std::map<Node, Node> pre;
    std::map<Node, Node> post;
    for (size_t i = 1; i < consts.size(); ++i)
    {
      if (pick(2) == 0)
      {
        pre[consts[i]] = consts[pick(i)];
        step(tg, consts[i], pre[consts[i]], true);
      }
    }
    for (int k = 0; k < 12; ++k)
    {
      Node t = pick(2) == 0 ? app(d_f, {consts[pick(8)], consts[pick(8)]})
                            : app(d_g, {consts[pick(8)]});
      if (post.count(t) == 0)
      {
        post[t] = consts[pick(8)];
        step(tg, t, post[t], false);
      }
    }
    // The reference, memoised per term.
    std::map<Node, Node> memo;
    std::function<Node(Node)> eval = [&](Node t) -> Node
    {
      auto it = memo.find(t);
      if (it != memo.end())
      {
        return it->second;
      }
      Node res;
      if (t.getKind() == kind::APPLY_UF)
      {
        std::vector<Node> args;
        for (const Node& c : t)
        {
          args.push_back(eval(c));
        }
        Node r = app(t.getOperator(), args);
        auto pit = post.find(r);
        res = pit == post.end()              ? r
              : pol == TConvPolicy::FIXPOINT ? eval(pit->second)
                                             : pit->second;
      }
      else
      {
        auto pit = pre.find(t);
        res = pit == pre.end()               ? t
              : pol == TConvPolicy::FIXPOINT ? eval(pit->second)
                                             : pit->second;
      }
      memo[t] = res;
      return res;
    };
    for (int k = 0; k < 5; ++k)
    {
      // A random term of depth up to 4.
      std::function<Node(int)> gen = [&](int depth) -> Node
      {
        size_t choice = depth == 0 ? 0 : pick(3);
        if (choice == 0)
        {
          return consts[pick(8)];
        }
        if (choice == 1)
        {
          return app(d_g, {gen(depth - 1)});
        }
        return app(d_f, {gen(depth - 1), gen(depth - 1)});
      };
      Node t = gen(4);
      Node expected = eval(t);
      EXPECT_EQ(convert(tg, t), expected) << t;
      if (expected != t)
      {
        PN pf = tg.getProofFor(t.eqNode(expected));
        EXPECT_TRUE(checksStepByStep(d_pe.checker(), pf));
      }
    }
  }
}

TEST_F(TConvTest, DeepTermsConvertWithoutRecursion)
{
  Node t = d_a;
  for (int i = 0; i < 100000; ++i)
  {
    t = app(d_g, {t});
  }
  TConvProofGenerator tg(d_pe.env(), nullptr, TConvPolicy::FIXPOINT,
                         TConvCachePolicy::NEVER);
  step(tg, d_a, d_b, true);
  PN pf = tg.getProofForRewriting(t);
  EXPECT_EQ(pf->getRule(), ProofRule::CONG);
  EXPECT_EQ(ruleCounts(pf)[ProofRule::CONG], 100000);
}

}  // namespace
}  // namespace quzo::internal::test
