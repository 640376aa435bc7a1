/*
 * Atoms that a theory asked to receive when another atom (the trigger) is
 * asserted. A theory that sends a lemma may need an atom in exactly the form
 * it wrote, while the propositional layer only knows the rewritten form; the
 * theory engine then files a request under the rewritten form and, when that
 * is asserted, also asserts the requested atom, with the same polarity, to
 * the theory that asked.
 *
 * Everything lives in one context (the engine's SAT context), so requests
 * made at a decision level go when the search backtracks below it.
 */
#ifndef QUZO__THEORY__ATOM_REQUESTS_H
#define QUZO__THEORY__ATOM_REQUESTS_H

#include <cstdint>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "expr/theory_id.h"

namespace quzo::internal::theory
{

class AtomRequests
{
 public:
  /** One request: send atom to toTheory. */
  struct Request
  {
    Request(TNode a, TheoryId tid) : d_atom(a), d_toTheory(tid) {}
    bool operator==(const Request& o) const
    {
      return d_atom == o.d_atom && d_toTheory == o.d_toTheory;
    }
    Node d_atom;
    TheoryId d_toTheory;
  };

  /** Hashes a request by its atom alone. */
  struct RequestHashFunction
  {
    size_t operator()(const Request& r) const
    {
      return std::hash<Node>()(r.d_atom);
    }
  };

  /** The index that ends a trigger's chain of elements. */
  static constexpr uint64_t kNone = ~uint64_t(0);

  explicit AtomRequests(context::Context* c);
  AtomRequests(const AtomRequests&) = delete;
  AtomRequests& operator=(const AtomRequests&) = delete;

  /**
   * Records that toTheory wants atom when trigger is asserted. A request
   * (atom, toTheory) already present in the context is not recorded again,
   * whatever its trigger.
   */
  void add(TNode trigger, TNode atom, TheoryId toTheory);
  /** Whether a request is recorded under the atom. */
  bool isTrigger(TNode atom) const;
  /** The index of the trigger's newest element, or kNone. */
  uint64_t getList(TNode trigger) const;

  /** Walks the requests of one trigger, newest first. */
  class atom_iterator
  {
   public:
    atom_iterator(const AtomRequests& ar, TNode trigger)
        : d_requests(ar), d_index(ar.getList(trigger))
    {
    }
    bool done() const { return d_index == kNone; }
    void next() { d_index = d_requests.d_requests[d_index].d_previous; }
    const Request& get() const
    {
      return d_requests.d_requests[d_index].d_request;
    }

   private:
    const AtomRequests& d_requests;
    uint64_t d_index;
  };

 private:
  /** A request threaded into its trigger's chain. */
  struct Element
  {
    Element(const Request& r, uint64_t previous)
        : d_request(r), d_previous(previous)
    {
    }
    Request d_request;
    /** The element recorded before this one under the same trigger, or
     * kNone. Always a smaller index than this element's own. */
    uint64_t d_previous;
  };

  /** Every request recorded in the context; insert-only. */
  context::CDHashSet<Request, RequestHashFunction> d_allRequests;
  /**
   * The elements of all triggers in one append-only list; each trigger's
   * chain points backwards, so truncation on pop never leaves a dangling
   * link. Each request occurs at most once.
   */
  context::CDList<Element> d_requests;
  /** Each trigger's newest element. */
  context::CDHashMap<Node, uint64_t> d_triggerToRequestMap;
};

}  // namespace quzo::internal::theory

#endif
