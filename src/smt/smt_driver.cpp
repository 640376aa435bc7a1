/* The SMT driver's check loop and its context notifications. */
#include "smt/smt_driver.h"

#include <optional>

#include "options/options.h"
#include "prop/prop_engine.h"
#include "smt/context_manager.h"
#include "smt/env.h"
#include "smt/preprocessor.h"
#include "smt/smt_solver.h"
#include "support/exception.h"
#include "support/flag_scope.h"
#include "expr/type_checking_exception.h"
#include "util/resource_manager.h"

namespace quzo::internal::smt
{

SmtDriver::SmtDriver(Env& env, SmtSolver& smt, ContextManager* ctx)
    : EnvObj(env),
      d_smt(smt),
      d_ctx(ctx),
      d_ap(env),
      d_assertionsLost(env.getUserContext(), false),
      d_lostReason(env.getUserContext(), "")
{
  PreprocessProofGenerator* pppg =
      smt.getPreprocessor()->getPreprocessProofGenerator();
  if (pppg != nullptr) d_ap.attachProofGenerator(pppg);
}

SmtDriver::~SmtDriver() {}

Result SmtDriver::checkSat(const std::vector<Node>& assumptions)
{
  // A limit already reached (the whole time or resource budget spent)
  // answers at once, before anything is processed.
  ResourceManager* rm = resourceManager();
  if (rm->outOfResources() || rm->outOfTime())
  {
    return limitResult();
  }
  if (d_assertionsLost.get())
  {
    throw ModalException(
        "Cannot check satisfiability: an earlier command at this user level "
        "failed ("
        + d_lostReason.get()
        + "), so the assertions in force are not those given; pop the level "
          "or reset the assertions first.");
  }
  bool hasAssumptions = !assumptions.empty();
  FlagScope inCheck(d_inCheck);
  // When this throws, no level of the assumptions was pushed. Pushing
  // processes the pending assertions, which a limit can cut short.
  try
  {
    if (d_ctx != nullptr) d_ctx->notifyCheckSat(hasAssumptions);
  }
  catch (const Interrupted&)
  {
    return limitResult();
  }
  Result result;
  try
  {
    d_smt.getAssertions().setAssumptions(assumptions);
    for (;;)
    {
      getNextAssertionsInternal(d_ap);
      result = checkSatNext(d_ap);
      if (result.getStatus() != Result::UNKNOWN
          || result.getUnknownExplanation()
                 != UnknownExplanation::REQUIRES_CHECK_AGAIN)
      {
        break;
      }
      d_smt.finishInit();
    }
  }
  catch (const Interrupted&)
  {
    // Processing the assertions stopped at a limit (and marked them lost):
    // the check has no answer.
    result = limitResult();
  }
  catch (const LogicException& e)
  {
    d_smt.getPropEngine()->resetTrail();
    checkEndedByException(hasAssumptions, e.getMessage());
    throw;
  }
  catch (const TypeCheckingExceptionPrivate& e)
  {
    d_smt.getPropEngine()->resetTrail();
    checkEndedByException(hasAssumptions, e.getMessage());
    throw;
  }
  catch (const Exception& e)
  {
    checkEndedByException(hasAssumptions, e.getMessage());
    throw;
  }
  catch (const std::exception& e)
  {
    checkEndedByException(hasAssumptions, e.what());
    throw;
  }
  if (d_ctx != nullptr) d_ctx->notifyCheckSatResult(hasAssumptions);
  return result;
}

Result SmtDriver::limitResult()
{
  return Result(Result::UNKNOWN, resourceManager()->outOfResources()
                                     ? UnknownExplanation::RESOURCEOUT
                                     : UnknownExplanation::TIMEOUT);
}

void SmtDriver::checkEndedByException(bool hasAssumptions,
                                      const std::string& reason)
{
  // As after an answer: the trail is reset and the level of the
  // assumptions popped at the next command. Left open, that level would
  // keep the assumptions asserted for every later check.
  if (d_ctx != nullptr) d_ctx->notifyCheckSatResult(hasAssumptions);
  // Without incremental solving the assumptions have no level of their
  // own: they stay asserted, so no later check may run with them.
  if (hasAssumptions && !options().base.incremental)
  {
    markUnusable(reason);
  }
}

void SmtDriver::markUnusable(const std::string& reason)
{
  d_assertionsLost = true;
  d_lostReason = reason;
}

void SmtDriver::getNextAssertionsInternal(preprocessing::AssertionPipeline& ap)
{
  ap.clear();
  d_smt.getAssertions().refresh();
  getNextAssertions(ap);
}

void SmtDriver::refreshAssertions()
{
  getNextAssertionsInternal(d_ap);
  processAssertions(d_ap);
}

void SmtDriver::processAssertions(preprocessing::AssertionPipeline& ap)
{
  try
  {
    std::optional<ResourceManager::Interruptible> stoppable;
    if (d_inCheck) stoppable.emplace(*resourceManager());
    d_smt.preprocess(ap);
    d_smt.assertToInternal(ap);
  }
  catch (const Interrupted&)
  {
    // Stopped part way, the processing left state (skolem definitions,
    // substitutions, clauses) that is not complete without the rest: the
    // assertions of this level cannot be checked again.
    markUnusable(
        "a time or resource limit was reached while the assertions were "
        "processed");
    throw;
  }
  catch (const Exception& e)
  {
    markUnusable(e.getMessage());
    throw;
  }
  catch (const std::exception& e)
  {
    markUnusable(e.what());
    throw;
  }
}

void SmtDriver::notifyPushPost() { d_smt.pushPropContext(); }

void SmtDriver::notifyPopPre() { d_smt.popPropContext(); }

void SmtDriver::notifyPostSolve() { d_smt.postsolve(); }

}  // namespace quzo::internal::smt
