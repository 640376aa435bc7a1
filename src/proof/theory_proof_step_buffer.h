/*
 * TheoryProofStepBuffer: a proof step buffer with steps that justify a fact
 * by substitution and rewriting (the macro rules MACRO_SR_*, whose meaning
 * the built-in rule checker gives: the buffer only builds the steps and lets
 * the checker compute their conclusions), and with the normalisation of a
 * derived clause (double negations removed, repeated literals merged,
 * literals ordered by node id) by unchecked Boolean steps.
 */
#ifndef QUZO__PROOF__THEORY_PROOF_STEP_BUFFER_H
#define QUZO__PROOF__THEORY_PROOF_STEP_BUFFER_H

#include <vector>

#include "expr/node.h"
#include "proof/method_id.h"
#include "proof/proof_step_buffer.h"

namespace quzo::internal
{

class TheoryProofStepBuffer : public ProofStepBuffer
{
 public:
  TheoryProofStepBuffer(ProofChecker* pc = nullptr, bool ensureUnique = false,
                        bool autoSym = false);

  /**
   * A MACRO_SR_EQ_INTRO step proving (= src tgt) from exp; false, leaving
   * the buffer as it was, when the step does not check or proves another
   * equality.
   */
  bool applyEqIntro(Node src, Node tgt, const std::vector<Node>& exp,
                    MethodId ids = MethodId::SB_DEFAULT,
                    MethodId ida = MethodId::SBA_SEQUENTIAL,
                    MethodId idr = MethodId::RW_REWRITE,
                    bool useExpected = false);
  /**
   * A MACRO_SR_PRED_INTRO step proving tgt from exp. Without useExpected the
   * step is kept under whatever the checker concludes.
   */
  bool applyPredIntro(Node tgt, const std::vector<Node>& exp,
                      MethodId ids = MethodId::SB_DEFAULT,
                      MethodId ida = MethodId::SBA_SEQUENTIAL,
                      MethodId idr = MethodId::RW_REWRITE,
                      bool useExpected = false);
  /**
   * A MACRO_SR_PRED_ELIM step from src (and exp) to what it rewrites to;
   * that conclusion, or null. With automatic symmetry a step that concludes
   * src itself (or its symmetric form) is not kept.
   */
  Node applyPredElim(Node src, const std::vector<Node>& exp,
                     MethodId ids = MethodId::SB_DEFAULT,
                     MethodId ida = MethodId::SBA_SEQUENTIAL,
                     MethodId idr = MethodId::RW_REWRITE);
  /**
   * A MACRO_SR_PRED_TRANSFORM step from src (and exp) to tgt; with
   * automatic symmetry, true at once and without a step when src and tgt
   * are the same fact.
   */
  bool applyPredTransform(Node src, Node tgt, const std::vector<Node>& exp,
                          MethodId ids = MethodId::SB_DEFAULT,
                          MethodId ida = MethodId::SBA_SEQUENTIAL,
                          MethodId idr = MethodId::RW_REWRITE,
                          bool useExpected = false);
  /**
   * Normalises the clause n: double negations of literals eliminated,
   * repeated literals factored, literals ordered by node id. The steps are
   * unchecked; returns the normal form.
   */
  Node factorReorderElimDoubleNeg(Node n);
  /** m for (not (not m)) with a NOT_NOT_ELIM step; otherwise n, no step. */
  Node elimDoubleNegLit(Node n);
};

}  // namespace quzo::internal

#endif
