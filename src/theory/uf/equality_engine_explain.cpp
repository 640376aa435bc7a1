/*
 * The equality engine's explanations: an equality is explained by the
 * reasons of the proof-forest edges on the path between the two terms,
 * through congruences, equality atoms and evaluations; a disequality by the
 * reason pairs stored when it was found; a predicate value by the path to
 * true or false. On request a proof record mirrors the explanation.
 *
 * The search over nested congruences uses an explicit stack of frames, one
 * per pair being explained, so a chain of congruences as deep as a term is
 * explained without deep native recursion.
 */
#include "theory/uf/equality_engine.h"

#include <sstream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/uf/eq_proof.h"

namespace quzo::internal::theory::eq
{


void EqualityEngine::explainEquality(TNode t1, TNode t2, bool polarity,
                                     std::vector<TNode>& equalities,
                                     EqProof* eqp)
{
  ExplainCache cache;
  const EqNodeId x = getNodeId(t1);
  const EqNodeId y = getNodeId(t2);
  if (polarity)
  {
    explainPath(x, y, equalities, cache, eqp);
    return;
  }
  NodeManager* nm = nodeManager();
  if (eqp != nullptr)
  {
    eqp->d_id = REASON_TRANSITIVITY;
    eqp->d_node = d_terms[x].eqNode(d_terms[y]).notNode();
  }
  const EqReasonRange* stored =
      d_disequalityReasons.find(unorderedPair(x, y));
  AlwaysAssert(stored != nullptr)
      << "no stored reasons for the disequality of " << t1 << " and " << t2;
  const EqReasonRange range = *stored;
  for (uint64_t i = range.d_start; i < range.d_end; ++i)
  {
    const EqIdPair pair = d_reasonPairs[i];
    std::shared_ptr<EqProof> child;
    if (eqp != nullptr && pair.d_first != pair.d_second)
    {
      child = std::make_shared<EqProof>();
      cache.d_keepAlive.push_back(child);
    }
    explainPath(pair.d_first, pair.d_second, equalities, cache, child.get());
    if (child == nullptr) continue;
    if (child->d_id == REASON_TRANSITIVITY)
    {
      // Flatten congruence steps without conclusion into the chain.
      std::vector<std::shared_ptr<EqProof>> rebuilt;
      bool found = false;
      for (const std::shared_ptr<EqProof>& c : child->d_children)
      {
        if (c->d_id == REASON_CONGRUENCE && c->d_node.isNull())
        {
          found = true;
          rebuilt.insert(rebuilt.begin(), c->d_children[0]);
          rebuilt.push_back(c->d_children[1]);
        }
        else
        {
          rebuilt.push_back(c);
        }
      }
      if (found) child->d_children = std::move(rebuilt);
    }
    eqp->d_children.push_back(child);
  }
  if (eqp == nullptr) return;
  if (eqp->d_children.empty())
  {
    eqp->d_id = REASON_THEORY_CONSTANTS;
    return;
  }
  if (eqp->d_children.size() > 1) return;
  std::shared_ptr<EqProof> only = eqp->d_children[0];
  TNode c = only->d_node;
  if (!c.isNull() && c.getKind() == kind::EQUAL)
  {
    // A disequality with a constant: close it by the constants' disequality.
    TNode k;
    TNode m;
    if (t1.isConst())
    {
      k = t1;
      m = t2;
    }
    else if (t2.isConst())
    {
      k = t2;
      m = t1;
    }
    TNode c2;
    if (!k.isNull())
    {
      for (int i = 0; i < 2; ++i)
      {
        if (c[i].isConst() && c[1 - i] == m)
        {
          c2 = c[i];
          break;
        }
      }
    }
    if (!k.isNull() && !c2.isNull())
    {
      auto constants = std::make_shared<EqProof>();
      constants->d_id = REASON_THEORY_CONSTANTS;
      constants->d_node = k.eqNode(c2).eqNode(nm->mkConst(false));
      eqp->d_children.push_back(constants);
      return;
    }
  }
  eqp->d_children.clear();
  eqp->d_id = only->d_id;
  eqp->d_node = only->d_node;
  eqp->d_children = only->d_children;
}

void EqualityEngine::explainPredicate(TNode p, bool polarity,
                                      std::vector<TNode>& assertions,
                                      EqProof* eqp)
{
  ExplainCache cache;
  explainPath(getNodeId(p), polarity ? d_trueNodeId : d_falseNodeId, assertions,
              cache, eqp);
}

/**
 * One pair being explained. The path is found when the frame starts and
 * kept on a stack shared by all frames (frames end in the reverse order of
 * their start, so each frame's path lies above its callers'); the edges are
 * then worked off from the y end, each edge first asking for the
 * sub-explanations it needs (pushed as frames of their own).
 */
struct EqualityEngine::ExplainFrame
{
  ExplainFrame(EqNodeId x, EqNodeId y, EqProof* eqp)
      : d_x(x), d_y(y), d_eqp(eqp)
  {
  }
  EqNodeId d_x;
  EqNodeId d_y;
  EqProof* d_eqp;
  bool d_started = false;
  /** The path's edges on the shared stack: [d_pathBegin, d_pathEnd), from
   * the y end back to the x end. */
  size_t d_pathBegin = 0;
  size_t d_pathEnd = 0;
  size_t d_edge = 0;
  /** The sub-explanations of the current edge started so far. */
  uint32_t d_sub = 0;
  bool d_edgeStarted = false;
  /** The step record of the current edge and its children so far. */
  std::shared_ptr<EqProof> d_step;
  std::vector<std::shared_ptr<EqProof>> d_subRecords;
  /** The finished step records, from the y end. */
  std::vector<std::shared_ptr<EqProof>> d_steps;
};

/** The working memory that the frames of one explanation share. */
struct EqualityEngine::ExplainSearch
{
  /** A node of the breadth-first search, its incoming edge and the entry
   * it was reached from. */
  struct Entry
  {
    EqNodeId d_node;
    uint32_t d_edge;
    size_t d_from;
  };
  std::vector<Entry> d_entries;
  /** The paths of the running frames: an edge and the node it leaves. */
  std::vector<std::pair<uint32_t, EqNodeId>> d_paths;
};

void EqualityEngine::explainPath(EqNodeId x0, EqNodeId y0,
                                 std::vector<TNode>& equalities,
                                 ExplainCache& cache, EqProof* eqp0)
{
  std::vector<ExplainFrame> stack;
  stack.emplace_back(x0, y0, eqp0);
  ExplainSearch search;
  while (!stack.empty())
  {
    ExplainFrame& f = stack.back();
    if (!f.d_started)
    {
      f.d_started = true;
      if (explainWithoutPath(f, cache))
      {
        stack.pop_back();
        continue;
      }
      findExplainPath(f, search);
    }
    // Work off the edges of the path; a sub-explanation is a frame of its
    // own, after which this frame goes on with the same edge.
    bool pushed = false;
    while (f.d_edge < f.d_pathEnd)
    {
      if (!f.d_edgeStarted) startExplainEdge(f, search, equalities, cache);
      EqIdPair sub = nextSubExplanation(f, search);
      if (sub.d_first != EQ_NULL_ID)
      {
        ++f.d_sub;
        std::shared_ptr<EqProof> child;
        if (f.d_eqp != nullptr)
        {
          child = std::make_shared<EqProof>();
          cache.d_keepAlive.push_back(child);
        }
        f.d_subRecords.push_back(child);
        // The reference f dies with the push; nothing reads it afterwards.
        stack.emplace_back(sub.d_first, sub.d_second, child.get());
        pushed = true;
        break;
      }
      finishExplainEdge(f, search);
    }
    if (pushed) continue;
    finishExplainFrame(f);
    search.d_paths.resize(f.d_pathBegin);
    stack.pop_back();
  }
}

bool EqualityEngine::explainWithoutPath(ExplainFrame& f,
                                        ExplainCache& cache) const
{
  const EqNodeId x = f.d_x;
  const EqNodeId y = f.d_y;
  EqProof* eqp = f.d_eqp;
  const EqIdPair key = eqp != nullptr
                           ? EqIdPair{x, y}
                           : EqIdPair{std::min(x, y), std::max(x, y)};
  if (EqProof* const* cached = cache.d_map.find(key))
  {
    if (eqp != nullptr)
    {
      if (*cached != nullptr)
      {
        eqp->d_id = (*cached)->d_id;
        eqp->d_children.insert(eqp->d_children.end(),
                               (*cached)->d_children.begin(),
                               (*cached)->d_children.end());
        eqp->d_node = (*cached)->d_node;
      }
      else
      {
        eqp->d_node = d_terms[x].eqNode(d_terms[x]);
      }
    }
    return true;
  }
  cache.d_map.set(key, eqp);
  if (x != y) return false;
  if (eqp != nullptr)
  {
    TNode t = d_terms[x];
    const bool isOperator =
        isInternalNode(x) && t.getNumChildren() == 0 && !t.isConst();
    if (!isOperator) eqp->d_node = t.eqNode(t);
  }
  return true;
}

void EqualityEngine::findExplainPath(ExplainFrame& f,
                                     ExplainSearch& search) const
{
  const EqNodeId x = f.d_x;
  const EqNodeId y = f.d_y;
  // Breadth-first search from x; the edges form a forest, so no node is
  // reached twice.
  std::vector<ExplainSearch::Entry>& entries = search.d_entries;
  entries.clear();
  entries.push_back(ExplainSearch::Entry{x, EQ_NULL_ID, 0});
  size_t found = SIZE_MAX;
  uint32_t foundEdge = EQ_NULL_ID;
  for (size_t i = 0; found == SIZE_MAX; ++i)
  {
    AlwaysAssert(i < entries.size())
        << "no path between " << d_terms[x] << " and " << d_terms[y];
    const ExplainSearch::Entry entry = entries[i];
    for (uint32_t e = d_edgeHeads[entry.d_node]; e != EQ_NULL_ID;
         e = d_edges[e].d_next)
    {
      if (entry.d_edge != EQ_NULL_ID && (e | 1) == (entry.d_edge | 1))
      {
        continue;
      }
      if (d_edges[e].d_target == y)
      {
        found = i;
        foundEdge = e;
        break;
      }
      entries.push_back(ExplainSearch::Entry{d_edges[e].d_target, e, i});
    }
  }
  // Walk the path back from y to x.
  f.d_pathBegin = search.d_paths.size();
  size_t entry = found;
  uint32_t edge = foundEdge;
  while (true)
  {
    search.d_paths.emplace_back(edge, entries[entry].d_node);
    if (entries[entry].d_edge == EQ_NULL_ID) break;
    edge = entries[entry].d_edge;
    entry = entries[entry].d_from;
  }
  f.d_pathEnd = search.d_paths.size();
  f.d_edge = f.d_pathBegin;
}

void EqualityEngine::startExplainEdge(ExplainFrame& f,
                                      const ExplainSearch& search,
                                      std::vector<TNode>& equalities,
                                      ExplainCache& cache) const
{
  const EqEdge& e = d_edges[search.d_paths[f.d_edge].first];
  const EqNodeId n = search.d_paths[f.d_edge].second;
  const EqNodeId u = e.d_target;
  const uint32_t type = e.d_reasonType;
  f.d_edgeStarted = true;
  f.d_sub = 0;
  f.d_subRecords.clear();
  f.d_step.reset();
  if (f.d_eqp != nullptr)
  {
    f.d_step = std::make_shared<EqProof>();
    f.d_step->d_id = type;
    cache.d_keepAlive.push_back(f.d_step);
  }
  if (type == REASON_THEORY_CONSTANTS)
  {
    if (f.d_step != nullptr)
    {
      TNode tn = d_terms[n];
      TNode tu = d_terms[u];
      f.d_step->d_node = tn.isConst() ? tu.eqNode(tn) : tn.eqNode(tu);
    }
    return;
  }
  if (type == REASON_CONGRUENCE || type == REASON_REFLEXIVITY) return;
  // An asserted fact (or a theory's reason): it is part of the explanation.
  TNode a = d_terms[n];
  TNode b = d_terms[u];
  if (f.d_step != nullptr)
  {
    if (type != REASON_PURE_EQUALITY && a == d_falseNode)
    {
      f.d_step->d_node = b.notNode();
    }
    else if (type != REASON_PURE_EQUALITY && b == d_falseNode)
    {
      f.d_step->d_node = a.notNode();
    }
    else
    {
      f.d_step->d_node = b.eqNode(a);
    }
  }
  equalities.push_back(e.d_reason);
}

EqIdPair EqualityEngine::nextSubExplanation(const ExplainFrame& f,
                                            const ExplainSearch& search) const
{
  const EqEdge& e = d_edges[search.d_paths[f.d_edge].first];
  const EqNodeId n = search.d_paths[f.d_edge].second;
  const EqNodeId u = e.d_target;
  switch (e.d_reasonType)
  {
    case REASON_CONGRUENCE:
      // The two argument pairs of the congruent applications.
      if (f.d_sub < 2)
      {
        const EqApplication& an = d_apps[n].d_given;
        const EqApplication& au = d_apps[u].d_given;
        return f.d_sub == 0 ? EqIdPair{an.d_a, au.d_a}
                            : EqIdPair{an.d_b, au.d_b};
      }
      break;
    case REASON_REFLEXIVITY:
      // The two sides of the equality that became true.
      if (f.d_sub < 1)
      {
        const EqNodeId q = n == d_trueNodeId ? u : n;
        const EqApplication& aq = d_apps[q].d_given;
        return EqIdPair{aq.d_a, aq.d_b};
      }
      break;
    case REASON_THEORY_CONSTANTS:
    {
      // The children of the evaluated application (the operator not
      // counted), each explained equal to its constant.
      TNode tn = d_terms[n];
      TNode v = tn.isConst() ? TNode(d_terms[u]) : tn;
      if (f.d_sub < v.getNumChildren())
      {
        const EqNodeId cn = getNodeId(v[f.d_sub]);
        return EqIdPair{cn, findOf(cn)};
      }
      break;
    }
    default:
      break;
  }
  return EqIdPair{EQ_NULL_ID, EQ_NULL_ID};
}

void EqualityEngine::finishExplainEdge(ExplainFrame& f,
                                       const ExplainSearch& search) const
{
  if (f.d_step != nullptr)
  {
    const EqEdge& e = d_edges[search.d_paths[f.d_edge].first];
    const EqNodeId n = search.d_paths[f.d_edge].second;
    for (const std::shared_ptr<EqProof>& c : f.d_subRecords)
    {
      f.d_step->d_children.push_back(c);
    }
    if (e.d_reasonType == REASON_CONGRUENCE &&
        d_congruenceKinds.test(d_terms[n].getKind()))
    {
      buildCongruenceConclusion(n, e.d_target, f.d_step.get());
    }
    std::shared_ptr<EqProof> step = f.d_step;
    if (step->d_id == REASON_REFLEXIVITY && step->d_node.isNull())
    {
      step = step->d_children[0];
    }
    f.d_steps.push_back(step);
  }
  f.d_edgeStarted = false;
  ++f.d_edge;
}

void EqualityEngine::finishExplainFrame(ExplainFrame& f) const
{
  EqProof* eqp = f.d_eqp;
  if (eqp == nullptr) return;
  if (f.d_steps.size() == 1)
  {
    std::shared_ptr<EqProof> step = f.d_steps[0];
    eqp->d_id = step->d_id;
    eqp->d_node = step->d_node;
    eqp->d_children = step->d_children;
    return;
  }
  eqp->d_id = REASON_TRANSITIVITY;
  for (const std::shared_ptr<EqProof>& st : f.d_steps)
  {
    eqp->d_children.push_back(st);
  }
  buildCongruenceConclusion(f.d_x, f.d_y, eqp);
}

void EqualityEngine::buildCongruenceConclusion(EqNodeId x, EqNodeId y,
                                               EqProof* eqp) const
{
  const Kind k = d_terms[x].getKind();
  if (isInternalNode(x) || isInternalNode(y))
  {
    if (k != d_terms[y].getKind() || k == kind::APPLY_UF ||
        k == kind::APPLY_CONSTRUCTOR || k == kind::APPLY_SELECTOR ||
        k == kind::APPLY_TESTER || !kind::metakind::isNAryKind(k))
    {
      return;
    }
  }
  // The term a node stands for: its own term, or for a partial application
  // the application of k to a prefix of the complete term's children.
  auto standsFor = [&](EqNodeId id) -> Node
  {
    TNode t = d_terms[id];
    if (!isInternalNode(id)) return t;
    // Count the chain's nodes after this one by following the applied
    // heads back from the complete application.
    EqNodeId f = lookupTerm(t);
    uint32_t s = 0;
    while (f != id)
    {
      if (f == EQ_NULL_ID || d_apps[f].d_given.isNull()) return Node::null();
      f = d_apps[f].d_given.d_a;
      ++s;
    }
    if (s > t.getNumChildren()) return Node::null();
    const uint32_t n = t.getNumChildren() - s;
    if (n < kind::metakind::getMinArity(k)) return Node::null();
    std::vector<Node> children;
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      children.push_back(t.getOperator());
    }
    for (uint32_t i = 0; i < n; ++i) children.push_back(t[i]);
    return nodeManager()->mkNode(k, children);
  };
  Node tx = standsFor(x);
  if (tx.isNull()) return;
  Node ty = standsFor(y);
  if (ty.isNull()) return;
  eqp->d_node = tx.eqNode(ty);
}

void EqualityEngine::explainLit(TNode lit, std::vector<TNode>& assumptions)
{
  const bool polarity = lit.getKind() != kind::NOT;
  TNode atom = polarity ? lit : lit[0];
  std::vector<TNode> collected;
  if (atom.getKind() == kind::EQUAL)
  {
    if (polarity && atom[0] == atom[1]) return;
    if (!polarity)
    {
      AlwaysAssert(areDisequal(atom[0], atom[1], true))
          << "areDisequal(atom[0], atom[1], true)";
    }
    explainEquality(atom[0], atom[1], polarity, collected);
  }
  else
  {
    explainPredicate(atom, polarity, collected);
  }
  // Each fact once, and none that the caller holds already.
  std::unordered_set<TNode> present(assumptions.begin(), assumptions.end());
  for (TNode fact : collected)
  {
    if (present.insert(fact).second) assumptions.push_back(fact);
  }
}

Node EqualityEngine::mkExplainLit(TNode lit)
{
  std::vector<TNode> facts;
  explainLit(lit, facts);
  NodeManager* nm = nodeManager();
  if (facts.empty()) return nm->mkConst(true);
  if (facts.size() == 1) return facts[0];
  return nm->mkNode(kind::AND, facts);
}

std::string EqualityEngine::edgeListToString(uint32_t edge) const
{
  if (edge == EQ_NULL_ID) return "null";
  std::stringstream ss;
  bool first = true;
  for (uint32_t e = edge; e != EQ_NULL_ID; e = d_edges[e].d_next)
  {
    if (!first) ss << ",";
    first = false;
    ss << "{" << d_edges[e].d_target << "} " << d_terms[d_edges[e].d_target];
  }
  return ss.str();
}

}  // namespace quzo::internal::theory::eq
