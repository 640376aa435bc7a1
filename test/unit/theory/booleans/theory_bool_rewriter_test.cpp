/*
 * The Boolean rewriter: each rewrite rule answers as its table says, pre- and
 * post-rewriting agree, the full rewrite driver reaches the normal form, and
 * on random Boolean formulas rewriting is idempotent, leaves no reducible
 * shape behind, and preserves equivalence (checked by z3 when installed).
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "expr/node_manager.h"
#include "proof/tconv_proof_generator.h"
#include "smt/env.h"
#include "theory/booleans/theory_bool_rewriter.h"
#include "theory/identity_rewriter.h"
#include "theory/rewriter.h"
#include "theory/theory_proof_env.h"
#include "common/z3_oracle.h"
#include "util/rational.h"

namespace quzo::internal::theory::booleans
{
namespace
{

class TheoryBoolRewriterTest : public ::testing::Test
{
 protected:
  TheoryBoolRewriterTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_env(d_nm, nullptr),
        d_rew(d_nm)
  {
    d_env.finishInit(nullptr);
    Rewriter* rw = d_env.getRewriter();
    rw->registerTheoryRewriter(THEORY_BOOL, &d_rew);
    for (TheoryId t : {THEORY_BUILTIN, THEORY_UF, THEORY_ARITH})
    {
      rw->registerTheoryRewriter(t, &d_identity);
    }
    TypeNode b = d_nm->booleanType();
    d_a = d_nm->mkVar("a", b, true);
    d_b = d_nm->mkVar("b", b, true);
    d_c = d_nm->mkVar("c", b, true);
    d_d = d_nm->mkVar("d", b, true);
    d_e = d_nm->mkVar("e", b, true);
    d_i = d_nm->mkVar("i", d_nm->integerType(), true);
    d_true = d_nm->mkConst(true);
    d_false = d_nm->mkConst(false);
  }

  Node mk(Kind k, std::initializer_list<TNode> cs)
  {
    return d_nm->mkNode(k, cs);
  }
  Node no(TNode x) { return x.notNode(); }
  Node rewrite(TNode n) { return d_env.getRewriter()->rewrite(n); }

  NodeManager* d_nm;
  Env d_env;
  TheoryBoolRewriter d_rew;
  IdentityRewriter d_identity;
  Node d_a, d_b, d_c, d_d, d_e, d_i, d_true, d_false;
};

struct Case
{
  const char* name;
  Node in;
  RewriteStatus status;
  Node out;
};

TEST_F(TheoryBoolRewriterTest, EachRuleAnswersAsItsTableSays)
{
  using S = RewriteStatus;
  Node a = d_a, b = d_b, c = d_c, d = d_d, e = d_e, t = d_true, f = d_false;
  Node one = d_nm->mkConstInt(Rational(1));
  Node two = d_nm->mkConstInt(Rational(2));
  Node i1 = d_i.eqNode(one), i2 = d_i.eqNode(two), i1r = one.eqNode(d_i);
  // a was made before b, so id(a) < id(b).
  ASSERT_LT(a.getId(), b.getId());
  std::vector<Case> cases = {
      {"not true", no(t), S::DONE, f},
      {"not false", no(f), S::DONE, t},
      {"double negation", no(no(a)), S::AGAIN, a},
      {"triple negation", no(no(no(a))), S::AGAIN, no(a)},
      {"plain negation", no(a), S::DONE, no(a)},
      {"= true x", t.eqNode(a), S::AGAIN, a},
      {"= x true", a.eqNode(t), S::AGAIN, a},
      {"= false x", f.eqNode(a), S::AGAIN, no(a)},
      {"= x false", a.eqNode(f), S::AGAIN, no(a)},
      {"= (not x) false", no(a).eqNode(f), S::AGAIN, a},
      {"= (not (not x)) false", no(no(a)).eqNode(f), S::AGAIN, no(a)},
      {"= x x", a.eqNode(a), S::DONE, t},
      {"= (not x) x", no(a).eqNode(a), S::DONE, f},
      {"= x (not x)", a.eqNode(no(a)), S::DONE, f},
      {"= b a reorders", b.eqNode(a), S::AGAIN, a.eqNode(b)},
      {"= a b stays", a.eqNode(b), S::DONE, a.eqNode(b)},
      {"two constants differ", i1.eqNode(i2), S::AGAIN,
       mk(kind::AND, {no(i1), no(i2)})},
      {"two constants agree", i1.eqNode(i1r), S::DONE, t},
      {"and flattens breadth-first",
       mk(kind::AND, {a, mk(kind::AND, {b, c}), d}), S::DONE,
       mk(kind::AND, {a, d, b, c})},
      {"and drops repeats at depth", mk(kind::AND, {a, mk(kind::AND, {a, b})}),
       S::DONE, mk(kind::AND, {a, b})},
      {"and drops true", mk(kind::AND, {a, t}), S::AGAIN, a},
      {"and of trues", mk(kind::AND, {t, t}), S::DONE, t},
      {"and meets false deep", mk(kind::AND, {a, mk(kind::AND, {b, f})}),
       S::DONE, f},
      {"and meets false on top", mk(kind::AND, {a, f, b}), S::DONE, f},
      {"and of one child twice", mk(kind::AND, {a, a}), S::AGAIN, a},
      {"and keeps a non-adjacent repeat", mk(kind::AND, {a, b, a}), S::DONE,
       mk(kind::AND, {a, b, a})},
      {"and keeps complementary children", mk(kind::AND, {a, no(a)}), S::DONE,
       mk(kind::AND, {a, no(a)})},
      {"or drops falses", mk(kind::OR, {f, a, f}), S::AGAIN, a},
      {"or meets true", mk(kind::OR, {a, t}), S::DONE, t},
      {"or flattens", mk(kind::OR, {mk(kind::OR, {a, b}), c}), S::DONE,
       mk(kind::OR, {c, a, b})},
      {"=> false x", mk(kind::IMPLIES, {f, a}), S::DONE, t},
      {"=> x true", mk(kind::IMPLIES, {a, t}), S::DONE, t},
      {"=> true false", mk(kind::IMPLIES, {t, f}), S::DONE, f},
      {"=> true x", mk(kind::IMPLIES, {t, a}), S::AGAIN, a},
      {"=> x false", mk(kind::IMPLIES, {a, f}), S::AGAIN, no(a)},
      {"=> (not x) false", mk(kind::IMPLIES, {no(a), f}), S::AGAIN, a},
      {"=> stays", mk(kind::IMPLIES, {a, b}), S::DONE,
       mk(kind::IMPLIES, {a, b})},
      {"xor true x", mk(kind::XOR, {t, a}), S::AGAIN, no(a)},
      {"xor x true", mk(kind::XOR, {a, t}), S::AGAIN, no(a)},
      {"xor false x", mk(kind::XOR, {f, a}), S::AGAIN, a},
      {"xor x false", mk(kind::XOR, {a, f}), S::AGAIN, a},
      {"xor x x", mk(kind::XOR, {a, a}), S::DONE, f},
      {"xor x (not x)", mk(kind::XOR, {a, no(a)}), S::DONE, t},
      {"xor is not reordered", mk(kind::XOR, {b, a}), S::DONE,
       mk(kind::XOR, {b, a})},
      {"ite true", mk(kind::ITE, {t, a, b}), S::AGAIN, a},
      {"ite false", mk(kind::ITE, {f, a, b}), S::AGAIN, b},
      {"ite c true false", mk(kind::ITE, {c, t, f}), S::AGAIN, c},
      {"ite c false true", mk(kind::ITE, {c, f, t}), S::AGAIN, no(c)},
      {"ite negated condition", mk(kind::ITE, {no(c), a, b}), S::AGAIN,
       mk(kind::ITE, {c, b, a})},
      {"ite equal branches", mk(kind::ITE, {c, a, a}), S::AGAIN, a},
      {"ite complementary branches", mk(kind::ITE, {c, a, no(a)}), S::AGAIN,
       c.eqNode(a)},
      {"ite then is condition", mk(kind::ITE, {c, c, e}), S::AGAIN,
       mk(kind::ITE, {c, t, e})},
      {"ite then is negated condition", mk(kind::ITE, {c, no(c), e}), S::AGAIN,
       mk(kind::ITE, {c, f, e})},
      {"ite else is condition", mk(kind::ITE, {c, a, c}), S::AGAIN,
       mk(kind::ITE, {c, a, f})},
      {"ite else is negated condition", mk(kind::ITE, {c, a, no(c)}), S::AGAIN,
       mk(kind::ITE, {c, a, t})},
      {"ite nested then on condition",
       mk(kind::ITE, {c, mk(kind::ITE, {c, a, b}), d}), S::AGAIN,
       mk(kind::ITE, {c, a, d})},
      {"ite nested then on negated condition",
       mk(kind::ITE, {c, mk(kind::ITE, {no(c), a, b}), d}), S::AGAIN,
       mk(kind::ITE, {c, b, d})},
      {"ite nested else on condition",
       mk(kind::ITE, {c, a, mk(kind::ITE, {c, b, d})}), S::AGAIN,
       mk(kind::ITE, {c, a, d})},
      {"ite nested else on negated condition",
       mk(kind::ITE, {c, a, mk(kind::ITE, {no(c), b, d})}), S::AGAIN,
       mk(kind::ITE, {c, a, b})},
      {"ite then true", mk(kind::ITE, {c, t, e}), S::AGAIN,
       mk(kind::OR, {c, e})},
      {"ite then false", mk(kind::ITE, {c, f, e}), S::AGAIN,
       mk(kind::AND, {no(c), e})},
      {"ite else true", mk(kind::ITE, {c, a, t}), S::AGAIN,
       mk(kind::OR, {no(c), a})},
      {"ite else false", mk(kind::ITE, {c, a, f}), S::AGAIN,
       mk(kind::AND, {c, a})},
      {"ite stays", mk(kind::ITE, {c, a, b}), S::DONE,
       mk(kind::ITE, {c, a, b})},
      {"ite of integers with constant branches", mk(kind::ITE, {c, one, two}),
       S::DONE, mk(kind::ITE, {c, one, two})},
      {"a constant stays", t, S::DONE, t},
  };
  for (const Case& k : cases)
  {
    RewriteResponse pre = d_rew.preRewrite(k.in);
    EXPECT_EQ(pre.d_status, k.status) << k.name;
    EXPECT_EQ(pre.d_node, k.out) << k.name << ": got " << pre.d_node;
    RewriteResponse post = d_rew.postRewrite(k.in);
    EXPECT_EQ(post.d_status, pre.d_status) << k.name;
    EXPECT_EQ(post.d_node, pre.d_node) << k.name;
  }
}

TEST_F(TheoryBoolRewriterTest, NegationCollapsesStacksAndFoldsConstants)
{
  EXPECT_EQ(TheoryBoolRewriter::mkNegation(d_nm, no(d_a)), d_a);
  EXPECT_EQ(TheoryBoolRewriter::mkNegation(d_nm, no(no(d_a))), no(d_a));
  EXPECT_EQ(TheoryBoolRewriter::mkNegation(d_nm, d_a), no(d_a));
  EXPECT_EQ(TheoryBoolRewriter::mkNegation(d_nm, d_true), d_false);
  EXPECT_EQ(TheoryBoolRewriter::mkNegation(d_nm, no(no(d_false))), d_true);
  EXPECT_EQ(TheoryBoolRewriter::mkNegation(d_nm, no(d_false)), d_false);
}

TEST_F(TheoryBoolRewriterTest, FlatteningVisitsSharedSubtermsOnce)
{
  // A chain of nested conjunctions sharing one subterm at every level: the
  // result lists each leaf once, in breadth-first order (the shared
  // conjunction is expanded right after the second level).
  Node shared = mk(kind::AND, {d_a, d_b});
  Node cur = shared;
  std::vector<Node> leaves;
  for (int i = 0; i < 50; ++i)
  {
    Node leaf = d_nm->mkVar("l" + std::to_string(i), d_nm->booleanType(), true);
    leaves.push_back(leaf);
    cur = mk(kind::AND, {leaf, cur, shared});
  }
  RewriteResponse r = d_rew.preRewrite(cur);
  ASSERT_EQ(r.d_status, RewriteStatus::DONE);
  ASSERT_EQ(r.d_node.getNumChildren(), 52u);
  EXPECT_EQ(r.d_node[0], leaves[49]);
  EXPECT_EQ(r.d_node[1], leaves[48]);
  EXPECT_EQ(r.d_node[2], d_a);
  EXPECT_EQ(r.d_node[3], d_b);
  EXPECT_EQ(r.d_node[4], leaves[47]);
  EXPECT_EQ(r.d_node[51], leaves[0]);
}

TEST_F(TheoryBoolRewriterTest, DriverReachesTheNormalForm)
{
  Node one = d_nm->mkConstInt(Rational(1));
  Node two = d_nm->mkConstInt(Rational(2));
  Node i1 = d_i.eqNode(one), i2 = d_i.eqNode(two);
  Node a = d_a, b = d_b, c = d_c;
  std::vector<std::pair<Node, Node>> cases = {
      {mk(kind::ITE, {c, c, b}), mk(kind::OR, {c, b})},
      {i1.eqNode(i2), mk(kind::AND, {no(i1), no(i2)})},
      {no(no(no(no(a)))), a},
      {mk(kind::AND,
          {a, mk(kind::OR, {b, d_false}), mk(kind::AND, {d_true, c})}),
       mk(kind::AND, {a, b, c})},
      {mk(kind::IMPLIES, {mk(kind::XOR, {a, d_true}), d_false}), a},
      {b.eqNode(mk(kind::NOT, {no(a)})), a.eqNode(b)},
      {mk(kind::ITE, {no(c), d_false, mk(kind::ITE, {c, a, b})}),
       mk(kind::AND, {c, a})},
  };
  for (const auto& [in, out] : cases)
  {
    EXPECT_EQ(rewrite(in), out) << in;
  }
}

/** Random Boolean formulas over variables, sort equalities and two integer
 * equalities, with their SMT-LIB declarations. */
class FormulaGenerator
{
 public:
  FormulaGenerator(NodeManager* nm, uint32_t seed) : d_nm(nm), d_rng(seed)
  {
    TypeNode b = nm->booleanType();
    TypeNode u = nm->mkSort("U");
    for (int i = 0; i < 4; ++i)
    {
      d_atoms.push_back(nm->mkVar("p" + std::to_string(i), b, true));
      d_decls += "(declare-const p" + std::to_string(i) + " Bool)\n";
    }
    Node x = nm->mkVar("x", u, true);
    Node y = nm->mkVar("y", u, true);
    Node k = nm->mkVar("k", nm->integerType(), true);
    d_decls +=
        "(declare-sort U 0)\n(declare-const x U)\n(declare-const y U)\n"
        "(declare-const k Int)\n";
    d_atoms.push_back(x.eqNode(y));
    d_atoms.push_back(y.eqNode(x));
    d_atoms.push_back(k.eqNode(nm->mkConstInt(Rational(1))));
    d_atoms.push_back(nm->mkConstInt(Rational(2)).eqNode(k));
    d_atoms.push_back(nm->mkConst(true));
    d_atoms.push_back(nm->mkConst(false));
  }
  uint32_t pick(uint32_t n) { return d_rng() % n; }
  Node formula(int depth)
  {
    if (depth <= 0 || pick(5) == 0)
    {
      return d_atoms[pick(d_atoms.size())];
    }
    switch (pick(7))
    {
      case 0:
        return formula(depth - 1).notNode();
      case 1:
      case 2:
      {
        std::vector<Node> cs;
        uint32_t n = 2 + pick(3);
        for (uint32_t i = 0; i < n; ++i) cs.push_back(formula(depth - 1));
        return d_nm->mkNode(pick(2) ? kind::AND : kind::OR, cs);
      }
      case 3:
        return d_nm->mkNode(kind::IMPLIES, formula(depth - 1),
                            formula(depth - 1));
      case 4:
        return d_nm->mkNode(kind::XOR, formula(depth - 1), formula(depth - 1));
      case 5:
        return formula(depth - 1).eqNode(formula(depth - 1));
      default:
        return d_nm->mkNode(kind::ITE, formula(depth - 1), formula(depth - 1),
                            formula(depth - 1));
    }
  }
  const std::string& decls() const { return d_decls; }

 private:
  NodeManager* d_nm;
  std::mt19937 d_rng;
  std::vector<Node> d_atoms;
  std::string d_decls;
};

/** Why r is not in the Boolean normal form, or the empty string. */
std::string notNormal(TNode r)
{
  std::vector<TNode> stack{r};
  std::unordered_set<TNode> seen;
  auto isBoolConst = [](TNode n) { return n.getKind() == kind::CONST_BOOLEAN; };
  while (!stack.empty())
  {
    TNode n = stack.back();
    stack.pop_back();
    if (!seen.insert(n).second) continue;
    Kind k = n.getKind();
    bool boolEq = k == kind::EQUAL && n[0].getType().isBoolean();
    bool connective = k == kind::NOT || k == kind::AND || k == kind::OR ||
                      k == kind::IMPLIES || k == kind::XOR || boolEq;
    if (connective)
    {
      for (TNode c : n)
      {
        if (isBoolConst(c)) return "constant below " + n.toString();
      }
    }
    if (k == kind::NOT && n[0].getKind() == kind::NOT)
    {
      return "double negation " + n.toString();
    }
    if ((k == kind::AND || k == kind::OR))
    {
      bool allSame = true;
      for (TNode c : n)
      {
        if (c.getKind() == k) return "nested " + n.toString();
        allSame = allSame && c == n[0];
      }
      if (allSame) return "repeated child " + n.toString();
    }
    if (boolEq && n[1] < n[0]) return "unordered equality " + n.toString();
    if (k == kind::ITE && n.getType().isBoolean())
    {
      if (n[0].isConst() || n[0].getKind() == kind::NOT || n[1] == n[2] ||
          isBoolConst(n[1]) || isBoolConst(n[2]))
      {
        return "reducible ite " + n.toString();
      }
    }
    for (TNode c : n) stack.push_back(c);
  }
  return "";
}

TEST_F(TheoryBoolRewriterTest, RandomFormulasRewriteIdempotentlyToNormalForm)
{
  FormulaGenerator gen(d_nm, 20240611);
  std::string script = gen.decls();
  size_t queries = 0;
  for (int round = 0; round < 400; ++round)
  {
    Node in = gen.formula(5);
    Node out = rewrite(in);
    ASSERT_EQ(rewrite(out), out) << "not idempotent on " << in;
    std::string why = notNormal(out);
    EXPECT_TRUE(why.empty()) << why << " in the rewrite of " << in;
    std::ostringstream q;
    q << "(push)\n(assert (distinct " << in << " " << out
      << "))\n(check-sat)\n(pop)\n";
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
    ASSERT_EQ(line, "unsat") << "z3 disagrees:\n" << output.substr(0, 2000);
    ++unsat;
  }
  EXPECT_EQ(unsat, queries);
}

TEST_F(TheoryBoolRewriterTest, NegationNormalForm)
{
  Node a = d_a, b = d_b, c = d_c, f = d_false, t = d_true;
  Node one = d_nm->mkConstInt(Rational(1));
  Node ieq = d_i.eqNode(one);
  std::vector<std::pair<Node, Node>> cases = {
      {mk(kind::IMPLIES, {a, b}), mk(kind::OR, {no(a), b})},
      {no(mk(kind::AND, {a, no(b)})), mk(kind::OR, {no(a), b})},
      {no(mk(kind::IMPLIES, {a, b})), mk(kind::AND, {a, no(b)})},
      {mk(kind::XOR, {a, b}), no(a).eqNode(b)},
      {no(mk(kind::XOR, {a, b})), a.eqNode(b)},
      {no(a.eqNode(b)), no(a).eqNode(b)},
      {no(mk(kind::ITE, {c, a, b})), mk(kind::ITE, {c, no(a), no(b)})},
      {no(mk(kind::OR, {a, mk(kind::IMPLIES, {b, c})})),
       mk(kind::AND, {no(a), b, no(c)})},
      {mk(kind::AND, {a, mk(kind::AND, {b, a})}), mk(kind::AND, {a, b})},
      {mk(kind::AND, {a, no(a)}), f},
      {mk(kind::OR, {a, no(a)}), t},
      {mk(kind::AND, {a, a}), a},
      // The term under a double negation is taken as it is.
      {no(no(mk(kind::IMPLIES, {a, b}))), mk(kind::IMPLIES, {a, b})},
      // Atoms, constants and negated atoms are unchanged.
      {ieq, ieq},
      {no(ieq), no(ieq)},
      {t, t},
      {no(a), no(a)},
      {a, a},
  };
  for (const auto& [in, out] : cases)
  {
    EXPECT_EQ(TheoryBoolRewriter::normalizeNnf(d_nm, in), out) << in;
  }
  // The named rule answers the normal form when it differs, else null.
  EXPECT_EQ(d_rew.rewriteViaRule(ProofRewriteRule::MACRO_BOOL_NNF_NORM,
                                 mk(kind::IMPLIES, {a, b})),
            mk(kind::OR, {no(a), b}));
  EXPECT_TRUE(d_rew
                  .rewriteViaRule(ProofRewriteRule::MACRO_BOOL_NNF_NORM,
                                  mk(kind::OR, {no(a), b}))
                  .isNull());
  EXPECT_TRUE(
      d_rew.rewriteViaRule(ProofRewriteRule::DISTINCT_ELIM, a).isNull());
}

TEST_F(TheoryBoolRewriterTest, BitVectorInversionNeverAppliesWithoutInverter)
{
  // Without the bit-vector inverter no equation is solved: the rule gives
  // null on every shape, and the solver answers null.
  TypeNode bv = d_nm->mkBitVectorType(4);
  Node x = d_nm->mkVar("x", bv, true);
  Node s = d_nm->mkVar("s", bv, true);
  Node lit = x.eqNode(s);
  Node n = lit.eqNode(x.eqNode(s));
  EXPECT_TRUE(
      d_rew.rewriteViaRule(ProofRewriteRule::MACRO_BOOL_BV_INVERT_SOLVE, n)
          .isNull());
  EXPECT_TRUE(
      TheoryBoolRewriter::solveBvInversion(d_nm, lit, x, {}, nullptr).isNull());
  // Shapes the rule refuses before solving.
  EXPECT_TRUE(d_rew
                  .rewriteViaRule(ProofRewriteRule::MACRO_BOOL_BV_INVERT_SOLVE,
                                  lit.eqNode(d_a))
                  .isNull());
}

TEST_F(TheoryBoolRewriterTest, NegationNormalFormIsEquivalent)
{
  FormulaGenerator gen(d_nm, 77);
  std::string script = gen.decls();
  size_t queries = 0;
  for (int round = 0; round < 300; ++round)
  {
    Node in = gen.formula(5);
    Node out = TheoryBoolRewriter::normalizeNnf(d_nm, in);
    // No implication or xor remains, and negations sit on atoms; a term
    // under a double negation is kept as it is, so such inputs are only
    // checked for equivalence.
    bool doubleNegation = false;
    std::vector<TNode> walk{in};
    while (!walk.empty())
    {
      TNode n = walk.back();
      walk.pop_back();
      if (n.getKind() == kind::NOT && n[0].getKind() == kind::NOT)
      {
        doubleNegation = true;
      }
      for (TNode ch : n) walk.push_back(ch);
    }
    std::vector<TNode> stack;
    if (!doubleNegation) stack.push_back(out);
    while (!stack.empty())
    {
      TNode n = stack.back();
      stack.pop_back();
      EXPECT_NE(n.getKind(), kind::IMPLIES) << in;
      EXPECT_NE(n.getKind(), kind::XOR) << in;
      if (n.getKind() == kind::NOT)
      {
        Kind k = n[0].getKind();
        EXPECT_TRUE(k != kind::AND && k != kind::OR && k != kind::ITE)
            << out << " from " << in;
        continue;
      }
      for (TNode ch : n) stack.push_back(ch);
    }
    std::ostringstream q;
    q << "(push)\n(assert (distinct " << in << " " << out
      << "))\n(check-sat)\n(pop)\n";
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
    ASSERT_EQ(line, "unsat") << output.substr(0, 2000);
    ++unsat;
  }
  EXPECT_EQ(unsat, queries);
}

TEST(TheoryBoolRewriterProofs, NormalFormStepsAreRecorded)
{
  test::TheoryProofEnv pe(true);
  NodeManager* nm = pe.nm();
  Node a = nm->mkVar("a", nm->booleanType(), true);
  Node b = nm->mkVar("b", nm->booleanType(), true);
  Node imp = nm->mkNode(kind::IMPLIES, a, b);
  Node in = nm->mkNode(kind::AND, imp, a);
  TConvProofGenerator pg(pe.env());
  Node out = TheoryBoolRewriter::normalizeNnf(nm, in, &pg);
  EXPECT_EQ(out, TheoryBoolRewriter::normalizeNnf(nm, in));
  // The implication is rewritten before its parts (pre-order).
  EXPECT_TRUE(pg.hasRewriteStep(imp, 0, true));
  EXPECT_FALSE(pg.hasRewriteStep(a, 0, true));
}

}  // namespace
}  // namespace quzo::internal::theory::booleans
