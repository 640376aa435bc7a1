/* Decision strategies over growing lists of literals. */
#include "theory/decision_strategy.h"

#include "smt/env.h"

namespace quzo::internal::theory
{

DecisionStrategy::~DecisionStrategy() = default;

DecisionStrategyFmf::DecisionStrategyFmf(Env& env, Valuation valuation)
    : DecisionStrategy(env),
      d_valuation(valuation),
      d_hasValidLiteral(env.getContext(), false),
      d_currLitIndex(env.getContext(), 0u)
{
}

void DecisionStrategyFmf::initialize()
{
  d_literals.clear();
}

Node DecisionStrategyFmf::getNextDecisionRequest()
{
  if (d_hasValidLiteral.get()) return Node::null();
  unsigned i = d_currLitIndex.get();
  while (true)
  {
    Node lit = getLiteral(i);
    if (lit.isNull()) return lit;
    bool value;
    if (!d_valuation.hasSatValue(lit, value)) return lit;
    if (value)
    {
      d_hasValidLiteral = true;
      return Node::null();
    }
    ++i;
    d_currLitIndex = i;
  }
}

Node DecisionStrategyFmf::getLiteral(unsigned n)
{
  while (n >= d_literals.size())
  {
    Node lit = mkLiteral(d_literals.size());
    if (lit.isNull()) return lit;
    d_literals.push_back(rewrite(lit));
  }
  return d_valuation.ensureLiteral(d_literals[n]);
}

bool DecisionStrategyFmf::getValidLiteralIndex(unsigned& i)
{
  if (!d_hasValidLiteral.get()) return false;
  i = d_currLitIndex.get();
  return true;
}

Node DecisionStrategyFmf::getValidLiteral()
{
  if (!d_hasValidLiteral.get()) return Node::null();
  return getLiteral(d_currLitIndex.get());
}

DecisionStrategySingleton::DecisionStrategySingleton(Env& env, const char* name,
                                                     Node lit,
                                                     Valuation valuation)
    : DecisionStrategyFmf(env, valuation), d_name(name), d_literal(lit)
{
}

Node DecisionStrategySingleton::mkLiteral(unsigned n)
{
  return n == 0 ? d_literal : Node::null();
}

DecisionStrategyVector::DecisionStrategyVector(Env& env, const char* name,
                                               Valuation valuation)
    : DecisionStrategyFmf(env, valuation), d_name(name)
{
}

Node DecisionStrategyVector::mkLiteral(unsigned n)
{
  return n < d_literals.size() ? d_literals[n] : Node::null();
}

}  // namespace quzo::internal::theory
