/*
 * Differential test of the evaluator against z3: random ground terms over
 * integers, bit-vectors and strings are built together with their SMT-LIB
 * text; for each term t with value v, z3 must find (distinct t v)
 * unsatisfiable. Skipped when z3 is not installed.
 *
 * Partial operators are only applied to nonzero divisors here (their value at
 * zero is unspecified in SMT-LIB, so z3 cannot confirm it); the table tests
 * cover the other cases.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/z3_oracle.h"
#include "expr/node_manager.h"
#include "theory/evaluator.h"
#include "theory/evaluator_test_helper.h"

namespace quzo::internal::theory
{
namespace
{

using quzo::internal::test::runZ3;

/** A term and its SMT-LIB text. */
struct Term
{
  Node node;
  std::string text;
};

/** The SMT-LIB text of a constant that the evaluator returned. */
std::string printConstant(TNode c)
{
  switch (c.getKind())
  {
    case kind::CONST_BOOLEAN:
      return c.getConst<bool>() ? "true" : "false";
    case kind::CONST_INTEGER:
    {
      Integer i = c.getConst<Rational>().getNumerator();
      return i.isNegative() ? "(- " + (-i).toString() + ")" : i.toString();
    }
    case kind::CONST_BITVECTOR:
    {
      const BitVector& b = c.getConst<BitVector>();
      return "(_ bv" + b.getValue().toString() + " " +
             std::to_string(b.getSize()) + ")";
    }
    case kind::CONST_STRING:
    {
      std::ostringstream out;
      out << '"';
      for (unsigned cp : c.getConst<String>().getVec())
      {
        if (cp >= 32 && cp <= 126 && cp != '"' && cp != '\\')
        {
          out << static_cast<char>(cp);
        }
        else
        {
          out << "\\u{" << std::hex << cp << std::dec << "}";
        }
      }
      out << '"';
      return out.str();
    }
    default:
      return "";
  }
}

/**
 * Random ground terms. Integer-valued operators of strings and bit-vectors
 * only appear below Boolean, bit-vector or string operators: the type of such
 * a term is not needed for its value there.
 */
class Generator : public test::TermMaker
{
 public:
  explicit Generator(uint32_t seed) : d_rng(seed) {}

  uint32_t pick(uint32_t n) { return d_rng() % n; }

  Term integer(int depth, bool pureArith)
  {
    uint32_t choice = depth <= 0 ? 0 : pick(pureArith ? 9 : 14);
    switch (choice)
    {
      case 0:
      {
        int64_t v = static_cast<int64_t>(pick(21)) - 10;
        if (pick(20) == 0)
        {
          Integer b = Integer(2).pow(64 + pick(20)) * (pick(2) ? 1 : -1);
          return {d_nm->mkConstInt(Rational(b)), printInt(b)};
        }
        return {num(v), printInt(Integer(v))};
      }
      case 1:
        return nary(kind::ADD, "+", depth, pureArith);
      case 2:
        return nary(kind::MULT, "*", depth, pureArith);
      case 3:
        return binary(kind::SUB, "-", depth, pureArith);
      case 4:
        return unary(kind::NEG, "-", depth, pureArith);
      case 5:
        return unary(kind::ABS, "abs", depth, pureArith);
      case 6:
      case 7:
      {
        // div and mod by a nonzero constant divisor.
        Term a = integer(depth - 1, pureArith);
        int64_t d = static_cast<int64_t>(pick(9)) - 4;
        if (d == 0) d = 3;
        bool isDiv = choice == 6;
        Node n = mk(isDiv ? kind::INTS_DIVISION : kind::INTS_MODULUS, a.node,
                    num(d));
        return {n, "(" + std::string(isDiv ? "div " : "mod ") + a.text + " " +
                       printInt(Integer(d)) + ")"};
      }
      case 8:
      {
        Term c = boolean(depth - 1, pureArith);
        Term a = integer(depth - 1, pureArith);
        Term b = integer(depth - 1, pureArith);
        return {mk(kind::ITE, c.node, a.node, b.node),
                "(ite " + c.text + " " + a.text + " " + b.text + ")"};
      }
      case 9:
        return unary(kind::STRING_LENGTH, "str.len", depth, false, 's');
      case 10:
      {
        Term s = string(depth - 1);
        Term t = string(depth - 1);
        Term i = integer(depth - 1, false);
        return {mk(kind::STRING_INDEXOF, s.node, t.node, i.node),
                "(str.indexof " + s.text + " " + t.text + " " + i.text + ")"};
      }
      case 11:
        return unary(kind::STRING_STOI, "str.to_int", depth, false, 's');
      case 12:
        return unary(kind::STRING_TO_CODE, "str.to_code", depth, false, 's');
      default:
      {
        Term b = bitvector(depth - 1, 1 + pick(8));
        return {mk(kind::BITVECTOR_TO_NAT, b.node), "(bv2nat " + b.text + ")"};
      }
    }
  }

  Term boolean(int depth, bool pureArith)
  {
    uint32_t choice = depth <= 0 ? pick(2) : pick(pureArith ? 9 : 17);
    switch (choice)
    {
      case 0:
        return {tt(), "true"};
      case 1:
        return {ff(), "false"};
      case 2:
        return unaryB(kind::NOT, "not", depth, pureArith);
      case 3:
        return naryB(kind::AND, "and", depth, pureArith);
      case 4:
        return naryB(kind::OR, "or", depth, pureArith);
      case 5:
        return naryB(kind::XOR, "xor", depth, 2, pureArith);
      case 6:
        return intRel(kind::LT, "<", depth, pureArith);
      case 7:
        return intRel(kind::LEQ, "<=", depth, pureArith);
      case 8:
        return intRel(kind::EQUAL, "=", depth, pureArith);
      case 9:
        return intRel(kind::GEQ, ">=", depth, false);
      case 10:
      {
        static const std::pair<Kind, const char*> rels[] = {
            {kind::BITVECTOR_ULT, "bvult"},
            {kind::BITVECTOR_ULE, "bvule"},
            {kind::BITVECTOR_UGT, "bvugt"},
            {kind::BITVECTOR_UGE, "bvuge"},
            {kind::BITVECTOR_SLT, "bvslt"},
            {kind::BITVECTOR_SLE, "bvsle"},
            {kind::BITVECTOR_SGT, "bvsgt"},
            {kind::BITVECTOR_SGE, "bvsge"},
            {kind::EQUAL, "="}};
        auto [k, name] = rels[pick(9)];
        uint32_t w = width();
        Term a = bitvector(depth - 1, w);
        Term b = bitvector(depth - 1, w);
        return {mk(k, a.node, b.node),
                "(" + std::string(name) + " " + a.text + " " + b.text + ")"};
      }
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
      {
        static const std::pair<Kind, const char*> rels[] = {
            {kind::STRING_CONTAINS, "str.contains"},
            {kind::STRING_PREFIX, "str.prefixof"},
            {kind::STRING_SUFFIX, "str.suffixof"},
            {kind::STRING_LEQ, "str.<="},
            {kind::EQUAL, "="}};
        auto [k, name] = rels[choice - 11];
        Term a = string(depth - 1);
        Term b = string(depth - 1);
        return {mk(k, a.node, b.node),
                "(" + std::string(name) + " " + a.text + " " + b.text + ")"};
      }
      default:
      {
        Term a = boolean(depth - 1, pureArith);
        Term b = boolean(depth - 1, pureArith);
        return {mk(kind::EQUAL, a.node, b.node),
                "(= " + a.text + " " + b.text + ")"};
      }
    }
  }

  uint32_t width()
  {
    static const uint32_t widths[] = {1, 2, 3, 4, 7, 8, 16, 64, 65};
    return widths[pick(9)];
  }

  Term bitvector(int depth, uint32_t w)
  {
    uint32_t choice = depth <= 0 ? 0 : pick(15);
    switch (choice)
    {
      case 0:
      {
        Integer v =
            w <= 20 ? Integer(uint64_t{pick(1u << w)})
                    : Integer(uint64_t{d_rng()}) * Integer(uint64_t{d_rng()});
        v = v.modByPow2(w);
        return {bv(w, v),
                "(_ bv" + v.toString() + " " + std::to_string(w) + ")"};
      }
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
      case 8:
      {
        static const std::pair<Kind, const char*> ops[] = {
            {kind::BITVECTOR_ADD, "bvadd"},   {kind::BITVECTOR_MULT, "bvmul"},
            {kind::BITVECTOR_AND, "bvand"},   {kind::BITVECTOR_OR, "bvor"},
            {kind::BITVECTOR_XOR, "bvxor"},   {kind::BITVECTOR_UDIV, "bvudiv"},
            {kind::BITVECTOR_UREM, "bvurem"}, {kind::BITVECTOR_SHL, "bvshl"},
        };
        auto [k, name] = ops[choice - 1];
        Term a = bitvector(depth - 1, w);
        Term b = bitvector(depth - 1, w);
        return {mk(k, a.node, b.node),
                "(" + std::string(name) + " " + a.text + " " + b.text + ")"};
      }
      case 9:
      {
        Term a = bitvector(depth - 1, w);
        Term b = bitvector(depth - 1, w);
        return {mk(kind::BITVECTOR_ASHR, a.node, b.node),
                "(bvashr " + a.text + " " + b.text + ")"};
      }
      case 10:
      {
        bool isNot = pick(2) == 0;
        Term a = bitvector(depth - 1, w);
        return {mk(isNot ? kind::BITVECTOR_NOT : kind::BITVECTOR_NEG, a.node),
                "(" + std::string(isNot ? "bvnot " : "bvneg ") + a.text + ")"};
      }
      case 11:
      {
        if (w == 1) return bitvector(depth, w);
        uint32_t hw = 1 + pick(w - 1);
        Term a = bitvector(depth - 1, hw);
        Term b = bitvector(depth - 1, w - hw);
        return {mk(kind::BITVECTOR_CONCAT, a.node, b.node),
                "(concat " + a.text + " " + b.text + ")"};
      }
      case 12:
      {
        uint32_t extra = pick(5);
        uint32_t low = pick(extra + 1);
        Term a = bitvector(depth - 1, w + extra);
        return {extract(w - 1 + low, low, a.node),
                "((_ extract " + std::to_string(w - 1 + low) + " " +
                    std::to_string(low) + ") " + a.text + ")"};
      }
      case 13:
      {
        if (w == 1) return bitvector(depth, w);
        uint32_t k = 1 + pick(w - 1);
        Term a = bitvector(depth - 1, w - k);
        bool sign = pick(2) == 0;
        return {sign ? signExtend(k, a.node) : zeroExtend(k, a.node),
                "((_ " + std::string(sign ? "sign_extend " : "zero_extend ") +
                    std::to_string(k) + ") " + a.text + ")"};
      }
      default:
      {
        Term i = integer(depth - 1, false);
        return {intToBv(w, i.node),
                "((_ int2bv " + std::to_string(w) + ") " + i.text + ")"};
      }
    }
  }

  Term string(int depth)
  {
    uint32_t choice = depth <= 0 ? 0 : pick(12);
    switch (choice)
    {
      case 0:
      {
        static const char* alphabet = "ab0";
        std::string s;
        for (uint32_t i = 0, n = pick(4); i < n; ++i)
        {
          s += alphabet[pick(3)];
        }
        return {str(s), "\"" + s + "\""};
      }
      case 1:
      {
        Term a = string(depth - 1);
        Term b = string(depth - 1);
        return {mk(kind::STRING_CONCAT, a.node, b.node),
                "(str.++ " + a.text + " " + b.text + ")"};
      }
      case 2:
      {
        Term s = string(depth - 1);
        Term i = integer(depth - 1, false);
        Term j = integer(depth - 1, false);
        return {mk(kind::STRING_SUBSTR, s.node, i.node, j.node),
                "(str.substr " + s.text + " " + i.text + " " + j.text + ")"};
      }
      case 3:
      {
        Term s = string(depth - 1);
        Term i = integer(depth - 1, false);
        return {mk(kind::STRING_CHARAT, s.node, i.node),
                "(str.at " + s.text + " " + i.text + ")"};
      }
      case 4:
      case 5:
      {
        bool all = choice == 5;
        Term s = string(depth - 1);
        Term t = string(depth - 1);
        Term u = string(depth - 1);
        return {mk(all ? kind::STRING_REPLACE_ALL : kind::STRING_REPLACE,
                   s.node, t.node, u.node),
                "(" + std::string(all ? "str.replace_all " : "str.replace ") +
                    s.text + " " + t.text + " " + u.text + ")"};
      }
      case 6:
      {
        Term i = integer(depth - 1, false);
        return {mk(kind::STRING_ITOS, i.node), "(str.from_int " + i.text + ")"};
      }
      case 7:
      {
        // Code points around the interesting bounds.
        Term i = integer(depth - 1, false);
        static const int64_t offsets[] = {0, 48, 97, 196607, 196608};
        int64_t off = offsets[pick(5)];
        Node n = mk(kind::ADD, i.node, num(off));
        return {
            mk(kind::STRING_FROM_CODE, n),
            "(str.from_code (+ " + i.text + " " + std::to_string(off) + "))"};
      }
      default:
      {
        Term c = boolean(depth - 1, false);
        Term a = string(depth - 1);
        Term b = string(depth - 1);
        return {mk(kind::ITE, c.node, a.node, b.node),
                "(ite " + c.text + " " + a.text + " " + b.text + ")"};
      }
    }
  }

 private:
  static std::string printInt(const Integer& i)
  {
    return i.isNegative() ? "(- " + (-i).toString() + ")" : i.toString();
  }

  Term unary(Kind k, const char* name, int depth, bool pureArith,
             char arg = 'i')
  {
    Term a = arg == 's' ? string(depth - 1) : integer(depth - 1, pureArith);
    return {mk(k, a.node), "(" + std::string(name) + " " + a.text + ")"};
  }

  Term binary(Kind k, const char* name, int depth, bool pureArith)
  {
    Term a = integer(depth - 1, pureArith);
    Term b = integer(depth - 1, pureArith);
    return {mk(k, a.node, b.node),
            "(" + std::string(name) + " " + a.text + " " + b.text + ")"};
  }

  Term nary(Kind k, const char* name, int depth, bool pureArith)
  {
    std::vector<Node> children;
    std::string text = "(" + std::string(name);
    for (uint32_t i = 0, n = 2 + pick(2); i < n; ++i)
    {
      Term a = integer(depth - 1, pureArith);
      children.push_back(a.node);
      text += " " + a.text;
    }
    return {mk(k, children), text + ")"};
  }

  Term unaryB(Kind k, const char* name, int depth, bool pureArith)
  {
    Term a = boolean(depth - 1, pureArith);
    return {mk(k, a.node), "(" + std::string(name) + " " + a.text + ")"};
  }

  Term naryB(Kind k, const char* name, int depth, bool pureArith)
  {
    return naryB(k, name, depth, 2 + pick(2), pureArith);
  }

  Term naryB(Kind k, const char* name, int depth, uint32_t n, bool pureArith)
  {
    std::vector<Node> children;
    std::string text = "(" + std::string(name);
    for (uint32_t i = 0; i < n; ++i)
    {
      Term a = boolean(depth - 1, pureArith);
      children.push_back(a.node);
      text += " " + a.text;
    }
    return {mk(k, children), text + ")"};
  }

  Term intRel(Kind k, const char* name, int depth, bool pureArith)
  {
    Term a = integer(depth - 1, pureArith);
    Term b = integer(depth - 1, pureArith);
    return {mk(k, a.node, b.node),
            "(" + std::string(name) + " " + a.text + " " + b.text + ")"};
  }

  std::mt19937 d_rng;
};

TEST(EvaluatorZ3Test, RandomGroundTermsAgreeWithZ3)
{
  Generator gen(20240611);
  Evaluator eval(nullptr);
  std::vector<std::string> texts;
  std::ostringstream script;
  script << "(set-logic ALL)\n";
  for (int i = 0; i < 1200; ++i)
  {
    Term t;
    switch (i % 4)
    {
      case 0:
        t = gen.integer(4, true);
        break;
      case 1:
        t = gen.boolean(4, false);
        break;
      case 2:
        t = gen.bitvector(4, gen.width());
        break;
      default:
        t = gen.string(4);
        break;
    }
    Node v = eval.eval(t.node, {}, {});
    ASSERT_FALSE(v.isNull()) << t.text;
    std::string vtext = printConstant(v);
    ASSERT_FALSE(vtext.empty()) << v;
    std::string query = "(distinct " + t.text + " " + vtext + ")";
    texts.push_back(query);
    script << "(push)(assert " << query << ")(check-sat)(pop)\n";
  }
  std::string output;
  QUZO_NEED_Z3();
  ASSERT_TRUE(runZ3(script.str(), output));
  std::istringstream lines(output);
  std::string line;
  size_t index = 0, unknown = 0;
  while (std::getline(lines, line))
  {
    ASSERT_LT(index, texts.size()) << "unexpected z3 output: " << line;
    if (line == "unknown")
    {
      ++unknown;
    }
    else
    {
      EXPECT_EQ(line, "unsat") << texts[index];
    }
    ++index;
  }
  EXPECT_EQ(index, texts.size()) << output.substr(0, 2000);
  EXPECT_LT(unknown, texts.size() / 100);
}

}  // namespace
}  // namespace quzo::internal::theory
