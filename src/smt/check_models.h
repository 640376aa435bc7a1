/*
 * Model checking: after a check that answered sat, verifies that the theory
 * model makes every user assertion true. Each assertion is substituted with
 * the top-level substitutions, expanded, rewritten and evaluated in the
 * model. A false assertion means an internal error of the solver: with hard
 * failure it raises ModelCheckException naming the assertion and the
 * theories of the culprit; without, it is a warning.
 */
#ifndef QUZO__SMT__CHECK_MODELS_H
#define QUZO__SMT__CHECK_MODELS_H

#include "context/cdlist.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

namespace theory
{
class TheoryModel;
}

namespace smt
{

class CheckModels : protected EnvObj
{
 public:
  explicit CheckModels(Env& env);
  ~CheckModels() override;

  /**
   * Checks every assertion of al against m.
   * @throws RecoverableModalException for a model with a separation-logic
   *         heap
   * @throws theory::ModelCheckException for an assertion that m makes
   *         false, when hardFailure is on (and fmf-fun is off)
   */
  void checkModel(theory::TheoryModel* m, const context::CDList<Node>& al,
                  bool hardFailure);
};

}  // namespace smt
}  // namespace quzo::internal

#endif
