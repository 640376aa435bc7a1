/*
 * TermManager: ownership by thread and node manager, creation statistics,
 * terms by kind and operator, operators, sorts, datatype sorts, symbols and
 * skolems, tuples and nullable terms, and the values of every theory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "expr/node_manager.h"
#include "foreign_thread.h"
#include "interface/quzo_datatype.h"
#include "interface/quzo_solver.h"
#include "interface/quzo_term_manager.h"
#include "interface_test.h"
#include "util/bitvector.h"
#include "util/string.h"

namespace quzo::test
{
namespace
{

/** The message of the QUZOApiException (exactly that class) f throws. */
template <class F>
std::string apiError(F f)
{
  try
  {
    f();
  }
  catch (const QUZOApiException& e)
  {
    EXPECT_EQ(typeid(e), typeid(QUZOApiException)) << e.what();
    return e.what();
  }
  ADD_FAILURE() << "no exception";
  return "";
}

class TermManagerTest : public InterfaceTest
{
 protected:
  TermManagerTest()
      : d_bool(d_tm.getBooleanSort()),
        d_int(d_tm.getIntegerSort()),
        d_real(d_tm.getRealSort()),
        d_u(d_tm.mkUninterpretedSort("U")),
        d_a(d_tm.mkConst(d_u, "a")),
        d_b(d_tm.mkConst(d_u, "b")),
        d_c(d_tm.mkConst(d_u, "c")),
        d_x(d_tm.mkConst(d_int, "x")),
        d_y(d_tm.mkConst(d_int, "y")),
        d_p(d_tm.mkConst(d_bool, "p"))
  {
  }

  /** What printStatisticsSafe writes. */
  std::string safeStatistics(const TermManager& tm)
  {
    char name[] = "/tmp/quzo-tm-stats-XXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    tm.printStatisticsSafe(fd);
    close(fd);
    std::ifstream in(name);
    std::stringstream ss;
    ss << in.rdbuf();
    std::remove(name);
    return ss.str();
  }

  /** The line of the statistic called name, or "". */
  std::string statLine(const TermManager& tm, const std::string& name)
  {
    std::istringstream in(safeStatistics(tm));
    for (std::string line; std::getline(in, line);)
    {
      if (line.rfind(name + " = ", 0) == 0) return line;
    }
    return "";
  }

  Sort d_bool, d_int, d_real, d_u;
  Term d_a, d_b, d_c, d_x, d_y, d_p;
};

/* ---- Ownership by thread and node manager ---- */

TEST_F(TermManagerTest, ManagersOfOneThreadAcceptEachOthersObjects)
{
  TermManager other;
  Sort s = other.mkUninterpretedSort("V");
  Term v = other.mkConst(s, "v");
  Op eq = other.mkOp(Kind::EQUAL);
  EXPECT_EQ(d_tm.mkArraySort(s, d_int).getArrayIndexSort(), s);
  EXPECT_EQ(d_tm.mkTerm(eq, {v, v}).getKind(), Kind::EQUAL);
  EXPECT_EQ(d_tm.mkTerm(Kind::EQUAL, {v, v}), other.mkTerm(eq, {v, v}));
}

TEST_F(TermManagerTest, ObjectsAndCallsOfAnotherThreadAreRefused)
{
  ForeignThread thread;
  std::unique_ptr<TermManager> tm;
  Sort s;
  Term t;
  Op op;
  TermManager* current = nullptr;
  thread.run(
      [&]
      {
        tm = std::make_unique<TermManager>();
        s = tm->getBooleanSort();
        t = tm->mkTrue();
        op = tm->mkOp(Kind::BITVECTOR_EXTRACT, {1, 0});
        current = &TermManager::currentTM();
        EXPECT_EQ(current, &TermManager::currentTM());
      });
  EXPECT_NE(current, &TermManager::currentTM());
  EXPECT_EQ(&TermManager::currentTM(), &TermManager::currentTM());

  EXPECT_EQ(apiError([&] { d_tm.mkSetSort(s); }),
            "Given sort is not associated with this term manager");
  EXPECT_EQ(apiError([&] { d_tm.mkNullableSome(t); }),
            "Given term is not associated with this term manager");
  EXPECT_EQ(apiError(
                [&] {
                  d_tm.mkTerm(Kind::AND, {d_p, t});
                }),
            "invalid term in 'children' at index 1, expected a term "
            "associated with the term manager of this solver");
  EXPECT_EQ(apiError([&] { d_tm.mkTerm(op, {d_x}); }),
            "Given operator is not associated with this term manager");
  // The foreign manager refuses to work on this thread.
  for (auto call :
       std::vector<std::function<void()>>{[&] { tm->mkTrue(); },
                                          [&] { tm->getIntegerSort(); },
                                          [&] { tm->mkTerm(Kind::NOT, {t}); }})
  {
    EXPECT_EQ(apiError(call),
              "Given term manager is not associated with the calling thread");
  }
  thread.run(
      [&]
      {
        s = Sort();
        t = Term();
        op = Op();
        tm.reset();
      });
}

TEST_F(TermManagerTest, ObjectsOfAnotherThreadRefuseToWorkHere)
{
  ForeignThread thread;
  std::unique_ptr<TermManager> tm;
  Sort s, list;
  Term t, c;
  Term::const_iterator child;
  Op op;
  DatatypeDecl decl;
  DatatypeConstructorDecl consDecl;
  Datatype dt;
  DatatypeConstructor nil;
  thread.run(
      [&]
      {
        tm = std::make_unique<TermManager>();
        s = tm->getIntegerSort();
        c = tm->mkConst(s, "c");
        t = tm->mkTerm(Kind::ADD, {c, c});
        child = t.begin();
        op = tm->mkOp(Kind::BITVECTOR_EXTRACT, {1, 0});
        decl = tm->mkDatatypeDecl("L");
        consDecl = tm->mkDatatypeConstructorDecl("cons");
        consDecl.addSelector("head", s);
        decl.addConstructor(consDecl);
        DatatypeDecl d2 = tm->mkDatatypeDecl("L2");
        d2.addConstructor(tm->mkDatatypeConstructorDecl("nil"));
        list = tm->mkDatatypeSort(d2);
        dt = list.getDatatype();
        nil = dt[0];
      });
  std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"term", [&] { t.getKind(); }},
      {"term", [&] { t.getSort(); }},
      {"term", [&] { t[0]; }},
      {"term", [&] { t.toString(); }},
      {"term", [&] { t.substitute(c, c); }},
      {"term", [&] { c.getSymbol(); }},
      {"term", [&] { t.isIntegerValue(); }},
      {"term", [&] { t.begin(); }},
      {"term", [&] { t.end(); }},
      {"term", [&] { *child; }},
      {"sort", [&] { s.toString(); }},
      {"sort", [&] { s.isPredicate(); }},
      {"sort", [&] { s.isUninterpretedSort(); }},
      {"sort", [&] { s.isUninterpretedSortConstructor(); }},
      {"sort", [&] { s.getKind(); }},
      {"sort", [&] { list.getDatatype(); }},
      {"operator", [&] { op.getNumIndices(); }},
      {"operator", [&] { op.toString(); }},
      {"datatype declaration", [&] { decl.getNumConstructors(); }},
      {"datatype constructor declaration",
       [&] { consDecl.addSelector("tail", s); }},
      {"datatype", [&] { dt.isFinite(); }},
      {"datatype constructor", [&] { nil.getTerm(); }},
  };
  for (const auto& [what, call] : calls)
  {
    EXPECT_EQ(apiError(call),
              "Given " + what + " is not associated with the calling thread");
  }
  /* On their own thread they work, and null objects work anywhere. */
  thread.run(
      [&]
      {
        EXPECT_EQ(t.getKind(), Kind::ADD);
        EXPECT_EQ(*child, c);
        EXPECT_FALSE(s.isUninterpretedSort());
        EXPECT_EQ(op.getNumIndices(), 2u);
        EXPECT_EQ(decl.getNumConstructors(), 1u);
        EXPECT_EQ(dt.getNumConstructors(), 1u);
      });
  EXPECT_EQ(Term().toString(), "null");
  EXPECT_TRUE(Sort().isNull());
  thread.run(
      [&]
      {
        nil = DatatypeConstructor();
        dt = Datatype();
        decl = DatatypeDecl();
        consDecl = DatatypeConstructorDecl();
        list = Sort();
        s = Sort();
        t = Term();
        c = Term();
        child = Term::const_iterator();
        op = Op();
        tm.reset();
      });
}

TEST_F(TermManagerTest, IntegerLiteralSyntax)
{
  for (const char* s : {"0", "-0", "123", "-123", "98765432109876543210"})
  {
    EXPECT_TRUE(d_tm.isValidInteger(s)) << s;
  }
  for (const char* s : {"", "-", "00", "01", "-00", "-01", "+1", " 1", "1 ",
                        "1.0", "1e3", "1/2", "12a", "--1"})
  {
    EXPECT_FALSE(d_tm.isValidInteger(s)) << s;
  }
}

/* ---- Creation statistics ---- */

TEST_F(TermManagerTest, CreationHistogramsCountBySortAndKind)
{
  TermManager tm;
  // Fresh: the histograms exist but have their default, so print nothing.
  std::string fresh = safeStatistics(tm);
  EXPECT_EQ(fresh.find("quzo::"), std::string::npos) << fresh;
  Statistics before = tm.getStatistics();
  for (const char* name : {"quzo::CONSTANT", "quzo::VARIABLE", "quzo::TERM"})
  {
    EXPECT_FALSE(before.get(name).isInternal()) << name;
    EXPECT_TRUE(before.get(name).isDefault()) << name;
  }

  Sort u = tm.mkUninterpretedSort("U");
  tm.mkConst(tm.mkBitVectorSort(4));
  tm.mkConst(u, "k");
  tm.mkConst(tm.getBooleanSort());
  Term b = tm.mkVar(tm.getBooleanSort(), "q");
  EXPECT_EQ(statLine(tm, "quzo::CONSTANT"),
            "quzo::CONSTANT = { Boolean type: 1, UNKNOWN_TYPE_CONSTANT: 2 }");
  EXPECT_EQ(statLine(tm, "quzo::VARIABLE"),
            "quzo::VARIABLE = { Boolean type: 1 }");
  Statistics after = tm.getStatistics();
  EXPECT_EQ(after.get("quzo::CONSTANT").getHistogram(),
            (std::map<std::string, uint64_t>{{"Boolean type", 1},
                                             {"UNKNOWN_TYPE_CONSTANT", 2}}));

  // A chain counts once under its own kind; a refused term not at all.
  Term a1 = tm.mkConst(u), a2 = tm.mkConst(u), a3 = tm.mkConst(u);
  tm.mkTerm(Kind::EQUAL, {a1, a2, a3});
  EXPECT_THROW(tm.mkTerm(Kind::EQUAL, {a1, b}), QUZOApiException);
  EXPECT_THROW(tm.mkTerm(Kind::AND, {}), QUZOApiException);
  EXPECT_EQ(statLine(tm, "quzo::TERM"), "quzo::TERM = { EQUAL: 1 }");

  // Rebinding keeps the counts; values and skolems are not counted.
  tm.resetStatistics();
  tm.mkTrue();
  tm.mkInteger(3);
  tm.mkTerm(Kind::EQUAL, {a1, a2});
  EXPECT_EQ(statLine(tm, "quzo::TERM"), "quzo::TERM = { EQUAL: 2 }");

  // A nullable lift counts one variable per argument and no term.
  Sort ni = tm.mkNullableSort(tm.getIntegerSort());
  Term n1 = tm.mkConst(ni), n2 = tm.mkConst(ni);
  tm.mkNullableLift(Kind::ADD, {n1, n2});
  EXPECT_EQ(statLine(tm, "quzo::VARIABLE"),
            "quzo::VARIABLE = { Boolean type: 1, integer type: 2 }");
  EXPECT_EQ(statLine(tm, "quzo::TERM"), "quzo::TERM = { EQUAL: 2 }");
}

/* ---- Terms by kind ---- */

TEST_F(TermManagerTest, KindAndArityChecks)
{
  struct Case
  {
    Kind kind;
    std::vector<Term> children;
    std::string message;
  };
  std::string opStyle =
      "', expected Only operator-style terms are created with mkTerm(), to "
      "create variables, constants and values see mkVar(), mkConst() and "
      "the respective theory-specific functions to create values, e.g., "
      "mkBitVector().";
  Term bv = d_tm.mkBitVector(4, 1);
  const Case cases[] = {
      {Kind::AND,
       {},
       "invalid kind 'AND', expected PI, REGEXP_NONE, REGEXP_ALL, "
       "REGEXP_ALLCHAR or SEP_EMP"},
      {Kind::EQUAL,
       {d_a},
       "invalid kind 'EQUAL', expected Terms with kind EQUAL must have at "
       "least 2 children and at most 2 children (the one under construction "
       "has 1)"},
      {Kind::BITVECTOR_SUB,
       {bv, bv, bv},
       "invalid kind 'BITVECTOR_SUB', expected Terms with kind BITVECTOR_SUB "
       "must have at least 2 children and at most 2 children (the one under "
       "construction has 3)"},
      {Kind::APPLY_UF,
       {d_a},
       "invalid kind 'APPLY_UF', expected Terms with kind APPLY_UF must have "
       "at least 2 children and at most 67108864 children (the one under "
       "construction has 1)"},
      {Kind::DISTINCT,
       {d_a},
       "invalid kind 'DISTINCT', expected Terms with kind DISTINCT must have "
       "at least 2 children and at most 67108863 children (the one under "
       "construction has 1)"},
      {Kind::PI, {d_x}, "invalid kind 'PI" + opStyle},
      {Kind::NULL_TERM, {d_x}, "invalid kind 'NULL_TERM" + opStyle},
      {Kind::CONST_BOOLEAN, {d_p}, "invalid kind 'CONST_BOOLEAN" + opStyle},
      {Kind::CONSTANT, {d_p}, "invalid kind 'CONSTANT" + opStyle},
      {Kind::LAST_KIND, {d_p}, "invalid kind 'LAST_KIND'"},
      {static_cast<Kind>(-7), {Term()}, "invalid kind 'UNDEFINED_KIND'"},
      {Kind::INTERNAL_KIND, {}, "invalid kind 'INTERNAL_KIND'"},
      {Kind::BITVECTOR_EXTRACT,
       {bv},
       "invalid kind 'BITVECTOR_EXTRACT', expected an operator made by mkOp() "
       "for this indexed kind"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(apiError([&] { d_tm.mkTerm(c.kind, c.children); }), c.message)
        << std::to_string(c.kind);
  }
  // A type error is reported by the type checker.
  EXPECT_FALSE(apiError([&] { d_tm.mkTerm(Kind::EQUAL, {d_a, d_x}); }).empty());
}

TEST_F(TermManagerTest, ChildrenAreCheckedInOrder)
{
  TermManager* none = nullptr;
  (void)none;
  EXPECT_EQ(apiError(
                [&] {
                  d_tm.mkTerm(Kind::AND, {d_p, d_p, Term(), Term()});
                }),
            "invalid null term in 'children' at index 2");
  EXPECT_EQ(apiError(
                [&] {
                  d_tm.mkTerm(Kind::AND, {Term(), d_x});
                }),
            "invalid null term in 'children' at index 0");
}

TEST_F(TermManagerTest, ChainsAndFoldsOfTwoChildKinds)
{
  Term z = d_tm.mkConst(d_int, "z");
  struct Case
  {
    Kind kind;
    std::vector<Term> children;
    const char* printed;
  };
  const Case cases[] = {
      {Kind::EQUAL, {d_a, d_b, d_c}, "(and (= a b) (= b c))"},
      {Kind::LT, {d_x, d_y, z}, "(and (< x y) (< y z))"},
      {Kind::SUB, {d_x, d_y, z}, "(- (- x y) z)"},
      {Kind::IMPLIES, {d_p, d_p, d_p}, "(=> p (=> p p))"},
      {Kind::XOR, {d_p, d_p, d_p}, "(xor (xor p p) p)"},
      {Kind::AND, {d_p, d_p, d_p}, "(and p p p)"},
      {Kind::ADD, {d_x, d_y, z}, "(+ x y z)"},
      {Kind::EQUAL, {d_a, d_b}, "(= a b)"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(d_tm.mkTerm(c.kind, c.children).toString(), c.printed);
    // An operator without indices builds the same term.
    EXPECT_EQ(d_tm.mkTerm(d_tm.mkOp(c.kind), c.children),
              d_tm.mkTerm(c.kind, c.children));
  }
}

TEST_F(TermManagerTest, NullaryKindsArePooled)
{
  Term pi = d_tm.mkTerm(Kind::PI);
  EXPECT_EQ(pi.getSort(), d_real);
  EXPECT_EQ(pi, d_tm.mkPi());
  EXPECT_EQ(d_tm.mkTerm(Kind::SEP_EMP), d_tm.mkSepEmp());
  EXPECT_EQ(d_tm.mkTerm(Kind::REGEXP_ALL), d_tm.mkRegexpAll());
  EXPECT_EQ(d_tm.mkTerm(Kind::REGEXP_NONE).getSort(), d_tm.getRegExpSort());
}

/* ---- Operators ---- */

TEST_F(TermManagerTest, OperatorIndicesAndMessages)
{
  Op ex = d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7, 3});
  EXPECT_EQ(ex.getKind(), Kind::BITVECTOR_EXTRACT);
  EXPECT_TRUE(ex.isIndexed());
  EXPECT_EQ(ex,
            d_tm.mkOp(Kind::BITVECTOR_EXTRACT, std::vector<uint32_t>{7, 3}));
  EXPECT_NO_THROW(d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {3, 7}));
  EXPECT_TRUE(d_tm.mkOp(Kind::TUPLE_PROJECT, {}).isIndexed());
  EXPECT_FALSE(d_tm.mkOp(Kind::AND).isIndexed());
  EXPECT_EQ(d_tm.mkOp(Kind::AND, {}), d_tm.mkOp(Kind::AND));
  EXPECT_NO_THROW(d_tm.mkOp(Kind::FLOATINGPOINT_TO_FP_FROM_FP, {2, 2}));
  EXPECT_NO_THROW(d_tm.mkOp(Kind::DIVISIBLE, "0"));
  EXPECT_NO_THROW(d_tm.mkOp(Kind::DIVISIBLE, "-123456789012345678901"));
  EXPECT_EQ(d_tm.mkOp(Kind::REGEXP_LOOP, {1, 3}),
            d_tm.mkOp(Kind::REGEXP_LOOP, std::vector<uint32_t>{1, 3}));

  struct Case
  {
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {[&] { d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7}); },
       "invalid number of indices for operator BITVECTOR_EXTRACT, expected 2 "
       "but got 1."},
      {[&] { d_tm.mkOp(Kind::DIVISIBLE, {0}); },
       "invalid value '0' at index 0 for operator, expected a value != 0"},
      {[&] {
         d_tm.mkOp(Kind::FLOATINGPOINT_TO_FP_FROM_FP, {1, 24});
       },
       "invalid value '1' at index 0 for operator, expected a value > 1"},
      {[&] {
         d_tm.mkOp(Kind::FLOATINGPOINT_TO_FP_FROM_FP, {8, 1});
       },
       "invalid value '1' at index 1 for operator, expected a value > 1"},
      {[&] { d_tm.mkOp(Kind::AND, {1}); },
       "invalid kind 'AND', expected operator kind with 1 uint32_t arguments"},
      {[&] { d_tm.mkOp(Kind::LAST_KIND); }, "invalid kind 'LAST_KIND'"},
      {[&] { d_tm.mkOp(Kind::DIVISIBLE, "."); },
       "invalid argument '.' for 'arg', expected a string representing an "
       "integer, real or rational value."},
      {[&] { d_tm.mkOp(Kind::DIVISIBLE, "x"); }, "mpz_set_str"},
      {[&] { d_tm.mkOp(Kind::BITVECTOR_EXTRACT, "3"); },
       "invalid kind 'BITVECTOR_EXTRACT', expected DIVISIBLE"},
      {[&] { d_tm.mkOp(Kind::INTERNAL_KIND, "3"); },
       "invalid kind 'INTERNAL_KIND'"},
  };
  for (const Case& c : cases) EXPECT_EQ(apiError(c.call), c.message);
}

TEST_F(TermManagerTest, TermsOfOperators)
{
  Term bv = d_tm.mkBitVector(8, 5);
  Op ex = d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {7, 3});
  Term t = d_tm.mkTerm(ex, {bv});
  EXPECT_EQ(t.getKind(), Kind::BITVECTOR_EXTRACT);
  EXPECT_EQ(t.getSort(), d_tm.mkBitVectorSort(5));
  EXPECT_EQ(apiError(
                [&] {
                  d_tm.mkTerm(ex, {bv, bv});
                }),
            "invalid kind 'BITVECTOR_EXTRACT', expected Terms with kind "
            "BITVECTOR_EXTRACT must have at least 1 children and at most 1 "
            "children (the one under construction has 2)");
  EXPECT_EQ(apiError([&] { d_tm.mkTerm(Op(), {bv}); }),
            "invalid null argument for 'op'");
  // A high index below the low one is refused by the type rule.
  Op bad = d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {3, 7});
  EXPECT_THROW(d_tm.mkTerm(bad, {bv}), QUZOApiException);
}

/* ---- Sorts ---- */

TEST_F(TermManagerTest, SortChecks)
{
  struct Case
  {
    std::function<void()> call;
    const char* message;
  };
  Sort fun = d_tm.mkFunctionSort({d_int}, d_int);
  const Case cases[] = {
      {[&] { d_tm.mkBitVectorSort(0); },
       "invalid argument '0' for 'size', expected size > 0"},
      {[&] { d_tm.mkFloatingPointSort(1, 1); },
       "invalid argument '1' for 'exp', expected exponent size > 1"},
      {[&] { d_tm.mkFloatingPointSort(8, 1); },
       "invalid argument '1' for 'sig', expected significand size > 1"},
      {[&] { d_tm.mkFiniteFieldSort("6", 10); },
       "invalid argument '6' for 'modulus', expected modulus is prime"},
      {[&] { d_tm.mkFiniteFieldSort("x", 10); }, "mpz_set_str"},
      // The primality test of GMP reads the magnitude.
      {[&] { d_tm.mkFiniteFieldSort("-7", 10); },
       "invalid argument '-7' for 'modulus', expected modulus is prime"},
      {[&] { d_tm.mkUninterpretedSortConstructorSort(0); },
       "invalid argument '0' for 'arity', expected an arity > 0"},
      {[&] { d_tm.mkArraySort(Sort(), Sort()); },
       "invalid null argument for 'indexSort'"},
      {[&] { d_tm.mkArraySort(d_int, Sort()); },
       "invalid null argument for 'elemSort'"},
      {[&] { d_tm.mkNullableSort(d_tm.getRegExpSort()); },
       "invalid argument 'RegLan' for 'sort', expected first-class sort as "
       "domain sort"},
      {[&] { d_tm.mkAbstractSort(SortKind::BOOLEAN_SORT); },
       "cannot construct abstract type for kind BOOLEAN_SORT"},
      {[&] { d_tm.mkAbstractSort(static_cast<SortKind>(99)); },
       "cannot construct abstract type for kind UNDEFINED_SORT_KIND"},
      {[&] { d_tm.mkFunctionSort({}, d_int); },
       "invalid size of argument 'sorts', expected at least one parameter "
       "sort for function sort"},
      {[&] {
         d_tm.mkFunctionSort({d_int, d_int, Sort()}, d_int);
       },
       "invalid null domain sort in 'sorts' at index 2"},
      {[&] { d_tm.mkFunctionSort({d_int}, fun); },
       "invalid argument '(-> Int Int)' for 'codomain', expected "
       "non-function sort as codomain sort"},
      {[&] { d_tm.mkPredicateSort({}); },
       "invalid size of argument 'sorts', expected at least one parameter "
       "sort for predicate sort"},
      {[&] {
         d_tm.mkRecordSort({{"f", d_int}, {"g", Sort()}});
       },
       "invalid null sort in 'fields' at index 1"},
      {[&] {
         d_tm.mkRecordSort({{"f", d_tm.getRegExpSort()}});
       },
       "cannot use fields in datatypes that are not first class types"},
  };
  for (const Case& c : cases) EXPECT_EQ(apiError(c.call), c.message);
}

TEST_F(TermManagerTest, SortsAreSharedExceptFreshOnes)
{
  EXPECT_EQ(d_tm.mkBitVectorSort(1), d_tm.mkBitVectorSort(1));
  EXPECT_EQ(d_tm.mkFiniteFieldSort("11", 16).getFiniteFieldSize(), "17");
  EXPECT_EQ(d_tm.mkFloatingPointSort(2, 2).getFloatingPointExponentSize(), 2u);
  EXPECT_NE(d_tm.mkUninterpretedSort("U"), d_tm.mkUninterpretedSort("U"));
  EXPECT_EQ(d_tm.mkUninterpretedSort("U").getSymbol(), "U");
  EXPECT_FALSE(d_tm.mkUninterpretedSort().hasSymbol());
  EXPECT_NE(d_tm.mkParamSort("T"), d_tm.mkParamSort("T"));
  EXPECT_EQ(d_tm.mkUninterpretedSortConstructorSort(2, "C")
                .getUninterpretedSortConstructorArity(),
            2u);
  EXPECT_EQ(d_tm.mkTupleSort({}), d_tm.mkTupleSort({}));
  EXPECT_EQ(d_tm.mkTupleSort({d_int, d_u}), d_tm.mkTupleSort({d_int, d_u}));
  EXPECT_TRUE(d_tm.mkRecordSort({}).isRecord());
  EXPECT_EQ(d_tm.mkNullableSort(d_int), d_tm.mkNullableSort(d_int));
  EXPECT_NO_THROW(
      d_tm.mkNullableSort(d_tm.mkAbstractSort(SortKind::ARRAY_SORT)));
  EXPECT_TRUE(d_tm.mkAbstractSort(SortKind::BITVECTOR_SORT).isAbstract());
  Sort arr = d_tm.mkAbstractSort(SortKind::ARRAY_SORT);
  EXPECT_TRUE(arr.isArray());
  EXPECT_TRUE(arr.getArrayIndexSort().isAbstract());
  Sort pred = d_tm.mkPredicateSort({d_int});
  EXPECT_EQ(pred.getFunctionCodomainSort(), d_bool);
  // A function sort is a first-class domain sort.
  Sort fun = d_tm.mkFunctionSort({d_int}, d_int);
  EXPECT_EQ(d_tm.mkFunctionSort({fun}, d_int).getFunctionDomainSorts()[0], fun);
  // Substitution through the sort's own member.
  Sort uu = d_tm.mkArraySort(d_u, d_u);
  EXPECT_EQ(uu.substitute({d_u}, {d_int}), d_tm.mkArraySort(d_int, d_int));
  EXPECT_EQ(d_tm.mkArraySort(d_int, d_real).substitute({d_u}, {d_int}),
            d_tm.mkArraySort(d_int, d_real));
}

/* ---- Datatype declarations and sorts ---- */

TEST_F(TermManagerTest, DatatypeSortsAndTheirRefusals)
{
  EXPECT_TRUE(d_tm.mkDatatypeSorts({}).empty());

  DatatypeDecl empty = d_tm.mkDatatypeDecl("E");
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeSort(empty); }),
            "invalid argument '" + empty.toString() +
                "' for 'dtypedecl', expected a datatype declaration with "
                "at least one constructor");
  DatatypeDecl list = d_tm.mkDatatypeDecl("list");
  DatatypeConstructorDecl nil = d_tm.mkDatatypeConstructorDecl("nil");
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("cons");
  cons.addSelector("head", d_int);
  cons.addSelectorSelf("tail");
  list.addConstructor(nil);
  list.addConstructor(cons);
  EXPECT_EQ(apiError(
                [&] {
                  d_tm.mkDatatypeSorts({list, empty});
                }),
            "invalid datatype declaration in 'dtypedecls' at index 1, "
            "expected a datatype declaration with at least one constructor");
  Sort ls = d_tm.mkDatatypeSort(list);
  EXPECT_TRUE(ls.isDatatype());
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeSort(list); }),
            "Given datatype declaration is already resolved (has already "
            "been used to create a datatype sort)");
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeSort(DatatypeDecl()); }),
            "invalid null argument for 'dtypedecl'");

  auto oneCtor = [&](const std::string& name, const std::string& ctor,
                     const Sort& field, bool co = false)
  {
    DatatypeDecl d = d_tm.mkDatatypeDecl(name, co);
    DatatypeConstructorDecl c = d_tm.mkDatatypeConstructorDecl(ctor);
    if (field.isNull())
    {
      c.addSelectorSelf("s");
    }
    else
    {
      c.addSelector("s", field);
    }
    d.addConstructor(c);
    return d;
  };
  EXPECT_EQ(apiError(
                [&]
                {
                  d_tm.mkDatatypeSorts({oneCtor("list", "c1", d_int),
                                        oneCtor("list", "c2", d_int)});
                }),
            "cannot construct two datatypes at the same time with the same "
            "name (list)");
  Sort tree = d_tm.mkUnresolvedDatatypeSort("tree");
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeSorts({oneCtor("f", "c", tree)}); }),
            "cannot resolve type tree; it's not among the datatypes being "
            "defined");
  std::vector<Sort> both = d_tm.mkDatatypeSorts(
      {oneCtor("forest", "mkf", tree), oneCtor("tree", "leaf", d_int)});
  EXPECT_EQ(both[0].getDatatype()[0][0].getCodomainSort(), both[1]);
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeSort(oneCtor("inf", "c", Sort())); }),
            "Datatype sort inf is not well-founded");
  EXPECT_NO_THROW(d_tm.mkDatatypeSort(oneCtor("cinf", "c", Sort(), true)));
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeDecl("P", {Sort()}); }),
            "invalid null sort in 'params' at index 0");
}

TEST_F(TermManagerTest, AConstructorDeclarationBelongsToOneDatatype)
{
  /* A constructor declaration shares its record with the datatype made from
   * it: used twice in one resolution it would give one record two
   * constructors or two datatypes, and changed after its resolution it
   * would change the datatype. */
  auto ctor = [&](const std::string& name)
  {
    DatatypeConstructorDecl c = d_tm.mkDatatypeConstructorDecl(name);
    c.addSelector("f", d_int);
    return c;
  };
  const std::string shared = "cannot use a constructor for multiple datatypes";
  DatatypeConstructorDecl mk = ctor("mk");
  DatatypeDecl a = d_tm.mkDatatypeDecl("A"), b = d_tm.mkDatatypeDecl("B");
  a.addConstructor(mk);
  b.addConstructor(mk);
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeSorts({a, b}); }), shared);
  DatatypeDecl twice = d_tm.mkDatatypeDecl("T");
  twice.addConstructor(mk);
  twice.addConstructor(mk);
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeSort(twice); }), shared);
  EXPECT_EQ(apiError([&] { d_tm.mkDatatypeSorts({twice}); }), shared);
  // The refusals resolved nothing: a stays usable.
  Sort as = d_tm.mkDatatypeSort(a);
  EXPECT_EQ(as.getDatatype()[0].getTerm().getSort().getDatatypeConstructorCodomainSort(), as);

  const std::string resolved =
      "Given datatype constructor declaration is already resolved (has "
      "already been used to create a datatype sort)";
  EXPECT_EQ(apiError([&] { mk.addSelector("g", d_int); }), resolved);
  EXPECT_EQ(apiError([&] { mk.addSelectorSelf("g"); }), resolved);
  EXPECT_EQ(apiError([&] { mk.addSelectorUnresolved("g", "A"); }), resolved);
  EXPECT_EQ(as.getDatatype()[0].getNumSelectors(), 1u);

  Solver s(d_tm);
  DatatypeConstructorDecl one = ctor("one");
  EXPECT_EQ(apiError([&] { s.declareDatatype("D", {one, one}); }), shared);
  EXPECT_EQ(s.declareDatatype("D", {one}).getDatatype().getNumConstructors(),
            1u);
  EXPECT_EQ(apiError([&] { s.declareDatatype("E", {ctor("two"), one}); }),
            shared);
}

TEST_F(TermManagerTest, SelectorsAndTestersOfParametricDatatypes)
{
  Sort t = d_tm.mkParamSort("T");
  DatatypeDecl decl = d_tm.mkDatatypeDecl("plist", {t});
  DatatypeConstructorDecl nil = d_tm.mkDatatypeConstructorDecl("pnil");
  DatatypeConstructorDecl cons = d_tm.mkDatatypeConstructorDecl("pcons");
  cons.addSelector("phead", t);
  cons.addSelectorSelf("ptail");
  decl.addConstructor(nil);
  decl.addConstructor(cons);
  Sort plist = d_tm.mkDatatypeSort(decl);
  Sort ilist = plist.instantiate({d_int});
  Term l = d_tm.mkConst(ilist, "l");
  Datatype dt = ilist.getDatatype();
  Term head = d_tm.mkTerm(Kind::APPLY_SELECTOR,
                          {dt["pcons"].getSelector("phead").getTerm(), l});
  EXPECT_EQ(head.getSort(), d_int);
  Term tail = d_tm.mkTerm(Kind::APPLY_SELECTOR,
                          {dt["pcons"].getSelector("ptail").getTerm(), l});
  EXPECT_EQ(tail.getSort(), ilist);
  EXPECT_EQ(d_tm.mkTerm(Kind::APPLY_TESTER, {dt["pnil"].getTesterTerm(), l})
                .getSort(),
            d_bool);
  // A selector or tester of another datatype is refused by its type rule.
  EXPECT_THROW(d_tm.mkTerm(Kind::APPLY_SELECTOR,
                           {dt["pcons"].getSelector("phead").getTerm(), d_x}),
               QUZOApiException);
  EXPECT_THROW(
      d_tm.mkTerm(Kind::APPLY_TESTER, {dt["pnil"].getTesterTerm(), d_a}),
      QUZOApiException);
}

/* ---- Constants, variables and skolems ---- */

TEST_F(TermManagerTest, ConstantsVariablesAndSkolems)
{
  Term c1 = d_tm.mkConst(d_int, "c"), c2 = d_tm.mkConst(d_int, "c");
  EXPECT_NE(c1, c2);
  EXPECT_EQ(c1.getKind(), Kind::CONSTANT);
  internal::Node h1 = d_tm.mkConstHelper(d_int.getTypeNode(), "h", false);
  internal::Node h2 = d_tm.mkConstHelper(d_int.getTypeNode(), "h", false);
  EXPECT_EQ(h1, h2);
  Term v = d_tm.mkVar(d_int);
  EXPECT_EQ(v.getKind(), Kind::VARIABLE);
  EXPECT_FALSE(v.hasSymbol());
  EXPECT_EQ(d_tm.mkVar(d_int, "").getSymbol(), "");
  EXPECT_EQ(apiError([&] { d_tm.mkConst(Sort()); }),
            "invalid null argument for 'sort'");

  EXPECT_EQ(apiError([&] { d_tm.mkSkolem(SkolemId::PURIFY, {}); }),
            "invalid number of indices, expected 1 got 0");
  EXPECT_EQ(apiError([&] { d_tm.mkSkolem(SkolemId::PURIFY, {Term()}); }),
            "invalid null term in 'indices' at index 0");
  EXPECT_NO_THROW(d_tm.mkSkolem(SkolemId::DIV_BY_ZERO, {}));
  Sort arr = d_tm.mkArraySort(d_int, d_int);
  Term a = d_tm.mkConst(arr, "A"), b = d_tm.mkConst(arr, "B");
  EXPECT_EQ(d_tm.mkSkolem(SkolemId::ARRAY_DEQ_DIFF, {a, b}),
            d_tm.mkSkolem(SkolemId::ARRAY_DEQ_DIFF, {b, a}));
  EXPECT_EQ(d_tm.getNumIndicesForSkolemId(SkolemId::BAGS_MAP_INDEX), 5u);
  EXPECT_THROW(d_tm.getNumIndicesForSkolemId(SkolemId::INTERNAL),
               QUZOApiException);
  EXPECT_THROW(d_tm.mkSkolem(SkolemId::NONE, {}), QUZOApiException);
}

/* ---- Tuples and nullable terms ---- */

TEST_F(TermManagerTest, TuplesAndNullables)
{
  Term t = d_tm.mkTuple({d_a, d_x});
  EXPECT_EQ(t.getSort(), d_tm.mkTupleSort({d_u, d_int}));
  EXPECT_TRUE(d_tm.mkTuple({}).getSort().isTuple());
  EXPECT_EQ(apiError(
                [&] {
                  d_tm.mkTuple({d_a, Term()});
                }),
            "invalid null term in 'terms' at index 1");

  Term s = d_tm.mkNullableSome(d_x);
  EXPECT_EQ(s.getSort(), d_tm.mkNullableSort(d_int));
  EXPECT_EQ(d_tm.mkNullableSome(d_y).getSort(), s.getSort());
  Term null = d_tm.mkNullableNull(d_tm.mkNullableSort(d_int));
  EXPECT_EQ(null.getSort(), s.getSort());
  EXPECT_EQ(apiError([&] { d_tm.mkNullableNull(d_int); }),
            "invalid argument 'Int' for 'sort', expected nullable sort");
  EXPECT_EQ(
      apiError([&] { d_tm.mkNullableVal(d_x); }),
      "invalid argument 'x' for 'term', expected a term of nullable sort");
  EXPECT_EQ(apiError([&] { d_tm.mkNullableSome(Term()); }),
            "invalid null argument for 'term'");
  EXPECT_EQ(d_tm.mkNullableVal(s).getSort(), d_int);
  EXPECT_EQ(d_tm.mkNullableIsNull(s).getSort(), d_bool);
  EXPECT_EQ(d_tm.mkNullableIsSome(null).getSort(), d_bool);
  Term lift = d_tm.mkNullableLift(Kind::ADD, {s, s});
  EXPECT_EQ(lift.getKind(), Kind::NULLABLE_LIFT);
  EXPECT_EQ(apiError([&] { d_tm.mkNullableLift(Kind::ADD, {d_x}); }),
            "invalid term in 'args' at index 0, expected a term of nullable "
            "sort");
  EXPECT_THROW(d_tm.mkNullableLift(Kind::AND, {s, s}), QUZOApiException);
  // The lifted body has no operator to carry indices.
  Term bv = d_tm.mkConst(d_tm.mkNullableSort(d_tm.mkBitVectorSort(8)), "bv");
  EXPECT_EQ(apiError([&] { d_tm.mkNullableLift(Kind::BITVECTOR_EXTRACT, {bv}); }),
            "invalid kind 'BITVECTOR_EXTRACT', expected a kind whose terms "
            "carry no indices");
}

/* ---- Values ---- */

TEST_F(TermManagerTest, BooleanArithmeticAndBitVectorValues)
{
  EXPECT_EQ(d_tm.mkBoolean(true), d_tm.mkTrue());
  EXPECT_EQ(d_tm.mkBoolean(false), d_tm.mkFalse());
  EXPECT_EQ(d_tm.mkInteger("-0"), d_tm.mkInteger(0));
  EXPECT_EQ(d_tm.mkInteger("1234567890123456789012345678901234567890")
                .getIntegerValue(),
            "1234567890123456789012345678901234567890");
  EXPECT_EQ(d_tm.mkInteger(INT64_MIN).getIntegerValue(),
            "-9223372036854775808");
  EXPECT_EQ(d_tm.mkReal("5").getSort(), d_real);
  EXPECT_EQ(d_tm.mkReal("2/4"), d_tm.mkReal(1, 2));
  EXPECT_EQ(d_tm.mkReal("1/-2"), d_tm.mkReal(-1, 2));
  EXPECT_EQ(d_tm.mkReal(5, -10), d_tm.mkReal(-1, 2));
  EXPECT_EQ(d_tm.mkReal("-0.5"), d_tm.mkReal(-1, 2));
  EXPECT_EQ(d_tm.mkReal(".5"), d_tm.mkReal(1, 2));
  EXPECT_EQ(d_tm.mkReal("5."), d_tm.mkReal(5));
  EXPECT_EQ(d_tm.mkReal("1.25").getRealValue(), "5/4");
  EXPECT_EQ(d_tm.mkBitVector(4, 255).getBitVectorValue(10), "15");
  EXPECT_EQ(d_tm.mkBitVector(8, 300).getBitVectorValue(10), "44");
  EXPECT_EQ(d_tm.mkBitVector(4, "-8", 10).getBitVectorValue(10), "8");
  EXPECT_EQ(d_tm.mkBitVector(8, "-1", 10).getBitVectorValue(10), "255");
  EXPECT_EQ(d_tm.mkBitVector(4, "f", 16).getBitVectorValue(10), "15");
  EXPECT_EQ(d_tm.mkBitVector(8, "-128", 10).getBitVectorValue(10), "128");

  struct Case
  {
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {[&] { d_tm.mkInteger("007"); },
       "invalid argument '007' for 's', expected an integer "},
      {[&] { d_tm.mkInteger("1.0"); },
       "invalid argument '1.0' for 's', expected an integer "},
      {[&] { d_tm.mkReal("."); },
       "invalid argument '.' for 's', expected a string representing a real "
       "or rational value."},
      {[&] { d_tm.mkReal("1/0"); },
       "cannot construct Real or Int from string argument '1/0'"},
      {[&] { d_tm.mkReal("1/"); },
       "cannot construct Real or Int from string argument '1/'"},
      {[&] { d_tm.mkReal("1/-0"); },
       "cannot construct Real or Int from string argument '1/-0'"},
      {[&] { d_tm.mkReal(""); },
       "cannot construct Real or Int from string argument ''"},
      {[&] { d_tm.mkReal("abc"); },
       "cannot construct Real or Int from string argument 'abc'"},
      {[&] { d_tm.mkReal(0, 0); }, "invalid denominator '0'"},
      {[&] { d_tm.mkBitVector(0, 1); },
       "invalid argument '0' for 'size', expected a bit-width > 0"},
      {[&] { d_tm.mkBitVector(0, "x", 8); },
       "invalid argument '0' for 'size', expected a bit-width > 0"},
      {[&] { d_tm.mkBitVector(4, "", 2); },
       "invalid argument '' for 's', expected a non-empty string"},
      {[&] { d_tm.mkBitVector(4, "7", 8); },
       "invalid argument '8' for 'base', expected base 2, 10, or 16"},
      {[&] { d_tm.mkBitVector(4, "255", 10); },
       "overflow in bit-vector construction (specified bit-vector size 4 too "
       "small to hold value 255)"},
      {[&] { d_tm.mkBitVector(4, "-9", 10); },
       "overflow in bit-vector construction (specified bit-vector size 4 too "
       "small to hold value -9)"},
      {[&] { d_tm.mkBitVector(4, "10000", 2); },
       "overflow in bit-vector construction (specified bit-vector size 4 too "
       "small to hold value 10000)"},
      {[&] { d_tm.mkBitVector(4, "12", 2); }, "mpz_set_str"},
  };
  for (const Case& c : cases) EXPECT_EQ(apiError(c.call), c.message);
}

TEST_F(TermManagerTest, StringsAndEscapes)
{
  auto codes = [&](const Term& t)
  {
    std::wstring w = t.getStringValue();
    return std::vector<unsigned>(w.begin(), w.end());
  };
  using V = std::vector<unsigned>;
  EXPECT_EQ(codes(d_tm.mkString("abc")), (V{97, 98, 99}));
  EXPECT_EQ(codes(d_tm.mkString("\\u0041", true)), (V{65}));
  EXPECT_EQ(codes(d_tm.mkString("\\u{1F600}", true)), (V{0x1F600}));
  EXPECT_EQ(d_tm.mkString("\\u{30001}", true).getStringValue().size(), 9u);
  EXPECT_EQ(d_tm.mkString("\\u12G4", true).getStringValue().size(), 6u);
  EXPECT_EQ(codes(d_tm.mkString("\\u00411", true)), (V{65, 49}));
  EXPECT_EQ(d_tm.mkString("\\u0041").getStringValue().size(), 6u);
  EXPECT_EQ(codes(d_tm.mkString("\\u0009", true)), (V{9}));
  EXPECT_EQ(codes(d_tm.mkString(std::wstring(L"ab"))), (V{97, 98}));
  // Wide characters: the whole alphabet 0 .. 0x2FFFF, nothing beyond it.
  EXPECT_EQ(codes(d_tm.mkString(std::wstring{0, 0xD83D, 0x2FFFF})),
            (V{0, 0xD83D, 0x2FFFF}));
  for (wchar_t bad : {wchar_t(0x30000), wchar_t(0x10FFFF), wchar_t(-1)})
  {
    EXPECT_EQ(apiError(
                  [&] {
                    d_tm.mkString(std::wstring{L'a', bad});
                  }),
              "invalid character in 's' at index 1, expected a code point "
              "below 0x30000");
  }
  EXPECT_EQ(apiError([&] { d_tm.mkString("a\tb"); }),
            "Illegal string character: \"\t\", must use escape sequence");
  EXPECT_EQ(apiError([&] { d_tm.mkString("\xc3\xa9", true); }),
            "Illegal string character: \"\xc3\", must use escape sequence");
}

TEST_F(TermManagerTest, CollectionArrayAndSeparationValues)
{
  Sort setInt = d_tm.mkSetSort(d_int);
  EXPECT_EQ(d_tm.mkEmptySet(setInt).getSort(), setInt);
  EXPECT_EQ(d_tm.mkEmptySet(setInt), d_tm.mkEmptySet(setInt));
  Sort bagInt = d_tm.mkBagSort(d_int);
  EXPECT_EQ(d_tm.mkEmptyBag(bagInt).getSort(), bagInt);
  EXPECT_EQ(d_tm.mkEmptySequence(d_int).getSort(), d_tm.mkSequenceSort(d_int));
  EXPECT_EQ(d_tm.mkUniverseSet(d_int).getSort(), d_int);
  Sort arr = d_tm.mkArraySort(d_int, d_real);
  Term one = d_tm.mkReal(1);
  EXPECT_EQ(d_tm.mkConstArray(arr, one).getSort(), arr);
  EXPECT_EQ(d_tm.mkConstArray(arr, one).getConstArrayBase(), one);
  EXPECT_EQ(d_tm.mkSepEmp().getSort(), d_bool);
  EXPECT_EQ(d_tm.mkSepNil(d_int).getSort(), d_int);
  EXPECT_EQ(d_tm.mkSepNil(d_int), d_tm.mkSepNil(d_int));

  struct Case
  {
    std::function<void()> call;
    std::string message;
  };
  const Case cases[] = {
      {[&] { d_tm.mkEmptySet(Sort()); }, "invalid null argument for 'sort'"},
      {[&] { d_tm.mkEmptySet(d_int); },
       "invalid argument 'Int' for 'sort', expected null sort or set sort"},
      {[&] { d_tm.mkEmptyBag(setInt); },
       "invalid argument '(Set Int)' for 'sort', expected null sort or bag "
       "sort"},
      {[&] { d_tm.mkConstArray(arr, d_tm.mkInteger(1)); },
       "value does not match element sort"},
      {[&] { d_tm.mkConstArray(d_int, one); },
       "invalid argument 'Int' for 'sort', expected an array sort"},
      {[&] { d_tm.mkConstArray(arr, d_tm.mkConst(d_real, "r")); },
       "invalid argument 'r' for 'val', expected a value"},
      {[&] { d_tm.mkConstArray(arr, Term()); },
       "invalid null argument for 'val'"},
  };
  for (const Case& c : cases) EXPECT_EQ(apiError(c.call), c.message);
}

TEST_F(TermManagerTest, FloatingPointRoundingFieldAndCardinality)
{
  EXPECT_EQ(d_tm.mkFloatingPointPosInf(8, 24).getSort(),
            d_tm.mkFloatingPointSort(8, 24));
  EXPECT_TRUE(d_tm.mkFloatingPointNaN(2, 2).isFloatingPointNaN());
  EXPECT_TRUE(d_tm.mkFloatingPointNegZero(2, 2).isFloatingPointNegZero());
  EXPECT_TRUE(d_tm.mkFloatingPointNegInf(3, 5).isFloatingPointNegInf());
  EXPECT_TRUE(d_tm.mkFloatingPointPosZero(3, 5).isFloatingPointPosZero());
  Term oneBits = d_tm.mkFloatingPoint(8, 24, d_tm.mkBitVector(32, 0x3f800000));
  EXPECT_EQ(oneBits, d_tm.mkFloatingPoint(d_tm.mkBitVector(1, 0),
                                          d_tm.mkBitVector(8, 127),
                                          d_tm.mkBitVector(23, 0)));
  EXPECT_EQ(d_tm.mkRoundingMode(RoundingMode::ROUND_TOWARD_POSITIVE)
                .getRoundingModeValue(),
            RoundingMode::ROUND_TOWARD_POSITIVE);
  Sort f7 = d_tm.mkFiniteFieldSort("7");
  EXPECT_EQ(d_tm.mkFiniteFieldElem("-1", f7, 10),
            d_tm.mkFiniteFieldElem("6", f7));
  EXPECT_EQ(d_tm.mkFiniteFieldElem("10", f7, 16),
            d_tm.mkFiniteFieldElem("2", f7));
  EXPECT_TRUE(d_tm.mkCardinalityConstraint(d_u, 3).isCardinalityConstraint());

  Term bv32 = d_tm.mkConst(d_tm.mkBitVectorSort(32), "w");
  struct Case
  {
    std::function<void()> call;
    std::string message;
  };
  const Case cases[] = {
      {[&] { d_tm.mkFloatingPointPosInf(1, 24); },
       "invalid argument '1' for 'exp', expected exponent size > 1"},
      {[&] { d_tm.mkFloatingPointNaN(8, 1); },
       "invalid argument '1' for 'sig', expected significand size > 1"},
      {[&] { d_tm.mkFloatingPoint(8, 24, d_tm.mkBitVector(31, 0)); },
       "invalid argument '#b0000000000000000000000000000000' for 'val', "
       "expected a bit-vector value with bit-width '32'"},
      {[&] { d_tm.mkFloatingPoint(8, 24, bv32); },
       "invalid argument 'w' for 'val', expected bit-vector value"},
      {[&] { d_tm.mkFloatingPoint(8, 24, d_x); },
       "invalid argument 'x' for 'val', expected bit-vector value"},
      {[&]
       {
         d_tm.mkFloatingPoint(d_tm.mkBitVector(2, 0), d_tm.mkBitVector(8, 0),
                              d_tm.mkBitVector(23, 0));
       },
       "invalid argument '#b00' for 'sign', expected a bit-vector value of "
       "size 1"},
      {[&]
       {
         d_tm.mkFloatingPoint(d_tm.mkBitVector(1, 0), d_tm.mkBitVector(1, 0),
                              d_tm.mkBitVector(23, 0));
       },
       "invalid argument '#b0' for 'exp', expected a bit-vector value of size "
       "> 1"},
      {[&] { d_tm.mkFloatingPoint(Term(), d_x, d_x); },
       "invalid null argument for 'sign'"},
      {[&] { d_tm.mkRoundingMode(static_cast<RoundingMode>(5)); },
       "unhandled enum value '5' encountered"},
      {[&] { d_tm.mkFiniteFieldElem("x", f7); }, "mpz_set_str"},
      {[&] { d_tm.mkFiniteFieldElem("1", d_bool); },
       "invalid argument 'Bool' for 'sort', expected a finite field sort"},
      {[&] { d_tm.mkCardinalityConstraint(d_u, 0); },
       "invalid argument '0' for 'upperBound', expected a value > 0"},
      {[&] { d_tm.mkCardinalityConstraint(d_int, 1); },
       "invalid argument 'Int' for 'sort', expected an uninterpreted sort"},
  };
  for (const Case& c : cases) EXPECT_EQ(apiError(c.call), c.message);
}

/**
 * Constants of every theory, also of theories that are not decided yet,
 * are built from text and from machine numbers and print in SMT-LIB.
 */
TEST_F(TermManagerTest, ConstantsOfEveryTheoryPrint)
{
  struct Case
  {
    Term term;
    const char* printed;
  };
  const Case cases[] = {
      {d_tm.mkTrue(), "true"},
      {d_tm.mkInteger("-12"), "(- 12)"},
      {d_tm.mkInteger(7), "7"},
      {d_tm.mkReal("1/2"), "(/ 1 2)"},
      {d_tm.mkReal(5), "5.0"},
      {d_tm.mkBitVector(8, 5), "#b00000101"},
      {d_tm.mkBitVector(4, "a", 16), "#b1010"},
      {d_tm.mkString("a\\u{41}b", true), "\"aAb\""},
      {d_tm.mkRegexpAllchar(), "re.allchar"},
      {d_tm.mkEmptySequence(d_int), "(as seq.empty (Seq Int))"},
      {d_tm.mkFloatingPointPosInf(8, 24),
       "(fp #b0 #b11111111 #b00000000000000000000000)"},
      {d_tm.mkFloatingPoint(2, 2, d_tm.mkBitVector(4, 3)), "(fp #b0 #b01 #b1)"},
      {d_tm.mkFiniteFieldElem("-1", d_tm.mkFiniteFieldSort("7")), "#f6m7"},
      {d_tm.mkCardinalityConstraint(d_u, 3), "(_ fmf.card U 3)"},
      {d_tm.mkEmptySet(d_tm.mkSetSort(d_int)), "(as set.empty (Set Int))"},
      {d_tm.mkEmptyBag(d_tm.mkBagSort(d_int)), "(as bag.empty (Bag Int))"},
      {d_tm.mkConstArray(d_tm.mkArraySort(d_int, d_int), d_tm.mkInteger(1)),
       "((as const (Array Int Int)) 1)"},
      {d_tm.mkRoundingMode(RoundingMode::ROUND_TOWARD_POSITIVE),
       "roundTowardPositive"},
      {d_tm.mkSepNil(d_int), "(as sep.nil Int)"},
      {d_tm.mkUniverseSet(d_tm.mkSetSort(d_int)),
       "(as set.universe (Set Int))"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.term.toString(), c.printed);
}

}  // namespace
}  // namespace quzo::test
