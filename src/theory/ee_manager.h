/*
 * Equality-engine managers: they decide which congruence-closure engine each
 * theory, the shared solver and the quantifier machinery work on, create
 * the engines they own, and connect them. The combination engine makes one
 * manager, chosen once by the option "ee-mode": distributed (an engine per
 * theory) or central (one engine for most theories).
 */
#ifndef QUZO__THEORY__EE_MANAGER_H
#define QUZO__THEORY__EE_MANAGER_H

#include <map>
#include <memory>

#include "context/context.h"
#include "expr/theory_id.h"
#include "smt/env_obj.h"
#include "theory/theory.h"

namespace quzo::internal::theory
{

class SharedSolver;
class TheoryEngine;

/** The equality engine that one theory works on. */
struct EqEngineTheoryInfo
{
  /** The engine the theory uses; null when it has none. Not owned. */
  eq::EqualityEngine* d_usedEqualityEngine = nullptr;
  /** The engine made for this theory alone, if any. */
  std::unique_ptr<eq::EqualityEngine> d_allocatedEqualityEngine;
};

class EqEngineManager : protected EnvObj
{
 public:
  EqEngineManager(Env& env, TheoryEngine& te, SharedSolver& shs);
  ~EqEngineManager() override;
  EqEngineManager(const EqEngineManager&) = delete;
  EqEngineManager& operator=(const EqEngineManager&) = delete;

  /** Assigns engines to the shared solver and the theories; called once. */
  virtual void initializeTheories() = 0;
  /** Called before the model is post-processed. */
  virtual void notifyModel(bool incomplete);

  /** The record of theory id, or null when there is none. */
  const EqEngineTheoryInfo* getEqEngineTheoryInfo(TheoryId id) const;
  /**
   * A new engine, owned by the caller, made from the request: its target
   * (or none), name and constants-are-triggers flag, with trigger terms on.
   */
  std::unique_ptr<eq::EqualityEngine> allocateEqualityEngine(
      EqEngineSetup& esi, context::Context* c);

 protected:
  TheoryEngine& d_te;
  SharedSolver& d_sharedSolver;
  /** The record of each theory; owns the allocated engines. */
  std::map<TheoryId, EqEngineTheoryInfo> d_einfo;
};

}  // namespace quzo::internal::theory

#endif
