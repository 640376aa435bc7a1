/* The rewrite rules of the Boolean theory. */
#include "theory/booleans/theory_bool_rewriter.h"

#include <unordered_set>
#include <vector>

#include "expr/metakind.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"

namespace quzo::internal::theory::booleans
{

namespace
{

/** x has kind NOT and its child is y. */
bool isNotOf(TNode x, TNode y)
{
  return x.getKind() == kind::NOT && x[0] == y;
}

}  // namespace

TheoryBoolRewriter::TheoryBoolRewriter(NodeManager* nm)
    : TheoryRewriter(nm), d_true(nm->mkConst(true)), d_false(nm->mkConst(false))
{
  registerProofRewriteRule(ProofRewriteRule::MACRO_BOOL_NNF_NORM,
                           TheoryRewriteCtx::POST_DSL);
  registerProofRewriteRule(ProofRewriteRule::MACRO_BOOL_BV_INVERT_SOLVE,
                           TheoryRewriteCtx::POST_DSL);
}

RewriteResponse TheoryBoolRewriter::postRewrite(TNode n)
{
  return preRewrite(n);
}

RewriteResponse TheoryBoolRewriter::preRewrite(TNode n)
{
  return rewriteNode(n);
}

Node TheoryBoolRewriter::mkNegation(NodeManager* nm, TNode n)
{
  // Strip the leading negations: an odd number cancels down to the node
  // under them, an even number leaves one negation to add.
  bool odd = false;
  TNode y = n;
  while (y.getKind() == kind::NOT)
  {
    y = y[0];
    odd = !odd;
  }
  if (odd)
  {
    return y;
  }
  if (y.getKind() == kind::CONST_BOOLEAN)
  {
    return nm->mkConst(!y.getConst<bool>());
  }
  return NodeManager::mkNode(kind::NOT, y);
}

RewriteResponse TheoryBoolRewriter::flattenSameKind(NodeManager* nm, TNode n,
                                                    TNode trivialNode,
                                                    TNode skipNode)
{
  Kind k = n.getKind();
  std::unordered_set<TNode> visited{skipNode};
  // The work list is taken in insertion order while it grows, so the walk
  // is breadth-first; the collected children keep their first-visit order.
  std::vector<TNode> work{n};
  std::vector<Node> collected;
  for (size_t i = 0; i < work.size(); ++i)
  {
    TNode cur = work[i];
    for (TNode c : cur)
    {
      if (visited.find(c) != visited.end())
      {
        continue;
      }
      if (c == trivialNode)
      {
        return RewriteResponse(RewriteStatus::DONE, trivialNode);
      }
      visited.insert(c);
      if (c.getKind() == k)
      {
        work.push_back(c);
      }
      else
      {
        collected.push_back(c);
      }
    }
  }
  if (collected.empty())
  {
    return RewriteResponse(RewriteStatus::DONE, skipNode);
  }
  if (collected.size() == 1)
  {
    return RewriteResponse(RewriteStatus::AGAIN, collected[0]);
  }
  constexpr size_t kMax = kind::metakind::MAX_CHILDREN;
  if (collected.size() < kMax)
  {
    return RewriteResponse(RewriteStatus::DONE, nm->mkNode(k, collected));
  }
  // More children than a node can hold: group them in runs of the maximum.
  std::vector<Node> runs;
  for (size_t start = 0; start < collected.size(); start += kMax)
  {
    size_t end = std::min(collected.size(), start + kMax);
    std::vector<Node> run(collected.begin() + start, collected.begin() + end);
    runs.push_back(run.size() == 1 ? run[0] : nm->mkNode(k, run));
  }
  return RewriteResponse(RewriteStatus::DONE, nm->mkNode(k, runs));
}

RewriteResponse TheoryBoolRewriter::rewriteEqual(TNode n)
{
  NodeManager* nm = nodeManager();
  if (n[0] == d_true)
  {
    return RewriteResponse(RewriteStatus::AGAIN, n[1]);
  }
  if (n[1] == d_true)
  {
    return RewriteResponse(RewriteStatus::AGAIN, n[0]);
  }
  if (n[0] == d_false)
  {
    return RewriteResponse(RewriteStatus::AGAIN, mkNegation(nm, n[1]));
  }
  if (n[1] == d_false)
  {
    return RewriteResponse(RewriteStatus::AGAIN, mkNegation(nm, n[0]));
  }
  if (n[0] == n[1])
  {
    return RewriteResponse(RewriteStatus::DONE, d_true);
  }
  if (isNotOf(n[0], n[1]) || isNotOf(n[1], n[0]))
  {
    return RewriteResponse(RewriteStatus::DONE, d_false);
  }
  // (= (= t c) (= t d)) with constants c and d, either side of each
  // equality: equal constants make it true; different ones make it the
  // conjunction of both disequalities (false when t has only one value).
  if (n[0].getKind() == kind::EQUAL && n[1].getKind() == kind::EQUAL)
  {
    TNode t, c;
    if (n[0][0].isConst())
    {
      c = n[0][0];
      t = n[0][1];
    }
    else if (n[0][1].isConst())
    {
      c = n[0][1];
      t = n[0][0];
    }
    if (!t.isNull())
    {
      TNode d;
      if (n[1][0] == t && n[1][1].isConst())
      {
        d = n[1][1];
      }
      else if (n[1][1] == t && n[1][0].isConst())
      {
        d = n[1][0];
      }
      if (!d.isNull())
      {
        if (d == c)
        {
          return RewriteResponse(RewriteStatus::DONE, d_true);
        }
        if (t.getType().isCardinalityLessThan(2))
        {
          return RewriteResponse(RewriteStatus::DONE, d_false);
        }
        Node conj = NodeManager::mkNode(kind::AND, mkNegation(nm, n[0]),
                                        mkNegation(nm, n[1]));
        return RewriteResponse(RewriteStatus::AGAIN, conj);
      }
    }
  }
  if (n[1] < n[0])
  {
    return RewriteResponse(RewriteStatus::AGAIN, n[1].eqNode(n[0]));
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheoryBoolRewriter::rewriteIte(TNode n)
{
  NodeManager* nm = nodeManager();
  TNode c = n[0];
  TNode t = n[1];
  TNode e = n[2];
  auto again = [](Node r) { return RewriteResponse(RewriteStatus::AGAIN, r); };
  auto ite = [](TNode a, TNode b, TNode d)
  { return NodeManager::mkNode(kind::ITE, a, b, d); };
  // 1. A constant condition selects a branch.
  if (c.isConst())
  {
    return again(c == d_true ? t : e);
  }
  // 2. (ite c true false) is c, (ite c false true) its negation.
  if (t.isConst())
  {
    if (t == d_true && e == d_false)
    {
      return again(c);
    }
    if (t == d_false && e == d_true)
    {
      return again(mkNegation(nm, c));
    }
  }
  // 3. A negated condition swaps the branches.
  if (c.getKind() == kind::NOT)
  {
    return again(ite(c[0], e, t));
  }
  // 4. Equal branches.
  if (t == e)
  {
    return again(t);
  }
  // 5. Complementary branches.
  if (isNotOf(t, e) || isNotOf(e, t))
  {
    return again(c.eqNode(t));
  }
  // 6. and 7. A branch that is the condition or its negation is known.
  if (!t.isConst())
  {
    if (t == c)
    {
      return again(ite(c, d_true, e));
    }
    if (isNotOf(c, t) || isNotOf(t, c))
    {
      return again(ite(c, d_false, e));
    }
  }
  if (!e.isConst())
  {
    if (e == c)
    {
      return again(ite(c, t, d_false));
    }
    if (isNotOf(c, e) || isNotOf(e, c))
    {
      return again(ite(c, t, d_true));
    }
  }
  // 8. and 9. A nested ITE on the same condition (or its negation) in a
  // branch is decided.
  if (t.getKind() == kind::ITE)
  {
    if (t[0] == c)
    {
      return again(ite(c, t[1], e));
    }
    if (isNotOf(c, t[0]) || isNotOf(t[0], c))
    {
      return again(ite(c, t[2], e));
    }
  }
  if (e.getKind() == kind::ITE)
  {
    if (e[0] == c)
    {
      return again(ite(c, t, e[2]));
    }
    if (isNotOf(c, e[0]) || isNotOf(e[0], c))
    {
      return again(ite(c, t, e[1]));
    }
  }
  // 10. and 11. A constant branch turns the ITE into a connective. Rules 1
  // and 3 ensure that c is neither a constant nor a NOT here.
  if (t == d_true)
  {
    return again(NodeManager::mkNode(kind::OR, c, e));
  }
  if (t == d_false)
  {
    return again(NodeManager::mkNode(kind::AND, c.notNode(), e));
  }
  if (e == d_true)
  {
    return again(NodeManager::mkNode(kind::OR, c.notNode(), t));
  }
  if (e == d_false)
  {
    return again(NodeManager::mkNode(kind::AND, c, t));
  }
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse TheoryBoolRewriter::rewriteNode(TNode n)
{
  NodeManager* nm = nodeManager();
  switch (n.getKind())
  {
    case kind::EQUAL:
      return rewriteEqual(n);
    case kind::NOT:
    {
      if (n[0] == d_true)
      {
        return RewriteResponse(RewriteStatus::DONE, d_false);
      }
      if (n[0] == d_false)
      {
        return RewriteResponse(RewriteStatus::DONE, d_true);
      }
      if (n[0].getKind() == kind::NOT)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0][0]);
      }
      return RewriteResponse(RewriteStatus::DONE, n);
    }
    case kind::AND:
    case kind::OR:
    {
      // AND absorbs into false and drops true; OR the other way round.
      Kind k = n.getKind();
      TNode absorbing = k == kind::AND ? d_false : d_true;
      TNode neutral = k == kind::AND ? d_true : d_false;
      bool flatten = false;
      for (TNode c : n)
      {
        if (c == absorbing)
        {
          return RewriteResponse(RewriteStatus::DONE, absorbing);
        }
        if (c.getKind() == k || c == neutral)
        {
          flatten = true;
        }
      }
      if (flatten)
      {
        return flattenSameKind(nm, n, absorbing, neutral);
      }
      bool allSame = true;
      for (uint32_t i = 1; i < n.getNumChildren(); ++i)
      {
        if (n[i] != n[i - 1])
        {
          allSame = false;
          break;
        }
      }
      if (allSame)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0]);
      }
      return RewriteResponse(RewriteStatus::DONE, n);
    }
    case kind::IMPLIES:
    {
      if (n[0] == d_false || n[1] == d_true)
      {
        return RewriteResponse(RewriteStatus::DONE, d_true);
      }
      if (n[0] == d_true && n[1] == d_false)
      {
        return RewriteResponse(RewriteStatus::DONE, d_false);
      }
      if (n[0] == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[1]);
      }
      if (n[1] == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, mkNegation(nm, n[0]));
      }
      return RewriteResponse(RewriteStatus::DONE, n);
    }
    case kind::XOR:
    {
      if (n[0] == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, mkNegation(nm, n[1]));
      }
      if (n[1] == d_true)
      {
        return RewriteResponse(RewriteStatus::AGAIN, mkNegation(nm, n[0]));
      }
      if (n[0] == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[1]);
      }
      if (n[1] == d_false)
      {
        return RewriteResponse(RewriteStatus::AGAIN, n[0]);
      }
      if (n[0] == n[1])
      {
        return RewriteResponse(RewriteStatus::DONE, d_false);
      }
      if (isNotOf(n[0], n[1]) || isNotOf(n[1], n[0]))
      {
        return RewriteResponse(RewriteStatus::DONE, d_true);
      }
      return RewriteResponse(RewriteStatus::DONE, n);
    }
    case kind::ITE:
      return rewriteIte(n);
    default:
      return RewriteResponse(RewriteStatus::DONE, n);
  }
}

}  // namespace quzo::internal::theory::booleans
