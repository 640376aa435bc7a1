/* Queued theory inferences. */
#include "theory/theory_inference.h"

namespace quzo::internal::theory
{

TheoryInference::~TheoryInference() = default;

TrustNode TheoryInference::processLemma(LemmaFlag&)
{
  return TrustNode::null();
}

Node TheoryInference::processFact(std::vector<Node>&, ProofGenerator*&)
{
  return Node::null();
}

SimpleTheoryLemma::SimpleTheoryLemma(InferenceId id, Node n, LemmaFlag p,
                                     ProofGenerator* pg)
    : TheoryInference(id), d_node(n), d_property(p), d_pg(pg)
{
}

TrustNode SimpleTheoryLemma::processLemma(LemmaFlag& p)
{
  p = d_property;
  return TrustNode::mkTrustLemma(d_node, d_pg);
}

SimpleTheoryInternalFact::SimpleTheoryInternalFact(InferenceId id, Node conc,
                                                   Node exp, ProofGenerator* pg)
    : TheoryInference(id), d_conc(conc), d_exp(exp), d_pg(pg)
{
}

Node SimpleTheoryInternalFact::processFact(std::vector<Node>& exp,
                                           ProofGenerator*& pg)
{
  exp.push_back(d_exp);
  pg = d_pg;
  return d_conc;
}

}  // namespace quzo::internal::theory
