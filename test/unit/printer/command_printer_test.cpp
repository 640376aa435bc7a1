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
#include "interface/quzo_types.h"
#include "options/io_utils.h"
#include "printer/printer.h"
#include "printer/smt2/smt2_printer.h"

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
  {
    // A parametric list and a tree declared together.
    TypeNode param = nm->mkSort("T");
    TypeNode unresList = nm->mkUnresolvedDatatypeSort("List", 1);
    TypeNode unresTree = nm->mkUnresolvedDatatypeSort("Tree", 0);
    DType list("List", {param});
    auto lnil = std::make_shared<DTypeConstructor>("nil");
    auto lcons = std::make_shared<DTypeConstructor>("cons");
    lcons->addSelector("head", param);
    lcons->addSelector("tail", nm->mkInstantiatedSort(unresList, {param}));
    list.addConstructor(lnil);
    list.addConstructor(lcons);
    DType tree("Tree");
    auto leaf = std::make_shared<DTypeConstructor>("leaf");
    auto node = std::make_shared<DTypeConstructor>("node");
    node->addSelector("left", unresTree);
    node->addSelector("right", unresTree);
    tree.addConstructor(leaf);
    tree.addConstructor(node);
    std::vector<TypeNode> ts = nm->mkMutualDatatypeTypes({list, tree});
    EXPECT_EQ(smt2([&](Printer* p, std::ostream& o)
                   { p->toStreamCmdDatatypeDeclaration(o, {ts[0][0], ts[1]}); }),
              "(declare-datatypes ((List 1)(Tree 0)) ((par (T)((nil) (cons "
              "(head T) (tail (List T)))))((leaf) (node (left Tree) (right "
              "Tree)))))");
    DType stream("Stream", true);
    auto scons = std::make_shared<DTypeConstructor>("scons");
    scons->addSelectorSelf("rest");
    stream.addConstructor(scons);
    TypeNode st = nm->mkDatatypeType(stream);
    EXPECT_EQ(smt2([&](Printer* p, std::ostream& o)
                   { p->toStreamCmdDatatypeDeclaration(o, {st}); }),
              "(declare-codatatypes ((Stream 0)) (((scons (rest Stream)))))");
    TypeNode tup = nm->mkTupleType({nm->integerType()});
    EXPECT_EQ(smt2([&](Printer* p, std::ostream& o)
                   { p->toStreamCmdDatatypeDeclaration(o, {tup}); }),
              "");
  }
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

TEST(CommandPrinter, ModesProofsAndSynthesis)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  EXPECT_EQ(smt2([](Printer* p, std::ostream& o)
                 { p->toStreamCmdBlockModel(o, modes::BlockModelsMode::VALUES); }),
            "(block-model :values)");
  EXPECT_EQ(smt2([](Printer* p, std::ostream& o) {
              p->toStreamCmdBlockModel(o, modes::BlockModelsMode::LITERALS);
            }),
            "(block-model :literals)");
  EXPECT_EQ(smt2([](Printer* p, std::ostream& o)
                 { p->toStreamCmdGetProof(o, modes::ProofComponent::FULL); }),
            "(get-proof)");
  EXPECT_EQ(smt2([](Printer* p, std::ostream& o)
                 { p->toStreamCmdGetProof(o, modes::ProofComponent::SAT); }),
            "(get-proof :sat)");
  EXPECT_EQ(printed(Language::LANG_AST,
                    [](Printer* p, std::ostream& o) {
                      p->toStreamCmdGetProof(o, modes::ProofComponent::FULL);
                    }),
            "GetProof(full)\n");
  EXPECT_EQ(smt2([](Printer* p, std::ostream& o) {
              p->toStreamCmdFindSynth(
                  o, modes::FindSynthTarget::REWRITE_INPUT, TypeNode());
            }),
            "(find-synth :rewrite_input)");
  // Only sygus datatypes have a grammar text.
  EXPECT_EQ(printer::smt2::Smt2Printer::sygusGrammarString(TypeNode()), "");
  EXPECT_EQ(
      printer::smt2::Smt2Printer::sygusGrammarString(nm->integerType()), "");
  EXPECT_EQ(printer::smt2::Smt2Printer::sygusGrammarString(
                nm->mkTupleType({nm->integerType()})),
            "");
}

TEST(CommandPrinter, YexDeclarationForms)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode i = nm->integerType();
  printer::smt2::Smt2Printer yex(
      printer::smt2::Smt2Printer::Variant::YEX_VARIANT);
  Node v = NodeManager::mkBoundVar("v", i);
  std::stringstream ss;
  yex.toStreamCmdDeclareType(ss, "S", 2);
  ss << "\n";
  yex.toStreamCmdDeclareType(ss, "T", 0);
  ss << "\n";
  yex.toStreamCmdDeclareFunction(ss, "x", {}, i);
  ss << "\n";
  yex.toStreamCmdDeclareFunction(ss, "f", {i, i}, nm->booleanType());
  ss << "\n";
  yex.toStreamCmdDefineFunction(ss, "g", {v}, i, v);
  ss << "\n";
  // Everything else is as in the standard variant.
  yex.toStreamCmdCheckSat(ss);
  EXPECT_EQ(ss.str(),
            "(declare-type S (Type Type))\n"
            "(declare-type T ())\n"
            "(declare-const x Int)\n"
            "(declare-const f (-> Int Int Bool))\n"
            "(define g ((v Int)) v)\n"
            "(check-sat)");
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
