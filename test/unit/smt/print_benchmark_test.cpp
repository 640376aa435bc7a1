/*
 * Benchmark printing: which sorts, datatypes and symbols are declared, in
 * which order definitions come, and what is never declared.
 */
#include "smt/print_benchmark.h"

#include <gtest/gtest.h>

#include <sstream>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/io_utils.h"
#include "printer/printer.h"
#include "support/output.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

class PrintBenchmarkTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    d_bool = d_nm->booleanType();
  }

  /** The benchmark of the definitions and assertions. */
  std::string bench(const std::vector<Node>& defs,
                    const std::vector<Node>& assertions,
                    bool skolemDefs = false)
  {
    std::stringstream ss;
    options::ioutils::applyDagThresh(ss, 0);
    options::ioutils::applyPrintSkolemDefinitions(ss, skolemDefs);
    smt::PrintBenchmark pb(
        d_nm, Printer::getPrinter(Language::LANG_SMTLIB_V2_6), true);
    pb.printBenchmark(ss, "ALL", defs, assertions);
    return ss.str();
  }

  Node var(const std::string& name, const TypeNode& t)
  {
    return d_nm->mkVar(name, t, false);
  }

  NodeManager* d_nm;
  TypeNode d_int, d_bool;
};

TEST_F(PrintBenchmarkTest, NothingGivesTheLogicAndCheckSat)
{
  EXPECT_EQ(bench({}, {}), "(set-logic ALL)\n(check-sat)\n");
}

TEST_F(PrintBenchmarkTest, SortsAndSymbolsInOrderOfCreation)
{
  TypeNode u = d_nm->mkSort("U");
  Node f = var("f", d_nm->mkFunctionType(u, d_int));
  Node a = var("a", u);
  Node b = var("b", u);
  Node fa = d_nm->mkNode(kind::APPLY_UF, f, a);
  Node fb = d_nm->mkNode(kind::APPLY_UF, f, b);
  EXPECT_EQ(bench({}, {d_nm->mkNode(kind::LT, fb, fa)}),
            "(set-logic ALL)\n"
            "(declare-sort U 0)\n"
            "(declare-fun f (U) Int)\n"
            "(declare-fun a () U)\n"
            "(declare-fun b () U)\n"
            "(assert (< (f b) (f a)))\n"
            "(check-sat)\n");
}

TEST_F(PrintBenchmarkTest, DatatypesReachedTogetherAreDeclaredTogether)
{
  // D1 has a field of D2, which occurs in no term by itself.
  DType d2("D2");
  auto c2 = std::make_shared<DTypeConstructor>("c2");
  c2->addSelector("s2", d_int);
  d2.addConstructor(c2);
  TypeNode t2 = d_nm->mkDatatypeType(d2);
  DType d1("D1");
  auto c1 = std::make_shared<DTypeConstructor>("c1");
  c1->addSelector("s1", t2);
  d1.addConstructor(c1);
  TypeNode t1 = d_nm->mkDatatypeType(d1);
  Node x = var("x", t1);
  Node tup = var("t", d_nm->mkTupleType({d_int, d_bool}));
  const DType& dt1 = t1.getDType();
  Node isC1 = d_nm->mkNode(kind::APPLY_TESTER, dt1[0].getTester(), x);
  Node eq = d_nm->mkNode(kind::EQUAL, tup, tup);
  EXPECT_EQ(bench({}, {isC1, eq}),
            "(set-logic ALL)\n"
            "(declare-datatypes ((D1 0)(D2 0)) (((c1 (s1 D2)))((c2 (s2 "
            "Int)))))\n"
            "(declare-fun x () D1)\n"
            "(declare-fun t () (Tuple Int Bool))\n"
            "(assert ((_ is c1) x))\n"
            "(assert (= t t))\n"
            "(check-sat)\n");
}

TEST_F(PrintBenchmarkTest, ParametricDatatypesAndSortConstructors)
{
  TypeNode param = d_nm->mkSort("T");
  TypeNode unres = d_nm->mkUnresolvedDatatypeSort("Box", 1);
  DType box("Box", {param});
  auto mk = std::make_shared<DTypeConstructor>("box");
  mk->addSelector("val", param);
  mk->addSelector("next", d_nm->mkInstantiatedSort(unres, {param}));
  box.addConstructor(mk);
  TypeNode generic = d_nm->mkDatatypeType(box);
  TypeNode boxInt = generic.instantiate({d_int});
  TypeNode pair = d_nm->mkSortConstructor("Pair", 2, false);
  TypeNode pairIB = pair.instantiate({d_int, d_bool});
  Node b = var("b", boxInt);
  Node p = var("p", pairIB);
  std::string text = bench(
      {}, {d_nm->mkNode(kind::EQUAL, b, b), d_nm->mkNode(kind::EQUAL, p, p)});
  EXPECT_EQ(text,
            "(set-logic ALL)\n"
            "(declare-datatypes ((Box 1)) ((par (T)((box (val T) (next (Box "
            "T)))))))\n"
            "(declare-sort Pair 2)\n"
            "(declare-fun b () (Box Int))\n"
            "(declare-fun p () (Pair Int Bool))\n"
            "(assert (= b b))\n"
            "(assert (= p p))\n"
            "(check-sat)\n");
}

TEST_F(PrintBenchmarkTest, DefinitionsFollowWhatTheyUse)
{
  Node f = var("f", d_int);
  Node g = var("g", d_int);
  Node c = var("c", d_int);
  Node one = d_nm->mkConstInt(Rational(1));
  // f's body uses g, whose body uses the undefined c; f is listed first.
  Node defF = d_nm->mkNode(kind::EQUAL, f, d_nm->mkNode(kind::ADD, g, one));
  Node defG = d_nm->mkNode(kind::EQUAL, g, d_nm->mkNode(kind::ADD, c, one));
  Node a = d_nm->mkNode(kind::LT, f, c);
  EXPECT_EQ(bench({defF, defG}, {a}),
            "(set-logic ALL)\n"
            "(declare-fun c () Int)\n"
            "(define-fun g () Int (+ c 1))\n"
            "(define-fun f () Int (+ g 1))\n"
            "(assert (< f c))\n"
            "(check-sat)\n");
}

TEST_F(PrintBenchmarkTest, MutuallyRecursiveDefinitionsShareOneCommand)
{
  TypeNode fn = d_nm->mkFunctionType(d_int, d_bool);
  Node ev = var("ev", fn);
  Node od = var("od", fn);
  Node x = NodeManager::mkBoundVar("x", d_int);
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, x);
  Node evx = d_nm->mkNode(kind::APPLY_UF, ev, x);
  Node odx = d_nm->mkNode(kind::APPLY_UF, od, x);
  Node defEv = d_nm->mkNode(
      kind::FORALL, bvl, d_nm->mkNode(kind::EQUAL, evx, odx.notNode()));
  Node defOd = d_nm->mkNode(
      kind::FORALL, bvl, d_nm->mkNode(kind::EQUAL, odx, evx.notNode()));
  Node a = d_nm->mkNode(kind::APPLY_UF, ev, d_nm->mkConstInt(Rational(2)));
  EXPECT_EQ(bench({defEv, defOd}, {a}),
            "(set-logic ALL)\n"
            "(define-funs-rec ((ev ((x Int)) Bool) (od ((x Int)) Bool)) "
            "((not (od x)) (not (ev x))))\n"
            "(assert (ev 2))\n"
            "(check-sat)\n");
}

TEST_F(PrintBenchmarkTest, SymbolsThatAreNeverDeclared)
{
  DType d("D");
  auto c = std::make_shared<DTypeConstructor>("mk");
  c->addSelector("sel", d_int);
  d.addConstructor(c);
  TypeNode dt = d_nm->mkDatatypeType(d);
  const DType& ddt = dt.getDType();
  Node y = var("y", d_int);
  Node hidden = var("hidden", d_int);
  smt::PrintBenchmark::markNoPrint(hidden);
  Node mky = d_nm->mkNode(kind::APPLY_CONSTRUCTOR, ddt[0].getConstructor(), y);
  Node sel = d_nm->mkNode(kind::APPLY_SELECTOR, ddt[0][0].getSelector(), mky);
  Node a = d_nm->mkNode(kind::EQUAL, sel, hidden);
  EXPECT_EQ(bench({}, {a}),
            "(set-logic ALL)\n"
            "(declare-datatypes ((D 0)) (((mk (sel Int)))))\n"
            "(declare-fun y () Int)\n"
            "(assert (= (sel (mk y)) hidden))\n"
            "(check-sat)\n");
}

TEST_F(PrintBenchmarkTest, SkolemsWithDefinitionsAreNotDeclared)
{
  Node y = var("y", d_int);
  Node t = d_nm->mkNode(kind::ADD, y, y);
  Node k = SkolemManager::mkPurifySkolem(t);
  Node i = d_nm->getSkolemManager()->mkInternalSkolem(
      InternalSkolemId::MBQI_INPUT, d_int);
  Node a = d_nm->mkNode(kind::LT, k, i);
  std::string text = bench({}, {a}, true);
  EXPECT_EQ(text.find("(declare-fun @purify"), std::string::npos) << text;
  // The symbols of the definition are declared.
  EXPECT_NE(text.find("(declare-fun y () Int)"), std::string::npos) << text;
  EXPECT_NE(text.find("(declare-fun " + i.getName()), std::string::npos)
      << text;
  EXPECT_NE(text.find("(assert (< (@purify (+ y y)) "), std::string::npos)
      << text;
  EXPECT_NE(bench({}, {a}).find("(declare-fun @purify"), std::string::npos);
}

TEST_F(PrintBenchmarkTest, UnhandledDefinitionIsReportedAndSkipped)
{
  Node f = var("f", d_nm->mkFunctionType(d_int, d_int));
  Node one = d_nm->mkConstInt(Rational(1));
  Node bad = d_nm->mkNode(
      kind::EQUAL, d_nm->mkNode(kind::APPLY_UF, f, one), one);
  std::stringstream warnings;
  std::ostream* saved = WarningChannel.d_os;
  WarningChannel.setStream(&warnings);
  std::string text = bench({bad}, {});
  WarningChannel.setStream(saved);
  EXPECT_EQ(warnings.str(), "Unhandled definition: (= (f 1) 1)\n");
  EXPECT_EQ(text, "(set-logic ALL)\n(check-sat)\n");
}

}  // namespace
}  // namespace quzo::internal
