/*
 * The decision engine interface: at every decision point of the CDCL(T)
 * search the theory proxy may ask it for a literal to decide, and whether
 * the current assignment already fixes every formula it was given (so that
 * the search can stop with variables left unassigned).
 */
#ifndef QUZO__DECISION__DECISION_ENGINE_H
#define QUZO__DECISION__DECISION_ENGINE_H

#include <vector>

#include "expr/node.h"
#include "prop/sat_solver_types.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

namespace prop
{
class CDCLTSatSolver;
class CnfStream;
}  // namespace prop

namespace decision
{

class DecisionEngine : protected EnvObj
{
 public:
  /** Both pointers may be null (the empty engine); neither is owned. */
  DecisionEngine(Env& env, prop::CDCLTSatSolver* satSolver,
                 prop::CnfStream* cnfStream);
  ~DecisionEngine() override;
  DecisionEngine(const DecisionEngine&) = delete;
  DecisionEngine& operator=(const DecisionEngine&) = delete;

  /** A new satisfiability check begins. */
  virtual void presolve() {}
  /** Whether the current assignment fixes every formula given so far. */
  virtual bool canStopSearch() = 0;
  /**
   * Formulas that hold for the rest of the current user level (assertions,
   * ordinary lemmas); each is converted to clauses before the next
   * decision request.
   */
  virtual void addFormulas(const std::vector<TNode>& formulas) = 0;
  /**
   * Formulas that hold only at the current SAT context level (skolem
   * definitions that became relevant, local lemmas).
   */
  virtual void addContextFormulas(const std::vector<TNode>&) {}
  /**
   * Spends one DecisionStep, then answers computeDecision. A reached limit
   * notifies the resource listeners; the decision is computed all the same.
   */
  prop::SatLiteral nextDecision(bool& stopSearch);

 protected:
  /**
   * The literal to decide next, with its phase, or undefSatLiteral. Sets
   * stopSearch (never clears it) when nothing is left to decide.
   */
  virtual prop::SatLiteral computeDecision(bool& stopSearch) = 0;

  /** Read for the current assignment; not owned. */
  prop::CDCLTSatSolver* d_satSolver;
  /** Gives the literal of a formula; not owned. */
  prop::CnfStream* d_cnfStream;
};

}  // namespace decision
}  // namespace quzo::internal

#endif
