/* Placeholder of the conflict processor: it is not built yet. */
#include "theory/conflict_processor.h"

#include "support/exception.h"

namespace quzo::internal::theory
{

namespace
{
[[noreturn]] void notAvailable()
{
  throw Exception(
      "conflict processing (option conflict-process) is not available yet");
}
}  // namespace

ConflictProcessor::ConflictProcessor(Env& env, bool) : EnvObj(env)
{
  notAvailable();
}

TrustNode ConflictProcessor::processLemma(const TrustNode&)
{
  notAvailable();
}

}  // namespace quzo::internal::theory
