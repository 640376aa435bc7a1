/*
 * The parser's symbol manager: the scoping policy with and without global
 * declarations, term names and named assertions, model declarations, the
 * logic, resets, sort names with dummy terms, and the binding of datatype
 * names.
 */
#include <gtest/gtest.h>

#include "interface/quzo_datatype.h"
#include "interface/quzo_term_manager.h"
#include "parser/sym_manager.h"
#include "parser/symbol_table.h"

namespace quzo::parser
{
namespace
{

using internal::parser::ScopeException;

class SymManagerTest : public ::testing::Test
{
 protected:
  TermManager d_tm;
  SymManager d_sm{d_tm};
  Sort d_int = d_tm.getIntegerSort();
  Term d_a = d_tm.mkConst(d_int, "a");
  Term d_b = d_tm.mkConst(d_int, "b");
};

TEST_F(SymManagerTest, Defaults)
{
  EXPECT_EQ(d_sm.scopeLevel(), 0u);
  EXPECT_FALSE(d_sm.isLogicSet());
  EXPECT_FALSE(d_sm.getGlobalDeclarations());
  EXPECT_TRUE(d_sm.getFreshDeclarations());
  EXPECT_TRUE(d_sm.getTermSortOverload());
  EXPECT_THROW(d_sm.popScope(), ScopeException);
}

TEST_F(SymManagerTest, UserScopesForgetTheirDeclarations)
{
  d_sm.pushScope(true);
  d_sm.bind("x", d_a, false);
  d_sm.addModelDeclarationTerm(d_a);
  d_sm.pushScope(true);
  d_sm.bind("y", d_b, false);
  d_sm.addModelDeclarationTerm(d_b);
  d_sm.addModelDeclarationTerm(d_a);
  EXPECT_EQ(d_sm.getDeclaredTerms(), (std::vector<Term>{d_a, d_b, d_a}));
  d_sm.popScope();
  EXPECT_FALSE(d_sm.getSymbolTable()->isBound("y"));
  EXPECT_TRUE(d_sm.getSymbolTable()->isBound("x"));
  EXPECT_EQ(d_sm.getDeclaredTerms(), (std::vector<Term>{d_a}));
  EXPECT_EQ(d_sm.scopeLevel(), 1u);
}

TEST_F(SymManagerTest, GlobalDeclarationsSurviveUserScopesOnly)
{
  d_sm.setGlobalDeclarations(true);
  d_sm.pushScope(true);
  EXPECT_EQ(d_sm.scopeLevel(), 0u);
  d_sm.bind("x", d_a, false);
  d_sm.popScope();
  EXPECT_TRUE(d_sm.getSymbolTable()->isBound("x"));
  // A binder scope still reaches the table.
  d_sm.pushScope(false);
  EXPECT_EQ(d_sm.scopeLevel(), 1u);
  d_sm.bind("y", d_b, false);
  d_sm.popScope();
  EXPECT_FALSE(d_sm.getSymbolTable()->isBound("y"));
  EXPECT_EQ(d_sm.scopeLevel(), 0u);
}

TEST_F(SymManagerTest, NamingTerms)
{
  std::string name;
  EXPECT_EQ(d_sm.setExpressionName(d_a, "n1", false), NamingOutcome::STORED);
  EXPECT_EQ(d_sm.setExpressionName(d_a, "n2", true), NamingOutcome::HAD_NAME);
  // The first name stays, and the term is now a named assertion.
  EXPECT_TRUE(d_sm.getExpressionName(d_a, name, true));
  EXPECT_EQ(name, "n1");
  EXPECT_EQ(d_sm.setExpressionName(d_b, "m", false), NamingOutcome::STORED);
  name = "unchanged";
  EXPECT_FALSE(d_sm.getExpressionName(d_b, name, true));
  EXPECT_EQ(name, "unchanged");

  std::vector<std::string> names{"old"};
  const Term c = d_tm.mkConst(d_int, "c");
  d_sm.getExpressionNames({c, d_b, d_a}, names, false);
  EXPECT_EQ(names, (std::vector<std::string>{"old", "m", "n1"}));
  EXPECT_EQ(d_sm.getExpressionNames(true).size(), 1u);
  EXPECT_EQ(d_sm.getExpressionNames(false).size(), 2u);

  // Inside a binder nothing can be named; outside it again.
  d_sm.pushScope(false);
  EXPECT_EQ(d_sm.setExpressionName(c, "k", false),
            NamingOutcome::IN_LOCAL_SCOPE);
  d_sm.popScope();
  EXPECT_EQ(d_sm.setExpressionName(c, "k", false), NamingOutcome::STORED);
}

TEST_F(SymManagerTest, ForcedLogicSurvives)
{
  d_sm.setLogic("QF_UF", true);
  d_sm.setLogic("QF_LIA", false);
  EXPECT_EQ(d_sm.getLogic(), "QF_UF");
  EXPECT_TRUE(d_sm.isLogicForced());
  EXPECT_TRUE(d_sm.isLogicSet());
}

TEST_F(SymManagerTest, Resets)
{
  d_sm.setLogic("QF_UF");
  d_sm.setGlobalDeclarations(false);
  d_sm.bind("logicSymbol", d_a, false);
  d_sm.pushScope(true);
  d_sm.bind("x", d_b, false);
  d_sm.addFunctionToSynthesize(d_b);
  d_sm.setLastSynthName("abd");
  d_sm.pushScope(true);
  d_sm.resetAssertions();
  EXPECT_EQ(d_sm.scopeLevel(), 1u);
  EXPECT_TRUE(d_sm.getSymbolTable()->isBound("logicSymbol"));
  EXPECT_FALSE(d_sm.getSymbolTable()->isBound("x"));
  EXPECT_TRUE(d_sm.getFunctionsToSynthesize().empty());
  EXPECT_EQ(d_sm.getLastSynthName(), "");

  d_sm.setTermSortOverload(false);
  d_sm.reset();
  EXPECT_EQ(d_sm.scopeLevel(), 0u);
  EXPECT_FALSE(d_sm.getSymbolTable()->isBound("logicSymbol"));
  EXPECT_EQ(d_sm.getLogic(), "QF_UF");
  EXPECT_FALSE(d_sm.getTermSortOverload());
}

TEST_F(SymManagerTest, ResetAssertionsWithGlobalDeclarationsKeepsBindings)
{
  d_sm.setGlobalDeclarations(true);
  d_sm.pushScope(true);
  d_sm.bind("x", d_a, false);
  d_sm.resetAssertions();
  EXPECT_TRUE(d_sm.getSymbolTable()->isBound("x"));
  EXPECT_EQ(d_sm.scopeLevel(), 0u);
}

TEST_F(SymManagerTest, SortNamesBlockTermsOnlyWithoutTermSortOverload)
{
  const Sort u = d_tm.mkUninterpretedSort("U");
  d_sm.bindType("U", u, true);
  EXPECT_FALSE(d_sm.getSymbolTable()->isBound("U"));
  d_sm.setTermSortOverload(false);
  d_sm.bindType("V", u, false);
  EXPECT_FALSE(d_sm.getSymbolTable()->isBound("V"));
  d_sm.bindType("W", u, true);
  ASSERT_TRUE(d_sm.getSymbolTable()->isBound("W"));
  EXPECT_EQ(d_sm.getSymbolTable()->lookup("W").getSort().getSymbol(), "Type");
  EXPECT_FALSE(d_sm.bind("W", d_a, true));
}

class DatatypeBindingTest : public SymManagerTest
{
 protected:
  /** (declare-datatype List ((nil) (cons (head Int) (tail List)))) */
  Sort mkList(const std::string& name = "List", const std::string& nil = "nil",
              const std::string& cons = "cons")
  {
    DatatypeDecl decl = d_tm.mkDatatypeDecl(name);
    DatatypeConstructorDecl nilDecl = d_tm.mkDatatypeConstructorDecl(nil);
    DatatypeConstructorDecl consDecl = d_tm.mkDatatypeConstructorDecl(cons);
    consDecl.addSelector("head", d_int);
    consDecl.addSelectorSelf("tail");
    decl.addConstructor(nilDecl);
    decl.addConstructor(consDecl);
    return d_tm.mkDatatypeSort(decl);
  }
  internal::parser::SymbolTable& table() { return *d_sm.getSymbolTable(); }
};

TEST_F(DatatypeBindingTest, ListNamesWithAndWithoutTesters)
{
  EXPECT_TRUE(d_sm.bindMutualDatatypeTypes({}, true));
  const Sort list = mkList();
  const Datatype dt = list.getDatatype();
  d_sm.pushScope(true);
  ASSERT_TRUE(d_sm.bindMutualDatatypeTypes({list}, true));
  EXPECT_EQ(table().lookupType("List"), list);
  const Term nil = table().lookup("nil");
  EXPECT_EQ(nil.getKind(), Kind::APPLY_CONSTRUCTOR);
  EXPECT_EQ(nil.getSort(), list);
  EXPECT_EQ(table().lookup("cons"), dt["cons"].getTerm());
  EXPECT_EQ(table().lookup("head"), dt["cons"]["head"].getTerm());
  EXPECT_EQ(table().lookup("tail"), dt["cons"]["tail"].getTerm());
  EXPECT_EQ(table().lookup("is-nil"), dt["nil"].getTesterTerm());
  EXPECT_EQ(table().lookup("is-cons"), dt["cons"].getTesterTerm());
  d_sm.popScope();
  ASSERT_TRUE(d_sm.bindMutualDatatypeTypes({list}, false));
  EXPECT_FALSE(table().isBound("is-nil"));
  EXPECT_TRUE(table().isBound("cons"));
}

TEST_F(DatatypeBindingTest, ParametricDatatypeIsASortConstructor)
{
  const Sort t = d_tm.mkParamSort("T");
  DatatypeDecl decl = d_tm.mkDatatypeDecl("Box", {t});
  DatatypeConstructorDecl box = d_tm.mkDatatypeConstructorDecl("box");
  box.addSelector("content", t);
  decl.addConstructor(box);
  const Sort boxSort = d_tm.mkDatatypeSort(decl);
  ASSERT_TRUE(d_sm.bindMutualDatatypeTypes({boxSort}, true));
  EXPECT_THROW(table().lookupType("Box"), internal::Exception);
  EXPECT_EQ(table().lookupType("Box", {d_int}), boxSort.instantiate({d_int}));
}

TEST_F(DatatypeBindingTest, ClashingConstructorNames)
{
  // Two datatypes whose constructors share a name but not their argument
  // sorts: the constructors overload each other.
  const Sort l1 = mkList("L1", "nil1", "mk");
  DatatypeDecl decl = d_tm.mkDatatypeDecl("R");
  DatatypeConstructorDecl mk = d_tm.mkDatatypeConstructorDecl("mk");
  mk.addSelector("val", d_tm.getBooleanSort());
  decl.addConstructor(mk);
  const Sort r = d_tm.mkDatatypeSort(decl);
  ASSERT_TRUE(d_sm.bindMutualDatatypeTypes({l1, r}, false));
  EXPECT_TRUE(table().lookup("mk").isNull());
  EXPECT_EQ(table().getOverloadedFunctionForTypes("mk", {d_int, l1}),
            l1.getDatatype()["mk"].getTerm());

  // A constructor named like a function with the same argument sorts is
  // refused after the names before it were bound.
  const Sort l2 = mkList("L2", "nil2", "cons2");
  d_sm.bind("cons2",
            d_tm.mkConst(d_tm.mkFunctionSort({d_int, l2}, l2), "cons2"), false);
  EXPECT_FALSE(d_sm.bindMutualDatatypeTypes({l2}, false));
  EXPECT_TRUE(table().isBoundType("L2"));
  EXPECT_TRUE(table().isBound("nil2"));
  // The selectors after the refused constructor were not bound.
  EXPECT_EQ(table().lookup("head"), l1.getDatatype()["mk"]["head"].getTerm());
}

TEST_F(DatatypeBindingTest, UserSortBlocksConstructorWithoutTermSortOverload)
{
  d_sm.setTermSortOverload(false);
  d_sm.bindType("nil", d_tm.mkUninterpretedSort("nil"), true);
  EXPECT_FALSE(d_sm.bindMutualDatatypeTypes({mkList()}, false));
}

}  // namespace
}  // namespace quzo::parser
