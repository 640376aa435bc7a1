/*
 * The model manager of the system: the model is built in an equality
 * engine of its own, into which every theory copies its classes.
 */
#ifndef QUZO__THEORY__MODEL_MANAGER_DISTRIBUTED_H
#define QUZO__THEORY__MODEL_MANAGER_DISTRIBUTED_H

#include "theory/model_manager.h"

namespace quzo::internal::theory
{

class ModelManagerDistributed : public ModelManager
{
 public:
  ModelManagerDistributed(Env& env, TheoryEngine& te, EqEngineManager& eem);
  /** Pops the level pushed at set-up. */
  ~ModelManagerDistributed() override;

 protected:
  /**
   * Empties the model's engine (a pop and a push of its context), then lets
   * every theory of the logic except builtin and Boolean, in identifier
   * order, contribute its relevant terms and model information, then
   * asserts the Boolean variables.
   */
  bool gatherModelInfo() override;
  bool runBuilder() override;
  /** Allocates the engine "DefaultModel::ee" in the model's context through
   * the equality-engine manager, gives it to the model and pushes the
   * context once. */
  void setUpModelEqualityEngine(eq::EqualityEngineNotify* notify) override;
};

}  // namespace quzo::internal::theory

#endif
