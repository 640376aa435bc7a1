/* The SMT driver with deep restarts. */
#include "smt/smt_driver_deep_restarts.h"

#include <map>
#include <ostream>

#include "preprocessing/assertion_pipeline.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "smt/smt_solver.h"

namespace quzo::internal::smt
{

SmtDriverDeepRestarts::SmtDriverDeepRestarts(Env& env, SmtSolver& smt,
                                             ContextManager* ctx)
    : SmtDriver(env, smt, ctx), d_firstTime(true)
{
}

SmtDriverDeepRestarts::~SmtDriverDeepRestarts() = default;

Result SmtDriverDeepRestarts::checkSatNext(preprocessing::AssertionPipeline& ap)
{
  d_zll.clear();
  processAssertions(ap);
  Result r = d_smt.checkSatInternal();
  if (r.getStatus() == Result::UNKNOWN)
  {
    d_zll = d_smt.getPropEngine()->getLearnedLiteralsForRestart();
    if (!d_zll.empty())
    {
      return Result(Result::UNKNOWN, UnknownExplanation::REQUIRES_CHECK_AGAIN,
                    "");
    }
  }
  return r;
}

void SmtDriverDeepRestarts::getNextAssertions(
    preprocessing::AssertionPipeline& ap)
{
  if (d_firstTime)
  {
    for (const Node& a : d_smt.getAssertions().getAssertionList())
    {
      ap.push_back(a, true);
    }
    d_firstTime = false;
    return;
  }
  // Appending splits conjunctions, so each kept assertion's position in
  // the pipeline is recorded for the skolem map.
  std::vector<size_t> position;
  for (const Node& a : d_smt.getPreprocessedAssertions())
  {
    position.push_back(ap.size());
    ap.push_back(a, false);
  }
  if (!ap.isInConflict())
  {
    std::map<size_t, Node>& sm = ap.getSkolemMap();
    for (const auto& [i, k] : d_smt.getPreprocessedSkolemMap())
    {
      sm[position[i]] = k;
    }
  }
  if (isOutputOn(options::OutputTag::DEEP_RESTART))
  {
    std::ostream& out = output(options::OutputTag::DEEP_RESTART);
    out << "(deep-restart (";
    for (size_t i = 0; i < d_zll.size(); ++i)
    {
      out << (i == 0 ? "" : " ") << d_zll[i];
    }
    out << "))" << std::endl;
  }
  for (const Node& l : d_zll)
  {
    ap.push_back(l, false);
  }
}

}  // namespace quzo::internal::smt
