/*
 * The context manager: keeps the environment's two contexts (SAT and user)
 * in the shape that push, pop, check-sat-assuming and reset-assertions ask
 * for, and keeps the SMT solver's engines in step through the SMT driver.
 * It records the user-context level at each user push, opens an internal
 * user level around a check with assumptions, defers the pop of that level
 * to the next command, and runs the post-solve step due after a check.
 */
#ifndef QUZO__SMT__CONTEXT_MANAGER_H
#define QUZO__SMT__CONTEXT_MANAGER_H

#include <cstdint>
#include <vector>

#include "smt/env_obj.h"

namespace quzo::internal::smt
{

class SmtDriver;
class SolverEngineState;

class ContextManager : protected EnvObj
{
 public:
  ContextManager(Env& env, SolverEngineState& state);
  ~ContextManager() override;
  ContextManager(const ContextManager&) = delete;
  ContextManager& operator=(const ContextManager&) = delete;

  /** Keeps the driver (not owned) and pushes both contexts to level 1. */
  void setup(SmtDriver* smt);
  /**
   * The user's push: refused without incremental solving; the pending
   * assertions are asserted in the level being left.
   * @throws ModalException without incremental solving
   */
  void userPush();
  /**
   * The user's pop, closing every internal level above the last user push.
   * @throws ModalException without incremental solving, or with no user
   *         push open ("Cannot pop beyond the first user frame")
   */
  void userPop();
  /** A check begins: with assumptions, opens an internal level. */
  void notifyCheckSat(bool hasAssumptions);
  /**
   * A check ended: the post-solve step is due, and the internal level of
   * the assumptions is to be popped at the next command.
   */
  void notifyCheckSatResult(bool hasAssumptions);
  /** Back to the state right after setup. */
  void notifyResetAssertions();
  /** Pending pops, then, in incremental use, every level above 1. */
  void shutdown();
  /** Pops both contexts to level 0. */
  void cleanup();
  /** The post-solve step if due, then the pending pops. */
  void doPendingPops();
  /**
   * Whether the state of the last check is still there: its post-solve step
   * (which resets the SAT solver's trail) or the pops of its assumption
   * scope are pending.
   */
  bool isCheckStatePending() const
  {
    return d_needPostsolve || d_pendingPops > 0;
  }
  /** The number of open user pushes. */
  size_t getNumUserLevels() const { return d_userLevels.size(); }

 private:
  /** Pushes the user context, then the SAT context. */
  void push();
  /** Pops the user context, then the SAT context. */
  void pop();
  /** Pops the SAT context, then the user context, to level. */
  void popto(uint32_t level);
  /** Pending pops, then, in incremental use, a push of the user level
   * with the driver's steps around it. */
  void internalPush();
  /** Counts a pop (incremental use); does the pending ones when
   * immediate. */
  void internalPop(bool immediate);

  SolverEngineState& d_state;
  /** Not owned; null until setup. */
  SmtDriver* d_smt;
  /** The user-context level before each open user push. */
  std::vector<uint32_t> d_userLevels;
  uint32_t d_pendingPops;
  bool d_needPostsolve;
};

}  // namespace quzo::internal::smt

#endif
