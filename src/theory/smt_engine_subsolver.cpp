/* Building sub-solvers, checking queries on them, reading their answers. */
#include "theory/smt_engine_subsolver.h"

#include "expr/node_manager.h"
#include "proof/unsat_core.h"
#include "smt/env.h"
#include "smt/solver_engine.h"

namespace quzo::internal::theory
{

SubsolverSetupInfo::SubsolverSetupInfo(const Options& opts,
                                       const LogicInfo& logic,
                                       TypeNode sepLocType,
                                       TypeNode sepDataType)
    : d_opts(opts),
      d_logicInfo(logic),
      d_sepLocType(sepLocType),
      d_sepDataType(sepDataType)
{
}

SubsolverSetupInfo::SubsolverSetupInfo(const Env& env)
    : SubsolverSetupInfo(env.getOptions(), env.getLogicInfo(),
                         env.getSepLocType(), env.getSepDataType())
{
}

SubsolverSetupInfo::SubsolverSetupInfo(const Env& env, const Options& opts)
    : SubsolverSetupInfo(opts, env.getLogicInfo(), env.getSepLocType(),
                         env.getSepDataType())
{
}

void initializeSubsolver(std::unique_ptr<SolverEngine>& smte,
                         const SubsolverSetupInfo& info, bool needsTimeout,
                         uint64_t timeout)
{
  // The old engine goes only once the new one exists.
  smte = std::make_unique<SolverEngine>(&info.d_opts);
  smte->setIsInternalSubsolver();
  smte->setLogic(info.d_logicInfo);
  if (needsTimeout) smte->setTimeLimit(timeout);
  if (!info.d_sepLocType.isNull() && !info.d_sepDataType.isNull())
  {
    smte->declareSepHeap(info.d_sepLocType, info.d_sepDataType);
  }
}

void initializeSubsolverFromEnv(std::unique_ptr<SolverEngine>& smte,
                                const Env& env, bool needsTimeout,
                                uint64_t timeout)
{
  initializeSubsolver(smte, SubsolverSetupInfo(env), needsTimeout, timeout);
}

Result checkConstantQuery(const Node& query)
{
  if (query.isConst() && query.getType().isBoolean())
  {
    return Result(query.getConst<bool>() ? Result::SAT : Result::UNSAT);
  }
  return Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_FULL_CHECK);
}

Result checkWithSubsolver(std::unique_ptr<SolverEngine>& smte,
                          const Node& query, const SubsolverSetupInfo& info,
                          bool needsTimeout, uint64_t timeout)
{
  Result r = checkConstantQuery(query);
  if (r.getStatus() != Result::UNKNOWN) return r;
  initializeSubsolver(smte, info, needsTimeout, timeout);
  smte->assertFormula(query);
  return smte->checkSat();
}

Result checkWithSubsolver(const Node& query, const std::vector<Node>& vars,
                          std::vector<Node>& vals,
                          const SubsolverSetupInfo& info, bool needsTimeout,
                          uint64_t timeout)
{
  vals.clear();
  Result r = checkConstantQuery(query);
  if (r.getStatus() == Result::UNKNOWN)
  {
    std::unique_ptr<SolverEngine> smte;
    initializeSubsolver(smte, info, needsTimeout, timeout);
    smte->assertFormula(query);
    r = smte->checkSat();
    if (r.getStatus() == Result::SAT || r.getStatus() == Result::UNKNOWN)
    {
      getModelFromSubsolver(*smte, vars, vals);
    }
    return r;
  }
  if (r.getStatus() == Result::SAT)
  {
    // Any values satisfy a true query.
    NodeManager* nm = NodeManager::currentNodeManager();
    for (const Node& v : vars) vals.push_back(nm->mkGroundTerm(v.getType()));
  }
  return r;
}

Result checkWithSubsolver(const Node& query, const SubsolverSetupInfo& info,
                          bool needsTimeout, uint64_t timeout)
{
  std::vector<Node> vals;
  return checkWithSubsolver(query, {}, vals, info, needsTimeout, timeout);
}

void getModelFromSubsolver(SolverEngine& smt, const std::vector<Node>& vars,
                           std::vector<Node>& vals)
{
  for (const Node& v : vars) vals.push_back(smt.getValue(v));
}

bool getSubsolverCore(SolverEngine& smt,
                      const std::unordered_set<Node>& queryAsserts,
                      std::vector<Node>& core)
{
  bool hasQuery = false;
  for (const Node& a : smt.getUnsatCore())
  {
    if (queryAsserts.count(a) > 0)
    {
      hasQuery = true;
    }
    else
    {
      core.push_back(a);
    }
  }
  return hasQuery;
}

void getSubsolverCore(SolverEngine& smt, std::vector<Node>& core)
{
  getSubsolverCore(smt, {}, core);
}

void addAssertionsToSubsolver(SolverEngine& smt,
                              const std::vector<Node>& assertions,
                              const std::unordered_set<Node>& defs,
                              const std::unordered_set<Node>& excluded)
{
  for (const Node& a : assertions)
  {
    if (excluded.count(a) > 0) continue;
    if (defs.count(a) > 0 && a.getKind() == kind::EQUAL
        && a[0].getMetaKind() == kind::metakind::VARIABLE)
    {
      smt.defineFunction(a[0], a[1], false);
    }
    else
    {
      smt.assertFormula(a);
    }
  }
}

}  // namespace quzo::internal::theory
