/*
 * Term-formula removal: takes formulas apart so that the propositional
 * engine and the theories see no if-then-else of non-Boolean type and no
 * Boolean subterm in a term position. Each such subterm is replaced by its
 * purification skolem, with one defining lemma per skolem:
 *   - a non-Boolean ITE(c, a, b) becomes k with ITE(c, k = a, k = b);
 *   - a Boolean term t below a non-Boolean operator becomes k with k = t.
 * Nothing inside the body of a binder is replaced. Both caches follow the
 * user context, so after a pop the same term produces its lemma again (with
 * the same skolem).
 *
 * Proofs of the removal are not available yet: with proofs on, the
 * operations that would record steps raise an exception.
 */
#ifndef QUZO__SMT__TERM_FORMULA_REMOVAL_H
#define QUZO__SMT__TERM_FORMULA_REMOVAL_H

#include <cstdint>
#include <utility>
#include <vector>

#include "context/cdinsert_hashmap.h"
#include "expr/node.h"
#include "expr/term_context.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/theory.h"
#include "util/hash.h"

namespace quzo::internal
{

class RemoveTermFormulas : protected EnvObj
{
 public:
  explicit RemoveTermFormulas(Env& env);
  ~RemoveTermFormulas() override;
  RemoveTermFormulas(const RemoveTermFormulas&) = delete;
  RemoveTermFormulas& operator=(const RemoveTermFormulas&) = delete;

  /**
   * Removes term formulas from a whole assertion, appending the lemmas of
   * new skolems; with fixedPoint, the lemmas in newAsserts are processed in
   * turn (also those appended meanwhile). The null trust node when nothing
   * changes, else the rewrite assertion = result.
   * @throws LogicException for an ITE whose type is not first-class
   */
  TrustNode run(const Node& assertion,
                std::vector<theory::SkolemLemma>& newAsserts, bool fixedPoint);
  /** run on a lemma's formula; the lemma itself when nothing changes. */
  TrustNode runLemma(TrustNode lem,
                     std::vector<theory::SkolemLemma>& newAsserts,
                     bool fixedPoint);
  /**
   * One removal step on one term, children not looked at. The null trust
   * node when t is not replaced, else the rewrite t = skolem; newLem is set
   * to the skolem's lemma when the skolem is new.
   */
  TrustNode runCurrent(const Node& t, bool inTerm, TrustNode& newLem);
  /** ITE(c, t = a, t = b) for t = ITE(c, a, b); null for other kinds. */
  static Node getIteAxiom(const Node& t);
  bool isProofEnabled() const { return false; }
  /** The generator of the rewrites of run; null while proofs are off. */
  ProofGenerator* getProofGenerator() const { return nullptr; }

 private:
  using TermKey = std::pair<Node, uint32_t>;
  using TermKeyHash = PairHashFunction<Node, uint32_t>;

  Node runInternal(const Node& assertion,
                   std::vector<theory::SkolemLemma>& newAsserts);
  /** The replacement step; the null node when t is not replaced. */
  Node runCurrentInternal(TNode t, bool inTerm, TrustNode& newLem);
  /** Raises when proofs are asked for. */
  void checkNoProofs() const;

  /** (term, context value) to its replacement; user context. */
  context::CDInsertHashMap<TermKey, Node, TermKeyHash> d_tfCache;
  /** Replaced term to its skolem; user context. */
  context::CDInsertHashMap<Node, Node> d_skolemCache;
  RtfTermContext d_rtfc;
};

}  // namespace quzo::internal

#endif
