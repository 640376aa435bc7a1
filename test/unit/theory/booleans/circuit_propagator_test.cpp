/*
 * The circuit propagator: conflicts, learned literals and the rules that
 * force a single remaining child, scopes; on random formulas every learned
 * literal follows from the assertions and every conflict means they are
 * unsatisfiable (checked by enumerating the atoms), and with proofs on each
 * learned literal and conflict comes with a checked proof that assumes only
 * the assertions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "theory/booleans/bool_proof_rule_checker.h"
#include "theory/booleans/circuit_propagator.h"
#include "theory/builtin/builtin_proof_rule_checker.h"
#include "theory/rewriter.h"
#include "theory/theory_proof_env.h"

namespace quzo::internal::theory::booleans
{
namespace
{

/** An environment with or without proofs, and a propagator in it. */
class Fixture : public test::TheoryProofEnv
{
 public:
  explicit Fixture(bool proofs) : test::TheoryProofEnv(proofs)
  {
    d_cp = std::make_unique<CircuitPropagator>(env());
    if (proofs)
    {
      d_cp->setupProofs(env().getUserContext());
    }
  }
  std::unique_ptr<CircuitPropagator> d_cp;
};

class CircuitPropagatorTest : public ::testing::Test
{
 protected:
  CircuitPropagatorTest() : d_f(false), d_nm(d_f.nm())
  {
    TypeNode b = d_nm->booleanType();
    for (const char* n : {"a", "b", "c", "d"})
    {
      d_v.push_back(d_nm->mkVar(n, b, true));
    }
    TypeNode u = d_nm->mkSort("U");
    d_x = d_nm->mkVar("x", u, true);
    d_y = d_nm->mkVar("y", u, true);
  }
  Node mk(Kind k, std::initializer_list<TNode> cs)
  {
    return d_nm->mkNode(k, cs);
  }
  /** Runs one scope over the assertions; the learned literals' nodes. */
  std::vector<Node> run(CircuitPropagator& cp,
                        const std::vector<Node>& assertions, TrustNode& conf)
  {
    cp.openScope();
    for (const Node& a : assertions) cp.assertFormula(a);
    conf = cp.propagate();
    std::vector<Node> lits;
    for (const TrustNode& t : cp.learnedLiterals()) lits.push_back(t.getNode());
    return lits;
  }
  std::vector<Node> learned(const std::vector<Node>& assertions)
  {
    TrustNode conf;
    std::vector<Node> lits = run(*d_f.d_cp, assertions, conf);
    EXPECT_TRUE(conf.isNull());
    return lits;
  }
  bool conflicts(const std::vector<Node>& assertions)
  {
    TrustNode conf;
    run(*d_f.d_cp, assertions, conf);
    if (!conf.isNull())
    {
      EXPECT_EQ(conf.getProven(), d_nm->mkConst(false));
    }
    return !conf.isNull();
  }

  Fixture d_f;
  NodeManager* d_nm;
  std::vector<Node> d_v;
  Node d_x, d_y;
};

TEST_F(CircuitPropagatorTest, ConflictsOfAssertions)
{
  Node a = d_v[0], b = d_v[1];
  EXPECT_TRUE(conflicts({a, a.notNode()}));
  EXPECT_TRUE(conflicts({d_nm->mkConst(false), a}));
  EXPECT_TRUE(conflicts(
      {mk(kind::AND, {a, b}), mk(kind::OR, {a.notNode(), b.notNode()})}));
  EXPECT_TRUE(conflicts({d_nm->mkConst(true).notNode()}));
  EXPECT_FALSE(conflicts({mk(kind::OR, {a, b})}));
  // A new scope forgets the conflict of the last one.
  EXPECT_TRUE(conflicts({a, a.notNode()}));
  EXPECT_FALSE(conflicts({a}));
}

TEST_F(CircuitPropagatorTest, LearnedLiterals)
{
  Node a = d_v[0], b = d_v[1], c = d_v[2], d = d_v[3];
  Node xy = d_x.eqNode(d_y);
  Node nb = b.notNode();
  using V = std::vector<Node>;
  // Atoms and Boolean variables are learned; connectives are not.
  EXPECT_EQ(learned({xy}), V{xy});
  EXPECT_EQ(learned({xy.notNode()}), V{xy.notNode()});
  EXPECT_EQ(learned({d_nm->mkConst(true)}), V{});
  EXPECT_EQ(learned({mk(kind::AND, {a, mk(kind::AND, {b, c})})}), (V{a, b, c}));
  // The one remaining child of an OR (or AND) is forced.
  EXPECT_EQ(learned({mk(kind::OR, {a, b}), a.notNode()}), (V{a.notNode(), b}));
  EXPECT_EQ(learned({mk(kind::OR, {a, b})}), V{});
  EXPECT_EQ(learned({mk(kind::AND, {a, b}).notNode(), a}), (V{a, nb}));
  // (and x x) false: two positions hold x, so nothing is forced.
  EXPECT_EQ(learned({mk(kind::AND, {a, a}).notNode()}), V{});
  // An implication needs its premise true or its conclusion false.
  EXPECT_EQ(learned({mk(kind::IMPLIES, {a, b}), a.notNode()}), V{a.notNode()});
  EXPECT_EQ(learned({mk(kind::IMPLIES, {a, b}), a}), (V{a, b}));
  EXPECT_EQ(learned({mk(kind::IMPLIES, {a, b}), nb}), (V{nb, a.notNode()}));
  // An equality of two variables is learned and not propagated backward;
  // one with a single variable side is learned and propagated.
  EXPECT_EQ(learned({a.eqNode(b)}), V{a.eqNode(b)});
  Node eqAnd = a.eqNode(mk(kind::OR, {c, d}));
  EXPECT_EQ(learned({eqAnd, c}), (V{eqAnd, c, a}));
  EXPECT_EQ(learned({a.eqNode(b), a}), (V{a.eqNode(b), a, b}));
  // XOR and ITE.
  EXPECT_EQ(learned({mk(kind::XOR, {a, b}), a}), (V{a, nb}));
  EXPECT_EQ(learned({mk(kind::ITE, {c, a, b}), c}), (V{c, a}));
  EXPECT_EQ(learned({c.notNode(), mk(kind::ITE, {c, a, b})}),
            (V{c.notNode(), b}));
  EXPECT_EQ(learned({a.notNode(), b, mk(kind::ITE, {c, a, b})}),
            (V{b, a.notNode(), c.notNode()}));
  // Values are propagated in queue order: the branch of an ITE whose
  // condition gets its value later than the ITE is not derived.
  EXPECT_EQ(learned({mk(kind::ITE, {c, a, b}), c.notNode()}), (V{c.notNode()}));
}

TEST_F(CircuitPropagatorTest, DeepConjunctionsAreAssertedWithoutRecursion)
{
  Node f = d_v[0];
  for (int i = 0; i < 20000; ++i)
  {
    Node v = d_nm->mkVar("v" + std::to_string(i), d_nm->booleanType(), true);
    f = mk(kind::AND, {v, f});
  }
  EXPECT_EQ(learned({f}).size(), 20001u);
}

/** Random formulas over four variables and two sort equalities. */
class Generator
{
 public:
  Generator(NodeManager* nm, const std::vector<Node>& atoms, uint32_t seed)
      : d_nm(nm), d_atoms(atoms), d_rng(seed)
  {
  }
  uint32_t pick(uint32_t n) { return d_rng() % n; }
  Node formula(int depth)
  {
    if (depth <= 0 || pick(4) == 0)
    {
      Node a = d_atoms[pick(d_atoms.size())];
      return pick(3) == 0 ? a.notNode() : a;
    }
    Node l = formula(depth - 1), r = formula(depth - 1);
    switch (pick(7))
    {
      case 0:
        return l.notNode();
      case 1:
        return d_nm->mkNode(kind::AND, l, r);
      case 2:
        return d_nm->mkNode(kind::OR, l, r);
      case 3:
        return d_nm->mkNode(kind::IMPLIES, l, r);
      case 4:
        return d_nm->mkNode(kind::XOR, l, r);
      case 5:
        return l.eqNode(r);
      default:
        return d_nm->mkNode(kind::ITE, l, r, formula(depth - 1));
    }
  }

 private:
  NodeManager* d_nm;
  std::vector<Node> d_atoms;
  std::mt19937 d_rng;
};

/** The value of f when the atoms have the values of m. */
bool eval(TNode f, const std::map<Node, bool>& m)
{
  // Iterative post-order evaluation.
  std::map<TNode, bool> val;
  std::vector<std::pair<TNode, bool>> stack{{f, false}};
  while (!stack.empty())
  {
    auto [n, done] = stack.back();
    stack.pop_back();
    if (val.count(n)) continue;
    auto it = m.find(n);
    if (it != m.end())
    {
      val[n] = it->second;
      continue;
    }
    if (n.getKind() == kind::CONST_BOOLEAN)
    {
      val[n] = n.getConst<bool>();
      continue;
    }
    if (!done)
    {
      stack.push_back({n, true});
      for (TNode c : n) stack.push_back({c, false});
      continue;
    }
    switch (n.getKind())
    {
      case kind::NOT:
        val[n] = !val[n[0]];
        break;
      case kind::AND:
        val[n] = val[n[0]] && val[n[1]];
        break;
      case kind::OR:
        val[n] = val[n[0]] || val[n[1]];
        break;
      case kind::IMPLIES:
        val[n] = !val[n[0]] || val[n[1]];
        break;
      case kind::XOR:
        val[n] = val[n[0]] != val[n[1]];
        break;
      case kind::EQUAL:
        val[n] = val[n[0]] == val[n[1]];
        break;
      case kind::ITE:
        val[n] = val[n[0]] ? val[n[1]] : val[n[2]];
        break;
      default:
        ADD_FAILURE() << "unexpected " << n;
        break;
    }
  }
  return val[f];
}

/**
 * Random assertion sets: what the propagator concludes must follow from the
 * assertions; with proofs on, every conclusion comes with a proof that
 * checks and assumes only assertions.
 */
void checkRandom(bool proofs)
{
  Fixture fx(proofs);
  // Without proofs, for comparison: proofs must not cost any conclusion.
  Fixture plain(false);
  NodeManager* nm = fx.nm();
  std::vector<Node> atoms;
  for (const char* n : {"a", "b", "c", "d"})
  {
    atoms.push_back(nm->mkVar(n, nm->booleanType(), true));
  }
  TypeNode u = nm->mkSort("U");
  Node x = nm->mkVar("x", u, true), y = nm->mkVar("y", u, true);
  atoms.push_back(x.eqNode(y));
  Generator gen(nm, atoms, proofs ? 7 : 11);
  size_t conflictsSeen = 0, learnedSeen = 0;
  for (int round = 0; round < 400; ++round)
  {
    std::vector<Node> assertions;
    int n = 1 + gen.pick(3);
    for (int i = 0; i < n; ++i) assertions.push_back(gen.formula(4));
    for (int i = gen.pick(3); i > 0; --i)
    {
      Node a = atoms[gen.pick(atoms.size())];
      assertions.push_back(gen.pick(2) ? a : a.notNode());
    }
    CircuitPropagator& cp = *fx.d_cp;
    // The proofs live on the user context: each round is one user level,
    // as each set of assertions would be in a solver.
    context::Context* uc = fx.env().getUserContext();
    uc->push();
    cp.openScope();
    for (const Node& a : assertions) cp.assertFormula(a);
    TrustNode conf = cp.propagate();
    // The models of the assertions, by enumeration of the atoms.
    std::vector<std::map<Node, bool>> models;
    for (uint32_t bits = 0; bits < (1u << atoms.size()); ++bits)
    {
      std::map<Node, bool> m;
      for (size_t i = 0; i < atoms.size(); ++i) m[atoms[i]] = (bits >> i) & 1;
      bool sat = true;
      for (const Node& a : assertions) sat = sat && eval(a, m);
      if (sat) models.push_back(m);
    }
    std::set<Node> allowed(assertions.begin(), assertions.end());
    auto checkProof = [&](const TrustNode& t)
    {
      if (!proofs) return;
      ASSERT_NE(t.getGenerator(), nullptr) << t.getProven();
      std::shared_ptr<ProofNode> pf =
          t.getGenerator()->getProofFor(t.getProven());
      ASSERT_NE(pf, nullptr) << t.getProven();
      EXPECT_EQ(pf->getResult(), t.getProven());
      std::vector<Node> fa;
      expr::getFreeAssumptions(pf.get(), fa);
      for (const Node& f : fa)
      {
        EXPECT_TRUE(allowed.count(f))
            << "open assumption " << f << " in " << t.getProven() << " from "
            << NodeManager::currentNodeManager()->mkNode(kind::SEXPR,
                                                         assertions);
      }
    };
    if (proofs)
    {
      plain.d_cp->openScope();
      for (const Node& a : assertions) plain.d_cp->assertFormula(a);
      EXPECT_EQ(plain.d_cp->propagate().isNull(), conf.isNull())
          << nm->mkNode(kind::SEXPR, assertions);
      std::vector<Node> with, without;
      for (const TrustNode& t : cp.learnedLiterals())
      {
        with.push_back(t.getNode());
      }
      for (const TrustNode& t : plain.d_cp->learnedLiterals())
      {
        without.push_back(t.getNode());
      }
      if (conf.isNull())
      {
        EXPECT_EQ(with, without) << nm->mkNode(kind::SEXPR, assertions);
      }
    }
    if (!conf.isNull())
    {
      ++conflictsSeen;
      EXPECT_TRUE(models.empty()) << "conflict on satisfiable assertions";
      checkProof(conf);
    }
    else
    {
      for (const TrustNode& t : cp.learnedLiterals())
      {
        ++learnedSeen;
        for (const auto& m : models)
        {
          EXPECT_TRUE(eval(t.getNode(), m)) << t.getNode() << " not implied";
        }
        checkProof(t);
      }
    }
    uc->pop();
  }
  // The generator must exercise both outcomes.
  EXPECT_GT(conflictsSeen, 10u);
  EXPECT_GT(learnedSeen, 100u);
}

TEST(CircuitPropagatorRandom, ConclusionsFollowFromTheAssertions)
{
  checkRandom(false);
}

TEST(CircuitPropagatorRandom, ProofsAreClosedWithRespectToTheAssertions)
{
  checkRandom(true);
}

TEST(CircuitPropagatorProofs, ConjunctsAreProvedByElimination)
{
  Fixture fx(true);
  NodeManager* nm = fx.nm();
  Node a = nm->mkVar("a", nm->booleanType(), true);
  Node b = nm->mkVar("b", nm->booleanType(), true);
  Node ab = nm->mkNode(kind::AND, a, b);
  CircuitPropagator& cp = *fx.d_cp;
  cp.openScope();
  cp.assertFormula(ab);
  EXPECT_TRUE(cp.propagate().isNull());
  ASSERT_EQ(cp.learnedLiterals().size(), 2u);
  const TrustNode& t = cp.learnedLiterals()[0];
  std::shared_ptr<ProofNode> pf = t.getGenerator()->getProofFor(a);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->getRule(), ProofRule::AND_ELIM);
}

TEST(CircuitPropagatorProofs, DoubleNegatedConclusionsAreRepaired)
{
  // (ite (not z) a b) with a false and b true makes the condition false; the
  // step concludes (not (not z)) where z is expected, and is repaired, so z
  // is learned with a closed proof.
  Fixture fx(true);
  NodeManager* nm = fx.nm();
  TypeNode bt = nm->booleanType();
  Node z = nm->mkVar("z", bt, true), a = nm->mkVar("a", bt, true),
       b = nm->mkVar("b", bt, true);
  std::vector<Node> assertions = {a.notNode(), b,
                                  nm->mkNode(kind::ITE, z.notNode(), a, b)};
  CircuitPropagator& cp = *fx.d_cp;
  cp.openScope();
  for (const Node& f : assertions) cp.assertFormula(f);
  EXPECT_TRUE(cp.propagate().isNull());
  bool found = false;
  for (const TrustNode& t : cp.learnedLiterals())
  {
    if (t.getNode() != z) continue;
    found = true;
    std::shared_ptr<ProofNode> pf = t.getGenerator()->getProofFor(z);
    ASSERT_NE(pf, nullptr);
    std::vector<Node> fa;
    expr::getFreeAssumptions(pf.get(), fa);
    for (const Node& f : fa)
    {
      EXPECT_NE(std::find(assertions.begin(), assertions.end(), f),
                assertions.end())
          << f;
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace quzo::internal::theory::booleans
