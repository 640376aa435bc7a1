/*
 * The model manager owns the theory model of one solver, the equality
 * engine the model is built in (with the context that engine lives in) and
 * the default model builder, and drives each model build: it gathers the
 * theories' model information and the values of the Boolean variables, runs
 * the builder, remembers whether the build succeeded, and afterwards lets
 * the theories post-process the model.
 */
#ifndef QUZO__THEORY__MODEL_MANAGER_H
#define QUZO__THEORY__MODEL_MANAGER_H

#include <memory>

#include "context/context.h"
#include "smt/env_obj.h"

namespace quzo::internal::theory
{

class EqEngineManager;
class TheoryEngine;
class TheoryEngineModelBuilder;
class TheoryModel;

namespace eq
{
class EqualityEngine;
class EqualityEngineNotify;
}  // namespace eq

class ModelManager : protected EnvObj
{
 public:
  /**
   * Creates the model, named "DefaultModel", with function values as option
   * assign-function-values says.
   */
  ModelManager(Env& env, TheoryEngine& te, EqEngineManager& eem);
  ~ModelManager() override;
  ModelManager(const ModelManager&) = delete;
  ModelManager& operator=(const ModelManager&) = delete;

  /**
   * Chooses the builder (the quantifiers engine's in a quantified logic
   * when it has one, else a default builder) and sets up the model's
   * equality engine with the notification target notify (may be null).
   * Called once, after all theories exist.
   */
  void finishInit(eq::EqualityEngineNotify* notify);
  /** Marks the model as not built and resets it. */
  void resetModel();
  /**
   * Builds the model unless it was built since the last reset; answers
   * whether that build succeeded. Time and resource limits are off during
   * the build; their earlier state comes back afterwards, also when an
   * exception leaves the build.
   */
  bool buildModel();
  /** Whether a build was attempted since the last reset. */
  bool isModelBuilt() const { return d_modelBuilt; }
  /**
   * After a successful build and under produce-models: lets the theories
   * post-process the model and runs the builder's self-check. Does nothing
   * before a build or after a failed one.
   * @throws ModelCheckException when the self-check finds a violation
   */
  void postProcessModel(bool incomplete);
  TheoryModel* getModel() const { return d_theoryModel.get(); }

 protected:
  /**
   * Asserts the SAT values of the Boolean variables of the propositional
   * engine into the model (unassigned ones false); false when the model
   * rejects one.
   */
  bool collectBooleanValues();
  /** Collects the theories' model information; false on failure. */
  virtual bool gatherModelInfo() = 0;
  /** Runs the builder on the model. */
  virtual bool runBuilder() = 0;
  /** Makes the model's equality engine and hands it to the model. */
  virtual void setUpModelEqualityEngine(eq::EqualityEngineNotify* notify) = 0;

  TheoryEngine& d_theoryEngine;
  EqEngineManager& d_eeManager;
  /** The context of the model's equality engine, apart from the solver's
   * contexts; it is pushed once after set-up and popped and pushed again
   * before each build, which empties the engine. */
  std::unique_ptr<context::Context> d_modelContext;
  /** The model's equality engine; null until set up. */
  eq::EqualityEngine* d_modelEngine = nullptr;
  std::unique_ptr<eq::EqualityEngine> d_ownedModelEngine;
  std::unique_ptr<TheoryModel> d_theoryModel;
  /** The builder in use; null until finishInit. */
  TheoryEngineModelBuilder* d_activeBuilder = nullptr;
  std::unique_ptr<TheoryEngineModelBuilder> d_ownedBuilder;
  /** A build was attempted since the last reset. */
  bool d_modelBuilt = false;
  /** That build succeeded; true only when d_modelBuilt is. */
  bool d_modelBuiltSuccess = false;
};

}  // namespace quzo::internal::theory

#endif
