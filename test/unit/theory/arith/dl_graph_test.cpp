/*
 * The difference constraint graph against Bellman-Ford on random edge
 * sequences with removals: an edge is refused exactly when it closes a
 * negative cycle, the reported cycle is one (it runs from the edge's
 * target back to its source and weighs less than minus the edge's weight),
 * a refused edge leaves the potentials as they were, the potentials always
 * satisfy every edge, and the bounded searches find shortest distances.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "theory/arith/dl/difference_graph.h"

namespace quzo::internal::theory::arith::dl
{
namespace
{

using Vertex = uint32_t;


struct RefEdge
{
  Vertex from, to;
  DeltaRational w;
};

/** Shortest distances from s by Bellman-Ford; none when a negative cycle is
 * reachable. */
std::optional<std::vector<std::optional<DeltaRational>>> bellmanFord(
    size_t n, const std::vector<RefEdge>& edges, Vertex s)
{
  std::vector<std::optional<DeltaRational>> d(n);
  d[s] = DeltaRational();
  for (size_t round = 0; round <= n; ++round)
  {
    bool changed = false;
    for (const RefEdge& e : edges)
    {
      if (!d[e.from]) continue;
      DeltaRational c = *d[e.from] + e.w;
      if (!d[e.to] || c < *d[e.to])
      {
        d[e.to] = c;
        changed = true;
      }
    }
    if (!changed) return d;
  }
  return std::nullopt;
}

bool feasible(size_t n, const std::vector<RefEdge>& edges)
{
  // A virtual source with zero edges to every vertex.
  std::vector<RefEdge> all = edges;
  for (Vertex v = 0; v < n; ++v) all.push_back({static_cast<Vertex>(n), v, {}});
  return bellmanFord(n + 1, all, static_cast<Vertex>(n)).has_value();
}

template <class W>
void expectPotentialsSatisfy(const DifferenceGraph<W>& g,
                             const std::vector<RefEdge>& edges)
{
  for (const RefEdge& e : edges)
  {
    EXPECT_LE(toDelta(g.potential(e.to)) - toDelta(g.potential(e.from)), e.w);
  }
}

/** A weight: an integer, or for reals one with a delta part (a half for
 * rationals). */
void randomWeight(std::mt19937& rng, int64_t& w)
{
  w = static_cast<int64_t>(rng() % 13) - 4;
}
void randomWeight(std::mt19937& rng, IntDelta& w)
{
  w = {static_cast<int64_t>(rng() % 13) - 4, -static_cast<int64_t>(rng() % 2)};
}
void randomWeight(std::mt19937& rng, DeltaRational& w)
{
  int c = static_cast<int>(rng() % 13) - 4;
  w = DeltaRational(Rational(c, 2), Rational(-static_cast<int>(rng() % 2)));
}

template <class W>
DifferenceGraph<W> graphOf(size_t n)
{
  DifferenceGraph<W> g;
  for (size_t i = 0; i < n; ++i) g.addVertex();
  return g;
}

template <class W>
void randomSequences()
{
  for (uint32_t seed = 1; seed <= 300; ++seed)
  {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const size_t n = 2 + rng() % 7;
    DifferenceGraph<W> g = graphOf<W>(n);
    std::vector<RefEdge> edges;
    std::vector<size_t> marks;
    for (int step = 0; step < 40; ++step)
    {
      size_t action = rng() % 10;
      if (action == 0)
      {
        marks.push_back(edges.size());
        continue;
      }
      if (action == 1 && !marks.empty())
      {
        edges.resize(marks.back());
        g.shrinkTo(marks.back());
        marks.pop_back();
        expectPotentialsSatisfy(g, edges);
        continue;
      }
      Vertex from = rng() % n, to = rng() % n;
      if (from == to) continue;
      W w;
      randomWeight(rng, w);
      std::vector<RefEdge> with = edges;
      with.push_back({from, to, toDelta(w)});
      std::vector<W> before;
      for (Vertex v = 0; v < n; ++v) before.push_back(g.potential(v));
      std::vector<uint32_t> cycle;
      bool added = g.addEdge(from, to, w, cycle);
      ASSERT_EQ(added, feasible(n, with));
      if (added)
      {
        edges = with;
      }
      else
      {
        // The cycle runs to -> ... -> from, listed from its end.
        DeltaRational total = toDelta(w);
        Vertex at = from;
        for (uint32_t e : cycle)
        {
          ASSERT_LT(e, g.numEdges());
          EXPECT_EQ(g.edge(e).d_to, at);
          at = g.edge(e).d_from;
          total = total + toDelta(g.edge(e).d_weight);
        }
        EXPECT_EQ(at, to);
        EXPECT_LT(total.sgn(), 0);
        for (Vertex v = 0; v < n; ++v) EXPECT_TRUE(g.potential(v) == before[v]);
      }
      ASSERT_EQ(g.numEdges(), edges.size());
      expectPotentialsSatisfy(g, edges);
    }
    g.recomputePotentials();
    expectPotentialsSatisfy(g, edges);
  }
}

TEST(DifferenceGraph, IntegerEdgesAgreeWithBellmanFord)
{
  randomSequences<int64_t>();
}

TEST(DifferenceGraph, StrictRealEdgesAgreeWithBellmanFord)
{
  randomSequences<IntDelta>();
  randomSequences<DeltaRational>();
}

template <class W>
void randomSearches()
{
  for (uint32_t seed = 1; seed <= 200; ++seed)
  {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const size_t n = 2 + rng() % 8;
    DifferenceGraph<W> g = graphOf<W>(n);
    std::vector<RefEdge> edges;
    std::vector<uint32_t> cycle;
    for (int i = 0; i < 25; ++i)
    {
      Vertex from = rng() % n, to = rng() % n;
      W w;
      randomWeight(rng, w);
      if (from != to && g.addEdge(from, to, w, cycle))
      {
        edges.push_back({from, to, toDelta(w)});
      }
    }
    Vertex start = rng() % n;
    for (bool forward : {true, false})
    {
      std::vector<RefEdge> directed = edges;
      if (!forward)
      {
        for (RefEdge& e : directed) std::swap(e.from, e.to);
      }
      auto ref = bellmanFord(n, directed, start);
      ASSERT_TRUE(ref.has_value());
      std::vector<typename DifferenceGraph<W>::Reached> out;
      size_t limit = 1 + rng() % n;
      g.search(start, forward, limit, out);
      ASSERT_FALSE(out.empty());
      EXPECT_EQ(out[0].d_vertex, start);
      EXPECT_LE(out.size(), limit);
      for (size_t i = 0; i < out.size(); ++i)
      {
        ASSERT_TRUE((*ref)[out[i].d_vertex].has_value());
        EXPECT_EQ(toDelta(out[i].d_distance), *(*ref)[out[i].d_vertex]);
        std::vector<uint32_t> path;
        DifferenceGraph<W>::pathTo(out, i, path);
        DeltaRational sum;
        for (uint32_t e : path) sum = sum + toDelta(g.edge(e).d_weight);
        EXPECT_EQ(sum, toDelta(out[i].d_distance));
      }
      // Unreached vertices are no nearer than the reached ones.
      if (out.size() < limit)
      {
        for (Vertex v = 0; v < n; ++v)
        {
          bool reached = false;
          for (const auto& r : out) reached |= r.d_vertex == v;
          if (!reached)
          {
            EXPECT_FALSE((*ref)[v].has_value()) << v;
          }
        }
      }
    }
  }
}

TEST(DifferenceGraph, SearchesFindShortestDistancesAndTheirPaths)
{
  randomSearches<int64_t>();
  randomSearches<IntDelta>();
  randomSearches<DeltaRational>();
}

}  // namespace
}  // namespace quzo::internal::theory::arith::dl
