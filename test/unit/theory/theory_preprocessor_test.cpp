/*
 * The theory preprocessor and term-formula removal: skolem lemmas per user
 * level, what reaches the theories' preprocessing rewrite, binders, and the
 * atom requests container.
 */
#include <gtest/gtest.h>

#include "context/context.h"
#include "expr/skolem_manager.h"
#include "smt/term_formula_removal.h"
#include "theory/atom_requests.h"
#include "theory/engine_test_helper.h"
#include "theory/theory_preprocessor.h"

namespace quzo::internal::theory::test
{
namespace
{

class PreprocessorTest : public ::testing::Test
{
 protected:
  PreprocessorTest()
      : d_h("QF_UF", {THEORY_BUILTIN, THEORY_BOOL, THEORY_UF}), d_nm(d_h.d_nm)
  {
    d_h.finishInit();
    d_pp = std::make_unique<TheoryPreprocessor>(d_h.env(), d_h.te());
    d_u = d_nm->mkSort("U");
    d_x = d_nm->mkVar("x", d_u, true);
    d_y = d_nm->mkVar("y", d_u, true);
    d_c = d_nm->mkVar("c", d_nm->booleanType(), true);
    d_pred =
        d_nm->mkVar("P", d_nm->mkFunctionType(d_u, d_nm->booleanType()), true);
    d_ite = d_nm->mkNode(kind::ITE, d_c, d_x, d_y);
    d_pite = d_nm->mkNode(kind::APPLY_UF, d_pred, d_ite);
  }
  ~PreprocessorTest() override { d_pp.reset(); }

  EngineHarness d_h;
  NodeManager* d_nm;
  std::unique_ptr<TheoryPreprocessor> d_pp;
  TypeNode d_u;
  Node d_x, d_y, d_c, d_pred, d_ite, d_pite;
};

TEST_F(PreprocessorTest, AnIteInATermGivesOneLemmaPerUserLevel)
{
  context::Context* user = d_h.env().getUserContext();
  Node k = SkolemManager::mkPurifySkolem(d_ite);
  Node lemma = d_nm->mkNode(kind::ITE, d_c, k.eqNode(d_x), k.eqNode(d_y));
  Node pk = d_nm->mkNode(kind::APPLY_UF, d_pred, k);
  user->push();
  std::vector<SkolemLemma> lems;
  TrustNode r = d_pp->preprocess(d_pite, lems);
  EXPECT_EQ(r.getKind(), TrustNodeKind::REWRITE);
  EXPECT_EQ(r.getNode(), pk);
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(lems[0].d_skolem, k);
  EXPECT_EQ(lems[0].getProven(), lemma);
  // Again at the same level: a cache hit, no lemma, no theory asked.
  d_h.d_log.clear();
  std::vector<SkolemLemma> again;
  EXPECT_EQ(d_pp->preprocess(d_pite, again).getNode(), pk);
  EXPECT_TRUE(again.empty());
  EXPECT_TRUE(d_h.logOf("UF pprewrite").empty());
  // A deeper level still has the result.
  user->push();
  EXPECT_EQ(d_pp->preprocess(d_pite, again).getNode(), pk);
  EXPECT_TRUE(again.empty());
  user->pop();
  user->pop();
  // After the pop the lemma comes again, with the same skolem.
  std::vector<SkolemLemma> afterPop;
  EXPECT_EQ(d_pp->preprocess(d_pite, afterPop).getNode(), pk);
  ASSERT_EQ(afterPop.size(), 1u);
  EXPECT_EQ(afterPop[0].getProven(), lemma);
}

TEST_F(PreprocessorTest, EqualitiesNeverReachTheTheoriesRewrite)
{
  std::vector<SkolemLemma> lems;
  Node eq = d_x.eqNode(d_y);
  EXPECT_TRUE(d_pp->preprocess(eq, lems).isNull());
  EXPECT_TRUE(lems.empty());
  std::vector<std::string> asked = d_h.logOf("UF pprewrite");
  EXPECT_EQ(asked,
            (std::vector<std::string>{"UF pprewrite y", "UF pprewrite x"}));
}

TEST_F(PreprocessorTest, TheTheoryRewriteIsWalkedAgainInTheSameContext)
{
  // UF rewrites P(x) into P(ite(c, x, y)): the new term is walked too, so
  // its ITE is removed.
  Node px = d_nm->mkNode(kind::APPLY_UF, d_pred, d_x);
  d_h.th(THEORY_UF).d_ppRewrites[px] = d_pite;
  std::vector<SkolemLemma> lems;
  TrustNode r = d_pp->preprocess(px.andNode(d_c), lems);
  Node k = SkolemManager::mkPurifySkolem(d_ite);
  Node pk = d_nm->mkNode(kind::APPLY_UF, d_pred, k);
  EXPECT_EQ(r.getNode(), pk.andNode(d_c));
  EXPECT_EQ(lems.size(), 1u);
}

TEST_F(PreprocessorTest, BindersAreTakenWhole)
{
  Node v = NodeManager::mkBoundVar("v", d_u);
  Node iteV = d_nm->mkNode(kind::ITE, d_c, v, d_y);
  Node body = d_nm->mkNode(kind::APPLY_UF, d_pred, iteV);
  Node q =
      d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, v), body);
  // The quantifier theory is not in the logic: its rewrite is refused, but
  // nothing below the binder was looked at before.
  std::vector<SkolemLemma> lems;
  EXPECT_THROW(d_pp->preprocess(q, lems), LogicException);
  EXPECT_TRUE(lems.empty());
}

TEST_F(PreprocessorTest, LemmasArePreprocessedInTheSameLoop)
{
  // The lemma of the outer ITE contains the inner ITE in a term position,
  // which yields a second lemma, itself processed.
  Node z = d_nm->mkVar("z", d_u, true);
  Node inner = d_nm->mkNode(kind::ITE, d_c, d_y, z);
  Node outer = d_nm->mkNode(
      kind::ITE, d_c, d_x,
      d_nm->mkNode(kind::APPLY_UF,
                   d_nm->mkVar("h", d_nm->mkFunctionType(d_u, d_u), true),
                   inner));
  Node p = d_nm->mkNode(kind::APPLY_UF, d_pred, outer);
  std::vector<SkolemLemma> lems;
  d_pp->preprocess(p, lems);
  ASSERT_EQ(lems.size(), 2u);
  for (const SkolemLemma& l : lems)
  {
    // No lemma keeps an ITE in a term position.
    Node lem = l.getProven();
    ASSERT_EQ(lem.getKind(), kind::ITE);
    for (size_t i = 1; i < 3; ++i)
    {
      EXPECT_NE(lem[i][1].getKind(), kind::ITE);
    }
  }
}

/* ---- Term-formula removal on its own ---- */

TEST_F(PreprocessorTest, RemovalReplacesTermFormulasOnly)
{
  RemoveTermFormulas rtf(d_h.env());
  std::vector<SkolemLemma> lems;
  // A formula without term formulas is left alone.
  Node px = d_nm->mkNode(kind::APPLY_UF, d_pred, d_x);
  EXPECT_TRUE(rtf.run(px.andNode(d_c), lems, true).isNull());
  EXPECT_TRUE(lems.empty());
  // A Boolean variable as an argument of a function becomes a skolem.
  Node q = d_nm->mkVar(
      "Q", d_nm->mkFunctionType(d_nm->booleanType(), d_nm->booleanType()),
      true);
  Node qc = d_nm->mkNode(kind::APPLY_UF, q, d_c);
  TrustNode r = rtf.run(qc.orNode(d_c), lems, true);
  Node k = SkolemManager::mkPurifySkolem(d_c);
  EXPECT_EQ(r.getNode(), d_nm->mkNode(kind::APPLY_UF, q, k).orNode(d_c));
  ASSERT_EQ(lems.size(), 1u);
  EXPECT_EQ(lems[0].getProven(), k.eqNode(d_c));
  EXPECT_TRUE(d_h.env().isBoolTermSkolem(k));
  // The ITE axiom.
  EXPECT_EQ(RemoveTermFormulas::getIteAxiom(d_ite),
            d_nm->mkNode(kind::ITE, d_c, d_ite.eqNode(d_x), d_ite.eqNode(d_y)));
  EXPECT_TRUE(RemoveTermFormulas::getIteAxiom(px).isNull());
}

/* ---- Atom requests ---- */

TEST(AtomRequestsTest, RequestsAreFiledPerTriggerNewestFirst)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  context::Context c;
  AtomRequests ar(&c);
  TypeNode u = nm->mkSort("U");
  std::vector<Node> v;
  for (int i = 0; i < 6; ++i)
  {
    v.push_back(nm->mkVar("v" + std::to_string(i), u, true));
  }
  Node t1 = v[0].eqNode(v[1]);
  Node t2 = v[2].eqNode(v[3]);
  Node a1 = v[1].eqNode(v[0]), a2 = v[3].eqNode(v[4]), a3 = v[4].eqNode(v[5]);
  auto list = [&](TNode trigger)
  {
    std::vector<std::pair<Node, TheoryId>> out;
    for (AtomRequests::atom_iterator it(ar, trigger); !it.done(); it.next())
    {
      out.emplace_back(it.get().d_atom, it.get().d_toTheory);
    }
    return out;
  };
  EXPECT_FALSE(ar.isTrigger(t1));
  EXPECT_TRUE(list(t1).empty());
  ar.add(t1, a1, THEORY_UF);
  ar.add(t2, a2, THEORY_BV);
  ar.add(t1, a1, THEORY_ARRAYS);
  c.push();
  ar.add(t2, a3, THEORY_UF);
  ar.add(t1, a3, THEORY_BV);
  // The same request under another trigger is not recorded again.
  ar.add(t2, a1, THEORY_UF);
  EXPECT_EQ(list(t1),
            (std::vector<std::pair<Node, TheoryId>>{
                {a3, THEORY_BV}, {a1, THEORY_ARRAYS}, {a1, THEORY_UF}}));
  EXPECT_EQ(list(t2), (std::vector<std::pair<Node, TheoryId>>{
                          {a3, THEORY_UF}, {a2, THEORY_BV}}));
  c.pop();
  EXPECT_EQ(list(t1), (std::vector<std::pair<Node, TheoryId>>{
                          {a1, THEORY_ARRAYS}, {a1, THEORY_UF}}));
  EXPECT_EQ(list(t2),
            (std::vector<std::pair<Node, TheoryId>>{{a2, THEORY_BV}}));
  // Added again after the pop, it is recorded again.
  ar.add(t2, a3, THEORY_UF);
  EXPECT_EQ(list(t2).size(), 2u);
}

}  // namespace
}  // namespace quzo::internal::theory::test
