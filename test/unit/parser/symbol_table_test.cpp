/*
 * The parser's symbol table: scopes and shadowing, the two name spaces,
 * sort constructors and their arity errors, overloading, dummy sort terms,
 * and a random walk against a simple model of nested scopes.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "interface/quzo_term_manager.h"
#include "parser/symbol_table.h"

namespace quzo::internal::parser
{
namespace
{

class SymbolTableTest : public ::testing::Test
{
 protected:
  TermManager d_tm;
  SymbolTable d_table;
  Sort d_int = d_tm.getIntegerSort();
  Sort d_real = d_tm.getRealSort();
  Sort d_bool = d_tm.getBooleanSort();

  Term fun(const std::vector<Sort>& args, const Sort& range, const char* name)
  {
    return d_tm.mkConst(d_tm.mkFunctionSort(args, range), name);
  }
};

TEST_F(SymbolTableTest, ScopesShadowAndRestore)
{
  EXPECT_EQ(d_table.getLevel(), 0u);
  EXPECT_THROW(d_table.popScope(), ScopeException);
  EXPECT_EQ(d_table.getLevel(), 0u);
  try
  {
    d_table.popScope();
  }
  catch (const ScopeException& e)
  {
    EXPECT_STREQ(e.what(), "Unknown exception");
  }

  const Term a = d_tm.mkConst(d_int, "a");
  const Term b = d_tm.mkConst(d_real, "b");
  const Term c = d_tm.mkConst(d_bool, "c");
  d_table.pushScope();
  d_table.bind("x", a);
  d_table.pushScope();
  d_table.bind("x", b);
  EXPECT_EQ(d_table.lookup("x"), b);
  // A second binding at the same level wins; the pop removes both.
  d_table.bind("x", c);
  EXPECT_EQ(d_table.lookup("x"), c);
  d_table.popScope();
  EXPECT_EQ(d_table.lookup("x"), a);
  d_table.popScope();
  EXPECT_FALSE(d_table.isBound("x"));
  EXPECT_TRUE(d_table.lookup("x").isNull());
}

TEST_F(SymbolTableTest, ResetAssertionsKeepsLevelZeroAndResetKeepsNothing)
{
  const Term a = d_tm.mkConst(d_int, "a");
  d_table.bind("logic", a);
  d_table.bindType("S", d_int);
  d_table.pushScope();
  d_table.bind("user", a);
  d_table.pushScope();
  d_table.resetAssertions();
  EXPECT_EQ(d_table.getLevel(), 1u);
  EXPECT_TRUE(d_table.isBound("logic"));
  EXPECT_TRUE(d_table.isBoundType("S"));
  EXPECT_FALSE(d_table.isBound("user"));
  d_table.reset();
  EXPECT_EQ(d_table.getLevel(), 0u);
  EXPECT_FALSE(d_table.isBound("logic"));
  EXPECT_FALSE(d_table.isBoundType("S"));
}

TEST_F(SymbolTableTest, TermAndSortNameSpacesAreSeparate)
{
  const Term a = d_tm.mkConst(d_int, "n");
  d_table.bind("n", a);
  d_table.bindType("n", d_real);
  EXPECT_EQ(d_table.lookup("n"), a);
  EXPECT_EQ(d_table.lookupType("n"), d_real);
  EXPECT_TRUE(d_table.lookupType("absent").isNull());
  EXPECT_TRUE(d_table.lookupType("absent", {d_int}).isNull());
}

TEST_F(SymbolTableTest, SortConstructorsAndDefinitions)
{
  const Sort pair = d_tm.mkUninterpretedSortConstructorSort(2, "Pair");
  d_table.bindType("Pair", {Sort(), Sort()}, pair);
  EXPECT_EQ(d_table.lookupArity("Pair"), 2u);
  try
  {
    d_table.lookupType("Pair");
    FAIL();
  }
  catch (const Exception& e)
  {
    EXPECT_STREQ(e.what(),
                 "type constructor arity is wrong: `Pair' requires 2 "
                 "parameters but was provided 0");
  }
  try
  {
    d_table.lookupType("Pair", {d_int, d_int, d_int});
    FAIL();
  }
  catch (const Exception& e)
  {
    EXPECT_STREQ(e.what(),
                 "type constructor arity is wrong: `Pair' requires 2 "
                 "parameters but was provided 3");
  }
  EXPECT_EQ(d_table.lookupType("Pair", {d_int, d_real}),
            pair.instantiate({d_int, d_real}));

  // A parametric definition (define-sort F (X) (Array X X)) substitutes.
  const Sort x = d_tm.mkParamSort("X");
  d_table.bindType("F", {x}, d_tm.mkArraySort(x, x));
  EXPECT_EQ(d_table.lookupType("F", {d_int}), d_tm.mkArraySort(d_int, d_int));
  // A plain sort name looked up with an empty list of arguments.
  d_table.bindType("P", d_bool);
  EXPECT_EQ(d_table.lookupType("P", {}), d_bool);
  EXPECT_EQ(d_table.lookupArity("P"), 0u);
}

TEST_F(SymbolTableTest, OverloadedFunctionsAreChosenByArgumentSorts)
{
  const Term f1 = fun({d_int}, d_int, "f");
  const Term f2 = fun({d_real}, d_int, "f");
  EXPECT_TRUE(d_table.bind("f", f1, true));
  EXPECT_TRUE(d_table.bind("f", f2, true));
  EXPECT_TRUE(d_table.isBound("f"));
  EXPECT_TRUE(d_table.lookup("f").isNull());
  EXPECT_TRUE(d_table.isOverloadedFunction(f1));
  EXPECT_EQ(d_table.getOverloadedFunctionForTypes("f", {d_int}), f1);
  EXPECT_EQ(d_table.getOverloadedFunctionForTypes("f", {d_real}), f2);
  EXPECT_TRUE(d_table.getOverloadedFunctionForTypes("f", {d_bool}).isNull());
  EXPECT_TRUE(d_table.getOverloadedFunctionForTypes("g", {d_int}).isNull());
  // Binding the very same term again registers nothing.
  EXPECT_TRUE(d_table.bind("f", f2, true));
}

TEST_F(SymbolTableTest, SameArgumentSortsAreRefusedWhateverTheRange)
{
  const Term f1 = fun({d_int}, d_int, "f");
  const Term f2 = fun({d_int}, d_bool, "f");
  EXPECT_TRUE(d_table.bind("f", f1, true));
  EXPECT_FALSE(d_table.bind("f", f2, true));
  // The first declaration now counts as overloaded, though it is the only
  // one: it is found by its sorts, not by lookup.
  EXPECT_TRUE(d_table.lookup("f").isNull());
  EXPECT_EQ(d_table.getOverloadedFunctionForTypes("f", {d_int}), f1);
}

TEST_F(SymbolTableTest, OverloadedConstants)
{
  const Term c1 = d_tm.mkConst(d_int, "c");
  const Term c2 = d_tm.mkConst(d_real, "c");
  const Term c3 = d_tm.mkConst(d_int, "c");
  EXPECT_TRUE(d_table.bind("c", c1, true));
  EXPECT_TRUE(d_table.bind("c", c2, true));
  EXPECT_FALSE(d_table.bind("c", c3, true));
  EXPECT_EQ(d_table.getOverloadedConstantForType("c", d_int), c1);
  EXPECT_EQ(d_table.getOverloadedConstantForType("c", d_real), c2);
  EXPECT_TRUE(d_table.getOverloadedConstantForType("c", d_bool).isNull());
  // Two constants: no unique one without arguments.
  EXPECT_TRUE(d_table.getOverloadedFunctionForTypes("c", {}).isNull());

  // A function of the same name only competes for its argument sorts.
  const Term k = d_tm.mkConst(d_int, "k");
  const Term kf = fun({d_int}, d_int, "k");
  EXPECT_TRUE(d_table.bind("k", k, true));
  EXPECT_TRUE(d_table.bind("k", kf, true));
  EXPECT_EQ(d_table.getOverloadedFunctionForTypes("k", {}), k);
  EXPECT_EQ(d_table.getOverloadedFunctionForTypes("k", {d_int}), kf);
}

TEST_F(SymbolTableTest, PoppingAnOverloadRestoresTheSingleMeaning)
{
  const Term f1 = fun({d_int}, d_int, "f");
  const Term f2 = fun({d_real}, d_int, "f");
  d_table.bind("f", f1, true);
  d_table.pushScope();
  d_table.bind("f", f2, true);
  EXPECT_TRUE(d_table.lookup("f").isNull());
  d_table.popScope();
  EXPECT_FALSE(d_table.isOverloadedFunction(f1));
  EXPECT_FALSE(d_table.isOverloadedFunction(f2));
  EXPECT_EQ(d_table.lookup("f"), f1);
  // The stale entry of f2 does not answer any more.
  EXPECT_TRUE(d_table.getOverloadedFunctionForTypes("f", {d_real}).isNull());
  // ... and a new declaration may take its place.
  const Term f3 = fun({d_real}, d_bool, "f");
  d_table.pushScope();
  EXPECT_TRUE(d_table.bind("f", f3, true));
  EXPECT_EQ(d_table.getOverloadedFunctionForTypes("f", {d_real}), f3);
}

TEST_F(SymbolTableTest, DummySortTermsBlockOverloading)
{
  const Sort type = d_tm.mkUninterpretedSort("Type");
  const Term d = d_tm.mkConst(type, "U");
  const Term t = d_tm.mkConst(d_int, "U");
  EXPECT_TRUE(d_table.bindDummySortTerm("U", d));
  EXPECT_FALSE(d_table.bind("U", t, true));
  EXPECT_EQ(d_table.lookup("U"), d);
  EXPECT_TRUE(d_table.bind("U", t, false));
  EXPECT_EQ(d_table.lookup("U"), t);
}

/**
 * Random binds, sort binds, pushes, pops and resets of assertions, checked
 * against a stack of maps after every step.
 */
TEST_F(SymbolTableTest, RandomWalkAgainstNestedMaps)
{
  std::mt19937 rng(20240601);
  const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
  std::vector<Term> terms;
  std::vector<Sort> sorts = {d_int, d_real, d_bool};
  for (int i = 0; i < 6; ++i)
  {
    terms.push_back(d_tm.mkConst(sorts[i % 3], "t" + std::to_string(i)));
  }
  // model[i]: what was bound at level i.
  std::vector<std::map<std::string, Term>> termModel(1);
  std::vector<std::map<std::string, Sort>> sortModel(1);
  for (int step = 0; step < 4000; ++step)
  {
    const std::string& name = names[rng() % names.size()];
    switch (rng() % 6)
    {
      case 0:
      case 1:
      {
        const Term& t = terms[rng() % terms.size()];
        ASSERT_TRUE(d_table.bind(name, t));
        termModel.back()[name] = t;
        break;
      }
      case 2:
      {
        const Sort& s = sorts[rng() % sorts.size()];
        d_table.bindType(name, s);
        sortModel.back()[name] = s;
        break;
      }
      case 3:
        d_table.pushScope();
        termModel.emplace_back();
        sortModel.emplace_back();
        break;
      case 4:
        if (termModel.size() == 1)
        {
          ASSERT_THROW(d_table.popScope(), ScopeException);
        }
        else
        {
          d_table.popScope();
          termModel.pop_back();
          sortModel.pop_back();
        }
        break;
      case 5:
        if (rng() % 8 == 0)
        {
          d_table.resetAssertions();
          termModel.resize(1);
          sortModel.resize(1);
          termModel.emplace_back();
          sortModel.emplace_back();
        }
        break;
    }
    ASSERT_EQ(d_table.getLevel(), termModel.size() - 1);
    for (const std::string& n : names)
    {
      Term expectTerm;
      Sort expectSort;
      for (size_t i = 0; i < termModel.size(); ++i)
      {
        auto t = termModel[i].find(n);
        if (t != termModel[i].end()) expectTerm = t->second;
        auto s = sortModel[i].find(n);
        if (s != sortModel[i].end()) expectSort = s->second;
      }
      ASSERT_EQ(d_table.lookup(n), expectTerm) << "step " << step;
      ASSERT_EQ(d_table.isBound(n), !expectTerm.isNull());
      ASSERT_EQ(d_table.lookupType(n), expectSort) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace quzo::internal::parser
