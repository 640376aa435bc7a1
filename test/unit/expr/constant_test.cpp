/* Constant nodes, built-in types and the payload classes of the kernel. */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "expr/payload_classes.h"
#include "support/exception.h"

namespace quzo::internal
{
namespace
{

class ConstantTest : public ::testing::Test
{
 protected:
  void SetUp() override { d_nm = NodeManager::currentNodeManager(); }
  std::string print(TNode n)
  {
    std::stringstream ss;
    ss << n;
    return ss.str();
  }
  NodeManager* d_nm;
};

TEST_F(ConstantTest, OneNodePerKindAndPayload)
{
  Node three = d_nm->mkConstInt(Rational(3));
  uint64_t next = d_nm->nextId();
  EXPECT_EQ(d_nm->mkConstInt(Rational(6, 2)), three);
  EXPECT_EQ(d_nm->nextId(), next);
  EXPECT_NE(d_nm->mkConstReal(Rational(3)), three);
  EXPECT_EQ(d_nm->mkConstRealOrInt(Rational(10, 2)).getKind(),
            kind::CONST_INTEGER);
  EXPECT_EQ(d_nm->mkConstRealOrInt(Rational(0)).getKind(), kind::CONST_INTEGER);
  EXPECT_EQ(d_nm->mkConstRealOrInt(Rational(-3, 4)).getKind(),
            kind::CONST_RATIONAL);
  EXPECT_EQ(
      NodeManager::mkConstRealOrInt(d_nm->realType(), Rational(5)).getKind(),
      kind::CONST_RATIONAL);
  /* Equal payloads under kinds that share a class are different nodes. */
  EXPECT_NE(d_nm->mkConst(kind::TUPLE_PROJECT_OP, ProjectOp({1})),
            d_nm->mkConst(kind::TABLE_PROJECT_OP, ProjectOp({1})));
  EXPECT_EQ(d_nm->mkConst(true), d_nm->mkConst(true));
  EXPECT_NE(d_nm->mkConst(true), d_nm->mkConst(false));
}

TEST_F(ConstantTest, ConstantPrinting)
{
  EXPECT_EQ(print(d_nm->mkConstInt(Rational(-7))), "(- 7)");
  EXPECT_EQ(print(d_nm->mkConstReal(Rational(3))), "3.0");
  EXPECT_EQ(print(d_nm->mkConstReal(Rational(1, 2))), "(/ 1 2)");
  EXPECT_EQ(print(d_nm->mkConst(BitVector(4, Integer(5)))), "#b0101");
  EXPECT_EQ(print(d_nm->mkConst(String("a\"b"))), "\"a\"\"b\"");
  EXPECT_EQ(print(d_nm->mkConst(false)), "false");
  EXPECT_EQ(print(d_nm->mkBitVectorType(8).toNode()), "(_ BitVec 8)");
  EXPECT_EQ(
      print(d_nm->mkArrayType(d_nm->integerType(), d_nm->realType()).toNode()),
      "(Array Int Real)");
}

TEST_F(ConstantTest, BuiltInTypes)
{
  EXPECT_EQ(d_nm->booleanType(), d_nm->booleanType());
  EXPECT_EQ(d_nm->mkBitVectorType(8), d_nm->mkBitVectorType(8));
  EXPECT_EQ(d_nm->mkBitVectorType(0).getBitVectorSize(), 0u);
  EXPECT_NE(d_nm->mkFloatingPointType(8, 24), d_nm->mkFloatingPointType(24, 8));
  EXPECT_TRUE(d_nm->mkFloatingPointType(8, 24).isFloatingPoint(8, 24));
  EXPECT_EQ(d_nm->mkFiniteFieldType(Integer(7)).getFfSize(), Integer(7));
  EXPECT_TRUE(d_nm->stringType().isStringLike());
  EXPECT_TRUE(d_nm->mkSequenceType(d_nm->integerType()).isStringLike());
  EXPECT_EQ(d_nm->mkRealAlgebraicNumber(RealAlgebraicNumber(Rational(3, 2))),
            d_nm->mkConstRealOrInt(Rational(3, 2)));
}

TEST_F(ConstantTest, TypeHoldingPayloadsCompareByIdentity)
{
  TypeNode s1 = d_nm->mkSetType(d_nm->integerType());
  TypeNode s2 = d_nm->mkSetType(d_nm->realType());
  EmptySet e1(s1), e1b(s1), e2(s2);
  EXPECT_TRUE(e1 == e1b);
  EXPECT_FALSE(e1 == e2);
  EXPECT_EQ(EmptySetHashFunction()(e1), static_cast<uint32_t>(s1.getId()));
  std::stringstream ss;
  ss << e1 << "|" << EmptyBag(d_nm->mkBagType(d_nm->integerType())) << "|"
     << SortToTerm(d_nm->integerType()) << "|" << AscriptionType(s1);
  EXPECT_EQ(ss.str(),
            "emptyset((Set Int))|emptybag((Bag Int))|sort_to_term(Int)|"
            "(Set Int)");
  Node empty = d_nm->mkConst(e1);
  EXPECT_EQ(empty, d_nm->mkConst(EmptySet(s1)));
}

TEST_F(ConstantTest, CardinalityConstraints)
{
  TypeNode u = d_nm->mkSort("U");
  std::stringstream ss;
  ss << CardinalityConstraint(u, Integer(3)) << "|"
     << CombinedCardinalityConstraint(Integer(5));
  EXPECT_EQ(ss.str(), "(_ fmf.card U 3)|fmf.card(5)");
  EXPECT_THROW(CardinalityConstraint c(d_nm->integerType(), Integer(3)),
               IllegalArgumentException);
  EXPECT_EQ(CombinedCardinalityConstraintHashFunction()(
                CombinedCardinalityConstraint(Integer(5))),
            CombinedCardinalityConstraintHashFunction()(
                CombinedCardinalityConstraint(Integer(5))));
}

TEST_F(ConstantTest, ArrayValuesOrderByTypeThenValue)
{
  TypeNode a1 = d_nm->mkArrayType(d_nm->integerType(), d_nm->integerType());
  TypeNode a2 = d_nm->mkArrayType(d_nm->integerType(), d_nm->realType());
  Node zero = d_nm->mkConstInt(Rational(0));
  Node one = d_nm->mkConstInt(Rational(1));
  ArrayStoreAll x(a1, one), y(a2, zero), z(a1, zero);
  EXPECT_TRUE(x < y || y < x);
  EXPECT_EQ(x < y, a1.getId() < a2.getId());
  EXPECT_EQ(z < x, zero.getId() < one.getId());
  EXPECT_TRUE(x <= x);
  EXPECT_FALSE(x < x);
  EXPECT_EQ(x > y, !(x <= y));
  std::stringstream ss;
  ss << z;
  EXPECT_EQ(ss.str(), "__array_store_all__((Array Int Int), 0)");
  TypeNode f = d_nm->mkFunctionType(d_nm->integerType(), d_nm->booleanType());
  EXPECT_TRUE(functionTypeMatchesArrayType(f, a1));
  TypeNode f2 = d_nm->mkFunctionType({d_nm->integerType(), d_nm->realType()},
                                     d_nm->booleanType());
  EXPECT_FALSE(functionTypeMatchesArrayType(
      f2, d_nm->mkArrayType(d_nm->integerType(), d_nm->booleanType())));
  EXPECT_FALSE(functionTypeMatchesArrayType(a1, a1));
  /* A copy keeps its nodes alive on its own. */
  ArrayStoreAll* copy;
  {
    ArrayStoreAll original(a1, d_nm->mkConstInt(Rational(424242)));
    copy = new ArrayStoreAll(original);
  }
  d_nm->reclaimZombies();
  EXPECT_EQ(copy->getValue().getConst<Rational>(), Rational(424242));
  delete copy;
}

TEST_F(ConstantTest, CodatatypeBoundVariables)
{
  TypeNode t = d_nm->mkSort("my T");
  std::stringstream ss;
  ss << CodatatypeBoundVariable(t, Integer(2)) << "|"
     << CodatatypeBoundVariable(t, Integer(-1));
  EXPECT_EQ(ss.str(), "cbv_my T_2|cbv_my T_-1");
}

TEST_F(ConstantTest, UninterpretedSortValues)
{
  TypeNode u = d_nm->mkSort("U");
  Node v = d_nm->mkConst(UninterpretedSortValue(u, Integer(0)));
  EXPECT_EQ(v.getType(true), u);
  std::stringstream ss;
  kind::metakind::nodeValueConstantToStream(ss, v.getNodeValue());
  EXPECT_EQ(ss.str(), "@U_0");
}

class SequenceTest : public ConstantTest
{
 protected:
  void SetUp() override
  {
    ConstantTest::SetUp();
    d_int = d_nm->integerType();
    for (int i = 0; i < 5; ++i)
    {
      d_e.push_back(d_nm->mkConstInt(Rational(100 + i)));
    }
  }
  /** The sequence of the elements named by letters a..e. */
  Sequence seq(const std::string& letters)
  {
    std::vector<Node> v;
    for (char c : letters) v.push_back(d_e[c - 'a']);
    return Sequence(d_int, v);
  }
  TypeNode d_int;
  std::vector<Node> d_e;
};

TEST_F(SequenceTest, SearchesAndComparisons)
{
  Sequence s = seq("abcbc");
  EXPECT_EQ(s.find(seq("bc"), 0), 1u);
  EXPECT_EQ(s.find(seq("bc"), 2), 3u);
  EXPECT_EQ(s.rfind(seq("bc"), 0), 0u);
  EXPECT_EQ(s.rfind(seq("bc"), 1), 2u);
  EXPECT_EQ(s.find(seq(""), 3), 3u);
  EXPECT_EQ(s.find(seq(""), 6), Sequence::npos);
  EXPECT_EQ(seq("").find(seq("a"), 0), Sequence::npos);
  EXPECT_TRUE(seq("abc").strncmp(seq("abd"), 2));
  EXPECT_FALSE(seq("abc").strncmp(seq("abd"), 3));
  EXPECT_FALSE(seq("abc").strncmp(seq("abcd"), 5));
  EXPECT_TRUE(seq("abc").strncmp(seq("abc"), 5));
  EXPECT_TRUE(seq("abc").rstrncmp(seq("ebc"), 2));
  EXPECT_EQ(seq("abc").overlap(seq("bcd")), 2u);
  EXPECT_EQ(seq("abc").overlap(seq("abc")), 3u);
  EXPECT_EQ(seq("abc").overlap(seq("")), 0u);
  EXPECT_EQ(seq("bcd").reverseOverlap(seq("abc")), 2u);
  EXPECT_TRUE(seq("").isRepeated());
  EXPECT_TRUE(seq("aaa").isRepeated());
  EXPECT_FALSE(seq("aab").isRepeated());
  EXPECT_LT(seq("c").cmp(seq("ab")), 0);
  Sequence emptyReal(d_nm->realType(), {});
  EXPECT_NE(seq("").cmp(emptyReal), 0);
  EXPECT_EQ(SequenceHashFunction()(seq("")), SequenceHashFunction()(emptyReal));
  EXPECT_EQ(Sequence::maxSize(), 4294967295u);
}

TEST_F(SequenceTest, WordOperations)
{
  EXPECT_EQ(seq("abcd").update(1, seq("e")), seq("aecd"));
  EXPECT_EQ(seq("abcd").update(1, seq("edcb")), seq("aedc"));
  EXPECT_EQ(seq("abcd").update(4, seq("e")), seq("abcd"));
  EXPECT_EQ(seq("abcb").replace(seq("b"), seq("de")), seq("adecb"));
  EXPECT_EQ(seq("abcb").replace(seq("e"), seq("de")), seq("abcb"));
  EXPECT_EQ(seq("ab").replace(seq(""), seq("c")), seq("cab"));
  EXPECT_EQ(seq("abcd").substr(1, 2), seq("bc"));
  EXPECT_EQ(seq("abcd").suffix(3), seq("d"));
  EXPECT_EQ(seq("ab").concat(seq("c")), seq("abc"));
  EXPECT_TRUE(seq("abc").hasPrefix(seq("ab")));
  EXPECT_TRUE(seq("abc").hasSuffix(seq("bc")));
  EXPECT_TRUE(seq("abc").hasPrefix(seq("")));
}

TEST_F(SequenceTest, PrintingAndConstants)
{
  std::stringstream ss;
  ss << seq("") << "|" << seq("a") << "|" << seq("ab");
  EXPECT_EQ(ss.str(), "(as seq.empty Int)|(seq.++ 100)|(seq.++ 100 101)");
  Node c = d_nm->mkConst(seq("ab"));
  EXPECT_EQ(c, d_nm->mkConst(seq("ab")));
  EXPECT_NE(c, d_nm->mkConst(seq("ba")));
}

}  // namespace
}  // namespace quzo::internal
