/*
 * The difference-logic procedure: reading atoms, asserting literals as
 * edges, conflicts, propagation, disequality splits and the model.
 */
#include "theory/arith/dl/dl_solver.h"

#include <algorithm>
#include <utility>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/arith/dl/difference_graph.h"
#include "theory/arith/dl/weights.h"
#include "theory/logic_info.h"
#include "theory/theory_inference_manager.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith::dl
{

namespace
{
/** How many vertices each propagation search visits on either side of a
 * new edge. */
constexpr size_t kPropagationReach = 64;

bool isRelation(Kind k)
{
  return k == kind::LEQ || k == kind::LT || k == kind::GEQ || k == kind::GT
         || k == kind::EQUAL;
}

/** k with its two sides swapped (a k b iff b swap(k) a). */
Kind swapSides(Kind k)
{
  switch (k)
  {
    case kind::LEQ: return kind::GEQ;
    case kind::LT: return kind::GT;
    case kind::GEQ: return kind::LEQ;
    case kind::GT: return kind::LT;
    default: return k;
  }
}
}  // namespace

DlSolver::Statistics::Statistics(StatisticsRegistry& sr)
    : d_conflicts(sr.registerInt("theory::arith::dl::conflicts", false)),
      d_propagations(sr.registerInt("theory::arith::dl::propagations", false)),
      d_splits(sr.registerInt("theory::arith::dl::disequalitySplits", false)),
      d_edges(sr.registerInt("theory::arith::dl::edges", false))
{
}

DlSolver::DlSolver(Env& env, TheoryInferenceManager& im, Valuation valuation)
    : EnvObj(env),
      d_im(im),
      d_valuation(valuation),
      d_disequalities(context()),
      d_stats(env.getStatisticsRegistry()),
      d_assignedCount(context(), 0),
      d_facts(context()),
      d_simplexSynced(context(), false)
{
}

DlSolver::~DlSolver() {}

bool DlSolver::readAtom(TNode atom, AtomInfo& info)
{
  Kind k = atom.getKind();
  if (!isRelation(k) || !atom[0].getType().isRealOrInt()) return false;
  // atom[0] - atom[1] as coefficients of variables plus a constant, by an
  // explicit walk.
  std::map<Node, Rational> coeffs;
  Rational constant;
  std::vector<std::pair<TNode, Rational>> stack{{atom[0], Rational(1)},
                                                {atom[1], Rational(-1)}};
  bool sawInt = false, sawReal = false;
  while (!stack.empty())
  {
    auto [t, m] = stack.back();
    stack.pop_back();
    switch (t.getKind())
    {
      case kind::CONST_RATIONAL:
      case kind::CONST_INTEGER: constant += m * t.getConst<Rational>(); break;
      case kind::ADD:
        for (TNode c : t) stack.emplace_back(c, m);
        break;
      case kind::SUB:
        stack.emplace_back(t[0], m);
        stack.emplace_back(t[1], -m);
        break;
      case kind::NEG: stack.emplace_back(t[0], -m); break;
      case kind::TO_REAL: stack.emplace_back(t[0], m); break;
      case kind::MULT:
      case kind::NONLINEAR_MULT:
      {
        TNode factor;
        Rational scale = m;
        for (TNode c : t)
        {
          if (c.getKind() == kind::CONST_RATIONAL
              || c.getKind() == kind::CONST_INTEGER)
          {
            scale *= c.getConst<Rational>();
          }
          else if (factor.isNull())
          {
            factor = c;
          }
          else
          {
            return false;
          }
        }
        if (factor.isNull())
        {
          constant += scale;
        }
        else
        {
          stack.emplace_back(factor, scale);
        }
        break;
      }
      default:
        // Variables; anything else (other operators, other constants) is
        // no difference term.
        if (t.getNumChildren() != 0 || t.isConst()) return false;
        (t.getType().isInteger() ? sawInt : sawReal) = true;
        coeffs[t] += m;
    }
  }
  if (sawInt && sawReal) return false;
  std::vector<std::pair<Node, Rational>> vars;
  for (auto& [v, a] : coeffs)
  {
    if (!a.isZero()) vars.emplace_back(v, a);
  }
  if (vars.empty() || vars.size() > 2) return false;
  // a*x (+ b*y) + constant k 0
  const Rational a = vars[0].second;
  if (vars.size() == 2 && vars[1].second != -a) return false;
  if (a.sgn() < 0) k = swapSides(k);
  // x - y k -constant/a
  Rational c = -constant / a;
  Node x = vars[0].first;
  bool isInteger = sawInt;
  Vertex vx = vertexOf(x);
  Vertex vy = vars.size() == 2 ? vertexOf(vars[1].first)
                               : zeroVertex(isInteger);
  if (k == kind::GEQ || k == kind::GT)
  {
    std::swap(vx, vy);
    c = -c;
    k = swapSides(k);
  }
  info.d_x = vx;
  info.d_y = vy;
  info.d_c = c;
  info.d_strict = k == kind::LT;
  info.d_isEquality = k == kind::EQUAL;
  info.d_isInteger = isInteger;
  return true;
}

DlSolver::Vertex DlSolver::vertexOf(TNode var)
{
  auto it = d_vertexOf.find(var);
  if (it != d_vertexOf.end()) return it->second;
  Vertex v = newVertex();
  d_vertexOf.emplace(var, v);
  d_varOf.push_back(var);
  return v;
}

DlSolver::Vertex DlSolver::zeroVertex(bool isInteger)
{
  Vertex& z = d_zero[isInteger ? 1 : 0];
  if (z == kNoVertex)
  {
    z = newVertex();
    d_varOf.push_back(Node::null());
  }
  return z;
}

DeltaRational DlSolver::weightOf(const Rational& c, bool strict,
                                 bool isInteger)
{
  if (isInteger)
  {
    // Integer differences: x - y < c iff x - y <= ceil(c) - 1.
    return DeltaRational(strict ? Rational(c.ceiling() - 1)
                                : Rational(c.floor()));
  }
  return DeltaRational(c, strict ? Rational(-1) : Rational(0));
}

void DlSolver::preRegisterTerm(TNode n)
{
  if (!d_active || !isRelation(n.getKind())) return;
  uint32_t index;
  lookupAtom(n, index);
}

bool DlSolver::lookupAtom(TNode atom, uint32_t& index)
{
  auto it = d_atomIndex.find(atom);
  if (it != d_atomIndex.end())
  {
    index = it->second;
    return true;
  }
  AtomInfo info;
  if (!readAtom(atom, info) || !watchAtom(info, atom))
  {
    d_active = false;
    return false;
  }
  index = static_cast<uint32_t>(d_atoms.size());
  d_atoms.push_back(info);
  d_atomNodes.push_back(atom);
  d_atomIndex.emplace(atom, index);
  d_atomAssigned.push_back(kUnassigned);
  d_trailIndex.push_back(0);
  return true;
}

void DlSolver::markAssigned(uint32_t atom, bool polarity)
{
  d_atomAssigned[atom] = polarity ? kTrue : kFalse;
  d_trailIndex[atom] = static_cast<uint32_t>(d_assignedTrail.size());
  d_assignedTrail.push_back(atom);
  if (d_paths.size() < d_assignedTrail.size()) d_paths.emplace_back();
  d_paths[d_assignedTrail.size() - 1].clear();
  d_assignedCount = d_assignedTrail.size();
}

void DlSolver::syncAssigned()
{
  size_t n = d_assignedCount.get();
  while (d_assignedTrail.size() > n)
  {
    d_atomAssigned[d_assignedTrail.back()] = kUnassigned;
    d_assignedTrail.pop_back();
  }
}

void DlSolver::assertFact(TNode fact)
{
  d_facts.push_back(fact);
  if (!d_active) return;
  syncGraph();
  syncAssigned();
  bool polarity = fact.getKind() != kind::NOT;
  TNode atom = polarity ? fact : fact[0];
  uint32_t index;
  if (!lookupAtom(atom, index)) return;
  if (d_atomAssigned[index] != kUnassigned)
  {
    // A literal propagated here follows from edges that stay while it is
    // asserted: its own edges would add nothing. Its negation contradicts
    // the propagation (with the propagation's path, or the earlier fact).
    if ((d_atomAssigned[index] == kTrue) == polarity) return;
    std::vector<Node> lits{fact};
    const std::vector<uint32_t>& path = d_paths[d_trailIndex[index]];
    if (path.empty())
    {
      lits.push_back(fact.negate());
    }
    else
    {
      reasonsOf(path, lits);
    }
    raiseConflict(lits);
    return;
  }
  markAssigned(index, polarity);
  const AtomInfo& info = d_atoms[index];
  if (info.d_isEquality && !polarity)
  {
    d_disequalities.push_back(index);
    checkDisequality(info, fact);
    return;
  }
  assertEdges(info, polarity, fact);
}

bool DlSolver::mayPropagate(uint32_t atom, TNode lit)
{
  if (d_atomAssigned[atom] != kUnassigned) return false;
  TNode a = lit.getKind() == kind::NOT ? lit[0] : lit;
  return d_valuation.isSatLiteral(a) && !d_valuation.hasSatValue(a);
}

void DlSolver::recordPropagation(uint32_t atom, bool polarity,
                                 std::vector<uint32_t>& path)
{
  markAssigned(atom, polarity);
  d_paths[d_trailIndex[atom]].swap(path);
  ++d_stats.d_propagations;
}

void DlSolver::raiseConflict(const std::vector<Node>& lits)
{
  ++d_stats.d_conflicts;
  d_im.conflict(nodeManager()->mkAnd(lits), InferenceId::ARITH_CONF_SIMPLEX);
}

TrustNode DlSolver::explain(TNode lit)
{
  syncAssigned();
  bool polarity = lit.getKind() != kind::NOT;
  auto it = d_atomIndex.find(polarity ? lit : lit[0]);
  if (it == d_atomIndex.end()
      || d_atomAssigned[it->second] != (polarity ? kTrue : kFalse))
  {
    return TrustNode::null();
  }
  const std::vector<uint32_t>& path = d_paths[d_trailIndex[it->second]];
  // An asserted literal has no path and is not this procedure's to explain.
  if (path.empty()) return TrustNode::null();
  std::vector<Node> lits;
  reasonsOf(path, lits);
  return TrustNode::mkTrustPropExp(lit, nodeManager()->mkAnd(lits), nullptr);
}

void DlSolver::reasonsOf(const std::vector<uint32_t>& edges,
                         std::vector<Node>& lits) const
{
  for (uint32_t e : edges)
  {
    const Node& r = d_edgeReasons[e];
    if (std::find(lits.begin(), lits.end(), r) == lits.end())
    {
      lits.push_back(r);
    }
  }
}

int DlSolver::preferredPhase(TNode atom)
{
  auto it = d_atomIndex.find(atom);
  if (it == d_atomIndex.end()) return -1;
  syncGraph();
  return satisfies(d_atoms[it->second], true) ? 1 : 0;
}

bool DlSolver::postCheck(Theory::Effort level)
{
  if (d_im.hasSent()) return true;
  if (level != Theory::EFFORT_FULL) return false;
  syncGraph();
  return splitDisequalities();
}

bool DlSolver::split(uint32_t index)
{
  // One side of the equality must be strict.
  NodeManager* nm = nodeManager();
  TNode eq = d_atomNodes[index];
  Node lemma = nm->mkNode(kind::OR,
                          {eq,
                           nm->mkNode(kind::LT, eq[0], eq[1]),
                           nm->mkNode(kind::GT, eq[0], eq[1])});
  if (!d_im.lemma(lemma, InferenceId::ARITH_SPLIT_DEQ)) return false;
  ++d_stats.d_splits;
  return true;
}

bool DlSolver::splitDisequalities()
{
  bool sent = false;
  for (uint32_t index : d_disequalities)
  {
    // x - y = c in the solution
    if (!satisfies(d_atoms[index], false)) sent |= split(index);
  }
  return sent;
}

namespace
{

/** The procedure over a graph with weights of type W. */
template <class W>
class DlSolverT : public DlSolver
{
 public:
  DlSolverT(Env& env, TheoryInferenceManager& im, Valuation valuation)
      : DlSolver(env, im, valuation), d_numEdges(context(), 0)
  {
  }

  void collectModelValues(const std::set<Node>& termSet,
                          std::map<Node, Node>& model) override;

 protected:
  using Graph = DifferenceGraph<W>;
  using EdgeId = typename Graph::EdgeId;

  Vertex newVertex() override;
  bool watchAtom(const AtomInfo& info, TNode atom) override;
  bool assertEdges(const AtomInfo& info, bool polarity, TNode fact) override;
  bool checkDisequality(const AtomInfo& info, TNode fact) override;
  void syncGraph() override;
  bool satisfies(const AtomInfo& info, bool polarity) const override;

 private:
  /** A registered literal that a path from its watching vertex to d_to of
   * weight at most d_bound implies. */
  struct Watch
  {
    Vertex d_to;
    W d_bound;
    uint32_t d_atom;
    Node d_literal;
    /** An equality needs the reverse path too, of weight at most this. */
    bool d_needsReverse = false;
    W d_reverseBound = W();
  };

  /** Adds val(to) - val(from) <= w; false when a conflict was raised. */
  bool addEdge(Vertex from, Vertex to, const W& w, TNode reason);
  /** Appends the edges of a path from `from` to `to` of weight at most
   * bound (searched over the nearest vertices); false when none was found. */
  bool findPath(Vertex from, Vertex to, const W& bound,
                std::vector<EdgeId>& path);
  /** A path (in path) bounds x - y by c from one side for an equality
   * x - y = c whose negation is asserted: with the reverse path, the
   * equality is forced and the negation a conflict; false then. */
  bool contradictEquality(const Watch& watch, Vertex from,
                          std::vector<EdgeId>& path);
  /** Propagates the registered literals implied through the new edge;
   * false when a propagated literal was false already (a conflict). */
  bool propagateFrom(EdgeId e);
  /** The weight of x - y <= c (or < c); false when it does not fit W. */
  static bool weight(const Rational& c, bool strict, bool isInteger, W& out)
  {
    return toWeight(weightOf(c, strict, isInteger), out);
  }
  W difference(Vertex x, Vertex y) const
  {
    return d_graph.potential(x) - d_graph.potential(y);
  }
  /** A positive delta that keeps every edge and asserted negated equality
   * true in the reals. */
  Rational chooseDelta() const;

  Graph d_graph;
  /** The watches of each vertex as the start of an implying path. */
  std::vector<std::vector<Watch>> d_watches;
  context::CDO<size_t> d_numEdges;

  /* Scratch of propagation. */
  std::vector<typename Graph::Reached> d_forward;
  std::vector<typename Graph::Reached> d_backward;
  std::vector<typename Graph::Reached> d_reverse;
  std::vector<uint32_t> d_forwardIndex;
  std::vector<uint32_t> d_forwardStamp;
  uint32_t d_stamp = 0;
};

template <class W>
DlSolver::Vertex DlSolverT<W>::newVertex()
{
  d_watches.emplace_back();
  d_forwardIndex.push_back(0);
  d_forwardStamp.push_back(0);
  return d_graph.addVertex();
}

template <class W>
bool DlSolverT<W>::watchAtom(const AtomInfo& info, TNode atom)
{
  if (d_graph.numVertices() > kMaxVertices) return false;
  // The literals a path implies: the atom itself from a path y ~> x short
  // enough, its negation from the reverse path; a negated equality from a
  // path that excludes the constant on either side.
  const bool isInt = info.d_isInteger;
  W forward, backward;
  bool forwardStrict = info.d_isEquality || info.d_strict;
  bool backwardStrict = info.d_isEquality || !info.d_strict;
  if (!weight(info.d_c, forwardStrict, isInt, forward)
      || !weight(-info.d_c, backwardStrict, isInt, backward))
  {
    return false;
  }
  // The edges themselves must fit as well.
  W unused;
  if (!weight(info.d_c, info.d_strict, isInt, unused)
      || !weight(-info.d_c, false, isInt, unused))
  {
    return false;
  }
  Node neg = atom.notNode();
  uint32_t index = static_cast<uint32_t>(d_atoms.size());
  d_watches[info.d_y].push_back(
      Watch{info.d_x, forward, index, info.d_isEquality ? neg : Node(atom)});
  d_watches[info.d_x].push_back(Watch{info.d_y, backward, index, neg});
  if (info.d_isEquality)
  {
    // The equality forced by paths both ways (either of which can be the
    // last), against its asserted negation. Forced equalities are not
    // propagated: on the job-shop problems that costs more than it saves.
    W up, down;
    weight(info.d_c, false, isInt, up);
    weight(-info.d_c, false, isInt, down);
    d_watches[info.d_y].push_back(
        Watch{info.d_x, up, index, Node(atom), true, down});
    d_watches[info.d_x].push_back(
        Watch{info.d_y, down, index, Node(atom), true, up});
  }
  return true;
}

template <class W>
bool DlSolverT<W>::assertEdges(const AtomInfo& info, bool polarity,
                               TNode fact)
{
  const bool isInt = info.d_isInteger;
  W w;
  if (info.d_isEquality)
  {
    Assert(polarity);
    weight(info.d_c, false, isInt, w);
    if (!addEdge(info.d_y, info.d_x, w, fact)) return false;
    weight(-info.d_c, false, isInt, w);
    return addEdge(info.d_x, info.d_y, w, fact);
  }
  if (polarity)
  {
    // x - y <= c: val(x) - val(y) <= c
    weight(info.d_c, info.d_strict, isInt, w);
    return addEdge(info.d_y, info.d_x, w, fact);
  }
  // not (x - y <= c): y - x < -c
  weight(-info.d_c, !info.d_strict, isInt, w);
  return addEdge(info.d_x, info.d_y, w, fact);
}

template <class W>
void DlSolverT<W>::syncGraph()
{
  size_t n = d_numEdges.get();
  if (d_graph.numEdges() > n)
  {
    d_graph.shrinkTo(n);
    d_edgeReasons.resize(n);
  }
}

template <class W>
bool DlSolverT<W>::addEdge(Vertex from, Vertex to, const W& w, TNode reason)
{
  std::vector<EdgeId> cycle;
  if (!d_graph.addEdge(from, to, w, cycle))
  {
    std::vector<Node> lits{reason};
    reasonsOf(cycle, lits);
    raiseConflict(lits);
    return false;
  }
  ++d_stats.d_edges;
  d_edgeReasons.push_back(reason);
  d_numEdges = d_graph.numEdges();
  return propagateFrom(static_cast<EdgeId>(d_graph.numEdges() - 1));
}

template <class W>
bool DlSolverT<W>::propagateFrom(EdgeId id)
{
  const typename Graph::Edge& edge = d_graph.edge(id);
  const Vertex from = edge.d_from, to = edge.d_to;
  const W w = edge.d_weight;
  d_graph.search(to, true, kPropagationReach, d_forward);
  d_graph.search(from, false, kPropagationReach, d_backward);
  ++d_stamp;
  for (size_t i = 0; i < d_forward.size(); ++i)
  {
    d_forwardStamp[d_forward[i].d_vertex] = d_stamp;
    d_forwardIndex[d_forward[i].d_vertex] = static_cast<uint32_t>(i);
  }
  std::vector<EdgeId> path;
  for (size_t j = 0; j < d_backward.size(); ++j)
  {
    const typename Graph::Reached& a = d_backward[j];
    const W toNewEdge = a.d_distance + w;
    for (const Watch& watch : d_watches[a.d_vertex])
    {
      if (d_forwardStamp[watch.d_to] != d_stamp) continue;
      uint32_t i = d_forwardIndex[watch.d_to];
      if (toNewEdge + d_forward[i].d_distance > watch.d_bound) continue;
      if (watch.d_needsReverse)
      {
        if (!negationAsserted(watch.d_atom)) continue;
        path.clear();
        path.push_back(id);
        Graph::pathTo(d_backward, j, path);
        Graph::pathTo(d_forward, i, path);
        if (!contradictEquality(watch, a.d_vertex, path)) return false;
        continue;
      }
      if (!mayPropagate(watch.d_atom, watch.d_literal)) continue;
      path.clear();
      path.push_back(id);
      Graph::pathTo(d_backward, j, path);
      Graph::pathTo(d_forward, i, path);
      recordPropagation(watch.d_atom,
                        watch.d_literal.getKind() != kind::NOT, path);
      if (!d_im.propagateLit(watch.d_literal)) return false;
    }
  }
  return true;
}

template <class W>
bool DlSolverT<W>::findPath(Vertex from, Vertex to, const W& bound,
                           std::vector<EdgeId>& path)
{
  d_graph.search(from, true, kPropagationReach, d_reverse);
  for (size_t i = 0; i < d_reverse.size(); ++i)
  {
    if (d_reverse[i].d_vertex != to) continue;
    if (d_reverse[i].d_distance > bound) return false;
    Graph::pathTo(d_reverse, i, path);
    return true;
  }
  return false;
}

template <class W>
bool DlSolverT<W>::contradictEquality(const Watch& watch, Vertex from,
                                      std::vector<EdgeId>& path)
{
  if (!findPath(watch.d_to, from, watch.d_reverseBound, path)) return true;
  std::vector<Node> lits{watch.d_literal.notNode()};
  reasonsOf(path, lits);
  raiseConflict(lits);
  return false;
}

template <class W>
bool DlSolverT<W>::checkDisequality(const AtomInfo& info, TNode fact)
{
  W up, down;
  weight(info.d_c, false, info.d_isInteger, up);
  weight(-info.d_c, false, info.d_isInteger, down);
  std::vector<EdgeId> path;
  if (!findPath(info.d_y, info.d_x, up, path)
      || !findPath(info.d_x, info.d_y, down, path))
  {
    return true;
  }
  std::vector<Node> lits{fact};
  reasonsOf(path, lits);
  raiseConflict(lits);
  return false;
}

template <class W>
bool DlSolverT<W>::satisfies(const AtomInfo& info, bool polarity) const
{
  DeltaRational d = toDelta(difference(info.d_x, info.d_y));
  bool holds = info.d_isEquality
                   ? d == DeltaRational(info.d_c)
                   : d <= weightOf(info.d_c, info.d_strict, info.d_isInteger);
  return holds == polarity;
}

template <class W>
Rational DlSolverT<W>::chooseDelta() const
{
  // Each edge holds as a pair; it holds in the reals for every delta up to
  // (w - d) / (d' - w') when the standard parts leave room and the delta
  // parts do not.
  Rational delta(1);
  for (size_t e = 0; e < d_graph.numEdges(); ++e)
  {
    const typename Graph::Edge& edge = d_graph.edge(e);
    DeltaRational d = toDelta(difference(edge.d_to, edge.d_from));
    DeltaRational w = toDelta(edge.d_weight);
    const Rational& dc = d.standardPart();
    const Rational& wc = w.standardPart();
    const Rational& dk = d.deltaCoefficient();
    const Rational& wk = w.deltaCoefficient();
    if (dc < wc && dk > wk)
    {
      delta = std::min(delta, (wc - dc) / (dk - wk));
    }
  }
  // A negated equality whose difference has a delta part is false for one
  // delta only: stay below it.
  for (uint32_t index : d_disequalities)
  {
    const AtomInfo& info = d_atoms[index];
    DeltaRational d = toDelta(difference(info.d_x, info.d_y));
    if (d.deltaCoefficient().isZero()) continue;
    Rational at = (info.d_c - d.standardPart()) / d.deltaCoefficient();
    if (at.sgn() > 0) delta = std::min(delta, at / 2);
  }
  return delta;
}

template <class W>
void DlSolverT<W>::collectModelValues(const std::set<Node>& termSet,
                                      std::map<Node, Node>& model)
{
  syncGraph();
  const Rational delta = chooseDelta();
  for (Vertex v = 0; v < d_varOf.size(); ++v)
  {
    const Node& var = d_varOf[v];
    if (var.isNull() || termSet.count(var) == 0) continue;
    bool isInt = var.getType().isInteger();
    Vertex z = d_zero[isInt ? 1 : 0];
    DeltaRational d = toDelta(z == kNoVertex ? d_graph.potential(v)
                                             : difference(v, z));
    Rational q = d.standardPart() + d.deltaCoefficient() * delta;
    Assert(!isInt || q.isIntegral());
    model[var] = NodeManager::mkConstRealOrInt(var.getType(), q);
  }
}

}  // namespace

std::unique_ptr<DlSolver> DlSolver::create(Env& env,
                                           TheoryInferenceManager& im,
                                           Valuation valuation,
                                           const LogicInfo& logic)
{
  if (!logic.areRealsUsed())
  {
    return std::make_unique<DlSolverT<int64_t>>(env, im, valuation);
  }
  if (!logic.areIntegersUsed())
  {
    return std::make_unique<DlSolverT<IntDelta>>(env, im, valuation);
  }
  return std::make_unique<DlSolverT<DeltaRational>>(env, im, valuation);
}

}  // namespace quzo::internal::theory::arith::dl
