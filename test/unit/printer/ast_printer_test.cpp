/*
 * The tree printer's terms: kind names, LET blocks of shared subterms, the
 * depth limit, binders with their own LET, and deep terms.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "printer/printer.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

class AstPrinterTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    d_x = d_nm->mkVar("x", d_int, false);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({d_int, d_int}, d_int), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(d_int, d_int), false);
  }

  static std::string print(TNode n, int64_t dag = 1, int64_t depth = -1)
  {
    std::stringstream ss;
    options::ioutils::applyOutputLanguage(ss, Language::LANG_AST);
    options::ioutils::applyDagThresh(ss, dag);
    options::ioutils::applyNodeDepth(ss, depth);
    ss << n;
    return ss.str();
  }

  NodeManager* d_nm;
  TypeNode d_int;
  Node d_x, d_f, d_g;
};

TEST_F(AstPrinterTest, KindsOperatorsConstantsAndVariables)
{
  Node one = d_nm->mkConstInt(Rational(1));
  Node t = d_nm->mkNode(
      kind::APPLY_UF, {d_f, d_x, d_nm->mkNode(kind::ADD, d_x, one)});
  EXPECT_EQ(print(t), "(APPLY_UF f x (ADD x (CONST_INTEGER 1)))");
  Node unnamed = NodeManager::mkBoundVar(d_int);
  EXPECT_EQ(print(unnamed), "var_" + std::to_string(unnamed.getId()));
  EXPECT_EQ(print(Node::null()), "null");
}

TEST_F(AstPrinterTest, SharedSubtermsGoToALet)
{
  Node gx = d_nm->mkNode(kind::APPLY_UF, d_g, d_x);
  Node ggx = d_nm->mkNode(kind::APPLY_UF, d_g, gx);
  Node t = d_nm->mkNode(kind::APPLY_UF, {d_f, ggx, d_nm->mkNode(kind::ADD, ggx, gx)});
  EXPECT_EQ(print(t),
            "(LET _let_1 := (APPLY_UF g x), _let_2 := (APPLY_UF g _let_1) IN "
            "(APPLY_UF f _let_2 (ADD _let_2 _let_1)))");
  EXPECT_EQ(print(t, 0),
            "(APPLY_UF f (APPLY_UF g (APPLY_UF g x)) (ADD (APPLY_UF g "
            "(APPLY_UF g x)) (APPLY_UF g x)))");
  // Below the depth limit a let name, like any child, shows "(...)".
  EXPECT_EQ(print(t, 1, 1),
            "(LET _let_1 := (APPLY_UF g x), _let_2 := (APPLY_UF g _let_1) IN "
            "(APPLY_UF f _let_2 (ADD (...) (...))))");
  // Printing makes no terms: it takes no node ids and leaves nothing alive.
  uint64_t before = d_nm->mkVar(d_int).getId();
  size_t live = d_nm->liveValueCount();
  print(t);
  EXPECT_EQ(d_nm->liveValueCount(), live);
  EXPECT_EQ(d_nm->mkVar(d_int).getId(), before + 1);
}

TEST_F(AstPrinterTest, LetVariablesNeverCaptureASymbolOfTheTerm)
{
  Node let1 = d_nm->mkVar("_let_1", d_int, false);
  Node gx = d_nm->mkNode(kind::APPLY_UF, d_g, d_x);
  EXPECT_EQ(print(d_nm->mkNode(kind::ADD, {gx, gx, let1})),
            "(LET __let_1 := (APPLY_UF g x) IN (ADD __let_1 __let_1 _let_1))");
}

TEST_F(AstPrinterTest, DepthLimit)
{
  Node a = d_nm->mkNode(kind::LT, d_x, d_x);
  Node t = d_nm->mkNode(kind::AND, a, d_nm->mkNode(kind::NOT, a));
  EXPECT_EQ(print(t, 0, 0), "(AND (...) (...))");
  EXPECT_EQ(print(t, 0, 1), "(AND (LT (...) (...)) (NOT (...)))");
  EXPECT_EQ(print(d_nm->mkConstInt(Rational(3)), 0, 0), "(CONST_INTEGER 3)");
  EXPECT_EQ(print(d_x, 0, 0), "x");
}

TEST_F(AstPrinterTest, BinderBodiesHaveTheirOwnLet)
{
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node gv = d_nm->mkNode(kind::APPLY_UF, d_g, v);
  Node body = d_nm->mkNode(kind::EQUAL,
                           d_nm->mkNode(kind::APPLY_UF, {d_f, gv, gv}),
                           d_x);
  Node q = d_nm->mkNode(
      kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, v), body);
  // The LET of the body stands inside the quantifier; nothing of the body
  // is bound outside it.
  EXPECT_EQ(print(d_nm->mkNode(kind::AND, q, q)),
            "(AND (FORALL (BOUND_VAR_LIST v) (LET _let_1 := (APPLY_UF g v) IN "
            "(EQUAL (APPLY_UF f _let_1 _let_1) x))) (FORALL (BOUND_VAR_LIST v) "
            "(LET _let_1 := (APPLY_UF g v) IN (EQUAL (APPLY_UF f _let_1 "
            "_let_1) x))))");
}

TEST_F(AstPrinterTest, DeepTerms)
{
  Node t = d_x;
  for (int i = 0; i < 100000; ++i)
  {
    t = d_nm->mkNode(kind::APPLY_UF, d_g, t);
  }
  std::string s = print(t);
  EXPECT_EQ(s.size(), 100000 * std::string("(APPLY_UF g )").size() + 1);
}

}  // namespace
}  // namespace quzo::internal
