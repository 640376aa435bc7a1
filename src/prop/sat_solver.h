/*
 * The abstract SAT-solver interfaces. SatSolver has the general operations
 * (variables, clauses, solving, values, assumptions); CDCLTSatSolver adds
 * what the CDCL(T) search of the propositional engine needs (the connection
 * to the theory side, user levels, decision queries, proofs). Callers hold
 * a back end only through these interfaces; the factory names the classes.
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
  virtual ~SatSolver() = default;

  /**
   * Adds the disjunction of the clause. A removable clause (a lemma) may be
   * deleted by the back end later. Answers CLAUSE_ID_DROPPED when the clause
   * was not stored because the solver is already unsatisfiable.
   */
  virtual ClauseId addClause(const SatClause& clause, bool removable) = 0;
  /** Whether the back end takes XOR clauses; none of ours does. */
  virtual bool nativeXor() { return false; }
  virtual ClauseId addXorClause(const SatClause&, bool, bool)
  {
    Unreachable() << "XOR clauses are not supported by this SAT solver";
  }
  /**
   * Creates the next variable. isTheoryAtom makes the back end report its
   * assignments to the theory side; canEliminate allows the back end to
   * eliminate it.
   */
  virtual SatVariable newVar(bool isTheoryAtom, bool canEliminate) = 0;
  /** A variable fixed to true by a unit clause. */
  virtual SatVariable trueVar() = 0;
  /** A variable fixed to false by a unit clause. */
  virtual SatVariable falseVar() = 0;
  /** Searches; unknown means interrupted or out of resources. */
  virtual SatValue solve() = 0;
  /** Searches with a conflict budget; limit receives what was spent. */
  virtual SatValue solve(unsigned long& limit) = 0;
  /** Searches under assumptions that hold for this call only. */
  virtual SatValue solve(const std::vector<SatLiteral>& assumptions) = 0;
  /** Asks that the next solve only propagates; false when unsupported. */
  virtual bool setPropagateOnly() { return false; }
  /** Asks a running search to stop soon. */
  virtual void interrupt() = 0;
  /** The literal's value under the current assignment. */
  virtual SatValue value(SatLiteral l) = 0;
  /** The literal's value in the model of the last satisfiable answer. */
  virtual SatValue modelValue(SatLiteral l) = 0;
  /** The number of user levels in force. */
  virtual unsigned getAssertionLevel() const = 0;
  /** False once the clause set is known to be unsatisfiable. */
  virtual bool ok() const = 0;
  /**
   * Appends the assumptions of the last unsatisfiable solve under
   * assumptions that its final conflict used.
   */
  virtual void getUnsatAssumptions(std::vector<SatLiteral>& out) = 0;
};

class CDCLTSatSolver : public SatSolver
{
 public:
  /**
   * Connects the back end to the theory side and, for proofs, to the
   * propositional proof manager (null without proofs). Called once, after
   * the theory proxy and the CNF stream exist; the fixed true and false
   * variables exist afterwards.
   */
  virtual void initialize(SatTheoryInterface* proxy, PropPfManager* pm) = 0;
  /** Opens a user level. */
  virtual void push() = 0;
  /** Closes the innermost user level; its clauses and variables go. */
  virtual void pop() = 0;
  /** Undoes every assignment above decision level 0. */
  virtual void resetTrail() = 0;
  /** The literal's polarity becomes its variable's preferred phase. */
  virtual void preferPhase(SatLiteral l) = 0;
  /** Whether the variable's current assignment is a decision. */
  virtual bool isDecision(SatVariable v) const = 0;
  /** Whether the variable's value is fixed at the root of level 0. */
  virtual bool isFixed(SatVariable v) const = 0;
  /** The decision literals of the current assignment, outermost first. */
  virtual std::vector<SatLiteral> getDecisions() const = 0;
  /** The nodes of the variables waiting in the decision order. */
  virtual std::vector<Node> getOrderHeap() const = 0;
  /** The refutation after unsat when proofs are produced; else null. */
  virtual std::shared_ptr<ProofNode> getProof() = 0;
};

}  // namespace prop
}  // namespace quzo::internal

#endif
