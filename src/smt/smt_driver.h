/*
 * The SMT driver: the strategy of one check-sat. It decides which
 * assertions go to the SMT solver next, has them preprocessed and asserted,
 * runs the search and adjusts the answer. The single-call driver hands the
 * new assertions over once per check; the deep-restart driver may check
 * several times with fresh engines.
 *
 * The context manager calls refreshAssertions, notifyPushPost,
 * notifyPopPre and notifyPostSolve around user and internal pushes and
 * pops, so that the propositional engine follows the user context.
 */
#ifndef QUZO__SMT__SMT_DRIVER_H
#define QUZO__SMT__SMT_DRIVER_H

#include <string>
#include <vector>

#include "context/cdo.h"

#include "expr/node.h"
#include "preprocessing/assertion_pipeline.h"
#include "smt/env_obj.h"
#include "util/result.h"

namespace quzo::internal::smt
{

class ContextManager;
class SmtSolver;

class SmtDriver : protected EnvObj
{
 public:
  /**
   * @param ctx the context manager, or null for a driver that checks
   *   without user levels (the synthesis solver's)
   */
  SmtDriver(Env& env, SmtSolver& smt, ContextManager* ctx);
  ~SmtDriver() override;
  SmtDriver(const SmtDriver&) = delete;
  SmtDriver& operator=(const SmtDriver&) = delete;

  /**
   * Checks the current assertions under the assumptions (in an internal
   * user level of their own when solving incrementally). Answers unknown
   * at once when a resource or time limit is already exhausted; an answer
   * unknown with REQUIRES_CHECK_AGAIN rebuilds the engines and checks
   * again.
   * @throws LogicException or TypeCheckingExceptionPrivate from the check,
   *   after resetting the propositional engine's trail. Whatever the check
   *   throws, the post-solve step and the pop of the assumptions' level
   *   are still due at the next command, as after an answer.
   * @throws ModalException when the assertions in force at the current
   *   user level are not those given: processing some of them failed (see
   *   processAssertions), or, without incremental solving, the assumptions
   *   of a check that failed stay asserted
   */
  Result checkSat(const std::vector<Node>& assumptions);
  /** Preprocesses, asserts and checks what ap holds. */
  virtual Result checkSatNext(preprocessing::AssertionPipeline& ap) = 0;
  /** Puts the assertions of the next check into ap. */
  virtual void getNextAssertions(preprocessing::AssertionPipeline& ap) = 0;
  /**
   * Clears ap, lets the assertion store take in the pending global
   * definitions, then getNextAssertions.
   */
  void getNextAssertionsInternal(preprocessing::AssertionPipeline& ap);
  /** Preprocesses and asserts the pending assertions now. */
  void refreshAssertions();
  /**
   * Preprocesses ap and asserts it to the SMT solver's engines. The
   * assertions in ap are no longer pending: when this fails they would be
   * missing from every later check, so the user level is marked unusable,
   * and checks are refused until it is popped.
   */
  void processAssertions(preprocessing::AssertionPipeline& ap);
  /** After a user-context push: pushes the propositional context. */
  void notifyPushPost();
  /** Before a user-context pop: pops the propositional context. */
  void notifyPopPre();
  /** After a check: resets the SAT solver's trail. */
  void notifyPostSolve();

 protected:
  SmtSolver& d_smt;
  /** Null for a driver without user levels. */
  ContextManager* d_ctx;
  /** The assertions of one pass of the check loop. */
  preprocessing::AssertionPipeline d_ap;

 private:
  /** unknown, for the limit (resources or time) that was reached. */
  Result limitResult();
  /**
   * Schedules what an answer would have: the post-solve step and the pop
   * of the assumptions' level; reason is the failure's message.
   */
  void checkEndedByException(bool hasAssumptions, const std::string& reason);
  /** Refuses later checks at the current user level, for reason. */
  void markUnusable(const std::string& reason);
  /**
   * Whether the assertions in force at the current user level are not those
   * given, and the message of the failure that caused it; both go with the
   * user level.
   */
  context::CDO<bool> d_assertionsLost;
  context::CDO<std::string> d_lostReason;
  /**
   * Set while a check runs: only then may a limit stop the processing of
   * assertions (elsewhere, as in push or simplify, it runs to its end).
   */
  bool d_inCheck = false;
};

}  // namespace quzo::internal::smt

#endif
