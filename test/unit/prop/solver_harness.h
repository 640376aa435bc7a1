/*
 * A small solver for end-to-end tests of the propositional engine: an
 * environment in a given logic, the theory engine with every theory, the
 * propositional engine over the MiniSat back end, set up in the solver's
 * order; assertions are rewritten and theory-preprocessed (their skolem
 * lemmas added as assertions that define the skolems) before they reach
 * the propositional engine.
 */
#ifndef QUZO__TEST__UNIT__PROP__SOLVER_HARNESS_H
#define QUZO__TEST__UNIT__PROP__SOLVER_HARNESS_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/random_formula.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/prop_engine.h"
#include "prop/theory_engine_adapter.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/rewriter.h"
#include "theory/theory_constructor.h"
#include "theory/theory_engine.h"

namespace quzo::internal::prop::test
{

class SolverHarness
{
 public:
  SolverHarness(const std::string& logic,
                const std::function<void(Options&)>& setOptions = {})
      : d_nm(NodeManager::currentNodeManager())
  {
    Options opts;
    if (setOptions) setOptions(opts);
    d_env = std::make_unique<Env>(d_nm, &opts);
    d_env->setLogicInfo(LogicInfo(logic));
    d_env->finishInit(nullptr);
    d_te = std::make_unique<theory::TheoryEngine>(*d_env);
    for (uint32_t i = 0; i < theory::TheoryEngine::kNumTheories; ++i)
    {
      theory::TheoryId id = static_cast<theory::TheoryId>(i);
      theory::TheoryConstructor::addTheory(d_te.get(), id);
    }
    d_adapter = std::make_unique<TheoryEngineAdapter>(*d_env, *d_te);
    d_pe = std::make_unique<PropEngine>(*d_env, d_adapter.get());
    d_te->setPropEngine(d_pe.get());
    d_te->finishInit();
    d_pe->finishInit();
  }
  ~SolverHarness()
  {
    d_pe.reset();
    d_adapter.reset();
    d_te.reset();
    d_env.reset();
  }

  /** Preprocesses the formulas and hands them to the engine. */
  void assertFormulas(const std::vector<Node>& formulas)
  {
    std::vector<Node> assertions;
    std::map<size_t, Node> skolems;
    for (const Node& f : formulas)
    {
      Node r = d_env->getRewriter()->rewrite(f);
      std::vector<theory::SkolemLemma> lemmas;
      TrustNode t = d_pe->preprocess(r, lemmas);
      assertions.push_back(t.isNull() ? r : t.getNode());
      for (const theory::SkolemLemma& l : lemmas)
      {
        skolems[assertions.size()] = l.d_skolem;
        assertions.push_back(l.getProven());
        d_skolemDefinitions.insert(l.getProven());
      }
    }
    d_preprocessed.insert(d_preprocessed.end(), assertions.begin(),
                          assertions.end());
    d_pe->addInputFormulas(assertions, skolems);
  }
  Result check() { return d_pe->checkSat(); }
  /** Opens a user level, in the solver engine's order. */
  void push()
  {
    d_env->getUserContext()->push();
    d_pe->push();
    d_levels.push_back(d_preprocessed.size());
  }
  void pop()
  {
    d_pe->pop();
    d_env->getUserContext()->pop();
    d_preprocessed.resize(d_levels.back());
    d_levels.pop_back();
  }
  /**
   * The assertions in force, as the engine got them, that are not true
   * under the SAT values of their atoms (unassigned atoms count as
   * unknown). Empty after a satisfiable answer. A skolem definition may be
   * left unknown: the justification strategy need not justify a definition
   * whose skolem no asserted literal mentions.
   */
  std::vector<Node> falsifiedAssertions() const
  {
    auto value = [this](TNode a)
    {
      if (!d_pe->isSatLiteral(a)) return -1;
      Node v = d_pe->getValue(a);
      return v.isNull() ? -1 : (v.getConst<bool>() ? 1 : 0);
    };
    std::vector<Node> out;
    for (const Node& a : d_preprocessed)
    {
      int v = internal::test::eval3(a, value);
      if (v == 0 || (v < 0 && d_skolemDefinitions.count(a) == 0))
      {
        out.push_back(a);
      }
    }
    return out;
  }

  NodeManager* nm() { return d_nm; }
  Env& env() { return *d_env; }
  PropEngine& pe() { return *d_pe; }
  theory::TheoryEngine& te() { return *d_te; }

 private:
  NodeManager* d_nm;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<theory::TheoryEngine> d_te;
  std::unique_ptr<TheoryEngineAdapter> d_adapter;
  std::unique_ptr<PropEngine> d_pe;
  std::vector<Node> d_preprocessed;
  std::vector<size_t> d_levels;
  std::unordered_set<Node> d_skolemDefinitions;
};

}  // namespace quzo::internal::prop::test

#endif
