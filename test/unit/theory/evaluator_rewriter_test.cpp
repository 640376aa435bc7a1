/*
 * The evaluator with a rewriter: terms without a value come back as the
 * rewriter's form of their rebuilt node, and a rebuilt term that the rewriter
 * turns into a constant gets that constant as its value. The theory
 * rewriters here are small stand-ins that fold a few patterns and count
 * their calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "theory/evaluator.h"
#include "theory/evaluator_test_helper.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"

namespace quzo::internal::theory
{
namespace
{

/**
 * Folds (* ... 0 ...) to 0, an ITE with a constant condition to its branch,
 * and bvsub over constants; leaves everything else alone.
 */
class FoldingRewriter : public TheoryRewriter
{
 public:
  FoldingRewriter(NodeManager* nm, size_t& calls)
      : TheoryRewriter(nm), d_calls(calls)
  {
  }

  RewriteResponse postRewrite(TNode n) override
  {
    ++d_calls;
    NodeManager* nm = nodeManager();
    switch (n.getKind())
    {
      case kind::MULT:
        for (TNode c : n)
        {
          if (c.getKind() == kind::CONST_INTEGER &&
              c.getConst<Rational>().isZero())
          {
            return {RewriteStatus::DONE, c};
          }
        }
        break;
      case kind::ITE:
        if (n[0].getKind() == kind::CONST_BOOLEAN)
        {
          return {RewriteStatus::DONE, n[0].getConst<bool>() ? n[1] : n[2]};
        }
        break;
      case kind::BITVECTOR_SUB:
        if (n[0].getKind() == kind::CONST_BITVECTOR &&
            n[1].getKind() == kind::CONST_BITVECTOR)
        {
          return {RewriteStatus::DONE, nm->mkConst(n[0].getConst<BitVector>() -
                                                   n[1].getConst<BitVector>())};
        }
        break;
      default:
        break;
    }
    return {RewriteStatus::DONE, n};
  }

  RewriteResponse preRewrite(TNode n) override
  {
    return {RewriteStatus::DONE, n};
  }

 private:
  size_t& d_calls;
};

class EvaluatorRewriterTest : public ::testing::Test, public test::TermMaker
{
 protected:
  EvaluatorRewriterTest() : d_rewriter(d_nm), d_eval(&d_rewriter)
  {
    for (TheoryId tid = THEORY_BUILTIN; tid < THEORY_SAT_SOLVER; ++tid)
    {
      d_trews.push_back(std::make_unique<FoldingRewriter>(d_nm, d_calls));
      d_rewriter.registerTheoryRewriter(tid, d_trews.back().get());
    }
    d_x = d_nm->mkVar("x", d_nm->integerType(), false);
    d_y = d_nm->mkVar("y", d_nm->integerType(), false);
  }

  size_t d_calls = 0;
  std::vector<std::unique_ptr<FoldingRewriter>> d_trews;
  Rewriter d_rewriter;
  Evaluator d_eval;
  Node d_x, d_y;
};

TEST_F(EvaluatorRewriterTest, TermsWithoutValueComeBackRewritten)
{
  // A free variable stays itself.
  EXPECT_EQ(d_eval.eval(d_x, {}, {}), d_x);
  // A term over it comes back as the rewriter's form.
  Node xp1 = mk(kind::ADD, d_x, num(1));
  EXPECT_EQ(d_eval.eval(xp1, {}, {}), xp1);
  // A variable mapped to a variable gives that variable.
  EXPECT_EQ(d_eval.eval(d_x, {d_x}, {d_y}), d_y);
  EXPECT_EQ(d_eval.eval(xp1, {d_x}, {d_y}), mk(kind::ADD, d_y, num(1)));
  // Children with values are put back as constants.
  Node t = mk(kind::ADD, d_x, mk(kind::ADD, num(1), num(2)));
  EXPECT_EQ(d_eval.eval(t, {}, {}), mk(kind::ADD, d_x, num(3)));
}

TEST_F(EvaluatorRewriterTest, RewrittenConstantsBecomeValues)
{
  // (* x 0) has no value of its own, but the rewriter makes it 0, and the
  // enclosing sum is then evaluated.
  Node t = mk(kind::ADD, mk(kind::MULT, d_x, num(0)), num(1));
  EXPECT_EQ(d_eval.eval(t, {}, {}), num(1));
  // A kind without a rule, over constants, is folded by the rewriter.
  Node sub = mk(kind::BITVECTOR_SUB, bv(2, 1), bv(2, 1));
  EXPECT_EQ(d_eval.eval(sub, {}, {}), bv(2, 0));
  // Above it, the rewritten form is not evaluated again: what the rewriter
  // leaves of the parent is the result.
  Node cmp = mk(kind::BITVECTOR_ULT, sub, bv(2, 1));
  EXPECT_EQ(d_eval.eval(cmp, {}, {}),
            mk(kind::BITVECTOR_ULT, bv(2, 0), bv(2, 1)));
  // An argument without a value is never skipped by the rules; the rebuilt
  // term is rewritten, here to a constant.
  Node ite =
      mk(kind::ITE, tt(), num(1), mk(kind::INTS_DIVISION, num(1), num(0)));
  EXPECT_EQ(d_eval.eval(ite, {}, {}), num(1));
  Node sum = mk(kind::ADD, ite, num(1));
  EXPECT_EQ(d_eval.eval(sum, {}, {}), num(2));
  // A partial division by zero stays as rebuilt and rewritten.
  Node div = mk(kind::INTS_DIVISION, mk(kind::ADD, num(2), num(3)), num(0));
  EXPECT_EQ(d_eval.eval(div, {}, {}), mk(kind::INTS_DIVISION, num(5), num(0)));
  // So does a large product whose rewrite is put off until the sum above
  // asks for its value.
  std::vector<Node> terms;
  for (int i = 0; i < 1000; ++i)
  {
    terms.push_back(d_nm->mkVar("v" + std::to_string(i), d_nm->integerType(),
                                false));
  }
  Node large = mk(kind::MULT, d_nm->mkNode(kind::ADD, terms), num(0));
  EXPECT_EQ(d_eval.eval(mk(kind::ADD, large, num(1)), {}, {}), num(1));
}

TEST_F(EvaluatorRewriterTest, ConstantResultsAreRewrittenToo)
{
  Node t = mk(kind::ADD, num(1), num(2));
  size_t before = d_calls;
  EXPECT_EQ(d_eval.eval(t, {}, {}), num(3));
  // The constant result is a leaf: the rewriter returns it untouched.
  EXPECT_EQ(d_calls, before);
  // Pre-evaluated subterms without value are rewritten as well.
  Node f = d_nm->mkVar(
      "f", d_nm->mkFunctionType(d_nm->integerType(), d_nm->integerType()),
      false);
  Node fx = mk(kind::APPLY_UF, f, d_x);
  std::unordered_map<Node, Node> visited{{fx, mk(kind::MULT, d_y, num(0))}};
  EXPECT_EQ(d_eval.eval(mk(kind::ADD, fx, num(4)), {}, {}, visited), num(4));
}

TEST_F(EvaluatorRewriterTest, ApplicationOfAVariableMappedToALambda)
{
  Node f = d_nm->mkVar(
      "g", d_nm->mkFunctionType(d_nm->integerType(), d_nm->integerType()),
      false);
  Node b = NodeManager::mkBoundVar("b", d_nm->integerType());
  Node lambda =
      mk(kind::LAMBDA, mk(kind::BOUND_VAR_LIST, b), mk(kind::ADD, b, num(1)));
  Node app = mk(kind::APPLY_UF, f, mk(kind::ADD, num(2), num(3)));
  // The node form is the lambda applied to the argument's constant, as the
  // rewriter leaves it.
  Node r = d_eval.eval(app, {f}, {lambda});
  EXPECT_EQ(r, mk(kind::APPLY_UF, lambda, num(5)));
  // Without a rewriter the application has no value.
  Evaluator plain(nullptr);
  EXPECT_TRUE(plain.eval(app, {f}, {lambda}).isNull());
}

}  // namespace
}  // namespace quzo::internal::theory
