/*
 * Grammars of the public interface: the checks of each rule operation in
 * their order, freezing by resolution, sharing between copies, printing
 * and hashing.
 */
#include <gtest/gtest.h>

#include "interface/quzo_grammar.h"
#include "interface/quzo_solver.h"
#include "interface_test.h"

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

}  // namespace
}  // namespace quzo::test
