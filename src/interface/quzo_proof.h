/*
 * Proof: the public handle on one step of a proof produced by the solver.
 * A step has a rule, a conclusion, premises (again proofs) and arguments;
 * rewrite steps also name their rewrite rule. Copies share the step.
 */
#ifndef QUZO__INTERFACE__QUZO_PROOF_H
#define QUZO__INTERFACE__QUZO_PROOF_H

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "interface/quzo_term.h"
#include "interface/quzo_types.h"

namespace quzo
{

namespace internal
{
class ProofNode;
}

class Proof
{
 public:
  /** The null proof. */
  Proof();
  /** A handle on the step p, whose formulas are terms of tm. */
  Proof(TermManager* tm, std::shared_ptr<internal::ProofNode> p);
  ~Proof();

  bool isNull() const;
  /** The step's rule; UNKNOWN for the null proof. */
  ProofRule getRule() const;
  /**
   * The rewrite rule of a DSL_REWRITE or THEORY_REWRITE step; NONE for the
   * null proof.
   * @throws QUZOApiException for a step of another rule.
   */
  ProofRewriteRule getRewriteRule() const;
  /** The conclusion; the null term for the null proof. */
  Term getResult() const;
  /** The premises, in order. */
  std::vector<Proof> getChildren() const;
  /** The arguments, in order. */
  std::vector<Term> getArguments() const;
  /** Whether both share one step. */
  bool operator==(const Proof& p) const;
  bool operator!=(const Proof& p) const;

  /* For the library's own code. */
  const std::shared_ptr<internal::ProofNode>& getProofNode() const;

 private:
  std::shared_ptr<internal::ProofNode> d_proofNode;
  TermManager* d_tm;
};

}  // namespace quzo

namespace std
{

/** 0 for the null proof, else the step's structural hash. */
template <>
struct hash<quzo::Proof>
{
  size_t operator()(const quzo::Proof& p) const;
};

}  // namespace std

#endif
