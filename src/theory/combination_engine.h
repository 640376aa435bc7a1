/*
 * The combination engine: connects the theories of a logic that combines
 * several. It owns the shared solver, the equality-engine manager chosen by
 * "ee-mode" and the model manager, and makes the theories agree on the
 * equalities between their shared terms (combineTheories).
 */
#ifndef QUZO__THEORY__COMBINATION_ENGINE_H
#define QUZO__THEORY__COMBINATION_ENGINE_H

#include <memory>
#include <vector>

#include "smt/env_obj.h"
#include "theory/valuation.h"

namespace quzo::internal
{
class EagerProofGenerator;
class LogicInfo;
}  // namespace quzo::internal

namespace quzo::internal::theory
{

class EqEngineManager;
struct EqEngineTheoryInfo;
class ModelManager;
class SharedSolver;
class Theory;
class TheoryEngine;
class TheoryModel;

namespace eq
{
class EqualityEngineNotify;
}

class CombinationEngine : protected EnvObj
{
 public:
  /** @param paraTheories the theories that take part in care graphs */
  CombinationEngine(Env& env, TheoryEngine& te,
                    const std::vector<Theory*>& paraTheories);
  ~CombinationEngine() override;
  CombinationEngine(const CombinationEngine&) = delete;
  CombinationEngine& operator=(const CombinationEngine&) = delete;

  /** Assigns the equality engines and sets up the model manager. */
  void finishInit();
  /** The equality-engine record of theory id, or null. */
  const EqEngineTheoryInfo* getEqEngineTheoryInfo(TheoryId id) const;
  SharedSolver* getSharedSolver() const { return d_sharedSolver.get(); }
  TheoryModel* getModel();
  void resetModel();
  /** Whether the model was built (successfully or not) since its reset. */
  bool isModelBuilt() const;
  void postProcessModel(bool incomplete);
  bool isProofEnabled() const { return d_cmbsPg != nullptr; }

  virtual bool buildModel() = 0;
  /** Called at the start of every full-effort check. */
  virtual void resetRound() {}
  virtual void combineTheories() = 0;
  /** The target of the model's equality engine; none by default. */
  virtual eq::EqualityEngineNotify* getModelEqualityEngineNotify()
  {
    return nullptr;
  }

 protected:
  TheoryEngine& d_te;
  /** Obtains SAT literals for equalities. */
  Valuation d_valuation;
  const LogicInfo& d_logicInfo;
  std::vector<Theory*> d_paraTheories;
  std::unique_ptr<EqEngineManager> d_eemanager;
  std::unique_ptr<ModelManager> d_mmanager;
  std::unique_ptr<SharedSolver> d_sharedSolver;
  /** Proves split lemmas; only when theory proofs are produced. */
  std::unique_ptr<EagerProofGenerator> d_cmbsPg;
};

}  // namespace quzo::internal::theory

#endif
