/*
 * Speed of the theory engine's routing with the theory of uninterpreted
 * functions: a chain of n equalities x0 = x1 = ... = xn over applications
 * f(xi) is pre-registered, asserted one literal at a time with a standard
 * check after each, and checked at full effort, under a push and pop of the
 * SAT context. Run without theory combination (QF_UF), with it (QF_UFBV)
 * and with the central equality engine. "facts/s" counts asserted literals.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/prop_engine_interface.h"
#include "theory/theory_constructor.h"
#include "theory/theory_engine.h"

namespace quzo::internal::theory
{
namespace
{

/** Every atom is a SAT literal, true unless negated. */
class BenchPropEngine : public PropEngineInterface
{
 public:
  bool isSatLiteral(TNode) const override { return true; }
  bool hasValue(TNode n, bool& value) const override
  {
    value = n.getKind() != kind::NOT;
    return true;
  }
  void assertLemma(InferenceId, const TrustNode&, LemmaFlag) override
  {
    ++d_lemmas;
  }
  void preferPhase(TNode, bool) override {}
  Node ensureLiteral(TNode n) override { return n; }
  Node preprocessTerm(TNode n) override { return n; }
  Node preprocessTerm(TNode n, std::vector<Node>&,
                      std::vector<Node>&) override
  {
    return n;
  }
  void collectBooleanVariables(std::vector<TNode>&) const override {}
  bool isDecision(Node) const override { return false; }
  bool isFixed(TNode) const override { return false; }
  std::vector<Node> getSatDecisions() const override { return {}; }
  std::vector<Node> getSatOrderHeap() const override { return {}; }
  std::vector<Node> getLearnedLiterals(modes::LearnedLitType) const override
  {
    return {};
  }
  size_t d_lemmas = 0;
};

void chain(benchmark::State& state, const char* logic, bool central)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Options opts;
  if (central)
  {
    opts.write_theory().eeMode = options::EqEngineMode::CENTRAL;
  }
  Env env(nm, &opts);
  env.setLogicInfo(LogicInfo(logic));
  env.finishInit(nullptr);
  TheoryEngine te(env);
  for (uint32_t i = 0; i < TheoryEngine::kNumTheories; ++i)
  {
    TheoryConstructor::addTheory(&te, static_cast<TheoryId>(i));
  }
  BenchPropEngine pe;
  te.setPropEngine(&pe);
  te.finishInit();
  TypeNode u = nm->mkSort("U");
  Node f = nm->mkVar("f", nm->mkFunctionType(u, u), false);
  size_t n = static_cast<size_t>(state.range(0));
  std::vector<Node> lits;
  Node prev = nm->mkNode(kind::APPLY_UF, f, nm->mkVar("x0", u, false));
  for (size_t i = 1; i <= n; ++i)
  {
    Node next = nm->mkNode(kind::APPLY_UF, f,
                           nm->mkVar("x" + std::to_string(i), u, false));
    lits.push_back(prev.eqNode(next));
    prev = next;
  }
  for (const Node& l : lits) te.preRegister(l);
  context::Context* sat = env.getContext();
  for (auto _ : state)
  {
    sat->push();
    for (const Node& l : lits)
    {
      te.assertFact(l);
      te.check(Theory::EFFORT_STANDARD);
    }
    te.check(Theory::EFFORT_FULL);
    sat->pop();
  }
  state.counters["facts/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate);
}

void BM_ChainNoSharing(benchmark::State& state)
{
  chain(state, "QF_UF", false);
}
void BM_ChainSharing(benchmark::State& state)
{
  chain(state, "QF_UFBV", false);
}
void BM_ChainCentral(benchmark::State& state)
{
  chain(state, "QF_UFBV", true);
}

BENCHMARK(BM_ChainNoSharing)->Arg(100)->Arg(1000);
BENCHMARK(BM_ChainSharing)->Arg(100)->Arg(1000);
BENCHMARK(BM_ChainCentral)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace quzo::internal::theory

BENCHMARK_MAIN();
