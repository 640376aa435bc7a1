/*
 * Lemma inprocessing: before a theory lemma marked for it becomes clauses,
 * its atoms are simplified with the substitutions that the zero-level
 * learner derived, so that atoms that became constants or that have
 * simplified forms with SAT literals reuse what the SAT solver knows.
 */
#ifndef QUZO__PROP__LEMMA_INPROCESS_H
#define QUZO__PROP__LEMMA_INPROCESS_H

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

namespace theory
{
class TrustSubstitutionMap;
}

namespace prop
{

class CnfStream;
class ZeroLevelLearner;

class LemmaInprocess : protected EnvObj
{
 public:
  /** @param cnfStream asked which nodes have literals; not owned */
  LemmaInprocess(Env& env, CnfStream* cnfStream, ZeroLevelLearner& zll);
  ~LemmaInprocess() override;

  /**
   * The lemma with its atoms simplified; the trust node itself when nothing
   * changed or when it is a conflict. A changed lemma has no generator.
   */
  TrustNode inprocessLemma(const TrustNode& lemma);
  /** The formula with its atoms simplified (iterative walk). */
  Node simplifyLemma(TNode formula);

 private:
  /** The result of one atom; may add an equivalence to newEqualities. */
  Node processAtom(TNode atom, std::vector<Node>& newEqualities);

  CnfStream* d_cnfStream;
  /** The learner's simplification map; not owned. */
  theory::TrustSubstitutionMap& d_zeroLevelSubstitutions;
  /** For the normal form of an atom, the atom that lemmas use for it. */
  context::CDHashMap<Node, Node> d_atomRepresentative;
  /** Equivalences already conjoined to some lemma. */
  context::CDHashSet<Node> d_inferredEqualities;
};

}  // namespace prop
}  // namespace quzo::internal

#endif
