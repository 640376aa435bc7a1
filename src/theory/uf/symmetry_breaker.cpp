/* Symmetry breaking for the theory of uninterpreted functions. */
#include "theory/uf/symmetry_breaker.h"

#include <algorithm>
#include <ostream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "smt/env.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::uf
{

namespace
{

bool hasVariableChild(TNode eq)
{
  return eq[0].isVar() || eq[1].isVar();
}

/** Sorts by ascending node id, duplicates kept. */
void sortById(std::vector<Node>& v)
{
  std::stable_sort(v.begin(), v.end(),
                   [](const Node& a, const Node& b)
                   { return a.getId() < b.getId(); });
}

}  // namespace

/* ---- Shape template ---- */

bool SymmetryBreaker::ShapeTemplate::match(TNode n)
{
  if (d_shape.isNull())
  {
    d_shape = n;
    return true;
  }
  return matchShapes(d_shape, n);
}

bool SymmetryBreaker::ShapeTemplate::matchShapes(TNode t0, TNode n0)
{
  // Pairs still to match, the next one on top; children are pushed in
  // reverse so that positions are matched first to last, depth first.
  std::vector<std::pair<TNode, TNode>> stack{{t0, n0}};
  while (!stack.empty())
  {
    auto [t, n] = stack.back();
    stack.pop_back();
    if (t.getKind() != n.getKind()) return false;
    if (t.getNumChildren() != n.getNumChildren()) return false;
    if (t.getNumChildren() > 0)
    {
      if (t.getMetaKind() == kind::metakind::PARAMETERIZED &&
          t.getOperator() != n.getOperator())
      {
        return false;
      }
      for (uint32_t i = t.getNumChildren(); i-- > 0;)
      {
        if (t[i] != n[i]) stack.emplace_back(t[i], n[i]);
      }
      continue;
    }
    if (!t.isVar()) return false;
    TNode r = find(t);
    TNode s = find(n);
    if (r == s) continue;
    auto rc = d_classes.find(r);
    if (rc != d_classes.end())
    {
      auto sc = d_classes.find(s);
      if (sc != d_classes.end())
      {
        std::set<TNode> moved = std::move(rc->second);
        d_classes.erase(rc);
        std::set<TNode>& target = d_classes[s];
        target.insert(moved.begin(), moved.end());
        target.insert(r);
        d_parent[r] = s;
      }
      else
      {
        rc->second.insert(s);
        d_parent[s] = r;
      }
    }
    else
    {
      d_parent[r] = s;
      d_classes[s].insert(r);
    }
  }
  return true;
}

TNode SymmetryBreaker::ShapeTemplate::find(TNode n)
{
  TNode root = n;
  for (auto it = d_parent.find(root); it != d_parent.end();
       it = d_parent.find(root))
  {
    root = it->second;
  }
  // Path compression: every node on the path now points at the root.
  TNode cur = n;
  while (cur != root)
  {
    auto it = d_parent.find(cur);
    TNode next = it->second;
    it->second = root;
    cur = next;
  }
  return root;
}

void SymmetryBreaker::ShapeTemplate::reset()
{
  d_shape = Node::null();
  d_classes.clear();
  d_parent.clear();
}

/* ---- Breaker ---- */

SymmetryBreaker::Statistics::Statistics(StatisticsRegistry& sr,
                                        const std::string& prefix)
    : d_clauses(sr.registerInt(prefix + "clauses", true)),
      d_units(sr.registerInt(prefix + "units", true)),
      d_permutationSetsConsidered(
          sr.registerInt(prefix + "permutationSetsConsidered", true)),
      d_permutationSetsInvariant(
          sr.registerInt(prefix + "permutationSetsInvariant", true)),
      d_invariantByPermutationsTimer(
          sr.registerTimer(prefix + "timers::invariantByPermutations", true)),
      d_selectTermsTimer(
          sr.registerTimer(prefix + "timers::selectTerms", true)),
      d_initNormalizationTimer(
          sr.registerTimer(prefix + "timers::initNormalization", true))
{
}

SymmetryBreaker::SymmetryBreaker(Env& env, const std::string& name)
    : EnvObj(env),
      ContextNotifyObj(env.getUserContext(), false),
      d_assertedFormulas(env.getUserContext()),
      d_name(name),
      d_stats(env.getStatisticsRegistry(),
              name + "theory::uf::symmetry_breaker::")
{
}

void SymmetryBreaker::reset()
{
  d_formulas.clear();
  d_normalFormSet.clear();
  d_permutationSets.clear();
  d_selectedTerms.clear();
  d_shapeTemplate.reset();
  d_normalFormCache.clear();
  d_eqPartners.clear();
  d_topEqPartners.clear();
}

void SymmetryBreaker::replayAssertionsIfNeeded()
{
  if (d_replaying || !d_formulas.empty() || d_assertedFormulas.size() == 0)
  {
    return;
  }
  d_replaying = true;
  try
  {
    for (size_t i = 0; i < d_assertedFormulas.size(); ++i)
    {
      addAssertion(d_assertedFormulas[i]);
    }
  }
  catch (...)
  {
    d_replaying = false;
    throw;
  }
  d_replaying = false;
}

void SymmetryBreaker::addAssertion(TNode phi)
{
  if (!d_replaying)
  {
    replayAssertionsIfNeeded();
    d_assertedFormulas.push_back(phi);
  }
  d_formulas.push_back(phi);
  auto harvest = [this](ShapeTemplate& t)
  {
    for (auto& [rep, members] : t.partitions())
    {
      PermutationSet p(members.begin(), members.end());
      p.insert(rep);
      d_permutationSets.insert(p);
    }
  };
  if (phi.getKind() == kind::OR)
  {
    ShapeTemplate local;
    local.match(phi[0]);
    for (uint32_t i = 1; i < phi.getNumChildren(); ++i)
    {
      if (!local.match(phi[i])) break;
    }
    harvest(local);
  }
  if (!d_shapeTemplate.match(phi))
  {
    harvest(d_shapeTemplate);
    d_shapeTemplate.reset();
    d_shapeTemplate.match(phi);
  }
}

void SymmetryBreaker::recordPartners(TNode a, TNode b, bool top)
{
  d_eqPartners[a].insert(b);
  d_eqPartners[b].insert(a);
  if (top)
  {
    d_topEqPartners[a].insert(b);
    d_topEqPartners[b].insert(a);
  }
}

Node SymmetryBreaker::normalize(TNode n)
{
  return normalizeAt(rewrite(n), 0);
}

Node SymmetryBreaker::normalizeDirect(TNode n, unsigned level, bool& walk)
{
  walk = false;
  const Kind k = n.getKind();
  if (k == kind::DISTINCT || k == kind::AND || k == kind::OR)
  {
    auto it = d_normalFormCache.find(n);
    if (it != d_normalFormCache.end() && !it->second.isNull())
    {
      return it->second;
    }
    d_normalFormCache[n] = Node::null();
    if (k != kind::DISTINCT)
    {
      walk = true;
      return Node::null();
    }
    std::vector<Node> children(n.begin(), n.end());
    sortById(children);
    Node r = nodeManager()->mkNode(kind::DISTINCT, children);
    d_normalFormCache[n] = r;
    return r;
  }
  if (k == kind::EQUAL && hasVariableChild(n))
  {
    recordPartners(n[0], n[1], level == 0);
  }
  if (k == kind::EQUAL || k == kind::XOR)
  {
    if (n[1].getId() < n[0].getId())
    {
      return nodeManager()->mkNode(k, n[1], n[0]);
    }
    return n;
  }
  return n;
}

namespace
{

/**
 * One conjunction or disjunction being flattened: a queue of terms whose
 * children are collected, the child being looked at, and for disjunctions
 * the state of the matching-term rule.
 */
struct NormalFrame
{
  NormalFrame(TNode n, unsigned level) : d_node(n), d_level(level)
  {
    d_queue.push_back(n);
  }
  TNode d_node;
  unsigned d_level;
  std::deque<TNode> d_queue;
  TNode d_current;
  uint32_t d_child = 0;
  std::vector<Node> d_collected;
  /** The slot of the parent's collected list that this frame fills. */
  size_t d_slot = SIZE_MAX;
  TNode d_matching;
  bool d_matchedVariable = false;
  bool d_first = true;
  std::vector<TNode> d_equalTerms;
};

}  // namespace

Node SymmetryBreaker::normalizeAt(TNode root, unsigned rootLevel)
{
  bool walk = false;
  Node direct = normalizeDirect(root, rootLevel, walk);
  if (!walk) return direct;
  NodeManager* nm = nodeManager();
  std::vector<NormalFrame> stack;
  stack.emplace_back(root, rootLevel);
  Node result;
  while (!stack.empty())
  {
    NormalFrame& f = stack.back();
    const Kind k = f.d_node.getKind();
    const bool isAnd = k == kind::AND;
    const Kind dual = isAnd ? kind::OR : kind::AND;
    const unsigned level = f.d_level;
    bool pushed = false;
    while (true)
    {
      if (f.d_current.isNull() || f.d_child == f.d_current.getNumChildren())
      {
        if (f.d_queue.empty()) break;
        f.d_current = f.d_queue.front();
        f.d_queue.pop_front();
        f.d_child = 0;
        continue;
      }
      TNode c = f.d_current[f.d_child++];
      const Kind ck = c.getKind();
      if (ck == k)
      {
        f.d_queue.push_back(c);
      }
      else if (ck == dual)
      {
        if (!isAnd)
        {
          f.d_matching = TNode::null();
          f.d_first = false;
        }
        const unsigned childLevel = isAnd ? level : level + 1;
        bool childWalk = false;
        Node r = normalizeDirect(c, childLevel, childWalk);
        f.d_collected.push_back(r);
        if (childWalk)
        {
          const size_t slot = f.d_collected.size() - 1;
          stack.emplace_back(c, childLevel);
          stack.back().d_slot = slot;
          pushed = true;
          break;
        }
      }
      else if (ck == kind::EQUAL)
      {
        const unsigned childLevel = isAnd ? level : level + 1;
        bool unused = false;
        f.d_collected.push_back(normalizeDirect(c, childLevel, unused));
        if (isAnd)
        {
          if (hasVariableChild(c)) recordPartners(c[0], c[1], level == 0);
          continue;
        }
        if (!hasVariableChild(c))
        {
          f.d_matching = TNode::null();
          f.d_first = false;
          continue;
        }
        recordPartners(c[0], c[1], false);
        if (level != 0)
        {
          f.d_first = false;
        }
        else if (f.d_first)
        {
          f.d_matching = c;
          f.d_first = false;
        }
        else if (f.d_matching.isNull())
        {
        }
        else if (f.d_matchedVariable)
        {
          if (f.d_matching == c[0])
          {
            f.d_equalTerms.push_back(c[1]);
          }
          else if (f.d_matching == c[1])
          {
            f.d_equalTerms.push_back(c[0]);
          }
          else
          {
            f.d_matching = TNode::null();
          }
        }
        else
        {
          TNode m0 = f.d_matching[0];
          TNode m1 = f.d_matching[1];
          TNode keep, first, second;
          if (m0 == c[0])
          {
            keep = m0, first = m1, second = c[1];
          }
          else if (m0 == c[1])
          {
            keep = m0, first = m1, second = c[0];
          }
          else if (m1 == c[0])
          {
            keep = m1, first = m0, second = c[1];
          }
          else if (m1 == c[1])
          {
            keep = m1, first = m0, second = c[0];
          }
          if (keep.isNull())
          {
            f.d_matching = TNode::null();
          }
          else
          {
            f.d_equalTerms.push_back(first);
            f.d_equalTerms.push_back(second);
            f.d_matching = keep;
            f.d_matchedVariable = true;
          }
        }
      }
      else
      {
        if (!isAnd)
        {
          f.d_matching = TNode::null();
          f.d_first = false;
        }
        f.d_collected.push_back(c);
      }
    }
    if (pushed) continue;
    // The frame is done: build its normal form.
    if (!isAnd && !f.d_matching.isNull())
    {
      std::set<TNode>& partners = d_topEqPartners[f.d_matching];
      partners.insert(f.d_equalTerms.begin(), f.d_equalTerms.end());
    }
    sortById(f.d_collected);
    Node r = nm->mkNode(k, f.d_collected);
    d_normalFormCache[f.d_node] = r;
    const size_t slot = f.d_slot;
    stack.pop_back();
    if (stack.empty())
    {
      result = r;
    }
    else
    {
      stack.back().d_collected[slot] = r;
    }
  }
  return result;
}

bool SymmetryBreaker::invariantUnder(const std::vector<Node>& from,
                                     const std::vector<Node>& to)
{
  for (const Node& f : d_formulas)
  {
    Node g = f.substitute(from.begin(), from.end(), to.begin());
    Node ng = normalize(g);
    if (ng != f && d_normalFormSet.count(ng) == 0) return false;
  }
  return true;
}

bool SymmetryBreaker::invariantByPermutations(const PermutationSet& p)
{
  ScopedStatisticTimer timer(d_stats.d_invariantByPermutationsTimer);
  auto it = p.begin();
  TypeNode type = it->getType();
  for (++it; it != p.end(); ++it)
  {
    if (it->getType() != type) return false;
  }
  std::vector<Node> members(p.begin(), p.end());
  if (!invariantUnder({members[0], members[1]}, {members[1], members[0]}))
  {
    return false;
  }
  if (members.size() > 2)
  {
    std::vector<Node> shifted(members.begin() + 1, members.end());
    shifted.push_back(members[0]);
    if (!invariantUnder(members, shifted)) return false;
  }
  return true;
}

void SymmetryBreaker::selectTerms(const PermutationSet& p)
{
  ScopedStatisticTimer timer(d_stats.d_selectTermsTimer);
  d_selectedTerms.clear();
  std::set<TNode> terms;
  for (TNode x : p)
  {
    const std::set<TNode>& partners = d_eqPartners[x];
    terms.insert(partners.begin(), partners.end());
  }
  for (TNode t : terms)
  {
    auto it = d_topEqPartners.find(t);
    if (it == d_topEqPartners.end() || it->second.size() > p.size()) continue;
    bool all = true;
    for (TNode m : it->second)
    {
      if (p.count(m) == 0)
      {
        all = false;
        break;
      }
    }
    if (all) d_selectedTerms.push_back(t);
  }
}

void SymmetryBreaker::collectUsedMembers(TNode t0, const PermutationSet& p,
                                         std::set<Node>& u)
{
  // A shared subterm adds the same members each time, so one visit is
  // enough.
  std::unordered_set<TNode> visited;
  std::vector<TNode> stack{t0};
  while (!stack.empty())
  {
    TNode t = stack.back();
    stack.pop_back();
    if (!visited.insert(t).second) continue;
    if (p.count(t))
    {
      u.insert(t);
      continue;
    }
    for (TNode c : t) stack.push_back(c);
  }
}

void SymmetryBreaker::breakSymmetries(std::vector<Node>& out)
{
  replayAssertionsIfNeeded();
  if (d_permutationSets.empty())
  {
    reset();
    return;
  }
  {
    ScopedStatisticTimer timer(d_stats.d_initNormalizationTimer);
    for (Node& f : d_formulas)
    {
      f = normalize(f);
      d_normalFormSet.insert(f);
    }
  }
  NodeManager* nm = nodeManager();
  for (const PermutationSet& p : d_permutationSets)
  {
    ++d_stats.d_permutationSetsConsidered;
    const size_t k = p.size() - 1;
    if (!invariantByPermutations(p)) continue;
    ++d_stats.d_permutationSetsInvariant;
    selectTerms(p);
    std::set<Node> used;
    while (!d_selectedTerms.empty() && used.size() <= k)
    {
      TNode t = d_selectedTerms.front();
      d_selectedTerms.pop_front();
      collectUsedMembers(t, p, used);
      TNode t0;
      bool second = false;
      for (TNode m : p)
      {
        if (used.count(m)) continue;
        if (t0.isNull())
        {
          t0 = m;
        }
        else
        {
          second = true;
          break;
        }
      }
      if (t0.isNull()) break;
      used.insert(t0);
      if (second || used.size() != p.size())
      {
        std::vector<Node> disjuncts;
        for (const Node& c : used)
        {
          if (c != t) disjuncts.push_back(nm->mkNode(kind::EQUAL, t, c));
        }
        if (disjuncts.size() < 2)
        {
          out.push_back(disjuncts[0]);
          ++d_stats.d_units;
        }
        else
        {
          out.push_back(nm->mkNode(kind::OR, disjuncts));
          ++d_stats.d_clauses;
        }
      }
    }
  }
  reset();
}

std::ostream& operator<<(std::ostream& out,
                         const SymmetryBreaker::PermutationSet& p)
{
  out << "{";
  bool first = true;
  for (TNode t : p)
  {
    if (!first) out << ",";
    first = false;
    out << t;
  }
  return out << "}";
}

}  // namespace quzo::internal::theory::uf
