/*
 * The state machine of one solver engine: whether it finished initialising,
 * whether a query was made, the last result, the status that the input
 * announced, and the mode that decides which queries may be answered. It
 * also refuses what non-incremental use forbids (a second query, push, pop).
 */
#ifndef QUZO__SMT__SOLVER_ENGINE_STATE_H
#define QUZO__SMT__SOLVER_ENGINE_STATE_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "smt/env_obj.h"
#include "util/result.h"

namespace quzo::internal
{

class SynthResult;

namespace smt
{

/** What the engine's last commands allow it to answer. */
enum class SmtMode : uint32_t
{
#define QUZO_SMT_MODE(id, value) id = value,
#include "smt/smt_mode.def"
#undef QUZO_SMT_MODE
};

const char* toString(SmtMode m);
std::ostream& operator<<(std::ostream& os, SmtMode m);

class SolverEngineState : protected EnvObj
{
 public:
  explicit SolverEngineState(Env& env);
  ~SolverEngineState() override;

  /** Initialisation has completed; never undone. */
  void markFinishInit() { d_fullyInited = true; }
  bool isFullyInited() const { return d_fullyInited; }
  /** A check-sat or check-synth has produced a result. */
  bool isQueryMade() const { return d_queryMade; }
  SmtMode getMode() const { return d_mode; }
  /** The result of the last check-sat (NONE before any). */
  Result getStatus() const { return d_status; }

  /**
   * Records the status that the input announces ("sat", "unsat", ...); the
   * next check-sat result is compared with it.
   * @throws Exception when the text is no result (the result parser's)
   */
  void notifyExpectedStatus(const std::string& status);
  /** A constant or sort was declared: no answer is available any more. */
  void notifyDeclaration() { d_mode = SmtMode::ASSERT; }
  /**
   * A check-sat begins.
   * @throws ModalException for a second query without incremental solving
   */
  void notifyCheckSat();
  /**
   * A check-sat answered r: records it and sets the mode by its status.
   * @throws Exception "Expected result X but got Y" when r contradicts the
   *   announced status (r is recorded all the same; the announced status
   *   and the mode stay)
   */
  void notifyCheckSatResult(const Result& r);
  void notifyCheckSynthResult(const SynthResult& r);
  void notifyGetAbduct(bool success);
  void notifyGetInterpol(bool success);
  void notifyFindSynth(bool success);
  /** @throws ModalException without incremental solving */
  void notifyUserPush();
  /** @throws ModalException without incremental solving */
  void notifyUserPop();

 private:
  bool d_fullyInited = false;
  bool d_queryMade = false;
  /** The result of the last check-sat. */
  Result d_status;
  /** The announced status; cleared by each check-sat result that agrees. */
  Result d_expectedStatus;
  SmtMode d_mode = SmtMode::START;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
