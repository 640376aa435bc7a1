/* The rewriter: dispatch by theory, caches, the rewrite loop and refusals. */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "expr/node_manager.h"
#include "support/exception.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory
{
namespace
{

/** A theory rewriter that counts its calls and applies a table of steps;
 * a term without an entry is left alone (DONE). */
class TableRewriter : public TheoryRewriter
{
 public:
  using Table = std::map<Node, RewriteResponse>;
  explicit TableRewriter(NodeManager* nm) : TheoryRewriter(nm) {}
  RewriteResponse preRewrite(TNode n) override
  {
    ++d_pre;
    return lookup(d_preSteps, n);
  }
  RewriteResponse postRewrite(TNode n) override
  {
    ++d_post;
    return lookup(d_postSteps, n);
  }
  int calls() const { return d_pre + d_post; }
  int d_pre = 0;
  int d_post = 0;
  Table d_preSteps;
  Table d_postSteps;

 private:
  static RewriteResponse lookup(const Table& t, TNode n)
  {
    auto it = t.find(n);
    return it == t.end() ? RewriteResponse(RewriteStatus::DONE, n) : it->second;
  }
};

class RewriterTest : public ::testing::Test
{
 protected:
  RewriterTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_rm(d_stats, ResourceManager::LimitsGetter()),
        d_rw(d_nm),
        d_builtin(d_nm),
        d_bool(d_nm),
        d_uf(d_nm)
  {
    d_rw.registerTheoryRewriter(THEORY_BUILTIN, &d_builtin);
    d_rw.registerTheoryRewriter(THEORY_BOOL, &d_bool);
    d_rw.registerTheoryRewriter(THEORY_UF, &d_uf);
    d_rw.setResourceManager(&d_rm);
    d_u = d_nm->mkSort("U");
    // Fresh terms for every test: the caches live on the terms.
    d_x = d_nm->mkVar("x", d_u, true);
    d_y = d_nm->mkVar("y", d_u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_q = d_nm->mkVar("q", d_nm->booleanType(), true);
    d_a = d_nm->mkVar("a", d_nm->integerType(), true);
    d_b = d_nm->mkVar("b", d_nm->integerType(), true);
  }
  uint64_t steps() const
  {
    return d_rm.getResourceCount(Resource::RewriteStep);
  }
  int totalCalls() const
  {
    return d_builtin.calls() + d_bool.calls() + d_uf.calls();
  }

  NodeManager* d_nm;
  StatisticsRegistry d_stats;
  ResourceManager d_rm;
  Rewriter d_rw;
  TableRewriter d_builtin;
  TableRewriter d_bool;
  TableRewriter d_uf;
  TypeNode d_u;
  Node d_x, d_y, d_p, d_q, d_a, d_b;
};

TEST_F(RewriterTest, DispatchesByTheoryOfKindAndEqualityType)
{
  struct Case
  {
    Node d_term;
    TheoryId d_theory;
  };
  Node eqU = d_x.eqNode(d_y);
  Node eqB = d_p.eqNode(d_q);
  Node eqI = d_a.eqNode(d_b);
  Node dist = d_nm->mkNode(kind::DISTINCT, d_x, d_y);
  for (const Case& c :
       {Case{eqU, THEORY_UF}, Case{eqB, THEORY_BOOL}, Case{eqI, THEORY_ARITH},
        Case{dist, THEORY_BUILTIN}, Case{d_p.notNode(), THEORY_BOOL}})
  {
    EXPECT_EQ(Rewriter::theoryOf(c.d_term), c.d_theory) << c.d_term;
  }
  int uf = d_uf.d_post;
  d_rw.rewrite(eqU);
  EXPECT_EQ(d_uf.d_post, uf + 1);
  int bl = d_bool.d_post;
  d_rw.rewrite(eqB);
  EXPECT_EQ(d_bool.d_post, bl + 1);
  int bi = d_builtin.d_post;
  d_rw.rewrite(dist);
  // Only the distinct term: its children were rewritten (as frames under
  // the equality above) and are answered from the caches.
  EXPECT_EQ(d_builtin.d_post, bi + 1);
}

TEST_F(RewriterTest, LeafIsFreeAndCostsOneStepPerFrame)
{
  EXPECT_EQ(d_rw.rewrite(d_x), d_x);
  EXPECT_EQ(totalCalls(), 0);
  EXPECT_EQ(steps(), 0u);
  EXPECT_TRUE(d_rw.getPostRewriteCache(THEORY_BUILTIN, d_x).isNull());

  // A frame with k children costs k + 1 passes: 4 for the conjunction,
  // one each for p and q, 2 for the negation and one for p below it.
  Node t = d_nm->mkNode(kind::AND, {d_p, d_q, d_p.notNode()});
  EXPECT_EQ(d_rw.rewrite(t), t);
  EXPECT_EQ(steps(), 9u);
}

TEST_F(RewriterTest, SecondRewriteIsACacheHit)
{
  Node t = d_x.eqNode(d_y);
  d_rw.rewrite(t);
  int calls = totalCalls();
  uint64_t spent = steps();
  EXPECT_EQ(d_rw.rewrite(t), t);
  EXPECT_EQ(totalCalls(), calls);
  EXPECT_EQ(steps(), spent);  // the entry shortcut spends nothing
}

TEST_F(RewriterTest, PreAndPostCachesAreSeparatePerTheory)
{
  // The pre-rewrite turns (not (not p)) into p.
  Node nnp = d_p.notNode().notNode();
  Node t = d_nm->mkNode(kind::AND, nnp, d_q);
  d_bool.d_preSteps.emplace(nnp, RewriteResponse(RewriteStatus::DONE, d_p));
  Node r = d_rw.rewrite(t);
  EXPECT_EQ(r, d_nm->mkNode(kind::AND, d_p, d_q));
  EXPECT_EQ(d_rw.getPreRewriteCache(THEORY_BOOL, nnp), d_p);
  EXPECT_TRUE(d_rw.getPostRewriteCache(THEORY_BOOL, nnp).isNull());
  EXPECT_TRUE(d_rw.getPreRewriteCache(THEORY_UF, nnp).isNull());

  Node n = d_nm->mkNode(kind::AND, d_q, d_p);
  d_rw.setPostRewriteCache(THEORY_ARITH, n, d_p);
  EXPECT_EQ(d_rw.getPostRewriteCache(THEORY_ARITH, n), d_p);
  EXPECT_TRUE(d_rw.getPreRewriteCache(THEORY_ARITH, n).isNull());
  EXPECT_TRUE(d_rw.getPostRewriteCache(THEORY_BOOL, n).isNull());
  d_rw.setPostRewriteCache(THEORY_ARITH, n, d_q);
  EXPECT_EQ(d_rw.getPostRewriteCache(THEORY_ARITH, n), d_q);
  d_rw.setPostRewriteCache(THEORY_ARITH, n, n);
  EXPECT_EQ(d_rw.getPostRewriteCache(THEORY_ARITH, n), n);
}

TEST_F(RewriterTest, NoOpRewriterRefusesTermsEvenDeepInside)
{
  // No arithmetic rewriter is registered: the table holds the no-op one.
  EXPECT_TRUE(d_rw.isNoOp(THEORY_ARITH));
  Node deep = d_nm->mkNode(kind::AND, d_p,
                           d_nm->mkNode(kind::OR, d_q, d_a.eqNode(d_b)));
  try
  {
    d_rw.rewrite(deep);
    FAIL() << "a term of a disabled theory was accepted";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "The theory THEORY_ARITH is disabled in this configuration, but "
              "got a constraint in that theory.");
  }
  // Asking again still refuses: nothing was cached for the refused term.
  EXPECT_THROW(d_rw.rewrite(deep), LogicException);

  struct Hint
  {
    TheoryId d_theory;
    const char* d_suffix;
  };
  for (const Hint& h :
       {Hint{THEORY_FF, " Try --ff."}, Hint{THEORY_FP, " Try --fp."},
        Hint{THEORY_SEP, " Try --sep."}, Hint{THEORY_BAGS, " Try --bags."},
        Hint{THEORY_STRINGS, ""}})
  {
    NoOpTheoryRewriter noop(d_nm, h.d_theory);
    EXPECT_EQ(noop.postRewrite(d_p).d_node, d_p);
    try
    {
      noop.preRewrite(d_p);
      FAIL();
    }
    catch (const LogicException& e)
    {
      EXPECT_EQ(e.getMessage(),
                std::string("The theory ") + toString(h.d_theory) +
                    " is disabled in this configuration, but got a "
                    "constraint in that theory." +
                    h.d_suffix);
    }
  }
}

TEST_F(RewriterTest, RepeatsStepsAsTheStatusAsks)
{
  Node np = d_p.notNode();
  Node nq = d_q.notNode();
  // Pre: AGAIN on a leaf answer ends; a kind change repeats even on DONE.
  Node t1 = d_nm->mkNode(kind::AND, np, d_q);
  d_bool.d_preSteps.emplace(t1, RewriteResponse(RewriteStatus::DONE, nq));
  d_bool.d_preSteps.emplace(nq, RewriteResponse(RewriteStatus::AGAIN, d_q));
  EXPECT_EQ(d_rw.rewrite(t1), d_q);

  // Post: AGAIN repeats the post-rewrite only; AGAIN_FULL rewrites the
  // answer completely, children included.
  Node inner = d_nm->mkNode(kind::OR, d_p, d_q);
  Node innerNf = d_nm->mkNode(kind::OR, d_q, d_p);
  d_bool.d_postSteps.emplace(inner,
                             RewriteResponse(RewriteStatus::DONE, innerNf));
  Node t2 = d_nm->mkNode(kind::AND, d_q, d_p);
  Node t2b = d_nm->mkNode(kind::AND, inner, d_p);
  d_bool.d_postSteps.emplace(t2,
                             RewriteResponse(RewriteStatus::AGAIN_FULL, t2b));
  EXPECT_EQ(d_rw.rewrite(t2), d_nm->mkNode(kind::AND, innerNf, d_p));
}

TEST_F(RewriterTest, TheoryChangeRewritesTheAnswerInTheNewTheory)
{
  Node eq = d_x.eqNode(d_y);
  Node orpq = d_nm->mkNode(kind::OR, d_p, d_q);
  Node orqp = d_nm->mkNode(kind::OR, d_q, d_p);
  d_uf.d_postSteps.emplace(eq, RewriteResponse(RewriteStatus::DONE, orpq));
  d_bool.d_postSteps.emplace(orpq, RewriteResponse(RewriteStatus::DONE, orqp));
  int boolPre = d_bool.d_pre;
  EXPECT_EQ(d_rw.rewrite(eq), orqp);
  EXPECT_GT(d_bool.d_pre, boolPre);  // rewritten from the top, pre included
  EXPECT_EQ(d_rw.rewrite(eq), orqp);
}

TEST_F(RewriterTest, DeepTermsUseNoNativeRecursion)
{
  Node t = d_p;
  for (int i = 0; i < 100000; ++i) t = t.notNode();
  EXPECT_EQ(d_rw.rewrite(t), t);
}

TEST_F(RewriterTest, ParameterizedTermsKeepTheirOperator)
{
  TypeNode ft = d_nm->mkFunctionType({d_u}, d_nm->booleanType());
  Node f = d_nm->mkVar("f", ft, true);
  Node fx = d_nm->mkNode(kind::APPLY_UF, f, d_x);
  Node fy = d_nm->mkNode(kind::APPLY_UF, f, d_y);
  d_builtin.d_postSteps.emplace(d_x, RewriteResponse(RewriteStatus::DONE, d_y));
  EXPECT_EQ(d_rw.rewrite(fx), fy);
}

TEST_F(RewriterTest, RewriteWithProofDoesNotShortCutLeaves)
{
  int calls = totalCalls();
  TrustNode tn = d_rw.rewriteWithProof(d_p);
  EXPECT_EQ(tn.getNode(), d_p);
  EXPECT_EQ(totalCalls(), calls + 2);
}

TEST_F(RewriterTest, RegistrationReplacesAndNullInstallsNoOp)
{
  TableRewriter second(d_nm);
  d_rw.registerTheoryRewriter(THEORY_BOOL, &second);
  EXPECT_EQ(d_rw.getTheoryRewriter(THEORY_BOOL), &second);
  d_rw.registerTheoryRewriter(THEORY_BOOL, nullptr);
  EXPECT_TRUE(d_rw.isNoOp(THEORY_BOOL));
  EXPECT_THROW(d_rw.rewrite(d_nm->mkNode(kind::AND, d_p, d_q)), LogicException);
}

/** A rewriter with the given theories enabled (all others refuse). */
std::unique_ptr<Rewriter> rewriterWith(
    NodeManager* nm,
    const std::vector<std::pair<TheoryId, TheoryRewriter*>>& ts)
{
  auto rw = std::make_unique<Rewriter>(nm);
  for (const auto& [tid, tr] : ts) rw->registerTheoryRewriter(tid, tr);
  return rw;
}

TEST(RewriterCaches, SharedExactlyBetweenRewritersWithTheSameTheories)
{
  // Whatever other rewriters of this thread did before (other tests run
  // here too), sharing depends only on the theories each one refuses.
  NodeManager* nm = NodeManager::currentNodeManager();
  Node a = nm->mkVar("a", nm->integerType(), true);
  Node b = nm->mkVar("b", nm->integerType(), true);
  Node eq = a.eqNode(b);
  TableRewriter arith(nm), builtin(nm), uf(nm);
  // A rewriter with one more theory writes first; its entries are not seen
  // by the rewriters below, which refuse UF.
  auto wide = rewriterWith(
      nm,
      {{THEORY_ARITH, &arith}, {THEORY_BUILTIN, &builtin}, {THEORY_UF, &uf}});
  EXPECT_EQ(wide->rewrite(eq), eq);
  auto enabled =
      rewriterWith(nm, {{THEORY_ARITH, &arith}, {THEORY_BUILTIN, &builtin}});
  int calls = arith.calls();
  EXPECT_EQ(enabled->rewrite(eq), eq);
  EXPECT_GT(arith.calls(), calls);
  // A rewriter where arithmetic is disabled must still refuse the term
  // rather than find its cached normal form.
  auto disabled = rewriterWith(nm, {{THEORY_BUILTIN, &builtin}});
  EXPECT_THROW(disabled->rewrite(eq), LogicException);
  // Two rewriters with the same theories share the caches.
  auto twin =
      rewriterWith(nm, {{THEORY_ARITH, &arith}, {THEORY_BUILTIN, &builtin}});
  calls = arith.calls();
  EXPECT_EQ(twin->rewrite(eq), eq);
  EXPECT_EQ(arith.calls(), calls);
  // A registration that disables a theory switches the caches too.
  twin->registerTheoryRewriter(THEORY_ARITH, nullptr);
  EXPECT_THROW(twin->rewrite(eq), LogicException);
}

TEST(RewriterCaches, ManyConfigurationsStillShareAndRefuse)
{
  // More configurations than the caches have attribute banks: each still
  // shares with its own kind only.
  NodeManager* nm = NodeManager::currentNodeManager();
  TableRewriter arith(nm), builtin(nm), other(nm);
  const TheoryId extra[] = {THEORY_FF, THEORY_FP, THEORY_SEP, THEORY_BAGS,
                            THEORY_SETS};
  std::vector<std::unique_ptr<Rewriter>> alive;
  for (uint32_t mask = 0; mask < 32; ++mask)
  {
    std::vector<std::pair<TheoryId, TheoryRewriter*>> ts{
        {THEORY_ARITH, &arith}, {THEORY_BUILTIN, &builtin}};
    for (uint32_t i = 0; i < 5; ++i)
    {
      if ((mask >> i) & 1) ts.emplace_back(extra[i], &other);
    }
    Node eq = nm->mkVar("a", nm->integerType(), true)
                  .eqNode(nm->mkVar("b", nm->integerType(), true));
    alive.push_back(rewriterWith(nm, ts));
    EXPECT_EQ(alive.back()->rewrite(eq), eq);
    alive.push_back(rewriterWith(nm, ts));
    int calls = arith.calls();
    EXPECT_EQ(alive.back()->rewrite(eq), eq) << "configuration " << mask;
    EXPECT_EQ(arith.calls(), calls) << "configuration " << mask;
    ts.erase(ts.begin());
    EXPECT_THROW(rewriterWith(nm, ts)->rewrite(eq), LogicException)
        << "configuration " << mask;
  }
}

TEST(RewriterCachesDeathTest, TheoryOutsideTheTableIsFatal)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Rewriter rw(nm);
  Node p = nm->mkVar("p", nm->booleanType(), true);
  EXPECT_DEATH(rw.getPostRewriteCache(THEORY_SAT_SOLVER, p),
               "getPostRewriteCache.*theory/rewriter_tables:111");
}

TEST(TheoryRewriter, FindRuleByIdentityInRegistrationOrder)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node p = nm->mkVar("p", nm->booleanType(), true);
  Node q = nm->mkVar("q", nm->booleanType(), true);
  class RuleRewriter : public TableRewriter
  {
   public:
    RuleRewriter(NodeManager* nm, Node q) : TableRewriter(nm), d_q(q) {}
    Node rewriteViaRule(ProofRewriteRule, const Node&) override { return d_q; }
    Node d_q;
  };
  RuleRewriter r(nm, q);
  auto first = static_cast<ProofRewriteRule>(1);
  auto second = static_cast<ProofRewriteRule>(2);
  EXPECT_EQ(r.findRule(p, q, TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::NONE);
  r.registerProofRewriteRule(first, TheoryRewriteCtx::DSL_SUBCALL);
  r.registerProofRewriteRule(second, TheoryRewriteCtx::PRE_DSL);
  EXPECT_EQ(r.findRule(p, q, TheoryRewriteCtx::PRE_DSL), first);
  EXPECT_EQ(r.findRule(p, q, TheoryRewriteCtx::DSL_SUBCALL), first);
  EXPECT_EQ(r.findRule(p, q, TheoryRewriteCtx::POST_DSL),
            ProofRewriteRule::NONE);
  EXPECT_EQ(r.findRule(p, p, TheoryRewriteCtx::PRE_DSL),
            ProofRewriteRule::NONE);
  EXPECT_TRUE(r.rewriteEqualityExtWithProof(p).isNull());
  TrustNode tn = r.postRewriteWithProof(p).d_node;
  EXPECT_EQ(tn.getProven(), p.eqNode(p));
}

}  // namespace
}  // namespace quzo::internal::theory
