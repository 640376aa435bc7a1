/*
 * LetBinding: occurrence counting in the shared graph, identifiers in
 * post-order, binders and skolems, scopes, and conversion to let variables.
 */
#include "printer/let_binding.h"

#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/io_utils.h"

namespace quzo::internal
{
namespace
{

class LetBindingTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    TypeNode un = d_nm->mkFunctionType(d_int, d_int);
    d_x = d_nm->mkVar("x", d_int, false);
    d_y = d_nm->mkVar("y", d_int, false);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({d_int, d_int}, d_int), false);
    d_h = d_nm->mkVar(
        "h", d_nm->mkFunctionType({d_int, d_int, d_int}, d_int), false);
    d_g = d_nm->mkVar("g", un, false);
    d_k = d_nm->mkVar("k", un, false);
  }

  Node app(const Node& fn, const std::vector<Node>& args)
  {
    std::vector<Node> children{fn};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm->mkNode(kind::APPLY_UF, children);
  }

  static std::string str(const Node& n)
  {
    std::stringstream ss;
    options::ioutils::applyDagThresh(ss, 0);
    ss << n;
    return ss.str();
  }

  NodeManager* d_nm;
  TypeNode d_int;
  Node d_x, d_y, d_f, d_g, d_h, d_k;
};

TEST_F(LetBindingTest, ThresholdZeroBindsNothing)
{
  Node gx = app(d_g, {d_x});
  Node t = app(d_f, {gx, gx});
  LetBinding lb("_let_", 0);
  std::vector<Node> letList;
  lb.letify(t, letList);
  EXPECT_TRUE(letList.empty());
  EXPECT_EQ(lb.getId(gx), 0u);
  EXPECT_EQ(lb.convert(t), t);
  lb.popScope();
}

TEST_F(LetBindingTest, SharedSubtermGetsTheFirstIdentifier)
{
  Node gx = app(d_g, {d_x});
  Node t = app(d_f, {gx, gx});
  LetBinding lb("_let_", 2);
  std::vector<Node> letList;
  lb.letify(t, letList);
  ASSERT_EQ(letList, std::vector<Node>{gx});
  EXPECT_EQ(lb.getId(gx), 1u);
  EXPECT_EQ(lb.getId(t), 0u);
  EXPECT_EQ(lb.getId(d_x), 0u);
  EXPECT_EQ(str(lb.convert(t)), "(f _let_1 _let_1)");
  lb.popScope();
}

TEST_F(LetBindingTest, NestedSharingCountsEachParentOnce)
{
  // (h (g s) (g s) s) with s = (k y): s is reached through the shared
  // (g s), whose children are walked once, and directly.
  Node s = app(d_k, {d_y});
  Node gs = app(d_g, {s});
  Node t = app(d_h, {gs, gs, s});
  LetBinding lb("_let_", 2);
  std::vector<Node> letList;
  lb.letify(t, letList);
  EXPECT_EQ(letList, (std::vector<Node>{s, gs}));
  EXPECT_EQ(lb.getId(s), 1u);
  EXPECT_EQ(lb.getId(gs), 2u);
  // The definition of (g s) keeps its top symbol and uses _let_1.
  EXPECT_EQ(str(lb.convert(gs, false)), "(g _let_1)");
  EXPECT_EQ(str(lb.convert(gs, true)), "_let_2");
  EXPECT_EQ(str(lb.convert(t)), "(h _let_2 _let_2 _let_1)");
  lb.popScope();

  // A subterm reached only through one shared parent is counted once.
  Node ky = app(d_k, {d_y});
  Node gky = app(d_g, {ky});
  Node u = app(d_f, {gky, gky});
  LetBinding lb2("_let_", 2);
  std::vector<Node> letList2;
  lb2.letify(u, letList2);
  EXPECT_EQ(letList2, std::vector<Node>{gky});
  EXPECT_EQ(lb2.getId(ky), 0u);
  lb2.popScope();
}

TEST_F(LetBindingTest, BindersAreNeitherCountedNorEntered)
{
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node gv = app(d_g, {v});
  Node body = d_nm->mkNode(kind::EQUAL, app(d_f, {gv, gv}), d_x);
  Node q = d_nm->mkNode(
      kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, v), body);
  Node t = d_nm->mkNode(kind::AND, q, q);
  LetBinding lb("_let_", 2);
  std::vector<Node> letList;
  lb.letify(t, letList);
  EXPECT_TRUE(letList.empty());
  EXPECT_EQ(lb.getId(gv), 0u);
  EXPECT_EQ(lb.getId(q), 0u);
  lb.popScope();

  LetBinding inside("_let_", 2, true);
  std::vector<Node> letList2;
  inside.letify(t, letList2);
  EXPECT_EQ(letList2, (std::vector<Node>{gv, q}));
  // Conversion never replaces anything inside a binder.
  EXPECT_EQ(inside.convert(q, false), q);
  inside.popScope();
}

TEST_F(LetBindingTest, SkolemsAreEnteredOnlyWhenAsked)
{
  Node gx = app(d_g, {d_x});
  Node k = SkolemManager::mkPurifySkolem(gx);
  Node t = app(d_f, {k, gx});
  LetBinding plain("_let_", 2);
  std::vector<Node> letList;
  plain.letify(t, letList);
  EXPECT_TRUE(letList.empty());
  plain.popScope();

  // Traversing skolems, (g x) is reached through the skolem too.
  LetBinding traverse("_let_", 2, false, true);
  std::vector<Node> letList2;
  traverse.letify(app(d_f, {k, k}), letList2);
  EXPECT_EQ(letList2, std::vector<Node>{k});
  traverse.popScope();
  std::vector<Node> letList3;
  traverse.letify(t, letList3);
  EXPECT_EQ(letList3, std::vector<Node>{gx});
  traverse.popScope();
}

TEST_F(LetBindingTest, ScopesForgetIdentifiersAndKeepOuterOnes)
{
  Node gx = app(d_g, {d_x});
  Node gy = app(d_g, {d_y});
  LetBinding lb("_let_", 2);
  std::vector<Node> outer;
  lb.letify(app(d_f, {gx, gx}), outer);
  EXPECT_EQ(lb.getId(gx), 1u);
  // Counts accumulate across terms processed into one scope; a term bound
  // in an outer scope keeps its identifier.
  lb.pushScope();
  lb.process(app(d_f, {gy, gx}));
  lb.process(gy);
  std::vector<Node> inner;
  lb.letify(inner);
  EXPECT_EQ(inner, std::vector<Node>{gy});
  EXPECT_EQ(lb.getId(gy), 2u);
  EXPECT_EQ(lb.getId(gx), 1u);
  lb.popScope();
  EXPECT_EQ(lb.getId(gy), 0u);
  EXPECT_EQ(lb.getId(gx), 1u);
  lb.popScope();
  EXPECT_EQ(lb.getId(gx), 0u);
}

TEST_F(LetBindingTest, DeepChainsCountAndConvertWithoutRecursion)
{
  Node t = d_x;
  for (int i = 0; i < 100000; ++i)
  {
    t = app(d_f, {t, t});
  }
  LetBinding lb("_let_", 2);
  std::vector<Node> letList;
  lb.letify(t, letList);
  EXPECT_EQ(letList.size(), 99999u);
  EXPECT_EQ(lb.getId(t[0]), 99999u);
  EXPECT_EQ(str(lb.convert(t)), "(f _let_99999 _let_99999)");
  lb.popScope();
}

}  // namespace
}  // namespace quzo::internal
