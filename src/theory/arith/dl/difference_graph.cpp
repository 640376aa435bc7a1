/*
 * The difference constraint graph: incremental negative-cycle detection by
 * potential repair, and bounded shortest-path searches.
 */
#include "theory/arith/dl/difference_graph.h"

#include <functional>
#include <algorithm>
#include <queue>

#include "support/check.h"
#include "theory/arith/dl/weights.h"

namespace quzo::internal::theory::arith::dl
{

namespace
{
/** A heap entry: the key and its vertex; the heap pops the least key. */
template <class W>
using HeapEntry = std::pair<W, uint32_t>;
template <class W>
struct KeyGreater
{
  bool operator()(const HeapEntry<W>& a, const HeapEntry<W>& b) const
  {
    return a.first > b.first;
  }
};
template <class W>
using MinHeap = std::priority_queue<HeapEntry<W>, std::vector<HeapEntry<W>>,
                                    KeyGreater<W>>;
}  // namespace

template <class W>
typename DifferenceGraph<W>::Vertex DifferenceGraph<W>::addVertex()
{
  d_potential.emplace_back();
  d_out.emplace_back();
  d_in.emplace_back();
  d_gamma.emplace_back();
  d_pred.push_back(kNone);
  d_stamp.push_back(0);
  d_settledStamp.push_back(0);
  d_index.push_back(0);
  return static_cast<Vertex>(d_potential.size() - 1);
}

template <class W>
W DifferenceGraph<W>::reducedCost(const Edge& e) const
{
  return d_potential[e.d_from] + e.d_weight - d_potential[e.d_to];
}

template <class W>
bool DifferenceGraph<W>::addEdge(Vertex from, Vertex to, const W& w,
                              std::vector<EdgeId>& cycle)
{
  Assert(from < numVertices() && to < numVertices());
  // gamma(v) is the (negative) change that v's potential needs.
  W g = d_potential[from] + w - d_potential[to];
  if (g < W())
  {
    if (from == to)
    {
      cycle.clear();
      return false;
    }
    ++d_round;
    d_oldPotentials.clear();
    const EdgeId newEdge = static_cast<EdgeId>(d_edges.size());
    MinHeap<W> heap;
    d_gamma[to] = g;
    d_pred[to] = newEdge;
    d_stamp[to] = d_round;
    heap.emplace(g, to);
    bool conflict = false;
    while (!heap.empty())
    {
      auto [key, s] = heap.top();
      heap.pop();
      if (d_settledStamp[s] == d_round || key != d_gamma[s]) continue;
      d_settledStamp[s] = d_round;
      d_oldPotentials.emplace_back(s, d_potential[s]);
      d_potential[s] = d_potential[s] + key;
      for (EdgeId e : d_out[s])
      {
        const Edge& edge = d_edges[e];
        Vertex t = edge.d_to;
        if (d_settledStamp[t] == d_round) continue;
        W cand = d_potential[s] + edge.d_weight - d_potential[t];
        if (!(cand < W())) continue;
        if (d_stamp[t] == d_round && d_gamma[t] <= cand) continue;
        d_stamp[t] = d_round;
        d_gamma[t] = cand;
        d_pred[t] = e;
        if (t == from)
        {
          conflict = true;
          break;
        }
        heap.emplace(std::move(cand), t);
      }
      if (conflict) break;
    }
    if (conflict)
    {
      // The cycle: from's predecessor chain back to `to`, which the new
      // edge entered.
      cycle.clear();
      Vertex v = from;
      while (v != to)
      {
        EdgeId e = d_pred[v];
        cycle.push_back(e);
        v = d_edges[e].d_from;
      }
      for (auto it = d_oldPotentials.rbegin(); it != d_oldPotentials.rend();
           ++it)
      {
        d_potential[it->first] = it->second;
      }
      return false;
    }
  }
  EdgeId id = static_cast<EdgeId>(d_edges.size());
  d_edges.push_back(Edge{from, to, w});
  d_out[from].push_back(id);
  d_in[to].push_back(id);
  // Potentials only decrease, and edges come and go: after long runs
  // machine integers could drift towards overflow. Shortest distances from
  // a virtual source are as good and stay within the sum of the weights.
  bool drifted = false;
  for (const auto& [v, old] : d_oldPotentials)
  {
    drifted |= driftedFar(d_potential[v]);
  }
  if (drifted) recomputePotentials();
  d_oldPotentials.clear();
  return true;
}

template <class W>
void DifferenceGraph<W>::recomputePotentials()
{
  // Bellman-Ford with a queue from a virtual source at distance 0 to every
  // vertex; the graph has no negative cycle, so it ends.
  std::fill(d_potential.begin(), d_potential.end(), W());
  std::vector<Vertex> queue(numVertices());
  std::vector<char> queued(numVertices(), 1);
  for (Vertex v = 0; v < numVertices(); ++v) queue[v] = v;
  for (size_t head = 0; head < queue.size(); ++head)
  {
    Vertex s = queue[head];
    queued[s] = 0;
    for (EdgeId e : d_out[s])
    {
      const Edge& edge = d_edges[e];
      W cand = d_potential[s] + edge.d_weight;
      if (cand < d_potential[edge.d_to])
      {
        d_potential[edge.d_to] = cand;
        if (!queued[edge.d_to])
        {
          queued[edge.d_to] = 1;
          queue.push_back(edge.d_to);
        }
      }
    }
  }
}

template <class W>
void DifferenceGraph<W>::shrinkTo(size_t n)
{
  while (d_edges.size() > n)
  {
    const Edge& e = d_edges.back();
    Assert(d_out[e.d_from].back() == d_edges.size() - 1);
    d_out[e.d_from].pop_back();
    d_in[e.d_to].pop_back();
    d_edges.pop_back();
  }
}

template <class W>
void DifferenceGraph<W>::search(Vertex start, bool forward, size_t limit,
                             std::vector<Reached>& out)
{
  out.clear();
  ++d_round;
  MinHeap<W> heap;
  d_gamma[start] = W();
  d_pred[start] = kNone;
  d_stamp[start] = d_round;
  heap.emplace(W(), start);
  while (!heap.empty() && out.size() < limit)
  {
    auto [key, s] = heap.top();
    heap.pop();
    if (d_settledStamp[s] == d_round || key != d_gamma[s]) continue;
    d_settledStamp[s] = d_round;
    d_index[s] = static_cast<uint32_t>(out.size());
    EdgeId via = d_pred[s];
    uint32_t parent = kNone;
    if (via != kNone)
    {
      const Edge& e = d_edges[via];
      parent = d_index[forward ? e.d_from : e.d_to];
    }
    // Reduced costs telescope: the key differs from the path's weight by
    // the potentials of its two ends.
    W dist =
        forward ? key + d_potential[s] - d_potential[start]
                : key + d_potential[start] - d_potential[s];
    out.push_back(Reached{s, std::move(dist), via, parent});
    for (EdgeId e : forward ? d_out[s] : d_in[s])
    {
      const Edge& edge = d_edges[e];
      Vertex t = forward ? edge.d_to : edge.d_from;
      if (d_settledStamp[t] == d_round) continue;
      W cand = key + reducedCost(edge);
      if (d_stamp[t] == d_round && d_gamma[t] <= cand) continue;
      d_stamp[t] = d_round;
      d_gamma[t] = cand;
      d_pred[t] = e;
      heap.emplace(std::move(cand), t);
    }
  }
}

template <class W>
void DifferenceGraph<W>::pathTo(const std::vector<Reached>& out, size_t i,
                             std::vector<EdgeId>& path)
{
  while (out[i].d_via != kNone)
  {
    path.push_back(out[i].d_via);
    i = out[i].d_parent;
  }
}

template class DifferenceGraph<int64_t>;
template class DifferenceGraph<IntDelta>;
template class DifferenceGraph<DeltaRational>;

}  // namespace quzo::internal::theory::arith::dl
