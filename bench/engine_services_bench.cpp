/*
 * Speed of the engine's services on large inputs:
 * - relevance: the relevant atoms of n random watched formulas (true under
 *   the assignment of 200 atoms), computed afresh after each pop of the SAT
 *   context;
 * - term-ITE detection: every node of a shared DAG of n nodes asked once,
 *   through one detector, in creation order;
 * - conflict minimisation: clauses of n disequalities x_i != c_i (i < n),
 *   a literal made false by them and one made true.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "preprocessing/util/term_ite_detector.h"
#include "smt/env.h"
#include "theory/conflict_processor.h"
#include "theory/prop_engine_interface.h"
#include "theory/relevance_manager.h"
#include "theory/theory_constructor.h"
#include "theory/theory_engine.h"
#include "util/rational.h"

namespace quzo::internal::theory
{
namespace
{

/** SAT values from a table. */
class TablePropEngine : public PropEngineInterface
{
 public:
  bool isSatLiteral(TNode n) const override { return d_values.count(atom(n)); }
  bool hasValue(TNode n, bool& value) const override
  {
    auto it = d_values.find(atom(n));
    if (it == d_values.end()) return false;
    value = n.getKind() == kind::NOT ? !it->second : it->second;
    return true;
  }
  void assertLemma(InferenceId, const TrustNode&, LemmaFlag) override {}
  void preferPhase(TNode, bool) override {}
  Node ensureLiteral(TNode n) override { return n; }
  Node preprocessTerm(TNode n) override { return n; }
  Node preprocessTerm(TNode n, std::vector<Node>&, std::vector<Node>&) override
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
  static TNode atom(TNode n) { return n.getKind() == kind::NOT ? n[0] : n; }
  std::map<Node, bool> d_values;
};

/** The value of a formula of and, or, not and equality under the table. */
bool value(const Node& n, const std::map<Node, bool>& values)
{
  switch (n.getKind())
  {
    case kind::AND:
      return value(n[0], values) && value(n[1], values);
    case kind::OR:
      return value(n[0], values) || value(n[1], values);
    case kind::EQUAL:
      return value(n[0], values) == value(n[1], values);
    case kind::NOT:
      return !value(n[0], values);
    default:
      return values.at(n);
  }
}

/** A random formula over the atoms. */
Node formula(NodeManager* nm, std::mt19937& rng, const std::vector<Node>& atoms,
             int depth)
{
  if (depth == 0) return atoms[rng() % atoms.size()];
  Node a = formula(nm, rng, atoms, depth - 1);
  Node b = formula(nm, rng, atoms, depth - 1);
  switch (rng() % 4)
  {
    case 0:
      return a.andNode(b);
    case 1:
      return a.orNode(b);
    case 2:
      return a.eqNode(b);
    default:
      return a.notNode();
  }
}

void BM_Relevance(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Options opts;
  Env env(nm, &opts);
  env.setLogicInfo(LogicInfo("QF_UF"));
  env.finishInit(nullptr);
  TheoryEngine te(env);
  for (uint32_t i = 0; i < TheoryEngine::kNumTheories; ++i)
  {
    TheoryConstructor::addTheory(&te, static_cast<TheoryId>(i));
  }
  TablePropEngine pe;
  te.setPropEngine(&pe);
  std::mt19937 rng(1);
  std::vector<Node> atoms;
  for (int i = 0; i < 200; ++i)
  {
    atoms.push_back(
        nm->mkVar("a" + std::to_string(i), nm->booleanType(), false));
    pe.d_values[atoms.back()] = rng() % 2 == 0;
  }
  // Watched formulas hold under the assignment, as input assertions do.
  std::vector<Node> formulas;
  while (formulas.size() < static_cast<size_t>(state.range(0)))
  {
    Node f = formula(nm, rng, atoms, 6);
    if (value(f, pe.d_values)) formulas.push_back(f);
  }
  RelevanceManager rm(env, &te);
  rm.registerAssertions(formulas, true);
  context::Context* sat = env.getContext();
  for (auto _ : state)
  {
    sat->push();
    bool success;
    benchmark::DoNotOptimize(rm.getRelevantLiterals(success));
    sat->pop();
  }
  state.counters["formulas/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * state.range(0)),
      benchmark::Counter::kIsRate);
}

void BM_TermIteDetection(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode t = nm->integerType();
  std::mt19937 rng(2);
  std::vector<Node> nodes;
  for (int i = 0; i < 8; ++i)
  {
    nodes.push_back(nm->mkVar("x" + std::to_string(i), t, false));
  }
  Node c = nm->mkVar("c", nm->booleanType(), false);
  while (nodes.size() < static_cast<size_t>(state.range(0)))
  {
    Node a = nodes[rng() % nodes.size()], b = nodes[rng() % nodes.size()];
    // Rare term ITEs, so that most searches explore their whole sub-DAG.
    nodes.push_back(rng() % 500 == 0 ? c.iteNode(a, b)
                                     : nm->mkNode(kind::ADD, a, b));
  }
  for (auto _ : state)
  {
    preprocessing::util::TermIteDetector d;
    for (const Node& n : nodes) benchmark::DoNotOptimize(d.containsTermITE(n));
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * nodes.size()),
                         benchmark::Counter::kIsRate);
}

void BM_ConflictProcessing(benchmark::State& state)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Options opts;
  Env env(nm, &opts);
  env.setLogicInfo(LogicInfo("QF_UFLIA"));
  env.finishInit(nullptr);
  TheoryEngine te(env);
  for (uint32_t i = 0; i < TheoryEngine::kNumTheories; ++i)
  {
    TheoryConstructor::addTheory(&te, static_cast<TheoryId>(i));
  }
  TypeNode t = nm->integerType();
  std::vector<Node> lits;
  Node f = nm->mkVar("f", nm->mkFunctionType(t, t), false);
  Node sum;
  for (int64_t i = 0; i < state.range(0); ++i)
  {
    Node x = nm->mkVar("x" + std::to_string(i), t, false);
    lits.push_back(x.eqNode(nm->mkConstInt(Rational(i))).notNode());
    sum = sum.isNull() ? x : nm->mkNode(kind::ADD, sum, x);
  }
  lits.push_back(sum.eqNode(nm->mkConstInt(Rational(-1))));
  // True under the substitutions: the sum is the sum of the constants.
  int64_t n = state.range(0);
  lits.push_back(
      nm->mkNode(kind::APPLY_UF, f, sum)
          .eqNode(nm->mkNode(kind::APPLY_UF, f,
                             nm->mkConstInt(Rational(n * (n - 1) / 2)))));
  Node lemma = nm->mkOr(lits);
  ConflictProcessor cp(env, false);
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(cp.processLemma(TrustNode::mkTrustLemma(lemma)));
  }
}

BENCHMARK(BM_Relevance)->Arg(100)->Arg(1000);
BENCHMARK(BM_TermIteDetection)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ConflictProcessing)->Arg(4)->Arg(16);

}  // namespace
}  // namespace quzo::internal::theory

BENCHMARK_MAIN();
