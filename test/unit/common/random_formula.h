/*
 * Random Boolean formulas over given leaves, and their three-valued
 * evaluation, for the randomised tests.
 */
#ifndef QUZO__TEST__UNIT__COMMON__RANDOM_FORMULA_H
#define QUZO__TEST__UNIT__COMMON__RANDOM_FORMULA_H

#include <functional>
#include <random>
#include <vector>

#include "expr/node_manager.h"

namespace quzo::internal::test
{

/**
 * The value of n as -1 (unknown), 0 (false) or 1 (true), given the value
 * of each leaf (a node that is no Boolean connective or constant).
 */
inline int eval3(TNode n, const std::function<int(TNode)>& leaf)
{
  switch (n.getKind())
  {
    case kind::CONST_BOOLEAN:
      return n.getConst<bool>() ? 1 : 0;
    case kind::NOT:
    {
      int v = eval3(n[0], leaf);
      return v < 0 ? v : 1 - v;
    }
    case kind::AND:
    case kind::OR:
    {
      int decisive = n.getKind() == kind::AND ? 0 : 1;
      int result = 1 - decisive;
      for (TNode c : n)
      {
        int v = eval3(c, leaf);
        if (v == decisive) return decisive;
        if (v < 0) result = -1;
      }
      return result;
    }
    case kind::IMPLIES:
    {
      int a = eval3(n[0], leaf), b = eval3(n[1], leaf);
      if (a == 0 || b == 1) return 1;
      return a == 1 && b == 0 ? 0 : -1;
    }
    case kind::XOR:
    {
      int a = eval3(n[0], leaf), b = eval3(n[1], leaf);
      if (a < 0 || b < 0) return -1;
      return a != b ? 1 : 0;
    }
    case kind::EQUAL:
    {
      if (!n[0].getType().isBoolean()) return leaf(n);
      int a = eval3(n[0], leaf), b = eval3(n[1], leaf);
      if (a < 0 || b < 0) return -1;
      return a == b ? 1 : 0;
    }
    case kind::ITE:
    {
      if (!n.getType().isBoolean()) return leaf(n);
      int c = eval3(n[0], leaf), t = eval3(n[1], leaf), e = eval3(n[2], leaf);
      if (c == 1) return t;
      if (c == 0) return e;
      return t == e ? t : -1;
    }
    default:
      return leaf(n);
  }
}

/** Random formulas over the leaves, with every connective. */
inline Node randomFormula(NodeManager* nm, std::mt19937& rng,
                          const std::vector<Node>& leaves, int depth)
{
  if (depth == 0 || rng() % 5 == 0)
  {
    Node v = leaves[rng() % leaves.size()];
    return rng() % 2 ? v : v.notNode();
  }
  Node a = randomFormula(nm, rng, leaves, depth - 1);
  Node b = randomFormula(nm, rng, leaves, depth - 1);
  switch (rng() % 7)
  {
    case 0:
      return a.andNode(b);
    case 1:
      return nm->mkNode(kind::OR,
                        {a, b, randomFormula(nm, rng, leaves, depth - 1)});
    case 2:
      return nm->mkNode(kind::IMPLIES, a, b);
    case 3:
      return nm->mkNode(kind::XOR, a, b);
    case 4:
      return a.eqNode(b);
    case 5:
      return randomFormula(nm, rng, leaves, depth - 1).iteNode(a, b);
    default:
      return a.orNode(b).notNode();
  }
}

}  // namespace quzo::internal::test

#endif
