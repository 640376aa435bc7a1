/*
 * Presents the theory engine, with the theory preprocessor that the
 * propositional layer owns, as the theory side of the propositional engine.
 */
#ifndef QUZO__PROP__THEORY_ENGINE_ADAPTER_H
#define QUZO__PROP__THEORY_ENGINE_ADAPTER_H

#include <memory>

#include "prop/prop_theory_interface.h"

namespace quzo::internal
{

class Env;

namespace theory
{
class TheoryEngine;
class TheoryPreprocessor;
}  // namespace theory

namespace prop
{

class TheoryEngineAdapter : public PropTheoryInterface
{
 public:
  /** @param te the theory engine; not owned, must outlive the adapter */
  TheoryEngineAdapter(Env& env, theory::TheoryEngine& te);
  ~TheoryEngineAdapter() override;

  void presolve() override;
  void postsolve(SatValue result) override;
  void notifyRestart() override;
  void notifyPreprocessedAssertions(
      const std::vector<Node>& assertions) override;
  void preRegister(TNode atom) override;
  void assertFact(TNode literal) override;
  void check(theory::Theory::Effort effort) override;
  bool needCheck() const override;
  void getPropagatedLiterals(std::vector<TNode>& out) override;
  TrustNode getExplanation(TNode literal) override;
  Node getNextDecisionRequest() override;
  int preferredPhase(TNode atom) override;
  void spendResource(Resource r) override;
  TrustNode preprocess(TNode term,
                       std::vector<theory::SkolemLemma>& lemmas) override;
  TrustNode preprocessLemma(const TrustNode& lemma,
                            std::vector<theory::SkolemLemma>& lemmas) override;
  TrustNode removeTermFormulas(
      TNode term, std::vector<theory::SkolemLemma>& lemmas) override;
  bool solve(const TrustNode& literal,
             theory::TrustSubstitutionMap& out) override;
  bool isModelUnsound() const override;
  theory::IncompleteId getModelUnsoundId() const override;
  bool isRefutationUnsound() const override;
  theory::IncompleteId getRefutationUnsoundId() const override;

 private:
  theory::TheoryEngine& d_te;
  std::unique_ptr<theory::TheoryPreprocessor> d_preprocessor;
};

}  // namespace prop
}  // namespace quzo::internal

#endif
