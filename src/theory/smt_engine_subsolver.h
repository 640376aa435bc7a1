/*
 * Sub-solvers: separate solver engines that answer a derived query for a
 * feature of their parent (solution checks, cores, instantiation
 * strategies). A sub-solver copies the options it is given, the logic and
 * the separation-logic heap types, shares the thread's node manager (so
 * terms pass both ways), and is marked as an internal subsolver; it takes
 * no assertions, definitions or plug-ins of its parent.
 */
#ifndef QUZO__THEORY__SMT_ENGINE_SUBSOLVER_H
#define QUZO__THEORY__SMT_ENGINE_SUBSOLVER_H

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "util/result.h"

namespace quzo::internal
{

class Env;
class LogicInfo;
class Options;
class SolverEngine;

namespace theory
{

/**
 * What a sub-solver takes from its parent. It refers to the options and
 * the logic, which must live until the sub-solver is built.
 */
struct SubsolverSetupInfo
{
  SubsolverSetupInfo(const Options& opts, const LogicInfo& logic,
                     TypeNode sepLocType = TypeNode(),
                     TypeNode sepDataType = TypeNode());
  /** The environment's options, logic and heap types. */
  explicit SubsolverSetupInfo(const Env& env);
  /** The given options with the environment's logic and heap types. */
  SubsolverSetupInfo(const Env& env, const Options& opts);

  const Options& d_opts;
  const LogicInfo& d_logicInfo;
  TypeNode d_sepLocType;
  TypeNode d_sepDataType;
};

/**
 * Builds a sub-solver into smte (the engine held there before is destroyed
 * after the new one exists; when construction fails, it stays). With
 * needsTimeout, each of its checks gets timeout milliseconds.
 */
void initializeSubsolver(std::unique_ptr<SolverEngine>& smte,
                         const SubsolverSetupInfo& info,
                         bool needsTimeout = false, uint64_t timeout = 0);
/** The same from the environment's options, logic and heap types. */
void initializeSubsolverFromEnv(std::unique_ptr<SolverEngine>& smte,
                                const Env& env, bool needsTimeout = false,
                                uint64_t timeout = 0);

/**
 * The answer for a Boolean constant (true: sat, false: unsat) without any
 * solver; unknown with REQUIRES_FULL_CHECK for anything else.
 */
Result checkConstantQuery(const Node& query);

/**
 * Checks query on a sub-solver that smte keeps afterwards; a constant
 * query is answered without one (smte is then left as it was).
 */
Result checkWithSubsolver(std::unique_ptr<SolverEngine>& smte,
                          const Node& query, const SubsolverSetupInfo& info,
                          bool needsTimeout = false, uint64_t timeout = 0);
/**
 * Checks query on a local sub-solver; on sat or unknown, vals gets the
 * values of vars (for a true query: ground terms of their types, which are
 * arbitrary). vals is cleared first.
 */
Result checkWithSubsolver(const Node& query, const std::vector<Node>& vars,
                          std::vector<Node>& vals,
                          const SubsolverSetupInfo& info,
                          bool needsTimeout = false, uint64_t timeout = 0);
/** Checks query on a local sub-solver. */
Result checkWithSubsolver(const Node& query, const SubsolverSetupInfo& info,
                          bool needsTimeout = false, uint64_t timeout = 0);

/** Appends the sub-solver's values of vars to vals. */
void getModelFromSubsolver(SolverEngine& smt, const std::vector<Node>& vars,
                           std::vector<Node>& vals);
/**
 * Appends the members of the sub-solver's unsat core that are not query
 * assertions to core; answers whether the core held a query assertion.
 */
bool getSubsolverCore(SolverEngine& smt,
                      const std::unordered_set<Node>& queryAsserts,
                      std::vector<Node>& core);
void getSubsolverCore(SolverEngine& smt, std::vector<Node>& core);

/**
 * Gives the assertions to the sub-solver in order, skipping the excluded
 * ones: a definition (a member of defs that equates a variable with a
 * term) becomes a local definition, everything else an assertion.
 */
void addAssertionsToSubsolver(SolverEngine& smt,
                              const std::vector<Node>& assertions,
                              const std::unordered_set<Node>& defs,
                              const std::unordered_set<Node>& excluded);

}  // namespace theory
}  // namespace quzo::internal

#endif
