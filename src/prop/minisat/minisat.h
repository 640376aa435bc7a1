/*
 * The MiniSat back end of the CDCL(T) search: presents the core (the
 * simplifying solver over the CDCL solver) as a CDCLTSatSolver. It owns the
 * core, converts literals, values and clauses between the interface and the
 * core, copies the search options into the core before every solve, exposes
 * the core's counters as statistics and keeps the assumptions of the last
 * solve for getUnsatAssumptions. The core calls the theory side directly.
 */
#ifndef QUZO__PROP__MINISAT__MINISAT_H
#define QUZO__PROP__MINISAT__MINISAT_H

#include <array>
#include <memory>
#include <unordered_set>

#include "prop/minisat/simp/simp_solver.h"
#include "prop/sat_solver.h"
#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class StatisticsRegistry;

namespace prop
{

class MinisatSatSolver : public CDCLTSatSolver, protected EnvObj
{
 public:
  /** Registers the statistics; the core is made by initialize. */
  MinisatSatSolver(Env& env, StatisticsRegistry& registry);
  ~MinisatSatSolver() override;
  MinisatSatSolver(const MinisatSatSolver&) = delete;
  MinisatSatSolver& operator=(const MinisatSatSolver&) = delete;

  static Minisat::Lit toMinisatLit(SatLiteral l);
  static SatLiteral toSatLiteral(Minisat::Lit l);
  static SatVariable toSatVariable(Minisat::VarId v);
  static SatValue toSatValue(Minisat::TriBool b);
  static Minisat::TriBool toMinisatValue(SatValue v);
  static void toMinisatClause(const SatClause& clause,
                              Minisat::vec<Minisat::Lit>& out);

  ClauseId addClause(SatClause& clause, bool removable) override;
  ClauseId addXorClause(SatClause& clause, bool rhs, bool removable) override;
  SatVariable newVar(bool isTheoryAtom, bool canEliminate) override;
  SatVariable trueVar() override;
  SatVariable falseVar() override;
  SatValue solve() override;
  SatValue solve(unsigned long& limit) override;
  SatValue solve(const std::vector<SatLiteral>& assumptions) override;
  void interrupt() override;
  SatValue value(SatLiteral l) override;
  SatValue modelValue(SatLiteral l) override;
  unsigned getAssertionLevel() const override;
  bool ok() const override;
  void getUnsatAssumptions(std::vector<SatLiteral>& out) override;

  void initialize(SatTheoryInterface* proxy, PropPfManager* pm) override;
  void push() override;
  void pop() override;
  void resetTrail() override;
  void preferPhase(SatLiteral l) override;
  bool isDecision(SatVariable v) const override;
  bool isFixed(SatVariable v) const override;
  std::vector<SatLiteral> getDecisions() const override;
  /** The nodes of the variables in the decision heap, when the theory side
   * is the theory proxy (which knows them); otherwise empty. */
  std::vector<Node> getOrderHeap() const override;
  std::shared_ptr<ProofNode> getProof() override { return nullptr; }

 private:
  /** The search options of the core, from the solver's options. */
  Minisat::CoreOptions coreOptions() const;
  /** The core's search; the answer converted. */
  SatValue runSolve();
  Minisat::SimpSolver& core() const;

  std::unique_ptr<Minisat::SimpSolver> d_core;
  context::Context* d_context;
  SatTheoryInterface* d_proxy = nullptr;
  /** The assumptions of the last solve under assumptions. */
  std::unordered_set<SatLiteral> d_assumptions;
  /** "sat::starts" to "sat::tot_literals", pointing at core counters. */
  std::array<StatisticReference<uint64_t>, 9> d_statistics;
};

}  // namespace prop
}  // namespace quzo::internal

#endif
