/*
 * The model manager of both equality-engine modes: the model is built in an
 * equality engine of its own from what each theory reports.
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
  ~ModelManagerDistributed() override;
};

}  // namespace quzo::internal::theory

#endif
