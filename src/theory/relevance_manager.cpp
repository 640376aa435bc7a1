/* Placeholder of the relevance manager: it is not built yet. */
#include "theory/relevance_manager.h"

#include "support/exception.h"

namespace quzo::internal::theory
{

namespace
{
[[noreturn]] void notAvailable()
{
  throw Exception(
      "relevance filtering and difficulty (options relevance-filter and "
      "produce-difficulty) are not available yet");
}
}  // namespace

RelevanceManager::RelevanceManager(Env& env, TheoryEngineInterface* engine)
    : TheoryEngineModule(env, engine, "RelevanceManager")
{
  notAvailable();
}

bool RelevanceManager::isLiteralRelevant(TNode) const
{
  notAvailable();
}

std::unordered_set<TNode> RelevanceManager::getRelevantLiterals(bool&) const
{
  notAvailable();
}

void RelevanceManager::registerAssertions(const std::vector<Node>&, bool)
{
  notAvailable();
}

void RelevanceManager::getDifficultyMap(std::map<Node, Node>&, bool)
{
  notAvailable();
}

}  // namespace quzo::internal::theory
