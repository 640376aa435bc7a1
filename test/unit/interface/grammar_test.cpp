/*
 * Grammars of the public interface: the checks of each rule operation in
 * their order, freezing by resolution, sharing between copies, printing
 * and hashing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foreign_thread.h"
#include "interface/quzo_grammar.h"
#include "interface/quzo_solver.h"
#include "interface_test.h"
#include "options/options.h"
#include "smt/solver_engine.h"

namespace quzo::test
{
namespace
{

class GrammarTest : public InterfaceTest
{
 protected:
  GrammarTest()
      : d_solver(d_tm),
        d_x(variable("x", intSort())),
        d_b(variable("b", boolSort())),
        d_start(variable("Start", intSort())),
        d_bnt(variable("B", boolSort()))
  {
  }
  Grammar grammar() { return d_solver.mkGrammar({d_x, d_b}, {d_start, d_bnt}); }
  Term plus(const Term& a, const Term& b)
  {
    return d_tm.mkTerm(Kind::ADD, {a, b});
  }

  Solver d_solver;
  Term d_x, d_b, d_start, d_bnt;
};

TEST_F(GrammarTest, RulesAreCheckedInOrder)
{
  Grammar g = grammar();
  const std::string notNt =
      "invalid argument 'x' for 'ntSymbol', expected ntSymbol to be one of "
      "the non-terminal symbols given in the predeclaration";
  EXPECT_API_ERROR(g.addRule(Term(), d_x),
                   "invalid null argument for 'ntSymbol'");
  EXPECT_API_ERROR(g.addRule(d_start, Term()),
                   "invalid null argument for 'rule'");
  EXPECT_API_ERROR(g.addRule(d_x, d_x), notNt);
  EXPECT_API_ERROR(g.addRule(d_start, d_b),
                   "expected ntSymbol and rule to have the same sort");
  // addRules checks every element before the membership of the symbol.
  EXPECT_API_ERROR(g.addRules(d_x, {d_x, Term()}),
                   "invalid null term in 'rules' at index 1");
  EXPECT_API_ERROR(g.addRules(d_start, {d_x, d_b}),
                   "Expected term with sort Int at index 1 in rules");
  EXPECT_API_ERROR(g.addRules(d_x, {}), notNt);
  EXPECT_API_ERROR(g.addAnyConstant(d_x), notNt);
  EXPECT_API_ERROR(g.addAnyVariable(Term()),
                   "invalid null argument for 'ntSymbol'");
  // Nothing was added by a failed call.
  EXPECT_EQ(g.toString(), "");
}

TEST_F(GrammarTest, ResolutionFreezesEveryCopy)
{
  Grammar g = grammar();
  Grammar copy = g;
  EXPECT_EQ(copy, g);
  EXPECT_NE(grammar(), g);
  g.addRules(d_start, {d_x, plus(d_start, d_start), d_x,
                       d_tm.mkTerm(Kind::ITE, {d_bnt, d_start, d_start})});
  g.addAnyVariable(d_bnt);
  g.addAnyVariable(d_bnt);
  g.addRule(d_bnt, d_tm.mkTerm(Kind::LT, {d_start, d_start}));
  size_t before = std::hash<Grammar>()(g);
  // Printing resolves a copy only.
  EXPECT_EQ(g.toString(),
            "((Start Int) (B Bool) )((Start Int (x (+ Start Start) (ite B "
            "Start Start)))(B Bool (b (< Start Start))))");
  EXPECT_NO_THROW(copy.addAnyConstant(d_start));
  Sort s = copy.resolve();
  EXPECT_TRUE(s.isDatatype());
  EXPECT_EQ(g.resolve(), s);
  EXPECT_NE(std::hash<Grammar>()(g), before);
  const std::string frozen =
      "Grammar cannot be modified after passing it as an argument to "
      "synthFun";
  EXPECT_API_ERROR(g.addRule(Term(), d_x), frozen);
  EXPECT_API_ERROR(copy.addRules(d_start, {}), frozen);
  EXPECT_API_ERROR(g.addAnyConstant(d_start), frozen);
  EXPECT_API_ERROR(g.addAnyVariable(d_start), frozen);
  // The start symbol's datatype: x, the sum, the ite and any constant.
  Datatype dt = s.getDatatype();
  EXPECT_EQ(dt.getNumConstructors(), 4u);
}

TEST_F(GrammarTest, NullGrammarAndHashes)
{
  Grammar null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.toString(), "");
  EXPECT_EQ(null, Grammar());
  EXPECT_EQ(std::hash<Grammar>()(null), 0u);
  EXPECT_API_ERROR(null.addRule(d_start, d_x),
                   "invalid call to 'void quzo::Grammar::addRule(const "
                   "quzo::Term&, const quzo::Term&)', expected non-null "
                   "object");
  // A rule that is an instance: addRule accepts a sort that the symbol's
  // sort instantiates; addRules wants the very sort.
  Grammar g = grammar();
  g.addRule(d_start, d_tm.mkInteger(3));
  std::stringstream ss;
  ss << g;
  EXPECT_EQ(ss.str(), g.toString());
}

TEST_F(GrammarTest, CommandsRefuseGrammarsTheyCannotResolve)
{
  /* Synthesis is not built, so the option that synthFun needs is forced on
   * in an engine that never initialises, for the argument checks. */
  Solver syg(d_tm);
  syg.getEngine()->getOptions().write_quantifiers().sygus = true;
  const std::string noRules =
      "invalid grammar, must have at least one rule for each non-terminal "
      "symbol";
  Grammar g = grammar();
  g.addRule(d_start, d_x);
  EXPECT_API_ERROR(d_solver.findSynth(modes::FindSynthTarget::ENUM, g),
                   noRules);
  EXPECT_API_ERROR(syg.synthFun("f", {d_x}, intSort(), g), noRules);
  // The start symbol is checked first, also without bound variables.
  EXPECT_API_ERROR(syg.synthFun("f", {}, boolSort(), g),
                   "invalid Start symbol for grammar, expected Start's sort "
                   "to be Bool but found Int");
  // A refused grammar stays open; a complete one is resolved before the
  // engine is asked (which has no find-synth yet).
  EXPECT_NO_THROW(g.addRule(d_bnt, d_b));
  EXPECT_API_ERROR(d_solver.findSynth(modes::FindSynthTarget::ENUM, g),
                   "find-synth is not available yet");
  EXPECT_API_ERROR(g.addRule(d_start, d_tm.mkInteger(1)),
                   "Grammar cannot be modified after passing it as an "
                   "argument to synthFun");
  Grammar null;
  EXPECT_API_ERROR(d_solver.findSynth(modes::FindSynthTarget::ENUM, null),
                   "invalid null argument for 'grammar'");
}

TEST_F(GrammarTest, ANonTerminalGivenTwiceHasOneRuleList)
{
  Grammar g = d_solver.mkGrammar({d_x}, {d_start, d_start});
  g.addRule(d_start, d_x);
  EXPECT_EQ(g.toString(), "((Start Int) )((Start Int (x)))");
  EXPECT_TRUE(g.resolve().isDatatype());
}

TEST_F(GrammarTest, AGrammarBelongsToItsThread)
{
  ForeignThread other;
  std::unique_ptr<TermManager> tm;
  std::unique_ptr<Solver> s;
  Grammar g;
  Term x;
  other.run(
      [&]
      {
        tm = std::make_unique<TermManager>();
        s = std::make_unique<Solver>(*tm);
        x = tm->mkVar(tm->getIntegerSort(), "x");
        g = s->mkGrammar({}, {x});
      });
  EXPECT_API_ERROR(g.addAnyConstant(x),
                   "Given grammar is not associated with the calling thread");
  EXPECT_API_ERROR(g.toString(),
                   "Given grammar is not associated with the calling thread");
  other.run(
      [&]
      {
        g = Grammar();
        x = Term();
        s.reset();
        tm.reset();
      });
}

}  // namespace
}  // namespace quzo::test
