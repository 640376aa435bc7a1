/*
 * The SMT-LIB state: set-logic and the symbols of each logic by parsing
 * mode, ensuring a logic, reset, the application of parsed operators,
 * indexed literals and sorts, and term names.
 */
#include "interface/quzo_datatype.h"
#include "parser_fixture.h"

namespace quzo::parser::test
{
namespace
{

class Smt2StateTest : public ParserFixture
{
 protected:
  /** A fresh state in the mode with the logic set. */
  void logic(const std::string& name, ParsingMode mode = ParsingMode::DEFAULT)
  {
    d_sm.reset();
    init(mode);
    d_state->setLogic(name);
  }
};

TEST_F(Smt2StateTest, OnlyOneSetLogic)
{
  d_state->setLogic("QF_UF");
  EXPECT_EQ(termError("x"), "Symbol 'x' not declared as a variable");
  try
  {
    d_state->setLogic("QF_LIA");
    FAIL();
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(), "Only one set-logic is allowed.");
  }
  EXPECT_FALSE(d_state->hasOperatorSymbol("+"));

  // An unknown logic fails, and counts as the one set-logic.
  init();
  EXPECT_ANY_THROW(d_state->setLogic("QF_NOPE"));
  EXPECT_THROW(d_state->setLogic("QF_UF"), ParserException);

  // After a reset a logic may be set again; only the operator symbols of
  // the earlier logic are forgotten.
  d_state->reset();
  EXPECT_FALSE(d_state->isLogicSet());
  d_state->setLogic("QF_UF");
  EXPECT_FALSE(d_state->hasOperatorSymbol("+"));
  EXPECT_TRUE(d_state->hasOperatorSymbol("and"));
}

TEST_F(Smt2StateTest, LogicSymbolsSitBelowTheUsersScope)
{
  d_state->setLogic("QF_UF");
  EXPECT_EQ(d_sm.scopeLevel(), 1u);
  declare("x", d_bool);
  d_sm.resetAssertions();
  EXPECT_FALSE(d_state->isDeclared("x"));
  EXPECT_TRUE(d_state->isDeclared("true"));
  EXPECT_TRUE(d_state->isDeclared("Bool", SymbolType::SORT));
  // A second state over a symbol manager that has a logic pushes no scope.
  d_sm.setLogic("QF_UF");
  init();
  d_state->setLogic("QF_UF");
  EXPECT_EQ(d_sm.scopeLevel(), 1u);
}

TEST_F(Smt2StateTest, SymbolsByLogicAndMode)
{
  struct Case
  {
    const char* logic;
    ParsingMode mode;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  const ParsingMode D = ParsingMode::DEFAULT;
  const ParsingMode S = ParsingMode::STRICT;
  const std::vector<Case> cases = {
      {"ALL",
       D,
       {"bvite", "str.rev", "seq.nth", "div_total", "^", "select", "fp.add",
        "set.union", "bag", "sep", "ff.add", "exp", "to_int", "bv2nat",
        "int.pow2", "tuple", "nullable.some", "forall"},
       {"@", "lambda"}},
      {"HO_ALL", D, {"@", "lambda", "+"}, {}},
      {"ALL",
       S,
       {"div", "mod", "abs", "select", "str.++", "exp", "forall"},
       {"bvite", "str.rev", "seq.nth", "div_total", "^", "bv2nat", "int.pow2",
        "tuple", "nullable.some", "/_total"}},
      {"QF_LIA", S, {"+", "-", "<="}, {"div", "mod", "abs", "div_total", "/"}},
      {"QF_NIA", S, {"div", "mod", "abs"}, {"div_total", "mod_total"}},
      {"QF_LRA", D, {"/", "abs", "/_total"}, {"div", "to_int"}},
      {"QF_UF", D, {"and", "=", "ite"}, {"+", "select", "@"}},
      {"HO_UF", D, {"@", "lambda"}, {"+"}},
  };
  for (const Case& c : cases)
  {
    logic(c.logic, c.mode);
    for (const char* s : c.present)
    {
      EXPECT_TRUE(d_state->hasOperatorSymbol(s)) << c.logic << " " << s;
    }
    for (const char* s : c.absent)
    {
      EXPECT_FALSE(d_state->hasOperatorSymbol(s)) << c.logic << " " << s;
    }
  }
  logic("ALL");
  EXPECT_EQ(d_state->operatorKindOf("-"), Kind::SUB);
  EXPECT_EQ(d_state->operatorKindOf("bvmul"), Kind::BITVECTOR_MULT);
  EXPECT_EQ(d_state->operatorKindOf("re.comp"), Kind::REGEXP_COMPLEMENT);
  EXPECT_EQ(d_state->indexedOperatorKind("to_fp"), Kind::UNDEFINED_KIND);
  EXPECT_EQ(d_state->indexedOperatorKind("tuple.select"), Kind::UNDEFINED_KIND);
  EXPECT_TRUE(d_state->hasIndexedSymbol("int2bv"));
  EXPECT_TRUE(d_state->isBinder("set.comprehension"));
  logic("ALL", ParsingMode::STRICT);
  EXPECT_TRUE(d_state->hasIndexedSymbol("to_fp"));
  EXPECT_FALSE(d_state->hasIndexedSymbol("tuple.select"));
  EXPECT_FALSE(d_state->hasIndexedSymbol("int2bv"));
  EXPECT_TRUE(d_state->isDeclared("UnitTuple", SymbolType::SORT));
  EXPECT_FALSE(d_state->isDeclared("tuple.unit"));
}

TEST_F(Smt2StateTest, SkolemSymbolsByOption)
{
  logic("ALL");
  EXPECT_FALSE(d_state->hasOperatorSymbol("@purify"));
  d_solver.setOption("parse-skolem-definitions", "true");
  logic("ALL");
  for (const char* s : {"@internal", "@purify", "@bv_to_int_uf", "@none"})
  {
    EXPECT_TRUE(d_state->hasOperatorSymbol(s)) << s;
    EXPECT_EQ(d_state->operatorKindOf(s), Kind::SKOLEM) << s;
  }
  // Like every operator symbol, a skolem symbol cannot be redeclared.
  EXPECT_THROW(d_state->checkUserSymbol("@purify"), ParserException);
}

TEST_F(Smt2StateTest, SortsAndConstantsOfLogics)
{
  logic("QF_S");
  EXPECT_EQ(d_state->getSort("Int"), d_int);
  EXPECT_TRUE(d_state->isDeclared("re.all"));
  logic("QF_UF");
  EXPECT_TRUE(d_state->isDeclared("Relation", SymbolType::SORT));
  EXPECT_TRUE(d_state->isDeclared("Table", SymbolType::SORT));
  EXPECT_FALSE(d_state->isDeclared("UnitTuple", SymbolType::SORT));
  logic("QF_FP");
  EXPECT_EQ(d_state->getSort("Float32"), d_tm.mkFloatingPointSort(8, 24));
  EXPECT_EQ(term("RNE"), term("roundNearestTiesToEven"));
  logic("ALL");
  EXPECT_EQ(term("set.empty").getSort(), d_tm.mkSetSort(d_bool));
  EXPECT_EQ(term("real.pi"), d_tm.mkPi());
}

TEST_F(Smt2StateTest, SygusWithAQuantifierFreeLogicWarns)
{
  d_sm.reset();
  init(ParsingMode::DEFAULT, true);
  d_cb.d_warnings.clear();
  d_state->setLogic("QF_LIA");
  EXPECT_EQ(d_cb.d_warnings,
            (std::vector<std::string>{
                "Logics in sygus are assumed to contain quantifiers.",
                "Omit QF_ from the logic to avoid this warning."}));
  EXPECT_TRUE(d_state->grammarsAllowed());
  logic("QF_LIA");
  EXPECT_FALSE(d_state->grammarsAllowed());
}

TEST_F(Smt2StateTest, EnsureLogicSet)
{
  d_cb.d_warnings.clear();
  d_state->ensureLogicSet();
  EXPECT_EQ(d_cb.d_warnings.size(), 4u);
  EXPECT_EQ(d_cb.d_warnings[0],
            "No set-logic command was given before this point.");
  EXPECT_EQ(d_cb.d_warnings[3],
            "To suppress this warning in the future use (set-logic ALL).");
  EXPECT_EQ(d_sm.getLogic(), "ALL");
  EXPECT_TRUE(d_state->isLogicSet());
  d_state->ensureLogicSet();
  EXPECT_EQ(d_cb.d_warnings.size(), 4u);

  init(ParsingMode::STRICT);
  try
  {
    d_state->ensureLogicSet();
    FAIL();
  }
  catch (const ParserException& e)
  {
    EXPECT_STREQ(e.what(), "set-logic must appear before this point.");
  }
}

TEST_F(Smt2StateTest, EnsureLogicSetTakesAForcedLogic)
{
  d_sm.setLogic("QF_LIA", true);
  d_cb.d_warnings.clear();
  d_state->ensureLogicSet();
  EXPECT_TRUE(d_cb.d_warnings.empty());
  EXPECT_TRUE(d_state->hasOperatorSymbol("+"));
  EXPECT_FALSE(d_state->hasOperatorSymbol("select"));
}

TEST_F(Smt2StateTest, SmallServices)
{
  logic("ALL");
  const Term a = declare("a", d_bool);
  const Term b = declare("b", d_bool);
  EXPECT_EQ(d_state->mkConjunction({}), d_tm.mkTrue());
  EXPECT_EQ(d_state->mkConjunction({a}), a);
  EXPECT_EQ(d_state->mkConjunction({a, b}), d_tm.mkTerm(Kind::AND, {a, b}));
  std::string name = "old";
  DatatypeDecl decl = d_tm.mkDatatypeDecl("D");
  decl.addConstructor(d_tm.mkDatatypeConstructorDecl("cons"));
  const Term cons = d_tm.mkDatatypeSort(decl).getDatatype()["cons"].getTerm();
  EXPECT_TRUE(d_state->getTesterName(cons, name));
  EXPECT_EQ(name, "is-cons");
  logic("ALL", ParsingMode::STRICT);
  name = "old";
  EXPECT_FALSE(d_state->getTesterName(cons, name));
  EXPECT_EQ(name, "old");
  for (const char* s : {"@1", "@23"})
    EXPECT_TRUE(d_state->isAtNumeralSymbol(s));
  for (const char* s : {"@0", "@01", "@", "@1a", "1"})
  {
    EXPECT_FALSE(d_state->isAtNumeralSymbol(s)) << s;
  }
}

TEST_F(Smt2StateTest, ApplicationsOfTheoryOperators)
{
  logic("ALL");
  const Term x = declare("x", d_int);
  const Term r = declare("r", d_real);
  const Term p = declare("p", d_bool);
  EXPECT_EQ(term("(and p)"), p);
  EXPECT_EQ(term("(or p)"), p);
  EXPECT_EQ(term("(- x)"), d_tm.mkTerm(Kind::NEG, {x}));
  EXPECT_EQ(term("(- x x)"), d_tm.mkTerm(Kind::SUB, {x, x}));
  EXPECT_EQ(term("(= x r)"),
            d_tm.mkTerm(Kind::EQUAL, {d_tm.mkTerm(Kind::TO_REAL, {x}), r}));
  const Term f = declareFun("f", {d_int, d_int}, d_int);
  EXPECT_EQ(termError("(= f f)"),
            "Cannot apply equality to functions unless logic is prefixed by "
            "HO_.");
  EXPECT_EQ(termError("(f x)"),
            "Cannot partially apply functions unless logic is prefixed by "
            "HO_.");
  EXPECT_EQ(termError("(x)"), "Expecting function-like symbol, found 'x'");
  EXPECT_EQ(termError("(g x)"), "Symbol 'g' not declared as a variable");
  EXPECT_EQ(termError("(fp #b0 #b1)"), "expected 3 arguments to 'fp', got 2");
  EXPECT_EQ(termError("(nullable.some 1 2)"),
            "nullable.some requires exactly one argument.");

  // Strict mode: no shortcuts for one argument, no promotion to Real.
  logic("ALL", ParsingMode::STRICT);
  declare("x", d_int);
  declare("r", d_real);
  const Term q = declare("p", d_bool);
  EXPECT_THROW(term("(and p)"), QUZOApiException);
  EXPECT_THROW(term("(= x r)"), QUZOApiException);
  EXPECT_EQ(term("(- 1)"), d_tm.mkTerm(Kind::NEG, {d_tm.mkInteger(1)}));
  (void)q;
}

TEST_F(Smt2StateTest, FloatingPointFromBitVectors)
{
  logic("ALL");
  const Term bv = declare("bv", d_tm.mkBitVectorSort(1));
  unlessUnbuilt(
      [&]
      {
        const Term fp = term("(fp #b0 #b10000000 #b01000000000000000000000)");
        EXPECT_TRUE(fp.isFloatingPointValue());
        EXPECT_EQ(
            term("(fp bv #b10000000 #b01000000000000000000000)").getKind(),
            Kind::FLOATINGPOINT_FP);
      });
}

TEST_F(Smt2StateTest, TuplesAndNullables)
{
  logic("ALL");
  const Term t = declare("t", d_tm.mkTupleSort({d_int, d_bool}));
  EXPECT_EQ(termError("((_ tuple.select 2) t)"),
            "tuple is of length 2; cannot access index 2");
  EXPECT_EQ(termError("((_ tuple.select 0 1) t)"),
            "wrong number of indices for tuple select or update");
  EXPECT_EQ(termError("((_ tuple.update 0) t)"),
            "wrong number of arguments for tuple select or update");
  EXPECT_EQ(termError("((_ tuple.select 0) 1)"),
            "tuple select or update applied to non-tuple");
  unlessUnbuilt(
      [&]
      {
        EXPECT_EQ(term("(tuple 1 2)").getSort(),
                  d_tm.mkTupleSort({d_int, d_int}));
        EXPECT_EQ(term("((_ tuple.select 1) t)").getSort(), d_bool);
        EXPECT_EQ(term("((_ tuple.update 0) t 5)").getSort(), t.getSort());
        EXPECT_EQ(term("(tuple.project t)").getKind(), Kind::TUPLE_PROJECT);
        EXPECT_EQ(term("(nullable.val (nullable.some 1))"),
                  d_tm.mkNullableVal(d_tm.mkNullableSome(d_tm.mkInteger(1))));
      });
}

TEST_F(Smt2StateTest, HigherOrderApplication)
{
  logic("HO_ALL");
  const Term f = declareFun("f", {d_int, d_int}, d_int);
  const Term one = d_tm.mkInteger(1);
  EXPECT_EQ(term("(f 1)"), d_tm.mkTerm(Kind::HO_APPLY, {f, one}));
  EXPECT_EQ(term("(f 1 1)"), d_tm.mkTerm(Kind::APPLY_UF, {f, one, one}));
  EXPECT_EQ(term("(= f f)").getKind(), Kind::EQUAL);
  EXPECT_EQ(sort("(-> Int Int Bool)"),
            d_tm.mkFunctionSort({d_int, d_int}, d_bool));
  EXPECT_EQ(sort("(-> Int (-> Int Bool))"),
            d_tm.mkFunctionSort({d_int, d_int}, d_bool));
  EXPECT_EQ(sortError("(-> Int)"),
            "Arrow types must have at least 2 arguments");
}

TEST_F(Smt2StateTest, IndexedOperatorsAndConversions)
{
  logic("ALL");
  declare("b", d_tm.mkBitVectorSort(32));
  EXPECT_EQ(termError("((_ to_fp 8 24) 1.5 RNE)"),
            "Expected a rounding mode as the first argument, got Real");
  EXPECT_EQ(termError("((_ to_fp 8 24) RNE RNE RNE)"),
            "Wrong number of arguments for indexed operator to_fp, expected 1 "
            "or 2, got 3");
  EXPECT_EQ(termError("((_ foo 1) b)"), "Unknown indexed function `foo'");
  unlessUnbuilt(
      [&]
      {
        EXPECT_EQ(term("((_ to_fp 8 24) RNE 1.5)").getOp().getKind(),
                  Kind::FLOATINGPOINT_TO_FP_FROM_REAL);
        EXPECT_EQ(term("((_ to_fp 8 24) RNE b)").getOp().getKind(),
                  Kind::FLOATINGPOINT_TO_FP_FROM_SBV);
        EXPECT_EQ(term("((_ to_fp 8 24) b)").getOp().getKind(),
                  Kind::FLOATINGPOINT_TO_FP_FROM_IEEE_BV);
      });
}

TEST_F(Smt2StateTest, ArrayConstants)
{
  logic("ALL");
  EXPECT_EQ(termError("((as const (Array Int Int)) true)"),
            "type mismatch inside array constant term:\n"
            "array type:          (Array Int Int)\n"
            "expected const type: Int\n"
            "computed const type: Bool");
  EXPECT_EQ(termError("((as const Int) 0)"),
            "expected array constant term, but cast is not of array type\n"
            "cast type: Int");
  EXPECT_EQ(termError("((as const (Array Int Int)) 0 1)"),
            "Too many arguments to array constant.");
  logic("ALL", ParsingMode::STRICT);
  EXPECT_EQ(termError("((as const (Array Int Int)) 0)"),
            "Could not process internal parsed operator");
}

TEST_F(Smt2StateTest, TestersAndUpdaters)
{
  logic("ALL");
  DatatypeDecl decl = d_tm.mkDatatypeDecl("L");
  decl.addConstructor(d_tm.mkDatatypeConstructorDecl("nil"));
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
  cons.addSelector("head", d_int);
  decl.addConstructor(cons);
  const Sort l = d_tm.mkDatatypeSort(decl);
  d_sm.bindMutualDatatypeTypes({l}, true);
  const Term x = declare("x", l);
  const Datatype dt = l.getDatatype();
  EXPECT_EQ(termError("((_ is head) x)"),
            "Bad syntax for (_ is X), X must be a constructor.");
  EXPECT_EQ(termError("((_ update cons) x 1)"),
            "Bad syntax for (_ update X), X must be a selector.");
  EXPECT_EQ(termError("((_ is nothing) x)"),
            "Symbol 'nothing' not declared as a variable");
  unlessUnbuilt(
      [&]
      {
        EXPECT_EQ(
            term("((_ is nil) x)"),
            d_tm.mkTerm(Kind::APPLY_TESTER, {dt["nil"].getTesterTerm(), x}));
        EXPECT_EQ(
            term("((_ is cons) x)"),
            d_tm.mkTerm(Kind::APPLY_TESTER, {dt["cons"].getTesterTerm(), x}));
        EXPECT_EQ(term("(is-cons x)"), term("((_ is cons) x)"));
        EXPECT_EQ(term("((_ update head) x 3)").getKind(), Kind::APPLY_UPDATER);
      });
}

TEST_F(Smt2StateTest, OverloadedFunctions)
{
  logic("ALL");
  declareFun("f", {d_int}, d_int);
  declareFun("f", {d_real}, d_int);
  declareFun("f", {d_bool}, d_int);
  EXPECT_EQ(term("(f 1.5)").getSort(), d_int);
  EXPECT_EQ(termError("(f (_ bv1 2))"),
            "Cannot find unambiguous overloaded function for argument types.");
}

TEST_F(Smt2StateTest, IndexedLiterals)
{
  logic("ALL");
  EXPECT_EQ(term("(_ bv5 3)"), d_tm.mkBitVector(3, 5));
  EXPECT_EQ(termError("(_ bv5 3 4)"),
            "Unexpected number of numerals for bit-vector constant.");
  EXPECT_EQ(term("(_ +oo 8 24)"), d_tm.mkFloatingPointPosInf(8, 24));
  EXPECT_EQ(termError("(_ NaN 8)"), "Unexpected number of numerals for NaN.");
  EXPECT_EQ(term("(_ char #x41)"), d_tm.mkString("A"));
  EXPECT_EQ(termError("(_ char x41)"), "Unexpected index for char: `x41'");
  EXPECT_EQ(termError("(_ char #b1000001)"),
            "Expected index while parsing indexed identifier, got `#b1000001` "
            "(BINARY_LITERAL).");
  EXPECT_EQ(termError("(_ char #x41 #x42)"),
            "Unexpected number of indices for char");
  EXPECT_EQ(termError("(_ foo 1)"), "Unknown indexed literal `foo'");
  logic("QF_UF");
  EXPECT_EQ(termError("(_ bv5 3)"), "Unknown indexed literal `bv5'");
  logic("QF_UFC");
  const Sort u = d_state->mkSort("U");
  EXPECT_EQ(term("(_ fmf.card U 3)"), d_tm.mkCardinalityConstraint(u, 3));
  EXPECT_EQ(termError("(_ fmf.card U)"),
            "Unexpected number of indices for fmf.card");
  logic("ALL");
  d_state->mkSort("U");
  EXPECT_EQ(termError("(_ fmf.card U 3)"),
            "Unknown indexed literal `fmf.card'");
}

TEST_F(Smt2StateTest, IndexedAndParametricSorts)
{
  logic("ALL");
  EXPECT_EQ(sortError("(_ BitVec 0)"), "Illegal bitvector size: 0");
  EXPECT_EQ(sortError("(_ BitVec 1 2)"), "Illegal bitvector type.");
  EXPECT_EQ(sortError("(_ FloatingPoint 1 24)"),
            "Illegal floating-point exponent size");
  EXPECT_EQ(sortError("(_ FloatingPoint 8 1)"),
            "Illegal floating-point significand size");
  EXPECT_EQ(sortError("(_ FloatingPoint 8)"), "Illegal floating-point type.");
  EXPECT_EQ(sortError("(_ Foo 8)"), "unknown indexed sort symbol `Foo'");
  EXPECT_EQ(sort("(_ FiniteField 7)"), d_tm.mkFiniteFieldSort("7"));
  EXPECT_EQ(sort("(Seq Int)"), d_tm.mkSequenceSort(d_int));
  EXPECT_EQ(sort("(Tuple Int)"), d_tm.mkTupleSort({d_int}));
  EXPECT_EQ(sort("(Relation Int Int)"),
            d_tm.mkSetSort(d_tm.mkTupleSort({d_int, d_int})));
  EXPECT_EQ(sort("(Table Int)"), d_tm.mkBagSort(d_tm.mkTupleSort({d_int})));
  EXPECT_EQ(sort("(Nullable Int)"), d_tm.mkNullableSort(d_int));
  EXPECT_EQ(sortError("(Array Int)"), "Illegal array type.");
  EXPECT_EQ(sortError("(Set Int Int)"), "Illegal set type.");
  logic("ALL", ParsingMode::STRICT);
  EXPECT_EQ(sortError("(Seq Int)"), "Symbol 'Seq' not declared as a type");
  EXPECT_EQ(sortError("(Tuple Int)"), "Symbol 'Tuple' not declared as a type");
  EXPECT_EQ(sortError("(Int)"),
            "Extra parentheses around sort name not permitted in SMT-LIB");
  logic("QF_UF");
  EXPECT_EQ(sortError("(Array Bool Bool)"),
            "Symbol 'Array' not declared as a type");
}

TEST_F(Smt2StateTest, FiniteFieldConstants)
{
  logic("ALL");
  EXPECT_EQ(term("(as ff3 (_ FiniteField 5))"),
            d_tm.mkFiniteFieldElem("3", d_tm.mkFiniteFieldSort("5"), 10));
  EXPECT_EQ(termError("(as ff3 Int)"),
            "expected finite field sort to ascribe ff3 but found sort: Int");
  EXPECT_EQ(termError("(as nothing Int)"),
            "Could not resolve expression with name nothing and type Int\n");
}

TEST_F(Smt2StateTest, TermNames)
{
  logic("QF_LIA");
  const Term x = declare("x", d_int);
  EXPECT_EQ(termError("(! x :named .a)"),
            "cannot declare or define symbol `.a'; symbols starting with . and "
            "@ are reserved in SMT-LIB");
  EXPECT_EQ(termError("(! x :named +)"),
            "Symbol `+' is shadowing a theory function symbol");
  EXPECT_EQ(term("(! x :named foo)"), x);
  EXPECT_EQ(term("foo"), x);
  EXPECT_EQ(d_state->getLastNamedTerm(), std::make_pair(x, std::string("foo")));
  d_state->resetLastNamedTerm();
  EXPECT_TRUE(d_state->getLastNamedTerm().first.isNull());
  logic("QF_LIA", ParsingMode::LENIENT);
  declare("x", d_int);
  EXPECT_EQ(term("(! x :named @a)"), term("x"));
  EXPECT_EQ(termError("(! x :named +)"),
            "Symbol `+' is shadowing a theory function symbol");
}

}  // namespace
}  // namespace quzo::parser::test
