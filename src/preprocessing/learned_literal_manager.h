/*
 * The literals that preprocessing learned, kept on the user context so that
 * literals learned at a user level disappear when that level is popped. The
 * solver reads them back for the user's request for learned literals.
 */
#ifndef QUZO__PREPROCESSING__LEARNED_LITERAL_MANAGER_H
#define QUZO__PREPROCESSING__LEARNED_LITERAL_MANAGER_H

#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal::preprocessing
{

class LearnedLiteralManager : protected EnvObj
{
 public:
  /** An empty set on the environment's user context. */
  explicit LearnedLiteralManager(Env& env);
  ~LearnedLiteralManager() override;
  LearnedLiteralManager(const LearnedLiteralManager&) = delete;
  LearnedLiteralManager& operator=(const LearnedLiteralManager&) = delete;

  /** Records lit; a literal already recorded is kept once. */
  void notifyLearnedLiteral(TNode lit);
  /**
   * Each recorded literal, in the order it was first recorded, under the
   * current top-level substitutions and rewritten. Entries are not made
   * unique: two literals with the same result give two equal entries.
   */
  std::vector<Node> getLearnedLiterals() const;

 private:
  context::CDHashSet<Node> d_learnedLits;
};

}  // namespace quzo::internal::preprocessing

#endif
