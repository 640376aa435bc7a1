/*
 * Type computation and the type rules: caching, checking on and off, the
 * exact messages of the rules, and type relations.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "expr/type_checker.h"
#include "expr/type_checking_exception.h"
#include "util/bitvector.h"
#include "util/rational.h"
#include "util/string.h"

namespace quzo::internal
{
namespace
{

class TypeCheckerTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_bool = d_nm->booleanType();
    d_int = d_nm->integerType();
    d_real = d_nm->realType();
    d_string = d_nm->stringType();
    d_u = d_nm->mkSort("U");
  }

  /** The message of the type error of n, with checking. */
  std::string message(TNode n)
  {
    std::stringstream ss;
    TypeNode t = NodeManager::getType(n, true, &ss);
    EXPECT_TRUE(t.isNull());
    return ss.str();
  }

  bool hasStoredType(TNode n)
  {
    return NodeManager::hasAttribute(n, expr::TypeAttr());
  }

  NodeManager* d_nm;
  TypeNode d_bool, d_int, d_real, d_string, d_u;
};

TEST_F(TypeCheckerTest, CheckingOffTrustsTheKind)
{
  Node x = d_nm->mkVar("x", d_bool, false);
  Node y = d_nm->mkVar("y", d_u, false);
  /* A fresh subterm, so that nothing is stored yet. */
  Node inner = d_nm->mkNode(kind::NOT, d_nm->mkNode(kind::NOT, y));
  Node n = d_nm->mkNode(kind::AND, x, inner);
  EXPECT_EQ(n.getType(false), d_bool);
  EXPECT_FALSE(hasStoredType(inner));
  EXPECT_EQ(message(n), "expecting a Boolean subexpression");
  EXPECT_THROW(n.getType(true), TypeCheckingExceptionPrivate);
  /* Still Boolean when asked without checking. */
  EXPECT_EQ(n.getType(false), d_bool);
  try
  {
    n.getType(true);
  }
  catch (const TypeCheckingExceptionPrivate& e)
  {
    EXPECT_EQ(std::string(e.what()), "expecting a Boolean subexpression");
    EXPECT_EQ(e.getNode(), n);
  }
}

TEST_F(TypeCheckerTest, CheckingMarksEverySubtermOnce)
{
  Node p = d_nm->mkVar("p", d_bool, false);
  Node shared = d_nm->mkNode(kind::XOR, p, p);
  Node n = d_nm->mkNode(kind::AND, shared, d_nm->mkNode(kind::NOT, shared));
  EXPECT_EQ(n.getType(true), d_bool);
  for (TNode t : {TNode(n), TNode(shared), TNode(n[1])})
  {
    EXPECT_TRUE(hasStoredType(t));
    EXPECT_TRUE(NodeManager::getAttribute(t, expr::TypeCheckedAttr()));
  }
}

TEST_F(TypeCheckerTest, ApplicationsOfUninterpretedFunctions)
{
  TypeNode t = d_nm->mkSort("T");
  Node f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), false);
  Node a = d_nm->mkVar("a", d_u, false);
  Node fa = d_nm->mkNode(kind::APPLY_UF, f, a);
  EXPECT_EQ(fa.getType(true), d_u);
  /* Partial application: (U x T) -> U on one argument is T -> U. */
  Node g = d_nm->mkVar("g", d_nm->mkFunctionType({d_u, t}, d_u), false);
  EXPECT_EQ(d_nm->mkNode(kind::APPLY_UF, g, a).getType(true),
            d_nm->mkFunctionType(t, d_u));
  Node b = d_nm->mkVar("b", t, false);
  Node fb = d_nm->mkNode(kind::APPLY_UF, f, b);
  EXPECT_EQ(message(fb),
            "argument type is not the type of the function's argument type:\n"
            "argument:  b\nhas type:  T\nnot type: U\nin term : (f b)");
  Node i = d_nm->mkVar("i", d_int, false);
  Node ia = d_nm->mkNode(kind::APPLY_UF, i, a);
  std::stringstream ss;
  EXPECT_TRUE(NodeManager::getType(ia, false, &ss).isNull());
  EXPECT_EQ(ss.str(), "operator does not have function type");
  /* More arguments than parameters are refused, never read. */
  Node faa = d_nm->mkNode(kind::APPLY_UF, {TNode(f), TNode(a), TNode(a)});
  EXPECT_THROW(faa.getType(false), TypeCheckingExceptionPrivate);
}

TEST_F(TypeCheckerTest, IteEqualityAndDistinct)
{
  Node c = d_nm->mkVar("c", d_bool, false);
  Node i = d_nm->mkVar("i", d_int, false);
  Node j = d_nm->mkVar("j", d_int, false);
  Node s = d_nm->mkVar("s", d_string, false);
  EXPECT_EQ(d_nm->mkNode(kind::ITE, c, i, j).getType(true), d_int);
  Node bad = d_nm->mkNode(kind::ITE, c, i, s);
  std::stringstream ss;
  EXPECT_TRUE(NodeManager::getType(bad, false, &ss).isNull());
  EXPECT_EQ(ss.str(),
            "Branches of the ITE must have comparable type.\n"
            "then branch: i\nits type   : Int\nelse branch: s\n"
            "its type   : String\n");
  EXPECT_EQ(message(d_nm->mkNode(kind::ITE, i, i, j)),
            "condition of ITE is not Boolean");
  Node eq = d_nm->mkNode(kind::EQUAL, i, s);
  EXPECT_EQ(eq.getType(false), d_bool);
  EXPECT_EQ(message(eq),
            "Subexpressions must have the same type:\nEquation: (= i s)\n"
            "Type 1: Int\nType 2: String\n");
  Node dis = d_nm->mkNode(kind::DISTINCT, {TNode(i), TNode(j), TNode(s)});
  EXPECT_EQ(dis.getType(false), d_bool);
  EXPECT_EQ(message(dis), "Not all arguments are of the same type");
}

TEST_F(TypeCheckerTest, GenericRuleMessages)
{
  Node i = d_nm->mkVar("i", d_int, false);
  Node s = d_nm->mkVar("s", d_string, false);
  Node b = d_nm->mkVar("b", d_bool, false);
  Node r = d_nm->mkVar("r", d_real, false);
  Node re = d_nm->mkVar("re", d_nm->regExpType(), false);
  EXPECT_EQ(message(d_nm->mkNode(kind::STRING_LT, i, s)),
            "Expecting a string term as the first argument in 'str.<'");
  EXPECT_EQ(message(d_nm->mkNode(kind::STRING_LT, s, b)),
            "Expecting a string term as the second argument in 'str.<'");
  EXPECT_EQ(message(d_nm->mkNode(kind::STRING_INDEXOF_RE, s, re, r)),
            "Expecting a integer term as the third argument in "
            "'str.indexof_re'");
  EXPECT_EQ(message(d_nm->mkNode(kind::SINE, i)),
            "Expecting a real term as the first argument in 'sin'");
  EXPECT_EQ(d_nm->mkNode(kind::TO_REAL, i).getType(true), d_real);
  EXPECT_EQ(message(d_nm->mkNode(kind::REGEXP_CONCAT,
                                 {TNode(re), TNode(re), TNode(s)})),
            "Expecting a regexp term as argument 2 in 're.++'");
  /* Without checking the result type is given; a fully abstract argument
   * passes every test; without an error stream nothing is written. */
  EXPECT_EQ(d_nm->mkNode(kind::STRING_LT, i, b).getType(false), d_bool);
  Node abs =
      d_nm->mkVar("abs", d_nm->mkAbstractType(kind::ABSTRACT_TYPE), false);
  EXPECT_EQ(d_nm->mkNode(kind::STRING_LT, abs, s).getType(true), d_bool);
  EXPECT_TRUE(NodeManager::getType(d_nm->mkNode(kind::SINE, s), true, nullptr)
                  .isNull());
}

TEST_F(TypeCheckerTest, ArithmeticRules)
{
  Node i = d_nm->mkVar("i", d_int, false);
  Node j = d_nm->mkVar("j", d_int, false);
  Node r = d_nm->mkVar("r", d_real, false);
  Node b = d_nm->mkVar("b", d_bool, false);
  EXPECT_EQ(d_nm->mkNode(kind::ADD, i, j).getType(true), d_int);
  EXPECT_EQ(d_nm->mkNode(kind::ADD, i, r).getType(true), d_real);
  EXPECT_EQ(d_nm->mkNode(kind::DIVISION, i, j).getType(true), d_real);
  EXPECT_EQ(d_nm->mkNode(kind::NEG, i).getType(true), d_int);
  EXPECT_EQ(d_nm->mkNode(kind::ADD, r, b).getType(false), d_real);
  EXPECT_EQ(message(d_nm->mkNode(kind::ADD, r, b)),
            "expecting an arithmetic subterm");
  EXPECT_EQ(d_nm->mkNode(kind::LT, i, r).getType(true), d_bool);
  EXPECT_EQ(message(d_nm->mkNode(kind::LT, r, b)),
            "expecting an arithmetic subterm for arithmetic relation");
  EXPECT_EQ(message(d_nm->mkNode(kind::INTS_DIVISION, i, r)),
            "Expecting a integer term as the second argument in 'div'");
  /* Constants: the kind decides; an integer constant must be integral
   * when checked. */
  EXPECT_EQ(d_nm->mkConstReal(Rational(3)).getType(true), d_real);
  Node half = NodeManager::mkConstRealOrInt(d_int, Rational(1, 2));
  EXPECT_EQ(half.getKind(), kind::CONST_INTEGER);
  EXPECT_EQ(half.getType(false), d_int);
  try
  {
    half.getType(true);
    FAIL() << "no exception";
  }
  catch (const TypeCheckingExceptionPrivate& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "making an integer constant from a non-integral rational");
  }
}

TEST_F(TypeCheckerTest, BindersAndLambdas)
{
  Node x = NodeManager::mkBoundVar("x", d_int);
  Node bvl = NodeManager::mkNode(kind::BOUND_VAR_LIST, x);
  Node body = d_nm->mkNode(kind::GT, x, d_nm->mkConstInt(Rational(0)));
  Node lam = NodeManager::mkNode(kind::LAMBDA, bvl, body);
  EXPECT_EQ(lam.getType(true), d_nm->mkFunctionType(d_int, d_bool));
  Node q = NodeManager::mkNode(kind::FORALL, bvl, body);
  EXPECT_EQ(q.getType(true), d_bool);
  Node w = NodeManager::mkNode(kind::WITNESS, bvl, body);
  EXPECT_EQ(w.getType(true), d_int);
  Node badBody = NodeManager::mkNode(kind::FORALL, bvl, x);
  EXPECT_EQ(message(badBody), "body of quantifier is not boolean");
  Node notList = NodeManager::mkNode(kind::LAMBDA, x, body);
  std::stringstream ss;
  EXPECT_TRUE(NodeManager::getType(notList, false, &ss).isNull());
  EXPECT_EQ(ss.str(),
            "expected a bound var list for LAMBDA expression, got `Int'");
  Node app = d_nm->mkNode(kind::APPLY_UF, lam, d_nm->mkConstInt(Rational(2)));
  EXPECT_EQ(app.getType(true), d_bool);
  Node ho = d_nm->mkNode(kind::HO_APPLY, lam, d_nm->mkConstInt(Rational(2)));
  EXPECT_EQ(ho.getType(true), d_bool);
}

TEST_F(TypeCheckerTest, RulesOfLaterTheoriesRefuseCleanly)
{
  TypeNode arr = d_nm->mkArrayType(d_int, d_int);
  Node a = d_nm->mkVar("arr", arr, false);
  Node sel = d_nm->mkNode(kind::SELECT, a, d_nm->mkConstInt(Rational(0)));
  try
  {
    sel.getType();
    FAIL() << "no exception";
  }
  catch (const TypeCheckingExceptionPrivate& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "the type rule of SELECT is not available yet");
  }
}

TEST_F(TypeCheckerTest, BitVectorRules)
{
  TypeNode bv8 = d_nm->mkBitVectorType(8);
  Node x = d_nm->mkVar("bx", bv8, false);
  Node y = d_nm->mkVar("by", d_nm->mkBitVectorType(16), false);
  Node i = d_nm->mkVar("bi", d_int, false);
  std::stringstream ss;
  Node bad = d_nm->mkNode(kind::BITVECTOR_ADD, x, y);
  EXPECT_TRUE(NodeManager::getType(bad, false, &ss).isNull());
  EXPECT_EQ(ss.str(), "expecting comparable bit-vector terms");
  Node ints = d_nm->mkNode(kind::BITVECTOR_ADD, i, i);
  EXPECT_EQ(ints.getType(false), d_int);
  EXPECT_EQ(message(ints), "expecting a bit-vector term");
  Node abs =
      d_nm->mkVar("babs", d_nm->mkAbstractType(kind::ABSTRACT_TYPE), false);
  EXPECT_EQ(d_nm->mkNode(kind::BITVECTOR_NOT, abs).getType(true),
            d_nm->mkAbstractType(kind::BITVECTOR_TYPE));
  EXPECT_EQ(d_nm->mkNode(kind::BITVECTOR_CONCAT, x, y).getType(true),
            d_nm->mkBitVectorType(24));
  auto extract = [&](uint32_t hi, uint32_t lo)
  {
    return d_nm->mkNode(TNode(d_nm->mkConst(BitVectorExtract(hi, lo))),
                        {TNode(x)});
  };
  EXPECT_EQ(extract(7, 0).getType(true), bv8);
  EXPECT_EQ(message(extract(8, 0)),
            "high extract index is bigger than the size of the bit-vector");
  std::stringstream ss2;
  EXPECT_TRUE(NodeManager::getType(extract(0, 1), false, &ss2).isNull());
  EXPECT_EQ(ss2.str(),
            "high extract index is smaller than the low extract index");
  Node rep = d_nm->mkNode(TNode(d_nm->mkConst(BitVectorRepeat(0))), {TNode(x)});
  EXPECT_EQ(message(rep), "expecting number of repeats > 0");
  Node zext =
      d_nm->mkNode(TNode(d_nm->mkConst(BitVectorZeroExtend(4))), {TNode(x)});
  EXPECT_EQ(zext.getType(true), d_nm->mkBitVectorType(12));
  Node zero = d_nm->mkConst(BitVector(0));
  EXPECT_EQ(zero.getType(false), d_nm->mkBitVectorType(0));
  EXPECT_EQ(message(zero), "constant of size 0");
  Node cmp = d_nm->mkNode(kind::BITVECTOR_COMP, i, x);
  EXPECT_EQ(message(cmp), "expecting a bit-vector term");
  Node b = d_nm->mkVar("bb", d_bool, false);
  EXPECT_EQ(message(d_nm->mkNode(kind::BITVECTOR_ITE, b, x, x)),
            "expecting condition to be comparable with bit-vector term size "
            "1");
  EXPECT_EQ(d_nm->mkNode(kind::BITVECTOR_ULT, x, x).getType(true), d_bool);
}

TEST_F(TypeCheckerTest, ConstantsAndSymbolsHaveTheirTypes)
{
  EXPECT_EQ(d_nm->mkConst(true).getType(true), d_bool);
  EXPECT_EQ(d_nm->mkConst(String("abc")).getType(true), d_string);
  EXPECT_EQ(d_nm->operatorOf(kind::AND).getType(true),
            d_nm->builtinOperatorType());
  Node v = d_nm->mkVar("v", d_u, false);
  EXPECT_EQ(TypeChecker::preComputeType(d_nm, v), d_u);
  EXPECT_TRUE(TypeChecker::preComputeType(d_nm, d_u.toNode()).isNull());
  EXPECT_EQ(d_nm->mkNode(kind::SEXPR, {TNode(v), TNode(v)}).getType(true),
            d_nm->sExprType());
  Node oracle = d_nm->mkOracle([](const std::vector<Node>& in) { return in; });
  EXPECT_EQ(oracle.getType(), d_nm->builtinOperatorType());
}

TEST_F(TypeCheckerTest, TypeRelations)
{
  TypeNode a = d_nm->mkAbstractType(kind::ABSTRACT_TYPE);
  EXPECT_FALSE(d_int.isComparableTo(d_real));
  EXPECT_EQ(d_int.leastUpperBound(a), d_int);
  EXPECT_EQ(a.leastUpperBound(d_int), d_int);
  EXPECT_EQ(d_int.greatestLowerBound(a), a);
  TypeNode bv8 = d_nm->mkBitVectorType(8);
  TypeNode absBv = d_nm->mkAbstractType(kind::BITVECTOR_TYPE);
  EXPECT_EQ(absBv.leastUpperBound(bv8), bv8);
  EXPECT_EQ(absBv.greatestLowerBound(bv8), absBv);
  EXPECT_FALSE(bv8.isComparableTo(d_nm->mkBitVectorType(16)));
  TypeNode seqAbs = d_nm->mkSequenceType(a);
  EXPECT_EQ(d_string.leastUpperBound(seqAbs), d_string);
  EXPECT_EQ(seqAbs.leastUpperBound(d_string), d_string);
  EXPECT_EQ(d_string.greatestLowerBound(seqAbs), seqAbs);
  EXPECT_FALSE(d_string.isComparableTo(d_nm->mkSequenceType(d_int)));
  TypeNode arr1 = d_nm->mkArrayType(a, d_int);
  TypeNode arr2 = d_nm->mkArrayType(d_bool, a);
  EXPECT_EQ(arr1.leastUpperBound(arr2), d_nm->mkArrayType(d_bool, d_int));
  EXPECT_EQ(arr1.greatestLowerBound(arr2), d_nm->mkArrayType(a, a));
  EXPECT_TRUE(d_nm->mkArrayType(d_int, d_int)
                  .isInstanceOf(d_nm->mkAbstractType(kind::ARRAY_TYPE)));
  EXPECT_FALSE(d_nm->mkAbstractType(kind::ARRAY_TYPE)
                   .isInstanceOf(d_nm->mkArrayType(d_int, d_int)));
  EXPECT_TRUE(a.isMaybeKind(kind::ARRAY_TYPE));
  EXPECT_FALSE(
      d_nm->mkAbstractType(kind::BITVECTOR_TYPE).isMaybeKind(kind::SET_TYPE));
  std::unordered_map<TypeNode, TypeNode> cache;
  TypeNode f = d_nm->mkFunctionType(d_int, d_u);
  EXPECT_EQ(f.substitute(d_u, d_bool, cache),
            d_nm->mkFunctionType(d_int, d_bool));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_FALSE(d_nm->regExpType().isFirstClass());
  EXPECT_TRUE(d_nm->boundVarListType().isFirstClass());
  EXPECT_TRUE(d_nm->mkTesterType(d_u).getRangeType() == d_bool);
}

}  // namespace
}  // namespace quzo::internal
