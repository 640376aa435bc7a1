/*
 * The list of assertions that the preprocessing passes transform in place,
 * with what the solver needs to know about the preprocessed problem: the
 * conflict marker, the soundness flags, the negation flag, the positions of
 * substitution assertions and the skolem map.
 *
 * Passes change the list only through the operations below. Conjunctions
 * are split into their conjuncts as they are appended, so the list never
 * holds an AND at the top level of an appended term. Once false is
 * appended (or a replacement or rewrite yields false), the pipeline is in
 * conflict: it holds exactly [false] and appending does nothing.
 */
#ifndef QUZO__PREPROCESSING__ASSERTION_PIPELINE_H
#define QUZO__PREPROCESSING__ASSERTION_PIPELINE_H

#include <cstddef>
#include <map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "proof/trust_id.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class ProofGenerator;

namespace smt
{
class PreprocessProofGenerator;
}

namespace preprocessing
{

class AssertionPipeline : protected EnvObj
{
 public:
  /** An empty pipeline with proofs off and every flag false. */
  explicit AssertionPipeline(Env& env);
  ~AssertionPipeline() override;
  AssertionPipeline(const AssertionPipeline&) = delete;
  AssertionPipeline& operator=(const AssertionPipeline&) = delete;

  /* ---- Reading ---- */

  size_t size() const { return d_nodes.size(); }
  /** The assertion at position i (below size()). */
  const Node& operator[](size_t i) const { return d_nodes[i]; }
  const Node& at(size_t i) const { return d_nodes[i]; }
  const std::vector<Node>& getAssertions() const { return d_nodes; }

  /** The assertions are exactly [false]. */
  bool isInConflict() const { return d_conflict; }
  /** An unsat answer on these assertions may be wrong. */
  bool isRefutationUnsound() const { return d_isRefutationUnsound; }
  /** A sat answer on these assertions may be wrong. */
  bool isModelUnsound() const { return d_isModelUnsound; }
  /** The assertions were replaced by their negation. */
  bool isNegated() const { return d_isNegated; }
  bool hasProofGenerator() const { return d_pppg != nullptr; }
  /**
   * True only while substitution assertions are on and i was recorded by
   * pushSubstitutionAssertion.
   */
  bool isSubstitutionAssertion(size_t i) const;

  /**
   * Positions whose assertion defines a skolem, to that skolem. Filled by
   * the solver engine; emptied by clear and by a conflict.
   */
  std::map<size_t, Node>& getSkolemMap() { return d_skolemMap; }
  const std::map<size_t, Node>& getSkolemMap() const { return d_skolemMap; }

  /* ---- Changing ---- */

  /**
   * Appends n. Does nothing in conflict; false sets the conflict; an AND is
   * split into its conjuncts, nested conjunctions included, appended left
   * to right (a false conjunct sets the conflict and ends the split).
   * @param isInput n is an input assertion
   * @param pg proves n, or null
   * @param trustId the justification of n when pg is null
   * @param rewrite rewrite each appended term (see rewriteAt)
   */
  void push_back(Node n, bool isInput = false, ProofGenerator* pg = nullptr,
                 TrustId trustId = TrustId::UNKNOWN_PREPROCESS_LEMMA,
                 bool rewrite = false);
  /** push_back of the formula trn proves, with trn's generator. */
  void pushTrustNode(const TrustNode& trn, TrustId trustId,
                     bool rewrite = false);
  /**
   * Replaces the assertion at i by n; nothing when they are equal; false
   * sets the conflict.
   */
  void replace(size_t i, Node n, ProofGenerator* pg = nullptr,
               TrustId trustId = TrustId::UNKNOWN_PREPROCESS);
  /**
   * replace(i, new term, generator of trn) for a rewrite trust node trn
   * proving (= old new); nothing when trn is null.
   */
  void replaceByRewrite(size_t i, const TrustNode& trn,
                        TrustId trustId = TrustId::UNKNOWN_PREPROCESS);
  /**
   * Replaces the assertion at i by its rewritten form when that differs; a
   * rewritten form false sets the conflict.
   */
  void rewriteAt(size_t i);
  /**
   * Appends n rewritten (as push_back with rewrite on) and records the
   * positions it took as substitution assertions.
   */
  void pushSubstitutionAssertion(
      Node n, ProofGenerator* pg = nullptr,
      TrustId trustId = TrustId::UNKNOWN_PREPROCESS_LEMMA);

  /** Empties the assertions and the skolem map and appends false. */
  void setConflict();
  void setRefutationUnsound() { d_isRefutationUnsound = true; }
  void setModelUnsound() { d_isModelUnsound = true; }
  /**
   * @throws LogicException when the pipeline is marked refutation or model
   *         unsound; the negated flag then stays false
   */
  void setNegated();

  /**
   * Turns substitution assertions on and appends true directly: no
   * conflict test and no justification (true needs none).
   */
  void enableSubstitutionAssertions();
  void disableSubstitutionAssertions() { d_storeSubstsInAsserts = false; }
  /** Whether substitution assertions are on. */
  bool substitutionAssertionsEnabled() const { return d_storeSubstsInAsserts; }

  /**
   * Turns proofs on: every later change would be reported to pppg.
   * @throws Exception always: proofs of preprocessing are not available
   *         yet, and an assertion list without its justifications would
   *         give unchecked proofs
   */
  void attachProofGenerator(smt::PreprocessProofGenerator* pppg);

  /**
   * Starts over for a new check: the flags become false and the
   * assertions, skolem map and substitution positions are emptied. Whether
   * substitution assertions are on stays as it is.
   */
  void clear();

 private:
  /** The Boolean constant false, the conflict marker. */
  Node d_false;
  std::vector<Node> d_nodes;
  std::map<size_t, Node> d_skolemMap;
  /** Whether isSubstitutionAssertion consults d_substsIndices. */
  bool d_storeSubstsInAsserts = false;
  /** Positions recorded by pushSubstitutionAssertion; kept by setConflict. */
  std::unordered_set<size_t> d_substsIndices;
  /** The preprocessing proof generator; null while proofs are off. */
  smt::PreprocessProofGenerator* d_pppg = nullptr;
  /** Invariant: when set, d_nodes is exactly [d_false]. */
  bool d_conflict = false;
  bool d_isRefutationUnsound = false;
  bool d_isModelUnsound = false;
  bool d_isNegated = false;
};

}  // namespace preprocessing
}  // namespace quzo::internal

#endif
