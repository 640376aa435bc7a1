/*
 * The shared terms database: which subterms of the pre-registered atoms are
 * shared between theories, which theories use each of them, and which
 * theories have been told that a term is shared. Literals over shared terms
 * are asserted into an equality engine of the database (the central engine
 * in central mode); the equalities it derives between shared terms go to the
 * theories that use them, its propagated predicates to the SAT solver, and a
 * merge of two distinct constants becomes a conflict of the theory engine.
 *
 * The per-atom lists of shared terms are plain containers kept in step with
 * the SAT context by backtrack(), which runs after every pop.
 */
#ifndef QUZO__THEORY__SHARED_TERMS_DATABASE_H
#define QUZO__THEORY__SHARED_TERMS_DATABASE_H

#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdo.h"
#include "context/context.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/theory.h"
#include "theory/theory_id_set.h"
#include "theory/uf/equality_engine_notify.h"
#include "util/hash.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory
{

class TheoryEngine;

class SharedTermsDatabase : protected EnvObj, public context::ContextNotifyObj
{
 public:
  /** The bounds of the shared terms of one atom. */
  using shared_terms_iterator = std::vector<TNode>::const_iterator;

  SharedTermsDatabase(Env& env, TheoryEngine& theoryEngine);
  ~SharedTermsDatabase() override;

  /** Asks for an engine named "shared::ee" that reports to this database. */
  bool needsEqualityEngine(EqEngineSetup& esi);
  void setEqualityEngine(eq::EqualityEngine* ee);
  eq::EqualityEngine* getEqualityEngine() const { return d_equalityEngine; }

  /** Records that the theories use term inside atom. */
  void addSharedTerm(TNode atom, TNode term, TheoryIdSet theories);
  bool hasSharedTerms(TNode atom) const;
  /** The atom must have shared terms. */
  shared_terms_iterator sharedTermsBegin(TNode atom) const;
  shared_terms_iterator sharedTermsEnd(TNode atom) const;
  /** The theories recorded for (atom, term) not yet told about term. */
  TheoryIdSet getTheoriesToNotify(TNode atom, TNode term) const;
  /** Notes that the theories were told; registers trigger terms. */
  void markNotified(TNode term, TheoryIdSet theories);
  /** Whether some theory has been told that the term is shared. */
  bool isShared(TNode term) const;
  bool areEqual(TNode a, TNode b) const;
  bool areDisequal(TNode a, TNode b) const;
  /** Asserts a literal over shared terms into the engine. */
  void assertShared(TNode atom, bool polarity, TNode reason);
  /** Asks the engine to report the truth of an equality of shared terms. */
  void addEqualityToPropagate(TNode equality);
  /**
   * The explanation of a literal that this database propagated.
   * @throws Exception with theory proofs (not available yet)
   */
  TrustNode explain(TNode literal) const;
  /** Propagates predicate or its negation through the built-in channel. */
  bool propagateLit(TNode predicate, bool value);
  /** Asserts a = b or its negation to theory, from the shared terms. */
  bool propagateSharedEquality(TheoryId theory, TNode a, TNode b, bool value);
  /**
   * Reports a recorded constant merge as a conflict.
   * @throws Exception with theory proofs (not available yet)
   */
  void checkForConflict();

 protected:
  void contextNotifyPop() override { backtrack(); }

 private:
  class EENotifyClass : public eq::EqualityEngineNotify
  {
   public:
    explicit EENotifyClass(SharedTermsDatabase& db) : d_sharedTerms(db) {}
    bool notifyTriggerPredicate(TNode predicate, bool value) override;
    bool notifyTriggerTermEquality(TheoryId tag, TNode a, TNode b,
                                   bool value) override;
    void notifyConstantTermMerge(TNode a, TNode b) override;
    void notifyNewClass(TNode) override {}
    void notifyMerge(TNode, TNode) override {}
    void notifyDisequal(TNode, TNode, TNode) override {}

   private:
    SharedTermsDatabase& d_sharedTerms;
  };

  using AtomTerm = std::pair<Node, Node>;
  using AtomTermHash = PairHashFunction<Node, Node>;

  /** Cuts the per-atom lists back to the restored size. */
  void backtrack();
  /** Refuses the operations that would need proofs of the engine. */
  void checkNoProofs() const;
  /** Records a merge of two distinct constants for checkForConflict. */
  void conflict(TNode lhs, TNode rhs, bool polarity);

  StatisticInt d_statSharedTerms;
  /**
   * The shared terms of each atom, in registration order. Not
   * context-dependent: every registration also appends the atom to
   * d_addedSharedTerms, and backtrack() undoes the registrations beyond
   * d_addedSharedTermsSize, newest first.
   */
  std::unordered_map<Node, std::vector<TNode>> d_atomsToTerms;
  /** One entry per registered (atom, term) pair, in registration order. */
  std::vector<Node> d_addedSharedTerms;
  /** How many entries of d_addedSharedTerms are valid; SAT context. */
  context::CDO<uint32_t> d_addedSharedTermsSize;
  /** The theories that use each term inside each atom; SAT context. */
  context::CDHashMap<AtomTerm, TheoryIdSet, AtomTermHash> d_termsToTheories;
  /** The theories told that each term is shared; SAT context. */
  context::CDHashMap<Node, TheoryIdSet> d_alreadyNotifiedMap;
  EENotifyClass d_EENotify;
  TheoryEngine& d_theoryEngine;
  /** A constant merge is recorded and not yet reported; SAT context. */
  context::CDO<bool> d_inConflict;
  Node d_conflictLHS;
  Node d_conflictRHS;
  bool d_conflictPolarity = false;
  /** Not owned; null until attached. */
  eq::EqualityEngine* d_equalityEngine = nullptr;
  /** The output channel of the built-in theory. */
  OutputChannel* d_out;
};

}  // namespace quzo::internal::theory

#endif
