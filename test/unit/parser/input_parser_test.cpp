/*
 * The input parser: inputs before and after they are set, incremental
 * input, the logic kept in step between solver and symbol manager, the
 * options it hands to the symbol manager, and the state after errors.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "command_fixture.h"
#include "parser/sym_manager.h"

namespace quzo::parser::test
{
namespace
{

class InputParserTest : public CommandFixture
{
 protected:
  /** The message of the interface exception that f throws. */
  template <class F>
  std::string apiError(F f)
  {
    try
    {
      f();
    }
    catch (const QUZOApiException& e)
    {
      return e.what();
    }
    ADD_FAILURE() << "no exception";
    return "";
  }

  const modes::InputLanguage kSmt = modes::InputLanguage::SMT_LIB_2_6;
};

TEST_F(InputParserTest, BeforeAnyInput)
{
  InputParser ip(d_solver.get(), d_sm.get());
  EXPECT_TRUE(ip.done());
  EXPECT_EQ(apiError([&] { ip.nextCommand(); }),
            "Input to parser not initialized");
  EXPECT_EQ(apiError([&] { ip.nextTerm(); }),
            "Input to parser not initialized");
  EXPECT_EQ(apiError([&] { ip.appendIncrementalStringInput("(exit)"); }),
            "Input to parser not initialized");
}

TEST_F(InputParserTest, EmptyInputAndUnknownLanguage)
{
  InputParser ip(d_solver.get(), d_sm.get());
  ip.setStringInput(kSmt, "", "empty");
  EXPECT_FALSE(ip.done());
  EXPECT_TRUE(ip.nextCommand().isNull());
  EXPECT_TRUE(ip.done());
  EXPECT_EQ(apiError([&] {
              ip.setStringInput(modes::InputLanguage::UNKNOWN, "", "x");
            }),
            "unable to detect input file format, try --lang");
  EXPECT_EQ(apiError([&] {
              ip.setStringInput(static_cast<modes::InputLanguage>(77), "", "x");
            }),
            "unable to detect input file format, try --lang");
}

TEST_F(InputParserTest, MissingFile)
{
  InputParser ip(d_solver.get(), d_sm.get());
  try
  {
    ip.setFileInput(kSmt, "/nonexistent/quzo.smt2");
    ADD_FAILURE() << "no exception";
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(), "Couldn't open file: /nonexistent/quzo.smt2");
  }
  EXPECT_TRUE(ip.done());
  EXPECT_TRUE(ip.nextCommand().isNull());
}

TEST_F(InputParserTest, AppendNeedsIncrementalInput)
{
  InputParser ip(d_solver.get(), d_sm.get());
  ip.setStringInput(kSmt, "(set-logic QF_UF)", "s");
  EXPECT_EQ(apiError([&] { ip.appendIncrementalStringInput("(exit)"); }),
            "Must call setIncrementalStringInput prior to using "
            "appendIncrementalStringInput");
}

TEST_F(InputParserTest, IncrementalCycleKeepsDeclarations)
{
  InputParser ip(d_solver.get(), d_sm.get());
  ip.setIncrementalStringInput(kSmt, "inc");
  // Pieces appended before reading are one text.
  ip.appendIncrementalStringInput("(set-logic QF_UF)(declare-");
  ip.appendIncrementalStringInput("const p Bool)");
  std::stringstream out;
  for (int round = 0; round < 3; ++round)
  {
    for (Command c = ip.nextCommand(); !c.isNull(); c = ip.nextCommand())
    {
      c.invoke(d_solver.get(), d_sm.get(), out);
    }
    EXPECT_TRUE(ip.done());
    ip.appendIncrementalStringInput("(assert p)");
    Command c = ip.nextCommand();
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c.getCommandName(), "assert");
    c.invoke(d_solver.get(), d_sm.get(), out);
    EXPECT_TRUE(ip.nextCommand().isNull());
    ip.appendIncrementalStringInput("(check-sat)");
  }
  for (Command c = ip.nextCommand(); !c.isNull(); c = ip.nextCommand())
  {
    c.invoke(d_solver.get(), d_sm.get(), out);
  }
  EXPECT_EQ(out.str(), "sat\nsat\nsat\n");
}

TEST_F(InputParserTest, IncrementalInputAfterAnErrorStartsAfresh)
{
  InputParser ip(d_solver.get(), d_sm.get());
  ip.setIncrementalStringInput(kSmt, "inc");
  ip.appendIncrementalStringInput("(set-logic QF_UF)(define-fun f ((x Bool)) Bool (not y))");
  ASSERT_FALSE(ip.nextCommand().isNull());
  EXPECT_THROW(ip.nextCommand(), ParserException);
  EXPECT_TRUE(ip.done());
  // The parameter scope of the failed definition is closed: x is unbound.
  ip.appendIncrementalStringInput("(assert x)");
  try
  {
    ip.nextCommand();
    ADD_FAILURE() << "x is still bound";
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(), "Symbol 'x' not declared as a variable");
  }
}

TEST_F(InputParserTest, ScopesOfAFailedTermAreClosed)
{
  // A binder, a let or a match case whose term fails leaves no scope open:
  // its names are not bound in later input, and terms can be named again.
  const std::vector<std::string> failing = {
      "(assert (forall ((x Bool)) (and x y)))",
      "(assert (let ((x true)) (and x y)))",
      "(assert (exists ((x Bool)) (let ((z x)) (! (and z y) :named n))))",
  };
  for (const std::string& text : failing)
  {
    freshSolver();
    InputParser ip(d_solver.get(), d_sm.get());
    ip.setIncrementalStringInput(kSmt, "inc");
    ip.appendIncrementalStringInput("(set-logic UF)");
    std::stringstream out;
    ip.nextCommand().invoke(d_solver.get(), d_sm.get(), out);
    const size_t level = d_sm->toSymManager()->scopeLevel();
    ip.appendIncrementalStringInput(text);
    EXPECT_THROW(ip.nextCommand(), ParserException) << text;
    EXPECT_EQ(d_sm->toSymManager()->scopeLevel(), level) << text;
    ip.appendIncrementalStringInput("(assert x)");
    try
    {
      ip.nextCommand();
      ADD_FAILURE() << "x is still bound after " << text;
    }
    catch (const ParserException& e)
    {
      EXPECT_STREQ(e.what(), "Symbol 'x' not declared as a variable");
    }
    ip.appendIncrementalStringInput(
        "(declare-const p Bool)(assert (! p :named a))");
    for (Command c = ip.nextCommand(); !c.isNull(); c = ip.nextCommand())
    {
      c.invoke(d_solver.get(), d_sm.get(), out);
    }
    EXPECT_EQ(out.str(), "") << text;
  }
}

TEST_F(InputParserTest, LogicMismatch)
{
  d_solver->setLogic("QF_UF");
  d_sm->toSymManager()->setLogic("QF_LIA", false);
  InputParser ip(d_solver.get(), d_sm.get());
  EXPECT_EQ(apiError([&] { ip.setStringInput(kSmt, "", "s"); }),
            "Logic mismatch when initializing InputParser.\n"
            "The solver's logic: QF_UF\n"
            "The symbol manager's logic: QF_LIA\n");
}

TEST_F(InputParserTest, SolverLogicIsTakenOver)
{
  d_solver->setLogic("QF_UF");
  InputParser ip(d_solver.get(), d_sm.get());
  ip.setStringInput(kSmt, "(declare-const p Bool)(assert p)", "s");
  EXPECT_TRUE(d_sm->isLogicSet());
  EXPECT_EQ(d_sm->getLogic(), "QF_UF");
  EXPECT_FALSE(d_sm->toSymManager()->isLogicForced());
  // No set-logic is needed: the parser state has the logic.
  std::stringstream out;
  for (Command c = ip.nextCommand(); !c.isNull(); c = ip.nextCommand())
  {
    c.invoke(d_solver.get(), d_sm.get(), out);
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(InputParserTest, SymbolManagerLogicIsGivenToTheSolver)
{
  d_sm->toSymManager()->setLogic("QF_UF", false);
  InputParser ip(d_solver.get(), d_sm.get());
  ip.setStringInput(kSmt, "", "s");
  EXPECT_TRUE(d_solver->isLogicSet());
  EXPECT_EQ(d_solver->getLogic(), "QF_UF");
}

TEST_F(InputParserTest, ForceLogicAndSymbolManagerOptions)
{
  freshSolver({{"force-logic", "QF_UF"},
               {"global-declarations", "true"},
               {"fresh-declarations", "false"}});
  InputParser ip(d_solver.get(), d_sm.get());
  EXPECT_EQ(d_solver->getLogic(), "QF_UF");
  SymManager* sm = d_sm->toSymManager();
  EXPECT_TRUE(sm->isLogicForced());
  EXPECT_EQ(sm->getLogic(), "QF_UF");
  EXPECT_TRUE(sm->getGlobalDeclarations());
  EXPECT_FALSE(sm->getFreshDeclarations());
  // set-logic of the input is ignored under the forced logic.
  ip.setStringInput(kSmt, "(set-logic QF_LIA)(declare-sort U 0)", "s");
  std::stringstream out;
  for (Command c = ip.nextCommand(); !c.isNull(); c = ip.nextCommand())
  {
    c.invoke(d_solver.get(), d_sm.get(), out);
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(InputParserTest, ParsingModes)
{
  struct Case
  {
    const char* mode;
    bool strictError;
  };
  for (Case c : {Case{"strict", true}, Case{"lenient", false},
                 Case{"default", false}})
  {
    freshSolver({{"parsing-mode", c.mode}});
    InputParser ip(d_solver.get(), d_sm.get());
    ip.setStringInput(kSmt, "(assert true)", "s");
    bool failed = false;
    try
    {
      ip.nextCommand();
    }
    catch (const ParserException& e)
    {
      failed = true;
      EXPECT_STREQ(e.what(), "set-logic must appear before this point.");
    }
    EXPECT_EQ(failed, c.strictError) << c.mode;
  }
}

TEST_F(InputParserTest, AfterAParseError)
{
  InputParser ip(d_solver.get(), d_sm.get());
  ip.setStringInput(kSmt, "(set-logic QF_UF) (check-sat 1) (check-sat)", "s");
  ASSERT_FALSE(ip.nextCommand().isNull());
  try
  {
    ip.nextCommand();
    ADD_FAILURE() << "no parse error";
  }
  catch (const ParserException& e)
  {
    std::stringstream ss;
    e.toStream(ss);
    EXPECT_EQ(ss.str(),
              "Parse Error: s:1.30: Expected a RPAREN_TOK, got `1` "
              "(INTEGER_LITERAL).");
  }
  EXPECT_TRUE(ip.done());
  EXPECT_TRUE(ip.nextTerm().isNull());
  // nextCommand resumes where the lexer stopped.
  EXPECT_THROW(ip.nextCommand(), ParserException);
}

TEST_F(InputParserTest, Terms)
{
  InputParser ip(d_solver.get(), d_sm.get());
  ip.setStringInput(kSmt, "  ; nothing\n", "t");
  EXPECT_TRUE(ip.nextTerm().isNull());
  ip.setStringInput(kSmt, "(and true false) 42", "t");
  Term t = ip.nextTerm();
  EXPECT_EQ(t.getKind(), Kind::AND);
  EXPECT_EQ(ip.nextTerm().toString(), "42");
  EXPECT_TRUE(ip.nextTerm().isNull());
  EXPECT_TRUE(ip.done());
}

}  // namespace
}  // namespace quzo::parser::test
