/* The context manager of a solver engine. */
#include "smt/context_manager.h"

#include "context/context.h"
#include "options/options.h"
#include "smt/smt_driver.h"
#include "smt/solver_engine_state.h"
#include "support/check.h"
#include "support/exception.h"

namespace quzo::internal::smt
{

ContextManager::ContextManager(Env& env, SolverEngineState& state)
    : EnvObj(env),
      d_state(state),
      d_smt(nullptr),
      d_pendingPops(0),
      d_needPostsolve(false)
{
}

ContextManager::~ContextManager() = default;

void ContextManager::setup(SmtDriver* smt)
{
  d_smt = smt;
  push();
}

void ContextManager::userPush()
{
  d_state.notifyUserPush();
  d_userLevels.push_back(userContext()->getLevel());
  internalPush();
}

void ContextManager::userPop()
{
  d_state.notifyUserPop();
  if (d_userLevels.empty())
  {
    throw ModalException("Cannot pop beyond the first user frame");
  }
  AlwaysAssert(userContext()->getLevel() > 0);
  AlwaysAssert(d_userLevels.back() < userContext()->getLevel());
  while (d_userLevels.back() < userContext()->getLevel())
  {
    internalPop(true);
  }
  d_userLevels.pop_back();
}

void ContextManager::notifyCheckSat(bool hasAssumptions)
{
  if (hasAssumptions)
  {
    internalPush();
  }
}

void ContextManager::notifyCheckSatResult(bool hasAssumptions)
{
  d_needPostsolve = true;
  if (hasAssumptions)
  {
    internalPop(false);
  }
}

void ContextManager::notifyResetAssertions()
{
  doPendingPops();
  while (!d_userLevels.empty())
  {
    userPop();
  }
  popto(0);
  push();
}

void ContextManager::shutdown()
{
  doPendingPops();
  while (options().base.incremental && userContext()->getLevel() > 1)
  {
    internalPop(true);
  }
}

void ContextManager::cleanup() { popto(0); }

void ContextManager::push()
{
  userContext()->push();
  context()->push();
}

void ContextManager::pop()
{
  userContext()->pop();
  context()->pop();
}

void ContextManager::popto(uint32_t level)
{
  context()->popto(level);
  userContext()->popto(level);
}

void ContextManager::internalPush()
{
  doPendingPops();
  if (options().base.incremental)
  {
    d_smt->refreshAssertions();
    userContext()->push();
    d_smt->notifyPushPost();
  }
}

void ContextManager::internalPop(bool immediate)
{
  if (options().base.incremental)
  {
    ++d_pendingPops;
  }
  if (immediate)
  {
    doPendingPops();
  }
}

void ContextManager::doPendingPops()
{
  if (d_needPostsolve)
  {
    d_smt->notifyPostSolve();
    d_needPostsolve = false;
  }
  while (d_pendingPops > 0)
  {
    d_smt->notifyPopPre();
    userContext()->pop();
    --d_pendingPops;
  }
}

}  // namespace quzo::internal::smt
