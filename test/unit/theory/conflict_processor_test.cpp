/*
 * The conflict processor: the cases of minimisation, its statistics, the
 * refused extended mode, and the lemmas of random QF_UF problems, each
 * processed lemma proven valid and implied by the original by z3.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "common/random_formula.h"
#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "expr/plugin.h"
#include "smt/solver_engine.h"
#include "support/exception.h"
#include "theory/conflict_processor.h"
#include "theory/engine_test_helper.h"
#include "theory/rewriter.h"
#include "util/rational.h"

namespace quzo::internal::theory::test
{
namespace
{

class ConflictProcessorTest : public ::testing::Test
{
 protected:
  ConflictProcessorTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_int(d_nm->integerType()),
        d_x(var("x", d_int)),
        d_y(var("y", d_int)),
        d_a(d_nm->mkConstInt(Rational(1))),
        d_b(d_nm->mkConstInt(Rational(2))),
        d_P(var("P", d_nm->booleanType())),
        d_Q(var("Q", d_nm->booleanType())),
        d_f(var("f", d_nm->mkFunctionType(d_int, d_int))),
        d_g(var("g", d_nm->mkFunctionType(d_int, d_int))),
        d_p(var("p", d_nm->mkFunctionType(d_int, d_nm->booleanType())))
  {
  }
  Node var(const std::string& n, const TypeNode& t)
  {
    return d_nm->mkVar(n, t, true);
  }
  Node app(const Node& f, const Node& x)
  {
    return d_nm->mkNode(kind::APPLY_UF, f, x);
  }
  Node neq(const Node& l, const Node& r) { return l.eqNode(r).notNode(); }
  Node mkOr(std::vector<Node> lits) { return d_nm->mkOr(lits); }

  NodeManager* d_nm;
  TypeNode d_int;
  Node d_x, d_y, d_a, d_b, d_P, d_Q, d_f, d_g, d_p;
};

/** The disjuncts of a clause as a sorted list. */
std::vector<Node> disjuncts(const Node& c)
{
  std::vector<Node> out;
  if (c.getKind() == kind::OR)
  {
    out.assign(c.begin(), c.end());
  }
  else
  {
    out.push_back(c);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ConflictProcessorTest, MinimisationCases)
{
  EngineHarness h("QF_UFLIA", {});
  Rewriter* rw = h.env().getRewriter();
  Node fx = app(d_f, d_x), fa = app(d_f, d_a);
  Node gx = app(d_g, d_x), ga = app(d_g, d_a);
  Node px = app(d_p, d_x), pa = app(d_p, d_a), py = app(d_p, d_y);
  Node fxfa = fx.eqNode(fa);
  Node both = fxfa.andNode(gx.eqNode(ga));
  struct Case
  {
    const char* name;
    Node lemma;
    /** Null: the lemma stays. */
    Node expected;
  };
  const Case cases[] = {
      {"no disequality of a variable", d_P.orNode(d_Q), Node()},
      {"already minimal", neq(d_x, d_a).orNode(fxfa), Node()},
      {"an unneeded disequality goes",
       mkOr({neq(d_x, d_a), neq(d_y, d_b), fxfa}), mkOr({neq(d_x, d_a), fxfa})},
      {"the true literal stays alone", mkOr({neq(d_x, d_a), d_P, fxfa}),
       mkOr({neq(d_x, d_a), fxfa})},
      {"a false literal goes", mkOr({neq(d_x, d_a), d_x.eqNode(d_b), d_Q}),
       mkOr({neq(d_x, d_a), d_Q})},
      {"every target false", neq(d_x, d_a).orNode(d_x.eqNode(d_b)),
       mkOr({neq(d_x, d_a), d_nm->mkConst(false)})},
      {"a complementary pair", mkOr({neq(d_x, d_a), px, pa.notNode(), d_Q}),
       mkOr({neq(d_x, d_a), pa.notNode(), px})},
      {"a true conjunction", mkOr({neq(d_x, d_a), d_P, both}),
       mkOr({neq(d_x, d_a), both})},
      {"the occurs check refuses", neq(d_x, app(d_f, d_x)).orNode(d_P), Node()},
      {"a chain of substitutions is needed whole",
       d_nm->mkNode(kind::IMPLIES,
                    d_y.eqNode(d_a).andNode(d_x.eqNode(app(d_f, d_y))),
                    d_x.eqNode(fa)),
       Node()},
      {"two variables", mkOr({neq(d_x, d_y), px, py.notNode(), d_Q}),
       mkOr({neq(d_x, d_y), px, py.notNode()})},
  };
  for (const Case& c : cases)
  {
    ConflictProcessor cp(h.env(), false);
    Node lemma = rw->rewrite(c.lemma);
    TrustNode res = cp.processLemma(TrustNode::mkTrustLemma(lemma));
    if (c.expected.isNull())
    {
      EXPECT_TRUE(res.isNull()) << c.name << ": " << res.getProven();
      continue;
    }
    ASSERT_FALSE(res.isNull()) << c.name;
    EXPECT_EQ(res.getGenerator(), nullptr);
    Node got = res.getProven();
    std::vector<Node> expected = disjuncts(c.expected);
    std::vector<Node> gotList = disjuncts(got);
    // Equalities are compared in rewritten form.
    for (Node& n : expected) n = rw->rewrite(n);
    for (Node& n : gotList) n = rw->rewrite(n);
    std::sort(expected.begin(), expected.end());
    std::sort(gotList.begin(), gotList.end());
    EXPECT_EQ(gotList, expected) << c.name << ": " << got;
    // The disequalities come first.
    EXPECT_EQ(got[0].getKind(), kind::NOT) << c.name;
    // Nothing carries over between calls.
    TrustNode again = cp.processLemma(TrustNode::mkTrustLemma(lemma));
    EXPECT_EQ(again.getProven(), got) << c.name;
  }
}

TEST_F(ConflictProcessorTest, RepeatedLiteralKeepsThreeDisjuncts)
{
  EngineHarness h("QF_UFLIA", {});
  Node px = app(d_p, d_x), pa = app(d_p, d_a);
  ConflictProcessor cp(h.env(), false);
  TrustNode res = cp.processLemma(TrustNode::mkTrustLemma(
      h.env().getRewriter()->rewrite(mkOr({neq(d_x, d_a), px, pa, d_Q}))));
  ASSERT_FALSE(res.isNull());
  Node got = res.getProven();
  ASSERT_EQ(got.getNumChildren(), 3u);
  EXPECT_EQ(got[0].getKind(), kind::NOT);
  // One of p(x) and p(a) remains, with Q.
  std::vector<Node> rest{got[1], got[2]};
  EXPECT_NE(std::find(rest.begin(), rest.end(), d_Q), rest.end());
}

TEST_F(ConflictProcessorTest, StatisticsAndTheExtendedMode)
{
  EngineHarness h("QF_UFLIA", {});
  ConflictProcessor cp(h.env(), false);
  Node fx = app(d_f, d_x), fa = app(d_f, d_a);
  cp.processLemma(TrustNode::mkTrustLemma(d_P.orNode(d_Q)));
  cp.processLemma(TrustNode::mkTrustLemma(neq(d_x, d_a).orNode(fx.eqNode(fa))));
  cp.processLemma(
      TrustNode::mkTrustLemma(mkOr({neq(d_x, d_a), d_P, fx.eqNode(fa)})));
  EXPECT_EQ(h.stat("ConflictProcessor::init_lemmas"), 3);
  EXPECT_EQ(h.stat("ConflictProcessor::lemmas"), 2);
  EXPECT_EQ(h.stat("ConflictProcessor::min_lemmas"), 1);
  EXPECT_THROW(ConflictProcessor(h.env(), true), Exception);
}

/** Records the theory lemmas of a search. */
class LemmaRecorder : public Plugin
{
 public:
  LemmaRecorder() : Plugin(NodeManager::currentNodeManager()) {}
  std::vector<Node> check() override { return {}; }
  void notifySatClause(const Node&) override {}
  void notifyTheoryLemma(const Node& lem) override { d_lemmas.push_back(lem); }
  std::string getName() override { return "recorder"; }
  std::vector<Node> d_lemmas;
};

// The lemmas of random QF_UF searches, processed: z3 proves each result
// valid and implied by its original.
TEST_F(ConflictProcessorTest, ProcessedLemmasAreValidAndImplied)
{
  QUZO_NEED_Z3();
  EngineHarness h("QF_UF", {});
  ConflictProcessor cp(h.env(), false);
  quzo::internal::test::Z3Oracle z3;
  size_t changed = 0;
  size_t total = 0;
  for (uint32_t seed = 0; seed < 400; ++seed)
  {
    quzo::internal::test::RandomUf gen(d_nm, 900 + seed);
    LemmaRecorder rec;
    SolverEngine se;
    se.setLogic("QF_UF");
    // Without simplification, equalities reach the UF theory.
    se.setOption("simplification", "none");
    se.addPlugin(&rec);
    // Random clauses over atoms without if-then-elses (so that lemmas
    // mention no skolem), enough of them for many theory conflicts.
    // A small universe of terms, so that equalities interact.
    std::vector<Node> syms = gen.symbols();
    Node f = syms[7];
    std::vector<Node> terms(syms.begin(), syms.begin() + 4);
    for (size_t i = 0; i < 4; ++i)
    {
      terms.push_back(d_nm->mkNode(kind::APPLY_UF, f, syms[i]));
    }
    std::vector<Node> atoms;
    while (atoms.size() < 12)
    {
      Node l = terms[gen.pick(terms.size())];
      Node r = terms[gen.pick(terms.size())];
      if (l != r) atoms.push_back(l.eqNode(r));
    }
    for (size_t i = 0; i < 40; ++i)
    {
      std::vector<Node> lits;
      for (size_t j = 0; j < 3; ++j)
      {
        Node a = atoms[gen.pick(atoms.size())];
        lits.push_back(gen.pick(2) == 0 ? a : a.notNode());
      }
      se.assertFormula(d_nm->mkOr(lits));
    }
    se.checkSat();
    total += rec.d_lemmas.size();
    for (const Node& lem : rec.d_lemmas)
    {
      TrustNode res = cp.processLemma(TrustNode::mkTrustLemma(lem));
      if (res.isNull()) continue;
      ++changed;
      std::stringstream s;
      s << gen.declarations() << "(push 1)\n(assert (not " << res.getProven()
        << "))\n(check-sat)\n(pop 1)\n(assert " << lem << ")\n(assert (not "
        << res.getProven() << "))\n(check-sat)\n";
      z3.add(s.str());
    }
  }
  // Explanations are mostly minimal already; some are not.
  ASSERT_GT(total, 300u);
  ASSERT_GE(changed, 5u);
  ASSERT_TRUE(z3.run());
  ASSERT_EQ(z3.errors(), "");
  for (size_t i = 0; i < z3.size(); ++i)
  {
    EXPECT_EQ(z3.answers(i), (std::vector<std::string>{"unsat", "unsat"}))
        << "lemma " << i;
  }
}

}  // namespace
}  // namespace quzo::internal::theory::test
