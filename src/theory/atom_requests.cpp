/* Atom requests of the theories, filed under trigger atoms. */
#include "theory/atom_requests.h"

#include <ostream>

#include "theory/node_theory_pair.h"

namespace quzo::internal::theory
{

std::ostream& operator<<(std::ostream& out, const NodeTheoryPair& p)
{
  return out << "[" << p.d_node << ", " << p.d_theory << ", " << p.d_timestamp
             << "]";
}

AtomRequests::AtomRequests(context::Context* c)
    : d_allRequests(c), d_requests(c), d_triggerToRequestMap(c)
{
}

void AtomRequests::add(TNode trigger, TNode atom, TheoryId toTheory)
{
  Request request(atom, toTheory);
  if (d_allRequests.contains(request)) return;
  d_allRequests.insert(request);
  uint64_t index = d_requests.size();
  d_requests.push_back(Element(request, getList(trigger)));
  d_triggerToRequestMap[trigger] = index;
}

bool AtomRequests::isTrigger(TNode atom) const
{
  return d_triggerToRequestMap.contains(atom);
}

uint64_t AtomRequests::getList(TNode trigger) const
{
  auto it = d_triggerToRequestMap.find(trigger);
  return it == d_triggerToRequestMap.end() ? kNone : (*it).second;
}

}  // namespace quzo::internal::theory
