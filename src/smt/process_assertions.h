/*
 * The fixed sequence of preprocessing passes that the assertions of one
 * check go through before they reach the propositional engine. It owns one
 * instance of every registered pass, decides by the options and the logic
 * which of them run and in which order, runs the simplification step once or
 * twice, counts a few statistics, and prints the assertions before and after
 * on the output tags "pre-asserts" and "post-asserts".
 */
#ifndef QUZO__SMT__PROCESS_ASSERTIONS_H
#define QUZO__SMT__PROCESS_ASSERTIONS_H

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>

#include "expr/node.h"
#include "preprocessing/preprocessing_pass.h"
#include "smt/env_obj.h"
#include "util/resource_manager.h"

namespace quzo::internal
{

namespace preprocessing
{
class AssertionPipeline;
class PreprocessingPassContext;
}  // namespace preprocessing

namespace smt
{

struct SolverEngineStatistics;

class ProcessAssertions : protected EnvObj
{
 public:
  ProcessAssertions(Env& env, SolverEngineStatistics& stats);
  ~ProcessAssertions() override;
  ProcessAssertions(const ProcessAssertions&) = delete;
  ProcessAssertions& operator=(const ProcessAssertions&) = delete;

  /**
   * Keeps ctx (not owned) and makes a fresh instance of every registered
   * pass for it, replacing the instances of an earlier call.
   */
  void finishInit(preprocessing::PreprocessingPassContext* ctx);
  /** Destroys every pass instance. */
  void cleanup();
  /**
   * Runs the passes that the options and the logic select over ap. Returns
   * false exactly when a simplification step found a conflict; a conflict
   * found by another pass leaves ap in conflict and skips the later passes.
   * @throws Exception for an internal type error found while simplifying,
   *         and whatever a pass raises
   */
  bool apply(preprocessing::AssertionPipeline& ap);
  /**
   * Runs the named pass unless ap is in conflict (then CONFLICT without
   * running anything).
   */
  preprocessing::PreprocessingPassResult applyPass(
      const std::string& name, preprocessing::AssertionPipeline& ap);
  /** The simplification step; false on a conflict. */
  bool simplifyAssertions(preprocessing::AssertionPipeline& ap);
  /** Writes the top-level substitutions and ap as a benchmark on out. */
  void dumpAssertionsToStream(std::ostream& out,
                              preprocessing::AssertionPipeline& ap);
  void spendResource(Resource r);

 private:
  /** Writes ";; TAG start", the benchmark and ";; TAG end" on the tag's
   * stream when the tag is on. */
  void dumpOnTag(options::OutputTag tag, const char* name,
                 preprocessing::AssertionPipeline& ap);

  SolverEngineStatistics& d_slvStats;
  /** Not owned; null until finishInit. */
  preprocessing::PreprocessingPassContext* d_preprocessingPassContext;
  Node d_true;
  std::unordered_map<std::string,
                     std::unique_ptr<preprocessing::PreprocessingPass>>
      d_passes;
  /** Nesting of simplifyAssertions: 1 in the first step, 2 in the repeat. */
  unsigned d_simplifyAssertionsDepth;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
