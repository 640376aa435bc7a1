/*
 * The model blocker: builds a formula that excludes the current model from
 * later checks. The "literals" way negates a small set of literals that the
 * model makes true and that together imply the assertions; the "values"
 * way negates the current values of chosen terms (of the free symbols when
 * none are given). The caller asserts the result. With the output tag
 * "block-model" on, the blocking literals are printed.
 */
#ifndef QUZO__SMT__MODEL_BLOCKER_H
#define QUZO__SMT__MODEL_BLOCKER_H

#include <cstdint>
#include <vector>

#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::modes
{
enum class BlockModelsMode : int32_t;
}

namespace quzo::internal
{

namespace theory
{
class TheoryModel;
}

namespace smt
{

class ModelBlocker : protected EnvObj
{
 public:
  explicit ModelBlocker(Env& env);
  ~ModelBlocker() override;

  /**
   * The blocking formula, the negation of a conjunction (built without
   * simplification). mode 0 ("literals") justifies the assertions by
   * literals true in m; any other mode blocks the values of exprs.
   * @param assertions the assertions with the top-level substitutions
   *   applied
   */
  Node makeBlocker(const std::vector<Node>& assertions, theory::TheoryModel* m,
                   modes::BlockModelsMode mode,
                   const std::vector<Node>& exprs);
};

}  // namespace smt
}  // namespace quzo::internal

#endif
