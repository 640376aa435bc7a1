/* The state machine of one solver engine. */
#include "smt/solver_engine_state.h"

#include <ostream>
#include <sstream>

#include "options/options.h"
#include "support/exception.h"
#include "util/synth_result.h"

namespace quzo::internal::smt
{

const char* toString(SmtMode m)
{
  switch (m)
  {
#define QUZO_SMT_MODE(id, value) \
  case SmtMode::id: return #id;
#include "smt/smt_mode.def"
#undef QUZO_SMT_MODE
  }
  return "?";
}

std::ostream& operator<<(std::ostream& os, SmtMode m)
{
  return os << toString(m);
}

SolverEngineState::SolverEngineState(Env& env) : EnvObj(env) {}

SolverEngineState::~SolverEngineState() {}

void SolverEngineState::notifyExpectedStatus(const std::string& status)
{
  d_expectedStatus = Result(status, options().driver.filename);
}

void SolverEngineState::notifyCheckSat()
{
  if (d_queryMade && !options().base.incremental)
  {
    throw ModalException(
        "Cannot make multiple queries unless incremental solving is enabled "
        "(try --incremental)");
  }
  d_mode = SmtMode::ASSERT;
}

void SolverEngineState::notifyCheckSatResult(const Result& r)
{
  d_status = r;
  d_queryMade = true;
  Result::Status expected = d_expectedStatus.getStatus();
  if (expected != Result::NONE && expected != Result::UNKNOWN
      && r.getStatus() != Result::UNKNOWN && r != d_expectedStatus)
  {
    std::stringstream ss;
    ss << "Expected result " << d_expectedStatus << " but got " << r;
    throw Exception(ss.str());
  }
  d_expectedStatus = Result();
  switch (r.getStatus())
  {
    case Result::UNSAT: d_mode = SmtMode::UNSAT; break;
    case Result::SAT: d_mode = SmtMode::SAT; break;
    case Result::NONE:
    case Result::UNKNOWN: d_mode = SmtMode::SAT_UNKNOWN; break;
  }
}

void SolverEngineState::notifyCheckSynthResult(const SynthResult& r)
{
  d_queryMade = true;
  d_mode = r.getStatus() == SynthResult::SOLUTION ? SmtMode::SYNTH
                                                   : SmtMode::ASSERT;
}

void SolverEngineState::notifyGetAbduct(bool success)
{
  d_mode = success ? SmtMode::ABDUCT : SmtMode::ASSERT;
}

void SolverEngineState::notifyGetInterpol(bool success)
{
  d_mode = success ? SmtMode::INTERPOL : SmtMode::ASSERT;
}

void SolverEngineState::notifyFindSynth(bool success)
{
  d_mode = success ? SmtMode::FIND_SYNTH : SmtMode::ASSERT;
}

void SolverEngineState::notifyUserPush()
{
  if (!options().base.incremental)
  {
    throw ModalException(
        "Cannot push when not solving incrementally (use --incremental)");
  }
  d_mode = SmtMode::ASSERT;
}

void SolverEngineState::notifyUserPop()
{
  if (!options().base.incremental)
  {
    throw ModalException(
        "Cannot pop when not solving incrementally (use --incremental)");
  }
  d_mode = SmtMode::ASSERT;
}

}  // namespace quzo::internal::smt
