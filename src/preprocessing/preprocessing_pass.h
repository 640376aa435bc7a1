/*
 * The base of every preprocessing pass: a named transformation of the
 * assertion pipeline, timed under "preprocessing::<name>" and run through
 * the one entry point apply. Concrete passes (namespace
 * preprocessing::passes) override applyInternal only.
 */
#ifndef QUZO__PREPROCESSING__PREPROCESSING_PASS_H
#define QUZO__PREPROCESSING__PREPROCESSING_PASS_H

#include <string>

#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace quzo::internal::preprocessing
{

class AssertionPipeline;
class PreprocessingPassContext;

/** What a pass leaves behind. */
enum class PreprocessingPassResult
{
  /** The pipeline holds exactly [false]; preprocessing of it ends. */
  CONFLICT = 0,
  /** Preprocessing may go on with the next pass. */
  NO_CONFLICT = 1
};

class PreprocessingPass : protected EnvObj
{
 public:
  /**
   * Registers (or finds) the timer "preprocessing::" + name as an internal
   * statistic; passes of the same name share it.
   * @param preprocContext the shared pass context; not owned
   * @param name the name under which the registry knows the pass
   */
  PreprocessingPass(PreprocessingPassContext* preprocContext,
                    const std::string& name);
  ~PreprocessingPass() override;
  PreprocessingPass(const PreprocessingPass&) = delete;
  PreprocessingPass& operator=(const PreprocessingPass&) = delete;

  /**
   * Runs the pass: times it, prints "<name>..." at verbosity 2 and returns
   * what applyInternal returns. Exceptions of applyInternal pass through;
   * the timer is stopped on the way out.
   */
  PreprocessingPassResult apply(AssertionPipeline* assertionsToPreprocess);

  const std::string& getName() const { return d_name; }

 protected:
  /**
   * The pass's work. It changes the pipeline only through the pipeline's
   * operations, and returns CONFLICT exactly when it leaves the pipeline in
   * conflict.
   */
  virtual PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) = 0;

  /**
   * For a pass whose changes cannot be justified yet.
   * @throws Exception naming the pass when proofs are on
   */
  void refuseProofs() const;

  /** The context given at construction; not owned. */
  PreprocessingPassContext* d_preprocContext;

 private:
  std::string d_name;
  /** Owned by the statistics registry; outlives the pass. */
  StatisticTimer d_timer;
};

}  // namespace quzo::internal::preprocessing

#endif
