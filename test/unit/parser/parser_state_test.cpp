/*
 * The parser state: its small text services, declaration checks and
 * lookups, binding of names and bound variables, sort names and datatype
 * blocks, function types and type ascription.
 */
#include "interface/quzo_datatype.h"
#include "parser/symbol_table.h"
#include "parser_fixture.h"

namespace quzo::parser::test
{
namespace
{

class ParserStateTest : public ParserFixture
{
 protected:
  ParserStateTest() { d_state->setLogic("ALL"); }

  /** The message of the parse error that `f` raises. */
  template <class F>
  std::string error(F f)
  {
    try
    {
      f();
    }
    catch (const ParserException& e)
    {
      return e.what();
    }
    ADD_FAILURE() << "no parse error";
    return "";
  }
};

TEST_F(ParserStateTest, TextServices)
{
  EXPECT_EQ(d_state->stripQuotes("\"\""), "");
  EXPECT_EQ(d_state->stripQuotes("\"a\"\"b\""), "a\"\"b");
  for (const char* bad : {"\"", "abc", "\"abc"})
  {
    EXPECT_EQ(error([&] { d_state->stripQuotes(bad); }),
              std::string("Expected a string delimited by quotes, got "
                          "invalid string `") +
                  bad + "`.");
  }
  EXPECT_EQ(stringToUnsigned("8"), 8u);
  EXPECT_EQ(stringToUnsigned(" 12x"), 12u);
  EXPECT_EQ(stringToUnsigned("abc"), 0u);
  EXPECT_EQ(stringToUnsigned("99999999999"), 4294967295u);
  // A negative number is no number (extraction would wrap it around).
  EXPECT_EQ(stringToUnsigned("-4294967288"), 0u);
  EXPECT_EQ(stringToUnsigned(" -1"), 0u);

  EXPECT_EQ(d_state->mkCharConstant("41"), d_tm.mkString("A"));
  EXPECT_EQ(d_state->mkCharConstant("1F600"),
            d_tm.mkString(std::wstring(1, static_cast<wchar_t>(0x1F600))));
  EXPECT_THROW(d_state->mkCharConstant("xyz"), std::invalid_argument);
  // A code outside the alphabet of strings is refused, never wrapped around.
  EXPECT_EQ(d_state->mkCharConstant("2FFFF"),
            d_tm.mkString(std::wstring(1, static_cast<wchar_t>(0x2FFFF))));
  EXPECT_EQ(error([&] { d_state->mkCharConstant("30000"); }),
            "Character code out of range: #x30000");
  EXPECT_EQ(error([&] { d_state->mkCharConstant("100000041"); }),
            "Character code out of range: #x100000041");

  d_cb.d_warnings.clear();
  d_state->attributeNotSupported(":a");
  d_state->attributeNotSupported(":a");
  d_state->attributeNotSupported(":b");
  EXPECT_EQ(d_cb.d_warnings.size(), 2u);
}

TEST_F(ParserStateTest, DeclarationChecks)
{
  EXPECT_EQ(error(
                [&] {
                  d_state->checkDeclaration("x",
                                            DeclarationCheck::MUST_BE_DECLARED);
                }),
            "Symbol 'x' not declared as a variable");
  EXPECT_EQ(error(
                [&]
                {
                  d_state->checkDeclaration("x",
                                            DeclarationCheck::MUST_BE_DECLARED,
                                            SymbolType::VARIABLE, "a note");
                }),
            "Symbol 'x' not declared as a variable\na note");
  d_state->mkSort("U");
  EXPECT_EQ(error(
                [&]
                {
                  d_state->checkDeclaration(
                      "U", DeclarationCheck::MUST_BE_UNDECLARED,
                      SymbolType::SORT);
                }),
            "Symbol 'U' previously declared as a type");
  // The name spaces are checked apart.
  d_state->checkDeclaration("U", DeclarationCheck::MUST_BE_UNDECLARED,
                            SymbolType::VARIABLE);
  d_state->checkDeclaration("x", DeclarationCheck::NO_CHECK);

  // The unary-minus hint only for a minus followed by digits only.
  for (const char* name : {"-", "-5a"})
  {
    EXPECT_EQ(error(
                  [&]
                  {
                    d_state->checkDeclarationWithHint(
                        name, DeclarationCheck::MUST_BE_DECLARED);
                  }),
              std::string("Symbol '") + name + "' not declared as a variable");
  }
  EXPECT_EQ(error(
                [&]
                {
                  d_state->checkDeclarationWithHint(
                      "-12", DeclarationCheck::MUST_BE_DECLARED);
                }),
            "Symbol '-12' not declared as a variable\nYou may have intended "
            "to apply unary minus: `(- 12)'\n");
}

TEST_F(ParserStateTest, UserSymbolsByMode)
{
  const std::string reserved =
      "cannot declare or define symbol `.a'; symbols starting with . and @ "
      "are reserved in SMT-LIB";
  EXPECT_EQ(error([&] { d_state->checkUserSymbol(".a"); }), reserved);
  EXPECT_EQ(error([&] { d_state->checkUserSymbol("+"); }),
            "Symbol `+' is shadowing a theory function symbol");
  d_state->checkUserSymbol("");
  d_state->checkUserSymbol("ok");
  init(ParsingMode::LENIENT);
  d_sm.reset();
  d_state->setLogic("QF_LIA");
  d_state->checkUserSymbol(".a");
  d_state->checkUserSymbol("@b");
  EXPECT_EQ(error([&] { d_state->checkUserSymbol("+"); }),
            "Symbol `+' is shadowing a theory function symbol");
}

TEST_F(ParserStateTest, LookupsAndOverloads)
{
  const Term c1 = d_state->bindVar("c", d_int, true);
  EXPECT_EQ(d_state->getExpressionForNameAndType("c", d_real), c1);
  const Term c2 = d_state->bindVar("c", d_real, true);
  EXPECT_TRUE(d_state->isDeclared("c"));
  EXPECT_TRUE(d_state->getVariable("c").isNull());
  EXPECT_EQ(d_state->getExpressionForNameAndType("c", d_real), c2);
  EXPECT_EQ(error([&] { d_state->getExpressionForNameAndType("c", Sort()); }),
            "Overloaded constants must be type cast.");
  EXPECT_EQ(error([&] { d_state->getExpressionForNameAndType("c", d_bool); }),
            "Cannot get overloaded constant for type ascription.");
  EXPECT_EQ(error([&] { d_state->getSort("Nope"); }),
            "Symbol 'Nope' not declared as a type");
  EXPECT_EQ(error([&] { d_state->bindVar("c", d_int, true); }),
            "Cannot bind c to symbol of type Int, maybe the symbol has "
            "already been defined?");
}

TEST_F(ParserStateTest, FunctionLikeTerms)
{
  DatatypeDecl decl = d_tm.mkDatatypeDecl("D");
  DatatypeConstructorDecl mk = d_tm.mkDatatypeConstructorDecl("mk");
  mk.addSelector("sel", d_int);
  decl.addConstructor(mk);
  const Datatype dt = d_tm.mkDatatypeSort(decl).getDatatype();
  const Term f = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_int), "f");
  const struct
  {
    Term term;
    bool functionLike;
    Kind kind;
  } cases[] = {
      {f, true, Kind::APPLY_UF},
      {dt["mk"].getTerm(), true, Kind::APPLY_CONSTRUCTOR},
      {dt["mk"].getTesterTerm(), true, Kind::APPLY_TESTER},
      {dt["mk"]["sel"].getTerm(), true, Kind::APPLY_SELECTOR},
      {dt["mk"]["sel"].getUpdaterTerm(), false, Kind::APPLY_UPDATER},
      {d_tm.mkInteger(1), false, Kind::UNDEFINED_KIND},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(d_state->isFunctionLike(c.term), c.functionLike) << c.term;
    EXPECT_EQ(d_state->getKindForFunction(c.term), c.kind) << c.term;
  }
  EXPECT_FALSE(d_state->isFunctionLike(Term()));
  EXPECT_EQ(error([&] { d_state->checkFunctionLike(d_tm.mkInteger(1)); }),
            "Expecting function-like symbol, found '1'");
}

TEST_F(ParserStateTest, BoundVariables)
{
  const Term x1 = d_state->bindBoundVar("x", d_int, false);
  const Term x2 = d_state->bindBoundVar("x", d_int, false);
  const Term xr = d_state->bindBoundVar("x", d_real, false);
  EXPECT_EQ(x1, x2);
  EXPECT_NE(x1, xr);
  const Term f1 = d_state->bindBoundVar("x", d_int, true);
  const Term f2 = d_state->bindBoundVar("x", d_int, true);
  EXPECT_NE(f1, f2);
  EXPECT_NE(f1, x1);
  EXPECT_EQ(d_state->bindBoundVar("x", d_int, false), x1);
  const std::vector<Term> fresh = d_state->bindBoundVars({"x", "y"}, d_int);
  EXPECT_NE(fresh[0], x1);
  EXPECT_EQ(d_state->getVariable("y"), fresh[1]);
  // With no let around, the context form is the plain one.
  EXPECT_EQ(d_state->bindBoundVarsCtx({{"x", d_int}}, {}, false)[0], x1);
  // A let term without the variable lets it be shared; one with it not.
  const Term g = d_tm.mkConst(d_tm.mkFunctionSort({d_int}, d_bool), "g");
  const Term app = d_tm.mkTerm(Kind::APPLY_UF, {g, x1});
  EXPECT_EQ(d_state->bindBoundVarsCtx({{"x", d_int}}, {{{"a", d_tm.mkTrue()}}},
                                      false)[0],
            x1);
  EXPECT_NE(d_state->bindBoundVarsCtx({{"x", d_int}}, {{{"a", app}}}, false)[0],
            x1);
}

TEST_F(ParserStateTest, GetValueScopeBindsTheAbstractValuesOfTheModel)
{
  d_solver.setOption("produce-models", "true");
  d_solver.setLogic("QF_UF");
  const Sort u = d_state->mkSort("U");
  d_sm.addModelDeclarationSort(u);
  const Term a = declare("a", u);
  const Term b = declare("b", u);
  d_solver.assertFormula(d_tm.mkTerm(Kind::DISTINCT, {a, b}));
  ASSERT_TRUE(d_solver.checkSat().isSat());
  const std::vector<Term> elements = d_solver.getModelDomainElements(u);
  ASSERT_GE(elements.size(), 2u);
  const size_t level = d_state->scopeLevel();
  d_state->pushGetValueScope();
  EXPECT_EQ(d_state->scopeLevel(), level + 1);
  for (const Term& e : elements)
  {
    EXPECT_EQ(d_state->getVariable(e.getUninterpretedSortValue()), e);
  }
  d_state->popScope();
  EXPECT_FALSE(d_state->isDeclared(elements[0].getUninterpretedSortValue()));
}

TEST_F(ParserStateTest, GetValueScopeOfAParseOnlySolverBindsNothing)
{
  d_solver.setOption("parse-only", "true");
  init();
  d_state->setLogic("QF_UF");
  // No check-sat has run: asking for a model would fail.
  d_sm.addModelDeclarationSort(d_state->mkSort("U"));
  const size_t level = d_state->scopeLevel();
  d_state->pushGetValueScope();
  EXPECT_EQ(d_state->scopeLevel(), level + 1);
  d_state->popScope();
}

TEST_F(ParserStateTest, SortNames)
{
  const Sort u = d_state->mkSort("U");
  const Sort v = d_tm.mkUninterpretedSort("V");
  d_state->defineType("U", v, false);
  EXPECT_EQ(d_state->getSort("U"), u);
  d_state->pushScope();
  d_state->defineType("U", v, true);
  EXPECT_EQ(d_state->getSort("U"), v);
  d_state->popScope();
  EXPECT_EQ(d_state->getSort("U"), u);

  const Sort pair = d_state->mkSortConstructor("Pair", 2);
  EXPECT_EQ(d_state->getParametricSort("Pair", {d_int, d_real}),
            pair.instantiate({d_int, d_real}));
  d_state->pushScope();
  d_state->mkUnresolvedType("D", 0);
  EXPECT_EQ(d_sm.getSymbolTable()->lookupArity("D"), 0u);
  EXPECT_TRUE(d_state->isDeclared("D", SymbolType::SORT));
  d_state->mkUnresolvedType("E", 2);
  EXPECT_EQ(d_sm.getSymbolTable()->lookupArity("E"), 2u);
  d_state->popScope();
}

TEST_F(ParserStateTest, DatatypeBlocksWithDuplicateNames)
{
  auto block = [this](const std::string& name,
                      std::vector<std::pair<std::string, std::string>> ctors)
  {
    DatatypeDecl decl = d_tm.mkDatatypeDecl(name);
    for (const auto& [ctor, sel] : ctors)
    {
      DatatypeConstructorDecl c = d_tm.mkDatatypeConstructorDecl(ctor);
      if (!sel.empty()) c.addSelector(sel, d_int);
      decl.addConstructor(c);
    }
    return decl;
  };
  auto failWith = [this](std::vector<DatatypeDecl> decls)
  {
    try
    {
      d_state->mkMutualDatatypeTypes(decls);
    }
    catch (const ParserException& e)
    {
      EXPECT_EQ(e.getLine(), 0u);
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(
      failWith({block("A", {{"a", ""}}), block("B", {{"b", ""}, {"b", ""}})}),
      "b already declared in this datatype");
  EXPECT_EQ(failWith({block("C", {{"c1", "s"}, {"c2", "s"}})}),
            "s already declared in this datatype");
  d_state->mkSort("Taken");
  EXPECT_EQ(failWith({block("Taken", {{"t", ""}})}), "Taken already declared");
  // The same names in two datatypes of a block are not compared here.
  EXPECT_EQ(failWith({block("P", {{"p", "f"}}), block("Q", {{"p", "f"}})}), "");
}

TEST_F(ParserStateTest, FunctionTypesAndHigherOrderApplication)
{
  // Int -> (Real -> Bool) as a declaration with range (-> Real Bool).
  const Sort rb = d_tm.mkFunctionSort({d_real}, d_bool);
  std::vector<Sort> sorts{d_int};
  EXPECT_EQ(d_state->flattenFunctionType(sorts, rb), d_bool);
  EXPECT_EQ(sorts, (std::vector<Sort>{d_int, d_real}));
  sorts = {d_int};
  EXPECT_EQ(d_state->mkFlatFunctionType(sorts, rb),
            d_tm.mkFunctionSort({d_int, d_real}, d_bool));
  sorts.clear();
  EXPECT_EQ(d_state->mkFlatFunctionType(sorts, d_int), d_int);
  sorts = {d_bool};
  EXPECT_EQ(d_state->mkFlatFunctionType(sorts, d_int),
            d_tm.mkFunctionSort({d_bool}, d_int));

  // One level only, with a variable per flattened argument.
  sorts = {d_int};
  std::vector<Term> vars;
  EXPECT_EQ(d_state->flattenFunctionType(sorts, rb, vars), d_bool);
  ASSERT_EQ(vars.size(), 1u);
  EXPECT_EQ(vars[0].getSymbol(), "__flatten_var_0");
  EXPECT_EQ(vars[0].getSort(), d_real);
  EXPECT_EQ(sorts, (std::vector<Sort>{d_int, d_real}));
  vars.clear();
  EXPECT_EQ(d_state->flattenFunctionType(sorts, d_int, vars), d_int);
  EXPECT_TRUE(vars.empty());

  const Term f = d_tm.mkConst(d_tm.mkFunctionSort({d_int, d_int}, d_int), "f");
  const Term a = d_tm.mkInteger(1);
  const Term b = d_tm.mkInteger(2);
  EXPECT_EQ(d_state->mkHoApply(f, {}), f);
  EXPECT_EQ(
      d_state->mkHoApply(f, {a, b}),
      d_tm.mkTerm(Kind::HO_APPLY, {d_tm.mkTerm(Kind::HO_APPLY, {f, a}), b}));
}

TEST_F(ParserStateTest, TypeAscription)
{
  const Sort setInt = d_tm.mkSetSort(d_int);
  const Term empty = d_tm.mkEmptySet(d_tm.mkSetSort(d_bool));
  EXPECT_EQ(d_state->applyTypeAscription(empty, setInt),
            d_tm.mkEmptySet(setInt));
  EXPECT_THROW(d_state->applyTypeAscription(empty, d_int), QUZOApiException);
  const Term seq = d_tm.mkEmptySequence(d_bool);
  EXPECT_EQ(d_state->applyTypeAscription(seq, d_tm.mkSequenceSort(d_int)),
            d_tm.mkEmptySequence(d_int));
  EXPECT_EQ(error([&] { d_state->applyTypeAscription(seq, d_int); }),
            "Type ascription on empty sequence must be a sequence, got Int");
  const Term one = d_tm.mkInteger(1);
  EXPECT_EQ(d_state->applyTypeAscription(one, d_int), one);
  EXPECT_EQ(error([&] { d_state->applyTypeAscription(one, d_real); }),
            "Type ascription not satisfied, term 1 expected (codomain) sort "
            "Real but has sort Int");
  const Term f = d_tm.mkConst(d_tm.mkFunctionSort({d_bool}, d_int), "f");
  EXPECT_EQ(d_state->applyTypeAscription(f, d_int), f);
}

TEST_F(ParserStateTest, TypeAscriptionOfConstructors)
{
  // A constructor of a parametric datatype ascribed an instance.
  const Sort t = d_tm.mkParamSort("T");
  DatatypeDecl decl = d_tm.mkDatatypeDecl("Opt", {t});
  decl.addConstructor(d_tm.mkDatatypeConstructorDecl("none"));
  DatatypeConstructorDecl some = d_tm.mkDatatypeConstructorDecl("some");
  some.addSelector("val", t);
  decl.addConstructor(some);
  const Sort opt = d_tm.mkDatatypeSort(decl);
  const Sort optInt = opt.instantiate({d_int});
  const Term none = opt.getDatatype()["none"].getTerm();
  EXPECT_EQ(d_state->applyTypeAscription(none, optInt)
                .getSort()
                .getDatatypeConstructorCodomainSort(),
            optInt);
  const Sort other = d_tm.mkUninterpretedSort("Other");
  EXPECT_THROW(d_state->applyTypeAscription(none, other), QUZOApiException);
  unlessUnbuilt(
      [&]
      {
        const Term noneInt = d_state->applyTypeAscription(
            d_tm.mkTerm(Kind::APPLY_CONSTRUCTOR, {none}), optInt);
        EXPECT_EQ(noneInt.getSort(), optInt);
        // A constructor application ascribed a nullable sort is its null.
        const Term one = d_tm.mkInteger(1);
        const Sort nullInt = d_tm.mkNullableSort(d_int);
        EXPECT_EQ(
            d_state->applyTypeAscription(d_tm.mkNullableSome(one), nullInt),
            d_tm.mkNullableNull(nullInt));
      });
}

}  // namespace
}  // namespace quzo::parser::test
