/*
 * A scriptable stand-in for the theory proxy: it records what the SAT core
 * asks and answers from tables that a test fills. With nothing scripted it
 * behaves like a pure SAT front end.
 */
#ifndef QUZO__TEST__UNIT__PROP__FAKE_THEORY_PROXY_H
#define QUZO__TEST__UNIT__PROP__FAKE_THEORY_PROXY_H

#include <functional>
#include <map>
#include <vector>

#include "prop/sat_theory_interface.h"

namespace quzo::internal::prop::test
{

class FakeTheoryProxy : public SatTheoryInterface
{
 public:
  void queueAssertedLiteral(SatLiteral l) override { asserted.push_back(l); }
  void theoryCheck(TheoryCheckEffort effort) override
  {
    checks.push_back(effort);
    if (onCheck) onCheck(effort);
  }
  bool needsTheoryCheck() override { return needsCheck; }
  void theoryPropagate(std::vector<SatLiteral>& out) override
  {
    out.insert(out.end(), toPropagate.begin(), toPropagate.end());
    toPropagate.clear();
  }
  void explainPropagatedLiteral(SatLiteral l, SatClause& expl) override
  {
    explained.push_back(l);
    expl = explanations.at(l);
  }
  SatLiteral getNextDecisionRequest(bool& requirePhase,
                                    bool& stopSearch) override
  {
    requirePhase = false;
    stopSearch = false;
    if (decisionRequests.empty()) return undefSatLiteral;
    SatLiteral l = decisionRequests.front();
    decisionRequests.erase(decisionRequests.begin());
    requirePhase = requirePhaseOfRequests;
    return l;
  }
  bool isDecisionSearchDone() override { return false; }
  int preferredPhase(SatVariable v) override
  {
    phaseQueries.push_back(v);
    auto it = phases.find(v);
    return it == phases.end() ? -1 : it->second;
  }
  void notifyRestart() override { restarts++; }
  void notifyBacktrack() override { backtracks++; }
  void spendResource(Resource r) override { spent[r]++; }
  void notifySatClause(const SatClause& c) override { satClauses.push_back(c); }

  // Scripted answers.
  std::vector<SatLiteral> toPropagate;
  std::map<SatLiteral, SatClause> explanations;
  std::vector<SatLiteral> decisionRequests;
  bool requirePhaseOfRequests = false;
  std::map<SatVariable, int> phases;
  bool needsCheck = false;
  std::function<void(TheoryCheckEffort)> onCheck;

  // Records.
  std::vector<SatLiteral> asserted;
  std::vector<TheoryCheckEffort> checks;
  std::vector<SatLiteral> explained;
  std::vector<SatVariable> phaseQueries;
  std::vector<SatClause> satClauses;
  std::map<Resource, int> spent;
  int restarts = 0;
  int backtracks = 0;
};

}  // namespace quzo::internal::prop::test

#endif
