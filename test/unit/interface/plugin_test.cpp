/*
 * Plug-ins and oracle functions: the adapters between the engine's nodes
 * and a client's terms.
 */
#include <gtest/gtest.h>

#include "interface/oracle_adapter.h"
#include "interface/plugin_internal.h"
#include "interface/quzo_plugin.h"
#include "interface/quzo_solver.h"
#include "interface_test.h"

namespace quzo::test
{
namespace
{

class NamedOnly : public Plugin
{
 public:
  using Plugin::Plugin;
  std::string getName() override { return "named"; }
};

class Recording : public Plugin
{
 public:
  Recording(TermManager& tm, std::vector<Term> lemmas)
      : Plugin(tm), d_lemmas(std::move(lemmas))
  {
  }
  std::vector<Term> check() override { return d_lemmas; }
  void notifySatClause(const Term& c) override { d_clauses.push_back(c); }
  void notifyTheoryLemma(const Term& l) override { d_heard.push_back(l); }
  std::string getName() override { return "recording"; }

  std::vector<Term> d_lemmas, d_clauses, d_heard;
};

class PluginTest : public InterfaceTest
{
};

TEST_F(PluginTest, TheAdapterForwardsBetweenNodesAndTerms)
{
  NamedOnly quiet(d_tm);
  internal::Plugin* engineSide = quiet.getPluginInternal();
  EXPECT_EQ(engineSide->getName(), "named");
  EXPECT_TRUE(engineSide->check().empty());
  Term p = constant("p", boolSort()), q = constant("q", boolSort());
  engineSide->notifySatClause(p.getNode());

  Recording rec(d_tm, {p, q, p.andTerm(q)});
  internal::Plugin* adapter = rec.getPluginInternal();
  EXPECT_EQ(adapter->check(),
            Term::termVectorToNodes({p, q, p.andTerm(q)}));
  adapter->notifySatClause(p.orTerm(q).getNode());
  adapter->notifyTheoryLemma(q.getNode());
  ASSERT_EQ(rec.d_clauses.size(), 1u);
  EXPECT_EQ(rec.d_clauses[0], p.orTerm(q));
  EXPECT_EQ(rec.d_heard, std::vector<Term>{q});
  /* The terms belong to the plug-in's term manager. */
  EXPECT_NO_THROW(rec.d_heard[0].andTerm(p));
}

TEST_F(PluginTest, OracleAdapter)
{
  Term p = constant("p", boolSort());
  std::vector<Term> seen;
  internal::OracleAdapter adapter(&d_tm, [&](const std::vector<Term>& args) {
    seen = args;
    return args.empty() ? Term() : args[0].notTerm();
  });
  EXPECT_EQ(adapter({}), std::vector<internal::Node>{internal::Node()});
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(adapter({p.getNode()}),
            std::vector<internal::Node>{p.notTerm().getNode()});
  EXPECT_EQ(seen, std::vector<Term>{p});

  internal::OracleAdapter empty(&d_tm, nullptr);
  EXPECT_THROW(empty({}), std::bad_function_call);
  internal::OracleAdapter byValue(
      &d_tm, internal::OracleAdapter::fromByValue(
                 [](std::vector<Term> args) { return args.at(0); }));
  EXPECT_EQ(byValue({p.getNode()}), std::vector<internal::Node>{p.getNode()});
  /* The client's exceptions pass unchanged. */
  internal::OracleAdapter throwing(&d_tm, [](const std::vector<Term>&) -> Term {
    throw QUZOApiRecoverableException("from the client");
  });
  EXPECT_API_THROW(throwing({}), QUZOApiRecoverableException,
                   "from the client");
}

/* A plug-in takes part in solving: its lemmas constrain the search, and it
 * hears the clauses of the search. */
TEST_F(PluginTest, APluginTakesPartInSolving)
{
  Sort u = uninterpreted("U");
  Term a = constant("a", u), b = constant("b", u);
  Term f = constant("f", functionSort({u}, u));
  Term p = constant("p", boolSort()), q = constant("q", boolSort());
  Term fa = d_tm.mkTerm(Kind::APPLY_UF, {f, a});
  Term fb = d_tm.mkTerm(Kind::APPLY_UF, {f, b});
  Solver s(d_tm);
  s.setLogic("QF_UF");
  // The plug-in insists on not p.
  Recording rec(d_tm, {p.notTerm()});
  s.addPlugin(rec);
  s.assertFormula(p.orTerm(q));
  s.assertFormula(a.eqTerm(b).orTerm(q.notTerm()));
  s.assertFormula(fa.eqTerm(fb).notTerm());
  EXPECT_TRUE(s.checkSat().isUnsat());
  // It never hears of its own lemma.
  for (const Term& l : rec.d_heard) EXPECT_NE(l, p.notTerm());

  // A search that learns clauses tells the plug-in about them.
  Solver learning(d_tm);
  learning.setLogic("QF_UF");
  Recording listener(d_tm, {});
  learning.addPlugin(listener);
  Term r = constant("r", boolSort());
  learning.assertFormula(d_tm.mkTerm(Kind::XOR, {p, q}).xorTerm(r));
  learning.assertFormula(p.eqTerm(q).eqTerm(r).notTerm());
  EXPECT_TRUE(learning.checkSat().isUnsat());
  EXPECT_FALSE(listener.d_clauses.empty());

  Solver free(d_tm);
  free.setLogic("QF_UF");
  Recording none(d_tm, {});
  free.addPlugin(none);
  free.assertFormula(p.orTerm(q));
  EXPECT_TRUE(free.checkSat().isSat());
}

/* The engine adds a plug-in's lemmas to its clauses: a lemma that is no
 * formula of the plug-in's term manager is refused when the check asks for
 * it, and the solver stays usable. */
TEST_F(PluginTest, LemmasThatAreNoFormulasAreRefused)
{
  Term p = constant("p", boolSort());
  const std::pair<std::vector<Term>, std::string> cases[] = {
      {{p, Term()},
       "invalid null term in the lemmas of plug-in 'recording' at index 1"},
      {{constant("i", intSort())},
       "invalid term in the lemmas of plug-in 'recording' at index 0, "
       "expected a Boolean term"},
  };
  for (const auto& [lemmas, message] : cases)
  {
    Recording bad(d_tm, lemmas);
    Solver s(d_tm);
    s.addPlugin(bad);
    s.assertFormula(p);
    EXPECT_API_ERROR(s.checkSat(), message);
    bad.d_lemmas = {p};
    EXPECT_TRUE(s.checkSat().isSat());
  }
}

}  // namespace
}  // namespace quzo::test
