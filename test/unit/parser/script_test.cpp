/*
 * Whole scripts through the public input parser and Command::invoke, with
 * their whole output compared: answers, responses, statuses and the effect
 * of commands on the symbols that later commands see.
 */
#include <gtest/gtest.h>

#include "command_fixture.h"

namespace quzo::parser::test
{
namespace
{

class ScriptTest : public CommandFixture
{
};

const char* const kUf =
    "(set-logic QF_UF)(declare-sort U 0)"
    "(declare-fun a () U)(declare-fun b () U)(declare-fun p () Bool)";

TEST_F(ScriptTest, Outputs)
{
  struct Case
  {
    std::string script;
    std::string expected;
  };
  const std::string uf = kUf;
  std::vector<Case> cases = {
      {uf + "(assert (= a b))(check-sat)", "sat\n"},
      {uf + "(assert (distinct a a))(check-sat)", "unsat\n"},
      {uf + "(assert p)(check-sat)(assert (not p))(check-sat)",
       "sat\nunsat\n"},
      {"(set-option :print-success true)" + uf + "(assert p)(check-sat)",
       "success\nsuccess\nsuccess\nsuccess\nsuccess\nsuccess\nsuccess\n"
       "sat\n"},
      {uf + "(assert p)(check-sat)(get-value (p))",
       "sat\n(error \"cannot get value unless model generation is enabled "
       "(try --produce-models)\")\n"},
      {"(set-option :produce-models true)" + uf
           + "(assert (and p (= a b)))(check-sat)(get-value (p (= a b)))",
       "sat\n((p true) ((= a b) true))\n"},
      {"(echo \"say \"\"hi\"\"\")(echo)", "\"say \"\"hi\"\"\"\n\"\"\n"},
      {"(get-info :no-such-flag)", "unsupported\n"},
      {"(set-info :no-such-key 1)(set-option :print-success true)"
       "(set-info :no-such-key 2)",
       "success\nsuccess\n"},
      {uf + "(get-assertions)", "(\n)\n"},
      {uf + "(assert p)(check-sat)(get-info :reason-unknown)",
       "sat\n(error \"Can't get-info :reason-unknown when the last result "
       "wasn't unknown!\")\n"},
      {uf + "(check-sat-assuming ((not p) p))(check-sat-assuming (p))",
       "unsat\nsat\n"},
      {uf + "(declare-fun p () Bool)",
       "(error \"Cannot bind p to symbol of type Bool, maybe the symbol has "
       "already been defined?\")\n"},
      {uf + "(push 1)(declare-fun x () Bool)(assert x)(pop 1)(assert x)",
       "(parse-error Parse Error: test:1.155: Symbol 'x' not declared as a "
       "variable)\n"},
      {"(set-option :produce-models true)(reset)(get-option :produce-models)",
       "false\n"},
      // An arity that would exhaust memory is refused.
      {"(set-logic QF_UF)(declare-sort U 100000000)(declare-sort U 1)",
       "(error \"Cannot declare U with arity 100000000: the largest arity of "
       "a sort is 65535\")\n"},
      {"(set-logic ALL)(declare-datatypes ((D 4000000000)) ((par (T) ((c))))"
       ")",
       "(parse-error Parse Error: test:1.52: Cannot declare D with arity "
       "4000000000: the largest arity of a sort is 65535)\n"},
      // reset-assertions forgets the declarations, unless they are global.
      {"(set-logic QF_UF)(declare-fun p () Bool)(push 1)(declare-fun q () "
       "Bool)(reset-assertions)(assert p)",
       "(parse-error Parse Error: test:1.98: Symbol 'p' not declared as a "
       "variable)\n"},
      // A global-declarations that the solver refuses (set after it
      // started) does not change the scoping of the names either.
      {"(set-logic QF_UF)(declare-fun p () Bool)(push 1)"
       "(define-fun q () Bool p)(set-option :global-declarations true)"
       "(pop 1)(assert (and q (not p)))",
       "(error \"invalid call to 'setOption' for option "
       "'global-declarations', solver is already fully initialized\")\n"
       "(parse-error Parse Error: test:1.131: Symbol 'q' not declared as a "
       "variable)\n"},
      {"(set-option :global-declarations true)(set-logic QF_UF)"
       "(declare-fun p () Bool)(push 1)(declare-fun q () Bool)(pop 1)"
       "(assert q)(reset-assertions)(assert (and p q))(check-sat)",
       "sat\n"},
  };
  for (const Case& c : cases)
  {
    freshSolver();
    EXPECT_EQ(run(c.script), c.expected) << c.script;
  }
}

TEST_F(ScriptTest, StatusValuesOfSetInfo)
{
  std::string out = run("(set-info :status SAT)");
  EXPECT_EQ(out.rfind("(error \"", 0), 0u) << out;
  freshSolver();
  EXPECT_EQ(run("(set-info :status sat)(set-info :smt-lib-version 2.6)"), "");
}

TEST_F(ScriptTest, GetInfoAnswersAsAnSExpression)
{
  std::string out = run("(get-info :name)");
  EXPECT_EQ(out.rfind("(:name ", 0), 0u) << out;
  EXPECT_EQ(out.substr(out.size() - 2), ")\n") << out;
}

TEST_F(ScriptTest, ResetForgetsSymbolsAndTheLogic)
{
  std::string out = run(std::string(kUf)
                        + "(reset)(set-logic QF_UF)(assert p)(check-sat)");
  EXPECT_NE(out.find("Symbol 'p' not declared as a variable"),
            std::string::npos)
      << out;
}

TEST_F(ScriptTest, ResetAssertionsForgetsDeclarationsWhoeverSetTheLogic)
{
  // Declarations sit above the logic's symbols however the logic came: a
  // set-logic after a reset, a forced logic, or a logic the client gave the
  // solver before parsing.
  const std::string tail =
      "(declare-fun p () Bool)(reset-assertions)(assert p)";
  const std::string undeclared = "Symbol 'p' not declared as a variable";
  std::string out = run("(set-logic QF_UF)(reset)(set-logic QF_UF)" + tail);
  EXPECT_NE(out.find(undeclared), std::string::npos) << out;
  freshSolver({{"force-logic", "QF_UF"}});
  out = run(tail);
  EXPECT_NE(out.find(undeclared), std::string::npos) << out;
  freshSolver();
  d_solver->setLogic("QF_UF");
  out = run(tail);
  EXPECT_NE(out.find(undeclared), std::string::npos) << out;
  // The theory symbols stay.
  freshSolver();
  d_solver->setLogic("QF_UF");
  EXPECT_EQ(run("(reset-assertions)(assert (and true (not false)))(check-sat)"),
            "sat\n");
}

TEST_F(ScriptTest, DeclarationsAndModels)
{
  freshSolver({{"produce-models", "true"}});
  std::string out = run(
      "(set-logic QF_UF)(declare-sort U 0)(declare-sort V 2)"
      "(define-sort W () U)(declare-fun w () W)(declare-fun c () U)"
      "(assert (= w c))(check-sat)(get-value ((= w c)))");
  EXPECT_EQ(out, "sat\n(((= w c) true))\n");
  // The sort constructor is not among the sorts that a model lists.
  std::vector<Sort> sorts = d_sm->getDeclaredSorts();
  ASSERT_EQ(sorts.size(), 1u);
  EXPECT_EQ(sorts[0].toString(), "U");
  EXPECT_EQ(d_sm->getDeclaredTerms().size(), 2u);
}

TEST_F(ScriptTest, NamedAssertionsAndAssignments)
{
  freshSolver({{"produce-models", "true"}, {"produce-assignments", "true"}});
  std::string out = run(std::string(kUf)
                        + "(assert (! p :named first))"
                          "(assert (not (! (= a b) :named inner)))"
                          "(check-sat)(get-assignment)");
  EXPECT_EQ(out, "sat\n((first true) (inner false))\n");
  std::map<Term, std::string> named = d_sm->getNamedTerms();
  EXPECT_EQ(named.size(), 2u);
}

TEST_F(ScriptTest, ParseErrorStopsTheInput)
{
  std::string out = run("(echo \"a\")(check-sat x)(echo \"b\")");
  EXPECT_EQ(out,
            "\"a\"\n(parse-error Parse Error: test:1.22: Expected a "
            "RPAREN_TOK, got `x` (SYMBOL).)\n");
}

}  // namespace
}  // namespace quzo::parser::test
