/* Placeholder of the quantifiers engine. */
#include "theory/quantifiers_engine.h"

namespace quzo::internal::theory
{

QuantifiersEngine::QuantifiersEngine(Env& env) : EnvObj(env) {}

QuantifiersEngine::~QuantifiersEngine() = default;

void QuantifiersEngine::finishInit(TheoryEngine* te)
{
  d_te = te;
}

void QuantifiersEngine::check(Theory::Effort) {}

void QuantifiersEngine::eqNotifyNewClass(TNode) {}

}  // namespace quzo::internal::theory
