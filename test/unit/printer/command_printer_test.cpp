/*
 * The printers' responses to commands and their command texts: the
 * SMT-LIB texts, the tree printer's, and the error line of a language that
 * has no text for a command.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "printer/printer.h"

namespace quzo::internal
{
namespace
{

/** What a printer operation writes on a stream of the given language. */
std::string printed(Language lang,
                    const std::function<void(Printer*, std::ostream&)>& op)
{
  std::stringstream ss;
  options::ioutils::applyOutputLanguage(ss, lang);
  op(Printer::getPrinter(ss), ss);
  return ss.str();
}

std::string smt2(const std::function<void(Printer*, std::ostream&)>& op)
{
  return printed(Language::LANG_SMTLIB_V2_6, op);
}

TEST(CommandPrinter, StatusesPerLanguage)
{
  auto failure = [](Printer* p, std::ostream& out)
  { p->toStreamCmdFailure(out, "a \"b\" c"); };
  auto recoverable = [](Printer* p, std::ostream& out)
  { p->toStreamCmdRecoverableFailure(out, "x\"\"y"); };
  EXPECT_EQ(smt2([](Printer* p, std::ostream& o) { p->toStreamCmdSuccess(o); }),
            "success\n");
  EXPECT_EQ(
      smt2([](Printer* p, std::ostream& o) { p->toStreamCmdUnsupported(o); }),
      "unsupported\n");
  EXPECT_EQ(smt2(failure), "(error \"a \"\"b\"\" c\")\n");
  EXPECT_EQ(smt2(recoverable), "(error \"x\"\"\"\"y\")\n");
  // The SyGuS language shares the SMT-LIB texts.
  EXPECT_EQ(printed(Language::LANG_SYGUS_V2, failure),
            "(error \"a \"\"b\"\" c\")\n");
  EXPECT_EQ(printed(Language::LANG_AST,
                    [](Printer* p, std::ostream& o) { p->toStreamCmdSuccess(o); }),
            "OK\n");
  EXPECT_EQ(printed(Language::LANG_AST, failure), "a \"b\" c\n");
}

TEST(CommandPrinter, SmtLibCommandTexts)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode intT = nm->integerType();
  TypeNode boolT = nm->booleanType();
  Node x = nm->mkVar("x", intT, false);
  Node y = nm->mkVar("y", intT, false);
  Node p = nm->mkVar("p", boolT, false);
  Node bx = NodeManager::mkBoundVar("bx", intT);

  struct Case
  {
    std::function<void(Printer*, std::ostream&)> op;
    std::string expected;
  };
  std::vector<Case> cases = {
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdDeclareFunction(o, "a b", {intT, boolT}, intT); },
       "(declare-fun |a b| (Int Bool) Int)"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdDeclareFunction(o, "c", {}, boolT); },
       "(declare-fun c () Bool)"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdDefineFunction(o, "f g", {bx}, intT, bx); },
       "(define-fun |f g| ((bx Int)) Int bx)"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdGetAbduct(o, "a b", p, TypeNode()); },
       "(get-abduct a b p )"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdGetValue(o, {x, y}); },
       "(get-value ( x y ))"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdBlockModelValues(o, {x, y}); },
       "(block-model-values (x y))"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdCheckSatAssuming(o, {}); },
       "(check-sat-assuming ( ))"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdSetOption(o, "regular-output-channel", "stdout"); },
       "(set-option :regular-output-channel \"stdout\")"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdSetOption(o, "produce-models", "true"); },
       "(set-option :produce-models true)"},
      {[&](Printer* pr, std::ostream& o) { pr->toStreamCmdEcho(o, "say \"hi\""); },
       "(echo \"say \"\"hi\"\"\")"},
      {[&](Printer* pr, std::ostream& o) { pr->toStreamCmdQuit(o); }, "(exit)"},
      {[&](Printer* pr, std::ostream& o) { pr->toStreamCmdEmpty(o, "n"); }, ""},
      {[&](Printer* pr, std::ostream& o)
       {
         pr->toStreamCmdGetLearnedLiterals(o, modes::LearnedLitType::INPUT);
       },
       "(get-learned-literals)"},
      {[&](Printer* pr, std::ostream& o)
       {
         pr->toStreamCmdGetLearnedLiterals(o,
                                           modes::LearnedLitType::SOLVABLE);
       },
       "(get-learned-literals :solvable)"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdDefineFunctionRec(o, {x}, {{bx}}, {bx}); },
       "(define-fun-rec x ((bx Int)) Int bx)"},
      {[&](Printer* pr, std::ostream& o)
       {
         pr->toStreamCmdDefineFunctionRec(o, {x, p}, {{bx}, {}}, {bx, p});
       },
       "(define-funs-rec ((x ((bx Int)) Int) (p () Bool)) (bx p))"},
      {[&](Printer* pr, std::ostream& o)
       { pr->toStreamCmdGetQuantifierElimination(o, p, false); },
       "(get-qe-disjunct p)"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(smt2(c.op), c.expected);
  }
}

TEST(CommandPrinter, DatatypeDeclarations)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  DType list("Lst");
  auto nil = std::make_shared<DTypeConstructor>("nil");
  auto cons = std::make_shared<DTypeConstructor>("cons");
  cons->addSelector("head", nm->integerType());
  cons->addSelectorSelf("tail");
  list.addConstructor(nil);
  list.addConstructor(cons);
  TypeNode t = nm->mkDatatypeType(list);
  EXPECT_EQ(smt2([&](Printer* p, std::ostream& o)
                 { p->toStreamCmdDatatypeDeclaration(o, {t}); }),
            "(declare-datatypes ((Lst 0)) (((nil) (cons (head Int) (tail "
            "Lst)))))");
}

TEST(CommandPrinter, LanguageWithoutACommandText)
{
  // The tree printer has no text for pools: the base error line, which
  // names the command.
  NodeManager* nm = NodeManager::currentNodeManager();
  EXPECT_EQ(printed(Language::LANG_AST,
                    [&](Printer* p, std::ostream& o) {
                      p->toStreamCmdDeclarePool(o, "q", nm->integerType(), {});
                    }),
            "ERROR: don't know how to print declare-pool command");
  EXPECT_EQ(printed(Language::LANG_AST,
                    [&](Printer* p, std::ostream& o) {
                      p->toStreamCmdDeclareFunction(
                          o, "f", {nm->integerType(), nm->booleanType()},
                          nm->booleanType());
                    }),
            "Declare(f,(TYPE_CONSTANT integer type), (TYPE_CONSTANT Boolean "
            "type), ,(TYPE_CONSTANT Boolean type))\n");
}

}  // namespace
}  // namespace quzo::internal
