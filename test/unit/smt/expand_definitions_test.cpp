/*
 * Definition expansion: rewriting on the way down, theory definitions
 * replaced, binders left alone, the shared cache, and a 100,000-deep term.
 */
#include "smt/expand_definitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::test
{
namespace
{

/**
 * Removes double negations and defines the symbol dbl: dbl(t) expands to
 * g(t, t).
 */
class DefiningRewriter : public theory::TheoryRewriter
{
 public:
  DefiningRewriter(const Node& dbl, const Node& g)
      : theory::TheoryRewriter(NodeManager::currentNodeManager()),
        d_dbl(dbl),
        d_g(g)
  {
  }
  theory::RewriteResponse preRewrite(TNode n) override
  {
    return theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }
  theory::RewriteResponse postRewrite(TNode n) override
  {
    if (n.getKind() == kind::NOT && n[0].getKind() == kind::NOT)
    {
      return theory::RewriteResponse(theory::RewriteStatus::AGAIN_FULL,
                                     n[0][0]);
    }
    return theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }
  Node expandDefinition(Node n) override
  {
    if (n.getKind() == kind::APPLY_UF && n.getOperator() == d_dbl)
    {
      ++d_expanded;
      return NodeManager::currentNodeManager()->mkNode(kind::APPLY_UF,
                                                       {d_g, n[0], n[0]});
    }
    return Node::null();
  }
  int d_expanded = 0;

 private:
  Node d_dbl;
  Node d_g;
};

class ExpandDefsTest : public ::testing::Test
{
 protected:
  ExpandDefsTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_a = d_nm->mkVar("a", d_u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
    d_h = d_nm->mkVar("h", d_nm->mkFunctionType(d_nm->booleanType(), d_u),
                      true);
    d_dbl = d_nm->mkVar("dbl", d_nm->mkFunctionType(d_u, d_u), true);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType({d_u, d_u}, d_u), true);
    Options opts;
    d_env = std::make_unique<Env>(d_nm, &opts);
    d_env->finishInit(nullptr);
    d_rw = std::make_unique<DefiningRewriter>(d_dbl, d_g);
    for (theory::TheoryId t : {theory::THEORY_BUILTIN, theory::THEORY_BOOL,
                               theory::THEORY_UF})
    {
      d_env->getRewriter()->registerTheoryRewriter(t, d_rw.get());
    }
  }
  Node app(const Node& fn, const Node& x)
  {
    return d_nm->mkNode(kind::APPLY_UF, fn, x);
  }
  Node notnot(const Node& x) { return x.notNode().notNode(); }

  NodeManager* d_nm;
  TypeNode d_u;
  Node d_a, d_p, d_f, d_h, d_dbl, d_g;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<DefiningRewriter> d_rw;
};

TEST_F(ExpandDefsTest, ExpandsRewritesAndCaches)
{
  smt::ExpandDefs ed(*d_env);
  std::unordered_map<Node, Node> cache;
  // Leaves and binders come back as they are.
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node q = d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, x),
                        notnot(app(d_dbl, x).eqNode(x)));
  EXPECT_EQ(ed.expandDefinitions(d_a, cache), d_a);
  EXPECT_EQ(ed.expandDefinitions(q, cache), q);
  EXPECT_EQ(d_rw->d_expanded, 0);
  EXPECT_TRUE(cache.empty());

  // Rewritten although nothing is defined in it; the operator stays.
  Node t = app(d_h, notnot(d_p));
  EXPECT_EQ(ed.expandDefinitions(t, cache), app(d_h, d_p));
  EXPECT_EQ(cache.at(t), app(d_h, d_p));

  // A defined symbol is replaced, inside other applications too.
  Node e = app(d_f, app(d_dbl, app(d_f, d_a)));
  Node fa = app(d_f, d_a);
  Node expected =
      app(d_f, d_nm->mkNode(kind::APPLY_UF, {d_g, fa, fa}));
  EXPECT_EQ(ed.expandDefinitions(e, cache), expected);
  EXPECT_EQ(d_rw->d_expanded, 1);
  // An unchanged subterm is cached as null.
  EXPECT_TRUE(cache.at(fa).isNull());
  size_t entries = cache.size();
  EXPECT_EQ(ed.expandDefinitions(e, cache), expected);
  EXPECT_EQ(cache.size(), entries);
  EXPECT_EQ(d_rw->d_expanded, 1);
}

TEST_F(ExpandDefsTest, DeepTermsExpandWithoutRecursion)
{
  smt::ExpandDefs ed(*d_env);
  std::unordered_map<Node, Node> cache;
  Node t = d_a;
  Node expected = d_a;
  for (int i = 0; i < 100000; ++i)
  {
    t = app(i == 0 ? d_dbl : d_f, t);
    expected = i == 0 ? d_nm->mkNode(kind::APPLY_UF, {d_g, d_a, d_a})
                      : app(d_f, expected);
  }
  EXPECT_EQ(ed.expandDefinitions(t, cache), expected);
}

}  // namespace
}  // namespace quzo::internal::test
