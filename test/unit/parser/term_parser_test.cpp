/*
 * The SMT-LIB term parser: constants, applications and their errors,
 * binders, let, match, annotations, s-expressions, sorts, indexed and
 * qualified identifiers, datatype definitions, and deep nesting without
 * recursion.
 */
#include <sstream>

#include "common/small_stack.h"
#include "interface/quzo_datatype.h"
#include "parser/cmd.h"
#include "parser_fixture.h"
#include "support/output.h"

namespace quzo::parser::test
{
namespace
{

class TermParserTest : public ParserFixture
{
 protected:
  TermParserTest() { d_state->setLogic("ALL"); }
};

TEST_F(TermParserTest, Constants)
{
  EXPECT_EQ(term("#b0101"), d_tm.mkBitVector(4, 5));
  EXPECT_EQ(term("#x0F"), d_tm.mkBitVector(8, 15));
  EXPECT_EQ(term("#x000"), d_tm.mkBitVector(12, 0));
  EXPECT_EQ(term("#f3m5"),
            d_tm.mkFiniteFieldElem("3", d_tm.mkFiniteFieldSort("5"), 10));
  EXPECT_EQ(term("1.5"), d_tm.mkReal(3, 2));
  EXPECT_EQ(term("3/4"), d_tm.mkReal(3, 4));
  EXPECT_EQ(term("3"), d_tm.mkInteger(3));
  EXPECT_EQ(term("\"a\"\"b\""), d_tm.mkString("a\"b"));
  // The term manager reads the SMT-LIB escapes.
  EXPECT_EQ(term("\"\\u{41}\""), d_tm.mkString("A"));
  EXPECT_EQ(term("true"), d_tm.mkTrue());
  EXPECT_EQ(term("-5"), d_tm.mkInteger(-5));
}

TEST_F(TermParserTest, NumeralsFollowTheLogic)
{
  const std::vector<std::pair<const char*, bool>> cases = {
      {"QF_LIA", true},
      {"QF_LRA", false},
      {"QF_UF", true},
      {"QF_AUFLIRA", true}};
  for (const auto& [logic, isInt] : cases)
  {
    init();
    d_sm.reset();
    d_state->setLogic(logic);
    const Term t = term("7");
    EXPECT_EQ(t, isInt ? d_tm.mkInteger(7) : d_tm.mkReal(7)) << logic;
  }
}

TEST_F(TermParserTest, Applications)
{
  const Term x = declare("x", d_int);
  const Term f = declareFun("f", {d_int, d_int}, d_bool);
  EXPECT_EQ(term("(f x 1)"),
            d_tm.mkTerm(Kind::APPLY_UF, {f, x, d_tm.mkInteger(1)}));
  EXPECT_EQ(term("(+ x (* 2 x))"),
            d_tm.mkTerm(Kind::ADD,
                        {x, d_tm.mkTerm(Kind::MULT, {d_tm.mkInteger(2), x})}));
  EXPECT_EQ(term("|x|"), x);
  const Term g = declareFun("g", {d_int}, d_int);
  EXPECT_EQ(
      term("(g (g (g x)))"),
      d_tm.mkTerm(Kind::APPLY_UF,
                  {g, d_tm.mkTerm(Kind::APPLY_UF,
                                  {g, d_tm.mkTerm(Kind::APPLY_UF, {g, x})})}));
}

TEST_F(TermParserTest, ErrorsAndTheirKinds)
{
  declare("x", d_int);
  declareFun("f", {d_int}, d_int);
  struct Case
  {
    const char* text;
    const char* message;
    bool endOfFile;
  };
  const std::vector<Case> cases = {
      {")", "Mismatched parentheses in SMT-LIBv2 term, got `)` (RPAREN_TOK).",
       false},
      {"(f x", "Expected SMT-LIBv2 term, got `` (EOF_TOK).", true},
      {"", "Expected SMT-LIBv2 term, got `` (EOF_TOK).", true},
      {":k", "Expected SMT-LIBv2 term, got `:k` (KEYWORD).", false},
      {"(1 2)", "Expected SMT-LIBv2 operator, got `1` (INTEGER_LITERAL).",
       false},
      {"((f x))", "Expected SMT-LIBv2 qualified indentifier, got `f` (SYMBOL).",
       false},
      {"(|f", "Expected SMT-LIBv2 operator", true},
      {"|x", "Expected SMT-LIBv2 term", true},
      {"(as const (Array Int Int))", "Unexpected qualified identifier", false},
      {"y", "Symbol 'y' not declared as a variable", false},
  };
  for (const Case& c : cases)
  {
    ParseFailure e = failure(c.text, [this] { d_tp->parseTerm(); });
    EXPECT_EQ(e.d_message, c.message) << c.text;
    EXPECT_EQ(e.d_endOfFile, c.endOfFile) << c.text;
  }
  // The error of an unfinished term is at the end of the input.
  ParseFailure e = failure("(f\n  x", [this] { d_tp->parseTerm(); });
  EXPECT_EQ(e.d_line, 2u);
  EXPECT_EQ(e.d_column, 4u);
}

TEST_F(TermParserTest, UnaryMinusHint)
{
  EXPECT_EQ(termError("(+ 1 -x)"), "Symbol '-x' not declared as a variable");
  init(ParsingMode::STRICT);
  d_sm.reset();
  d_state->setLogic("QF_LIA");
  // In strict mode -5 is a symbol; as the head of an application its
  // error suggests the unary minus.
  EXPECT_EQ(termError("(+ 1 -5)"), "Symbol '-5' not declared as a variable");
  EXPECT_EQ(termError("(-5 1)"),
            "Symbol '-5' not declared as a variable\nYou may have intended "
            "to apply unary minus: `(- 5)'\n");
}

TEST_F(TermParserTest, LetIsParallelAndScoped)
{
  const Term x = declare("x", d_int);
  // The second binding's x is the outer x.
  EXPECT_EQ(term("(let ((x 1) (y x)) y)"), x);
  EXPECT_EQ(term("(let ((x 1) (y x)) x)"), d_tm.mkInteger(1));
  EXPECT_EQ(term("(let () x)"), x);
  EXPECT_EQ(term("(let ((x 2)) (let ((x (+ x 1))) x))"),
            d_tm.mkTerm(Kind::ADD, {d_tm.mkInteger(2), d_tm.mkInteger(1)}));
  // The let's names are gone after the term.
  EXPECT_FALSE(d_state->isDeclared("y"));
  EXPECT_EQ(d_state->scopeLevel(), 1u);
  EXPECT_EQ(termError("(let ((y 1)) y z)"),
            "Expected a RPAREN_TOK, got `z` (SYMBOL).");
  EXPECT_EQ(termError("(let (y 1) y)"),
            "Expected LPAREN_TOK or RPAREN_TOK, got `y` (SYMBOL).");
}

TEST_F(TermParserTest, BindersShareVariablesAndCloseTheirScope)
{
  const Term p = declareFun("P", {d_int}, d_bool);
  const Term q1 = term("(forall ((x Int)) (P x))");
  const Term q2 = term("(exists ((x Int)) (P x))");
  EXPECT_EQ(q1.getKind(), Kind::FORALL);
  EXPECT_EQ(q2.getKind(), Kind::EXISTS);
  // The same name and sort give the same bound variable.
  EXPECT_EQ(q1[0][0], q2[0][0]);
  EXPECT_EQ(q1[1], d_tm.mkTerm(Kind::APPLY_UF, {p, q1[0][0]}));
  EXPECT_NE(term("(forall ((x Real)) true)")[0][0], q1[0][0]);
  EXPECT_FALSE(d_state->isDeclared("x"));
  EXPECT_EQ(termError("(forall () true)"),
            "Expected non-empty sorted variable list");
  // lambda is a binder of higher-order logics only.
  EXPECT_EQ(termError("(lambda ((y Int)) y)"),
            "Expected SMT-LIBv2 qualified indentifier, got `y` (SYMBOL).");
  fresh("HO_ALL");
  const Term lam = term("(lambda ((y Int) (z Int)) (+ y z))");
  EXPECT_EQ(lam.getKind(), Kind::LAMBDA);
  EXPECT_EQ(lam[0].getNumChildren(), 2u);
}

TEST_F(TermParserTest, BinderInsideLetDoesNotCaptureTheLetTerm)
{
  declareFun("P", {d_int}, d_bool);
  std::stringstream warnings;
  std::ostream* old = internal::WarningChannel.d_os;
  internal::WarningChannel.setStream(&warnings);
  // The let term holds the bound x of the first quantifier; the inner
  // quantifier over x must get a variable of its own.
  const Term t = term(
      "(forall ((x Int)) (let ((a (P x))) (forall ((x Int)) (and a (P x)))))");
  internal::WarningChannel.setStream(old);
  const Term outer = t[0][0];
  const Term inner = t[1][0][0];
  EXPECT_NE(outer, inner);
  EXPECT_EQ(t[1][1][0][1], outer);
  EXPECT_EQ(t[1][1][1][1], inner);
  EXPECT_NE(warnings.str().find("Constructing a fresh variable for x"),
            std::string::npos);
}

TEST_F(TermParserTest, Annotations)
{
  const Term p = declareFun("P", {d_int}, d_bool);
  const Term b = declare("b", d_bool);
  const Term q = term("(forall ((x Int)) (! (P x) :pattern ((P x)) :qid q1))");
  ASSERT_EQ(q.getNumChildren(), 3u);
  const Term ipl = q[2];
  EXPECT_EQ(ipl.getKind(), Kind::INST_PATTERN_LIST);
  ASSERT_EQ(ipl.getNumChildren(), 2u);
  EXPECT_EQ(ipl[0].getKind(), Kind::INST_PATTERN);
  EXPECT_EQ(ipl[0][0], d_tm.mkTerm(Kind::APPLY_UF, {p, q[0][0]}));
  EXPECT_EQ(ipl[1].getKind(), Kind::INST_ATTRIBUTE);
  EXPECT_EQ(ipl[1][0], d_tm.mkString("qid"));
  const Term np = term("(forall ((x Int)) (! (P x) :no-pattern (P 0)))");
  EXPECT_EQ(np[2][0].getKind(), Kind::INST_NO_PATTERN);

  const std::string bodiesOnly =
      "Patterns and quantifier attributes should be applied to quantified "
      "formula bodies only.";
  EXPECT_EQ(termError("(! (forall ((x Int)) (P x)) :pattern ((P 0)))"),
            bodiesOnly);
  EXPECT_EQ(termError("(! b :qid q2)"), bodiesOnly);
  EXPECT_EQ(termError("(! b)"),
            "Expecting at least one attribute for term annotation.");
  EXPECT_EQ(termError("(! b x)"),
            "Expected KEYWORD or RPAREN_TOK, got `x` (SYMBOL).");

  // An unknown attribute is skipped with a warning, once per name.
  d_cb.d_warnings.clear();
  EXPECT_EQ(term("(! b :foo (1 2) :foo :named nb)"), b);
  EXPECT_EQ(d_cb.d_warnings, (std::vector<std::string>{
                                 "warning: Attribute ':foo' not supported "
                                 "(ignoring this and all following uses)"}));
  EXPECT_EQ(term("nb"), b);
}

TEST_F(TermParserTest, PoolAndInstantiationAttributes)
{
  declareFun("P", {d_int}, d_bool);
  declare("s", d_tm.mkSetSort(d_int));
  unlessUnbuilt(
      [&]
      {
        const Term q = term(
            "(forall ((x Int)) (! (P x) :pool (s) :inst-add-to-pool ((+ x 1) "
            "s) :skolem-add-to-pool (x s) :quant-inst-max-level 3))");
        const Term ipl = q[2];
        ASSERT_EQ(ipl.getNumChildren(), 4u);
        EXPECT_EQ(ipl[0].getKind(), Kind::INST_POOL);
        EXPECT_EQ(ipl[1].getKind(), Kind::INST_ADD_TO_POOL);
        EXPECT_EQ(ipl[2].getKind(), Kind::SKOLEM_ADD_TO_POOL);
        EXPECT_EQ(ipl[3][0], d_tm.mkString("quant-inst-max-level"));
        EXPECT_EQ(ipl[3][1], d_tm.mkInteger(3));
      });
}

TEST_F(TermParserTest, NullableLift)
{
  const Sort ni = d_tm.mkNullableSort(d_int);
  declare("a", ni);
  declare("b", ni);
  declareFun("g", {d_int, d_int}, d_int);
  EXPECT_EQ(termError("((_ nullable.lift h) a b)"),
            "Symbol 'h' not declared as a variable");
  unlessUnbuilt(
      [&]
      {
        EXPECT_EQ(term("((_ nullable.lift +) a b)").getSort(), ni);
        EXPECT_EQ(term("((_ nullable.lift g) a b)").getSort(), ni);
      });
}

TEST_F(TermParserTest, NamedTerms)
{
  declareFun("P", {d_int}, d_bool);
  const Term b = declare("b", d_bool);
  EXPECT_EQ(term("(! (not b) :named a1)"), d_tm.mkTerm(Kind::NOT, {b}));
  EXPECT_EQ(d_state->getLastNamedTerm().second, "a1");
  EXPECT_EQ(term("a1"), d_tm.mkTerm(Kind::NOT, {b}));
  EXPECT_EQ(termError("(! b :named a1)"),
            "Symbol 'a1' previously declared as a variable");
  EXPECT_EQ(termError("(forall ((x Int)) (! (P x) :named a2))"),
            "Cannot name a term in a binder (e.g., quantifiers, definitions)");
}

TEST_F(TermParserTest, SymbolicExpressions)
{
  setInput("(a (b c) \"s\" 12 :k) rest");
  const Term s = d_tp->parseSymbolicExpr();
  ASSERT_EQ(s.getKind(), Kind::SEXPR);
  ASSERT_EQ(s.getNumChildren(), 5u);
  EXPECT_EQ(s[0].getKind(), Kind::VARIABLE);
  EXPECT_EQ(s[0].getSymbol(), "a");
  EXPECT_EQ(s[1].getKind(), Kind::SEXPR);
  EXPECT_EQ(s[1][1].getSymbol(), "c");
  EXPECT_EQ(s[2].getSymbol(), "\"s\"");
  EXPECT_EQ(s[4].getSymbol(), ":k");
  EXPECT_EQ(d_lex->nextToken(), SYMBOL);
  setInput("atom");
  EXPECT_EQ(d_tp->parseSymbolicExpr().getSymbol(), "atom");
  // Empty lists are s-expressions too, and render as written.
  setInput("(() (a ()))");
  EXPECT_EQ(sexprToString(d_tp->parseSymbolicExpr()), "(() (a ()))");
  setInput("()");
  EXPECT_EQ(sexprToString(d_tp->parseSymbolicExpr()), "()");
  EXPECT_EQ(failure(")", [this] { d_tp->parseSymbolicExpr(); }).d_message,
            "Mismatched parentheses in SMT-LIBv2 s-expression, got `)` "
            "(RPAREN_TOK).");
  ParseFailure eof = failure("(a (b", [this] { d_tp->parseSymbolicExpr(); });
  EXPECT_EQ(eof.d_message, "Expected SMT-LIBv2 s-expression");
  EXPECT_FALSE(eof.d_endOfFile);
}

TEST_F(TermParserTest, Sorts)
{
  EXPECT_EQ(sort("(Array Int (_ BitVec 8))"),
            d_tm.mkArraySort(d_int, d_tm.mkBitVectorSort(8)));
  EXPECT_EQ(sort("(Array (Array Int Int) (Array Int (Array Bool Real)))"),
            d_tm.mkArraySort(
                d_tm.mkArraySort(d_int, d_int),
                d_tm.mkArraySort(d_int, d_tm.mkArraySort(d_bool, d_real))));
  EXPECT_EQ(sort("(_ FloatingPoint 8 24)"), d_tm.mkFloatingPointSort(8, 24));
  const Sort list = d_state->mkSortConstructor("List", 1);
  EXPECT_EQ(sort("(List Int)"), list.instantiate({d_int}));
  EXPECT_EQ(sortError("((_ BitVec 8))"),
            "Expected SMT-LIBv2 sort constructor, got `(` (LPAREN_TOK).");
  EXPECT_EQ(sortError(")"),
            "Mismatched parentheses in SMT-LIBv2 sort, got `)` (RPAREN_TOK).");
  EXPECT_EQ(sortError("1"),
            "Expected SMT-LIBv2 sort, got `1` (INTEGER_LITERAL).");
  EXPECT_EQ(sortError("Foo"), "Symbol 'Foo' not declared as a type");
  EXPECT_EQ(sortError("(Int)"),
            "Extra parentheses around sort name not permitted in SMT-LIB");
  // Sort indices are checked like term indices: -4294967288 is not 8.
  EXPECT_EQ(sortError("(_ BitVec -4294967288)"),
            "Negative numerals are forbidden in indices");
  init(ParsingMode::STRICT);
  d_state->setLogic("QF_BV");
  EXPECT_EQ(sortError("(_ BitVec 08)"),
            "Numerals with leading zeroes are forbidden");

  setInput("((x Int) (x Real)) ()");
  const auto vars = d_tp->parseSortedVarList();
  ASSERT_EQ(vars.size(), 2u);
  EXPECT_EQ(vars[1].first, "x");
  EXPECT_EQ(vars[1].second, d_real);
  EXPECT_TRUE(d_tp->parseSortedVarList().empty());
}

TEST_F(TermParserTest, IndexedIdentifiers)
{
  const Term x = declare("x", d_tm.mkBitVectorSort(8));
  const Term ext = d_tm.mkTerm(d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7, 0}), {x});
  EXPECT_EQ(term("((_ extract 7 0) x)"), ext);
  EXPECT_EQ(term("((_ extract 07 0) x)"), ext);
  // Symbols after the first numeral are dropped: extract gets one index.
  EXPECT_EQ(termError("((_ extract 7 a 0) x)"),
            "invalid number of indices for operator BITVECTOR_EXTRACT, "
            "expected 2 but got 1.");
  EXPECT_EQ(termError("((_ extract -1 0) x)"),
            "Negative numerals are forbidden in indices");
  EXPECT_EQ(termError("(_ foo)"), "No indices provided for symbol foo");
  EXPECT_EQ(termError("((_ is K L) x)"), "Unexpected number of indices for is");
  EXPECT_EQ(termError("((_ extract 7 (0)) x)"),
            "Expected index while parsing indexed identifier, got `(` "
            "(LPAREN_TOK).");
  EXPECT_EQ(term("(_ bv5 3)"), d_tm.mkBitVector(3, 5));
  EXPECT_EQ(term("(_ char #x41)"), d_tm.mkString("A"));

  setInput("4294967296 0");
  EXPECT_EQ(d_tp->parseIntegerNumeral(), 4294967295u);
  init(ParsingMode::STRICT);
  d_sm.reset();
  d_state->setLogic("QF_BV");
  declare("x", d_tm.mkBitVectorSort(8));
  EXPECT_EQ(termError("((_ extract 07 0) x)"),
            "Numerals with leading zeroes are forbidden");
}

TEST_F(TermParserTest, QualifiedIdentifiers)
{
  EXPECT_EQ(
      term("((as const (Array Int Int)) 0)"),
      d_tm.mkConstArray(d_tm.mkArraySort(d_int, d_int), d_tm.mkInteger(0)));
  EXPECT_EQ(term("(as set.empty (Set Int))"),
            d_tm.mkEmptySet(d_tm.mkSetSort(d_int)));
  const Term c1 = declare("c", d_int);
  const Term c2 = declare("c", d_real);
  EXPECT_EQ(term("(as c Real)"), c2);
  EXPECT_EQ(term("(as c Int)"), c1);
  EXPECT_EQ(termError("c"), "Overloaded constants must be type cast.");
  EXPECT_EQ(termError("(as c Bool)"),
            "Cannot get overloaded constant for type ascription.");
  EXPECT_EQ(termError("(as (f) Int)"),
            "Expected (indexed) identifier while parsing qualified "
            "identifier, got `f` (SYMBOL).");
  EXPECT_EQ(termError("(as 1 Int)"),
            "Expected identifier while parsing qualified identifier, got `1` "
            "(INTEGER_LITERAL).");
}

TEST_F(TermParserTest, SelectorsAndTestersAreAscribedTheSortTheyReturn)
{
  // DD(T) = (DDA (DDx T) (DDy T)) | (DDB (DDz (DD Int)))
  const Sort t = d_tm.mkParamSort("T");
  DatatypeDecl decl = d_tm.mkDatatypeDecl("DD", {t});
  DatatypeConstructorDecl a = d_tm.mkDatatypeConstructorDecl("DDA");
  a.addSelector("DDx", t);
  a.addSelector("DDy", t);
  DatatypeConstructorDecl b = d_tm.mkDatatypeConstructorDecl("DDB");
  b.addSelector("DDz", d_tm.mkUnresolvedDatatypeSort("DD", 1).instantiate({d_int}));
  decl.addConstructor(a);
  decl.addConstructor(b);
  const Sort dd = d_tm.mkDatatypeSort(decl);
  d_sm.bindMutualDatatypeTypes({dd}, true);
  const Sort ddInt = dd.instantiate({d_int});
  const Term v = declare("v", ddInt);
  const Term y = dd.getDatatype().getSelector("DDy").getTerm();
  // The parameter T is instantiated by the ascribed sort.
  EXPECT_EQ(term("(as DDy Int)"), y);
  EXPECT_EQ(term("(as DDy Bool)"), y);
  EXPECT_EQ(term("(as DDz (DD Int))"),
            dd.getDatatype().getSelector("DDz").getTerm());
  EXPECT_EQ(term("(as is-DDA Bool)"),
            dd.getDatatype().getConstructor("DDA").getTesterTerm());
  EXPECT_EQ(termError("(as DDz Int)"),
            "Type ascription not satisfied, term DDz expected (codomain) sort "
            "Int but has sort (SELECTOR_TYPE (DD T) (DD Int))");
  EXPECT_EQ(termError("(as is-DDA Int)").rfind(
                "Type ascription not satisfied, term ", 0),
            0u);
  unlessUnbuilt([&]
                { EXPECT_EQ(term("((as DDy Int) v)"), term("(DDy v)")); });

  // A selector of a datatype without parameters returns one sort only.
  DatatypeDecl rec = d_tm.mkDatatypeDecl("R");
  DatatypeConstructorDecl mk = d_tm.mkDatatypeConstructorDecl("mk");
  mk.addSelector("fld", d_int);
  rec.addConstructor(mk);
  const Sort r = d_tm.mkDatatypeSort(rec);
  d_sm.bindMutualDatatypeTypes({r}, true);
  EXPECT_EQ(term("(as fld Int)"), r.getDatatype().getSelector("fld").getTerm());
  EXPECT_EQ(termError("(as fld Real)"),
            "Type ascription not satisfied, term fld expected (codomain) sort "
            "Real but has sort (SELECTOR_TYPE R Int)");
}

TEST_F(TermParserTest, MatchOnAList)
{
  DatatypeDecl decl = d_tm.mkDatatypeDecl("Lst");
  DatatypeConstructorDecl nil = d_tm.mkDatatypeConstructorDecl("nil");
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
  cons.addSelector("hd", d_int);
  cons.addSelectorSelf("tl");
  decl.addConstructor(nil);
  decl.addConstructor(cons);
  const Sort lst = d_tm.mkDatatypeSort(decl);
  d_sm.bindMutualDatatypeTypes({lst}, true);
  declare("l", lst);
  EXPECT_EQ(termError("(match 1 ((x 1)))"),
            "Cannot match on non-datatype term.");
  EXPECT_EQ(termError("(match l (((cons a b c) 0)))"),
            "Too many arguments for pattern.");
  fresh("ALL");
  d_sm.bindMutualDatatypeTypes({lst}, true);
  const Term l = declare("l", lst);
  declare("k", d_int);
  EXPECT_EQ(termError("(match l ((k 0)))"),
            "Must apply constructors of arity greater than 0 to arguments in "
            "pattern.");
  // A declared constant of the datatype is no constructor.
  declare("m", lst);
  EXPECT_EQ(termError("(match l ((m 0)))"),
            "Expecting a constructor or a variable in pattern, found the "
            "constant m");
  unlessUnbuilt(
      [&]
      {
        const Term m = term("(match l (((cons h t) h) (nil 0)))");
        ASSERT_EQ(m.getKind(), Kind::MATCH);
        ASSERT_EQ(m.getNumChildren(), 3u);
        EXPECT_EQ(m[0], l);
        EXPECT_EQ(m[1].getKind(), Kind::MATCH_BIND_CASE);
        EXPECT_EQ(m[2].getKind(), Kind::MATCH_CASE);
        EXPECT_FALSE(d_state->isDeclared("h"));
        const Term any = term("(match l ((y 1)))");
        EXPECT_EQ(any[1].getKind(), Kind::MATCH_BIND_CASE);
      });
}

TEST_F(TermParserTest, DatatypeDefinitions)
{
  // Each failure leaves the scopes it opened: a fresh state for each.
  struct Case
  {
    const char* text;
    std::vector<std::string> names;
    std::vector<size_t> arities;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"((nil) (cons (head Int) (tail A)))",
       {"A", "B"},
       {0, 0},
       "Wrong number of datatypes provided., got `` (EOF_TOK)."},
      {"((a)) ((b)) ((c))",
       {"A", "B"},
       {0, 0},
       "Too many datatypes defined in this block."},
      {"(par (T) ((nil) (cons (head T) (tail (List T))))))",
       {"List"},
       {2},
       "Wrong number of parameters for datatype."},
      {"(par () ((nil))))", {"List"}, {1}, "Expected non-empty parameter list"},
      {"(par (Int) ((nil))))",
       {"List"},
       {1},
       "Symbol 'Int' previously declared as a type"},
      {"(nil))",
       {"List"},
       {0},
       "Expected LPAREN_TOK or RPAREN_TOK, got `nil` (SYMBOL)."},
  };
  for (const Case& c : cases)
  {
    fresh("ALL");
    EXPECT_EQ(failure(c.text, [&]
                      { d_tp->parseDatatypesDef(false, c.names, c.arities); })
                  .d_message,
              c.message)
        << c.text;
  }

  fresh("ALL");
  setInput("(par (T) ((nil) (cons (head T) (tail (List T))))))");
  std::vector<DatatypeDecl> decls =
      d_tp->parseDatatypesDef(false, {"List"}, {1});
  EXPECT_EQ(d_lex->nextToken(), RPAREN_TOK);
  ASSERT_EQ(decls.size(), 1u);
  EXPECT_TRUE(decls[0].isParametric());
  EXPECT_EQ(decls[0].getNumConstructors(), 2u);
  // The names of the block are not bound afterwards.
  EXPECT_FALSE(d_state->isDeclared("List", SymbolType::SORT));
  EXPECT_FALSE(d_state->isDeclared("T", SymbolType::SORT));
  const std::vector<Sort> sorts = d_state->mkMutualDatatypeTypes(decls);
  EXPECT_EQ(sorts[0].getDatatype().getName(), "List");

  // Mutually recursive datatypes whose arities come with the names.
  setInput("((leaf) (node (kids Forest))) ((nil) (cons (t Tree) (f Forest))))");
  decls = d_tp->parseDatatypesDef(false, {"Tree", "Forest"}, {0, 0});
  const std::vector<Sort> both = d_state->mkMutualDatatypeTypes(decls);
  EXPECT_EQ(both[1].getDatatype()["cons"]["t"].getCodomainSort(), both[0]);
}

/** What the parse on a small stack found. */
struct DeepResult
{
  size_t d_depth = 0;
  size_t d_negations = 0;
  bool d_reachedB = false;
  size_t d_arrayDepth = 0;
  size_t d_sexprDepth = 0;
  std::string d_error;
};

/**
 * Parses d_depth nested negations of b with its own term manager (term
 * managers belong to one thread).
 */
void parseDeepNegations(DeepResult* r)
{
  try
  {
    TermManager tm;
    Solver solver(tm);
    SymManager sm(tm);
    Smt2Lexer lex(false, false);
    TestCallback cb;
    cb.d_lex = &lex;
    Smt2State state(&cb, &solver, &sm, ParsingMode::DEFAULT, false);
    Smt2TermParser tp(lex, state);
    state.setLogic("QF_AUF");
    state.bindVar("b", tm.getBooleanSort());
    std::string text;
    text.reserve(r->d_depth * 6 + 1);
    for (size_t i = 0; i < r->d_depth; ++i) text += "(not ";
    text += "b";
    text.append(r->d_depth, ')');
    auto input = Input::mkStringInput(text);
    lex.initialize(input.get(), "deep");
    Term t = tp.parseTerm();
    while (t.getKind() == Kind::NOT)
    {
      t = t[0];
      ++r->d_negations;
    }
    r->d_reachedB = t.getSymbol() == "b";

    // Sorts and s-expressions are read with explicit stacks too.
    text.clear();
    for (size_t i = 0; i < r->d_depth; ++i) text += "(Array Bool ";
    text += "Bool";
    text.append(r->d_depth, ')');
    text += " ";
    for (size_t i = 0; i < r->d_depth; ++i) text += "(a ";
    text.append(r->d_depth, ')');
    input = Input::mkStringInput(text);
    lex.initialize(input.get(), "deep");
    for (Sort s = tp.parseSort(); s.isArray(); s = s.getArrayElementSort())
    {
      ++r->d_arrayDepth;
    }
    for (Term e = tp.parseSymbolicExpr(); e.getKind() == Kind::SEXPR;
         e = e[e.getNumChildren() - 1])
    {
      ++r->d_sexprDepth;
    }
  }
  catch (const std::exception& e)
  {
    r->d_error = e.what();
  }
}

TEST(TermParserDepth, DeepNestingNeedsNoCallStack)
{
  // A thread whose stack is 1 MiB, as under ulimit -s 1024.
  DeepResult result;
  result.d_depth = 200000;
  internal::test::runWithStack(internal::test::kJvmStack,
                               [&result]() { parseDeepNegations(&result); });
  EXPECT_EQ(result.d_error, "");
  EXPECT_EQ(result.d_negations, result.d_depth);
  EXPECT_TRUE(result.d_reachedB);
  EXPECT_EQ(result.d_arrayDepth, result.d_depth);
  EXPECT_EQ(result.d_sexprDepth, result.d_depth);
}

}  // namespace
}  // namespace quzo::parser::test
