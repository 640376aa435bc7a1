/*
 * Deep chains through the rewriter and the evaluator, each on a 1 MiB stack
 * in a child process whose limit of processor time a cost that grows with
 * the square of the depth exceeds many times over: applied lambdas nested
 * 20,000 deep, each binding the variable that the one around it binds, and
 * AND chains of 50,000 atoms, all free or every other one given a value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cpu_limit.h"
#include "common/small_stack.h"
#include "theory/evaluator.h"
#include "theory/rewrite_proof_env.h"

namespace quzo::internal::test
{
namespace
{

/** A rewrite that costs the square of these depths takes minutes. */
constexpr unsigned kCpuSeconds = 20;

/**
 * (lambda v. (lambda v. ... ((lambda v. v) v) ... v) v) p, 20,000 deep:
 * each level's reduction renames the binders below it away from v and
 * substitutes p.
 */
void reduceNestedLambdas()
{
  RewriteProofEnv te(false);
  NodeManager* nm = te.nm();
  TypeNode u = nm->mkSort("U");
  Node v = nm->mkBoundVar("v", u);
  Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, v);
  Node body = v;
  for (int i = 0; i < 20000; ++i)
  {
    body = nm->mkNode(kind::APPLY_UF, nm->mkNode(kind::LAMBDA, bvl, body), v);
  }
  Node p = nm->mkVar("p", u, true);
  Node top = nm->mkNode(kind::APPLY_UF, nm->mkNode(kind::LAMBDA, bvl, body), p);
  EXPECT_EQ(te.rewriter()->rewrite(top), p);
  // Under a function symbol the chain reduces alike, through the rewrite of
  // the symbol's argument.
  Node f = nm->mkVar("f", nm->mkFunctionType(u, u), true);
  EXPECT_EQ(te.rewriter()->rewrite(nm->mkNode(kind::APPLY_UF, f, top)),
            nm->mkNode(kind::APPLY_UF, f, p));
}

/**
 * (and a_50000 (and a_49999 ... (and a_1 a_0))), every other atom given
 * true when halfGiven: every level is partly evaluated, and the result is
 * the rewriter's form of the term with the values put in.
 */
void evaluateAndChain(bool halfGiven)
{
  RewriteProofEnv te(false);
  NodeManager* nm = te.nm();
  std::vector<Node> args, vals;
  Node a0 = te.boolVar("a0");
  Node t = a0;
  for (int i = 1; i <= 50000; ++i)
  {
    Node a = te.boolVar("a" + std::to_string(i));
    t = nm->mkNode(kind::AND, a, t);
    if (halfGiven && i % 2 == 0)
    {
      args.push_back(a);
      vals.push_back(nm->mkConst(true));
    }
  }
  theory::Evaluator ev(te.rewriter());
  Node r = ev.eval(t, args, vals);
  EXPECT_EQ(r, te.rewriter()->rewrite(
                   t.substitute(args.begin(), args.end(), vals.begin())));
  EXPECT_EQ(r.getKind(), kind::AND);
  EXPECT_EQ(r.getNumChildren(), halfGiven ? 25001u : 50001u);
  // A false atom at the bottom makes every level false.
  args.push_back(a0);
  vals.push_back(nm->mkConst(false));
  EXPECT_EQ(ev.eval(t, args, vals), nm->mkConst(false));
}

TEST(DeepChains, NestedAppliedLambdasReduceToTheirArgument)
{
  auto onSmallStack = []() { runWithStack(kJvmStack, reduceNestedLambdas); };
  EXPECT_TRUE(finishesInChild(kCpuSeconds, onSmallStack));
}

TEST(DeepChains, AndChainsOverFreeAtomsEvaluateToTheirRewrite)
{
  for (bool halfGiven : {false, true})
  {
    auto onSmallStack = [halfGiven]() {
      runWithStack(kJvmStack, [halfGiven]() { evaluateAndChain(halfGiven); });
    };
    EXPECT_TRUE(finishesInChild(kCpuSeconds, onSmallStack)) << halfGiven;
  }
}

}  // namespace
}  // namespace quzo::internal::test
