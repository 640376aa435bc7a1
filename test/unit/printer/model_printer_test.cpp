/*
 * Printing of models (in each mode of printing uninterpreted sorts, with
 * function values and the separation-logic heap) and of unsat cores, in the
 * SMT-LIB and tree languages.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"
#include "printer/printer.h"
#include "proof/unsat_core.h"
#include "smt/model.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

using options::ModelUninterpPrintMode;

class ModelPrinterTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    d_u = d_nm->mkSort("U");
    d_u0 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(0)));
    d_u1 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(1)));
    d_c = d_nm->mkVar("c", d_u, false);
    d_n = d_nm->mkVar("n", d_int, false);
  }

  static std::string print(const smt::Model& m,
                           ModelUninterpPrintMode mode,
                           Language lang = Language::LANG_SMTLIB_V2_6)
  {
    std::stringstream ss;
    options::ioutils::applyOutputLanguage(ss, lang);
    options::ioutils::applyModelUninterpPrint(ss, mode);
    ss << m;
    return ss.str();
  }

  NodeManager* d_nm;
  TypeNode d_int, d_u;
  Node d_u0, d_u1, d_c, d_n;
};

TEST_F(ModelPrinterTest, EmptyModel)
{
  smt::Model m(true, "");
  EXPECT_EQ(print(m, ModelUninterpPrintMode::NONE), "(\n)\n");
  EXPECT_EQ(print(m, ModelUninterpPrintMode::NONE, Language::LANG_AST),
            "Model(\n)\n");
}

TEST_F(ModelPrinterTest, UninterpretedSortsInEachMode)
{
  smt::Model m(true, "");
  m.addDeclaredSort(d_u, {d_u0, d_u1});
  m.addDeclaredTerm(d_c, d_u1);
  m.addDeclaredTerm(d_n, d_nm->mkConstInt(Rational(5)));
  const std::string terms =
      "(define-fun c () U (as @U_1 U))\n"
      "(define-fun n () Int 5)\n";
  struct Case
  {
    ModelUninterpPrintMode mode;
    std::string sorts;
  };
  std::vector<Case> cases = {
      {ModelUninterpPrintMode::NONE,
       "; cardinality of U is 2\n"
       "; rep: (as @U_0 U)\n"
       "; rep: (as @U_1 U)\n"},
      {ModelUninterpPrintMode::DECL_SORT_AND_FUN,
       "; cardinality of U is 2\n"
       "(declare-sort U 0)\n"
       "(declare-fun @U_0 () U)\n"
       "(declare-fun @U_1 () U)\n"},
      {ModelUninterpPrintMode::DECL_FUN,
       "; cardinality of U is 2\n"
       "(declare-fun @U_0 () U)\n"
       "(declare-fun @U_1 () U)\n"},
      {ModelUninterpPrintMode::DT, "(declare-datatype U ((@U_0) (@U_1)))\n"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(print(m, c.mode), "(\n" + c.sorts + terms + ")\n");
  }
  // A sort without elements.
  smt::Model empty(true, "");
  empty.addDeclaredSort(d_u, {});
  EXPECT_EQ(print(empty, ModelUninterpPrintMode::NONE),
            "(\n; cardinality of U is 0\n)\n");
  EXPECT_EQ(print(empty, ModelUninterpPrintMode::DT),
            "(\n(declare-datatype U ())\n)\n");
}

TEST_F(ModelPrinterTest, FunctionValuesAndSharedTermsInValues)
{
  TypeNode ft = d_nm->mkFunctionType(d_u, d_u);
  Node f = d_nm->mkVar("f", ft, false);
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node body = d_nm->mkNode(kind::ITE, d_nm->mkNode(kind::EQUAL, x, d_u0),
                           d_u1, d_u0);
  Node lam = d_nm->mkNode(
      kind::LAMBDA, d_nm->mkNode(kind::BOUND_VAR_LIST, x), body);
  smt::Model m(true, "");
  m.addDeclaredTerm(f, lam);
  EXPECT_EQ(print(m, ModelUninterpPrintMode::NONE),
            "(\n(define-fun f ((x U)) U (ite (= x (as @U_0 U)) (as @U_1 U) "
            "(as @U_0 U)))\n)\n");
  // Models print with the DAG threshold 0, whatever the stream holds, and
  // leave the stream's setting alone.
  Node g = d_nm->mkVar("g", d_nm->mkFunctionType({d_int, d_int}, d_int), false);
  Node s = d_nm->mkNode(kind::ADD, d_n, d_n);
  Node v = d_nm->mkNode(kind::APPLY_UF, {g, s, s});
  smt::Model m2(true, "");
  m2.addDeclaredTerm(d_n, v);
  std::stringstream ss;
  options::ioutils::applyDagThresh(ss, 1);
  ss << m2;
  EXPECT_EQ(ss.str(), "(\n(define-fun n () Int (g (+ n n) (+ n n)))\n)\n");
  EXPECT_EQ(options::ioutils::getDagThresh(ss), 1);
}

TEST_F(ModelPrinterTest, HeapFollowsTheModelOnlyWhenBothTermsAreSet)
{
  smt::Model m(true, "");
  m.setHeapModel(d_n, Node::null());
  EXPECT_EQ(print(m, ModelUninterpPrintMode::NONE), "(\n)\n");
  m.setHeapModel(d_n, d_c);
  EXPECT_EQ(print(m, ModelUninterpPrintMode::NONE),
            "(\n)\n(heap\nn\nc\n)\n");
}

TEST_F(ModelPrinterTest, NonUninterpretedSortAndTermsAddedTwice)
{
  smt::Model m(true, "");
  m.addDeclaredSort(d_int, {});
  m.addDeclaredTerm(d_n, d_nm->mkConstInt(Rational(1)));
  m.addDeclaredTerm(d_n, d_nm->mkConstInt(Rational(2)));
  EXPECT_EQ(print(m, ModelUninterpPrintMode::NONE),
            "(\n"
            "ERROR: don't know how to print non uninterpreted sort in model: "
            "Int\n"
            "(define-fun n () Int 2)\n"
            "(define-fun n () Int 2)\n"
            ")\n");
}

TEST_F(ModelPrinterTest, TreeLanguageModel)
{
  smt::Model m(true, "");
  m.addDeclaredSort(d_u, {d_u0});
  m.addDeclaredTerm(d_c, d_u0);
  EXPECT_EQ(print(m, ModelUninterpPrintMode::NONE, Language::LANG_AST),
            "Model(\n"
            "(U((UNINTERPRETED_SORT_VALUE @U_0)))\n"
            "(c (UNINTERPRETED_SORT_VALUE @U_0))\n"
            ")\n");
}

TEST_F(ModelPrinterTest, UnsatCoresByNamesAndByFormulas)
{
  Node a = d_nm->mkNode(kind::EQUAL, d_n, d_nm->mkConstInt(Rational(1)));
  Node b = d_nm->mkNode(kind::EQUAL, d_n, d_nm->mkConstInt(Rational(2)));
  std::stringstream byFormulas, byNames, ast;
  byFormulas << UnsatCore(std::vector<Node>{a, b});
  EXPECT_EQ(byFormulas.str(), "(\n(= n 1)\n(= n 2)\n)\n");
  byNames << UnsatCore(std::vector<std::string>{"a1", "a b"});
  EXPECT_EQ(byNames.str(), "(\na1\n|a b|\n)\n");
  // The tree printer keeps the base walk: an assert line per formula.
  options::ioutils::applyOutputLanguage(ast, Language::LANG_AST);
  ast << UnsatCore(std::vector<Node>{a});
  EXPECT_EQ(ast.str(), "Assert((EQUAL n (CONST_INTEGER 1)))\n\n");
}

}  // namespace
}  // namespace quzo::internal
