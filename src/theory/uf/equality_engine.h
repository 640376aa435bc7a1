/*
 * EqualityEngine: the congruence-closure engine that theories, theory
 * combination and the model use to hold equalities, disequalities and
 * predicate values over terms under a backtrackable context.
 *
 * Terms are registered as dense nodes; an application f(a, b) is encoded as
 * the chain ((f a) b) of two-argument application nodes, of which only the
 * last stands for the term and the others (partial applications) are
 * internal. Asserted equalities merge classes; the use lists of the
 * absorbed class's members are re-normalized against one application
 * lookup, which finds the congruences; applications of interpreted kinds
 * are evaluated once their arguments are constants. Two distinct constants
 * in one class are a conflict. Watches report predicate values, trigger
 * terms report equalities and disequalities of a theory's terms, and every
 * conclusion is explained by the asserted facts on its path in the proof
 * forest (Nieuwenhuis and Oliveras, "Fast congruence closure and
 * extensions", Information and Computation 205(4), 2007: every merge adds
 * an edge, labelled with its reason, between the two terms it merged, and
 * the explanation of a = b is the labels on the path from a to b).
 *
 * The congruence invariant. When propagate() returns without a conflict,
 * for every registered application node n = (x y) whose class members were
 * all re-normalized: the lookup table holds, for the key (find(x), find(y)),
 * an application in the class of n, so two applications whose arguments
 * are pairwise in one class are in one class (the merge that made them
 * congruent was queued when the second key was found); and the use list of
 * every node m holds each application that has m as an argument, so a merge
 * that absorbs m re-normalizes exactly the applications whose key changes.
 * Between merges inside propagate(), keys may name old representatives;
 * the queue holds the merges still owed.
 *
 * Every walk is iterative: registration, merging, explanation and
 * backtracking never recurse to the depth of a term.
 *
 * Methods by file:
 *   equality_engine.cpp          construction, registration, queries,
 *                                merging and congruence, evaluation,
 *                                backtracking
 *   equality_engine_triggers.cpp watches, trigger terms, disequalities
 *   equality_engine_explain.cpp  explanations and proof records
 */
#ifndef QUZO__THEORY__UF__EQUALITY_ENGINE_H
#define QUZO__THEORY__UF__EQUALITY_ENGINE_H

#include <bitset>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdo.h"
#include "context/context.h"
#include "expr/kind.h"
#include "expr/node.h"
#include "expr/theory_id.h"
#include "smt/env_obj.h"
#include "theory/theory_id_set.h"
#include "theory/uf/eq_hash_map.h"
#include "theory/uf/equality_engine_iterator.h"
#include "theory/uf/equality_engine_notify.h"
#include "theory/uf/equality_engine_types.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::eq
{

class EqClassesIterator;
class EqClassIterator;
class EqProof;
class ProofEqEngine;

class EqualityEngine : public context::ContextNotifyObj, protected EnvObj
{
  friend class EqClassesIterator;
  friend class EqClassIterator;

 public:
  /**
   * An engine whose notifications go to a shared target that accepts
   * everything.
   * @param c the context the engine backtracks with
   * @param name the name, also the prefix of the engine's statistics
   * @param constantTriggers whether every constant is a trigger term of
   *        every theory
   * @param triggerTermsEnabled whether registerTriggerTerm records trigger
   *        terms (otherwise it only registers the term)
   */
  EqualityEngine(Env& env, context::Context* c, std::string name,
                 bool constantTriggers, bool triggerTermsEnabled = true);
  /** The same with a notification target, installed after true and false
   * are registered (so it never hears of them). */
  EqualityEngine(Env& env, context::Context* c, EqualityEngineNotify& notify,
                 std::string name, bool constantTriggers,
                 bool triggerTermsEnabled = true);
  ~EqualityEngine() override;
  EqualityEngine(const EqualityEngine&) = delete;
  EqualityEngine& operator=(const EqualityEngine&) = delete;

  /* ---- Set-up ---- */

  /** From now on, newly registered non-internal terms and merges of
   * non-internal classes are passed on to master. */
  void setMasterEqualityEngine(EqualityEngine* master);
  /** Stores the proof-producing companion; the engine itself never uses it. */
  void setProofEqualityEngine(ProofEqEngine* pfee) { d_proofEngine = pfee; }
  ProofEqEngine* getProofEqualityEngine() const { return d_proofEngine; }

  /**
   * Marks k as a congruence kind; unless k is EQUAL, also marks it as
   * interpreted (its applications over constants are evaluated) and as an
   * external-operator kind (its operators are ordinary terms) when asked.
   * Kinds should be marked before their terms are registered.
   * @throws std::out_of_range for a kind outside the kind table
   */
  void addFunctionKind(Kind k, bool interpreted = false,
                       bool externalOperator = false);
  /** @throws std::out_of_range for a kind outside the kind table */
  bool isCongruenceKind(Kind k) const { return d_congruenceKinds.test(k); }

  /* ---- Registration and queries ---- */

  /**
   * Registers t (and, for applications of congruence kinds and equalities,
   * its subterms). Does nothing when t is registered or the engine is in
   * conflict. Callers outside the engine pass isOperator false.
   */
  void addTermInternal(TNode t, bool isOperator = false);
  bool hasTerm(TNode t) const;
  /** The representative of t's class; t must be registered. */
  TNode getRepresentative(TNode t) const;
  /** Whether t1 and t2 share one class; both must be registered. */
  bool areEqual(TNode t1, TNode t2) const;
  /**
   * Whether the engine can show t1 != t2; both must be registered. With
   * ensureProof, a disequality found here for the first time has its
   * reasons stored so that explainEquality can explain it later.
   */
  bool areDisequal(TNode t1, TNode t2, bool ensureProof);
  /** Registers t and returns the size of its class. */
  uint32_t getClassSize(TNode t);
  /** Whether the engine is not in conflict. */
  bool consistent() const { return !d_inConflict.get(); }
  const std::string& getName() const { return d_name; }
  /** One line of text per class: "Eqc( rep ) : { members } ". */
  std::string debugPrintClasses() const;

  /* ---- Facts ---- */

  /**
   * Asserts eq[0] = eq[1] (polarity true) or eq[0] != eq[1] (false),
   * justified by reason.
   * @return false when the engine already knew it (nothing was done)
   */
  bool assertEquality(TNode eq, bool polarity, TNode reason,
                      unsigned reasonType = REASON_PURE_EQUALITY);
  /**
   * Asserts a predicate p (not an equality) true or false.
   * @return false when already known
   */
  bool assertPredicate(TNode p, bool polarity, TNode reason,
                       unsigned reasonType = REASON_PURE_EQUALITY);

  /* ---- Watches and trigger terms (equality_engine_triggers.cpp) ---- */

  /** Reports the value of p (a predicate or an equality) through
   * notifyTriggerPredicate once it is known, at once when it is known. */
  void watchPredicate(TNode p);
  /** Registers t and makes it the trigger term of its class for theory tag,
   * unless the class already has one. */
  void registerTriggerTerm(TNode t, TheoryId tag);
  /** Whether t is registered and its class has a trigger term for tag. */
  bool isTriggerTerm(TNode t, TheoryId tag) const;
  /** The trigger term for tag in t's class; isTriggerTerm(t, tag) must
   * hold. */
  TNode getTriggerTermRepresentative(TNode t, TheoryId tag) const;

  /* ---- Explanations (equality_engine_explain.cpp) ---- */

  /**
   * Appends the facts that explain t1 = t2 (polarity true: both in one
   * class) or t1 != t2 (polarity false: the disequality's reasons must be
   * stored, see areDisequal). Fills eqp when it is not null.
   */
  void explainEquality(TNode t1, TNode t2, bool polarity,
                       std::vector<TNode>& equalities, EqProof* eqp = nullptr);
  /** Appends the facts that explain p = polarity. */
  void explainPredicate(TNode p, bool polarity, std::vector<TNode>& assertions,
                        EqProof* eqp = nullptr);
  /**
   * Explains a literal the engine holds (an equality, a predicate, or the
   * negation of either), appending each fact that assumptions does not
   * hold yet.
   */
  void explainLit(TNode lit, std::vector<TNode>& assumptions);
  /** The explanation of lit as one formula: true, the fact, or an AND. */
  Node mkExplainLit(TNode lit);

  /* ---- Sizes, for iterators, tests and benchmarks ---- */

  /** The number of nodes, internal ones included. */
  uint32_t getNumNodes() const { return d_nodeCount.get(); }
  /** The node id of a registered term. */
  EqNodeId getNodeId(TNode t) const;

 protected:
  /** Runs restoreAfterPop once the context has restored its values. */
  void contextNotifyPop() override { restoreAfterPop(); }

 private:
  /** Bits of d_nodeFlags. */
  enum : uint8_t
  {
    FLAG_CONSTANT = 1,
    FLAG_EQUALITY = 2,
    FLAG_INTERNAL = 4,
  };

  /* ---- equality_engine.cpp ---- */
  void init();
  /** Registers one term whose children are registered (one step of the
   * iterative registration); returns the node id. */
  EqNodeId newTermNode(TNode t);
  EqNodeId newApplicationTerm(TNode term, EqNodeId a, EqNodeId b,
                              uint32_t kind);
  void recordApplicationLookup(const EqApplication& key, EqNodeId id);
  void enqueueEquality(TNode t1, TNode t2, TNode reason, unsigned reasonType);
  void enqueue(EqNodeId t1, EqNodeId t2, uint32_t reasonType, TNode reason);
  void propagate();
  bool mergeClasses(EqNodeId survivor, EqNodeId absorbed,
                    std::vector<uint32_t>& fired);
  void addProofEdge(EqNodeId t1, EqNodeId t2, uint32_t reasonType,
                    TNode reason);
  void countConstantArgument(EqNodeId id);
  void evaluatePendingApplications();
  Node evaluateWithRepresentatives(TNode t) const;
  void restoreAfterPop();
  void undoClassMerge(EqNodeId survivor, EqNodeId absorbed);

  EqNodeId findOf(EqNodeId id) const { return d_classLinks[id].d_find; }
  bool isConstantNode(EqNodeId id) const
  {
    return (d_nodeFlags[id] & FLAG_CONSTANT) != 0;
  }
  bool isInternalNode(EqNodeId id) const
  {
    return (d_nodeFlags[id] & FLAG_INTERNAL) != 0;
  }
  bool isEqualityNode(EqNodeId id) const
  {
    return (d_nodeFlags[id] & FLAG_EQUALITY) != 0;
  }
  /** The node of a registered term, or EQ_NULL_ID. */
  EqNodeId lookupTerm(TNode t) const;
  void setInConflict() { d_inConflict = true; }

  /* ---- equality_engine_triggers.cpp ---- */
  void watchEquality(TNode eq);
  void addWatchPair(TNode t1, TNode t2, TNode trigger, bool polarity);
  void reportFiredTrigger(uint32_t record);
  EqTriggerSetRef allocateTriggerTermSet(TheoryIdSet tags,
                                         const EqNodeId* triggers,
                                         uint32_t count);
  /** Sets the class's trigger-term set, logging the previous one. */
  void setClassTriggerSet(EqNodeId classId, EqTriggerSetRef ref);
  TheoryIdSet triggerSetTags(EqTriggerSetRef ref) const
  {
    return ref == EQ_NULL_ID ? 0 : d_triggerSetStore[ref / 4];
  }
  /** The trigger term of theory tag in a set that holds tag. */
  EqNodeId triggerSetTrigger(EqTriggerSetRef ref, TheoryId tag) const;
  void collectTaggedDisequalities(bool allowConstants, EqNodeId classId,
                                  TheoryIdSet tags,
                                  std::vector<EqTaggedDisequality>& out);
  bool notifyTriggerTermDisequalities(
      TheoryIdSet tags, EqTriggerSetRef ref,
      const std::vector<EqTaggedDisequality>& list);
  bool mergeTriggerSets(EqNodeId survivor, EqTriggerSetRef refS,
                        EqTriggerSetRef refA);
  void notifyDisequalityAsserted(EqNodeId a, EqNodeId b, EqNodeId e);
  /**
   * Unless tag was told already that a and b are disequal: appends reasons
   * as the explanation when no theory was told before, records that tag is
   * told, and returns true.
   */
  bool noteDisequality(TheoryId tag, EqNodeId a, EqNodeId b,
                       std::initializer_list<EqIdPair> reasons);
  /** Records that tag is told a and b are disequal (reasons pushed). */
  void recordNotifiedDisequality(TheoryId tag, EqNodeId a, EqNodeId b);
  /** The shared tail: told is the set of theories told before. */
  void storeNotifiedDisequality(TheoryId tag, EqIdPair ab, TheoryIdSet told);
  bool hasNotifiedDisequality(EqNodeId a, EqNodeId b) const;
  /** areDisequal over the ids of two registered terms. */
  bool areDisequalIds(EqNodeId x, EqNodeId y, bool ensureProof);
  /** Calls notifyTriggerTermEquality with the smaller node id first. */
  bool notifyTriggerTerms(TheoryId tag, EqNodeId a, EqNodeId b, bool value);

  /* ---- equality_engine_explain.cpp ---- */
  /**
   * The explanation cache of one request: the record made for each pair
   * explained so far (null without records). Records it refers to are kept
   * alive until the request ends.
   */
  struct ExplainCache
  {
    ExplainCache() : d_map(EqIdPair{EQ_NULL_ID, EQ_NULL_ID}, 16) {}
    EqHashMap<EqIdPair, EqProof*, EqIdPairHash> d_map;
    std::vector<std::shared_ptr<EqProof>> d_keepAlive;
  };
  void explainPath(EqNodeId x, EqNodeId y, std::vector<TNode>& equalities,
                   ExplainCache& cache, EqProof* eqp);
  /* The steps of explainPath (equality_engine_explain.cpp). */
  struct ExplainFrame;
  struct ExplainSearch;
  /** Answers a frame from the cache or as a reflexivity; false otherwise. */
  bool explainWithoutPath(ExplainFrame& f, ExplainCache& cache) const;
  /** Puts the edges of the path from f's x to its y on the path stack. */
  void findExplainPath(ExplainFrame& f, ExplainSearch& search) const;
  /** Starts the current edge of f: its step record and its reason. */
  void startExplainEdge(ExplainFrame& f, const ExplainSearch& search,
                        std::vector<TNode>& equalities,
                        ExplainCache& cache) const;
  /** The pair that the current edge of f needs explained next, if any. */
  EqIdPair nextSubExplanation(const ExplainFrame& f,
                              const ExplainSearch& search) const;
  /** Completes the step record of the current edge of f. */
  void finishExplainEdge(ExplainFrame& f, const ExplainSearch& search) const;
  /** Completes the record of f from the steps of its edges. */
  void finishExplainFrame(ExplainFrame& f) const;
  void buildCongruenceConclusion(EqNodeId x, EqNodeId y, EqProof* eqp) const;
  std::string edgeListToString(uint32_t edge) const;

  /** The master engine; null for none. */
  EqualityEngine* d_master = nullptr;
  /** The proof-producing companion; not used by the engine. */
  ProofEqEngine* d_proofEngine = nullptr;
  context::Context* d_context;
  /** Set by a conflict; while set, registration, assertions and watches do
   * nothing. */
  context::CDO<bool> d_inConflict;
  /** Never null. */
  EqualityEngineNotify* d_notify;

  std::bitset<kind::LAST_KIND> d_congruenceKinds;
  std::bitset<kind::LAST_KIND> d_interpretedKinds;
  std::bitset<kind::LAST_KIND> d_externalOperatorKinds;

  /**
   * Hashes a term by the address of its node value, which a lookup can read
   * without touching the node value itself (the id would cost a cache miss
   * per lookup on large instances). The map is never iterated, so the
   * addresses never reach an observable order.
   */
  struct TermAddressHash
  {
    size_t operator()(TNode t) const
    {
      return reinterpret_cast<uintptr_t>(t.getNodeValue()) >> 4;
    }
  };
  /** Term to node; entries are erased when their node is removed. The key
   * is the term of a node, kept alive by d_terms. */
  EqHashMap<TNode, EqNodeId, TermAddressHash> d_termIds;

  /** Normalized application to the node that owns that key. */
  EqHashMap<EqApplication, EqNodeId, EqApplicationHash> d_appLookup;
  /** The keys of d_appLookup in insertion order, for undoing. */
  std::vector<EqApplication> d_appLookupLog;
  context::CDO<uint32_t> d_appLookupCount;

  /*
   * Per-node tables, parallel arrays indexed by EqNodeId. Making a node
   * appends one entry to each; a pop truncates all of them to d_nodeCount.
   */
  /** The term of each node (a partial application holds its complete
   * term); holds references. */
  std::vector<Node> d_terms;
  context::CDO<uint32_t> d_nodeCount;
  std::vector<EqApplicationPair> d_apps;
  std::vector<EqClassLink> d_classLinks;
  /** First trigger record of the node's trigger list, or null. */
  std::vector<uint32_t> d_triggerHeads;
  /** First edge leaving the node, or null. */
  std::vector<uint32_t> d_edgeHeads;
  /** Trigger-term set of the class, read at representatives; null for
   * none. */
  std::vector<EqTriggerSetRef> d_classTriggerSet;
  /** For an application of an interpreted kind, the number of argument
   * occurrences whose class is not yet known constant. */
  std::vector<uint32_t> d_pendingArgs;
  /** FLAG_CONSTANT (read at a representative: the class holds a constant),
   * FLAG_EQUALITY, FLAG_INTERNAL. */
  std::vector<uint8_t> d_nodeFlags;

  /** Processed merges; the edge count is twice the record count. */
  std::vector<EqMergeRecord> d_mergeLog;
  context::CDO<uint32_t> d_mergeCount;
  /** All use entries; popped from the end when their application node is
   * removed. */
  std::vector<EqUseEntry> d_useEntries;
  std::vector<EqEdge> d_edges;

  /** Trigger records, in sibling pairs, with one info each. */
  std::vector<EqTrigger> d_triggers;
  std::vector<EqTriggerInfo> d_triggerInfos;
  context::CDO<uint32_t> d_triggerCount;

  /** Application nodes ready for evaluation, first in first out; empty
   * between operations. */
  std::deque<EqNodeId> d_toEvaluate;
  /** One node id per decrement of d_pendingArgs, for undoing. */
  std::vector<EqNodeId> d_evaluationLog;
  context::CDO<uint32_t> d_evaluationCount;

  StatisticInt d_mergesCount;
  StatisticInt d_termsCount;
  StatisticInt d_functionTermsCount;
  /** Registered with the others; nothing increments it. */
  StatisticInt d_constantTermsCount;

  /** Filled at the back, emptied from the front. */
  std::deque<EqPendingMerge> d_pendingMerges;
  /** True while propagate runs: propagate is not re-entered. */
  bool d_inPropagation = false;

  Node d_trueNode;
  Node d_falseNode;
  EqNodeId d_trueNodeId = EQ_NULL_ID;
  EqNodeId d_falseNodeId = EQ_NULL_ID;

  bool d_constantTriggers;
  bool d_triggerTermsEnabled;

  /*
   * The trigger-term sets: each set is its TheoryIdSet followed by one
   * trigger node per member in ascending theory order, padded to a multiple
   * of 8 bytes, addressed by its byte offset (a multiple of 8, so the words
   * are read at offset / 4). Sets are never changed in place; a pop drops
   * the sets made since by restoring the used size.
   */
  std::vector<uint32_t> d_triggerSetStore;
  uint32_t d_triggerSetCapacity = 0;
  context::CDO<uint32_t> d_triggerSetUsed;
  std::vector<EqTriggerSetUpdate> d_triggerSetUpdates;
  context::CDO<uint32_t> d_triggerSetUpdateCount;

  /**
   * Pair (smaller id first) to the range of d_reasonPairs that explains its
   * disequality: the first range recorded, which stays valid until the
   * level that recorded it is popped; d_disequalityLog lists the pairs in
   * recording order for that pop.
   */
  EqHashMap<EqIdPair, EqReasonRange, EqIdPairHash> d_disequalityReasons;
  std::vector<EqIdPair> d_disequalityLog;
  context::CDO<uint64_t> d_disequalityLogCount;
  /** Pairs whose equality, once explained, explains a disequality. */
  std::vector<EqIdPair> d_reasonPairs;
  context::CDO<uint64_t> d_reasonPairCount;
  /** Which theories have been told that two nodes are disequal; keyed by
   * the pair with the smaller id first. */
  context::CDHashMap<EqIdPair, TheoryIdSet, EqIdPairHash>
      d_notifiedDisequalities;

  std::string d_name;
};

}  // namespace quzo::internal::theory::eq

#endif
