/* The default SMT driver. */
#include "smt/smt_driver_single_call.h"

#include "smt/assertions.h"
#include "smt/env.h"
#include "smt/smt_solver.h"
#include "theory/logic_info.h"

namespace quzo::internal::smt
{

SmtDriverSingleCall::SmtDriverSingleCall(Env& env, SmtSolver& smt,
                                         ContextManager* ctx)
    : SmtDriver(env, smt, ctx), d_assertionListIndex(userContext(), 0)
{
}

SmtDriverSingleCall::~SmtDriverSingleCall() {}

Result SmtDriverSingleCall::checkSatNext(preprocessing::AssertionPipeline& ap)
{
  processAssertions(ap);
  Result r = d_smt.checkSatInternal();
  if (ap.isNegated())
  {
    if (r.getStatus() == Result::UNSAT)
    {
      r = Result(Result::SAT, r.getInputName());
    }
    else if (r.getStatus() == Result::SAT)
    {
      const LogicInfo& logic = logicInfo();
      bool pureLinearArith = logic.isPure(theory::THEORY_ARITH)
                             && logic.isLinear();
      if (pureLinearArith || logic.isPure(theory::THEORY_BV))
      {
        r = Result(Result::UNSAT, r.getInputName());
      }
      else
      {
        r = Result(Result::UNKNOWN, UnknownExplanation::UNKNOWN_REASON,
                   r.getInputName());
      }
    }
  }
  return r;
}

void SmtDriverSingleCall::getNextAssertions(
    preprocessing::AssertionPipeline& ap)
{
  const context::CDList<Node>& al = d_smt.getAssertions().getAssertionList();
  for (size_t i = d_assertionListIndex.get(), n = al.size(); i < n; ++i)
  {
    ap.push_back(al[i], true);
  }
  d_assertionListIndex = al.size();
}

}  // namespace quzo::internal::smt
