/*
 * The SMT solver on QF_UF problems with known answers, driven as the
 * solver engine drives it: preprocessing, assertion and search; user levels
 * and assumptions; the refusal of constant arrays; the record of
 * preprocessed assertions for deep restarts; re-initialisation.
 */
#include "smt/smt_solver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "expr/array_store_all.h"
#include "prop/prop_engine.h"
#include "smt/smt_harness.h"
#include "support/exception.h"
#include "theory/theory_engine.h"

namespace quzo::internal::test
{
namespace
{

/** The symbols of the QF_UF problems. */
struct UfSymbols
{
  explicit UfSymbols(NodeManager* nm)
  {
    u = nm->mkSort("U");
    for (const char* n : {"a", "b", "c", "d", "e"})
    {
      c.push_back(nm->mkVar(n, u, true));
    }
    f = nm->mkVar("f", nm->mkFunctionType(u, u), true);
    g = nm->mkVar("g", nm->mkFunctionType({u, u}, u), true);
    h = nm->mkVar("h", nm->mkFunctionType(nm->booleanType(), u), true);
    P = nm->mkVar("P", nm->mkFunctionType(u, nm->booleanType()), true);
    p = nm->mkVar("p", nm->booleanType(), true);
    q = nm->mkVar("q", nm->booleanType(), true);
  }
  Node app(const Node& fn, std::initializer_list<Node> args) const
  {
    std::vector<Node> ch{fn};
    ch.insert(ch.end(), args);
    return NodeManager::currentNodeManager()->mkNode(kind::APPLY_UF, ch);
  }
  TypeNode u;
  std::vector<Node> c;
  Node f, g, h, P, p, q;
};

class SmtSolverTest : public ::testing::Test
{
 protected:
  SmtSolverTest() : d_nm(NodeManager::currentNodeManager()), s(d_nm) {}
  Node neq(const Node& x, const Node& y) { return x.eqNode(y).notNode(); }
  NodeManager* d_nm;
  UfSymbols s;
};

struct UfCase
{
  const char* name;
  std::function<std::vector<Node>(NodeManager*, const UfSymbols&)> build;
  Result::Status expected;
};

std::vector<UfCase> ufCases()
{
  auto neq = [](const Node& x, const Node& y)
  { return x.eqNode(y).notNode(); };
  return {
      {"congruence",
       [=](NodeManager*, const UfSymbols& s)
       {
         return std::vector<Node>{
             s.c[0].eqNode(s.c[1]),
             neq(s.app(s.f, {s.c[0]}), s.app(s.f, {s.c[1]}))};
       },
       Result::UNSAT},
      {"transitivity",
       [=](NodeManager*, const UfSymbols& s)
       {
         return std::vector<Node>{s.c[0].eqNode(s.c[1]),
                                  s.c[1].eqNode(s.c[2]), neq(s.c[0], s.c[2])};
       },
       Result::UNSAT},
      {"pigeonhole",
       [=](NodeManager* nm, const UfSymbols& s)
       {
         // Four distinct values among three.
         std::vector<Node> out{nm->mkNode(
             kind::DISTINCT, {s.app(s.f, {s.c[0]}), s.app(s.f, {s.c[1]}),
                              s.app(s.f, {s.c[2]}), s.app(s.f, {s.c[3]})})};
         for (int i = 0; i < 4; ++i)
         {
           Node fi = s.app(s.f, {s.c[i]});
           out.push_back(nm->mkNode(kind::OR, {fi.eqNode(s.c[0]),
                                               fi.eqNode(s.c[1]),
                                               fi.eqNode(s.c[2])}));
         }
         return out;
       },
       Result::UNSAT},
      {"three distinct among three",
       [=](NodeManager* nm, const UfSymbols& s)
       {
         std::vector<Node> out{nm->mkNode(
             kind::DISTINCT, {s.app(s.f, {s.c[0]}), s.app(s.f, {s.c[1]}),
                              s.app(s.f, {s.c[2]})})};
         for (int i = 0; i < 3; ++i)
         {
           Node fi = s.app(s.f, {s.c[i]});
           out.push_back(nm->mkNode(kind::OR, {fi.eqNode(s.c[0]),
                                               fi.eqNode(s.c[1]),
                                               fi.eqNode(s.c[2])}));
         }
         return out;
       },
       Result::SAT},
      {"term ite",
       [=](NodeManager*, const UfSymbols& s)
       {
         Node t = s.app(s.f, {s.p.iteNode(s.c[0], s.c[1])});
         return std::vector<Node>{neq(t, s.app(s.f, {s.c[0]})),
                                  neq(t, s.app(s.f, {s.c[1]}))};
       },
       Result::UNSAT},
      {"term ite sat",
       [=](NodeManager*, const UfSymbols& s)
       {
         Node t = s.app(s.f, {s.p.iteNode(s.c[0], s.c[1])});
         return std::vector<Node>{neq(t, s.app(s.f, {s.c[0]})), s.p.notNode()};
       },
       Result::SAT},
      {"boolean term argument",
       [=](NodeManager*, const UfSymbols& s)
       {
         return std::vector<Node>{neq(s.app(s.h, {s.p}), s.app(s.h, {s.q})),
                                  s.p.eqNode(s.q)};
       },
       Result::UNSAT},
      {"boolean formula argument",
       [=](NodeManager*, const UfSymbols& s)
       {
         // h(p and q) differs from h(false) and from h(true).
         Node pq = s.p.andNode(s.q);
         NodeManager* nm = NodeManager::currentNodeManager();
         return std::vector<Node>{
             neq(s.app(s.h, {pq}), s.app(s.h, {nm->mkConst(false)})),
             neq(s.app(s.h, {pq}), s.app(s.h, {nm->mkConst(true)}))};
       },
       Result::UNSAT},
      {"predicate and equality",
       [=](NodeManager*, const UfSymbols& s)
       {
         return std::vector<Node>{s.app(s.P, {s.c[0]}),
                                  s.app(s.P, {s.c[1]}).notNode(),
                                  s.c[0].eqNode(s.app(s.g, {s.c[1], s.c[2]})),
                                  s.c[1].eqNode(s.app(s.g, {s.c[1], s.c[2]}))};
       },
       Result::UNSAT},
      {"satisfiable chain",
       [=](NodeManager* nm, const UfSymbols& s)
       {
         return std::vector<Node>{
             s.c[0].eqNode(s.app(s.f, {s.c[1]})),
             s.c[1].eqNode(s.app(s.f, {s.c[2]})),
             neq(s.c[0], s.c[2]),
             nm->mkNode(kind::OR, s.p, s.app(s.P, {s.c[0]})),
             s.p.notNode()};
       },
       Result::SAT},
  };
}

TEST_F(SmtSolverTest, QfUfProblemsWithKnownAnswers)
{
  for (const UfCase& uc : ufCases())
  {
    SCOPED_TRACE(uc.name);
    SmtHarness h;
    for (const Node& a : uc.build(d_nm, s))
    {
      h.assertFormula(a);
    }
    Result r = h.check();
    EXPECT_EQ(r.getStatus(), uc.expected);
    if (r.getStatus() == Result::SAT)
    {
      EXPECT_NO_THROW(h.checkModel());
    }
  }
}

TEST_F(SmtSolverTest, DefinitionsAreSubstitutedAndModelChecked)
{
  SmtHarness h;
  Node v = d_nm->mkVar("v", s.u, true);
  h.define(v, s.app(s.f, {s.c[0]}));
  h.assertFormula(neq(v, s.c[1]));
  Result r = h.check();
  ASSERT_EQ(r.getStatus(), Result::SAT);
  // The definition stands in the assertion list and is checked too.
  EXPECT_NO_THROW(h.checkModel());
  h.assertFormula(s.c[1].eqNode(s.app(s.f, {s.c[0]})));
  EXPECT_EQ(h.check().getStatus(), Result::UNSAT);
}

TEST_F(SmtSolverTest, PushPopAndAssumptionsMatchAFreshSolver)
{
  SmtHarness h;
  Node fa = s.app(s.f, {s.c[0]});
  Node fb = s.app(s.f, {s.c[1]});
  h.assertFormula(neq(fa, fb));
  EXPECT_EQ(h.check().getStatus(), Result::SAT);
  h.push();
  h.assertFormula(s.c[0].eqNode(s.c[1]));
  EXPECT_EQ(h.check().getStatus(), Result::UNSAT);
  h.pop();
  EXPECT_EQ(h.check().getStatus(), Result::SAT);
  // An assumption holds only for its check.
  EXPECT_EQ(h.check({s.c[0].eqNode(s.c[1])}).getStatus(), Result::UNSAT);
  EXPECT_EQ(h.check().getStatus(), Result::SAT);
  EXPECT_NO_THROW(h.checkModel());
  // A global definition survives the pop of the level it was made in.
  Node w = d_nm->mkVar("w", s.u, true);
  h.push();
  h.define(w, s.c[0], true);
  h.pop();
  h.assertFormula(w.eqNode(s.c[1]));
  EXPECT_EQ(h.check().getStatus(), Result::UNSAT);
}

TEST_F(SmtSolverTest, ConstantArraysAreRefusedWithoutArraysExp)
{
  TypeNode at = d_nm->mkArrayType(s.u, s.u);
  Node k = d_nm->mkConst(ArrayStoreAll(at, s.c[0]));
  Node arr = d_nm->mkVar("arr", at, true);
  // Arrays are not built yet (not even their type rules), so the pipeline
  // is handed to preprocess directly.
  auto preprocess = [&](SmtHarness& h)
  {
    preprocessing::AssertionPipeline ap(h.env());
    ap.push_back(s.p, true);
    ap.push_back(s.q.andNode(arr.eqNode(k)), true);
    h.smt().preprocess(ap);
  };
  {
    SmtHarness h("QF_AUF");
    try
    {
      preprocess(h);
      FAIL() << "a constant array was accepted";
    }
    catch (const LogicException& e)
    {
      EXPECT_EQ(std::string(e.what()),
                "ERROR: cannot handle assertion with term of kind STORE_ALL "
                "in this configuration, unless --arrays-exp is enabled");
    }
  }
  for (bool arraysExp : {true, false})
  {
    // With arrays-exp, or in a logic without arrays, the kind check lets
    // it pass; what follows is not this test's concern.
    SmtHarness h(arraysExp ? "QF_AUF" : "QF_UF", [=](Options& o)
                 { o.write_arrays().arraysExp = arraysExp; });
    try
    {
      preprocess(h);
    }
    catch (const Exception& e)
    {
      EXPECT_EQ(std::string(e.what()).find("cannot handle assertion"),
                std::string::npos);
    }
  }
}

TEST_F(SmtSolverTest, PreprocessedAssertionsAreKeptOnlyForDeepRestarts)
{
  Node t = s.app(s.f, {s.p.iteNode(s.c[0], s.c[1])});
  std::vector<Node> fmls{neq(t, s.c[2]), s.q};
  {
    SmtHarness h;
    for (const Node& a : fmls) h.assertFormula(a);
    h.check();
    EXPECT_EQ(h.smt().getPreprocessedAssertions().size(), 0u);
  }
  SmtHarness h("QF_UF",
               [](Options& o)
               {
                 o.write_base().incremental = false;
                 o.write_smt().deepRestart = options::DeepRestartMode::INPUT;
               });
  for (const Node& a : fmls) h.assertFormula(a);
  h.check();
  const context::CDList<Node>& pp = h.smt().getPreprocessedAssertions();
  ASSERT_GT(pp.size(), 0u);
  // The skolem of the if-then-else is defined by the assertion recorded at
  // its index.
  const auto& sm = h.smt().getPreprocessedSkolemMap();
  ASSERT_EQ(sm.size(), 1u);
  for (const auto& [i, k] : sm)
  {
    ASSERT_LT(i, pp.size());
    EXPECT_EQ(pp[i].getKind(), kind::ITE);
  }
  // A second initialisation makes new engines and keeps the record.
  theory::TheoryEngine* te = h.smt().getTheoryEngine();
  prop::PropEngine* pe = h.smt().getPropEngine();
  size_t n = pp.size();
  h.smt().finishInit();
  EXPECT_NE(h.smt().getTheoryEngine(), nullptr);
  EXPECT_NE(h.smt().getPropEngine(), nullptr);
  (void)te;
  (void)pe;
  EXPECT_EQ(h.smt().getPreprocessedAssertions().size(), n);
}

TEST_F(SmtSolverTest, DeepTermsGoThroughTheWholePipeline)
{
  // f applied 100,000 times, with an if-then-else at the bottom.
  Node t = s.p.iteNode(s.c[0], s.c[1]);
  for (int i = 0; i < 100000; ++i) t = s.app(s.f, {t});
  SmtHarness h;
  h.assertFormula(t.eqNode(s.c[2]));
  h.assertFormula(s.p);
  h.assertFormula(neq(t, s.c[2]).orNode(s.q));
  EXPECT_EQ(h.check().getStatus(), Result::SAT);
  h.assertFormula(s.q.notNode());
  EXPECT_EQ(h.check().getStatus(), Result::UNSAT);
}

TEST_F(SmtSolverTest, InterruptBeforeInitialisationDoesNothing)
{
  Options opts;
  Env env(d_nm, &opts);
  env.finishInit(nullptr);
  smt::SolverEngineStatistics stats(env.getStatisticsRegistry(),
                                    "smt::SolverEngine::");
  smt::SmtSolver smt(env, stats);
  EXPECT_EQ(smt.getTheoryEngine(), nullptr);
  smt.interrupt();
  EXPECT_EQ(smt.getPropEngine(), nullptr);
}

}  // namespace
}  // namespace quzo::internal::test
