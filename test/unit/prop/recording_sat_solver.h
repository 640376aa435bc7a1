/*
 * A SAT solver that records what it is given (variables with their flags,
 * clauses with their removable flag, assumptions, user levels) and answers
 * value queries from a table that a test fills. Variables 0 and 1 are the
 * fixed true and false variables; new variables are numbered from 2.
 */
#ifndef QUZO__TEST__UNIT__PROP__RECORDING_SAT_SOLVER_H
#define QUZO__TEST__UNIT__PROP__RECORDING_SAT_SOLVER_H

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "prop/sat_solver.h"

namespace quzo::internal::prop::test
{

class RecordingSatSolver : public CDCLTSatSolver
{
 public:
  struct Var
  {
    bool theoryAtom;
    bool canEliminate;
  };
  struct Clause
  {
    SatClause lits;
    bool removable;
  };

  ClauseId addClause(SatClause& clause, bool removable) override
  {
    clauses.push_back({clause, removable});
    return dropClauses ? CLAUSE_ID_DROPPED : CLAUSE_ID_NONE;
  }
  ClauseId addXorClause(SatClause&, bool, bool) override
  {
    return CLAUSE_ID_DROPPED;
  }
  SatVariable newVar(bool isTheoryAtom, bool canEliminate) override
  {
    vars.push_back({isTheoryAtom, canEliminate});
    return vars.size() + 1;
  }
  SatVariable trueVar() override { return 0; }
  SatVariable falseVar() override { return 1; }
  SatValue solve() override
  {
    solveCalls.push_back({});
    if (onSolve) onSolve();
    return answer;
  }
  SatValue solve(unsigned long&) override { return solve(); }
  SatValue solve(const std::vector<SatLiteral>& assumptions) override
  {
    solveCalls.push_back(assumptions);
    if (onSolve) onSolve();
    return answer;
  }
  void interrupt() override { ++interrupts; }
  SatValue value(SatLiteral l) override
  {
    auto it = values.find(l.getSatVariable());
    if (it == values.end() || it->second == SAT_VALUE_UNKNOWN)
    {
      return SAT_VALUE_UNKNOWN;
    }
    bool positive = it->second == SAT_VALUE_TRUE;
    return positive != l.isNegated() ? SAT_VALUE_TRUE : SAT_VALUE_FALSE;
  }
  SatValue modelValue(SatLiteral l) override { return value(l); }
  unsigned getAssertionLevel() const override { return level; }
  bool ok() const override { return true; }
  void getUnsatAssumptions(std::vector<SatLiteral>& out) override
  {
    out.insert(out.end(), failedAssumptions.begin(), failedAssumptions.end());
  }
  void initialize(SatTheoryInterface* p, PropPfManager*) override { proxy = p; }
  void push() override { ++level; }
  void pop() override { --level; }
  void resetTrail() override { ++trailResets; }
  void preferPhase(SatLiteral l) override { phases.push_back(l); }
  bool isDecision(SatVariable v) const override { return decisions.count(v); }
  bool isFixed(SatVariable v) const override { return fixed.count(v); }
  std::vector<SatLiteral> getDecisions() const override { return {}; }
  std::vector<Node> getOrderHeap() const override { return {}; }
  std::shared_ptr<ProofNode> getProof() override { return nullptr; }

  /** Sets the value of the literal's variable so that l has value v. */
  void assign(SatLiteral l, bool v)
  {
    values[l.getSatVariable()] =
        (v != l.isNegated()) ? SAT_VALUE_TRUE : SAT_VALUE_FALSE;
  }
  void unassign(SatLiteral l) { values.erase(l.getSatVariable()); }

  std::vector<Var> vars;
  std::vector<Clause> clauses;
  std::vector<std::vector<SatLiteral>> solveCalls;
  std::vector<SatLiteral> phases;
  std::map<SatVariable, SatValue> values;
  std::map<SatVariable, bool> decisions;
  std::map<SatVariable, bool> fixed;
  std::vector<SatLiteral> failedAssumptions;
  SatTheoryInterface* proxy = nullptr;
  SatValue answer = SAT_VALUE_TRUE;
  /** Runs inside solve, as a search would call the theory side. */
  std::function<void()> onSolve;
  bool dropClauses = false;
  unsigned level = 0;
  int interrupts = 0;
  int trailResets = 0;
};

}  // namespace quzo::internal::prop::test

#endif
