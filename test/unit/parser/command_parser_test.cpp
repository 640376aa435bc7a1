/*
 * The command parser: the keyword table by mode and language, the head and
 * the end of a command, the arguments of each command group with their
 * errors, and what parsing changes in the parser state.
 */
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "parser/commands.h"

namespace quzo::parser::test
{
namespace
{

class CommandParserTest : public CommandFixture
{
};

/** (input, expected bare message) in the default mode. */
struct ErrorCase
{
  std::string input;
  std::string message;
};

TEST_F(CommandParserTest, HeadAndEndOfCommands)
{
  std::vector<ErrorCase> cases = {
      {"(include \"f.smt2\")",
       "Expected SMT-LIBv2 command, got `include` (INCLUDE_TOK)."},
      {"(foo)", "Expected SMT-LIBv2 command, got `foo` (SYMBOL)."},
      {"(|assert| true)",
       "Expected SMT-LIBv2 command, got `|assert|` (QUOTED_SYMBOL)."},
      {"(check-synth)",
       "Expected SMT-LIBv2 command, got `check-synth` (SYMBOL)."},
      {"(42)", "Expected SMT-LIBv2 command, got `42` (INTEGER_LITERAL)."},
      {"assert", "Expected EOF_TOK or LPAREN_TOK, got `assert` (SYMBOL)."},
      {"(check-sat x)", "Expected a RPAREN_TOK, got `x` (SYMBOL)."},
      {"(set-logic QF_UF)(set-logic QF_UF)", "Only one set-logic is allowed."},
      {"(get-info)", "Expected a KEYWORD, got `)` (RPAREN_TOK)."},
      {"(set-option :use-portfolio false)",
       "Can only enable use-portfolio via the command line"},
      {"(set-option :regular-output-channel stdout)",
       "Expected a string delimited by quotes, got invalid string `stdout`."},
  };
  for (const ErrorCase& c : cases)
  {
    freshSolver();
    EXPECT_EQ(parseError(c.input), c.message) << c.input;
  }
  freshSolver();
  Parsed eof = parse("(");
  EXPECT_TRUE(eof.d_endOfFile);
  EXPECT_EQ(eof.d_error, "Expected SMT-LIBv2 command");
  freshSolver();
  EXPECT_TRUE(parse(" ; only a comment\n").d_commands.empty());
}

TEST_F(CommandParserTest, StrictModeKnowsNoExtensions)
{
  std::vector<ErrorCase> cases = {
      {"(include \"f.smt2\")",
       "Expected SMT-LIBv2 command, got `include` (SYMBOL)."},
      {"(get-qe true)", "Expected SMT-LIBv2 command, got `get-qe` (SYMBOL)."},
      {"(assert true)", "set-logic must appear before this point."},
      {"(set-logic QF_UF)(push)",
       "Strict compliance mode demands an integer to be provided to (push).  "
       "Maybe you want (push 1)?"},
      {"(set-logic QF_UF)(pop)",
       "Strict compliance mode demands an integer to be provided to (pop).  "
       "Maybe you want (pop 1)?"},
  };
  for (const ErrorCase& c : cases)
  {
    freshSolver({{"parsing-mode", "strict"}});
    EXPECT_EQ(parseError(c.input), c.message) << c.input;
  }
}

TEST_F(CommandParserTest, KeywordsAreOrdinarySymbolsInsideTerms)
{
  Parsed p = parse(
      "(set-logic QF_UF)(declare-const push Bool)(declare-const assert Bool)"
      "(assert (and push assert))");
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  ASSERT_NE(as<AssertCommand>(p, 3), nullptr);
}

TEST_F(CommandParserTest, SygusKeywordsNeedSygusInput)
{
  Parsed p = parse("(set-logic LIA)(synth-fun f ((x Int)) Int)(check-synth)",
                   true);
  ASSERT_EQ(p.d_commands.size() + (p.d_error.empty() ? 0 : 1), 3u)
      << p.d_error;
  ASSERT_NE(as<SynthFunCommand>(p, 1), nullptr);
  EXPECT_EQ(as<SynthFunCommand>(p, 1)->getGrammar(), nullptr);
  freshSolver();
  EXPECT_EQ(parseError("(set-logic LIA)(check-sat)", true),
            "Sygus does not support check-sat command.");
  freshSolver();
  EXPECT_EQ(parseError("(set-logic LIA)(declare-fun x () Int)", true),
            "declare-fun are not allowed in sygus version 2.0");
}

TEST_F(CommandParserTest, ControlCommands)
{
  Parsed p = parse(
      "(set-option :global-declarations true)(set-info :source |a b|)"
      "(set-option :x (1 (2 \"s\")))(echo)(push 0)(push)(pop 2)"
      "(get-option :produce-models)(exit)");
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  EXPECT_TRUE(d_sm->toSymManager()->getGlobalDeclarations());
  ASSERT_NE(as<SetInfoCommand>(p, 1), nullptr);
  EXPECT_EQ(as<SetInfoCommand>(p, 1)->getFlag(), "source");
  // Atoms keep their text as written.
  EXPECT_EQ(as<SetInfoCommand>(p, 1)->getValue(), "|a b|");
  ASSERT_NE(as<SetOptionCommand>(p, 2), nullptr);
  EXPECT_EQ(as<SetOptionCommand>(p, 2)->getValue(), "(1 (2 \"s\"))");
  ASSERT_NE(as<EchoCommand>(p, 3), nullptr);
  EXPECT_EQ(as<EchoCommand>(p, 3)->getOutput(), "");
  EXPECT_EQ(p.d_commands[4]->toString(), "(push 0)");
  EXPECT_EQ(p.d_commands[5]->toString(), "(push 1)");
  EXPECT_EQ(p.d_commands[6]->toString(), "(pop 2)");
  EXPECT_EQ(p.d_commands[8]->getCommandName(), "exit");
  // Popping more levels than were pushed fails, with no command; the
  // declarations before the first push stay.
  freshSolver();
  Parsed pop = parse(
      "(set-logic QF_UF)(declare-const a Bool)(push 1)(pop 2)");
  EXPECT_EQ(pop.d_error, "cannot pop beyond first pushed context");
  EXPECT_EQ(pop.d_commands.size(), 3u);
  EXPECT_TRUE(parse("(assert a)").d_error.empty());
}

TEST_F(CommandParserTest, QuotedChannelValuesLoseTheirQuotes)
{
  freshSolver({{"filesystem-access", "false"}});
  Parsed p = parse("(set-option :diagnostic-output-channel \"stderr\")");
  ASSERT_NE(as<SetOptionCommand>(p, 0), nullptr) << p.d_error;
  EXPECT_EQ(as<SetOptionCommand>(p, 0)->getValue(), "stderr");
}

TEST_F(CommandParserTest, ForcedLogicIgnoresSetLogic)
{
  freshSolver({{"force-logic", "QF_UF"}});
  d_sm->toSymManager()->setLogic("QF_UF", true);
  Parsed p = parse("(set-logic QF_LIA)(set-logic QF_LRA)");
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  ASSERT_NE(as<EmptyCommand>(p, 0), nullptr);
  ASSERT_NE(as<EmptyCommand>(p, 1), nullptr);
}

TEST_F(CommandParserTest, Declarations)
{
  Parsed p = parse(
      "(set-logic HO_UFLIA)(declare-fun f (Int) (-> Int Bool))"
      "(declare-const g (-> Int Int))(declare-sort U 0)(declare-sort V 2)"
      "(define-fun h ((x Int)) Int x)(define-const k Int 3)"
      "(define-sort S (X) (V X X))(declare-fun s () (S Int))");
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  auto* f = as<DeclareFunctionCommand>(p, 1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->getArgSorts().size(), 2u);
  EXPECT_TRUE(f->getSort().isBoolean());
  auto* g = as<DeclareFunctionCommand>(p, 2);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->getArgSorts().size(), 1u);
  auto* h = as<DefineFunctionCommand>(p, 5);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->getFormals().size(), 1u);
  auto* k = as<DefineFunctionCommand>(p, 6);
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->getFormals().empty());
  auto* ds = as<DefineSortCommand>(p, 7);
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(ds->getParameters().size(), 1u);
  // The parameters of a definition are gone after it.
  freshSolver();
  EXPECT_EQ(parseError("(set-logic QF_LIA)(define-fun h ((x Int)) Int x)"
                       "(assert (= x 0))"),
            "Symbol 'x' not declared as a variable");
}

TEST_F(CommandParserTest, DeclarationErrors)
{
  std::vector<ErrorCase> cases = {
      {"(set-logic QF_LIA)(declare-sort U 0)",
       "Free sort symbols not allowed in QF_LIA"},
      {"(set-logic QF_LIA)(declare-fun f (Int) Int)",
       "Functions (of non-zero arity) cannot be declared in logic QF_LIA. "
       "Try including UF or adding the prefix HO_."},
      {"(set-logic QF_UF)(declare-sort U)",
       "Expected a INTEGER_LITERAL, got `)` (RPAREN_TOK)."},
      {"(set-logic QF_UF)(declare-sort U 0)(declare-sort U 0)",
       "Symbol 'U' previously declared as a type"},
      {"(set-logic QF_UF)(declare-heap Int Int)",
       "Expected a LPAREN_TOK, got `Int` (SYMBOL)."},
      {"(set-logic QF_UF)(declare-fun .x () Bool)", ""},
      // A user sort named like a built-in sort constructor of the logic
      // would never be used.
      {"(set-logic QF_AUFLIA)(declare-sort Array 2)",
       "Symbol `Array' is shadowing a theory sort symbol"},
      {"(set-logic ALL)(define-sort Set (X) Int)",
       "Symbol `Set' is shadowing a theory sort symbol"},
      {"(set-logic ALL)(declare-datatypes ((Seq 1)) ((par (T) ((nil)))))",
       "Symbol `Seq' is shadowing a theory sort symbol"},
      {"(set-logic ALL)(declare-datatype Tuple ((mk)))",
       "Symbol `Tuple' is shadowing a theory sort symbol"},
  };
  for (const ErrorCase& c : cases)
  {
    freshSolver();
    std::string msg = parseError(c.input);
    if (!c.message.empty())
    {
      EXPECT_EQ(msg, c.message) << c.input;
    }
  }
  // Outside the logics that build them the names are free.
  freshSolver();
  EXPECT_TRUE(parse("(set-logic QF_UF)(declare-sort Array 2)"
                    "(declare-sort U 0)(declare-fun a () (Array U U))")
                  .d_error.empty());
  // (declare-const c () Int) needs no function check in QF_LIA.
  freshSolver();
  EXPECT_TRUE(parse("(set-logic QF_LIA)(declare-fun c () Int)").d_error.empty());
}

TEST_F(CommandParserTest, OracleDeclarationDeclaresNothing)
{
  Parsed p = parse(
      "(set-logic QF_UF)(declare-oracle-fun f (Bool) Bool ora)"
      "(declare-oracle-fun g (Bool) Bool)(assert (f true))");
  ASSERT_NE(as<EmptyCommand>(p, 1), nullptr);
  ASSERT_NE(as<EmptyCommand>(p, 2), nullptr);
  EXPECT_EQ(p.d_error, "Symbol 'f' not declared as a variable");
}

TEST_F(CommandParserTest, DatatypesAndRecursiveDefinitions)
{
  Parsed p = parse(
      "(set-logic ALL)"
      "(declare-datatype Color ((red) (green)))"
      "(declare-datatypes ((Lst 1) (Tree 0)) ((par (T) ((nil) (cons (hd T) "
      "(tl (Lst T))))) ((leaf) (node (l Tree) (r Tree)))))"
      "(define-fun-rec len ((x (Lst Int))) Int (ite ((_ is nil) x) 0 (+ 1 "
      "(len (tl x)))))"
      "(define-funs-rec ((ev ((n Int)) Bool) (od ((n Int)) Bool)) "
      "((ite (= n 0) true (od (- n 1))) (ite (= n 0) false (ev (- n 1)))))"
      "(assert (= (len (cons 1 nil)) 1))(assert (is-red red))");
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  auto* dts = as<DatatypeDeclarationCommand>(p, 2);
  ASSERT_NE(dts, nullptr);
  EXPECT_EQ(dts->getDatatypes().size(), 2u);
  auto* len = as<DefineFunctionRecCommand>(p, 3);
  ASSERT_NE(len, nullptr);
  EXPECT_EQ(len->getFunctions().size(), 1u);
  auto* mutual = as<DefineFunctionRecCommand>(p, 4);
  ASSERT_NE(mutual, nullptr);
  EXPECT_EQ(mutual->getFunctions().size(), 2u);

  std::vector<ErrorCase> cases = {
      {"(set-logic ALL)(declare-datatypes () ())", "Empty list of datatypes"},
      {"(set-logic ALL)(declare-sort D 0)(declare-datatype D ((d)))",
       "Symbol 'D' previously declared as a type"},
      {"(set-logic ALL)(declare-fun f () Int)(define-funs-rec ((f () Int)) "
       "(0))",
       "Symbol 'f' previously declared as a variable"},
  };
  for (const ErrorCase& c : cases)
  {
    freshSolver();
    EXPECT_EQ(parseError(c.input), c.message) << c.input;
  }
  // Strict parsing binds no "is-" testers.
  freshSolver({{"strict-parsing", "true"}});
  EXPECT_EQ(parseError("(set-logic ALL)(declare-datatype C ((a) (b)))"
                       "(assert (is-a a))"),
            "Symbol 'is-a' not declared as a variable");
}

TEST_F(CommandParserTest, NamedAssertions)
{
  Parsed p = parse(
      "(set-logic QF_UF)(declare-const x Bool)(declare-const y Bool)"
      "(assert (! x :named top))(assert (and (! y :named sub) x))"
      "(assert y)");
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  SymManager* sm = d_sm->toSymManager();
  std::map<Term, std::string> assertions = sm->getExpressionNames(true);
  ASSERT_EQ(assertions.size(), 1u);
  EXPECT_EQ(assertions.begin()->second, "top");
  EXPECT_EQ(sm->getExpressionNames(false).size(), 2u);
}

TEST_F(CommandParserTest, Queries)
{
  Parsed p = parse(
      "(set-logic QF_UF)(declare-const x Bool)"
      "(get-proof)(get-proof :sat)(get-learned-literals)"
      "(get-learned-literals :solvable)(block-model :values)"
      "(check-sat-assuming ())(get-timeout-core-assuming ((! x :named n)))"
      "(get-qe-disjunct x)(get-abduct A x)(block-model-values ())");
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  EXPECT_EQ(p.d_commands[2]->toString(), "(get-proof)");
  EXPECT_EQ(p.d_commands[3]->toString(), "(get-proof :sat)");
  EXPECT_EQ(p.d_commands[4]->toString(), "(get-learned-literals)");
  EXPECT_EQ(p.d_commands[5]->toString(), "(get-learned-literals :solvable)");
  EXPECT_EQ(p.d_commands[6]->toString(), "(block-model :values)");
  EXPECT_EQ(p.d_commands[8]->getCommandName(), "get-timeout-core-assuming");
  EXPECT_EQ(p.d_commands[9]->getCommandName(), "get-qe-disjunct");
  ASSERT_NE(as<GetAbductCommand>(p, 10), nullptr);
  EXPECT_EQ(as<GetAbductCommand>(p, 10)->getGrammar(), nullptr);
  std::map<Term, std::string> names =
      d_sm->toSymManager()->getExpressionNames(true);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names.begin()->second, "n");

  std::vector<ErrorCase> cases = {
      {"(set-logic QF_UF)(get-value ())",
       "Expected non-empty list of terms for get-value"},
      {"(set-logic QF_UF)(get-timeout-core-assuming ())",
       "Expected non-empty list of assumptions for get-timeout-core-assuming"},
      // The keyword is checked before the logic.
      {"(get-proof :everything)", "Unknown proof component `everything'"},
      {"(get-learned-literals :unknown)", "Unknown learned literal type `unknown'"},
      {"(block-model :models)", "Unknown block models mode `models'"},
      {"(block-model)", "Expected a KEYWORD, got `)` (RPAREN_TOK)."},
      {"(set-logic QF_UF)(declare-const A Bool)(get-abduct A true)",
       "Symbol 'A' previously declared as a variable"},
  };
  for (const ErrorCase& c : cases)
  {
    freshSolver();
    EXPECT_EQ(parseError(c.input), c.message) << c.input;
  }
}

TEST_F(CommandParserTest, SynthesisCommands)
{
  // Parsing needs no synthesis engine: the commands report its refusal
  // when they run.
  Parsed p = parse(
      "(set-logic LIA)(set-feature :grammars true)(set-feature :other 1)"
      "(synth-fun f ((x Int)) Int)(synth-inv inv ((x Int)))"
      "(declare-var v Int)(constraint (>= 1 0))(assume true)"
      "(find-synth :query)(check-synth-next)",
      true);
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  ASSERT_NE(as<EmptyCommand>(p, 1), nullptr);
  auto* f = as<SynthFunCommand>(p, 3);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->getGrammar(), nullptr);
  EXPECT_EQ(f->getVars().size(), 1u);
  auto* inv = as<SynthFunCommand>(p, 4);
  ASSERT_NE(inv, nullptr);
  EXPECT_TRUE(inv->getSort().isBoolean());
  EXPECT_EQ(p.d_commands[7]->getCommandName(), "assume");
  ASSERT_NE(as<FindSynthCommand>(p, 8), nullptr);
  EXPECT_EQ(p.d_commands[9]->getCommandName(), "check-synth-next");

  std::vector<ErrorCase> cases = {
      {"(set-logic LIA)(synth-inv inv ((x Int)) Bool)",
       "Expected a RPAREN_TOK, got `Bool` (SYMBOL)."},
      {"(set-logic LIA)(define-fun inv ((x Int)) Bool true)"
       "(inv-constraint inv pre trans post)",
       "Function pre in inv-constraint is not defined."},
      {"(set-logic LIA)(inv-constraint a b c)",
       "Bad syntax for inv-constraint: expected 4 arguments."},
      {"(set-logic LIA)(find-synth :everything)",
       "Unknown find synth target `everything'"},
      {"(set-logic LIA)(define-fun v () Int 0)(declare-var v Int)",
       "Symbol 'v' previously declared as a variable"},
      {"(set-logic LIA)(define-fun v () Int 0)(synth-fun v () Int)",
       "Symbol 'v' previously declared as a variable"},
  };
  for (const ErrorCase& c : cases)
  {
    freshSolver();
    EXPECT_EQ(parseError(c.input, true), c.message) << c.input;
  }
  // The parameters of synth-fun are unbound after it.
  freshSolver();
  EXPECT_EQ(parseError("(set-logic LIA)(synth-fun f ((x Int)) Int)"
                       "(constraint (= x 0))",
                       true),
            "Symbol 'x' not declared as a variable");
}

/** Whether this build's solver makes grammars (skips the test if not). */
#define QUZO_NEED_GRAMMARS(solver)                                        \
  do                                                                      \
  {                                                                       \
    try                                                                   \
    {                                                                     \
      Term x = d_tm.mkVar(d_tm.getIntegerSort(), "x");                    \
      (solver)->mkGrammar({x}, {d_tm.mkVar(d_tm.getIntegerSort(), "S")}); \
    }                                                                     \
    catch (const QUZOApiException& e)                                     \
    {                                                                     \
      GTEST_SKIP() << e.what();                                           \
    }                                                                     \
  } while (false)

TEST_F(CommandParserTest, Grammars)
{
  QUZO_NEED_GRAMMARS(d_solver);
  Parsed p = parse(
      "(set-logic LIA)(synth-fun f ((x Int)) Int ((Start Int) (B Bool)) "
      "((Start Int (x 0 (+ Start Start) (ite B Start Start) (Constant Int))) "
      "(B Bool ((Variable Bool) (f Start)))))",
      true);
  // (f Start) is a term (an application of f), not a Constant or Variable
  // form: f is not declared, so it is refused as a term would be.
  EXPECT_EQ(p.d_error, "Symbol 'f' not declared as a variable");
  freshSolver();
  p = parse(
      "(set-logic LIA)(synth-fun f ((x Int)) Int ((Start Int)) "
      "((Start Int (x 0 (+ Start Start) (Constant Bool)))))",
      true);
  ASSERT_TRUE(p.d_error.empty()) << p.d_error;
  ASSERT_NE(as<SynthFunCommand>(p, 1), nullptr);
  EXPECT_NE(as<SynthFunCommand>(p, 1)->getGrammar(), nullptr);

  std::vector<ErrorCase> cases = {
      {"(set-logic LIA)(synth-fun f ((x Int)) Int ((Start Int) (B Bool)) "
       "((B Bool (true)) (Start Int (x))))",
       "Grouped rule listing B does not match the name (in order) from the "
       "predeclaration (Start).\n"},
      {"(set-logic LIA)(synth-fun f ((x Int)) Int ((Start Int)) ((Start "
       "Bool (true))))",
       "Type for grouped rule listing Start does not match the type (in "
       "order) from the predeclaration (Int).\n"},
      // The non-terminals are unbound after the grammar.
      {"(set-logic LIA)(synth-fun f ((x Int)) Int ((Start Int)) ((Start "
       "Int (x))))(constraint (= Start 0))",
       "Symbol 'Start' not declared as a variable"},
  };
  for (const ErrorCase& c : cases)
  {
    freshSolver();
    EXPECT_EQ(parseError(c.input, true), c.message) << c.input;
  }
}

}  // namespace
}  // namespace quzo::parser::test
