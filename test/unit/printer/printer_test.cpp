/*
 * The printer table (one printer per language and thread, the language
 * stored on a stream), the base printer's defaults (error lines, the walks
 * over instantiation and skolem lists), and the commands built from solver
 * objects.
 */
#include "printer/printer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "printer/smt2/smt2_printer.h"
#include "theory/quantifiers/instantiation_list.h"

namespace quzo::internal
{
namespace
{

/** A language that prints terms and kinds only: every default shows. */
class MinimalPrinter : public Printer
{
 public:
  void toStream(std::ostream& out, TNode n) const override
  {
    out << "<" << n.getId() << ">";
  }
  void toStream(std::ostream& out, Kind k) const override { out << k; }
  void toStreamSortInModel(std::ostream&,
                           TypeNode,
                           const std::vector<Node>&) const override
  {
  }
  void toStreamTermInModel(std::ostream&, Node, Node) const override {}
};

TEST(PrinterTable, OnePrinterPerLanguageAndThread)
{
  Printer* smt = Printer::getPrinter(Language::LANG_SMTLIB_V2_6);
  EXPECT_EQ(Printer::getPrinter(Language::LANG_AUTO), smt);
  EXPECT_EQ(Printer::getPrinter(Language::LANG_SMTLIB_V2_6), smt);
  Printer* sygus = Printer::getPrinter(Language::LANG_SYGUS_V2);
  EXPECT_NE(sygus, smt);
  EXPECT_NE(dynamic_cast<printer::smt2::Smt2Printer*>(sygus), nullptr);
  Printer* ast = Printer::getPrinter(Language::LANG_AST);
  EXPECT_NE(ast, smt);
  Printer* other = nullptr;
  std::thread([&other] { other = Printer::getPrinter(Language::LANG_AUTO); })
      .join();
  EXPECT_NE(other, smt);

  // A stream without a language prints SMT-LIB; one set to the tree
  // language prints trees.
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), false);
  Node t = nm->mkNode(kind::NOT, nm->mkNode(kind::EQUAL, x, x));
  std::stringstream plain, tree;
  EXPECT_EQ(Printer::getPrinter(plain), smt);
  plain << t;
  EXPECT_EQ(plain.str(), "(not (= x x))");
  options::ioutils::applyOutputLanguage(tree, Language::LANG_AST);
  EXPECT_EQ(Printer::getPrinter(tree), ast);
  tree << t;
  EXPECT_EQ(tree.str(), "(NOT (EQUAL x x))");
}

TEST(PrinterDefaults, ErrorLinesNameTheCommand)
{
  MinimalPrinter p;
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode u = nm->mkSort("U");
  struct Case
  {
    std::function<void(std::ostream&)> op;
    std::string name;
  };
  std::vector<Case> cases = {
      {[&](std::ostream& o) { p.toStreamCmdDatatypeDeclaration(o, {u}); },
       "declare-datatype"},
      {[&](std::ostream& o) { p.toStreamCmdDatatypeDeclaration(o, {u, u}); },
       "declare-datatypes"},
      {[&](std::ostream& o) { p.toStreamCmdGetModel(o); }, "ge-model"},
      {[&](std::ostream& o) { p.toStreamCmdGetUnsatAssumptions(o); },
       "get-unsat-assumption"},
      {[&](std::ostream& o) { p.toStreamCmdQuit(o); }, "quit"},
      {[&](std::ostream& o) { p.toStreamCmdSetBenchmarkLogic(o, "QF_UF"); },
       "set-logic"},
      {[&](std::ostream& o) { p.toStreamCmdCheckSynth(o); }, "check-synth"},
      {[&](std::ostream& o)
       { p.toStreamCmdSetUserAttribute(o, "a", Node::null()); },
       "set-user-attribute"},
      {[&](std::ostream& o) { p.toStreamCmdGetInstantiations(o); },
       "get-instantiations"},
  };
  for (const Case& c : cases)
  {
    std::stringstream ss;
    c.op(ss);
    EXPECT_EQ(ss.str(), "ERROR: don't know how to print " + c.name + " command");
  }
  std::stringstream status;
  p.toStreamCmdFailure(status, "not shown");
  p.toStreamCmdSuccess(status);
  EXPECT_EQ(status.str(),
            "ERROR: don't know how to print failure command status\n"
            "ERROR: don't know how to print success command status\n");
}

TEST(PrinterDefaults, InstantiationAndSkolemLists)
{
  using namespace theory::quantifiers;
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), false);
  Node y = nm->mkVar("y", nm->integerType(), false);
  Node q = nm->mkVar("q", nm->booleanType(), false);
  InstantiationList il(
      q,
      {InstantiationVec({x, y}),
       InstantiationVec({y}, theory::InferenceId::QUANTIFIERS_INST_E_MATCHING),
       InstantiationVec(
           {x}, theory::InferenceId::QUANTIFIERS_INST_E_MATCHING, y)});
  std::stringstream ss;
  ss << il << SkolemList(q, {x, y});
  EXPECT_EQ(ss.str(),
            "(instantiations q\n"
            "  ( x y )\n"
            "  (! ( y ) :source QUANTIFIERS_INST_E_MATCHING)\n"
            "  (! ( x ) :source QUANTIFIERS_INST_E_MATCHING y)\n"
            ")\n"
            "(skolem q\n"
            "  ( x y )\n"
            ")\n");
}

TEST(PrinterDefaults, CommandsFromSolverObjects)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode i = nm->integerType();
  Node c = nm->mkVar("c", i, false);
  Node f = nm->mkVar("f", nm->mkFunctionType({i, i}, i), false);
  Node v = NodeManager::mkBoundVar("v", i);
  Node w = NodeManager::mkBoundVar("w", i);
  Node lam = nm->mkNode(kind::LAMBDA,
                        nm->mkNode(kind::BOUND_VAR_LIST, v, w),
                        nm->mkNode(kind::ADD, v, w));
  const Printer* p = Printer::getPrinter(Language::LANG_SMTLIB_V2_6);
  std::stringstream ss;
  p->toStreamCmdDeclareFunction(ss, c);
  ss << "\n";
  p->toStreamCmdDeclareFunction(ss, f);
  ss << "\n";
  p->toStreamCmdDefineFunction(ss, f, lam);
  ss << "\n";
  p->toStreamCmdDefineFunction(ss, c, v);
  ss << "\n";
  p->toStreamCmdDefineFunctionRec(ss, {f, c}, {lam, v});
  ss << "\n";
  p->toStreamCmdDeclareType(ss, nm->mkSortConstructor("P", 2, false));
  EXPECT_EQ(ss.str(),
            "(declare-fun c () Int)\n"
            "(declare-fun f (Int Int) Int)\n"
            "(define-fun f ((v Int) (w Int)) Int (+ v w))\n"
            "(define-fun c () Int v)\n"
            "(define-funs-rec ((f ((v Int) (w Int)) Int) (c () Int)) ((+ v w) "
            "v))\n"
            "(declare-sort P 2)");
}

}  // namespace
}  // namespace quzo::internal
