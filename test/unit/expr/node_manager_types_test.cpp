/* The datatype types of the node manager: resolution of recursive, mutually
 * recursive and parametric declarations, tuple, record and nullable types,
 * oracles. */
#include <gtest/gtest.h>

#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "expr/oracle.h"
#include "expr/type_checking_exception.h"

namespace quzo::internal
{
namespace
{

class DatatypeTest : public ::testing::Test
{
 protected:
  void SetUp() override { d_nm = NodeManager::currentNodeManager(); }
  /** A list of integers: nil | cons(head: Int, tail: <name>). */
  DType listDecl(const std::string& name, const TypeNode& tail)
  {
    DType dt(name);
    dt.addConstructor(std::make_shared<DTypeConstructor>("nil"));
    auto cons = std::make_shared<DTypeConstructor>("cons");
    cons->addSelector("head", d_nm->integerType());
    cons->addSelector("tail", tail);
    dt.addConstructor(cons);
    return dt;
  }
  NodeManager* d_nm;
};

TEST_F(DatatypeTest, ARecursiveListResolvesToItself)
{
  TypeNode placeholder = d_nm->mkUnresolvedDatatypeSort("list");
  DType decl = listDecl("list", placeholder);
  TypeNode list = d_nm->mkDatatypeType(decl);
  EXPECT_EQ(list.getKind(), kind::DATATYPE_TYPE);
  EXPECT_FALSE(decl.isResolved());
  const DType& dt = list.getDType();
  EXPECT_TRUE(dt.isResolved());
  EXPECT_EQ(dt.getName(), "list");
  const DTypeConstructor& cons = dt[1];
  EXPECT_EQ(cons[1].getRangeType(), list);
  EXPECT_EQ(cons[0].getRangeType(), d_nm->integerType());
  EXPECT_EQ(cons.getConstructor().getName(), "cons");
  EXPECT_EQ(cons.getTester().getName(), "is_cons");
  EXPECT_EQ(cons[1].getSelector().getName(), "tail");
  EXPECT_EQ(cons[1].getUpdater().getName(), "update_tail");
  EXPECT_EQ(cons.getConstructor().getType(),
            d_nm->mkConstructorType({d_nm->integerType(), list}, list));
  EXPECT_EQ(NodeManager::getKindForFunction(cons.getConstructor()),
            kind::APPLY_CONSTRUCTOR);
  EXPECT_EQ(NodeManager::getKindForFunction(cons.getTester()),
            kind::APPLY_TESTER);
  /* Another declaration of the same name is another type. */
  TypeNode other = d_nm->mkDatatypeType(
      listDecl("list", d_nm->mkUnresolvedDatatypeSort("list")));
  EXPECT_NE(other, list);
}

TEST_F(DatatypeTest, MutualRecursionAndItsErrors)
{
  TypeNode pa = d_nm->mkUnresolvedDatatypeSort("A");
  TypeNode pb = d_nm->mkUnresolvedDatatypeSort("B");
  DType a("A"), b("B");
  auto ca = std::make_shared<DTypeConstructor>("mkA");
  ca->addSelector("toB", pb);
  a.addConstructor(ca);
  auto cb = std::make_shared<DTypeConstructor>("mkB");
  cb->addSelector("toA", pa);
  b.addConstructor(cb);
  b.addConstructor(std::make_shared<DTypeConstructor>("leaf"));
  std::vector<TypeNode> types = d_nm->mkMutualDatatypeTypes({a, b});
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].getDType()[0][0].getRangeType(), types[1]);
  EXPECT_EQ(types[1].getDType()[0][0].getRangeType(), types[0]);
  EXPECT_TRUE(d_nm->mkMutualDatatypeTypes({}).empty());

  try
  {
    d_nm->mkMutualDatatypeTypes({DType("X"), DType("X")});
    FAIL() << "no exception";
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "cannot construct two datatypes at the same time with the same "
              "name (X)");
  }
  DType c("C");
  auto cc = std::make_shared<DTypeConstructor>("mkC");
  cc->addSelector("s", d_nm->mkUnresolvedDatatypeSort("Nowhere"));
  c.addConstructor(cc);
  try
  {
    d_nm->mkDatatypeType(c);
    FAIL() << "no exception";
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "cannot resolve type Nowhere; it's not among the datatypes "
              "being defined");
  }
  DType r("R");
  auto cr = std::make_shared<DTypeConstructor>("mkR");
  cr->addSelector("re", d_nm->regExpType());
  r.addConstructor(cr);
  EXPECT_THROW(d_nm->mkDatatypeType(r), Exception);
}

TEST_F(DatatypeTest, ParametricDatatypes)
{
  TypeNode param = d_nm->mkSort("T");
  TypeNode ctor = d_nm->mkUnresolvedDatatypeSort("Box", 1);
  DType box("Box", {param});
  auto mk = std::make_shared<DTypeConstructor>("box");
  mk->addSelector("val", param);
  mk->addSelector("next", d_nm->mkInstantiatedSort(ctor, {param}));
  box.addConstructor(mk);
  TypeNode t = d_nm->mkDatatypeType(box);
  ASSERT_EQ(t.getKind(), kind::PARAMETRIC_DATATYPE);
  EXPECT_EQ(t[0].getKind(), kind::DATATYPE_TYPE);
  EXPECT_EQ(t[1], param);
  EXPECT_EQ(t.getDType()[0][1].getRangeType(), t);
  TypeNode inst = t.instantiate({d_nm->integerType()});
  EXPECT_EQ(&inst.getDType(), &t.getDType());
}

TEST_F(DatatypeTest, TuplesRecordsAndNullables)
{
  TypeNode i = d_nm->integerType(), b = d_nm->booleanType();
  TypeNode t = d_nm->mkTupleType({i, b});
  EXPECT_EQ(t, d_nm->mkTupleType({i, b}));
  EXPECT_EQ(t.getKind(), kind::TUPLE_TYPE);
  EXPECT_NE(d_nm->mkTupleType({i}), t);
  const DType& dt = t.getDType();
  EXPECT_TRUE(dt.isTuple());
  EXPECT_EQ(dt.getName(), "__quzo_tuple_Int_Bool");
  EXPECT_EQ(dt[0].getName(), "__quzo_tuple_Int_Bool_ctor");
  EXPECT_EQ(dt[0][1].getName(), "__quzo_tuple_Int_Bool_stor_1");
  TypeNode empty = d_nm->mkTupleType({});
  EXPECT_EQ(empty.getNumChildren(), 0u);
  EXPECT_EQ(empty.getDType().getName(), "__quzo_tuple");

  TypeNode r = d_nm->mkRecordType({{"a", i}});
  EXPECT_EQ(r.getKind(), kind::DATATYPE_TYPE);
  EXPECT_EQ(r.getDType().getName(), "__quzo_record_a_Int");
  EXPECT_EQ(r.getDType()[0][0].getName(), "a");
  EXPECT_EQ(r, d_nm->mkRecordType({{"a", i}}));
  EXPECT_NE(d_nm->mkRecordType({{"a", i}, {"b", b}}),
            d_nm->mkRecordType({{"b", b}, {"a", i}}));

  TypeNode n = d_nm->mkNullableType(i);
  EXPECT_EQ(n, d_nm->mkNullableType(i));
  EXPECT_EQ(n.getKind(), kind::NULLABLE_TYPE);
  EXPECT_EQ(n[0], i);
  EXPECT_EQ(n.getDType()[0].getName(), "nullable.null");
  EXPECT_EQ(n.getDType()[1].getName(), "nullable.some");
  EXPECT_EQ(n.getDType().getName(), "__quzo_nullable_Int");
}

TEST_F(DatatypeTest, Oracles)
{
  size_t calls = 0;
  OracleFunction f = [&calls](const std::vector<Node>& in)
  {
    ++calls;
    return in;
  };
  Node o1 = d_nm->mkOracle(f);
  Node o2 = d_nm->mkOracle(f);
  EXPECT_NE(o1, o2);
  EXPECT_EQ(NodeManager::getAttribute(o2, expr::OracleIndexAttr()),
            NodeManager::getAttribute(o1, expr::OracleIndexAttr()) + 1);
  std::vector<Node> args{d_nm->mkConst(true)};
  EXPECT_EQ(d_nm->getOracleFor(o2).run(args), args);
  EXPECT_EQ(calls, 1u);
}

}  // namespace
}  // namespace quzo::internal
