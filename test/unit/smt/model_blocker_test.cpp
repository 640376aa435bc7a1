/*
 * The model blocker in both ways: literals that justify the assertions in
 * the model, reduced by the equalities among them; and values of chosen
 * terms. The printed line on the tag "block-model" and the returned
 * negation.
 */
#include "smt/model_blocker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "interface/quzo_types.h"
#include "options/options_by_name.h"
#include "smt/smt_harness.h"
#include "smt/stream_capture.h"
#include "theory/rewriter.h"
#include "theory/theory_model.h"

namespace quzo::internal::test
{
namespace
{

using modes::BlockModelsMode;

class ModelBlockerTest : public ::testing::Test
{
 protected:
  ModelBlockerTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    for (const char* n : {"a", "b", "c"})
    {
      d_c.push_back(d_nm->mkVar(n, d_u, true));
    }
    TypeNode b = d_nm->booleanType();
    d_p = d_nm->mkVar("p", b, true);
    d_q = d_nm->mkVar("q", b, true);
    d_r = d_nm->mkVar("r", b, true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(d_u, d_u), true);
  }
  Node app(const Node& fn, const Node& t)
  {
    return d_nm->mkNode(kind::APPLY_UF, fn, t);
  }
  /** Solves the assertions (sat expected) and blocks the model. */
  Node block(const std::vector<Node>& as, BlockModelsMode mode,
             const std::vector<Node>& exprs, std::string* printed = nullptr)
  {
    SmtHarness h("QF_UF",
                 [](Options& o) { options::set(o, "output", "block-model"); });
    for (const Node& a : as) h.assertFormula(a);
    EXPECT_EQ(h.check().getStatus(), Result::SAT);
    smt::ModelBlocker mb(h.env());
    StreamCapture out(std::cout);
    Node res = mb.makeBlocker(as, h.model(), mode, exprs);
    if (printed != nullptr) *printed = out.str();
    return res;
  }
  Node notOf(const Node& n)
  {
    NodeBuilder nb(d_nm, kind::NOT);
    nb << n;
    return nb.constructNode();
  }

  NodeManager* d_nm;
  TypeNode d_u;
  std::vector<Node> d_c;
  Node d_p, d_q, d_r, d_f, d_g;
};

TEST_F(ModelBlockerTest, TopLevelLiteralsArePrintedButNotBlocked)
{
  std::string printed;
  Node res = block({d_p, d_c[0].eqNode(d_c[1]).notNode()},
                   BlockModelsMode::LITERALS, {}, &printed);
  EXPECT_EQ(res, notOf(d_nm->mkConst(true)));
  EXPECT_EQ(printed, "(block-model (and p (not (= a b))))\n");
}

TEST_F(ModelBlockerTest, ADisjunctionIsJustifiedByItsTrueDisjunct)
{
  // q is true in the model (forced), so it justifies (or q r).
  std::string printed;
  Node res = block({d_p.andNode(d_q.orNode(d_r)), d_q},
                   BlockModelsMode::LITERALS, {}, &printed);
  // p and q are top-level literals: the printed line has them, the result
  // does not.
  EXPECT_NE(printed.find("p"), std::string::npos);
  EXPECT_NE(printed.find("q"), std::string::npos);
  EXPECT_EQ(res, notOf(d_nm->mkConst(true)));
  // Without q at the top level, q itself is blocked.
  Node res2 = block({d_p.andNode(d_q.orNode(d_r)), d_r.notNode()},
                    BlockModelsMode::LITERALS, {});
  EXPECT_EQ(res2, notOf(d_q));
}

TEST_F(ModelBlockerTest, NegatedDisjunctionsAndDoubleNegations)
{
  Node res = block({d_p.orNode(d_q).notNode(), d_r.notNode().notNode()},
                   BlockModelsMode::LITERALS, {});
  // r is a top-level literal after the double negation; the negated
  // disjuncts are walked last first.
  EXPECT_EQ(res, notOf(d_q.notNode().andNode(d_p.notNode())));
}

TEST_F(ModelBlockerTest, EqualitiesSubstituteAwayImpliedLiterals)
{
  Node fc = app(d_f, d_c[2]);
  Node l1 = d_c[0].eqNode(fc);
  Node l2 = app(d_g, d_c[0]).eqNode(app(d_g, fc));
  std::string printed;
  Node res = block({l1.andNode(l2).orNode(d_p), d_p.notNode()},
                   BlockModelsMode::LITERALS, {}, &printed);
  // The second equality follows from the first under a -> f(c).
  ASSERT_EQ(res.getKind(), kind::NOT);
  Node blocked = res[0];
  EXPECT_EQ(blocked.getKind(), kind::EQUAL) << blocked;
  EXPECT_TRUE(expr::hasSubterm(blocked, d_c[0])) << blocked;
  EXPECT_FALSE(expr::hasSubterm(blocked, d_g)) << blocked;
  EXPECT_NE(printed.find("(not p)"), std::string::npos) << printed;
}

TEST_F(ModelBlockerTest, ValuesOfTerms)
{
  // a = b and b != c in every model: blocking their values.
  std::vector<Node> as{d_c[0].eqNode(d_c[1]), d_c[1].eqNode(d_c[2]).notNode(),
                       d_p};
  Node res = block(as, BlockModelsMode::VALUES, {d_c[0], d_c[1], d_c[2], d_p});
  Node ab = d_c[0].eqNode(d_c[1]);
  Node ac = d_c[0].eqNode(d_c[2]).notNode();
  Node bc = d_c[1].eqNode(d_c[2]).notNode();
  Node pv = d_p.eqNode(d_nm->mkConst(true));
  EXPECT_EQ(res, notOf(d_nm->mkNode(kind::AND, {pv, ab, ac, bc})));
  // Without terms: the free symbols, functions left out.
  Node fa = app(d_f, d_c[0]);
  Node res2 =
      block({fa.eqNode(d_c[1]), d_p}, BlockModelsMode::VALUES, {});
  EXPECT_FALSE(expr::hasSubterm(res2, d_f)) << res2;
  EXPECT_TRUE(expr::hasSubterm(res2, d_c[0])) << res2;
  EXPECT_TRUE(expr::hasSubterm(res2, d_p)) << res2;
}

TEST_F(ModelBlockerTest, BlockingLiteralsHoldInTheModelAndImplyTheAssertions)
{
  QUZO_NEED_Z3();
  Z3Oracle z3;
  std::vector<std::string> scripts;
  for (uint32_t seed = 0; seed < 40; ++seed)
  {
    RandomUf gen(d_nm, 500 + seed);
    // Disjunctions only at the top, so no assertion is a top-level literal
    // and the blocked conjunction is all of what justifies the model.
    std::vector<Node> as;
    for (int i = 0; i < 3; ++i)
    {
      std::vector<Node> fs = gen.formulas(2, 4, 2);
      as.push_back(fs[0].orNode(fs[1]));
    }
    SmtHarness h;
    for (const Node& a : as) h.assertFormula(a);
    if (h.check().getStatus() != Result::SAT) continue;
    for (BlockModelsMode mode :
         {BlockModelsMode::LITERALS, BlockModelsMode::VALUES})
    {
      smt::ModelBlocker mb(h.env());
      Node b = mb.makeBlocker(as, h.model(), mode, {});
      ASSERT_EQ(b.getKind(), kind::NOT);
      // The model is excluded.
      EXPECT_EQ(h.model()->getValue(h.env().getRewriter()->rewrite(b)),
                d_nm->mkConst(false))
          << b;
      if (mode == BlockModelsMode::LITERALS)
      {
        std::stringstream ss;
        ss << gen.declarations() << "(assert " << b[0] << ")\n(assert (not "
           << d_nm->mkAnd(as) << "))\n(check-sat)\n";
        scripts.push_back(ss.str());
        z3.add(ss.str());
      }
    }
  }
  ASSERT_GT(scripts.size(), 10u);
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (size_t i = 0; i < scripts.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "unsat") << scripts[i];
  }
}

}  // namespace
}  // namespace quzo::internal::test
