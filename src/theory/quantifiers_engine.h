/*
 * The quantifiers engine: instantiation and the other quantifier
 * strategies. Not built yet: this placeholder takes part in the set-up of a
 * quantified logic and its last-call check does nothing. That is sound
 * because a quantified formula never reaches it: the placeholder quantifier
 * theory refuses every quantified fact and term with an exception.
 */
#ifndef QUZO__THEORY__QUANTIFIERS_ENGINE_H
#define QUZO__THEORY__QUANTIFIERS_ENGINE_H

#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/theory.h"

namespace quzo::internal::theory
{

class TheoryEngine;
class TheoryEngineModelBuilder;

class QuantifiersEngine : protected EnvObj
{
 public:
  explicit QuantifiersEngine(Env& env);
  ~QuantifiersEngine() override;
  void finishInit(TheoryEngine* te);
  void check(Theory::Effort e);
  /** The model builder of the quantifier strategies; none yet. */
  TheoryEngineModelBuilder* getModelBuilder() const { return nullptr; }
  /** A new class of the master equality engine. */
  void eqNotifyNewClass(TNode t);

 private:
  TheoryEngine* d_te = nullptr;
};

}  // namespace quzo::internal::theory

#endif
