/*
 * The theory preprocessor: brings every formula that the propositional
 * engine is about to turn into clauses into the form that the theories
 * expect. For each subterm, bottom-up and to a fixpoint, it removes term
 * formulas (if-then-else terms and Boolean terms in term positions, by
 * skolems with defining lemmas), rewrites, and applies the owning theory's
 * preprocessing rewrite. Results are cached per (term, term-context value)
 * in the user context, so a formula preprocessed again at the same user
 * level costs a lookup and yields no new lemmas.
 *
 * Proofs of preprocessing are not available yet: with proofs on, the
 * operations raise an exception.
 */
#ifndef QUZO__THEORY__THEORY_PREPROCESSOR_H
#define QUZO__THEORY__THEORY_PREPROCESSOR_H

#include <cstdint>
#include <utility>
#include <vector>

#include "context/cdinsert_hashmap.h"
#include "expr/node.h"
#include "expr/term_context.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "smt/term_formula_removal.h"
#include "theory/theory.h"
#include "util/hash.h"

namespace quzo::internal::theory
{

class TheoryEngine;

class TheoryPreprocessor : protected EnvObj
{
 public:
  TheoryPreprocessor(Env& env, TheoryEngine& engine);
  ~TheoryPreprocessor() override;
  TheoryPreprocessor(const TheoryPreprocessor&) = delete;
  TheoryPreprocessor& operator=(const TheoryPreprocessor&) = delete;

  /**
   * Preprocesses a formula; the lemmas of new skolems are appended to
   * newLemmas and preprocessed in turn. The null trust node when the
   * formula does not change, else the rewrite formula = result.
   * @throws LogicException for a term of a theory outside the logic
   */
  TrustNode preprocess(TNode node, std::vector<SkolemLemma>& newLemmas);
  /** Preprocesses a lemma: the lemma itself when it does not change. */
  TrustNode preprocessLemma(TrustNode lemma,
                            std::vector<SkolemLemma>& newLemmas);
  RemoveTermFormulas& getRemoveTermFormulas() { return d_tfr; }
  bool isProofEnabled() const { return false; }

 private:
  using TermKey = std::pair<Node, uint32_t>;
  using TermKeyHash = PairHashFunction<Node, uint32_t>;

  TrustNode preprocessInternal(TNode node, std::vector<SkolemLemma>& newLemmas,
                               bool procLemmas);
  TrustNode preprocessLemmaInternal(TrustNode lemma,
                                    std::vector<SkolemLemma>& newLemmas,
                                    bool procLemmas);
  /** The walk over one formula; the rewrite formula = result. */
  TrustNode theoryPreprocess(TNode assertion,
                             std::vector<SkolemLemma>& newLemmas);
  /** The owning theory's preprocessing rewrite, then rewriting. */
  Node preprocessWithProof(Node term, std::vector<SkolemLemma>& newLemmas);
  void checkNoProofs() const;

  TheoryEngine& d_engine;
  /** (term, context value) to its preprocessed form; user context. */
  context::CDInsertHashMap<TermKey, Node, TermKeyHash> d_cache;
  RemoveTermFormulas d_tfr;
  RtfTermContext d_rtfc;
};

}  // namespace quzo::internal::theory

#endif
