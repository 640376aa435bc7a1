/*
 * The named macro rules of the Boolean rewriter: negation normal form and
 * solving a bit-vector equation for a variable.
 */
#include <unordered_map>
#include <vector>

#include "expr/node_manager.h"
#include "proof/cdproof.h"
#include "proof/tconv_proof_generator.h"
#include "proof/trust_id.h"
#include "theory/booleans/theory_bool_rewriter.h"

namespace quzo::internal::theory::booleans
{

Node TheoryBoolRewriter::rewriteViaRule(ProofRewriteRule id, const Node& n)
{
  NodeManager* nm = nodeManager();
  switch (id)
  {
    case ProofRewriteRule::MACRO_BOOL_NNF_NORM:
    {
      Node m = normalizeNnf(nm, n, nullptr);
      return m != n ? m : Node::null();
    }
    case ProofRewriteRule::MACRO_BOOL_BV_INVERT_SOLVE:
    {
      // (= L (= x s)) with x a bit-vector variable holds when solving L for
      // x gives exactly s.
      if (n.getKind() != kind::EQUAL || n[0].getKind() != kind::EQUAL ||
          n[1].getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      Node x = n[1][0];
      if (!x.isVar() || !x.getType().isBitVector())
      {
        return Node::null();
      }
      Node sol =
          solveBvInversion(nm, n[0], x, {kind::BITVECTOR_CONCAT}, nullptr);
      if (!sol.isNull() && sol == n[1][1])
      {
        return nm->mkConst(true);
      }
      return Node::null();
    }
    default:
      return Node::null();
  }
}

namespace
{

/** How normalizeNnf rebuilds a term from the normal forms of its parts. */
struct NnfShape
{
  /** The kind to build; UNDEFINED_KIND for an atom. */
  Kind d_kind = kind::UNDEFINED_KIND;
  /** The term whose children are taken. */
  TNode d_source;
  /** Which children are negated: none, all, all but the first, the first. */
  enum class Negate
  {
    NONE,
    ALL,
    ALL_BUT_FIRST,
    FIRST
  } d_negate = Negate::NONE;
};

bool isBooleanEquality(TNode n)
{
  return n.getKind() == kind::EQUAL && n[0].getType().isBoolean();
}

/** The shape of cur, or a direct result in direct when cur is a double
 * negation. */
NnfShape nnfShapeOf(TNode cur, Node& direct)
{
  using Negate = NnfShape::Negate;
  Kind k = cur.getKind();
  switch (k)
  {
    case kind::IMPLIES:
      return {kind::OR, cur, Negate::FIRST};
    case kind::XOR:
      return {kind::EQUAL, cur, Negate::FIRST};
    case kind::AND:
    case kind::OR:
    case kind::ITE:
      return {k, cur, Negate::NONE};
    case kind::EQUAL:
      if (isBooleanEquality(cur))
      {
        return {kind::EQUAL, cur, Negate::NONE};
      }
      return {};
    case kind::NOT:
    {
      TNode a = cur[0];
      switch (a.getKind())
      {
        case kind::NOT:
          direct = a[0];
          return {};
        case kind::OR:
          return {kind::AND, a, Negate::ALL};
        case kind::IMPLIES:
          return {kind::AND, a, Negate::ALL_BUT_FIRST};
        case kind::AND:
          return {kind::OR, a, Negate::ALL};
        case kind::XOR:
          return {kind::EQUAL, a, Negate::NONE};
        case kind::EQUAL:
          if (isBooleanEquality(a))
          {
            return {kind::EQUAL, a, Negate::FIRST};
          }
          return {};
        case kind::ITE:
          return {kind::ITE, a, Negate::ALL_BUT_FIRST};
        default:
          return {};
      }
    }
    default:
      return {};
  }
}

}  // namespace

Node TheoryBoolRewriter::normalizeNnf(NodeManager* nm, const Node& n,
                                      TConvProofGenerator* pg)
{
  using Negate = NnfShape::Negate;
  // A null entry in visited marks a term whose parts are still pending.
  std::unordered_map<Node, Node> visited;
  std::unordered_map<Node, Kind> buildKind;
  std::unordered_map<Node, std::vector<Node>> parts;
  auto record = [pg](const Node& t, const Node& s, bool isPre)
  {
    pg->addRewriteStep(t, s, nullptr, isPre,
                       TrustId::MACRO_THEORY_REWRITE_RCONS_SIMPLE, false, 0);
  };
  std::vector<Node> stack{n};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    auto it = visited.find(cur);
    if (it == visited.end())
    {
      Node direct;
      NnfShape shape = nnfShapeOf(cur, direct);
      if (!direct.isNull())
      {
        // The term under a double negation is taken as it is.
        visited[cur] = direct;
        if (pg != nullptr && direct != cur) record(cur, direct, true);
        continue;
      }
      if (shape.d_kind == kind::UNDEFINED_KIND)
      {
        visited[cur] = cur;
        continue;
      }
      buildKind[cur] = shape.d_kind;
      visited[cur] = Node::null();
      stack.push_back(cur);
      std::vector<Node>& ps = parts[cur];
      uint32_t i = 0;
      for (TNode c : shape.d_source)
      {
        bool neg = shape.d_negate == Negate::ALL ||
                   (shape.d_negate == Negate::ALL_BUT_FIRST && i > 0) ||
                   (shape.d_negate == Negate::FIRST && i == 0);
        ps.push_back(neg ? c.negate() : Node(c));
        stack.push_back(ps.back());
        ++i;
      }
      if (pg != nullptr)
      {
        Node m = nm->mkNode(shape.d_kind, ps);
        if (m != cur) record(cur, m, true);
      }
      continue;
    }
    if (!it->second.isNull())
    {
      continue;
    }
    // Every part of cur is finished: build its normal form.
    Kind k = buildKind[cur];
    bool nary = k == kind::AND || k == kind::OR;
    std::vector<Node> result;
    std::unordered_map<Node, bool> polarity;
    bool changed = false;
    bool failed = false;
    // Adds a to the result; false when a contradicts an earlier literal.
    auto add = [&](const Node& a)
    {
      if (!nary)
      {
        result.push_back(a);
        return true;
      }
      bool pol = a.getKind() != kind::NOT;
      Node atom = pol ? a : a[0];
      auto pit = polarity.find(atom);
      if (pit != polarity.end())
      {
        changed = true;
        return pit->second == pol;
      }
      polarity[atom] = pol;
      result.push_back(a);
      return true;
    };
    const std::vector<Node>& ps = parts[cur];
    for (const Node& c : ps)
    {
      const Node& r = visited[c];
      if (nary && r.getKind() == k)
      {
        changed = true;
        for (const Node& rc : r)
        {
          if (!add(rc))
          {
            failed = true;
            break;
          }
        }
      }
      else if (!add(r))
      {
        failed = true;
      }
      if (failed) break;
      if (!changed) changed = r != c;
    }
    Node res;
    if (failed)
    {
      res = nm->mkConst(k == kind::OR);
    }
    else if (!changed && cur.getKind() == k)
    {
      res = cur;
    }
    else if (result.size() == 1)
    {
      res = result[0];
    }
    else
    {
      res = nm->mkNode(k, result);
    }
    if (pg != nullptr)
    {
      std::vector<Node> finished;
      for (const Node& c : ps)
      {
        finished.push_back(visited[c]);
      }
      Node m = nm->mkNode(k, finished);
      if (res != m) record(m, res, false);
    }
    visited[cur] = res;
  }
  return visited[n];
}

Node TheoryBoolRewriter::solveBvInversion(NodeManager*, const Node&,
                                          const Node&, const std::set<Kind>&,
                                          CDProof*)
{
  // Without the bit-vector inverter no literal can be solved; the null node
  // tells every caller that there is no solution and no step is recorded.
  return Node::null();
}

}  // namespace quzo::internal::theory::booleans
