/*
 * Term-formula removal on whole assertions: one skolem per term whatever
 * its context, binders, Boolean terms in term positions, lemmas processed
 * to a fixed point, user levels, refused types, and a 100,000-deep term.
 */
#include "smt/term_formula_removal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "support/exception.h"

namespace quzo::internal::test
{
namespace
{

class RemoveTermFormulasTest : public ::testing::Test
{
 protected:
  RemoveTermFormulasTest() : d_nm(NodeManager::currentNodeManager())
  {
    Options opts;
    d_env = std::make_unique<Env>(d_nm, &opts);
    d_env->finishInit(nullptr);
    d_rtf = std::make_unique<RemoveTermFormulas>(*d_env);
    d_u = d_nm->mkSort("U");
    TypeNode b = d_nm->booleanType();
    d_x = d_nm->mkVar("x", d_u, true);
    d_y = d_nm->mkVar("y", d_u, true);
    d_c = d_nm->mkVar("c", b, true);
    d_P = d_nm->mkVar("P", d_nm->mkFunctionType(d_u, b), true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
    d_h = d_nm->mkVar("h", d_nm->mkFunctionType(b, d_u), true);
    d_ite = d_c.iteNode(d_x, d_y);
  }
  Node app(const Node& fn, const Node& t)
  {
    return d_nm->mkNode(kind::APPLY_UF, fn, t);
  }
  /** The lemma of the ITE t = ite(c, a, b) under skolem k. */
  Node iteLemma(const Node& t, const Node& k)
  {
    return t[0].iteNode(k.eqNode(t[1]), k.eqNode(t[2]));
  }

  NodeManager* d_nm;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<RemoveTermFormulas> d_rtf;
  TypeNode d_u;
  Node d_x, d_y, d_c, d_P, d_f, d_h, d_ite;
};

TEST_F(RemoveTermFormulasTest, OneSkolemPerIteWhateverItsContext)
{
  // The ITE directly under an equality keeps the root's context value,
  // under P it is in a term position: one skolem, one lemma.
  Node a = d_ite.eqNode(d_y).andNode(app(d_P, d_ite));
  std::vector<theory::SkolemLemma> lems;
  TrustNode r = d_rtf->run(a, lems, true);
  Node k = SkolemManager::mkPurifySkolem(d_ite);
  EXPECT_EQ(r.getProven(), a.eqNode(k.eqNode(d_y).andNode(app(d_P, k))));
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(lems[0].d_skolem, k);
  EXPECT_EQ(lems[0].getProven(), iteLemma(d_ite, k));
  // f(ite) = x elsewhere: the same skolem, no new lemma.
  std::vector<theory::SkolemLemma> more;
  EXPECT_EQ(d_rtf->run(app(d_f, d_ite).eqNode(d_x), more, true).getNode(),
            app(d_f, k).eqNode(d_x));
  EXPECT_TRUE(more.empty());
}

TEST_F(RemoveTermFormulasTest, LemmasComeAgainAfterAPop)
{
  Node a = app(d_P, d_ite);
  Node k = SkolemManager::mkPurifySkolem(d_ite);
  d_env->getUserContext()->push();
  std::vector<theory::SkolemLemma> lems;
  d_rtf->run(a, lems, true);
  EXPECT_EQ(lems.size(), 1u);
  d_env->getUserContext()->pop();
  std::vector<theory::SkolemLemma> again;
  EXPECT_EQ(d_rtf->run(a, again, true).getNode(), app(d_P, k));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].getProven(), iteLemma(d_ite, k));
}

TEST_F(RemoveTermFormulasTest, BindersAndBooleanTerms)
{
  Node v = NodeManager::mkBoundVar("v", d_u);
  Node q = d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, v),
                        app(d_P, d_c.iteNode(v, d_y)));
  std::vector<theory::SkolemLemma> lems;
  // A quantified formula is left whole.
  EXPECT_TRUE(d_rtf->run(q.orNode(d_c), lems, true).isNull());
  EXPECT_TRUE(lems.empty());
  // In a term position it is a Boolean term like any other.
  TrustNode r = d_rtf->run(app(d_h, q).eqNode(d_x), lems, true);
  Node kq = SkolemManager::mkPurifySkolem(q);
  EXPECT_EQ(r.getNode(), app(d_h, kq).eqNode(d_x));
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(lems[0].getProven(), kq.eqNode(q));
  EXPECT_TRUE(d_env->isBoolTermSkolem(kq));
  // A Boolean ITE under h is a Boolean term, not an ITE term.
  Node bite = d_c.iteNode(q, d_c.notNode());
  lems.clear();
  d_rtf->run(app(d_h, bite).eqNode(d_x), lems, true);
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(lems[0].getProven(),
            SkolemManager::mkPurifySkolem(bite).eqNode(bite));
  // A purification skolem stays and is registered; a registered skolem is
  // never replaced.
  Node pk = SkolemManager::mkPurifySkolem(d_nm->mkVar("w", d_nm->booleanType(),
                                                      true));
  lems.clear();
  EXPECT_TRUE(d_rtf->run(app(d_h, pk).eqNode(d_x), lems, true).isNull());
  EXPECT_TRUE(lems.empty());
  EXPECT_TRUE(d_env->isBoolTermSkolem(pk));
  EXPECT_TRUE(d_rtf->run(app(d_h, kq).eqNode(d_y), lems, true).isNull());
}

TEST_F(RemoveTermFormulasTest, LemmasAreProcessedToAFixedPointOnRequest)
{
  Node inner = d_c.iteNode(d_y, d_x);
  Node outer = d_c.notNode().iteNode(d_x, app(d_f, inner));
  Node a = app(d_P, outer);
  Node ko = SkolemManager::mkPurifySkolem(outer);
  Node ki = SkolemManager::mkPurifySkolem(inner);
  {
    std::vector<theory::SkolemLemma> lems;
    d_env->getUserContext()->push();
    d_rtf->run(a, lems, false);
    d_env->getUserContext()->pop();
    ASSERT_EQ(lems.size(), 1u);
    EXPECT_EQ(lems[0].getProven(), iteLemma(outer, ko));
  }
  std::vector<theory::SkolemLemma> lems;
  d_rtf->run(a, lems, true);
  ASSERT_EQ(lems.size(), 2u);
  Node outerK = d_c.notNode().iteNode(ko.eqNode(d_x),
                                      ko.eqNode(app(d_f, ki)));
  EXPECT_EQ(lems[0].getProven(), outerK);
  EXPECT_EQ(lems[1].getProven(), iteLemma(inner, ki));
}

TEST_F(RemoveTermFormulasTest, IteOfARegularExpressionIsRefused)
{
  TypeNode re = d_nm->regExpType();
  Node r1 = d_nm->mkVar("r1", re, true);
  Node r2 = d_nm->mkVar("r2", re, true);
  Node t = d_c.iteNode(r1, r2);
  Node g = d_nm->mkVar("g", d_nm->mkFunctionType(re, d_nm->booleanType()),
                       true);
  std::vector<theory::SkolemLemma> lems;
  try
  {
    d_rtf->run(app(g, t), lems, true);
    FAIL() << "an ITE of regular expressions was removed";
  }
  catch (const LogicException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "ITE branches of type RegLan are currently not supported.\n");
  }
  EXPECT_TRUE(lems.empty());
}

TEST_F(RemoveTermFormulasTest, DeepTermsAreWalkedWithoutRecursion)
{
  Node t = d_ite;
  for (int i = 0; i < 100000; ++i) t = app(d_f, t);
  std::vector<theory::SkolemLemma> lems;
  TrustNode r = d_rtf->run(app(d_P, t), lems, true);
  ASSERT_FALSE(r.isNull());
  EXPECT_EQ(lems.size(), 1u);
}

}  // namespace
}  // namespace quzo::internal::test
