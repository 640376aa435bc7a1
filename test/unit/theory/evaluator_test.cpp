/*
 * The evaluator without a rewriter: tables of constant terms per theory,
 * substitutions, pre-evaluated subterms, terms without a value, and deep
 * terms.
 */
#include "theory/evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "theory/evaluator_test_helper.h"
#include "util/bitvector.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/string.h"

namespace quzo::internal::theory
{
namespace
{

class EvaluatorTest : public ::testing::Test, public test::TermMaker
{
 protected:
  EvaluatorTest() : d_eval(nullptr) {}

  /** The value of t without substitution. */
  Node eval(Node t) { return d_eval.eval(t, {}, {}); }

  /**
   * Checks that t evaluates to the constant expected. An integer-valued term
   * of the string or bit-vector operators is checked through (= t expected),
   * which needs no type of t.
   */
  void expectValue(Node t, Node expected)
  {
    SCOPED_TRACE(t.toString());
    if (expected.getKind() == kind::CONST_INTEGER &&
        kindToTheoryId(t.getKind()) != THEORY_ARITH)
    {
      EXPECT_EQ(eval(mk(kind::EQUAL, t, expected)), tt());
    }
    else
    {
      EXPECT_EQ(eval(t), expected);
    }
  }

  Evaluator d_eval;
};

TEST_F(EvaluatorTest, BooleanAndBuiltinKinds)
{
  Node sortVal1 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(1)));
  Node sortVal1b = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(1)));
  Node sortVal2 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(2)));
  const std::pair<Node, Node> cases[] = {
      {tt(), tt()},
      {mk(kind::NOT, tt()), ff()},
      {mk(kind::AND, {tt(), tt(), ff()}), ff()},
      {mk(kind::AND, tt(), tt()), tt()},
      {mk(kind::OR, {ff(), ff(), tt()}), tt()},
      {mk(kind::OR, ff(), ff()), ff()},
      {mk(kind::XOR, {tt(), tt(), tt()}), tt()},
      {mk(kind::XOR, tt(), tt()), ff()},
      {mk(kind::ITE, ff(), num(1), num(2)), num(2)},
      {mk(kind::ITE, tt(), str("a"), str("b")), str("a")},
      {mk(kind::EQUAL, real(1, 2), real(2, 4)), tt()},
      {mk(kind::EQUAL, str("ab"), str("abc")), ff()},
      {mk(kind::EQUAL, bv(4, 3), bv(4, 3)), tt()},
      {mk(kind::EQUAL, tt(), ff()), ff()},
      {mk(kind::EQUAL, sortVal1, sortVal1b), tt()},
      {mk(kind::EQUAL, sortVal1, sortVal2), ff()},
      {sortVal2, sortVal2},
  };
  for (const auto& [t, expected] : cases)
  {
    expectValue(t, expected);
  }
}

TEST_F(EvaluatorTest, ArithmeticKinds)
{
  Integer two256 = Integer(2).pow(256);
  const std::pair<Node, Node> cases[] = {
      {mk(kind::ADD, {num(1), num(2), num(-5)}), num(-2)},
      {mk(kind::MULT, {num(3), num(-4), num(2)}), num(-24)},
      {mk(kind::SUB, num(3), num(10)), num(-7)},
      {mk(kind::NEG, num(3)), num(-3)},
      {mk(kind::ABS, num(-3)), num(3)},
      {mk(kind::ABS, real(-3, 2)), real(3, 2)},
      {mk(kind::ADD, real(1, 2), real(1, 2)), real(1, 1)},
      {mk(kind::LT, num(1), num(2)), tt()},
      {mk(kind::LEQ, num(2), num(2)), tt()},
      {mk(kind::GT, num(1), num(2)), ff()},
      {mk(kind::GEQ, real(1, 3), real(1, 2)), ff()},
      // Euclidean division and modulus.
      {mk(kind::INTS_DIVISION, num(-7), num(2)), num(-4)},
      {mk(kind::INTS_MODULUS, num(-7), num(2)), num(1)},
      {mk(kind::INTS_DIVISION, num(7), num(-2)), num(-3)},
      {mk(kind::INTS_MODULUS, num(7), num(-2)), num(1)},
      {mk(kind::INTS_DIVISION, num(-7), num(-2)), num(4)},
      {mk(kind::INTS_MODULUS, num(-7), num(-2)), num(1)},
      {mk(kind::INTS_DIVISION, num(7), num(2)), num(3)},
      {mk(kind::INTS_MODULUS, num(7), num(2)), num(1)},
      // Total forms at zero.
      {mk(kind::DIVISION_TOTAL, num(1), num(0)), real(0, 1)},
      {mk(kind::INTS_DIVISION_TOTAL, num(5), num(0)), num(0)},
      {mk(kind::INTS_MODULUS_TOTAL, num(5), num(0)), num(5)},
      // A real-typed whole result is a real constant.
      {mk(kind::DIVISION, num(4), num(2)), real(2, 1)},
      {mk(kind::DIVISION, real(1, 2), real(1, 4)), real(2, 1)},
      {mk(kind::TO_INTEGER, real(-3, 2)), num(-2)},
      {mk(kind::TO_INTEGER, real(3, 2)), num(1)},
      {mk(kind::TO_REAL, num(3)), real(3, 1)},
      {mk(kind::IS_INTEGER, num(3)), tt()},
      {mk(kind::IS_INTEGER, real(3, 2)), ff()},
      {mk(kind::POW2, num(0)), num(1)},
      {mk(kind::POW2, num(10)), num(1024)},
      {mk(kind::POW2, num(256)), d_nm->mkConstInt(Rational(two256))},
      {mk(kind::POW2, num(-3)), num(0)},
      {mk(kind::INTS_LOG2, num(0)), num(0)},
      {mk(kind::INTS_LOG2, num(1)), num(0)},
      {mk(kind::INTS_LOG2, num(8)), num(3)},
      {mk(kind::INTS_LOG2, num(1000)), num(9)},
      {mk(kind::INTS_LOG2, num(-5)), num(0)},
      {mk(kind::INTS_ISPOW2, num(0)), ff()},
      {mk(kind::INTS_ISPOW2, num(1)), tt()},
      {mk(kind::INTS_ISPOW2, num(6)), ff()},
      {mk(kind::INTS_ISPOW2, num(-4)), ff()},
      {mk(kind::NONLINEAR_MULT, num(6), num(7)), num(42)},
  };
  for (const auto& [t, expected] : cases)
  {
    expectValue(t, expected);
  }
  // Partial operators outside their domain have no value.
  const Node none[] = {
      mk(kind::DIVISION, num(1), num(0)),
      mk(kind::INTS_DIVISION, num(5), num(0)),
      mk(kind::INTS_MODULUS, num(5), num(0)),
      mk(kind::POW2, num(257)),
      // Rules never skip an argument without a value.
      mk(kind::ITE, tt(), num(1), mk(kind::INTS_DIVISION, num(1), num(0))),
      mk(kind::AND, ff(),
         mk(kind::EQUAL, num(1), mk(kind::INTS_DIVISION, num(1), num(0)))),
  };
  for (const Node& t : none)
  {
    SCOPED_TRACE(t.toString());
    EXPECT_TRUE(eval(t).isNull());
  }
}

TEST_F(EvaluatorTest, BitVectorKinds)
{
  const std::pair<Node, Node> cases[] = {
      {mk(kind::BITVECTOR_UDIV, bv(4, 6), bv(4, 0)), bv(4, 15)},
      {mk(kind::BITVECTOR_UREM, bv(4, 6), bv(4, 0)), bv(4, 6)},
      {mk(kind::BITVECTOR_UDIV, bv(4, 13), bv(4, 3)), bv(4, 4)},
      {mk(kind::BITVECTOR_UREM, bv(4, 13), bv(4, 3)), bv(4, 1)},
      {mk(kind::BITVECTOR_SHL, bv(4, 1), bv(4, 3)), bv(4, 8)},
      {mk(kind::BITVECTOR_SHL, bv(4, 1), bv(4, 4)), bv(4, 0)},
      {mk(kind::BITVECTOR_SHL, bv(4, 1), bv(4, 15)), bv(4, 0)},
      {mk(kind::BITVECTOR_ASHR, bv(4, 8), bv(4, 1)), bv(4, 12)},
      {mk(kind::BITVECTOR_ASHR, bv(4, 8), bv(4, 4)), bv(4, 15)},
      {mk(kind::BITVECTOR_ASHR, bv(4, 7), bv(4, 9)), bv(4, 0)},
      {mk(kind::BITVECTOR_NEG, bv(4, 1)), bv(4, 15)},
      {mk(kind::BITVECTOR_NEG, bv(4, 0)), bv(4, 0)},
      {mk(kind::BITVECTOR_NOT, bv(4, 5)), bv(4, 10)},
      {mk(kind::BITVECTOR_CONCAT, bv(2, 2), bv(2, 1)), bv(4, 9)},
      {mk(kind::BITVECTOR_CONCAT, {bv(1, 1), bv(2, 0), bv(3, 5)}), bv(6, 37)},
      {extract(2, 1, bv(4, 6)), bv(2, 3)},
      {signExtend(2, bv(2, 2)), bv(4, 14)},
      {zeroExtend(2, bv(2, 2)), bv(4, 2)},
      {intToBv(4, num(-1)), bv(4, 15)},
      {intToBv(4, num(17)), bv(4, 1)},
      {mk(kind::BITVECTOR_TO_NAT, bv(4, 15)), num(15)},
      {mk(kind::BITVECTOR_SLT, bv(4, 8), bv(4, 7)), tt()},
      {mk(kind::BITVECTOR_ULT, bv(4, 8), bv(4, 7)), ff()},
      {mk(kind::BITVECTOR_SGT, bv(4, 8), bv(4, 7)), ff()},
      {mk(kind::BITVECTOR_UGT, bv(4, 8), bv(4, 7)), tt()},
      {mk(kind::BITVECTOR_SLE, bv(4, 15), bv(4, 15)), tt()},
      {mk(kind::BITVECTOR_SGE, bv(4, 15), bv(4, 0)), ff()},
      {mk(kind::BITVECTOR_ULE, bv(4, 3), bv(4, 2)), ff()},
      {mk(kind::BITVECTOR_UGE, bv(4, 3), bv(4, 2)), tt()},
      {mk(kind::BITVECTOR_ADD, {bv(4, 15), bv(4, 1), bv(4, 1)}), bv(4, 1)},
      {mk(kind::BITVECTOR_MULT, {bv(4, 3), bv(4, 7), bv(4, 2)}), bv(4, 10)},
      {mk(kind::BITVECTOR_AND, {bv(4, 12), bv(4, 10), bv(4, 15)}), bv(4, 8)},
      {mk(kind::BITVECTOR_OR, bv(4, 12), bv(4, 10)), bv(4, 14)},
      {mk(kind::BITVECTOR_XOR, bv(4, 12), bv(4, 10)), bv(4, 6)},
      {mk(kind::CONST_BITVECTOR_SYMBOLIC, num(-1), num(3)), bv(3, 7)},
      {mk(kind::CONST_BITVECTOR_SYMBOLIC, num(9), num(3)), bv(3, 1)},
      // Wide values.
      {mk(kind::BITVECTOR_ADD, bv(65, Integer(2).pow(65) - 1), bv(65, 2)),
       bv(65, 1)},
  };
  for (const auto& [t, expected] : cases)
  {
    expectValue(t, expected);
  }
  // A width that does not fit in 32 bits has no value.
  EXPECT_TRUE(
      eval(mk(kind::CONST_BITVECTOR_SYMBOLIC, num(1),
              d_nm->mkConstInt(Rational(Integer(1) + Integer("4294967295")))))
          .isNull());
  // A kind without a rule has no value, even over constants.
  EXPECT_TRUE(eval(mk(kind::BITVECTOR_SUB, bv(2, 1), bv(2, 1))).isNull());
  // The width of a free bit-vector needs no value.
  Node x = d_nm->mkVar("x8", d_nm->mkBitVectorType(8), false);
  EXPECT_EQ(eval(mk(kind::EQUAL, mk(kind::BITVECTOR_SIZE, x), num(8))), tt());
}

TEST_F(EvaluatorTest, StringKinds)
{
  const std::pair<Node, Node> cases[] = {
      {mk(kind::STRING_CONCAT, {str("ab"), str(""), str("c")}), str("abc")},
      {mk(kind::STRING_LENGTH, str("abcde")), num(5)},
      {mk(kind::STRING_SUBSTR, str("abcde"), num(1), num(3)), str("bcd")},
      {mk(kind::STRING_SUBSTR, str("abcde"), num(3), num(10)), str("de")},
      {mk(kind::STRING_SUBSTR, str("abcde"), num(5), num(1)), str("")},
      {mk(kind::STRING_SUBSTR, str("abcde"), num(-1), num(2)), str("")},
      {mk(kind::STRING_SUBSTR, str("abcde"), num(1), num(-2)), str("")},
      {mk(kind::STRING_SUBSTR, str("abcde"), num(1), big()), str("bcde")},
      {mk(kind::STRING_UPDATE, str("abcde"), num(3), str("XYZ")), str("abcXY")},
      {mk(kind::STRING_UPDATE, str("abc"), num(3), str("X")), str("abc")},
      {mk(kind::STRING_UPDATE, str("abc"), num(-1), str("X")), str("abc")},
      {mk(kind::STRING_CHARAT, str("abc"), num(1)), str("b")},
      {mk(kind::STRING_CHARAT, str("abc"), num(3)), str("")},
      {mk(kind::STRING_INDEXOF, str("abcabc"), str("c"), num(3)), num(5)},
      {mk(kind::STRING_INDEXOF, str("abc"), str(""), num(3)), num(3)},
      {mk(kind::STRING_INDEXOF, str("abc"), str(""), num(4)), num(-1)},
      {mk(kind::STRING_INDEXOF, str("abc"), str("a"), num(-1)), num(-1)},
      {mk(kind::STRING_INDEXOF, str("abc"), str(""), big()), num(-1)},
      {mk(kind::STRING_INDEXOF, str("abc"), str("d"), num(0)), num(-1)},
      {mk(kind::STRING_REPLACE, str("abc"), str(""), str("x")), str("xabc")},
      {mk(kind::STRING_REPLACE, str("abab"), str("b"), str("c")), str("acab")},
      {mk(kind::STRING_REPLACE, str("abc"), str("d"), str("x")), str("abc")},
      {mk(kind::STRING_REPLACE_ALL, str("aaa"), str("aa"), str("b")),
       str("ba")},
      {mk(kind::STRING_REPLACE_ALL, str("abab"), str("ab"), str("")), str("")},
      {mk(kind::STRING_REPLACE_ALL, str("abc"), str(""), str("x")), str("abc")},
      {mk(kind::STRING_REPLACE_ALL, str("xaxbx"), str("x"), str("yy")),
       str("yyayybyy")},
      {mk(kind::STRING_CONTAINS, str("abc"), str("")), tt()},
      {mk(kind::STRING_CONTAINS, str(""), str("a")), ff()},
      {mk(kind::STRING_CONTAINS, str("abc"), str("bc")), tt()},
      {mk(kind::STRING_LEQ, str("a"), str("ab")), tt()},
      {mk(kind::STRING_LEQ, str("ab"), str("a")), ff()},
      {mk(kind::STRING_LEQ, str("ab"), str("b")), tt()},
      {mk(kind::STRING_LEQ, str("a"), str("a")), tt()},
      {mk(kind::STRING_PREFIX, str("ab"), str("abc")), tt()},
      {mk(kind::STRING_PREFIX, str("abc"), str("ab")), ff()},
      {mk(kind::STRING_SUFFIX, str("bc"), str("abc")), tt()},
      {mk(kind::STRING_SUFFIX, str("ab"), str("abc")), ff()},
      {mk(kind::STRING_ITOS, num(42)), str("42")},
      {mk(kind::STRING_ITOS, num(0)), str("0")},
      {mk(kind::STRING_ITOS, num(-1)), str("")},
      {mk(kind::STRING_STOI, str("007")), num(7)},
      {mk(kind::STRING_STOI, str("")), num(-1)},
      {mk(kind::STRING_STOI, str("-1")), num(-1)},
      {mk(kind::STRING_STOI, str("1a")), num(-1)},
      {mk(kind::STRING_TO_CODE, str("a")), num(97)},
      {mk(kind::STRING_TO_CODE, str("ab")), num(-1)},
      {mk(kind::STRING_TO_CODE, str("")), num(-1)},
      {mk(kind::STRING_FROM_CODE, num(196607)), codePoint(196607)},
      {mk(kind::STRING_FROM_CODE, num(196608)), str("")},
      {mk(kind::STRING_FROM_CODE, num(-1)), str("")},
      {mk(kind::STRING_TO_LOWER, str("AbC1")), str("abc1")},
      {mk(kind::STRING_TO_LOWER, codePoint(196)), codePoint(196)},
      {mk(kind::STRING_TO_UPPER, str("aBc@[`{")), str("ABC@[`{")},
      {mk(kind::STRING_REV, str("abc")), str("cba")},
      {mk(kind::SEQ_NTH, str("abc"), num(1)), num(98)},
      {mk(kind::SEQ_NTH, str("abc"), num(3)), num(-1)},
      {mk(kind::SEQ_NTH, str("abc"), num(-1)), num(-1)},
  };
  for (const auto& [t, expected] : cases)
  {
    expectValue(t, expected);
  }
  // The alphabet of the evaluator bounds str.from_code.
  Evaluator small(nullptr, 256);
  EXPECT_EQ(small.eval(mk(kind::STRING_FROM_CODE, num(255)), {}, {}),
            codePoint(255));
  EXPECT_EQ(small.eval(mk(kind::STRING_FROM_CODE, num(256)), {}, {}), str(""));
}

TEST_F(EvaluatorTest, Substitutions)
{
  Node x = d_nm->mkVar("x", d_nm->integerType(), false);
  Node y = d_nm->mkVar("y", d_nm->integerType(), false);
  Node xp1 = mk(kind::ADD, x, num(1));
  // A free variable, and a term over it, have no value.
  EXPECT_TRUE(d_eval.eval(x, {}, {}).isNull());
  EXPECT_TRUE(d_eval.eval(xp1, {}, {}).isNull());
  EXPECT_TRUE(d_eval.eval(xp1, {y}, {num(3)}).isNull());
  EXPECT_EQ(d_eval.eval(xp1, {x}, {num(5)}), num(6));
  // The first occurrence of a variable counts.
  EXPECT_EQ(d_eval.eval(xp1, {x, x}, {num(5), num(7)}), num(6));
  // A variable mapped to a variable has no value.
  EXPECT_TRUE(d_eval.eval(x, {x}, {y}).isNull());
  // Values are taken as given: a term value is not evaluated further.
  EXPECT_TRUE(d_eval.eval(x, {x}, {mk(kind::ADD, num(1), num(1))}).isNull());

  // A compound term in args has no effect; in visited it stands for a value.
  Node f = d_nm->mkVar(
      "f", d_nm->mkFunctionType(d_nm->integerType(), d_nm->integerType()),
      false);
  Node fx = mk(kind::APPLY_UF, f, x);
  Node t = mk(kind::ADD, fx, num(1));
  EXPECT_TRUE(d_eval.eval(t, {fx}, {num(5)}).isNull());
  std::unordered_map<Node, Node> visited{{fx, num(5)}};
  EXPECT_EQ(d_eval.eval(t, {}, {}, visited), num(6));
  // The walk does not look inside a mapped subterm.
  std::unordered_map<Node, Node> deep{{fx, mk(kind::MULT, y, num(2))}};
  EXPECT_EQ(d_eval.eval(t, {y}, {num(4)}, deep), num(9));
  EXPECT_TRUE(d_eval.eval(t, {x}, {num(4)}, deep).isNull());

  // Integer and real results keep their type.
  Node r = d_nm->mkVar("r", d_nm->realType(), false);
  EXPECT_EQ(d_eval.eval(mk(kind::MULT, r, num(2)), {r}, {real(1, 2)}),
            real(1, 1));
  // Independent calls: the same term under different substitutions.
  EXPECT_EQ(d_eval.eval(xp1, {x}, {num(1)}), num(2));
  EXPECT_EQ(d_eval.eval(xp1, {x}, {num(2)}), num(3));

  // An application of an uninterpreted function has no value.
  EXPECT_TRUE(d_eval.eval(fx, {x}, {num(1)}).isNull());
  // Bound variables are looked up like any other variable.
  Node b = NodeManager::mkBoundVar("b", d_nm->integerType());
  EXPECT_EQ(d_eval.eval(mk(kind::ADD, b, b), {b}, {num(2)}), num(4));
}

TEST_F(EvaluatorTest, SharedAndDeepTerms)
{
  // A term with 2^60 paths but 61 distinct subterms.
  Node x = d_nm->mkVar("x", d_nm->integerType(), false);
  Node t = x;
  for (int i = 0; i < 60; ++i)
  {
    t = mk(kind::SUB, t, t);
  }
  EXPECT_EQ(d_eval.eval(t, {x}, {num(3)}), num(0));

  Node deep = x;
  for (int i = 0; i < 100000; ++i)
  {
    deep = mk(kind::ADD, deep, num(1));
  }
  EXPECT_EQ(d_eval.eval(deep, {x}, {num(1)}), num(100001));
  EXPECT_TRUE(d_eval.eval(deep, {}, {}).isNull());
}

}  // namespace
}  // namespace quzo::internal::theory
