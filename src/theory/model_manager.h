/*
 * The model manager: owns the theory model of one solver and drives its
 * construction. Model construction is not built yet: there is no model (the
 * theories' model hints go nowhere), resetting and post-processing an
 * unbuilt model do nothing, and building one raises an exception saying
 * that models are not available.
 */
#ifndef QUZO__THEORY__MODEL_MANAGER_H
#define QUZO__THEORY__MODEL_MANAGER_H

#include <memory>

#include "smt/env_obj.h"

namespace quzo::internal::theory
{

class EqEngineManager;
class TheoryEngine;
class TheoryModel;

namespace eq
{
class EqualityEngineNotify;
}

class ModelManager : protected EnvObj
{
 public:
  ModelManager(Env& env, TheoryEngine& te, EqEngineManager& eem);
  ~ModelManager() override;
  /** @param notify the target of the model's equality engine, or null */
  void finishInit(eq::EqualityEngineNotify* notify);
  void resetModel();
  /**
   * Builds the model at most once per reset; true on success.
   * @throws Exception until model construction is built
   */
  bool buildModel();
  bool isModelBuilt() const { return d_modelBuilt; }
  /** Lets the theories post-process a built model; nothing otherwise. */
  void postProcessModel(bool incomplete);
  /** The model; none until model construction is built. */
  TheoryModel* getModel() const { return d_theoryModel.get(); }

 protected:
  TheoryEngine& d_theoryEngine;
  EqEngineManager& d_eeManager;
  std::unique_ptr<TheoryModel> d_theoryModel;
  bool d_modelBuilt = false;
  bool d_modelBuiltSuccess = false;
};

}  // namespace quzo::internal::theory

#endif
