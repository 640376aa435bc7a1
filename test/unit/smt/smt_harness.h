/*
 * An SMT solver over its own environment, driven the way the solver engine
 * drives it: options completed by option defaulting for the logic, both
 * contexts at the global level 1, new assertions handed over once per check
 * through one pipeline, user pushes with the pending assertions asserted in
 * the level being left, check-sat-assuming in an internal level popped at
 * the next command, and the post-solve step at the next command.
 */
#ifndef QUZO__TEST__UNIT__SMT__SMT_HARNESS_H
#define QUZO__TEST__UNIT__SMT__SMT_HARNESS_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "context/cdo.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "smt/check_models.h"
#include "smt/env.h"
#include "smt/set_defaults.h"
#include "smt/smt_solver.h"
#include "smt/solver_engine_statistics.h"
#include "theory/logic_info.h"
#include "theory/theory_engine.h"
#include "util/result.h"

namespace quzo::internal::test
{

class SmtHarness
{
 public:
  /**
   * @param completeOptions run option defaulting (else the options stay as
   *   given, with models on)
   */
  explicit SmtHarness(const std::string& logic = "QF_UF",
                      const std::function<void(Options&)>& setOptions = {},
                      bool completeOptions = true)
      : d_nm(NodeManager::currentNodeManager())
  {
    Options opts;
    opts.write_smt().produceModels = true;
    if (setOptions) setOptions(opts);
    LogicInfo li(logic);
    if (completeOptions)
    {
      Env scratch(d_nm, &opts);
      smt::SetDefaults(scratch, false).completeOptions(li, opts);
    }
    d_env = std::make_unique<Env>(d_nm, &opts);
    d_env->setLogicInfo(li);
    d_env->finishInit(nullptr);
    d_stats = std::make_unique<smt::SolverEngineStatistics>(
        d_env->getStatisticsRegistry(), "smt::SolverEngine::");
    d_smt = std::make_unique<smt::SmtSolver>(*d_env, *d_stats);
    d_index = std::make_unique<context::CDO<size_t>>(d_env->getUserContext(),
                                                     0);
    d_ap = std::make_unique<preprocessing::AssertionPipeline>(*d_env);
    d_smt->finishInit();
    d_env->getUserContext()->push();
    d_env->getContext()->push();
  }
  ~SmtHarness()
  {
    doPendingPops();
    d_env->getContext()->popto(0);
    d_env->getUserContext()->popto(0);
    d_ap.reset();
    d_smt.reset();
    d_index.reset();
    d_stats.reset();
    d_env.reset();
  }

  Env& env() { return *d_env; }
  smt::SmtSolver& smt() { return *d_smt; }
  NodeManager* nm() { return d_nm; }
  smt::SolverEngineStatistics& stats() { return *d_stats; }

  void assertFormula(const Node& n)
  {
    doPendingPops();
    d_smt->getAssertions().assertFormula(n);
  }
  /** A definition v = t (a top-level substitution). */
  void define(const Node& v, const Node& t, bool global = false)
  {
    doPendingPops();
    d_smt->getAssertions().addDefineFunDefinition(v.eqNode(t), global);
  }
  Result check(const std::vector<Node>& assumptions = {})
  {
    doPendingPops();
    bool scope = !assumptions.empty() && d_env->getOptions().base.incremental;
    if (scope)
    {
      refresh();
      d_env->getUserContext()->push();
      d_smt->pushPropContext();
    }
    d_smt->getAssertions().setAssumptions(assumptions);
    nextAssertions();
    d_smt->preprocess(*d_ap);
    d_smt->assertToInternal(*d_ap);
    Result r = d_smt->checkSatInternal();
    d_needPostsolve = true;
    d_pendingPop = scope;
    return r;
  }
  void push()
  {
    doPendingPops();
    refresh();
    d_env->getUserContext()->push();
    d_smt->pushPropContext();
  }
  void pop()
  {
    doPendingPops();
    d_smt->popPropContext();
    d_env->getUserContext()->pop();
    d_smt->getPreprocessor()->clearLearnedLiterals();
  }
  /** The built model of the last check. */
  theory::TheoryModel* model()
  {
    return d_smt->getTheoryEngine()->getBuiltModel();
  }
  /**
   * Checks the last model against every assertion in force.
   * @throws theory::ModelCheckException when one is false
   */
  void checkModel()
  {
    smt::CheckModels cm(*d_env);
    cm.checkModel(model(), d_smt->getAssertions().getAssertionList(), true);
  }

 private:
  void doPendingPops()
  {
    if (d_needPostsolve)
    {
      d_smt->postsolve();
      d_needPostsolve = false;
    }
    if (d_pendingPop)
    {
      d_smt->popPropContext();
      d_env->getUserContext()->pop();
      d_pendingPop = false;
    }
  }
  void nextAssertions()
  {
    d_ap->clear();
    smt::Assertions& as = d_smt->getAssertions();
    as.refresh();
    const context::CDList<Node>& al = as.getAssertionList();
    for (size_t i = d_index->get(); i < al.size(); ++i)
    {
      d_ap->push_back(al[i], true);
    }
    *d_index = al.size();
  }
  /** Preprocesses and asserts the pending assertions. */
  void refresh()
  {
    nextAssertions();
    d_smt->preprocess(*d_ap);
    d_smt->assertToInternal(*d_ap);
  }

  NodeManager* d_nm;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<smt::SolverEngineStatistics> d_stats;
  std::unique_ptr<smt::SmtSolver> d_smt;
  /** How many entries of the assertion list were handed over. */
  std::unique_ptr<context::CDO<size_t>> d_index;
  std::unique_ptr<preprocessing::AssertionPipeline> d_ap;
  bool d_needPostsolve = false;
  bool d_pendingPop = false;
};

}  // namespace quzo::internal::test

#endif
