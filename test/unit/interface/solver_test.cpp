/*
 * Solver: the object, logic, options and information, user levels,
 * assertions and checks, values and models, declarations and definitions,
 * the checks of cores, proofs and the reasoning services, and QF_UF problems
 * decided through the interface with their models checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>

#include "foreign_thread.h"
#include "interface/quzo_solver.h"
#include "interface_test.h"

namespace quzo::test
{
namespace
{

/** The class and message of the interface exception f throws. */
template <class F>
std::pair<std::string, std::string> thrown(F f)
{
  try
  {
    f();
  }
  catch (const QUZOApiUnsupportedException& e)
  {
    return {"unsupported", e.what()};
  }
  catch (const QUZOApiOptionException& e)
  {
    return {"option", e.what()};
  }
  catch (const QUZOApiRecoverableException& e)
  {
    return {"recoverable", e.what()};
  }
  catch (const QUZOApiException& e)
  {
    return {"plain", e.what()};
  }
  return {"none", ""};
}

using Thrown = std::pair<std::string, std::string>;
Thrown plain(const std::string& m)
{
  return {"plain", m};
}
Thrown recoverable(const std::string& m)
{
  return {"recoverable", m};
}
Thrown unsupported(const std::string& m)
{
  return {"unsupported", m};
}

/** A solver over QF_UF with models: U, a, b, c: U, f: U -> U, p: Bool. */
class SolverTest : public ::testing::Test
{
 protected:
  SolverTest()
      : d_solver(d_tm),
        d_u(d_tm.mkUninterpretedSort("U")),
        d_a(d_tm.mkConst(d_u, "a")),
        d_b(d_tm.mkConst(d_u, "b")),
        d_c(d_tm.mkConst(d_u, "c")),
        d_f(d_tm.mkConst(d_tm.mkFunctionSort({d_u}, d_u), "f")),
        d_p(d_tm.mkConst(d_tm.getBooleanSort(), "p"))
  {
  }

  Term eq(const Term& x, const Term& y)
  {
    return d_tm.mkTerm(Kind::EQUAL, {x, y});
  }
  Term neq(const Term& x, const Term& y)
  {
    return d_tm.mkTerm(Kind::DISTINCT, {x, y});
  }
  Term app(const Term& f, const Term& x)
  {
    return d_tm.mkTerm(Kind::APPLY_UF, {f, x});
  }
  void qfUfWithModels(Solver& s)
  {
    s.setLogic("QF_UF");
    s.setOption("produce-models", "true");
  }

  TermManager d_tm;
  Solver d_solver;
  Sort d_u;
  Term d_a, d_b, d_c, d_f, d_p;
};

/* ---- The object ---- */

TEST_F(SolverTest, DefaultSolversShareTheThreadsTermManager)
{
  Solver s1, s2;
  s2.setLogic("QF_UF");
  EXPECT_EQ(&s1.getTermManager(), &s2.getTermManager());
  EXPECT_EQ(&s1.getTermManager(), &TermManager::currentTM());
  Term t = s1.mkTrue();
  s2.assertFormula(t);
  // A term of another manager of the thread is accepted too.
  s2.assertFormula(d_p);
  EXPECT_EQ(s2.checkSat().isSat(), true);
}

TEST_F(SolverTest, TermsOutliveTheirSolver)
{
  Term t;
  {
    Solver s(d_tm);
    t = s.mkTerm(Kind::AND, {d_p, s.mkTrue()});
  }
  EXPECT_EQ(t.toString(), "(and p true)");
  EXPECT_EQ(t, d_tm.mkTerm(Kind::AND, {d_p, d_tm.mkTrue()}));
}

TEST_F(SolverTest, ObjectsOfAnotherThreadAreRefused)
{
  ForeignThread thread;
  std::unique_ptr<TermManager> tm;
  Term t;
  Sort s;
  thread.run(
      [&]
      {
        tm = std::make_unique<TermManager>();
        t = tm->mkTrue();
        s = tm->getBooleanSort();
      });
  EXPECT_EQ(thrown([&] { d_solver.assertFormula(t); }),
            plain("Given term is not associated with the term manager of this "
                  "solver"));
  EXPECT_EQ(thrown([&] { d_solver.declareFun("x", {}, s); }),
            plain("Given sort is not associated with the term manager of this "
                  "solver"));
  // A solver of the other thread refuses calls from this one.
  std::unique_ptr<Solver> foreign;
  thread.run([&] { foreign = std::make_unique<Solver>(*tm); });
  EXPECT_EQ(thrown([&] { foreign->checkSat(); }),
            plain("Given term manager is not associated with the calling "
                  "thread"));
  thread.run(
      [&]
      {
        foreign.reset();
        t = Term();
        s = Sort();
        tm.reset();
      });
}

TEST_F(SolverTest, OutputTags)
{
  EXPECT_FALSE(d_solver.isOutputOn("inst"));
  std::ostream& out = d_solver.getOutput("inst");
  out << "swallowed";
  EXPECT_TRUE(out.good());
  EXPECT_EQ(thrown([&] { d_solver.isOutputOn("bogus"); }),
            plain("invalid output tag bogus"));
  EXPECT_EQ(thrown([&] { d_solver.getOutput("bogus"); }),
            plain("invalid output tag bogus"));
  // "help" lists the tags instead of ending the process.
  auto [cls, msg] = thrown([&] { d_solver.isOutputOn("help"); });
  EXPECT_EQ(cls, "option");
  EXPECT_NE(msg.find("+ inst-strategy"), std::string::npos) << msg;
  d_solver.setOption("output", "inst");
  EXPECT_TRUE(d_solver.isOutputOn("inst"));
  EXPECT_EQ(&d_solver.getOutput("inst"), &d_solver.getDriverOptions().out());
  EXPECT_EQ(&d_solver.getDriverOptions().out(), &std::cout);
  EXPECT_FALSE(d_solver.getVersion().empty());
}

/* ---- Logic, options and information ---- */

TEST_F(SolverTest, LogicOnceAndBeforeInitialisation)
{
  EXPECT_FALSE(d_solver.isLogicSet());
  EXPECT_EQ(thrown([&] { d_solver.getLogic(); }),
            plain("invalid call to 'getLogic', logic has not yet been set"));
  d_solver.setLogic("QF_BV");
  EXPECT_EQ(d_solver.getLogic(), "QF_BV");
  EXPECT_EQ(thrown([&] { d_solver.setLogic("QF_BV"); }),
            plain("invalid call to 'setLogic', logic is already set"));

  Solver s(d_tm);
  EXPECT_EQ(thrown([&] { s.setLogic("QF_XYZ"); }).first, "plain");
  s.checkSat();
  EXPECT_FALSE(s.isLogicSet());
  EXPECT_EQ(thrown([&] { s.setLogic("QF_UF"); }),
            plain("invalid call to 'setLogic', solver is already fully "
                  "initialized"));
  Solver pushed(d_tm);
  pushed.push(1);
  EXPECT_EQ(thrown([&] { pushed.setLogic("QF_UF"); }),
            plain("invalid call to 'setLogic', solver is already fully "
                  "initialized"));
}

TEST_F(SolverTest, OptionsByName)
{
  d_solver.setOption("random-seed", "5");
  EXPECT_EQ(d_solver.getOption("seed"), "5");
  EXPECT_EQ(thrown([&] { d_solver.setOption("no-such-option", "1"); }),
            unsupported("unrecognized option: no-such-option."));
  EXPECT_EQ(
      thrown([&] { d_solver.setOption("produce-models", "maybe"); }).first,
      "option");
  EXPECT_EQ(thrown([&] { d_solver.getOption("no-such-option"); }),
            unsupported("Error in option parsing: Unrecognized option key or "
                        "setting: no-such-option"));
  EXPECT_EQ(thrown([&] { d_solver.getOption("quiet"); }),
            unsupported("Error in option parsing: Ungettable option key or "
                        "setting: quiet"));
  // A mode's "help" is an option error carrying its list.
  auto [cls, msg] = thrown([&] { d_solver.setOption("decision", "help"); });
  EXPECT_EQ(cls, "option");
  EXPECT_NE(msg.find("+ justification"), std::string::npos) << msg;

  d_solver.checkSat();
  d_solver.setOption("verbosity", "1");
  EXPECT_EQ(thrown([&] { d_solver.setOption("produce-models", "true"); }),
            plain("invalid call to 'setOption' for option 'produce-models', "
                  "solver is already fully initialized"));
}

TEST_F(SolverTest, OptionInfoRecordsAndText)
{
  OptionInfo seed = d_solver.getOptionInfo("seed");
  EXPECT_EQ(seed.toString(),
            "OptionInfo{ seed, random-seed | uint64_t | 0 | default 0 }");
  EXPECT_FALSE(seed.isExpert);
  EXPECT_FALSE(seed.isRegular);
  EXPECT_TRUE(d_solver.getOptionInfo("sat-solver").isExpert);
  EXPECT_TRUE(d_solver.getOptionInfo("produce-difficulty").isRegular);
  d_solver.setOption("dag-thresh", "5");
  EXPECT_EQ(d_solver.getOptionInfo("dag-thresh").toString(),
            "OptionInfo{ dag-thresh | set by user | int64_t | 5 | default 1 "
            "| 0 <= x }");
  EXPECT_EQ(d_solver.getOptionInfo("tc-mode").toString(),
            "OptionInfo{ tc-mode | mode | care-graph | default care-graph | "
            "modes: care-graph }");
  EXPECT_EQ(thrown([&] { d_solver.getOptionInfo("bogus"); }).first, "option");
}

/**
 * Every option's record names the option, and its current value is what
 * getOption reads; on a fresh solver it is the option's default.
 */
TEST_F(SolverTest, EveryOptionInfoAgreesWithGetOption)
{
  Solver s(d_tm);
  std::vector<std::string> names = s.getOptionNames();
  ASSERT_EQ(names.size(), 520u);
  for (const std::string& name : names)
  {
    SCOPED_TRACE(name);
    OptionInfo info = s.getOptionInfo(name);
    if (info.name != name)
    {
      EXPECT_NE(std::find(info.aliases.begin(), info.aliases.end(), name),
                info.aliases.end());
      continue;
    }
    std::visit(
        [&](const auto& v)
        {
          using V = std::decay_t<decltype(v)>;
          if constexpr (!std::is_same_v<V, OptionInfo::VoidInfo>)
          {
            std::string text = s.getOption(name);
            EXPECT_EQ(v.currentValue, v.defaultValue);
            if constexpr (std::is_same_v<V, OptionInfo::ValueInfo<bool>>)
            {
              EXPECT_EQ(text, v.currentValue ? "true" : "false");
            }
            else if constexpr (std::is_same_v<V,
                                              OptionInfo::NumberInfo<double>>)
            {
              EXPECT_EQ(std::stod(text), v.currentValue);
            }
            else if constexpr (std::is_same_v<V, OptionInfo::ModeInfo> ||
                               std::is_same_v<
                                   V, OptionInfo::ValueInfo<std::string>>)
            {
              EXPECT_EQ(text, v.currentValue);
            }
            else
            {
              EXPECT_EQ(text, std::to_string(v.currentValue));
            }
          }
        },
        info.valueInfo);
  }
}

TEST_F(SolverTest, InformationAttributes)
{
  d_solver.setInfo("smt-lib-version", "2");
  d_solver.setInfo("source", "anything at all");
  d_solver.setInfo("filename", "x.smt2");
  EXPECT_EQ(d_solver.getInfo("filename"), "x.smt2");
  EXPECT_EQ(d_solver.getInfo("error-behavior"), "immediate-exit");
  const std::pair<std::function<void()>, Thrown> cases[] = {
      {[&] { d_solver.setInfo("smt-lib-version", "2.7"); },
       recoverable("invalid argument '2.7' for 'value', expected '2.0', "
                   "'2.5', '2.6'")},
      {[&] { d_solver.setInfo("status", "SAT"); },
       plain("invalid argument 'SAT' for 'value', expected 'sat', 'unsat' or "
             "'unknown'")},
      {[&] { d_solver.setInfo("bogus", "1"); },
       unsupported("unrecognized keyword: bogus, expected 'source', "
                   "'category', 'difficulty', 'filename', 'license', 'name', "
                   "'notes', 'smt-lib-version' or 'status'")},
      {[&] { d_solver.getInfo("bogus"); },
       unsupported("unrecognized flag: bogus.")},
      {[&] { d_solver.getInfo("reason-unknown"); },
       recoverable("Can't get-info :reason-unknown when the last result "
                   "wasn't unknown!")},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(thrown(call), expected);
}

/* ---- User levels, plug-ins and reset ---- */

TEST_F(SolverTest, UserLevels)
{
  d_solver.push(0);
  d_solver.pop(0);
  d_solver.push(3);
  EXPECT_EQ(thrown([&] { d_solver.pop(4); }),
            plain("cannot pop beyond first pushed context"));
  d_solver.pop(3);
  Solver s(d_tm);
  s.setOption("incremental", "false");
  EXPECT_EQ(thrown([&] { s.push(0); }),
            plain("cannot push when not solving incrementally (use "
                  "--incremental)"));
  EXPECT_EQ(thrown([&] { s.pop(0); }),
            plain("cannot pop when not solving incrementally (use "
                  "--incremental)"));
  Solver fresh(d_tm);
  fresh.resetAssertions();
  fresh.setLogic("QF_UF");
}

TEST_F(SolverTest, ResetAssertionsDropsLevelsAndAssertions)
{
  qfUfWithModels(d_solver);
  d_solver.assertFormula(neq(d_a, d_a));
  d_solver.push();
  EXPECT_TRUE(d_solver.checkSat().isUnsat());
  d_solver.resetAssertions();
  EXPECT_TRUE(d_solver.getAssertions().empty());
  EXPECT_TRUE(d_solver.checkSat().isSat());
  EXPECT_EQ(thrown([&] { d_solver.pop(); }),
            plain("cannot pop beyond first pushed context"));
}

/* ---- Assertions and checks ---- */

TEST_F(SolverTest, ErrorTexts)
{
  Term x = d_tm.mkVar(d_u, "x");
  Term i = d_tm.mkConst(d_tm.getIntegerSort(), "i");
  const std::pair<std::function<void()>, Thrown> cases[] = {
      {[&] { d_solver.getValue(d_a); },
       recoverable("cannot get value unless model generation is enabled (try "
                   "--produce-models)")},
      {[&] { d_solver.blockModel(modes::BlockModelsMode::LITERALS); },
       plain("cannot get value unless model generation is enabled (try "
             "--produce-models)")},
      {[&] { d_solver.assertFormula(i); },
       plain("Expected term with sort Bool")},
      {[&] { d_solver.assertFormula(Term()); },
       plain("invalid null argument for 'term'")},
      {[&] { d_solver.assertFormula(eq(x, x)); },
       plain("cannot process term (= x x) with free variables\n")},
      {[&] {
         d_solver.checkSatAssuming({d_p, d_p, Term(), Term()});
       },
       plain("invalid null term in 'assumptions' at index 2")},
      {[&] {
         d_solver.checkSatAssuming({d_p, i});
       },
       plain("Expected term with sort Bool at index 1 in assumptions")},
      {[&] { d_solver.checkSatAssuming(Term()); },
       plain("invalid null argument for 'assumption'")},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(thrown(call), expected);
  // simplify never runs the well-formedness guard.
  EXPECT_NO_THROW(d_solver.simplify(eq(x, x)));
  EXPECT_TRUE(d_solver.getAssertions().empty());
}

TEST_F(SolverTest, QueriesWithoutIncrementalSolving)
{
  Solver s(d_tm);
  s.setOption("incremental", "false");
  s.checkSat();
  Thrown multiple = plain(
      "cannot make multiple queries unless incremental solving is enabled "
      "(try --incremental)");
  EXPECT_EQ(thrown([&] { s.checkSat(); }), multiple);
  EXPECT_EQ(thrown([&] { s.checkSatAssuming(d_p); }), multiple);
  // An empty list reaches the engine, which refuses with its own text.
  EXPECT_EQ(thrown([&] { s.checkSatAssuming(std::vector<Term>{}); }),
            plain("Cannot make multiple queries unless incremental solving "
                  "is enabled (try --incremental)"));
}

TEST_F(SolverTest, QfUfUnsatProblems)
{
  Term fa = app(d_f, d_a), fb = app(d_f, d_b), fc = app(d_f, d_c);
  const std::vector<std::vector<Term>> problems = {
      {eq(d_a, d_b), neq(fa, fb)},
      {eq(d_a, d_b), eq(d_b, d_c), neq(fa, fc)},
      {eq(fa, d_a), neq(app(d_f, fa), d_a)},
  };
  for (const auto& assertions : problems)
  {
    Solver s(d_tm);
    qfUfWithModels(s);
    for (const Term& t : assertions) s.assertFormula(t);
    EXPECT_TRUE(s.checkSat().isUnsat());
    EXPECT_EQ(s.getAssertions(), assertions);
    EXPECT_EQ(thrown([&] { s.getValue(d_a); }),
              recoverable("cannot get value unless after a SAT or UNKNOWN "
                          "response."));
  }
}

TEST_F(SolverTest, QfUfSatProblemWithModel)
{
  qfUfWithModels(d_solver);
  Term fa = app(d_f, d_a);
  std::vector<Term> assertions = {neq(d_a, d_b), eq(fa, d_c),
                                  d_tm.mkTerm(Kind::OR, {d_p, eq(d_c, d_b)})};
  for (const Term& t : assertions) d_solver.assertFormula(t);
  EXPECT_TRUE(d_solver.checkSat().isSat());
  EXPECT_NE(d_solver.getValue(d_a), d_solver.getValue(d_b));
  EXPECT_EQ(d_solver.getValue(fa), d_solver.getValue(d_c));
  EXPECT_GE(d_solver.getModelDomainElements(d_u).size(), 2u);
  for (const Term& t : assertions)
  {
    EXPECT_EQ(d_solver.getValue(t), d_tm.mkTrue()) << t;
  }
  EXPECT_EQ(d_solver.getValue(assertions), std::vector<Term>(3, d_tm.mkTrue()));
  EXPECT_TRUE(d_solver.getValue(std::vector<Term>{}).empty());
  EXPECT_TRUE(d_solver.isModelCoreSymbol(d_a));
  std::string model = d_solver.getModel({d_u}, {d_a, d_b});
  EXPECT_NE(model.find("(define-fun a () U"), std::string::npos) << model;
  EXPECT_EQ(d_solver.getModel({}, {}), "(\n)\n");

  // Blocking the value of p forces a model with the other value.
  Term pv = d_solver.getValue(d_p);
  d_solver.blockModelValues({d_p});
  EXPECT_TRUE(d_solver.checkSat().isSat());
  EXPECT_NE(d_solver.getValue(d_p), pv);
  // A declaration after the check ends the mode that values need.
  d_solver.declareFun("late", {}, d_u);
  EXPECT_EQ(thrown([&] { d_solver.getValue(d_a); }),
            recoverable("cannot get value unless after a SAT or UNKNOWN "
                        "response."));
}

TEST_F(SolverTest, ValuesAfterOtherCommandsStayThoseOfTheLastCheck)
{
  /* Commands that leave the mode of a sat answer (listing the assertions,
   * simplifying) end the state of the check: the SAT solver's trail and,
   * after assumptions, their scope with the substitutions they gave. The
   * values read afterwards still satisfy what that check was about. */
  Term fa = app(d_f, d_a);
  std::vector<Term> assumptions = {eq(d_c, fa), neq(fa, d_a),
                                   d_tm.mkTerm(Kind::OR, {d_p, eq(d_c, d_b)})};
  std::vector<Term> assertions = {
      d_tm.mkTerm(Kind::OR, {eq(d_a, d_b), eq(d_a, d_c)}), neq(d_b, d_c)};
  const std::vector<std::function<void(Solver&)>> between = {
      [](Solver& s) { s.getAssertions(); },
      [&](Solver& s) { s.simplify(assumptions[0]); },
      [](Solver& s) { s.getAssertions(), s.getAssertions(); }};
  for (size_t i = 0; i < between.size(); ++i)
  {
    for (bool assume : {false, true})
    {
      SCOPED_TRACE(std::to_string(i) + (assume ? " assuming" : ""));
      Solver s(d_tm);
      qfUfWithModels(s);
      for (const Term& t : assertions) s.assertFormula(t);
      Result r = assume ? s.checkSatAssuming(assumptions) : s.checkSat();
      ASSERT_TRUE(r.isSat());
      between[i](s);
      for (const Term& t : assertions) EXPECT_EQ(s.getValue(t), d_tm.mkTrue());
      if (!assume) continue;
      for (const Term& t : assumptions)
      {
        EXPECT_EQ(s.getValue(t), d_tm.mkTrue()) << t;
      }
      EXPECT_EQ(s.getValue(d_c), s.getValue(fa));
      std::ostringstream c;
      c << "(define-fun c () U " << s.getValue(d_c) << ")";
      std::string model = s.getModel({d_u}, {d_c});
      EXPECT_NE(model.find(c.str()), std::string::npos) << model;
    }
  }

  /* A command that changes the assertions takes the check's state away: a
   * model built before it stays the check's, one that was not is lost. */
  for (bool readFirst : {false, true})
  {
    SCOPED_TRACE(readFirst ? "read first" : "not read");
    Solver s(d_tm);
    qfUfWithModels(s);
    for (const Term& t : assertions) s.assertFormula(t);
    ASSERT_TRUE(s.checkSatAssuming(assumptions).isSat());
    Term before = readFirst ? s.getValue(d_c) : Term();
    s.assertFormula(d_p);
    if (readFirst)
    {
      EXPECT_EQ(s.getValue(d_c), before);
      for (const Term& t : assumptions) EXPECT_EQ(s.getValue(t), d_tm.mkTrue());
      continue;
    }
    EXPECT_EQ(thrown([&] { s.getValue(d_c); }),
              recoverable("Cannot get-value since the model of the last "
                          "check was not kept: a command that changes the "
                          "assertions came before it was built."));
    EXPECT_TRUE(s.checkSat().isSat());
    EXPECT_EQ(s.getValue(d_p), d_tm.mkTrue());
  }
}

TEST_F(SolverTest, ACheckCutShortHasNoModel)
{
  /* A check that ran out of resources stopped in the middle of its search:
   * values from there would be invented, so the model is refused. */
  Solver s(d_tm);
  qfUfWithModels(s);
  s.setOption("rlimit", "1");
  std::vector<Term> c;
  for (int i = 0; i < 8; ++i) c.push_back(d_tm.mkConst(d_u));
  for (int i = 0; i < 8; ++i)
  {
    s.assertFormula(d_tm.mkTerm(Kind::OR, {eq(app(d_f, c[i]), c[(i + 1) % 8]),
                                           eq(c[i], c[(i + 3) % 8])}));
  }
  s.assertFormula(d_tm.mkTerm(Kind::DISTINCT, c));
  Result r = s.checkSat();
  ASSERT_TRUE(r.isUnknown());
  EXPECT_EQ(r.getUnknownExplanation(), UnknownExplanation::RESOURCEOUT);
  const Thrown unavailable = recoverable(
      "Cannot get-value since model is not available. Perhaps the most "
      "recent call to check-sat was interrupted?");
  EXPECT_EQ(thrown([&] { s.getValue(c[0]); }), unavailable);
  EXPECT_EQ(thrown([&] { s.getAssertions(), s.getValue(c[0]); }), unavailable);
}

TEST_F(SolverTest, UnknownResultsReadAsSmtLibOnceASolverSetsTheLanguage)
{
  /* The text of a result follows the thread's output language, which the
   * input language of any solver sets while no output language was chosen.
   * That setting outlives the solvers of earlier tests in this process, so
   * the test runs on a thread of its own, with a term manager of its own. */
  ForeignThread thread;
  thread.run(
      []
      {
        TermManager tm;
        Solver s(tm);
        s.setLogic("QF_UF");
        s.setOption("rlimit", "1");
        s.assertFormula(tm.mkConst(tm.getBooleanSort(), "p"));
        Result r = s.checkSat();
        ASSERT_TRUE(r.isUnknown());
        EXPECT_EQ(r.toString(), "unknown (RESOURCEOUT)");
        struct Case
        {
          const char* option;
          const char* value;
          const char* text;
        };
        const Case cases[] = {
            {"input-language", "smt2.6", "unknown"},
            {"output-language", "auto", "unknown (RESOURCEOUT)"},
            {"output-language", "smt2.6", "unknown"},
            /* the output language chosen wins over the input */
            {"lang", "auto", "unknown"}};
        Solver other(tm);
        for (const Case& c : cases)
        {
          other.setOption(c.option, c.value);
          EXPECT_EQ(r.toString(), c.text) << c.option << " " << c.value;
        }
        other.setOption("output-language", "auto");
        EXPECT_EQ(r.toString(), "unknown (RESOURCEOUT)");
      });
}

TEST_F(SolverTest, ModelQueryChecks)
{
  qfUfWithModels(d_solver);
  d_solver.assertFormula(neq(d_a, d_b));
  EXPECT_EQ(thrown([&] { d_solver.getModel({}, {}); }),
            recoverable("cannot get model unless after a SAT or UNKNOWN "
                        "response."));
  d_solver.checkSat();
  Term x = d_tm.mkVar(d_u, "x");
  Sort i = d_tm.getIntegerSort();
  const std::pair<std::function<void()>, Thrown> cases[] = {
      {[&] { d_solver.getModel({Sort()}, {}); },
       plain("invalid null sorts in 'sorts' at index 0")},
      {[&] { d_solver.getModel({i}, {}); },
       recoverable("expected an uninterpreted sort as argument to "
                   "getModel.")},
      {[&] { d_solver.getModel({}, {x}); },
       recoverable("expected a free constant as argument to getModel.")},
      {[&] {
         d_solver.getValue({d_a, Term()});
       },
       plain("invalid null term in 'terms' at index 1")},
      {[&] { d_solver.getValue(x); },
       plain("cannot process term x with free variables\n")},
      {[&] { d_solver.getModelDomainElements(i); },
       recoverable("expected an uninterpreted sort as argument to "
                   "getModelDomainElements.")},
      {[&] { d_solver.isModelCoreSymbol(x); },
       recoverable("expected a free constant as argument to "
                   "isModelCoreSymbol.")},
      {[&] { d_solver.blockModelValues({}); },
       plain("invalid size of argument 'terms', expected a non-empty set of "
             "terms")},
      {[&] { d_solver.getValueSepHeap(); },
       plain("cannot obtain separation logic expressions if not using the "
             "separation logic theory.")},
      {[&] { d_solver.getInstantiations(); },
       plain("Cannot printInstantiations when quantifiers are not present.")},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(thrown(call), expected);

  // Without the guard the value query itself refuses a free variable.
  Solver s(d_tm);
  qfUfWithModels(s);
  s.setOption("wf-checking", "false");
  s.checkSat();
  EXPECT_EQ(thrown([&] { s.getValue(x); }),
            recoverable("cannot get value of term containing free variables"));
}

/* ---- Declarations and definitions ---- */

TEST_F(SolverTest, DeclarationsOfSortsAndFunctions)
{
  Sort s1 = d_solver.declareSort("S", 0, false);
  EXPECT_EQ(s1, d_solver.declareSort("S", 0, false));
  EXPECT_NE(s1, d_solver.declareSort("S", 0, true));
  EXPECT_NE(s1, d_solver.declareSort("S", 1, false));
  EXPECT_TRUE(d_solver.declareSort("C", 2).isUninterpretedSortConstructor());
  Term g = d_solver.declareFun("g", {s1, d_u}, d_u, false);
  EXPECT_EQ(g.getSort(), d_tm.mkFunctionSort({s1, d_u}, d_u));
  EXPECT_EQ(g, d_solver.declareFun("g", {s1, d_u}, d_u, false));
  EXPECT_NE(g, d_solver.declareFun("g", {s1, d_u}, d_u, true));
  EXPECT_EQ(d_solver.declareFun("k", {}, d_u).getSort(), d_u);

  Sort fun = d_tm.mkFunctionSort({d_u}, d_u);
  const std::pair<std::function<void()>, Thrown> cases[] = {
      {[&] { d_solver.declareFun("h", {d_u}, fun); },
       plain("invalid argument '(-> U U)' for 'sort', expected non-function "
             "sort as codomain sort")},
      {[&] {
         d_solver.declareFun("h", {d_u, Sort()}, Sort());
       },
       plain("invalid null domain sort in 'sorts' at index 1")},
      {[&] { d_solver.declareFun("h", {d_tm.getRegExpSort()}, d_u); },
       plain("invalid domain sort in 'sorts' at index 0, expected "
             "first-class sort as domain sort")},
      {[&] { d_solver.declareOracleFun("o", {d_u}, d_u, {}); },
       plain("cannot call declareOracleFun unless oracles is enabled (use "
             "--oracles)")},
      {[&] { d_solver.declareOracleFun("o", {d_u}, Sort(), {}); },
       plain("invalid null argument for 'sort'")},
      {[&] { d_solver.declareSepHeap(d_u, d_u); },
       plain("cannot call 'declareSepHeap()' if logic is not set")},
      {[&] { d_solver.declareSepHeap(Sort(), d_u); },
       plain("invalid null argument for 'locSort'")},
      {[&] { d_solver.declareDatatype("D", {}); },
       plain("invalid argument '[]' for 'ctors', expected a datatype "
             "declaration with at least one constructor")},
      {[&] { d_solver.declareDatatype("D", {DatatypeConstructorDecl()}); },
       plain("invalid null datatype constructor declaration in 'ctors' at "
             "index 0")},
      {[&] { d_solver.declarePool("pool", Sort(), {}); },
       plain("invalid null argument for 'sort'")},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(thrown(call), expected);

  DatatypeConstructorDecl nil = d_tm.mkDatatypeConstructorDecl("nil");
  Sort d = d_solver.declareDatatype("D", {nil});
  EXPECT_TRUE(d.isDatatype());
  EXPECT_EQ(thrown([&] { d_solver.declareDatatype("E", {nil}); }),
            plain("cannot use a constructor for multiple datatypes"));
}

TEST_F(SolverTest, DeclarationAfterACheckEndsTheModelMode)
{
  qfUfWithModels(d_solver);
  d_solver.checkSat();
  d_solver.getValue(d_p);
  d_solver.declareSort("V", 0);
  EXPECT_EQ(thrown([&] { d_solver.getValue(d_p); }).first, "recoverable");
}

TEST_F(SolverTest, FunctionDefinitions)
{
  qfUfWithModels(d_solver);
  Term x = d_tm.mkVar(d_u, "x");
  // id(x) = x, then id(a) != a is unsat.
  Term id = d_solver.defineFun("id", {x}, d_u, x);
  EXPECT_EQ(id.getSort(), d_tm.mkFunctionSort({d_u}, d_u));
  Term k = d_solver.defineFun("k", {}, d_u, d_a);
  EXPECT_EQ(k.getSort(), d_u);
  d_solver.assertFormula(neq(app(id, d_b), d_b));
  EXPECT_TRUE(d_solver.checkSat().isUnsat());

  Sort real = d_tm.getRealSort();
  Term one = d_tm.mkInteger(1);
  const std::pair<std::function<void()>, Thrown> cases[] = {
      {[&] { d_solver.defineFun("w", {}, real, one); },
       plain("invalid sort of function body '1', expected 'Real', found "
             "'Int'")},
      {[&] { d_solver.defineFun("w", {d_a}, d_u, d_a); },
       plain("invalid bound variable in 'bound_vars' at index 0, expected a "
             "bound variable")},
      {[&]
       { d_solver.defineFun("w", {}, d_tm.mkFunctionSort({d_u}, d_u), d_f); },
       plain("invalid argument '(-> U U)' for 'sort', expected non-function "
             "sort as codomain sort")},
      {[&] { d_solver.defineFun("w", {}, Sort(), Term()); },
       plain("invalid null argument for 'sort'")},
      // The logic QF_UF has no quantifiers: every recursive definition fails.
      {[&] { d_solver.defineFunRec("r", {}, Sort(), Term()); },
       plain("recursive function definitions require a logic with "
             "quantifiers")},
      {[&] { d_solver.defineFunsRec({}, {}, {}); },
       plain("recursive function definitions require a logic with "
             "quantifiers")},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(thrown(call), expected);
}

TEST_F(SolverTest, RecursiveDefinitionChecks)
{
  Solver s(d_tm);
  Sort i = d_tm.getIntegerSort(), real = d_tm.getRealSort();
  Term fi = s.declareFun("fi", {i, i}, i);
  Term gi = s.declareFun("gi", {i}, i);
  Term ci = s.declareFun("ci", {}, i);
  Term xi = d_tm.mkVar(i, "xi"), xr = d_tm.mkVar(real, "xr");
  Term one = d_tm.mkInteger(1);
  const std::pair<std::function<void()>, Thrown> cases[] = {
      {[&] { s.defineFunRec("r", {}, Sort(), Term()); },
       plain("invalid null argument for 'term'")},
      {[&] { s.defineFunRec("r", {}, real, one); },
       plain("invalid sort of function body '1', expected 'Real'")},
      {[&] { s.defineFunRec(fi, {xi}, one); },
       plain("invalid size of argument 'bound_vars', expected '2'")},
      {[&] { s.defineFunRec(gi, {xr}, one); },
       plain("invalid sort of parameter in 'bound_vars' at index 0, "
             "expected sort 'Int'")},
      {[&] { s.defineFunRec(ci, {xi}, one); },
       plain("invalid argument 'ci' for 'fun', expected function or nullary "
             "symbol")},
      {[&] {
         s.defineFunsRec({gi, ci}, {{xi}}, {one, one});
       },
       plain("invalid size of argument 'bound_vars', expected '2'")},
      {[&] {
         s.defineFunsRec({gi, ci}, {{xi}, {}}, {one});
       },
       plain("invalid size of argument 'terms', expected '2'")},
      {[&] {
         s.defineFunsRec({gi, ci}, {{xi}}, {one, Term()});
       },
       plain("invalid null term in 'terms' at index 1")},
      {[&] {
         s.defineFunsRec({gi, ci}, {{xi}, {}}, {one, d_tm.mkTrue()});
       },
       plain("Declared type of defined constant does not match its "
             "definition")},
  };
  for (const auto& [call, expected] : cases)
  {
    Thrown t = thrown(call);
    EXPECT_EQ(t.first, expected.first) << t.second;
    EXPECT_EQ(t.second.substr(0, expected.second.size()), expected.second);
  }
}

/* ---- Cores, proofs and reasoning services: their checks ---- */

TEST_F(SolverTest, ChecksOfCoresProofsAndServices)
{
  Solver s(d_tm);
  Grammar none;
  const std::pair<std::function<void()>, Thrown> cases[] = {
      {[&] { s.getUnsatCore(); },
       plain("cannot get unsat core unless explicitly enabled (try "
             "--produce-unsat-cores)")},
      {[&] { s.getUnsatCoreLemmas(); },
       plain("cannot get unsat core lemmas unless explicitly enabled (try "
             "--produce-unsat-cores)")},
      {[&] { s.getUnsatAssumptions(); },
       plain("cannot get unsat assumptions unless explicitly enabled (try "
             "--produce-unsat-assumptions)")},
      {[&] { s.getTimeoutCoreAssuming({}); },
       plain("cannot get timeout core assuming an empty set of assumptions")},
      {[&] { s.getTimeoutCore(); },
       plain("cannot get timeout core unless unsat cores are enabled (try "
             "--produce-unsat-cores)")},
      {[&] { s.getDifficulty(); },
       recoverable("cannot get difficulty unless after a UNSAT, SAT or "
                   "UNKNOWN response.")},
      {[&] { s.getLearnedLiterals(); },
       plain("cannot get learned literals unless enabled (try "
             "--produce-learned-literals)")},
      {[&] { s.getProof(); },
       plain("cannot get proof unless proofs are enabled (try "
             "--produce-proofs)")},
      {[&] { s.proofToString(Proof()); },
       plain("invalid null argument for 'proof'")},
      {[&] { s.getQuantifierElimination(Term()); },
       plain("invalid null argument for 'q'")},
      {[&] { s.getInterpolant(d_p); },
       plain("cannot get interpolant unless interpolants are enabled (try "
             "--produce-interpolants)")},
      {[&] { s.getInterpolantNext(); },
       plain("cannot get interpolant unless interpolants are enabled (try "
             "--produce-interpolants)")},
      {[&] { s.getAbduct(Term()); }, plain("invalid null argument for 'conj'")},
      {[&] { s.getAbductNext(); },
       plain("cannot get next abduct unless abducts are enabled (try "
             "--produce-abducts)")},
      {[&] { s.declareSygusVar("v", d_u); },
       plain("cannot call declareSygusVar unless sygus is enabled (use "
             "--sygus)")},
      {[&] { s.mkGrammar({}, {}); },
       plain("invalid size of argument 'ntSymbols', expected a non-empty "
             "vector")},
      {[&] { s.mkGrammar({}, {d_tm.mkInteger(1)}); },
       plain("invalid bound variable in 'ntSymbols' at index 0, expected a "
             "bound variable")},
      {[&] { s.addSygusConstraint(d_a); },
       plain("invalid argument 'a' for 'term', expected boolean term")},
      {[&] { s.addSygusConstraint(d_p); },
       plain("cannot addSygusConstraint unless sygus is enabled (use "
             "--sygus)")},
      {[&] { s.addSygusAssume(d_p); },
       plain("cannot addSygusAssume unless sygus is enabled (use --sygus)")},
      {[&] { s.addSygusInvConstraint(d_p, d_p, d_p, d_p); },
       plain("invalid argument 'p' for 'inv', expected a function")},
      {[&] { s.synthFun("sf", {d_a}, d_u); },
       plain("invalid bound variable in 'boundVars' at index 0, expected a "
             "bound variable")},
      {[&] { s.synthFun("sf", {}, d_u); },
       plain("cannot call synthFun unless sygus is enabled (use --sygus)")},
      {[&] { s.synthFun("sf", {}, d_u, none); },
       plain("cannot call synthFun unless sygus is enabled (use --sygus)")},
      {[&] { s.checkSynth(); },
       plain("cannot check for a synthesis solution unless sygus is enabled "
             "(use --sygus)")},
      {[&] { s.checkSynthNext(); },
       plain("cannot check for a next synth solution unless sygus is "
             "enabled (use --sygus)")},
      {[&] { s.getSynthSolutions({}); },
       plain("invalid size of argument 'terms', expected non-empty vector")},
      {[&] { s.findSynth(modes::FindSynthTarget::ENUM, none); },
       plain("invalid null argument for 'grammar'")},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(thrown(call), expected);
  EXPECT_TRUE(s.getSygusConstraints().empty());
  EXPECT_TRUE(s.getSygusAssumptions().empty());
}

TEST_F(SolverTest, ModeChecksAfterAnswers)
{
  Solver s(d_tm);
  s.setLogic("QF_UF");
  s.setOption("produce-learned-literals", "true");
  EXPECT_EQ(thrown([&] { s.getLearnedLiterals(); }),
            recoverable("cannot get learned literals unless after a UNSAT, SAT "
                        "or UNKNOWN response."));
  s.assertFormula(d_p);
  EXPECT_TRUE(s.checkSat().isSat());
  // Difficulty passes its mode check after a sat answer and is then
  // refused by the engine, whose option is off.
  EXPECT_EQ(thrown([&] { s.getDifficulty(); }),
            plain("Cannot get difficulty when difficulty option is off."));
  EXPECT_NO_THROW(s.getLearnedLiterals());
  Term np = d_tm.mkTerm(Kind::NOT, {d_p});
  EXPECT_TRUE(s.checkSatAssuming({np}).isUnsat());
  EXPECT_NO_THROW(s.getLearnedLiterals());
}

/* ---- Factories ---- */

TEST_F(SolverTest, FactoriesForwardToTheTermManager)
{
  EXPECT_EQ(d_solver.mkBitVector(8, 5), d_tm.mkBitVector(8, 5));
  EXPECT_EQ(d_solver.mkOp(Kind::REGEXP_LOOP, {1, 3}),
            d_tm.mkOp(Kind::REGEXP_LOOP, {1, 3}));
  EXPECT_EQ(d_solver.mkOp(Kind::AND, {}), d_tm.mkOp(Kind::AND));
  EXPECT_EQ(thrown([&] { d_solver.mkOp(Kind::BITVECTOR_EXTRACT, {}); }),
            thrown([&] { d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {}); }));
  EXPECT_EQ(d_solver.getIntegerSort(), d_tm.getIntegerSort());
  EXPECT_EQ(d_solver.mkTerm(Kind::AND, {d_p, d_p}),
            d_tm.mkTerm(Kind::AND, {d_p, d_p}));
}

}  // namespace
}  // namespace quzo::test
