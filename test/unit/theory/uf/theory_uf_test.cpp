/*
 * The UF theory driven by a fake theory engine: its set-up, the logic
 * checks with their exact messages, facts, conflicts and propagations with
 * their explanations, static learning, and random conjunctions of UF
 * literals compared with z3 (skipped when z3 is absent).
 */
#include "theory/uf/theory_uf.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "expr/cardinality_constraint.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/builtin/theory_builtin_rewriter.h"
#include "theory/fake_theory_engine.h"
#include "theory/logic_info.h"
#include "theory/output_channel.h"
#include "theory/rewriter.h"
#include "theory/uf/equality_engine.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace quzo::internal::test
{

using namespace theory;
using namespace theory::uf;

namespace
{

/** A UF theory on a fake engine with its own equality engine. */
class UfHarness
{
 public:
  UfHarness(const std::string& logic, Options* opts = nullptr)
      : d_nm(NodeManager::currentNodeManager()),
        d_env(d_nm, opts),
        d_out(d_env.getStatisticsRegistry(), &d_engine, THEORY_UF)
  {
    d_env.setLogicInfo(LogicInfo(logic));
    d_env.finishInit(nullptr);
    d_uf = std::make_unique<TheoryUF>(d_env, d_out, Valuation(&d_engine));
    d_engine.d_facts = &d_uf->getFacts();
    Rewriter* rr = d_env.getRewriter();
    rr->registerTheoryRewriter(THEORY_BUILTIN, &d_builtinRewriter);
    rr->registerTheoryRewriter(THEORY_BOOL, &d_boolRewriter);
    rr->registerTheoryRewriter(THEORY_UF, d_uf->getTheoryRewriter());
    EqEngineSetup esi;
    EXPECT_TRUE(d_uf->needsEqualityEngine(esi));
    d_name = esi.d_name;
    d_ee = std::make_unique<eq::EqualityEngine>(d_env, d_env.getContext(),
                                                *esi.d_notify, esi.d_name,
                                                esi.d_constantsAreTriggers);
    d_uf->attachEqualityEngine(d_ee.get());
  }

  /** Preregisters every subterm (children first) and asserts the literal. */
  void preRegister(TNode t)
  {
    std::vector<std::pair<TNode, bool>> stack{{t, false}};
    while (!stack.empty())
    {
      auto [n, done] = stack.back();
      stack.pop_back();
      if (d_preregistered.count(n)) continue;
      if (done)
      {
        d_preregistered.insert(n);
        if (n.getKind() != kind::NOT && n.getKind() != kind::AND)
          d_uf->preRegisterTerm(n);
        continue;
      }
      stack.push_back({n, true});
      for (TNode c : n) stack.push_back({c, false});
    }
  }
  void assertLiteral(TNode lit)
  {
    preRegister(lit);
    d_uf->assertFact(lit, true);
  }

  NodeManager* d_nm;
  FakeEngine d_engine;
  builtin::TheoryBuiltinRewriter d_builtinRewriter{d_nm};
  booleans::TheoryBoolRewriter d_boolRewriter{d_nm};
  Env d_env;
  OutputChannel d_out;
  std::unique_ptr<TheoryUF> d_uf;
  std::unique_ptr<eq::EqualityEngine> d_ee;
  std::string d_name;
  std::set<Node> d_preregistered;
};

class TheoryUfTest : public ::testing::Test
{
 protected:
  TheoryUfTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    for (const char* n : {"a", "b", "c", "d", "e"})
    {
      d_c.push_back(d_nm->mkVar(n, d_u, false));
    }
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType({d_u, d_u}, d_u), false);
    d_p =
        d_nm->mkVar("p", d_nm->mkFunctionType(d_u, d_nm->booleanType()), false);
  }
  Node f(Node x) { return d_nm->mkNode(kind::APPLY_UF, d_f, x); }
  Node g(Node x, Node y) { return d_nm->mkNode(kind::APPLY_UF, {d_g, x, y}); }
  Node p(Node x) { return d_nm->mkNode(kind::APPLY_UF, d_p, x); }

  NodeManager* d_nm;
  TypeNode d_u;
  std::vector<Node> d_c;
  Node d_f, d_g, d_p;
};

TEST_F(TheoryUfTest, SetUpAndCongruenceKinds)
{
  UfHarness h("QF_UF");
  EXPECT_EQ(h.d_name, "theory::uf::ee");
  h.d_uf->finishInit();
  EXPECT_TRUE(h.d_ee->isCongruenceKind(kind::APPLY_UF));
  EXPECT_TRUE(h.d_ee->isCongruenceKind(kind::INT_TO_BITVECTOR));
  EXPECT_TRUE(h.d_ee->isCongruenceKind(kind::BITVECTOR_TO_NAT));
  EXPECT_FALSE(h.d_ee->isCongruenceKind(kind::HO_APPLY));
  EXPECT_EQ(h.d_uf->identify(), "THEORY_UF");
  EXPECT_FALSE(h.d_uf->needsCheckLastEffort());
}

TEST_F(TheoryUfTest, ConfigurationsNotAvailableRaise)
{
  {
    UfHarness h("HO_UF");
    EXPECT_THROW(h.d_uf->finishInit(), LogicException);
  }
  {
    Options opts;
    opts.write_uf().ufHoExp = false;
    UfHarness h("HO_UF", &opts);
    try
    {
      h.d_uf->finishInit();
      FAIL();
    }
    catch (const LogicException& e)
    {
      EXPECT_STREQ(e.what(),
                   "Higher-order logic not available in this configuration, "
                   "try --uf-ho-exp.");
    }
  }
  {
    Options opts;
    opts.write_uf().ufCardExp = false;
    UfHarness h("QF_UFC", &opts);
    try
    {
      h.d_uf->finishInit();
      FAIL();
    }
    catch (const LogicException& e)
    {
      EXPECT_STREQ(e.what(),
                   "Logic with cardinality constraints not available in this "
                   "configuration, try --uf-card-exp.");
    }
  }
  {
    Options opts;
    opts.write_quantifiers().finiteModelFind = true;
    UfHarness h("UF", &opts);
    EXPECT_THROW(h.d_uf->finishInit(), LogicException);
  }
  {
    Options opts;
    opts.write_quantifiers().finiteModelFind = true;
    opts.write_uf().ufSs = options::UfssMode::NONE;
    UfHarness h("UF", &opts);
    EXPECT_NO_THROW(h.d_uf->finishInit());
  }
}

TEST_F(TheoryUfTest, LogicMessages)
{
  UfHarness h("QF_UF");
  h.d_uf->finishInit();
  std::vector<SkolemLemma> lems;
  auto message = [&](auto fn) -> std::string
  {
    try
    {
      fn();
    }
    catch (const LogicException& e)
    {
      return e.what();
    }
    return "";
  };
  const std::string suffix =
      " are only supported with higher-order logic. Try adding the logic "
      "prefix HO_.";
  EXPECT_EQ(message([&] { h.d_uf->preRegisterTerm(d_f); }),
            "Function terms" + suffix);
  EXPECT_TRUE(h.d_ee->hasTerm(d_f));
  EXPECT_EQ(message([&] { h.d_uf->ppRewrite(d_f, lems); }),
            "Function terms" + suffix);
  Node ho = d_nm->mkNode(kind::HO_APPLY, d_g, d_c[0]);
  EXPECT_EQ(message([&] { h.d_uf->preRegisterTerm(ho); }),
            "Partial function applications" + suffix);
  EXPECT_EQ(message([&] { h.d_uf->ppRewrite(ho, lems); }),
            "Higher-order function applications" + suffix);
  Node v = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(3)));
  EXPECT_EQ(message([&] { h.d_uf->preRegisterTerm(v); }),
            "An uninterpreted constant was preregistered to the UF theory.");
  // An operator taking a function argument.
  TypeNode uu = d_nm->mkFunctionType(d_u, d_u);
  Node hf = d_nm->mkVar("hf", d_nm->mkFunctionType({uu}, d_u), false);
  Node app = d_nm->mkNode(kind::APPLY_UF, hf, d_f);
  std::stringstream expected;
  expected << "UF received an application whose operator has higher-order "
              "type "
           << app
           << ", which is only supported with higher-order logic. Try "
              "adding the logic prefix HO_.";
  EXPECT_EQ(message([&] { h.d_uf->ppRewrite(app, lems); }), expected.str());
  EXPECT_TRUE(h.d_uf->ppRewrite(f(d_c[0]), lems).isNull());
  // Conversion terms need the conversions solver.
  Node x = d_nm->mkVar("x", d_nm->mkBitVectorType(4), false);
  EXPECT_THROW(h.d_uf->preRegisterTerm(d_nm->mkNode(kind::BITVECTOR_TO_NAT, x)),
               LogicException);
}

TEST_F(TheoryUfTest, ConflictsAndPropagations)
{
  UfHarness h("QF_UF");
  h.d_uf->finishInit();
  Node a = d_c[0], b = d_c[1], c = d_c[2];
  Node ab = a.eqNode(b);
  Node fafb = f(a).eqNode(f(b));
  h.preRegister(fafb);
  context::Context* sat = h.d_env.getContext();
  sat->push();
  h.assertLiteral(ab);
  h.d_uf->check(Theory::EFFORT_STANDARD);
  // f(a) = f(b) was propagated (after the watched a = b itself), and is
  // explained by a = b.
  EXPECT_EQ(h.d_engine.d_propagated, (std::vector<Node>{ab, fafb}));
  EXPECT_EQ(h.d_uf->explain(fafb).getNode(), ab);
  EXPECT_EQ(h.d_uf->explain(fafb).getProven(),
            d_nm->mkNode(kind::IMPLIES, ab, fafb));
  EXPECT_EQ(h.d_uf->getEqualityStatus(f(a), f(b)),
            EqualityStatus::EQUALITY_TRUE);
  EXPECT_EQ(h.d_uf->getEqualityStatus(a, c),
            EqualityStatus::EQUALITY_FALSE_IN_MODEL);
  // A disequality that contradicts it is a conflict over the two facts.
  h.assertLiteral(fafb.notNode());
  h.d_uf->check(Theory::EFFORT_STANDARD);
  ASSERT_EQ(h.d_engine.d_conflicts.size(), 1u);
  Node conflict = h.d_engine.d_conflicts[0].first;
  std::set<Node> lits(conflict.begin(), conflict.end());
  EXPECT_EQ(lits, (std::set<Node>{ab, fafb.notNode()}));
  sat->pop();
  EXPECT_TRUE(h.d_ee->consistent());
}

TEST_F(TheoryUfTest, CardinalityConstraintsWithoutTheirExtension)
{
  UfHarness h("QF_UF");
  h.d_uf->finishInit();
  Node card =
      d_nm->mkNode(d_nm->mkConst(CardinalityConstraint(d_u, Integer(2))), {});
  EXPECT_THROW(h.d_uf->notifyFact(card, true, card, false), Exception);
}

TEST_F(TheoryUfTest, StaticLearningAndSymmetryBreaking)
{
  UfHarness h("QF_UF");
  h.d_uf->finishInit();
  Node x = d_c[0], y = d_c[1], z = d_c[2], w = d_c[3];
  Node diamond =
      d_nm->mkNode(kind::OR, d_nm->mkNode(kind::AND, x.eqNode(y), y.eqNode(z)),
                   d_nm->mkNode(kind::AND, x.eqNode(w), w.eqNode(z)));
  std::vector<TrustNode> learned;
  h.d_uf->ppStaticLearn(diamond, learned);
  ASSERT_EQ(learned.size(), 1u);
  EXPECT_EQ(learned[0].getProven(),
            d_nm->mkNode(kind::IMPLIES, diamond, x.eqNode(z)));
  h.d_uf->presolve();
  for (const auto& [lemma, id] : h.d_engine.d_lemmas)
  {
    EXPECT_EQ(id, InferenceId::UF_BREAK_SYMMETRY);
  }
}

/* ---- Care graph ---- */

TEST_F(TheoryUfTest, CareGraphPairsArgumentsOfApplicationsThatMayBeCongruent)
{
  Node a = d_c[0], b = d_c[1], c = d_c[2], d = d_c[3];
  // Integer constants as arguments, as arithmetic would share them.
  Node h = d_nm->mkVar("h", d_nm->mkFunctionType(d_nm->integerType(), d_u),
                       false);
  auto hApp = [&](Node x) { return d_nm->mkNode(kind::APPLY_UF, h, x); };
  Node k0 = d_nm->mkConstInt(Rational(0));
  Node k1 = d_nm->mkConstInt(Rational(1));
  using Pairs = std::set<std::pair<Node, Node>>;
  auto pair = [](Node x, Node y)
  { return x < y ? std::make_pair(x, y) : std::make_pair(y, x); };
  struct Case
  {
    const char* name;
    std::vector<Node> apps;
    std::vector<Node> shared;
    std::vector<Node> facts;
    EqualityStatus status;
    Pairs expected;
  };
  const EqualityStatus unknown = EqualityStatus::EQUALITY_UNKNOWN;
  const std::vector<Case> cases = {
      {"no shared terms", {f(a), f(b)}, {}, {}, unknown, {}},
      {"shared arguments of unknown equality",
       {f(a), f(b)}, {a, b}, {}, unknown, {pair(a, b)}},
      {"equal in the model still needs care",
       {f(a), f(b)}, {a, b}, {},
       EqualityStatus::EQUALITY_TRUE_IN_MODEL, {pair(a, b)}},
      {"different in the model needs none",
       {f(a), f(b)}, {a, b}, {},
       EqualityStatus::EQUALITY_FALSE_IN_MODEL, {}},
      {"known different needs none",
       {f(a), f(b)}, {a, b}, {}, EqualityStatus::EQUALITY_FALSE, {}},
      {"no argument shared", {f(a), f(b)}, {c}, {}, unknown, {}},
      {"arguments already equal",
       {f(a), f(b)}, {a, b}, {a.eqNode(b)}, unknown, {}},
      {"arguments already disequal",
       {f(a), f(b)}, {a, b}, {a.eqNode(b).notNode()}, unknown, {}},
      {"distinct constants are never paired",
       {hApp(k0), hApp(k1)}, {k0, k1}, {}, unknown, {}},
      {"only the differing position",
       {g(a, c), g(b, c)}, {a, b, c}, {}, unknown, {pair(a, b)}},
      {"every differing position",
       {g(a, c), g(b, d)}, {a, b, c, d}, {}, unknown,
       {pair(a, b), pair(c, d)}},
      {"applications of different functions",
       {f(a), p(b)}, {a, b}, {}, unknown, {}},
      {"three applications, three pairs",
       {f(a), f(b), f(c)}, {a, b, c}, {}, unknown,
       {pair(a, b), pair(a, c), pair(b, c)}},
  };
  for (const Case& cs : cases)
  {
    SCOPED_TRACE(cs.name);
    UfHarness h("QF_UF");
    h.d_uf->finishInit();
    h.d_engine.d_status = cs.status;
    for (const Node& app : cs.apps) h.preRegister(app);
    for (const Node& t : cs.shared) h.d_uf->registerSharedTerm(t);
    for (const Node& lit : cs.facts) h.assertLiteral(lit);
    h.d_uf->check(Theory::EFFORT_STANDARD);
    CareGraph graph;
    h.d_uf->fillCareGraph(&graph);
    Pairs got;
    for (const CarePair& cp : graph)
    {
      EXPECT_EQ(cp.d_theory, THEORY_UF);
      got.insert({cp.d_a, cp.d_b});
    }
    EXPECT_EQ(got, cs.expected);
  }
}

/* ---- Random conjunctions against z3 ---- */

TEST(TheoryUfZ3Test, ConjunctionsConflictsAndExplanationsAgreeWithZ3)
{
  QUZO_NEED_Z3();
  RandomUf gen(NodeManager::currentNodeManager(), 8);
  Z3Oracle z3;
  std::vector<bool> expectSat;
  int satCount = 0, unsatCount = 0;
  // Each instance: one check of a conjunction, then the conflict (when
  // there is one) and every propagation explanation, which must be unsat
  // when negated as stated below.
  for (int instance = 0; instance < 120; ++instance)
  {
    UfHarness h("QF_UF");
    h.d_uf->finishInit();
    std::vector<Node> lits = gen.literals(5, 12);
    for (const Node& l : lits) h.assertLiteral(l);
    h.d_uf->check(Theory::EFFORT_FULL);
    const bool sat = h.d_engine.d_conflicts.empty();
    ++(sat ? satCount : unsatCount);
    z3.add(gen.script(lits));
    expectSat.push_back(sat);
    if (!sat)
    {
      // The conflict is a subset of the literals and unsat on its own.
      Node conf = h.d_engine.d_conflicts[0].first;
      std::vector<Node> parts =
          conf.getKind() == kind::AND
              ? std::vector<Node>(conf.begin(), conf.end())
              : std::vector<Node>{conf};
      for (const Node& part : parts)
      {
        EXPECT_NE(std::find(lits.begin(), lits.end(), part), lits.end())
            << part;
      }
      z3.add(gen.script(parts));
      expectSat.push_back(false);
    }
    else
    {
      // Every propagation follows from its explanation.
      for (const Node& prop : h.d_engine.d_propagated)
      {
        TrustNode exp = h.d_uf->explain(prop);
        z3.add(gen.script({exp.getProven().notNode()}));
        expectSat.push_back(false);
      }
    }
  }
  // Both answers occur among the conjunctions themselves.
  EXPECT_GT(satCount, 10);
  EXPECT_GT(unsatCount, 10);
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  for (size_t i = 0; i < expectSat.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), expectSat[i] ? "sat" : "unsat") << "query " << i;
  }
}

}  // namespace
}  // namespace quzo::internal::test
