/*
 * Speed of the propositional engine: the CNF conversion of random formulas
 * (definitional conversion of every connective) into a SAT solver that only
 * counts, and whole checks of random 3-SAT near the threshold through the
 * propositional engine and the MiniSat back end, with a theory side that
 * has nothing to say.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "context/context.h"
#include "expr/node_manager.h"
#include "prop/cnf_stream.h"
#include "prop/prop_engine.h"
#include "prop/prop_theory_interface.h"
#include "prop/sat_solver.h"
#include "smt/env.h"

namespace quzo::internal::prop
{
namespace
{

/** A SAT solver that counts variables and clauses and does nothing else. */
class CountingSatSolver : public CDCLTSatSolver
{
 public:
  ClauseId addClause(SatClause& c, bool) override
  {
    d_literals += c.size();
    return CLAUSE_ID_NONE;
  }
  ClauseId addXorClause(SatClause&, bool, bool) override
  {
    return CLAUSE_ID_DROPPED;
  }
  SatVariable newVar(bool, bool) override { return d_vars++; }
  SatVariable trueVar() override { return 0; }
  SatVariable falseVar() override { return 1; }
  SatValue solve() override { return SAT_VALUE_UNKNOWN; }
  SatValue solve(unsigned long&) override { return SAT_VALUE_UNKNOWN; }
  void interrupt() override {}
  SatValue value(SatLiteral) override { return SAT_VALUE_UNKNOWN; }
  SatValue modelValue(SatLiteral) override { return SAT_VALUE_UNKNOWN; }
  unsigned getAssertionLevel() const override { return 0; }
  bool ok() const override { return true; }
  void initialize(SatTheoryInterface*, PropPfManager*) override {}
  void push() override {}
  void pop() override {}
  void resetTrail() override {}
  void preferPhase(SatLiteral) override {}
  bool isDecision(SatVariable) const override { return false; }
  bool isFixed(SatVariable) const override { return false; }
  std::vector<SatLiteral> getDecisions() const override { return {}; }
  std::vector<Node> getOrderHeap() const override { return {}; }
  std::shared_ptr<ProofNode> getProof() override { return nullptr; }

  uint64_t d_vars = 2;
  uint64_t d_literals = 0;
};

/** A theory side without theories: Boolean problems only. */
class NoTheories : public PropTheoryInterface
{
 public:
  void presolve() override {}
  void postsolve(SatValue) override {}
  void notifyRestart() override {}
  void notifyPreprocessedAssertions(const std::vector<Node>&) override {}
  void preRegister(TNode) override {}
  void assertFact(TNode) override {}
  void check(theory::Theory::Effort) override {}
  bool needCheck() const override { return false; }
  void getPropagatedLiterals(std::vector<TNode>&) override {}
  TrustNode getExplanation(TNode) override { return TrustNode::null(); }
  Node getNextDecisionRequest() override { return Node::null(); }
  void spendResource(Resource) override {}
  TrustNode preprocess(TNode, std::vector<theory::SkolemLemma>&) override
  {
    return TrustNode::null();
  }
  TrustNode preprocessLemma(const TrustNode& l,
                            std::vector<theory::SkolemLemma>&) override
  {
    return l;
  }
  TrustNode removeTermFormulas(TNode,
                               std::vector<theory::SkolemLemma>&) override
  {
    return TrustNode::null();
  }
  bool solve(const TrustNode&, theory::TrustSubstitutionMap&) override
  {
    return false;
  }
  bool isModelUnsound() const override { return false; }
  theory::IncompleteId getModelUnsoundId() const override
  {
    return theory::IncompleteId::NONE;
  }
  bool isRefutationUnsound() const override { return false; }
  theory::IncompleteId getRefutationUnsoundId() const override
  {
    return theory::IncompleteId::NONE;
  }
};

Node randomFormula(NodeManager* nm, std::mt19937& rng,
                   const std::vector<Node>& vars, int depth)
{
  if (depth == 0)
  {
    Node v = vars[rng() % vars.size()];
    return rng() % 2 ? v : v.notNode();
  }
  Node a = randomFormula(nm, rng, vars, depth - 1);
  Node b = randomFormula(nm, rng, vars, depth - 1);
  switch (rng() % 5)
  {
    case 0:
      return a.andNode(b);
    case 1:
      return a.orNode(b);
    case 2:
      return nm->mkNode(kind::XOR, a, b);
    case 3:
      return a.eqNode(b);
    default:
      return a.iteNode(b, randomFormula(nm, rng, vars, depth - 1));
  }
}

void BM_CnfConversion(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Env env(nm, nullptr);
  std::vector<Node> vars;
  for (int i = 0; i < 200; ++i) vars.push_back(nm->mkVar(nm->booleanType()));
  std::mt19937 rng(1);
  std::vector<Node> formulas;
  for (int64_t i = 0; i < state.range(0); ++i)
  {
    formulas.push_back(randomFormula(nm, rng, vars, 6));
  }
  Registrar registrar;
  context::Context* user = env.getUserContext();
  for (auto _ : state)
  {
    CountingSatSolver sat;
    CnfStream cnf(env, &sat, &registrar, user, MAP_ALL, "bench");
    user->push();
    for (const Node& f : formulas) cnf.addFormula(f, false, false);
    benchmark::DoNotOptimize(sat.d_literals);
    user->pop();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CnfConversion)->Arg(1000)->Arg(10000);

void BM_Random3SatCheck(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  int64_t n = state.range(0);
  auto m = static_cast<int64_t>(4.26 * static_cast<double>(n));
  std::vector<Node> vars;
  for (int64_t i = 0; i < n; ++i) vars.push_back(nm->mkVar(nm->booleanType()));
  uint32_t seed = 1;
  for (auto _ : state)
  {
    state.PauseTiming();
    std::mt19937 rng(seed++);
    std::vector<Node> clauses;
    for (int64_t i = 0; i < m; ++i)
    {
      std::vector<Node> lits;
      for (int k = 0; k < 3; ++k)
      {
        Node v = vars[rng() % vars.size()];
        lits.push_back(rng() % 2 ? v : v.notNode());
      }
      clauses.push_back(nm->mkNode(kind::OR, lits));
    }
    Env env(nm, nullptr);
    NoTheories theories;
    PropEngine pe(env, &theories);
    pe.finishInit();
    state.ResumeTiming();
    pe.addInputFormulas(clauses, {});
    benchmark::DoNotOptimize(pe.checkSat());
  }
}
BENCHMARK(BM_Random3SatCheck)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quzo::internal::prop

BENCHMARK_MAIN();
