/*
 * The SMT-LIB printer's terms, types and constants: let binding of shared
 * subterms by the DAG threshold, the depth limit, symbol quoting, the rules
 * by kind, the constants of every theory, and deep terms.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/abstract_type.h"
#include "expr/array_store_all.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/project_op.h"
#include "expr/sequence.h"
#include "expr/skolem_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/io_utils.h"
#include "printer/let_binding.h"
#include "printer/smt2/smt2_printer.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floatingpoint.h"
#include "util/rational.h"
#include "util/roundingmode.h"
#include "util/string.h"

namespace quzo::internal
{
namespace
{

using options::ioutils::applyBvPrintConstsAsIndexedSymbols;
using options::ioutils::applyDagThresh;
using options::ioutils::applyFlattenHOChains;
using options::ioutils::applyNodeDepth;
using options::ioutils::applyPrintArithLitToken;
using options::ioutils::applyPrintSkolemDefinitions;

class Smt2TermPrinterTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    d_bool = d_nm->booleanType();
    d_u = d_nm->mkSort("U");
    d_x = d_nm->mkVar("x", d_int, false);
    d_y = d_nm->mkVar("y", d_int, false);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({d_int, d_int}, d_int), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(d_int, d_int), false);
    d_p = d_nm->mkVar("p", d_nm->mkFunctionType(d_int, d_bool), false);
  }

  Node app(const Node& fn, const std::vector<Node>& args)
  {
    std::vector<Node> children{fn};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm->mkNode(kind::APPLY_UF, children);
  }

  /** n as printed on an SMT-LIB stream with the DAG threshold and depth. */
  static std::string print(TNode n, int64_t dag = 1, int64_t depth = -1)
  {
    std::stringstream ss;
    options::ioutils::applyOutputLanguage(ss, Language::LANG_SMTLIB_V2_6);
    applyDagThresh(ss, dag);
    applyNodeDepth(ss, depth);
    ss << n;
    return ss.str();
  }

  NodeManager* d_nm;
  TypeNode d_int, d_bool, d_u;
  Node d_x, d_y, d_f, d_g, d_p;
};

TEST_F(Smt2TermPrinterTest, SharedSubtermsAreLetBoundByTheDagThreshold)
{
  Node gx = app(d_g, {d_x});
  Node fgg = app(d_f, {gx, gx});
  EXPECT_EQ(print(fgg), "(let ((_let_1 (g x))) (f _let_1 _let_1))");
  EXPECT_EQ(print(fgg, 0), "(f (g x) (g x))");
  // With threshold 2 a subterm must occur three times.
  EXPECT_EQ(print(fgg, 2), "(f (g x) (g x))");
  Node thrice = d_nm->mkNode(kind::ADD, {gx, gx, gx});
  EXPECT_EQ(print(thrice, 2), "(let ((_let_1 (g x))) (+ _let_1 _let_1 _let_1))");
  // Innermost shared terms come first; a definition uses earlier ones.
  Node ggx = app(d_g, {gx});
  Node h = app(d_f, {ggx, d_nm->mkNode(kind::ADD, ggx, gx)});
  EXPECT_EQ(print(h),
            "(let ((_let_1 (g x))) (let ((_let_2 (g _let_1))) "
            "(f _let_2 (+ _let_2 _let_1))))");
  // Leaves are never bound.
  EXPECT_EQ(print(app(d_f, {d_x, d_x})), "(f x x)");
}

TEST_F(Smt2TermPrinterTest, LetVariablesNeverCaptureASymbolOfTheTerm)
{
  // A symbol named like a let variable keeps its meaning: the let
  // variables take a prefix that no symbol of the term begins with.
  Node let1 = d_nm->mkVar("_let_1", d_int, false);
  Node let2 = d_nm->mkVar("__let_2", d_int, false);
  Node other = d_nm->mkVar("my_let_1", d_int, false);
  Node gx = app(d_g, {d_x});
  Node v = NodeManager::mkBoundVar("_let_1", d_int);
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, v);
  Node boundBody = app(d_p, {d_nm->mkNode(kind::ADD, {gx, gx, v})});
  struct Case
  {
    Node term;
    const char* text;
  };
  std::vector<Case> cases = {
      {d_nm->mkNode(kind::ADD, {gx, gx, let1}),
       "(let ((__let_1 (g x))) (+ __let_1 __let_1 _let_1))"},
      {d_nm->mkNode(kind::ADD, {gx, gx, let1, let2}),
       "(let ((___let_1 (g x))) (+ ___let_1 ___let_1 _let_1 __let_2))"},
      // A name that only contains the prefix does not clash.
      {d_nm->mkNode(kind::ADD, {gx, gx, other}),
       "(let ((_let_1 (g x))) (+ _let_1 _let_1 my_let_1))"},
      // A symbol inside a binder counts, for the lets outside it too.
      {d_nm->mkNode(kind::AND,
                    {d_nm->mkNode(kind::FORALL, bvl, boundBody),
                     app(d_p, {gx}),
                     app(d_p, {gx})}),
       "(let ((__let_1 (p (g x)))) (and (forall ((_let_1 Int)) (let "
       "((__let_1 (g x))) (p (+ __let_1 __let_1 _let_1)))) __let_1 "
       "__let_1))"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(print(c.term), c.text);
  }
}

TEST_F(Smt2TermPrinterTest, CallerBindingWithAndWithoutTheTopTerm)
{
  Node gx = app(d_g, {d_x});
  Node fgg = app(d_f, {gx, gx});
  LetBinding lb("_let_", 2);
  std::vector<Node> letList;
  lb.letify(app(d_f, {fgg, fgg}), letList);
  ASSERT_EQ(letList.size(), 2u);
  const Printer* p = Printer::getPrinter(Language::LANG_SMTLIB_V2_6);
  std::stringstream top, noTop;
  p->toStream(top, fgg, &lb, true);
  p->toStream(noTop, fgg, &lb, false);
  EXPECT_EQ(top.str(), "_let_2");
  EXPECT_EQ(noTop.str(), "(f _let_1 _let_1)");
  lb.popScope();
}

TEST_F(Smt2TermPrinterTest, DepthLimitCutsApplicationsButNotLeaves)
{
  Node a = d_nm->mkNode(kind::LT, d_x, d_y);
  Node conj = d_nm->mkNode(kind::AND, a, d_nm->mkNode(kind::NOT, a));
  EXPECT_EQ(print(conj, 0, 0), "(and (...))");
  EXPECT_EQ(print(conj, 0, 1), "(and (< (...)) (not (...)))");
  EXPECT_EQ(print(conj, 0, 2), "(and (< x y) (not (< (...))))");
  EXPECT_EQ(print(d_x, 0, 0), "x");
  EXPECT_EQ(print(d_nm->mkConstInt(Rational(7)), 0, 0), "7");
  // The operator of an application is cut too.
  EXPECT_EQ(print(app(d_g, {d_x}), 0, 0), "((...) (...))");
}

TEST_F(Smt2TermPrinterTest, SymbolsAndUnnamedVariables)
{
  struct Case
  {
    Node n;
    std::string expected;
  };
  Node unnamedVar = NodeManager::mkVar(d_int);
  Node unnamedBound = NodeManager::mkBoundVar(d_int);
  std::vector<Case> cases = {
      {d_nm->mkVar("a b", d_int, false), "|a b|"},
      {d_nm->mkVar("", d_int, false), "||"},
      {d_nm->mkVar("|q|", d_int, false), "|q|"},
      {d_nm->mkVar("1x", d_int, false), "|1x|"},
      {d_nm->mkVar("a|b", d_int, false), "|a_b|"},
      {unnamedVar, "var_" + std::to_string(unnamedVar.getId())},
      {unnamedBound,
       "BOUND_VARIABLE_" + std::to_string(unnamedBound.getId())},
      {d_nm->mkSort("S T").toNode(), "|S T|"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(print(c.n), c.expected);
  }
}

TEST_F(Smt2TermPrinterTest, OperatorNamesByKind)
{
  Node s = d_nm->mkVar("s", d_nm->stringType(), false);
  Node q = d_nm->mkVar("q", d_nm->mkSequenceType(d_int), false);
  struct Case
  {
    Node n;
    std::string expected;
  };
  std::vector<Case> cases = {
      {d_nm->mkNode(kind::NEG, d_x), "(- x)"},
      {d_nm->mkNode(kind::SUB, d_x, d_y), "(- x y)"},
      {d_nm->mkNode(kind::STRING_LENGTH, s), "(str.len s)"},
      {d_nm->mkNode(kind::STRING_LENGTH, q), "(seq.len q)"},
      {d_nm->mkNode(kind::STRING_CONCAT, q, q), "(seq.++ q q)"},
      {d_nm->mkNode(kind::STRING_IN_REGEXP,
                    s,
                    d_nm->mkNode(kind::REGEXP_ALLCHAR)),
       "(str.in_re s re.allchar)"},
      {d_nm->mkNode(kind::PI), "real.pi"},
      {d_nm->mkNode(kind::IMPLIES, d_nm->mkConst(true), d_nm->mkConst(false)),
       "(=> true false)"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(print(c.n, 0), c.expected);
  }
  EXPECT_EQ(printer::smt2::Smt2Printer::smtKindString(kind::SELECTOR_TYPE),
            "SELECTOR_TYPE");
}

TEST_F(Smt2TermPrinterTest, HigherOrderApplications)
{
  Node a = d_nm->mkNode(kind::HO_APPLY, d_f, d_x);
  Node ab = d_nm->mkNode(kind::HO_APPLY, a, d_y);
  EXPECT_EQ(print(ab, 0), "(@ (@ f x) y)");
  std::stringstream ss;
  applyDagThresh(ss, 0);
  applyFlattenHOChains(ss, true);
  ss << ab;
  EXPECT_EQ(ss.str(), "(f x y)");
  // An application of a lambda prints as a chain of "@".
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node lam = d_nm->mkNode(kind::LAMBDA,
                          d_nm->mkNode(kind::BOUND_VAR_LIST, v),
                          d_nm->mkNode(kind::ADD, v, v));
  Node applied = d_nm->mkNode(kind::APPLY_UF, lam, d_x);
  EXPECT_EQ(print(applied, 0), "(@ (lambda ((v Int)) (+ v v)) x)");
}

TEST_F(Smt2TermPrinterTest, BindersAnnotationsAndTheirOwnLetScope)
{
  Node v = NodeManager::mkBoundVar("v", d_int);
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, v);
  Node gv = app(d_g, {v});
  Node body = app(d_p, {app(d_f, {gv, gv})});
  Node pat = d_nm->mkNode(kind::INST_PATTERN, gv);
  Node ipl = d_nm->mkNode(kind::INST_PATTERN_LIST, pat);
  Node q = d_nm->mkNode(kind::FORALL, bvl, app(d_p, {gv}), ipl);
  EXPECT_EQ(print(q, 0), "(forall ((v Int)) (! (p (g v)) :pattern ((g v))))");
  // The body is let-bound inside the binder, numbered from 1 again; the
  // shared x-term outside gets its own binding.
  Node gx = app(d_g, {d_x});
  Node q2 = d_nm->mkNode(kind::FORALL, bvl, body);
  Node outer = d_nm->mkNode(kind::AND, {q2, app(d_p, {gx}), app(d_p, {gx})});
  EXPECT_EQ(print(outer),
            "(let ((_let_1 (p (g x)))) (and (forall ((v Int)) (let ((_let_1 "
            "(g v))) (p (f _let_1 _let_1)))) _let_1 _let_1))");
  // An attribute with a string key prints; one with another key does not
  // make the body annotated.
  Node key = d_nm->mkConst(String("qid"));
  Node attr = d_nm->mkNode(kind::INST_ATTRIBUTE, key, d_x);
  Node qa = d_nm->mkNode(kind::EXISTS,
                         bvl,
                         app(d_p, {v}),
                         d_nm->mkNode(kind::INST_PATTERN_LIST, attr));
  EXPECT_EQ(print(qa, 0), "(exists ((v Int)) (! (p v) :qid x))");
  Node badAttr = d_nm->mkNode(kind::INST_ATTRIBUTE, d_x);
  Node qb = d_nm->mkNode(kind::EXISTS,
                         bvl,
                         app(d_p, {v}),
                         d_nm->mkNode(kind::INST_PATTERN_LIST, badAttr));
  EXPECT_EQ(print(qb, 0), "(exists ((v Int)) (p v))");
}

TEST_F(Smt2TermPrinterTest, SkolemsByTheirDefinitions)
{
  Node gx = app(d_g, {d_x});
  Node k = SkolemManager::mkPurifySkolem(gx);
  std::string name = print(k);
  EXPECT_EQ(name.substr(0, 8), "@purify_");
  std::stringstream defs;
  applyPrintSkolemDefinitions(defs, true);
  defs << d_nm->mkNode(kind::ADD, k, d_x);
  EXPECT_EQ(defs.str(), "(+ (@purify (g x)) x)");
}

TEST_F(Smt2TermPrinterTest, SexpressionsAndSortApplications)
{
  EXPECT_EQ(print(d_nm->mkNode(kind::SEXPR, std::vector<Node>{}), 0), "");
  EXPECT_EQ(print(d_nm->mkNode(kind::SEXPR, d_x, d_y), 0), "(x y)");
  TypeNode arr = d_nm->mkArrayType(d_int, d_nm->mkBitVectorType(8));
  EXPECT_EQ(print(arr.toNode()), "(Array Int (_ BitVec 8))");
  TypeNode fn = d_nm->mkFunctionType({d_int, d_u}, d_bool);
  EXPECT_EQ(print(fn.toNode()), "(-> Int U Bool)");
  TypeNode fp = d_nm->mkFloatingPointType(5, 11);
  EXPECT_EQ(print(fp.toNode()), "(_ FloatingPoint 5 11)");
  // A sort is never let-bound, even with shared components.
  TypeNode shared = d_nm->mkArrayType(arr, arr);
  std::stringstream ss;
  applyDagThresh(ss, 1);
  ss << shared;
  EXPECT_EQ(ss.str(), "(Array (Array Int (_ BitVec 8)) (Array Int (_ BitVec 8)))");
}

TEST_F(Smt2TermPrinterTest, DatatypeTermsTuplesAndNullables)
{
  DType list("Lst");
  auto nil = std::make_shared<DTypeConstructor>("nil");
  auto cons = std::make_shared<DTypeConstructor>("cons");
  cons->addSelector("head", d_int);
  cons->addSelectorSelf("tail");
  list.addConstructor(nil);
  list.addConstructor(cons);
  TypeNode lt = d_nm->mkDatatypeType(list);
  const DType& dt = lt.getDType();
  Node nilT = d_nm->mkNode(kind::APPLY_CONSTRUCTOR, dt[0].getConstructor());
  Node consT = d_nm->mkNode(
      kind::APPLY_CONSTRUCTOR, {dt[1].getConstructor(), d_x, nilT});
  Node l = d_nm->mkVar("l", lt, false);
  struct Case
  {
    Node n;
    std::string expected;
  };
  std::vector<Case> cases = {
      {lt.toNode(), "Lst"},
      {nilT, "nil"},
      {consT, "(cons x nil)"},
      {d_nm->mkNode(kind::APPLY_SELECTOR, dt[1][0].getSelector(), l),
       "(head l)"},
      {d_nm->mkNode(kind::APPLY_TESTER, dt[1].getTester(), l),
       "((_ is cons) l)"},
      {d_nm->mkNode(kind::APPLY_UPDATER, {dt[1][0].getUpdater(), l, d_x}),
       "((_ update head) l x)"},
  };
  Node h = NodeManager::mkBoundVar("h", d_int);
  Node tl = NodeManager::mkBoundVar("tl", lt);
  Node consPat =
      d_nm->mkNode(kind::APPLY_CONSTRUCTOR, {dt[1].getConstructor(), h, tl});
  Node match = d_nm->mkNode(
      kind::MATCH,
      {l,
       d_nm->mkNode(kind::MATCH_CASE, nilT, d_x),
       d_nm->mkNode(kind::MATCH_BIND_CASE,
                    {d_nm->mkNode(kind::BOUND_VAR_LIST, h, tl), consPat, h})});
  cases.push_back({match, "(match l ((nil x) ((cons h tl) h)))"});
  TypeNode tup = d_nm->mkTupleType({d_int, d_bool});
  const DType& tdt = tup.getDType();
  Node t = d_nm->mkVar("t", tup, false);
  cases.push_back({tup.toNode(), "(Tuple Int Bool)"});
  cases.push_back({d_nm->mkTupleType({}).toNode(), "UnitTuple"});
  cases.push_back({d_nm->mkNode(kind::APPLY_CONSTRUCTOR,
                                {tdt[0].getConstructor(),
                                 d_x,
                                 d_nm->mkConst(true)}),
                   "(tuple x true)"});
  cases.push_back(
      {d_nm->mkNode(kind::APPLY_SELECTOR, tdt[0][1].getSelector(), t),
       "((_ tuple.select 1) t)"});
  cases.push_back({d_nm->mkNode(kind::APPLY_UPDATER,
                                {tdt[0][0].getUpdater(), t, d_y}),
                   "((_ tuple.update 0) t y)"});
  TypeNode nt = d_nm->mkNullableType(d_int);
  const DType& ndt = nt.getDType();
  Node nv = d_nm->mkVar("n", nt, false);
  cases.push_back({nt.toNode(), "(Nullable Int)"});
  cases.push_back(
      {d_nm->mkNode(kind::APPLY_CONSTRUCTOR, ndt[0].getConstructor()),
       "(as nullable.null (Nullable Int))"});
  cases.push_back(
      {d_nm->mkNode(kind::APPLY_CONSTRUCTOR, ndt[1].getConstructor(), d_x),
       "(nullable.some x)"});
  cases.push_back(
      {d_nm->mkNode(kind::APPLY_SELECTOR, ndt[1][0].getSelector(), nv),
       "(nullable.val n)"});
  cases.push_back({d_nm->mkNode(kind::APPLY_TESTER, ndt[0].getTester(), nv),
                   "(nullable.is_null n)"});
  cases.push_back({d_nm->mkNode(kind::APPLY_TESTER, ndt[1].getTester(), nv),
                   "(nullable.is_some n)"});
  // A constructor of a parametric datatype carries its instantiated type.
  TypeNode param = d_nm->mkSort("T");
  DType box("Box", {param});
  auto mt = std::make_shared<DTypeConstructor>("empty");
  auto full = std::make_shared<DTypeConstructor>("full");
  full->addSelector("val", param);
  box.addConstructor(mt);
  box.addConstructor(full);
  TypeNode boxInt = d_nm->mkDatatypeType(box).instantiate({d_int});
  const DType& bdt = boxInt.getDType();
  cases.push_back({d_nm->mkNode(kind::APPLY_CONSTRUCTOR,
                                bdt[0].getInstantiatedConstructor(boxInt)),
                   "(as empty (Box Int))"});
  cases.push_back({boxInt.toNode(), "(Box Int)"});
  for (const Case& c : cases)
  {
    EXPECT_EQ(print(c.n, 0), c.expected);
  }
}

TEST_F(Smt2TermPrinterTest, ArithmeticConstantsAndTheLiteralToken)
{
  struct Case
  {
    Node n;
    std::string plain;
    std::string token;
  };
  std::vector<Case> cases = {
      {d_nm->mkConstInt(Rational(5)), "5", "5"},
      {d_nm->mkConstInt(Rational(-5)), "(- 5)", "-5"},
      {d_nm->mkConstReal(Rational(5)), "5.0", "5/1"},
      {d_nm->mkConstReal(Rational(-5)), "(- 5.0)", "-5/1"},
      {d_nm->mkConstReal(Rational(1, 3)), "(/ 1 3)", "1/3"},
      {d_nm->mkConstReal(Rational(-1, 3)), "(/ (- 1) 3)", "-1/3"},
      {d_nm->mkConstInt(Rational(Integer("123456789012345678901234567890"))),
       "123456789012345678901234567890",
       "123456789012345678901234567890"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(print(c.n), c.plain);
    std::stringstream ss;
    applyPrintArithLitToken(ss, true);
    ss << c.n;
    EXPECT_EQ(ss.str(), c.token);
  }
}

TEST_F(Smt2TermPrinterTest, ConstantsOfEveryTheory)
{
  TypeNode arr = d_nm->mkArrayType(d_int, d_int);
  TypeNode seqInt = d_nm->mkSequenceType(d_int);
  struct Case
  {
    Node n;
    std::string expected;
  };
  std::vector<Case> cases = {
      {d_nm->mkConst(true), "true"},
      {d_nm->mkConst(BitVector(4, 5u)), "#b0101"},
      {d_nm->mkConst(String("a\"b")), "\"a\"\"b\""},
      {d_nm->mkConst(String("a\\b")), "\"a\\u{5c}b\""},
      {d_nm->mkConst(String(std::vector<unsigned>{0xe9})), "\"\\u{e9}\""},
      {d_nm->mkConst(Sequence(d_int, {})), "(as seq.empty (Seq Int))"},
      {d_nm->mkConst(Sequence(d_int, {d_nm->mkConstInt(Rational(1))})),
       "(seq.unit 1)"},
      {d_nm->mkConst(UninterpretedSortValue(d_u, Integer(0))),
       "(as @U_0 U)"},
      {d_nm->mkConst(ArrayStoreAll(arr, d_nm->mkConstInt(Rational(0)))),
       "((as const (Array Int Int)) 0)"},
      {d_nm->mkConst(EmptySet(d_nm->mkSetType(d_int))),
       "(as set.empty (Set Int))"},
      {d_nm->mkConst(FiniteFieldValue(Integer(3), Integer(7))), "#f3m7"},
      {d_nm->mkConst(FloatingPoint(2, 3, BitVector(5, 0b10110u))),
       "(fp #b1 #b01 #b10)"},
      {d_nm->mkConst(RoundingMode::ROUND_TOWARD_ZERO), "roundTowardZero"},
      {d_nm->mkConst(BitVectorExtract(7, 0)), "(_ extract 7 0)"},
      {d_nm->mkConst(kind::TUPLE_PROJECT_OP, ProjectOp(std::vector<uint32_t>{})), "tuple.project"},
      {d_nm->mkConst(kind::TUPLE_PROJECT_OP, ProjectOp(std::vector<uint32_t>{0, 2})),
       "(_ tuple.project 0 2)"},
      {d_nm->mkConst(AbstractType(kind::ABSTRACT_TYPE)), "?"},
      {d_nm->mkConst(AbstractType(kind::ARRAY_TYPE)), "?Array"},
      {seqInt.toNode(), "(Seq Int)"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(print(c.n), c.expected);
  }
  Node bv = d_nm->mkConst(BitVector(4, 5u));
  Node fp = d_nm->mkConst(FloatingPoint(2, 3, BitVector(5, 0b10110u)));
  std::stringstream ss;
  applyBvPrintConstsAsIndexedSymbols(ss, true);
  ss << bv << " " << fp;
  EXPECT_EQ(ss.str(), "(_ bv5 4) (fp (_ bv1 1) (_ bv1 2) (_ bv2 2))");
  // An indexed operator applied to its argument.
  Node b = d_nm->mkVar("b", d_nm->mkBitVectorType(8), false);
  EXPECT_EQ(print(d_nm->mkNode(kind::BITVECTOR_EXTRACT,
                               d_nm->mkConst(BitVectorExtract(3, 0)),
                               b)),
            "((_ extract 3 0) b)");
}

TEST_F(Smt2TermPrinterTest, DeepTermsPrintWithoutRecursion)
{
  Node t = d_x;
  for (int i = 0; i < 100000; ++i)
  {
    t = app(d_g, {t});
  }
  std::string s = print(t);
  EXPECT_EQ(s.size(), 100000 * 4 + 1);
  EXPECT_EQ(s.substr(0, 8), "(g (g (g");
  // A deep shared term is let-bound at every level without recursion.
  Node u = d_x;
  for (int i = 0; i < 100000; ++i)
  {
    u = d_nm->mkNode(kind::ADD, u, u);
  }
  std::string lets = print(u);
  EXPECT_EQ(lets.substr(0, 28), "(let ((_let_1 (+ x x))) (let");
  std::string last =
      "(let ((_let_99999 (+ _let_99998 _let_99998))) "
      "(+ _let_99999 _let_99999)";
  EXPECT_NE(lets.find(last), std::string::npos);
  EXPECT_EQ(lets.size(), lets.find(last) + last.size() + 99999);
}

}  // namespace
}  // namespace quzo::internal
