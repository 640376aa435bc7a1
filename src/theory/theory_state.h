/*
 * The per-theory view of the search state: whether the theory is in
 * conflict, what its equality engine knows, which literals have SAT values,
 * and which of its terms are shared with other theories. A theory makes its
 * state in its constructor and hands its address to the theory base. The
 * operations that use the equality engine need one to be attached.
 */
#ifndef QUZO__THEORY__THEORY_STATE_H
#define QUZO__THEORY__THEORY_STATE_H

#include <vector>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/valuation.h"

namespace quzo::internal::theory
{

namespace eq
{
class EqualityEngine;
}

class TheoryState : protected EnvObj
{
 public:
  TheoryState(Env& env, Valuation val);
  ~TheoryState() override;

  void attachEqualityEngine(eq::EqualityEngine* ee) { d_ee = ee; }
  eq::EqualityEngine* getEqualityEngine() const { return d_ee; }
  Valuation& getValuation() { return d_valuation; }
  TheoryModel* getModel() { return d_valuation.getModel(); }
  SortInference* getSortInference() { return d_valuation.getSortInference(); }

  /** Whether the equality engine knows t. */
  virtual bool hasTerm(TNode t) const;
  virtual void addTerm(TNode t);
  /** The engine's representative of a known term, else t itself. */
  virtual TNode getRepresentative(TNode t) const;
  virtual bool areEqual(TNode a, TNode b) const;
  virtual bool areDisequal(TNode a, TNode b) const;
  /** Appends the members of a's class (a alone when the engine does not
   * know it). */
  virtual void getEquivalenceClass(Node a, std::vector<Node>& eqc) const;
  virtual void notifyInConflict();
  virtual bool isInConflict() const;
  virtual bool isSatLiteral(TNode lit) const;
  virtual bool hasSatValue(TNode n, bool& value) const;

  /** The fact list of the theory tid, through the valuation. */
  FactList::const_iterator factsBegin(TheoryId tid);
  FactList::const_iterator factsEnd(TheoryId tid);
  /**
   * Registers a predicate: as a plain term when it already has a SAT value,
   * else as a trigger predicate whose truth the engine reports.
   */
  void addPredicateTerm(TNode pred);
  /** Appends a term that became shared with another theory. */
  void registerSharedTerm(TNode t) { d_sharedTerms.push_back(t); }
  const context::CDList<TNode>& getSharedTerms() const { return d_sharedTerms; }
  /**
   * Appends to exp an explanation of a disequality that areDisequal
   * reported: the negated equality when the engine can explain it, else the
   * equalities of a and b with their (distinct constant) representatives.
   */
  void explainDisequal(TNode a, TNode b, std::vector<Node>& exp);

 protected:
  Valuation d_valuation;
  /** Not owned; null until attached. */
  eq::EqualityEngine* d_ee = nullptr;
  /** Set when the theory is in conflict; on the SAT context. */
  context::CDO<bool> d_conflict;
  /** Shared terms in the order they became shared; on the SAT context. The
   * shared-term machinery keeps the terms alive. */
  context::CDList<TNode> d_sharedTerms;
};

}  // namespace quzo::internal::theory

#endif
