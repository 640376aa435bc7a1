/* The justification strategy's cache of formula values. */
#include "decision/justify_value_cache.h"

#include "expr/node_algorithm.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver.h"

namespace quzo::internal::decision
{

prop::SatValue invertValue(prop::SatValue v)
{
  switch (v)
  {
    case prop::SAT_VALUE_TRUE:
      return prop::SAT_VALUE_FALSE;
    case prop::SAT_VALUE_FALSE:
      return prop::SAT_VALUE_TRUE;
    case prop::SAT_VALUE_UNKNOWN:
      return prop::SAT_VALUE_UNKNOWN;
  }
  return prop::SAT_VALUE_UNKNOWN;
}

JustifyValueCache::JustifyValueCache(context::Context* c,
                                     prop::CDCLTSatSolver* satSolver,
                                     prop::CnfStream* cnfStream)
    : d_values(c), d_satSolver(satSolver), d_cnfStream(cnfStream)
{
}

prop::SatValue JustifyValueCache::lookup(TNode n)
{
  bool negated = n.getKind() == kind::NOT;
  TNode atom = negated ? n[0] : n;
  prop::SatValue v;
  auto it = d_values.find(atom);
  if (it != d_values.end())
  {
    v = it->second;
  }
  else if (!expr::isTheoryAtom(atom))
  {
    return prop::SAT_VALUE_UNKNOWN;
  }
  else
  {
    v = d_satSolver->value(d_cnfStream->getLiteral(atom));
    if (v != prop::SAT_VALUE_UNKNOWN)
    {
      d_values.insert(atom, v);
    }
  }
  return negated ? invertValue(v) : v;
}

void JustifyValueCache::record(TNode n, prop::SatValue v)
{
  Assert(n.getKind() != kind::NOT);
  d_values.insert(n, v);
}

}  // namespace quzo::internal::decision
