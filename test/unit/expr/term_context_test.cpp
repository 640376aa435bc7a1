/* Term contexts, terms with context values, hash nodes and the stack. */
#include "expr/term_context.h"

#include <gtest/gtest.h>

#include <map>

#include "expr/node_manager.h"
#include "expr/term_context_node.h"
#include "expr/term_context_stack.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

class TermContextTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    TypeNode b = d_nm->booleanType();
    TypeNode i = d_nm->integerType();
    d_p = d_nm->mkVar("p", b, false);
    d_q = d_nm->mkVar("q", b, false);
    d_x = d_nm->mkVar("x", i, false);
    d_y = d_nm->mkVar("y", i, false);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(i, i), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(i, i), false);
  }

  /**
   * The value of every position reached from root, keyed by the path of
   * child indices, computed with the context's stack.
   */
  std::map<std::vector<size_t>, uint32_t> values(const TermContext& ctx,
                                                 Node root)
  {
    std::map<std::vector<size_t>, uint32_t> out;
    std::vector<std::pair<TermContextNode, std::vector<size_t>>> todo{
        {TermContextNode(root, &ctx), {}}};
    while (!todo.empty())
    {
      auto [n, path] = todo.back();
      todo.pop_back();
      out[path] = n.getContextValue();
      for (size_t i = 0; i < n.getNumChildren(); ++i)
      {
        std::vector<size_t> p = path;
        p.push_back(i);
        todo.emplace_back(n.getChild(i), p);
      }
    }
    return out;
  }

  Node app(Node f, Node a) { return d_nm->mkNode(kind::APPLY_UF, {f, a}); }

  NodeManager* d_nm;
  Node d_p, d_q, d_x, d_y, d_f, d_g;
};

TEST_F(TermContextTest, Polarity)
{
  PolarityTermContext ctx;
  Node atom = d_nm->mkNode(kind::GEQ, d_x, d_y);
  Node notp = d_nm->mkNode(kind::NOT, d_p);
  // (and (not p) (not (not q)) (=> p q) (ite p q p) (= p q) (xor p q))
  Node t = d_nm->mkNode(
      kind::AND,
      {notp, d_nm->mkNode(kind::NOT, d_nm->mkNode(kind::NOT, d_q)),
       d_nm->mkNode(kind::IMPLIES, d_p, d_q),
       d_nm->mkNode(kind::ITE, d_nm->mkNode(kind::NOT, d_p), d_q, atom),
       d_nm->mkNode(kind::EQUAL, d_p, d_q), d_nm->mkNode(kind::XOR, d_p, d_q)});
  auto v = values(ctx, t);
  EXPECT_EQ(v[{}], 2u);
  EXPECT_EQ((v[{0}]), 2u);
  EXPECT_EQ((v[{0, 0}]), 1u);
  EXPECT_EQ((v[{1, 0, 0}]), 2u);
  EXPECT_EQ((v[{2, 0}]), 1u);
  EXPECT_EQ((v[{2, 1}]), 2u);
  // The condition of an ITE and all below it have no polarity.
  EXPECT_EQ((v[{3, 0}]), 0u);
  EXPECT_EQ((v[{3, 0, 0}]), 0u);
  EXPECT_EQ((v[{3, 1}]), 2u);
  EXPECT_EQ((v[{3, 2}]), 2u);
  EXPECT_EQ((v[{4, 0}]), 0u);
  EXPECT_EQ((v[{5, 1}]), 0u);

  // The body of a FORALL keeps the value, its variable list gets 0.
  Node bx = NodeManager::mkBoundVar("b", d_nm->integerType());
  Node q = d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, bx),
                        d_nm->mkNode(kind::GEQ, bx, d_x));
  auto w = values(ctx, d_nm->mkNode(kind::NOT, q));
  EXPECT_EQ((w[{0, 0}]), 0u);
  EXPECT_EQ((w[{0, 1}]), 1u);

  bool has, pol;
  PolarityTermContext::splitValue(PolarityTermContext::makeValue(true, false),
                                  has, pol);
  EXPECT_TRUE(has);
  EXPECT_FALSE(pol);
  EXPECT_EQ(PolarityTermContext::makeValue(false, true), 0u);
}

TEST_F(TermContextTest, RemovalOfTermFormulas)
{
  RtfTermContext ctx;
  Node bx = NodeManager::mkBoundVar("b", d_nm->integerType());
  Node ite = d_nm->mkNode(kind::ITE, d_p, d_x, d_y);
  // (forall ((b Int)) (= (f (ite p x y)) b))
  Node eq = d_nm->mkNode(kind::EQUAL, app(d_f, ite), bx);
  Node q =
      d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, bx), eq);
  auto v = values(
      ctx, d_nm->mkNode(kind::AND, q, d_nm->mkNode(kind::EQUAL, d_x, d_y)));
  EXPECT_EQ(v[{}], 0u);
  // The sides of a top-level equality stay at 0.
  EXPECT_EQ((v[{1, 0}]), 0u);
  // Under the binder: bit 0; inside the application: bit 1 as well.
  EXPECT_EQ((v[{0, 1}]), 1u);
  EXPECT_EQ((v[{0, 1, 0}]), 1u);
  EXPECT_EQ((v[{0, 1, 0, 0}]), 3u);
  // The branches of an ITE in a term position keep bit 1.
  EXPECT_EQ((v[{0, 1, 0, 0, 1}]), 3u);
  // The children of DISTINCT are term positions.
  auto d = values(ctx, d_nm->mkNode(kind::DISTINCT, d_x, d_y));
  EXPECT_EQ((d[{0}]), 2u);
  EXPECT_FALSE(RtfTermContext::childrenAreTerms(ite));
  EXPECT_TRUE(RtfTermContext::childrenAreTerms(app(d_f, d_x)));

  bool inQuant, inTerm;
  RtfTermContext::splitValue(RtfTermContext::makeValue(true, true), inQuant,
                             inTerm);
  EXPECT_TRUE(inQuant && inTerm);
  RtfTermContext::splitValue(2, inQuant, inTerm);
  EXPECT_FALSE(inQuant);
  EXPECT_TRUE(inTerm);
}

TEST_F(TermContextTest, InQuantifierSkeletonAndWithinKind)
{
  Node bx = NodeManager::mkBoundVar("b", d_nm->integerType());
  Node q = d_nm->mkNode(kind::EXISTS, d_nm->mkNode(kind::BOUND_VAR_LIST, bx),
                        d_nm->mkNode(kind::GEQ, bx, d_x));
  InQuantTermContext inq;
  auto v = values(inq, d_nm->mkNode(kind::OR, d_p, q));
  EXPECT_EQ((v[{0}]), 0u);
  EXPECT_EQ((v[{1}]), 0u);
  EXPECT_EQ((v[{1, 1}]), 1u);
  EXPECT_EQ((v[{1, 1, 0}]), 1u);
  EXPECT_TRUE(InQuantTermContext::isInQuantifier(1));

  BoolSkeletonTermContext skel;
  Node fx = app(d_f, d_x);
  Node pfx = d_nm->mkNode(kind::EQUAL, fx, d_y);
  auto s = values(skel, d_nm->mkNode(kind::AND, d_p,
                                     d_nm->mkNode(kind::EQUAL, d_q, d_p), pfx));
  EXPECT_EQ((s[{0}]), 0u);
  EXPECT_EQ((s[{1, 0}]), 0u);
  EXPECT_EQ((s[{2}]), 0u);
  EXPECT_EQ((s[{2, 0}]), 1u);
  EXPECT_EQ((s[{2, 0, 0}]), 1u);

  WithinKindTermContext within(kind::APPLY_UF);
  auto k = values(within, app(d_f, app(d_g, d_x)));
  EXPECT_EQ(k[{}], 0u);
  EXPECT_EQ((k[{0}]), 1u);
  EXPECT_EQ((k[{0, 0}]), 1u);
}

TEST_F(TermContextTest, HashNodes)
{
  Node h0 = TermContextNode::makeHashNode(d_x, 0);
  Node h1 = TermContextNode::makeHashNode(d_x, 1);
  EXPECT_NE(h0, h1);
  uint32_t val = 7;
  EXPECT_EQ(TermContextNode::splitHashNode(h1, val), d_x);
  EXPECT_EQ(val, 1u);
  EXPECT_EQ(TermContextNode::splitHashNode(h0, val), d_x);
  EXPECT_EQ(val, 0u);
  EXPECT_EQ(TermContextNode(d_x, 3, nullptr).getHashNode(),
            TermContextNode::makeHashNode(d_x, 3));

  // Malformed keys give the null term and leave the value alone.
  val = 9;
  Node one = d_nm->mkConstInt(Rational(1));
  Node big = d_nm->mkConstInt(Rational(Integer("4294967296")));
  const Node bad[] = {
      d_nm->mkNode(kind::SEXPR, {d_x, one, one}),
      d_nm->mkNode(kind::SEXPR, d_x, d_y),
      d_nm->mkNode(kind::SEXPR, d_x, big),
      d_nm->mkNode(kind::SEXPR, d_x, d_nm->mkConstInt(Rational(-1))),
      d_nm->mkNode(kind::SEXPR, d_x, d_nm->mkConstReal(Rational(1, 2))),
      d_nm->mkNode(kind::ADD, d_x, one),
      d_x,
  };
  for (const Node& b : bad)
  {
    SCOPED_TRACE(b.toString());
    EXPECT_TRUE(TermContextNode::splitHashNode(b, val).isNull());
    EXPECT_EQ(val, 9u);
  }
  EXPECT_EQ(TermContextNode::splitHashNode(
                TermContextNode::makeHashNode(d_x, 4294967295u), val),
            d_x);
  EXPECT_EQ(val, 4294967295u);
}

TEST_F(TermContextTest, Stack)
{
  PolarityTermContext ctx;
  TCtxStack stack(&ctx);
  EXPECT_TRUE(stack.empty());
  Node t = d_nm->mkNode(kind::IMPLIES, d_p, d_q);
  stack.pushInitial(t);
  EXPECT_EQ(stack.getCurrent(), std::make_pair(t, uint32_t{2}));
  stack.pop();
  stack.pushChildren(t, 2);
  ASSERT_EQ(stack.size(), 2u);
  // The last child ends on top.
  EXPECT_EQ(stack.getCurrent(), std::make_pair(d_q, uint32_t{2}));
  stack.pop();
  TermContextNode n = stack.getCurrentNode();
  EXPECT_EQ(n.getNode(), d_p);
  EXPECT_EQ(n.getContextValue(), 1u);
  EXPECT_EQ(n.getTermContext(), &ctx);
  stack.clear();
  EXPECT_TRUE(stack.empty());

  // Operators: of a parameterised kind, and of an operator kind.
  Node fx = app(d_f, d_x);
  stack.pushOp(fx, 1);
  EXPECT_EQ(stack.getCurrent(), std::make_pair(d_f, uint32_t{1}));
  stack.pushOp(t, 2);
  EXPECT_EQ(stack.getCurrent().first, d_nm->operatorOf(kind::IMPLIES));
  stack.pushChildren(d_x, 0);
  EXPECT_EQ(stack.size(), 2u);
  stack.push(d_y, 5);
  EXPECT_EQ(stack.getCurrent(), std::make_pair(d_y, uint32_t{5}));
}

}  // namespace
}  // namespace quzo::internal
