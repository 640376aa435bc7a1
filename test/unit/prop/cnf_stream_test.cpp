/*
 * The CNF stream: the clauses of each conversion rule against a recording
 * SAT solver, the literal policies and maps under user pops, the
 * registrar, ensureLiteral, the DIMACS writer, and a semantic check of the
 * conversion on random formulas against their truth tables.
 */
#include "prop/cnf_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "common/random_formula.h"
#include "context/context.h"
#include "prop/prop_test_env.h"
#include "prop/recording_sat_solver.h"
#include "support/exception.h"

namespace quzo::internal::prop::test
{
namespace
{

/** Records the nodes offered for pre-registration; may act on them. */
class RecordingRegistrar : public Registrar
{
 public:
  void preRegisterNode(TNode n) override
  {
    nodes.push_back(n);
    if (onNode) onNode(n);
  }
  std::vector<Node> nodes;
  std::function<void(TNode)> onNode;
};

/** A stream over a recording SAT solver, with variables at hand. */
class CnfHarness
{
 public:
  explicit CnfHarness(CnfLiteralPolicy policy = MAP_ALL)
  {
    d_p = d_t.boolVar("p");
    d_q = d_t.boolVar("q");
    d_r = d_t.boolVar("r");
    d_c = d_t.boolVar("c");
    d_x = d_t.intVar("x");
    d_y = d_t.intVar("y");
    d_stream =
        std::make_unique<CnfStream>(d_t.env(), &d_sat, &d_registrar,
                                    d_t.env().getUserContext(), policy, "prop");
  }
  Node mk(Kind k, std::initializer_list<TNode> ch) { return d_t.mk(k, ch); }
  /** A literal as the node it stands for: "p", "~p", "(and q r)". */
  std::string render(SatLiteral l)
  {
    if (l.getSatVariable() <= 1)
    {
      return (l.getSatVariable() == 0) != l.isNegated() ? "true" : "false";
    }
    TNode n = d_stream->getNode(l);
    return n.getKind() == kind::NOT ? "~" + n[0].toString() : n.toString();
  }
  /** The clauses recorded from position `from` on, one string each. */
  std::vector<std::string> clauses(size_t from = 0)
  {
    std::vector<std::string> out;
    for (size_t i = from; i < d_sat.clauses.size(); ++i)
    {
      std::string s;
      for (SatLiteral l : d_sat.clauses[i].lits)
      {
        s += (s.empty() ? "" : " ") + render(l);
      }
      out.push_back(s);
    }
    return out;
  }

  PropTestEnv d_t;
  RecordingSatSolver d_sat;
  RecordingRegistrar d_registrar;
  std::unique_ptr<CnfStream> d_stream;
  Node d_p, d_q, d_r, d_c, d_x, d_y;
};

class CnfStreamTest : public ::testing::Test, public CnfHarness
{
 protected:
  explicit CnfStreamTest(CnfLiteralPolicy policy = MAP_ALL) : CnfHarness(policy)
  {
  }
};

struct ConversionCase
{
  const char* name;
  std::function<Node(CnfHarness&)> formula;
  bool negated;
  std::vector<std::string> expected;
};

TEST(CnfConversionTable, ClausesOfEachRuleInOrder)
{
  const std::vector<ConversionCase> cases = {
      {"atom", [](CnfHarness& t) { return t.d_p; }, false, {"p"}},
      {"negated atom", [](CnfHarness& t) { return t.d_p; }, true, {"~p"}},
      {"double negation",
       [](CnfHarness& t) { return t.d_p.notNode().notNode(); },
       false,
       {"p"}},
      {"and of atom and or",
       [](CnfHarness& t) {
         return t.mk(kind::AND, {t.d_p, t.mk(kind::OR, {t.d_q, t.d_r})});
       },
       false,
       {"p", "q r"}},
      {"negated or",
       [](CnfHarness& t) { return t.d_p.orNode(t.d_q); },
       true,
       {"~p", "~q"}},
      {"negated and",
       [](CnfHarness& t) { return t.d_p.andNode(t.d_q); },
       true,
       {"~p ~q"}},
      {"or with a defined and",
       [](CnfHarness& t) { return t.d_p.orNode(t.d_q.andNode(t.d_r)); },
       false,
       {"~(and q r) q", "~(and q r) r", "~q ~r (and q r)", "p (and q r)"}},
      {"or with a defined or",
       [](CnfHarness& t)
       { return t.d_p.andNode(t.d_q.orNode(t.d_r)).notNode(); },
       false,
       {"(or q r) ~q", "(or q r) ~r", "q r ~(or q r)", "~p ~(or q r)"}},
      {"implication",
       [](CnfHarness& t) {
         return t.mk(kind::IMPLIES, {t.d_p, t.d_q});
       },
       false,
       {"~p q"}},
      {"negated implication",
       [](CnfHarness& t) {
         return t.mk(kind::IMPLIES, {t.d_p, t.d_q});
       },
       true,
       {"p", "~q"}},
      {"xor",
       [](CnfHarness& t) {
         return t.mk(kind::XOR, {t.d_p, t.d_q});
       },
       false,
       {"~p ~q", "p q"}},
      {"negated xor",
       [](CnfHarness& t) {
         return t.mk(kind::XOR, {t.d_p, t.d_q});
       },
       true,
       {"~p q", "p ~q"}},
      {"boolean equality",
       [](CnfHarness& t) { return t.d_p.eqNode(t.d_q); },
       false,
       {"~p q", "p ~q"}},
      {"negated boolean equality",
       [](CnfHarness& t) { return t.d_p.eqNode(t.d_q); },
       true,
       {"~p ~q", "p q"}},
      {"ite",
       [](CnfHarness& t) { return t.d_c.iteNode(t.d_p, t.d_q); },
       false,
       {"~c p", "c q"}},
      {"negated ite",
       [](CnfHarness& t) { return t.d_c.iteNode(t.d_p, t.d_q); },
       true,
       {"~c ~p", "c ~q"}},
      {"integer equality is a leaf",
       [](CnfHarness& t) { return t.d_x.eqNode(t.d_y); },
       false,
       {"(= x y)"}},
      {"defined implication",
       [](CnfHarness& t) {
         return t.d_p.orNode(t.mk(kind::IMPLIES, {t.d_q, t.d_r}));
       },
       false,
       {"~(=> q r) ~q r", "q (=> q r)", "~r (=> q r)", "p (=> q r)"}},
      {"defined xor",
       [](CnfHarness& t) {
         return t.d_p.orNode(t.mk(kind::XOR, {t.d_q, t.d_r}));
       },
       false,
       {"q r ~(xor q r)", "~q ~r ~(xor q r)", "q ~r (xor q r)",
        "~q r (xor q r)", "p (xor q r)"}},
      {"defined equivalence",
       [](CnfHarness& t) { return t.d_p.orNode(t.d_q.eqNode(t.d_r)); },
       false,
       {"~q r ~(= q r)", "q ~r ~(= q r)", "~q ~r (= q r)", "q r (= q r)",
        "p (= q r)"}},
      {"defined ite",
       [](CnfHarness& t) { return t.d_p.orNode(t.d_c.iteNode(t.d_q, t.d_r)); },
       false,
       {"~(ite c q r) q r", "~(ite c q r) ~c q", "~(ite c q r) c r",
        "(ite c q r) ~q ~r", "(ite c q r) ~c ~q", "(ite c q r) c ~r",
        "p (ite c q r)"}},
  };
  for (const ConversionCase& c : cases)
  {
    CnfHarness h;
    h.d_stream->addFormula(c.formula(h), false, c.negated);
    EXPECT_EQ(h.clauses(), c.expected) << c.name;
  }
}

TEST_F(CnfStreamTest, RepeatedAssertionReemitsOnlyItsTopLevelClauses)
{
  Node f = d_p.orNode(d_q.andNode(d_r));
  d_stream->addFormula(f, false, false);
  size_t before = d_sat.clauses.size();
  size_t vars = d_sat.vars.size();
  d_stream->addFormula(f, false, false);
  EXPECT_EQ(clauses(before), std::vector<std::string>{"p (and q r)"});
  EXPECT_EQ(d_sat.vars.size(), vars);
}

TEST_F(CnfStreamTest, TheoryAtomsAreNotifiedAndPreregisteredVariablesNot)
{
  Node atom = d_x.eqNode(d_y);
  d_stream->addFormula(atom.orNode(d_p), false, false);
  ASSERT_EQ(d_sat.vars.size(), 2u);
  // The atom: notified, never eliminated; the variable: neither.
  EXPECT_TRUE(d_sat.vars[0].theoryAtom);
  EXPECT_FALSE(d_sat.vars[0].canEliminate);
  EXPECT_FALSE(d_sat.vars[1].theoryAtom);
  EXPECT_TRUE(d_sat.vars[1].canEliminate);
  EXPECT_EQ(d_registrar.nodes, std::vector<Node>{atom});
  std::vector<TNode> bvars;
  d_stream->collectBooleanVariables(bvars);
  EXPECT_EQ(bvars, std::vector<TNode>{d_p});
  EXPECT_EQ(d_stream->atomCount(), 2);
}

TEST_F(CnfStreamTest, BooleanTermSkolemIsConvertedLikeAnAtom)
{
  d_t.env().addBoolTermSkolem(d_p);
  d_stream->addFormula(d_p, false, false);
  ASSERT_EQ(d_sat.vars.size(), 1u);
  EXPECT_TRUE(d_sat.vars[0].theoryAtom);
  EXPECT_FALSE(d_sat.vars[0].canEliminate);
  EXPECT_EQ(d_registrar.nodes, std::vector<Node>{d_p});
  std::vector<TNode> bvars;
  d_stream->collectBooleanVariables(bvars);
  EXPECT_TRUE(bvars.empty());
}

TEST_F(CnfStreamTest, ConstantsUseTheFixedVariablesAndCountNoAtom)
{
  Node t = d_t.nm()->mkConst(true);
  Node f = d_t.nm()->mkConst(false);
  d_stream->addFormula(t, false, false);
  d_stream->addFormula(f.notNode(), false, false);
  EXPECT_EQ(d_stream->getLiteral(t), SatLiteral(0));
  EXPECT_EQ(d_stream->getLiteral(f), SatLiteral(1));
  EXPECT_EQ(d_stream->getLiteral(f.notNode()), ~SatLiteral(1));
  EXPECT_EQ(d_stream->atomCount(), 0);
  EXPECT_TRUE(d_sat.vars.empty());
}

TEST_F(CnfStreamTest, CreatingAnExistingLiteralStillPreregisters)
{
  Node atom = d_x.eqNode(d_y);
  SatLiteral l = d_stream->createLiteral(atom, true, true, false);
  SatLiteral l2 = d_stream->createLiteral(atom, true, true, false);
  EXPECT_EQ(l, l2);
  EXPECT_EQ(d_stream->atomCount(), 1);
  EXPECT_EQ(d_registrar.nodes.size(), 2u);
  EXPECT_EQ(d_stream->getNode(~l), atom.notNode());
}

TEST_F(CnfStreamTest, UserPopForgetsLiteralsAndBooleanVariables)
{
  context::Context* u = d_t.env().getUserContext();
  d_stream->addFormula(d_p, false, false);
  u->push();
  Node f = d_q.orNode(d_r.andNode(d_p));
  d_stream->addFormula(f, false, false);
  EXPECT_TRUE(d_stream->hasLiteral(d_r.andNode(d_p)));
  u->pop();
  EXPECT_FALSE(d_stream->hasLiteral(d_r.andNode(d_p)));
  EXPECT_FALSE(d_stream->hasLiteral(d_q));
  EXPECT_TRUE(d_stream->hasLiteral(d_p));
  std::vector<TNode> bvars;
  d_stream->collectBooleanVariables(bvars);
  EXPECT_EQ(bvars, std::vector<TNode>{d_p});
  // Converted again, the connective gets a fresh variable.
  size_t vars = d_sat.vars.size();
  d_stream->addFormula(f, false, false);
  EXPECT_EQ(d_sat.vars.size(), vars + 3);
}

TEST_F(CnfStreamTest, RemovableFlagFollowsTheCallAndSurvivesTheRegistrar)
{
  Node atom = d_x.eqNode(d_y);
  Node other = d_p.orNode(d_q);
  // The registrar converts a permanent formula in the middle of a
  // removable conversion.
  d_registrar.onNode = [&](TNode)
  {
    d_registrar.onNode = nullptr;
    d_stream->addFormula(other, false, false);
  };
  d_stream->addFormula(atom.orNode(d_r), true, false);
  ASSERT_EQ(d_sat.clauses.size(), 2u);
  EXPECT_EQ(clauses(), (std::vector<std::string>{"p q", "(= x y) r"}));
  EXPECT_FALSE(d_sat.clauses[0].removable);
  EXPECT_TRUE(d_sat.clauses[1].removable);
}

TEST_F(CnfStreamTest, RefusedClausesDoNotStopTheConversion)
{
  d_sat.dropClauses = true;
  EXPECT_FALSE(d_stream->emitClause(SatLiteral(2)));
  d_stream->addFormula(d_p.orNode(d_q.andNode(d_r)), false, false);
  EXPECT_EQ(d_sat.clauses.size(), 5u);
}

TEST_F(CnfStreamTest, EnsureLiteralOfANonBooleanTermRaises)
{
  try
  {
    d_stream->ensureLiteral(d_x);
    FAIL() << "no exception";
  }
  catch (const AssertArgumentException& e)
  {
    std::string msg = e.getMessage();
    EXPECT_NE(msg.find("void quzo::internal::prop::CnfStream::ensureLiteral("
                       "quzo::internal::TNode)"),
              std::string::npos)
        << msg;
    EXPECT_NE(msg.find("`n' is a bad argument; expected hasLiteral(n) || "
                       "n.getType().isBoolean() to hold\n"
                       "ProofCnfStream::ensureLiteral() requires a node of "
                       "Boolean type.\ngot node: x\nits type: Int\n"),
              std::string::npos)
        << msg;
  }
  EXPECT_TRUE(d_sat.vars.empty());
  EXPECT_TRUE(d_sat.clauses.empty());
}

TEST_F(CnfStreamTest, DoubleNegationInsideAFormulaHasALiteral)
{
  Node nn = d_c.notNode().notNode();
  d_stream->addFormula(d_p.orNode(nn), false, false);
  EXPECT_EQ(d_stream->getLiteral(nn), d_stream->getLiteral(d_c));
  EXPECT_EQ(clauses(), std::vector<std::string>{"p c"});
}

TEST_F(CnfStreamTest, EnsureLiteralDefinesConnectivesThroughOneNegation)
{
  Node a = d_q.andNode(d_r);
  d_stream->ensureLiteral(a.notNode());
  EXPECT_TRUE(d_stream->hasLiteral(a));
  EXPECT_EQ(d_stream->getLiteral(a.notNode()), ~d_stream->getLiteral(a));
  EXPECT_EQ(d_stream->getNode(d_stream->getLiteral(a)), a);
  // Definitions only: no unit clause asserts the connective.
  EXPECT_EQ(clauses(), (std::vector<std::string>{"~(and q r) q", "~(and q r) r",
                                                 "~q ~r (and q r)"}));
  d_stream->ensureLiteral(d_c);
  std::vector<TNode> bvars;
  d_stream->collectBooleanVariables(bvars);
  EXPECT_EQ(bvars.back(), d_c);
  EXPECT_TRUE(d_registrar.nodes.empty());
}

class CnfStreamMapAtomsTest : public CnfStreamTest
{
 protected:
  CnfStreamMapAtomsTest() : CnfStreamTest(MAP_ATOMS) {}
};

TEST_F(CnfStreamMapAtomsTest, ConnectivesAreMappedOnlyOnRequest)
{
  Node a = d_q.andNode(d_x.eqNode(d_y));
  d_stream->addFormula(d_p.orNode(a), false, false);
  SatLiteral l = d_stream->getLiteral(a);
  EXPECT_EQ(d_stream->getLiteralToNodeMap().count(l), 0u);
  EXPECT_EQ(d_stream->getLiteralToNodeMap().count(d_stream->getLiteral(d_q)),
            0u);
  EXPECT_EQ(d_stream->getNode(d_stream->getLiteral(d_x.eqNode(d_y))),
            d_x.eqNode(d_y));
  d_stream->ensureLiteral(a);
  EXPECT_EQ(d_stream->getNode(l), a);
  EXPECT_EQ(d_stream->getNode(~l), a.notNode());
}

class CnfStreamNotifyAllTest : public CnfStreamTest
{
 protected:
  CnfStreamNotifyAllTest() : CnfStreamTest(NOTIFY_ALL) {}
};

TEST_F(CnfStreamNotifyAllTest, EveryLiteralIsNotified)
{
  Node a = d_q.andNode(d_r);
  d_stream->addFormula(d_p.orNode(a), false, false);
  for (const auto& v : d_sat.vars)
  {
    EXPECT_TRUE(v.theoryAtom);
  }
  EXPECT_TRUE(d_stream->isNotifiedFormula(a));
  EXPECT_TRUE(d_stream->isNotifiedFormula(d_p));
}

TEST_F(CnfStreamTest, DimacsOfClausesAndUnits)
{
  // p on variable 3 and q on variable 5.
  d_stream->createLiteral(d_c, false, false, true);
  d_stream->createLiteral(d_p, false, false, true);
  d_stream->createLiteral(d_r, false, false, true);
  d_stream->createLiteral(d_q, false, false, true);
  ASSERT_EQ(d_stream->getLiteral(d_p), SatLiteral(3));
  ASSERT_EQ(d_stream->getLiteral(d_q), SatLiteral(5));
  std::ostringstream out;
  d_stream->writeDimacs(out, {d_p.notNode().orNode(d_q)});
  EXPECT_EQ(out.str(), "p cnf 5 1\n-3 5 0\n");

  std::ostringstream empty;
  d_stream->writeDimacs(empty, {});
  EXPECT_EQ(empty.str(), "p cnf 0 0\n");

  // A unit of kind OR is one literal; a clause that is no OR is one too.
  Node pq = d_p.orNode(d_q);
  d_stream->ensureLiteral(pq);
  uint64_t v = d_stream->getLiteral(pq).getSatVariable();
  std::ostringstream mixed;
  d_stream->writeDimacs(mixed, {d_c.notNode()}, {pq});
  EXPECT_EQ(mixed.str(), "p cnf " + std::to_string(v) + " 2\n-2 0\n" +
                             std::to_string(v) + " 0\n");
}

/**
 * Whether the clauses have a model that extends the partial assignment
 * (variable -> value), by splitting on the variables of the first clause
 * that is not yet satisfied. Recursion depth is bounded by the number of
 * variables of the clauses.
 */
bool extendsToModel(const std::vector<std::vector<SatLiteral>>& clauses,
                    std::map<uint64_t, bool>& values)
{
  for (const auto& c : clauses)
  {
    bool sat = false;
    std::vector<uint64_t> open;
    for (SatLiteral l : c)
    {
      auto it = values.find(l.getSatVariable());
      if (it == values.end())
        open.push_back(l.getSatVariable());
      else if (it->second != l.isNegated())
        sat = true;
    }
    if (sat) continue;
    if (open.empty()) return false;
    for (bool v : {false, true})
    {
      values[open[0]] = v;
      if (extendsToModel(clauses, values)) return true;
    }
    values.erase(open[0]);
    return false;
  }
  return true;
}

/*
 * Semantics: for random formulas over four variables, the clauses of
 * addFormula together with an assignment of the inputs have a model (for
 * some values of the fresh literals) exactly when the formula is true under
 * the assignment. A definition clause that is missing or weakened lets
 * some fresh literal take a wrong value and shows as a model of a false
 * formula.
 */
class CnfSemanticsTest : public CnfStreamTest
{
 protected:
  Node randomFormula(std::mt19937& rng, int depth)
  {
    std::vector<Node> leaves{d_p, d_q, d_r, d_c};
    return internal::test::randomFormula(d_t.nm(), rng, leaves, depth);
  }
};

TEST_F(CnfSemanticsTest, ClausesHaveAModelExactlyWhenTheFormulaHolds)
{
  std::mt19937 rng(7);
  context::Context* u = d_t.env().getUserContext();
  for (int round = 0; round < 300; ++round)
  {
    Node f = randomFormula(rng, 4);
    bool negated = rng() % 2;
    u->push();
    size_t from = d_sat.clauses.size();
    d_stream->addFormula(f, false, negated);
    std::vector<std::vector<SatLiteral>> clauses;
    for (size_t i = from; i < d_sat.clauses.size(); ++i)
    {
      clauses.push_back(d_sat.clauses[i].lits);
    }
    for (int bits = 0; bits < 16; ++bits)
    {
      std::map<Node, int> inputs{{d_p, bits & 1},
                                 {d_q, (bits >> 1) & 1},
                                 {d_r, (bits >> 2) & 1},
                                 {d_c, (bits >> 3) & 1}};
      // The constants: variable 0 is true, variable 1 false.
      std::map<uint64_t, bool> values{{0, true}, {1, false}};
      for (const auto& [input, value] : inputs)
      {
        if (d_stream->hasLiteral(input))
        {
          SatLiteral l = d_stream->getLiteral(input);
          values[l.getSatVariable()] = (value == 1) != l.isNegated();
        }
      }
      bool holds =
          internal::test::eval3(f, [&](TNode a) { return inputs.at(a); }) == 1;
      ASSERT_EQ(extendsToModel(clauses, values), holds != negated)
          << f << (negated ? " negated" : "") << " under " << bits;
    }
    u->pop();
  }
}

TEST_F(CnfStreamTest, DeepFormulasDoNotRecurse)
{
  // Alternating AND and OR, far deeper than the call stack would allow.
  NodeManager* nm = d_t.nm();
  Node f = d_p;
  for (int i = 0; i < 100000; ++i)
  {
    Node v = i % 2 ? d_q : d_r;
    f = i % 2 ? nm->mkNode(kind::AND, v, f) : nm->mkNode(kind::OR, v, f);
  }
  d_stream->addFormula(f, false, false);
  d_stream->addFormula(f, false, true);
  EXPECT_GT(d_sat.clauses.size(), 100000u);
}

}  // namespace
}  // namespace quzo::internal::prop::test
