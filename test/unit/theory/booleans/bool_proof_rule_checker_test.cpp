/*
 * The Boolean proof rule checker: a table of valid and invalid steps for
 * resolution, factoring, reordering, the connective rules and the clausal
 * form rules; every valid conclusion is also confirmed by z3 to follow from
 * its premises (when z3 is installed); and the registration.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "theory/booleans/bool_proof_rule_checker.h"
#include "common/z3_oracle.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::booleans
{
namespace
{

class BoolProofRuleCheckerTest : public ::testing::Test
{
 protected:
  BoolProofRuleCheckerTest()
      : d_nm(NodeManager::currentNodeManager()), d_checker(d_nm)
  {
    TypeNode b = d_nm->booleanType();
    for (const char* n : {"a", "b", "c", "d", "p", "q", "r", "g"})
    {
      d_vars.push_back(d_nm->mkVar(n, b, true));
    }
    d_t = d_nm->mkConst(true);
    d_f = d_nm->mkConst(false);
  }
  Node v(size_t i) { return d_vars[i]; }
  Node no(TNode x) { return x.notNode(); }
  Node mk(Kind k, std::initializer_list<TNode> cs)
  {
    return d_nm->mkNode(k, cs);
  }
  Node sexpr(std::initializer_list<TNode> cs) { return mk(kind::SEXPR, cs); }
  Node num(int64_t i) { return d_nm->mkConstInt(Rational(i)); }

  NodeManager* d_nm;
  BoolProofRuleChecker d_checker;
  std::vector<Node> d_vars;
  Node d_t, d_f;
};

struct Step
{
  const char* name;
  ProofRule rule;
  std::vector<Node> premises;
  std::vector<Node> args;
  /** The conclusion, or null when the step must be refused. */
  Node expected;
  /** Whether z3 can confirm it (Boolean formulas only, not trusted). */
  bool confirm = true;
};

TEST_F(BoolProofRuleCheckerTest, StepsAreCheckedAgainstTheirRules)
{
  Node a = v(0), b = v(1), c = v(2), d = v(3), p = v(4), q = v(5), r = v(6),
       g = v(7);
  Node t = d_t, f = d_f, null;
  using R = ProofRule;
  Node ab = mk(kind::OR, {a, b});
  Node andPq = mk(kind::AND, {p, q});
  Node orPqr = mk(kind::OR, {p, q, r});
  Node impPq = mk(kind::IMPLIES, {p, q});
  Node eqPq = p.eqNode(q);
  Node xorPq = mk(kind::XOR, {p, q});
  Node itePq = mk(kind::ITE, {g, p, q});
  TypeNode intT = d_nm->integerType();
  Node x = d_nm->mkVar("x", intT, true), y = d_nm->mkVar("y", intT, true);
  std::vector<Step> steps = {
      // Resolution.
      {"resolution, positive pivot",
       R::RESOLUTION,
       {ab, mk(kind::OR, {no(a), c})},
       {t, a},
       mk(kind::OR, {b, c})},
      {"resolution, negative pivot",
       R::RESOLUTION,
       {mk(kind::OR, {no(a), b}), mk(kind::OR, {a, c})},
       {f, a},
       mk(kind::OR, {b, c})},
      {"resolution to the empty clause", R::RESOLUTION, {a, no(a)}, {t, a}, f},
      {"resolution removes one copy",
       R::RESOLUTION,
       {mk(kind::OR, {a, a, b}), no(a)},
       {t, a},
       ab},
      {"resolution on a disjunction as a literal",
       R::RESOLUTION,
       {ab, no(ab)},
       {t, ab},
       f},
      {"resolution without the pivot removes nothing",
       R::RESOLUTION,
       {mk(kind::OR, {b, c}), no(a)},
       {t, a},
       mk(kind::OR, {b, c})},
      {"resolution with one argument", R::RESOLUTION, {a, no(a)}, {t}, null},
      // Chain resolution.
      {"chain of two steps",
       R::CHAIN_RESOLUTION,
       {ab, mk(kind::OR, {no(a), c}), mk(kind::OR, {no(b), d})},
       {sexpr({t, t}), sexpr({a, b})},
       mk(kind::OR, {c, d})},
      {"chain of one step",
       R::CHAIN_RESOLUTION,
       {ab, no(a)},
       {sexpr({t}), sexpr({a})},
       b},
      {"chain with a negative step",
       R::CHAIN_RESOLUTION,
       {mk(kind::OR, {no(a), b}), a},
       {sexpr({f}), sexpr({a})},
       b},
      {"chain whose pivot is missing is refused",
       R::CHAIN_RESOLUTION,
       {mk(kind::OR, {b, c}), no(a)},
       {sexpr({t}), sexpr({a})},
       null},
      {"chain whose right pivot is missing is refused",
       R::CHAIN_RESOLUTION,
       {ab, c},
       {sexpr({t}), sexpr({a})},
       null},
      {"chain with too few premises",
       R::CHAIN_RESOLUTION,
       {ab},
       {sexpr({t}), sexpr({a})},
       null},
      // Macro resolution.
      {"macro resolution removes every copy",
       R::MACRO_RESOLUTION,
       {mk(kind::OR, {a, a, b}), no(a)},
       {b, t, a},
       b},
      {"macro resolution compares with the one literal",
       R::MACRO_RESOLUTION,
       {mk(kind::OR, {a, a, b}), no(a)},
       {mk(kind::OR, {b, b}), t, a},
       null},
      {"macro resolution up to order",
       R::MACRO_RESOLUTION,
       {mk(kind::OR, {a, c}), mk(kind::OR, {no(a), b, d})},
       {mk(kind::OR, {d, c, b}), t, a},
       mk(kind::OR, {d, c, b})},
      {"macro resolution to false",
       R::MACRO_RESOLUTION,
       {a, no(a)},
       {f, t, a},
       f},
      {"macro resolution to nothing but not false",
       R::MACRO_RESOLUTION,
       {a, no(a)},
       {b, t, a},
       null},
      {"macro resolution with a missing literal",
       R::MACRO_RESOLUTION,
       {mk(kind::OR, {a, c}), no(a)},
       {mk(kind::OR, {c, d}), t, a},
       null},
      {"trusted macro resolution",
       R::MACRO_RESOLUTION_TRUST,
       {a},
       {b, t, a},
       b,
       false},
      // Factoring and reordering.
      {"factoring", R::FACTORING, {mk(kind::OR, {a, b, a})}, {}, ab},
      {"factoring to one literal", R::FACTORING, {mk(kind::OR, {a, a})}, {}, a},
      {"factoring that removes nothing", R::FACTORING, {ab}, {}, null},
      {"factoring a literal", R::FACTORING, {a}, {}, null},
      {"reordering",
       R::REORDERING,
       {ab},
       {mk(kind::OR, {b, a})},
       mk(kind::OR, {b, a})},
      {"reordering as sets",
       R::REORDERING,
       {ab},
       {mk(kind::OR, {b, a, a})},
       mk(kind::OR, {b, a, a})},
      {"reordering to other literals",
       R::REORDERING,
       {ab},
       {mk(kind::OR, {a, c})},
       null},
      {"reordering to one literal",
       R::REORDERING,
       {mk(kind::OR, {a, a})},
       {a},
       a},
      {"SAT refutation", R::SAT_REFUTATION, {a, b}, {}, f, false},
      {"DRAT refutation", R::DRAT_REFUTATION, {}, {a}, f, false},
      // Connectives.
      {"equality resolution", R::EQ_RESOLVE, {p, eqPq}, {}, q},
      {"equality resolution needs the left side",
       R::EQ_RESOLVE,
       {p, q.eqNode(p)},
       {},
       null},
      {"modus ponens", R::MODUS_PONENS, {p, impPq}, {}, q},
      {"modus ponens needs an implication",
       R::MODUS_PONENS,
       {p, mk(kind::OR, {no(p), q})},
       {},
       null},
      {"double negation", R::NOT_NOT_ELIM, {no(no(p))}, {}, p},
      {"one negation", R::NOT_NOT_ELIM, {no(p)}, {}, null},
      {"contradiction", R::CONTRA, {p, no(p)}, {}, f},
      {"contradiction in the wrong order", R::CONTRA, {no(p), p}, {}, null},
      {"and elimination", R::AND_ELIM, {mk(kind::AND, {p, q, r})}, {num(2)}, r},
      {"and elimination out of range",
       R::AND_ELIM,
       {mk(kind::AND, {p, q, r})},
       {num(3)},
       null},
      {"and elimination, negative index",
       R::AND_ELIM,
       {mk(kind::AND, {p, q, r})},
       {num(-1)},
       null},
      {"and elimination, symbolic index",
       R::AND_ELIM,
       {mk(kind::AND, {p, q, r})},
       {x},
       null},
      {"and introduction of one", R::AND_INTRO, {p}, {}, p},
      {"and introduction", R::AND_INTRO, {p, q}, {}, andPq},
      {"and introduction of none", R::AND_INTRO, {}, {}, null},
      {"not-or elimination",
       R::NOT_OR_ELIM,
       {no(mk(kind::OR, {p, q}))},
       {num(1)},
       no(q)},
      {"not-and",
       R::NOT_AND,
       {no(mk(kind::AND, {p, q, r}))},
       {},
       mk(kind::OR, {no(p), no(q), no(r)})},
      {"implication elimination",
       R::IMPLIES_ELIM,
       {impPq},
       {},
       mk(kind::OR, {no(p), q})},
      {"not-implies 1", R::NOT_IMPLIES_ELIM1, {no(impPq)}, {}, p},
      {"not-implies 2 keeps double negations",
       R::NOT_IMPLIES_ELIM2,
       {no(mk(kind::IMPLIES, {p, no(q)}))},
       {},
       no(no(q))},
      {"equivalence 1", R::EQUIV_ELIM1, {eqPq}, {}, mk(kind::OR, {no(p), q})},
      {"equivalence 2", R::EQUIV_ELIM2, {eqPq}, {}, mk(kind::OR, {p, no(q)})},
      {"equivalence of integers by kind alone",
       R::EQUIV_ELIM1,
       {x.eqNode(y)},
       {},
       mk(kind::OR, {no(x), y}),
       false},
      {"not-equivalence 1",
       R::NOT_EQUIV_ELIM1,
       {no(eqPq)},
       {},
       mk(kind::OR, {p, q})},
      {"not-equivalence 2",
       R::NOT_EQUIV_ELIM2,
       {no(eqPq)},
       {},
       mk(kind::OR, {no(p), no(q)})},
      {"xor 1", R::XOR_ELIM1, {xorPq}, {}, mk(kind::OR, {p, q})},
      {"xor 2", R::XOR_ELIM2, {xorPq}, {}, mk(kind::OR, {no(p), no(q)})},
      {"not-xor 1",
       R::NOT_XOR_ELIM1,
       {no(xorPq)},
       {},
       mk(kind::OR, {p, no(q)})},
      {"not-xor 2",
       R::NOT_XOR_ELIM2,
       {no(xorPq)},
       {},
       mk(kind::OR, {no(p), q})},
      {"ite 1", R::ITE_ELIM1, {itePq}, {}, mk(kind::OR, {no(g), p})},
      {"ite 2", R::ITE_ELIM2, {itePq}, {}, mk(kind::OR, {g, q})},
      {"not-ite 1",
       R::NOT_ITE_ELIM1,
       {no(itePq)},
       {},
       mk(kind::OR, {no(g), no(p)})},
      {"not-ite 2",
       R::NOT_ITE_ELIM2,
       {no(itePq)},
       {},
       mk(kind::OR, {g, no(q)})},
      {"xor rule on an equality", R::XOR_ELIM1, {eqPq}, {}, null},
      {"split", R::SPLIT, {}, {p}, mk(kind::OR, {p, no(p)})},
      // Clausal form.
      {"cnf and pos",
       R::CNF_AND_POS,
       {},
       {andPq, num(0)},
       mk(kind::OR, {no(andPq), p})},
      {"cnf and pos out of range", R::CNF_AND_POS, {}, {andPq, num(2)}, null},
      {"cnf and neg",
       R::CNF_AND_NEG,
       {},
       {andPq},
       mk(kind::OR, {andPq, no(p), no(q)})},
      {"cnf or pos",
       R::CNF_OR_POS,
       {},
       {orPqr},
       mk(kind::OR, {no(orPqr), p, q, r})},
      {"cnf or neg",
       R::CNF_OR_NEG,
       {},
       {orPqr, num(1)},
       mk(kind::OR, {orPqr, no(q)})},
      {"cnf implies pos",
       R::CNF_IMPLIES_POS,
       {},
       {impPq},
       mk(kind::OR, {no(impPq), no(p), q})},
      {"cnf implies neg 1",
       R::CNF_IMPLIES_NEG1,
       {},
       {impPq},
       mk(kind::OR, {impPq, p})},
      {"cnf implies neg 2",
       R::CNF_IMPLIES_NEG2,
       {},
       {impPq},
       mk(kind::OR, {impPq, no(q)})},
      {"cnf equiv pos 1",
       R::CNF_EQUIV_POS1,
       {},
       {eqPq},
       mk(kind::OR, {no(eqPq), no(p), q})},
      {"cnf equiv pos 2",
       R::CNF_EQUIV_POS2,
       {},
       {eqPq},
       mk(kind::OR, {no(eqPq), p, no(q)})},
      {"cnf equiv neg 1",
       R::CNF_EQUIV_NEG1,
       {},
       {eqPq},
       mk(kind::OR, {eqPq, p, q})},
      {"cnf equiv neg 2",
       R::CNF_EQUIV_NEG2,
       {},
       {eqPq},
       mk(kind::OR, {eqPq, no(p), no(q)})},
      {"cnf xor pos 1",
       R::CNF_XOR_POS1,
       {},
       {xorPq},
       mk(kind::OR, {no(xorPq), p, q})},
      {"cnf xor pos 2",
       R::CNF_XOR_POS2,
       {},
       {xorPq},
       mk(kind::OR, {no(xorPq), no(p), no(q)})},
      {"cnf xor neg 1",
       R::CNF_XOR_NEG1,
       {},
       {xorPq},
       mk(kind::OR, {xorPq, no(p), q})},
      {"cnf xor neg 2",
       R::CNF_XOR_NEG2,
       {},
       {xorPq},
       mk(kind::OR, {xorPq, p, no(q)})},
      {"cnf ite pos 1",
       R::CNF_ITE_POS1,
       {},
       {itePq},
       mk(kind::OR, {no(itePq), no(g), p})},
      {"cnf ite pos 2",
       R::CNF_ITE_POS2,
       {},
       {itePq},
       mk(kind::OR, {no(itePq), g, q})},
      {"cnf ite pos 3",
       R::CNF_ITE_POS3,
       {},
       {itePq},
       mk(kind::OR, {no(itePq), p, q})},
      {"cnf ite neg 1",
       R::CNF_ITE_NEG1,
       {},
       {itePq},
       mk(kind::OR, {itePq, no(g), no(p)})},
      {"cnf ite neg 2",
       R::CNF_ITE_NEG2,
       {},
       {itePq},
       mk(kind::OR, {itePq, g, no(q)})},
      {"cnf ite neg 3",
       R::CNF_ITE_NEG3,
       {},
       {itePq},
       mk(kind::OR, {itePq, no(p), no(q)})},
      {"cnf rule on another kind", R::CNF_ITE_POS1, {}, {andPq}, null},
      {"cnf rule with a premise", R::CNF_AND_NEG, {p}, {andPq}, null},
      {"a rule of another checker", R::TRANS, {eqPq}, {}, null},
  };
  std::string script =
      "(declare-const a Bool)(declare-const b Bool)(declare-const c Bool)"
      "(declare-const d Bool)(declare-const p Bool)(declare-const q Bool)"
      "(declare-const r Bool)(declare-const g Bool)\n";
  size_t queries = 0;
  for (const Step& s : steps)
  {
    Node got = d_checker.check(s.rule, s.premises, s.args);
    EXPECT_EQ(got, s.expected) << s.name << ": got " << got;
    if (s.expected.isNull() || !s.confirm) continue;
    std::ostringstream q;
    q << "(push)\n";
    for (const Node& pr : s.premises) q << "(assert " << pr << ")\n";
    q << "(assert (not " << s.expected << "))\n(check-sat)\n(pop)\n";
    script += q.str();
    ++queries;
  }
  std::string output;
  QUZO_NEED_Z3();
  ASSERT_TRUE(test::runZ3(script, output));
  std::istringstream lines(output);
  std::string line;
  size_t unsat = 0;
  while (std::getline(lines, line))
  {
    ASSERT_EQ(line, "unsat") << output;
    ++unsat;
  }
  EXPECT_EQ(unsat, queries);
}

TEST_F(BoolProofRuleCheckerTest, RegistersItsRulesWithTheirTrust)
{
  StatisticsRegistry stats;
  ProofChecker pc(stats, options::ProofCheckMode::EAGER, 0);
  d_checker.registerTo(&pc);
  for (ProofRule r :
       {ProofRule::SPLIT, ProofRule::RESOLUTION, ProofRule::CHAIN_RESOLUTION,
        ProofRule::MACRO_RESOLUTION, ProofRule::FACTORING,
        ProofRule::REORDERING, ProofRule::EQ_RESOLVE, ProofRule::NOT_AND,
        ProofRule::CNF_AND_POS, ProofRule::CNF_ITE_NEG3})
  {
    EXPECT_EQ(pc.checkerFor(r), &d_checker) << r;
    EXPECT_EQ(pc.pedanticLevelOf(r), 0u) << r;
  }
  EXPECT_EQ(pc.pedanticLevelOf(ProofRule::MACRO_RESOLUTION_TRUST), 3u);
  for (ProofRule r : {ProofRule::SAT_REFUTATION, ProofRule::DRAT_REFUTATION,
                      ProofRule::SAT_EXTERNAL_PROVE})
  {
    EXPECT_EQ(pc.checkerFor(r), &d_checker) << r;
    EXPECT_EQ(pc.pedanticLevelOf(r), 1u) << r;
  }
  EXPECT_EQ(pc.checkerFor(ProofRule::TRANS), nullptr);
  EXPECT_EQ(pc.checkerFor(ProofRule::SCOPE), nullptr);
}

}  // namespace
}  // namespace quzo::internal::theory::booleans
