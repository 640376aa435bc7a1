/*
 * The constraint graph of a difference-logic problem: vertices are
 * variables, an edge from u to v with weight w is the constraint
 * val(v) - val(u) <= w. Weights are machine integers for integer problems
 * (the owner keeps them small enough not to overflow) and Ws
 * otherwise, where a strict real bound x - y < c is the weight (c, -1).
 *
 * The graph keeps a potential function that satisfies every edge at all
 * times; it is itself a solution. Adding an edge that the potentials
 * violate repairs them by a Dijkstra search on reduced costs from the
 * edge's target: when the repair reaches the edge's source the edge closes
 * a negative cycle, the edge is refused and the cycle is reported (the
 * potentials are restored). Edges leave in the reverse order of their
 * arrival; the potentials stay a solution when edges leave, so removal is
 * free.
 *
 * For theory propagation the graph answers bounded shortest-path searches
 * around a new edge (forward from its target, backward to its source).
 */
#ifndef QUZO__THEORY__ARITH__DL__DIFFERENCE_GRAPH_H
#define QUZO__THEORY__ARITH__DL__DIFFERENCE_GRAPH_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "theory/arith/delta_rational.h"
#include "theory/arith/dl/weights.h"

namespace quzo::internal::theory::arith::dl
{

template <class W>
class DifferenceGraph
{
 public:
  using Vertex = uint32_t;
  using EdgeId = uint32_t;
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Edge
  {
    Vertex d_from;
    Vertex d_to;
    W d_weight;
  };

  /** A vertex reached by a bounded search: its distance from the search's
   * start (forward) or to it (backward), and the edge it was reached by. */
  struct Reached
  {
    Vertex d_vertex;
    W d_distance;
    /** kNone for the start */
    EdgeId d_via;
    /** The index of the vertex d_via came from (towards the start). */
    uint32_t d_parent;
  };

  Vertex addVertex();
  size_t numVertices() const { return d_potential.size(); }
  size_t numEdges() const { return d_edges.size(); }
  const Edge& edge(EdgeId e) const { return d_edges[e]; }
  /** The current solution's value of v. */
  const W& potential(Vertex v) const { return d_potential[v]; }

  /**
   * Adds val(to) - val(from) <= w.
   * @return false when the edge closes a negative cycle; then the edge is
   *   not added and cycle holds the cycle's existing edges (the new edge,
   *   which is not among them, closes it)
   */
  bool addEdge(Vertex from, Vertex to, const W& w,
               std::vector<EdgeId>& cycle);
  /** Removes the newest edges until n remain. */
  void shrinkTo(size_t n);
  /** Replaces the potentials by shortest distances from a virtual source
   * with an edge of weight 0 to every vertex (done by itself for machine
   * integers whose potentials drifted far). */
  void recomputePotentials();

  /**
   * The shortest paths from start (forward) or to start (backward), over
   * at most limit vertices nearest to start, start first at distance 0.
   */
  void search(Vertex start, bool forward, size_t limit,
              std::vector<Reached>& out);
  /** Appends the edges of the path that search found between the start and
   * out[i], from out[i] towards the start. */
  static void pathTo(const std::vector<Reached>& out, size_t i,
                     std::vector<EdgeId>& path);

 private:
  /** The reduced cost of e: non-negative while the potentials are a
   * solution. */
  W reducedCost(const Edge& e) const;

  std::vector<Edge> d_edges;
  std::vector<W> d_potential;
  std::vector<std::vector<EdgeId>> d_out;
  std::vector<std::vector<EdgeId>> d_in;

  /* Scratch of the searches, sized with the vertices. */
  std::vector<W> d_gamma;
  std::vector<EdgeId> d_pred;
  std::vector<uint32_t> d_stamp;
  std::vector<uint32_t> d_settledStamp;
  std::vector<uint32_t> d_index;
  /** The touched vertices of a repair with their old potentials. */
  std::vector<std::pair<Vertex, W>> d_oldPotentials;
  uint32_t d_round = 0;
};

}  // namespace quzo::internal::theory::arith::dl

#endif
