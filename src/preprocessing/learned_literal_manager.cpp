/* The learned literals of preprocessing, read back under the top-level
 * substitutions. */
#include "preprocessing/learned_literal_manager.h"

#include "smt/env.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::preprocessing
{

LearnedLiteralManager::LearnedLiteralManager(Env& env)
    : EnvObj(env), d_learnedLits(env.getUserContext())
{
}

LearnedLiteralManager::~LearnedLiteralManager() {}

void LearnedLiteralManager::notifyLearnedLiteral(TNode lit)
{
  d_learnedLits.insert(lit);
}

std::vector<Node> LearnedLiteralManager::getLearnedLiterals() const
{
  theory::SubstitutionMap& subs = d_env.getTopLevelSubstitutions()->get();
  std::vector<Node> result;
  for (const Node& lit : d_learnedLits)
  {
    result.push_back(rewrite(subs.apply(lit)));
  }
  return result;
}

}  // namespace quzo::internal::preprocessing
