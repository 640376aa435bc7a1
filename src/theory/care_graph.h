/*
 * Care pairs: pairs of shared terms whose equality theory combination must
 * decide, named by the theory that cares about them. A care graph is an
 * ordered set of them: by theory, then by the ids of the two terms.
 */
#ifndef QUZO__THEORY__CARE_GRAPH_H
#define QUZO__THEORY__CARE_GRAPH_H

#include <set>

#include "expr/node.h"
#include "expr/theory_id.h"

namespace quzo::internal::theory
{

struct CarePair
{
  /** Orders the terms so that the first has the smaller id. */
  CarePair(TNode a, TNode b, TheoryId tid)
      : d_a(a < b ? a : b), d_b(a < b ? b : a), d_theory(tid)
  {
  }
  bool operator==(const CarePair& o) const
  {
    return d_theory == o.d_theory && d_a == o.d_a && d_b == o.d_b;
  }
  bool operator<(const CarePair& o) const
  {
    if (d_theory != o.d_theory) return d_theory < o.d_theory;
    if (d_a != o.d_a) return d_a < o.d_a;
    return d_b < o.d_b;
  }
  Node d_a;
  Node d_b;
  TheoryId d_theory;
};

using CareGraph = std::set<CarePair>;

}  // namespace quzo::internal::theory

#endif
