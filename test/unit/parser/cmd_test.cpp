/*
 * The command base: statuses and their responses, print-success, copies,
 * s-expression text, the solver reset; and the public Command and
 * SymbolManager handles.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "command_fixture.h"
#include "parser/commands.h"
#include "parser/sym_manager.h"
#include "parser/symbol_table.h"

namespace quzo::parser::test
{
namespace
{

class CmdTest : public CommandFixture
{
 protected:
  /** What the three-argument invoke prints. */
  std::string invoked(Cmd& c)
  {
    std::stringstream out;
    c.invoke(d_solver.get(), d_sm->toSymManager(), out);
    return out.str();
  }
};

TEST_F(CmdTest, NeverInvoked)
{
  PushCommand c(1);
  EXPECT_TRUE(c.ok());
  EXPECT_FALSE(c.fail());
  EXPECT_FALSE(c.interrupted());
  std::stringstream out;
  c.printResult(d_solver.get(), out);
  out << c.getCommandStatus();
  EXPECT_EQ(out.str(), "null");
}

TEST_F(CmdTest, SuccessPrintsOnlyUnderPrintSuccess)
{
  d_solver->setLogic("QF_UF");
  AssertCommand a(d_tm.mkTrue());
  EXPECT_EQ(invoked(a), "");
  EXPECT_TRUE(a.ok());
  d_solver->setOption("print-success", "true");
  EXPECT_EQ(invoked(a), "success\n");
  // A command with a result prints its result, never "success".
  EchoCommand e("hi");
  EXPECT_EQ(invoked(e), "\"hi\"\n");
}

TEST_F(CmdTest, FailuresAndTheirResponses)
{
  // A value the option refuses: a recoverable failure, which is not a
  // failure for fail() but prints as one.
  SetOptionCommand bad("produce-models", "maybe");
  std::string text = invoked(bad);
  EXPECT_FALSE(bad.ok());
  EXPECT_FALSE(bad.fail());
  EXPECT_EQ(text.rfind("(error \"", 0), 0u) << text;
  EXPECT_EQ(text.back(), '\n');
  // An unknown option: unsupported.
  SetOptionCommand unknown("no-such-option", "1");
  EXPECT_EQ(invoked(unknown), "unsupported\n");
  // The message of a failure is quoted as an SMT-LIB string.
  std::stringstream out;
  out << CommandFailure("say \"no\"");
  EXPECT_EQ(out.str(), "(error \"say \"\"no\"\"\")\n");
}

TEST_F(CmdTest, ModeValuesOutsideTheirEnumerationsAreRefused)
{
  // A client may build a command from any number: printing or running it
  // raises an exception or records a failure, and never ends the process.
  d_solver->setOption("produce-models", "true");
  d_solver->setOption("produce-learned-literals", "true");
  d_solver->setLogic("QF_UF");
  const Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  d_solver->assertFormula(p);
  ASSERT_TRUE(d_solver->checkSat().isSat());
  std::vector<std::unique_ptr<Cmd>> commands;
  commands.push_back(std::make_unique<BlockModelCommand>(
      static_cast<modes::BlockModelsMode>(7)));
  commands.push_back(std::make_unique<GetProofCommand>(
      static_cast<modes::ProofComponent>(-1)));
  commands.push_back(std::make_unique<GetLearnedLiteralsCommand>(
      static_cast<modes::LearnedLitType>(42)));
  commands.push_back(std::make_unique<FindSynthCommand>(
      static_cast<modes::FindSynthTarget>(9), nullptr));
  for (const std::unique_ptr<Cmd>& c : commands)
  {
    SCOPED_TRACE(c->getCommandName());
    try
    {
      c->toString();
    }
    catch (const std::exception&)
    {
    }
    const std::string text = invoked(*c);
    EXPECT_FALSE(c->ok());
    EXPECT_EQ(text.rfind("(error \"", 0), 0u) << text;
  }
  // Through the public handle the printing refusal is an interface error.
  Command handle(std::shared_ptr<Cmd>(new BlockModelCommand(
      static_cast<modes::BlockModelsMode>(7))));
  EXPECT_THROW(handle.toString(), QUZOApiException);
}

TEST_F(CmdTest, RefusalsOfTheSolverBecomeTheStatus)
{
  // Every command turns what the solver refuses into its status: invoke
  // prints the error and throws nothing.
  d_solver->setLogic("QF_UF");
  const Sort null;
  const Sort boolSort = d_tm.getBooleanSort();
  std::vector<std::unique_ptr<Cmd>> commands;
  commands.push_back(std::make_unique<DeclareSygusVarCommand>("v", boolSort));
  commands.push_back(std::make_unique<SynthFunCommand>(
      "f", std::vector<Term>{}, boolSort, nullptr));
  commands.push_back(std::make_unique<DeclareFunctionCommand>(
      "g", std::vector<Sort>{}, null));
  commands.push_back(std::make_unique<DeclarePoolCommand>(
      "p", null, std::vector<Term>{}));
  commands.push_back(std::make_unique<DeclareHeapCommand>(null, null));
  commands.push_back(std::make_unique<DatatypeDeclarationCommand>(boolSort));
  commands.push_back(std::make_unique<GetInstantiationsCommand>());
  for (const std::unique_ptr<Cmd>& c : commands)
  {
    SCOPED_TRACE(c->getCommandName());
    std::string text;
    ASSERT_NO_THROW(text = invoked(*c));
    EXPECT_FALSE(c->ok());
    EXPECT_EQ(text.rfind("(error \"", 0), 0u) << text;
  }
  // The names of the refused declarations are not bound.
  EXPECT_FALSE(d_sm->toSymManager()->getSymbolTable()->isBound("v"));
  EXPECT_FALSE(d_sm->toSymManager()->getSymbolTable()->isBound("g"));
}

TEST_F(CmdTest, RecursiveDefinitionsBindNothingUnlessDefined)
{
  const Sort intSort = d_tm.getIntegerSort();
  const Sort fun = d_tm.mkFunctionSort({intSort}, intSort);
  const Term x = d_tm.mkVar(intSort, "x");
  SymManager* sm = d_sm->toSymManager();
  auto isBound = [&](const char* name)
  { return sm->getSymbolTable()->isBound(name); };
  // A second name that cannot be bound: nothing is bound and the solver
  // gets no definition.
  d_solver->setLogic("UFLIA");
  const Term g = d_tm.mkConst(fun, "g");
  ASSERT_TRUE(sm->bind("g", g, true));
  const Term f = d_tm.mkConst(fun, "f");
  const Term g2 = d_tm.mkConst(fun, "g");
  const Term h = d_tm.mkConst(fun, "h");
  DefineFunctionRecCommand block({f, g2, h}, {{x}, {x}, {x}}, {x, x, x});
  EXPECT_EQ(invoked(block),
            "(error \"Cannot bind g to symbol of type (-> Int Int), maybe the "
            "symbol has already been defined?\")\n");
  EXPECT_FALSE(isBound("f"));
  EXPECT_FALSE(isBound("h"));
  EXPECT_TRUE(d_solver->getAssertions().empty());
  // The solver refuses recursive definitions without quantifiers: the name
  // stays unbound, so that a later use is not read as an uninterpreted
  // function.
  freshSolver();
  sm = d_sm->toSymManager();
  d_solver->setLogic("QF_UFLIA");
  DefineFunctionRecCommand single(f, {x}, x);
  EXPECT_EQ(invoked(single).rfind("(error \"", 0), 0u);
  EXPECT_FALSE(isBound("f"));
  // Defined, the names are bound.
  freshSolver();
  sm = d_sm->toSymManager();
  d_solver->setLogic("UFLIA");
  DefineFunctionRecCommand both({f, h}, {{x}, {x}}, {x, x});
  EXPECT_EQ(invoked(both), "");
  EXPECT_TRUE(both.ok());
  EXPECT_TRUE(isBound("f"));
  EXPECT_TRUE(isBound("h"));
}

TEST_F(CmdTest, CopiesCloneOwnedStatusesAndShareSuccess)
{
  PopCommand pop(1);
  invoked(pop);  // nothing to pop: a failure
  ASSERT_TRUE(pop.fail());
  PopCommand copy(pop);
  ASSERT_TRUE(copy.fail());
  EXPECT_NE(copy.getCommandStatus(), pop.getCommandStatus());
  EXPECT_EQ(
      dynamic_cast<const CommandFailure*>(copy.getCommandStatus())->getMessage(),
      dynamic_cast<const CommandFailure*>(pop.getCommandStatus())->getMessage());
  EchoCommand e("x");
  invoked(e);
  EchoCommand ecopy(e);
  EXPECT_EQ(ecopy.getCommandStatus(), CommandSuccess::s_instance);
}

TEST_F(CmdTest, SexprText)
{
  Sort b = d_tm.getBooleanSort();
  Term a = d_tm.mkVar(b, "a");
  Term bb = d_tm.mkVar(b, "b");
  Term c = d_tm.mkVar(b, "c");
  Term flat = d_tm.mkTerm(Kind::SEXPR, {a, bb, c});
  EXPECT_EQ(sexprToString(a), "a");
  EXPECT_EQ(sexprToString(flat), "(a b c)");
  Term nested = d_tm.mkTerm(Kind::SEXPR, {flat, d_tm.mkTerm(Kind::SEXPR, {c})});
  EXPECT_EQ(sexprToString(nested), "((a b c) (c))");
  // Deep nesting is rendered without recursion.
  Term deep = a;
  for (int i = 0; i < 100000; ++i)
  {
    deep = d_tm.mkTerm(Kind::SEXPR, {deep});
  }
  EXPECT_EQ(sexprToString(deep).size(), 200001u);
}

TEST_F(CmdTest, ResetSolverRestoresConstructionOptionsAndKeepsTerms)
{
  Solver* s = d_solver.get();
  Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  s->setOption("produce-models", "true");
  Cmd::resetSolver(s);
  EXPECT_EQ(d_solver.get(), s);
  EXPECT_EQ(s->getOption("produce-models"), "false");
  s->setLogic("QF_UF");
  s->assertFormula(p);
  EXPECT_TRUE(s->checkSat().isSat());
}

TEST_F(CmdTest, AResetThatCannotRebuildLeavesTheSolverAsItWas)
{
  Solver* s = d_solver.get();
  s->setOption("produce-models", "true");
  s->setLogic("QF_UF");
  Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  s->assertFormula(p);
  // An engine is built on the thread of its term manager only: from
  // another thread the rebuild fails.
  std::string error;
  std::thread other(
      [&]
      {
        try
        {
          Cmd::resetSolver(s);
        }
        catch (const QUZOApiException& e)
        {
          error = e.what();
        }
      });
  other.join();
  EXPECT_EQ(error,
            "Given term manager is not associated with the calling thread");
  // Still the solver of before: its options, its assertions, its answers.
  EXPECT_EQ(s->getOption("produce-models"), "true");
  EXPECT_TRUE(s->checkSat().isSat());
  EXPECT_TRUE(s->getValue(p).getBooleanValue());
}

TEST_F(CmdTest, NullCommandHandle)
{
  Command c;
  EXPECT_TRUE(c.isNull());
  EXPECT_EQ(c.toString(), "null");
  std::stringstream out;
  out << c;
  EXPECT_EQ(out.str(), "null");
  try
  {
    c.invoke(d_solver.get(), d_sm.get(), out);
    ADD_FAILURE() << "invoke of the null command";
  }
  catch (const QUZOApiException& e)
  {
    EXPECT_STREQ(e.what(), "Invoking a null command");
  }
  try
  {
    c.getCommandName();
    ADD_FAILURE() << "getCommandName of the null command";
  }
  catch (const QUZOApiException& e)
  {
    EXPECT_STREQ(e.what(), "getCommandName called on a null command");
  }
}

TEST_F(CmdTest, NullSolverOrSymbolManagerIsRefused)
{
  Command c(std::make_shared<EchoCommand>("x"));
  std::stringstream out;
  EXPECT_THROW(c.invoke(nullptr, d_sm.get(), out), QUZOApiException);
  EXPECT_THROW(c.invoke(d_solver.get(), nullptr, out), QUZOApiException);
  EXPECT_THROW(SymbolManager(static_cast<Solver*>(nullptr)), QUZOApiException);
  EXPECT_THROW(InputParser(static_cast<Solver*>(nullptr)), QUZOApiException);
  EXPECT_THROW(InputParser(d_solver.get(), nullptr), QUZOApiException);
  EXPECT_EQ(out.str(), "");
}

TEST_F(CmdTest, FreshSymbolManager)
{
  SymbolManager sm(d_tm);
  EXPECT_FALSE(sm.isLogicSet());
  try
  {
    sm.getLogic();
    ADD_FAILURE() << "getLogic without a logic";
  }
  catch (const QUZOApiException& e)
  {
    EXPECT_STREQ(e.what(),
                 "invalid call to 'getLogic', logic has not yet been set");
  }
  EXPECT_TRUE(sm.getDeclaredSorts().empty());
  EXPECT_TRUE(sm.getDeclaredTerms().empty());
  EXPECT_TRUE(sm.getNamedTerms().empty());
}

}  // namespace
}  // namespace quzo::parser::test
