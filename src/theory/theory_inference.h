/*
 * Inferences queued in a buffered inference manager and processed later:
 * each knows its identifier and turns itself into a lemma or an internal
 * fact. SimpleTheoryLemma and SimpleTheoryInternalFact are the general ones.
 */
#ifndef QUZO__THEORY__THEORY_INFERENCE_H
#define QUZO__THEORY__THEORY_INFERENCE_H

#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "theory/inference_id.h"
#include "theory/lemma_flag.h"

namespace quzo::internal
{

class ProofGenerator;

namespace theory
{

class TheoryInference
{
 public:
  explicit TheoryInference(InferenceId id) : d_id(id) {}
  virtual ~TheoryInference();
  /** The lemma this stands for (the null trust node by default); may set p. */
  virtual TrustNode processLemma(LemmaFlag& p);
  /** The literal this asserts (null by default); appends its premises to
   * exp and may set pg. */
  virtual Node processFact(std::vector<Node>& exp, ProofGenerator*& pg);
  InferenceId getId() const { return d_id; }

 private:
  InferenceId d_id;
};

class SimpleTheoryLemma : public TheoryInference
{
 public:
  SimpleTheoryLemma(InferenceId id, Node n, LemmaFlag p, ProofGenerator* pg);
  TrustNode processLemma(LemmaFlag& p) override;
  Node d_node;
  LemmaFlag d_property;
  /** Not owned; may be null. */
  ProofGenerator* d_pg;
};

class SimpleTheoryInternalFact : public TheoryInference
{
 public:
  SimpleTheoryInternalFact(InferenceId id, Node conc, Node exp,
                           ProofGenerator* pg);
  Node processFact(std::vector<Node>& exp, ProofGenerator*& pg) override;
  Node d_conc;
  Node d_exp;
  /** Not owned; may be null. */
  ProofGenerator* d_pg;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
