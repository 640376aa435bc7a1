/*
 * The interface behind which every SAT solver of the system sits.
 *
 * SatSolver has the general operations (clauses, variables, solving, values,
 * assumptions); CDCLTSatSolver adds what the propositional engine's CDCL(T)
 * search needs (the theory connection, user levels, decision queries,
 * proofs). Calling protocol: initialize once, after the theory side exists;
 * then newVar and addClause interleaved with solve calls; value during a
 * search (from theory callbacks), modelValue after a satisfiable answer,
 * getUnsatAssumptions after an unsatisfiable solve with assumptions; push
 * and pop as user levels require; interrupt while a solve runs. After a
 * satisfiable answer the trail keeps the model's decisions (value reads
 * them); addClause, push, pop and solve undo them first, so that nothing
 * added afterwards is taken at a stale decision level.
 */
#ifndef QUZO__PROP__SAT_SOLVER_H
#define QUZO__PROP__SAT_SOLVER_H

#include <memory>
#include <vector>

#include "expr/node.h"
#include "prop/sat_solver_types.h"
#include "support/check.h"

namespace quzo::internal
{

class ProofNode;

namespace prop
{

class PropPfManager;
class SatTheoryInterface;

class SatSolver
{
 public:
  /** Releases the back end and everything it owns. */
  virtual ~SatSolver() = default;

  /**
   * Adds the disjunction; removable marks a lemma that the back end may
   * delete later. Answers CLAUSE_ID_NONE, or CLAUSE_ID_DROPPED when the
   * clause was not stored (the solver is unsatisfiable, or it was dropped).
   */
  virtual ClauseId addClause(SatClause& clause, bool removable) = 0;
  /** Whether the back end takes XOR clauses. */
  virtual bool nativeXor() { return false; }
  virtual ClauseId addXorClause(SatClause& clause, bool rhs,
                                bool removable) = 0;
  /**
   * Creates the next variable. isTheoryAtom forwards its assignments to the
   * theories; canEliminate allows the back end to eliminate it.
   */
  virtual SatVariable newVar(bool isTheoryAtom, bool canEliminate) = 0;
  /** A variable fixed to true (false) when the back end is set up. */
  virtual SatVariable trueVar() = 0;
  virtual SatVariable falseVar() = 0;

  /** Searches without assumptions. */
  virtual SatValue solve() = 0;
  /** Searches with a conflict budget; limit returns what was spent. */
  virtual SatValue solve(unsigned long& limit) = 0;
  /** Searches under assumptions that hold for this call only. */
  virtual SatValue solve(const std::vector<SatLiteral>& assumptions)
  {
    (void)assumptions;
    Unimplemented() << "Solving under assumptions not implemented";
    return SAT_VALUE_UNKNOWN;
  }
  /** Asks that the next solve only propagates; whether that is supported. */
  virtual bool setPropagateOnly() { return false; }
  /** Asks a running search to stop soon; it then answers unknown. */
  virtual void interrupt() = 0;

  /** The literal's value under the current assignment. */
  virtual SatValue value(SatLiteral l) = 0;
  /** The literal's value in the model of the last satisfiable answer. */
  virtual SatValue modelValue(SatLiteral l) = 0;
  /** The number of user levels in force. */
  virtual unsigned getAssertionLevel() const = 0;
  /** Whether the clause set is not yet known to be unsatisfiable. */
  virtual bool ok() const = 0;
  /** Appends the assumptions that the last final conflict used. */
  virtual void getUnsatAssumptions(std::vector<SatLiteral>& out)
  {
    (void)out;
    Unimplemented() << "getUnsatAssumptions not implemented";
  }
};

class CDCLTSatSolver : public SatSolver
{
 public:
  /**
   * Connects the back end to the theory side (the theory proxy) and, for
   * proofs, to the propositional proof manager (may be null).
   */
  virtual void initialize(SatTheoryInterface* proxy,
                          PropPfManager* proofManager) = 0;
  /** Opens a user level. */
  virtual void push() = 0;
  /** Closes the innermost user level. */
  virtual void pop() = 0;
  /** Undoes every assignment above decision level 0. */
  virtual void resetTrail() = 0;
  /** The literal's polarity becomes its variable's preferred decision. */
  virtual void preferPhase(SatLiteral l) = 0;
  /** Whether the variable's current assignment is a decision. */
  virtual bool isDecision(SatVariable v) const = 0;
  /** Whether the variable's value is fixed at the root. */
  virtual bool isFixed(SatVariable v) const = 0;
  /** The decision literals of the current assignment, outermost first. */
  virtual std::vector<SatLiteral> getDecisions() const = 0;
  /** The nodes of the variables waiting in the decision order. */
  virtual std::vector<Node> getOrderHeap() const = 0;
  /** The refutation after an unsatisfiable answer, or null. */
  virtual std::shared_ptr<ProofNode> getProof() = 0;
};

}  // namespace prop
}  // namespace quzo::internal

#endif
