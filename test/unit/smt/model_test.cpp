/*
 * The model record and its SMT-LIB text in each model-u-print mode.
 */
#include "smt/model.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"

namespace quzo::internal::test
{
namespace
{

class ModelTest : public ::testing::Test
{
 protected:
  ModelTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_e0 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(0)));
    d_e1 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(1)));
    d_a = d_nm->mkVar("a", d_u, true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
  }
  std::string print(const smt::Model& m,
                    options::ModelUninterpPrintMode mode =
                        options::ModelUninterpPrintMode::NONE)
  {
    std::stringstream ss;
    options::ioutils::applyModelUninterpPrint(ss, mode);
    ss << m;
    return ss.str();
  }

  static std::string str(const Node& n)
  {
    std::stringstream ss;
    ss << n;
    return ss.str();
  }

  NodeManager* d_nm;
  TypeNode d_u;
  Node d_e0, d_e1, d_a, d_p, d_f;
};

TEST_F(ModelTest, EmptyModelAndHeap)
{
  smt::Model m(true, "in.smt2");
  EXPECT_EQ(print(m), "(\n)\n");
  Node heap, nil;
  EXPECT_FALSE(m.getHeapModel(heap, nil));
  m.setHeapModel(d_a, Node::null());
  EXPECT_FALSE(m.getHeapModel(heap, nil));
  EXPECT_TRUE(heap.isNull());
  m.setHeapModel(d_a, d_a);
  EXPECT_TRUE(m.getHeapModel(heap, nil));
  EXPECT_EQ(print(m), "(\n)\n(heap\na\na\n)\n");
}

TEST_F(ModelTest, SortsInEachPrintMode)
{
  smt::Model m(true, "");
  m.addDeclaredSort(d_u, {d_e0, d_e1});
  using Mode = options::ModelUninterpPrintMode;
  struct Case
  {
    Mode mode;
    std::string text;
  };
  // In mode none the elements are written as terms.
  std::vector<Case> cases{
      {Mode::NONE,
       "(\n; cardinality of U is 2\n; rep: " + str(d_e0) + "\n; rep: "
           + str(d_e1) + "\n)\n"},
      {Mode::DECL_SORT_AND_FUN,
       "(\n; cardinality of U is 2\n(declare-sort U 0)\n(declare-fun @U_0 () "
       "U)\n(declare-fun @U_1 () U)\n)\n"},
      {Mode::DECL_FUN,
       "(\n; cardinality of U is 2\n(declare-fun @U_0 () U)\n(declare-fun "
       "@U_1 () U)\n)\n"},
      {Mode::DT, "(\n(declare-datatype U ((@U_0) (@U_1)))\n)\n"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(print(m, c.mode), c.text) << c.mode;
  }
  smt::Model empty(true, "");
  empty.addDeclaredSort(d_u, {});
  EXPECT_EQ(print(empty), "(\n; cardinality of U is 0\n)\n");
  EXPECT_EQ(print(empty, Mode::DT), "(\n(declare-datatype U ())\n)\n");
}

TEST_F(ModelTest, TermsInOrderOfAdditionWithTheirLastValue)
{
  smt::Model m(false, "");
  Node x = NodeManager::mkBoundVar("x", d_u);
  Node lam = d_nm->mkNode(kind::LAMBDA, d_nm->mkNode(kind::BOUND_VAR_LIST, x),
                          x);
  m.addDeclaredTerm(d_p, d_nm->mkConst(true));
  m.addDeclaredTerm(d_f, lam);
  m.addDeclaredTerm(d_a, d_e0);
  m.addDeclaredTerm(d_p, d_nm->mkConst(false));
  EXPECT_FALSE(m.isKnownSat());
  EXPECT_EQ(m.getValue(d_p), d_nm->mkConst(false));
  EXPECT_EQ(print(m),
            "(\n(define-fun p () Bool false)\n"
            "(define-fun f ((x U)) U x)\n"
            "(define-fun a () U " + str(d_e0) + ")\n"
            "(define-fun p () Bool false)\n)\n");
}

}  // namespace
}  // namespace quzo::internal::test
