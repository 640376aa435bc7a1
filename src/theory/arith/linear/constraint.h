/*
 * Constraints of the linear arithmetic core and the database that owns them.
 *
 * A Constraint is one fact about one arithmetic variable x: x >= v, x = v,
 * x <= v or x != v, with v a DeltaRational (a strict bound x < b is the
 * non-strict x <= (b, -1)). Constraints come in complementary pairs (a
 * constraint and its negation), may stand for a literal of the input, and
 * carry backtrackable state: a derivation (a ConstraintRule: how the
 * constraint was proved and from which antecedents), an assertion order and
 * witness, a may-be-propagated mark, and for equalities and disequalities a
 * split mark. The backtrackable fields are plain fields; the database's
 * watch lists reset them through their clean-up when a context pops below
 * the point where they were set. The same holds for the pre-registration
 * mark.
 *
 * The ConstraintDatabase keeps, per variable, the constraints ordered by
 * value (a node-based map, so a constraint can keep the position of its
 * entry), maps literals to constraints, holds the backtrackable lists of
 * rules, antecedents and marks, queues constraints whose literals are to be
 * propagated, and performs unate propagation: a new bound or equality
 * implies the weaker bounds and the disequalities of the same variable.
 *
 * Derivations share one SAT-context antecedent list: a rule with
 * antecedents owns a contiguous group made of a null entry followed by its
 * antecedents in the order given; the rule records the index of the group's
 * last entry, and reading the antecedents walks down to the null entry.
 *
 * Explanations turn a derivation into the conjunction of the asserted
 * literals (and the literals the equality engine explained) that it rests
 * on. They walk the derivation with an explicit stack and a visited set, so
 * that deep or shared derivations cost their size, not their unfolding.
 * Proof objects of these explanations are not built yet: with theory proofs
 * on, every operation that would build one raises an exception.
 *
 * Methods by file: constraint.cpp (types, value collections, constraints,
 * the database and unate propagation), constraint_explain.cpp
 * (explanations, fringes, proof trees, Farkas checks), constraint_lemmas.cpp
 * (split and unate lemmas).
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__CONSTRAINT_H
#define QUZO__THEORY__ARITH__LINEAR__CONSTRAINT_H

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "context/cdqueue.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/delta_rational.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/dense_map.h"
#include "theory/inference_id.h"
#include "util/rational.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class EagerProofGenerator;
class NodeBuilder;
class ProofNode;
class ProofNodeManager;

namespace theory::arith::linear
{

class ArithVariables;
class Comparison;

enum ConstraintType : uint32_t
{
#define QUZO_CONSTRAINT_TYPE(NAME, PRINTED) NAME,
#include "theory/arith/linear/constraint_type.def"
};
static_assert(LowerBound == 0 && Equality == 1 && UpperBound == 2 &&
                  Disequality == 3,
              "the four constraint types in their fixed order");

/** ">=", "=", "<=" or "!="; fatal for any other value. */
std::ostream& operator<<(std::ostream& out, ConstraintType t);

enum ArithProofType : uint32_t
{
#define QUZO_ARITH_PROOF_TYPE(NAME) NAME,
#include "theory/arith/linear/arith_proof_type.def"
};
static_assert(NoAP == 0 && IntHoleAP == 7, "the eight derivation kinds");

/** The identifier; nothing for a value out of range. */
std::ostream& operator<<(std::ostream& out, ArithProofType t);

/** Position in the order of assertion to the theory. */
using AssertionOrder = uint64_t;
inline constexpr AssertionOrder AssertionOrderSentinel = UINT64_MAX;
/** Index of a rule in the database's rule list. */
using ConstraintRuleId = uint64_t;
inline constexpr ConstraintRuleId ConstraintRuleIdSentinel = UINT64_MAX;
/** Index in the database's antecedent list. */
using AntecedentId = uint64_t;
inline constexpr AntecedentId AntecedentIdSentinel = UINT64_MAX;

using RationalVector = std::vector<Rational>;

/**
 * The up to four constraints that a variable has at one value, one slot per
 * type. It owns nothing and is the mapped value of a database map entry.
 */
class ValueCollection
{
 public:
  ValueCollection() = default;
  /** c in the slot of its type, the others empty. */
  static ValueCollection mkFromConstraint(ConstraintP c);

  bool hasConstraintOfType(ConstraintType t) const;
  ConstraintP getConstraintOfType(ConstraintType t) const;
  /** Stores c in the slot of its type, which must be empty. */
  void add(ConstraintP c);
  /** Empties the slot of t. */
  void remove(ConstraintType t);

  bool hasLowerBound() const { return d_lowerBound != nullptr; }
  bool hasUpperBound() const { return d_upperBound != nullptr; }
  bool hasEquality() const { return d_equality != nullptr; }
  bool hasDisequality() const { return d_disequality != nullptr; }
  ConstraintP getLowerBound() const { return d_lowerBound; }
  ConstraintP getUpperBound() const { return d_upperBound; }
  ConstraintP getEquality() const { return d_equality; }
  ConstraintP getDisequality() const { return d_disequality; }

  bool empty() const;
  /** The first set slot in the order lower, upper, equality, disequality;
   * null when empty. */
  ConstraintP nonNull() const;
  /** The variable and value of nonNull(); the collection must not be
   * empty. */
  ArithVar getVariable() const;
  const DeltaRational& getValue() const;
  /** Appends the set slots in the order equality, lower, upper,
   * disequality. */
  void pushInto(ConstraintPVec& vec) const;

 private:
  ConstraintP& slotOf(ConstraintType t);
  ConstraintP d_lowerBound = nullptr;
  ConstraintP d_upperBound = nullptr;
  ConstraintP d_equality = nullptr;
  ConstraintP d_disequality = nullptr;
};

/** "{eq: c, lb: c, ub: c, de: c}" with the empty slots left out. */
std::ostream& operator<<(std::ostream& out, const ValueCollection& vc);

/** The constraints of one variable by value (ascending). Entries keep their
 * place while others are inserted or erased. */
using SortedConstraintMap = std::map<DeltaRational, ValueCollection>;
using SortedConstraintMapIterator = SortedConstraintMap::iterator;

/** One derivation, as recorded in the database's rule list. */
struct ConstraintRule
{
  ConstraintRule() = default;
  ConstraintRule(ConstraintP c, ArithProofType t) : d_constraint(c), d_proofType(t)
  {
  }
  ConstraintRule(ConstraintP c, ArithProofType t, AntecedentId end)
      : d_constraint(c), d_proofType(t), d_antecedentEnd(end)
  {
  }
  ConstraintRule(ConstraintP c, ArithProofType t, AntecedentId end,
                 RationalVector* coeffs)
      : d_constraint(c),
        d_proofType(t),
        d_antecedentEnd(end),
        d_farkasCoefficients(coeffs)
  {
  }
  /** The multi-line form, coefficients shown when produceProofs. */
  void print(std::ostream& out, bool produceProofs) const;

  ConstraintP d_constraint = nullptr;
  ArithProofType d_proofType = NoAP;
  /** The last antecedent of the rule's group; the sentinel without any. */
  AntecedentId d_antecedentEnd = AntecedentIdSentinel;
  /**
   * Owned; only for a FarkasAP rule of a constraint that produces proofs.
   * Entry 0 belongs to the negation of the constraint, entry i (1..k) to the
   * i-th antecedent in the order given. Freed by the rule list's clean-up.
   */
  RationalVector* d_farkasCoefficients = nullptr;
};

class Constraint
{
 public:
  /** The type that a normal-form comparison denotes. */
  static ConstraintType constraintTypeOfComparison(const Comparison& cmp);

  Constraint(const Constraint&) = delete;
  Constraint& operator=(const Constraint&) = delete;

  ArithVar getVariable() const { return d_variable; }
  ConstraintType getType() const { return d_type; }
  const DeltaRational& getValue() const { return d_value; }
  ConstraintP getNegation() const { return d_negation; }
  ConstraintDatabase* getDatabase() const { return d_database; }
  bool initialized() const { return d_database != nullptr; }
  bool isLowerBound() const { return d_type == LowerBound; }
  bool isUpperBound() const { return d_type == UpperBound; }
  bool isEquality() const { return d_type == Equality; }
  bool isDisequality() const { return d_type == Disequality; }
  bool produceProofs() const { return d_produceProofs; }

  /* Literals. */

  bool hasLiteral() const { return !d_literal.isNull(); }
  Node getLiteral() const { return d_literal; }
  /** Gives the constraint its literal (it has none yet) and maps the
   * literal to it unless the literal is mapped already. */
  void setLiteral(Node n);
  /** Whether a satisfies the constraint. */
  bool satisfiedBy(const DeltaRational& a) const;
  /** Whether n, read as a normal-form comparison, denotes this
   * constraint. */
  bool sanityChecking(Node n) const;

  /* Derivation state. */

  bool hasProof() const { return d_crid != ConstraintRuleIdSentinel; }
  bool negationHasProof() const { return d_negation->hasProof(); }
  bool inConflict() const { return hasProof() && negationHasProof(); }
  bool assertedToTheTheory() const
  {
    return d_assertionOrder != AssertionOrderSentinel;
  }
  bool assertedBefore(AssertionOrder o) const { return d_assertionOrder < o; }
  AssertionOrder getAssertionOrder() const { return d_assertionOrder; }
  Node getWitness() const { return d_witness; }
  bool canBePropagated() const { return d_canBePropagated; }
  bool isSplit() const { return d_split; }
  /** Whether the constraint's atom was pre-registered in the current SAT
   * context. */
  bool isPreregistered() const { return d_preregistered; }

  const ConstraintRule& getConstraintRule() const;
  ArithProofType getProofType() const { return getConstraintRule().d_proofType; }
  bool isAssumption() const { return getProofType() == AssumeAP; }
  bool isInternalAssumption() const
  {
    return getProofType() == InternalAssumeAP;
  }
  bool hasFarkasProof() const { return getProofType() == FarkasAP; }
  bool hasTrichotomyProof() const { return getProofType() == TrichotomyAP; }
  bool hasEqualityEngineProof() const
  {
    return getProofType() == EqualityEngineAP;
  }
  bool hasIntTightenProof() const { return getProofType() == IntTightenAP; }
  bool hasIntHoleProof() const { return getProofType() == IntHoleAP; }
  bool antecedentListIsEmpty() const;
  bool antecedentListLengthIsOne() const;
  /** An assumption, or the integer tightening of an assumption. */
  bool isPossiblyTightenedAssumption() const;
  /** A Farkas derivation from (possibly tightened) assumptions only. */
  bool hasSimpleFarkasProof() const;
  /** Has a proof, is split, may be propagated, is asserted or is
   * pre-registered (all recorded in lists that a pop or a deletion would
   * otherwise leave pointing at a freed constraint). */
  bool contextDependentDataIsSet() const;
  /** Neither this nor its negation has context-dependent data. */
  bool safeToGarbageCollect() const;
  static bool allHaveProof(const ConstraintCPVec& vec);

  const ValueCollection& getValueCollection() const
  {
    return d_variablePosition->second;
  }
  const SortedConstraintMap& getVariableMap() const;

  /* Derivations; each requires that the constraint has no proof yet and
   * that the antecedents have proofs. */

  void setAssumption();
  void setInternalAssumption();
  void setEqualityEngineProof();
  void impliedByIntTighten(ConstraintCP a);
  void impliedByIntHole(ConstraintCP a);
  void impliedByIntHole(const ConstraintCPVec& b);
  void impliedByTrichotomy(ConstraintCP a, ConstraintCP b);
  /** coeffs (kept only when this produces proofs) has one entry more than
   * a: entry 0 for the negation. */
  void impliedByFarkas(const ConstraintCPVec& a, const RationalVector* coeffs);
  void impliedByUnate(ConstraintCP imp);
  /** The signs of the Farkas coefficients of two non-disequality
   * constraints a and b in a unate derivation. */
  static std::pair<int, int> unateFarkasSigns(ConstraintCP a, ConstraintCP b);

  /* Assertion and propagation. */

  void setAssertedToTheTheory(Node witness);
  void setCanBePropagated();
  /** Marks the constraint pre-registered until the SAT context pops. */
  void setPreregistered();
  /** Appends to the database's propagation queue. */
  void propagate();
  /** propagate() when the constraint may be propagated, is not asserted and
   * is not an (internal) assumption. */
  void tryToPropagate();

  /* Neighbours. */

  /** The constraint of this type at (ceiling, 0); the delta part must be
   * positive. Created when absent. */
  ConstraintP getCeiling();
  /** The constraint of this type at (floor, 0); the delta part must be
   * negative. Created when absent. */
  ConstraintP getFloor();
  /** The nearest lower bound below this constraint's value that passes the
   * filters; null when none. */
  ConstraintP getStrictlyWeakerLowerBound(bool needsLiteral,
                                          bool needsAsserted) const;
  ConstraintP getStrictlyWeakerUpperBound(bool needsLiteral,
                                          bool needsAsserted) const;

  /* Explanations (constraint_explain.cpp). */

  /** The literal standing for the constraint in proofs. */
  Node getProofLiteral() const;
  /**
   * Appends to nb the literals the derivation rests on: the witnesses of
   * constraints asserted before order and the literals of equality-engine
   * constraints.
   * @return the proof; null (proofs of explanations are not built)
   */
  std::shared_ptr<ProofNode> externalExplain(NodeBuilder& nb,
                                             AssertionOrder order) const;
  /** The propagation of the literal explained by all assertions. */
  TrustNode externalExplainByAssertions() const;
  /** The propagation of lit explained by what was asserted before this
   * constraint. */
  TrustNode externalExplainForPropagation(TNode lit) const;
  /** The conflict of this constraint and its negation (both proved). */
  TrustNode externalExplainConflict() const;
  /** (=> E literal) with E the explanation of b by all assertions. */
  Node externalImplication(const ConstraintCPVec& b) const;
  /** The conjunction of the explanations of a and b (and c). */
  static Node externalExplainByAssertions(NodeManager* nm, ConstraintCP a,
                                          ConstraintCP b);
  static Node externalExplainByAssertions(NodeManager* nm, ConstraintCP a,
                                          ConstraintCP b, ConstraintCP c);
  /** The conjunction of the explanations of the elements with order. */
  static Node externalExplain(NodeManager* nm, const ConstraintCPVec& v,
                              AssertionOrder order);
  static Node externalExplainByAssertions(NodeManager* nm,
                                          const ConstraintCPVec& v);
  /** Replaces v by the asserted, internal-assumption and equality-engine
   * constraints its elements rest on, first occurrences in order met. */
  static void assertionFringe(ConstraintCPVec& v);
  static void assertionFringe(ConstraintCPVec& out, const ConstraintCPVec& in);
  /** The derivation tree, one line per node. */
  void printProofTree(std::ostream& out, size_t depth = 0) const;
  /** Whether the rule is a well-formed Farkas derivation. */
  bool wellFormedFarkasProof(NodeManager* nm) const;

  /* Split (constraint_lemmas.cpp). */

  /** (or (<= x y) (>= x y)) for the equality (= x y) of the pair; marks
   * both as split. */
  TrustNode split();

 private:
  friend class ConstraintDatabase;

  Constraint(ArithVar x, ConstraintType t, const DeltaRational& v,
             bool produceProofs);
  ~Constraint();
  /** The complementary constraint, unlinked. */
  static ConstraintP makeNegation(ArithVar v, ConstraintType t,
                                  const DeltaRational& r, bool produceProofs);
  void initialize(ConstraintDatabase* db, SortedConstraintMapIterator pos,
                  ConstraintP negation);
  /** Records a rule, with its antecedents first. */
  void recordRule(ArithProofType t, const ConstraintCP* ants, size_t n,
                  RationalVector* coeffs);
  /** The constraint of this variable and type at (i, 0). */
  ConstraintP constraintOfSameTypeAt(const Integer& i);

  /* Clean-ups of the watch lists. */
  struct ConstraintRuleCleanup
  {
    void operator()(ConstraintRule& r) const;
  };
  struct CanBePropagatedCleanup
  {
    void operator()(ConstraintP& c) const { c->d_canBePropagated = false; }
  };
  struct AssertionOrderCleanup
  {
    void operator()(ConstraintP& c) const
    {
      c->d_assertionOrder = AssertionOrderSentinel;
      c->d_witness = Node::null();
    }
  };
  struct SplitCleanup
  {
    void operator()(ConstraintP& c) const { c->d_split = false; }
  };
  struct PreregisteredCleanup
  {
    void operator()(ConstraintP& c) const { c->d_preregistered = false; }
  };

  const ArithVar d_variable;
  const ConstraintType d_type;
  const DeltaRational d_value;
  ConstraintDatabase* d_database = nullptr;
  Node d_literal;
  ConstraintP d_negation = nullptr;
  /** SAT context. */
  bool d_canBePropagated = false;
  /** SAT context. */
  AssertionOrder d_assertionOrder = AssertionOrderSentinel;
  /** The asserted literal that made the constraint true; SAT context. */
  Node d_witness;
  /** SAT context. */
  ConstraintRuleId d_crid = ConstraintRuleIdSentinel;
  /** User context. */
  bool d_split = false;
  /** SAT context. */
  bool d_preregistered = false;
  SortedConstraintMapIterator d_variablePosition;
  const bool d_produceProofs;
};

/** "<var> <type> <value>" and "(node <literal>)" when it has one. */
std::ostream& operator<<(std::ostream& out, const Constraint& c);
/** The constraint, or "NullConstraint". */
std::ostream& operator<<(std::ostream& out, ConstraintCP c);
/** "[<n>x, c1, c2, ...]". */
std::ostream& operator<<(std::ostream& out, const ConstraintCPVec& v);
std::ostream& operator<<(std::ostream& out, const ConstraintPVec& v);

class ConstraintDatabase : protected EnvObj
{
 public:
  /**
   * @param variables the partial model, whose term map gives the variables
   *   of literals; kept by reference
   * @param raiseConflict where unate propagation reports conflicts
   * @param pg the private solver's proof generator (may be null)
   */
  ConstraintDatabase(Env& env, const ArithVariables& variables,
                     ConflictRaiser raiseConflict, EagerProofGenerator* pg);
  ~ConstraintDatabase() override;
  ConstraintDatabase(const ConstraintDatabase&) = delete;
  ConstraintDatabase& operator=(const ConstraintDatabase&) = delete;

  /**
   * The equality engine's explanation of a literal it propagated, or null
   * when it has none. An explanation reaches a constraint proved by the
   * engine before the SAT solver has asserted its literal: the literal
   * itself would then not hold on the trail.
   */
  using EqualityEngineExplainer = std::function<Node(TNode)>;
  void setEqualityEngineExplainer(EqualityEngineExplainer e)
  {
    d_eeExplainer = std::move(e);
  }
  Node explainByEqualityEngine(TNode lit) const
  {
    return d_eeExplainer ? d_eeExplainer(lit) : Node::null();
  }

  /* Variables. */

  /** Sets up v (the next id) or cleans a reclaimable v for reuse. */
  void addVariable(ArithVar v);
  bool variableDatabaseIsSetup(ArithVar v) const
  {
    return v < d_variableDatabases.size();
  }
  /** Marks v reclaimable: its constraints go when it is set up again. */
  void removeVariable(ArithVar v);
  const SortedConstraintMap& getVariableMap(ArithVar v) const;

  /* Constraints and literals. */

  /**
   * The constraint (v, t, r), created with its negation when absent. The
   * delta part of a bound's value is that of a strict or non-strict bound:
   * 0 or -1 for an upper bound, 0 or 1 for a lower one (the values that
   * literals and tightening give), so that negation pairs are unique.
   */
  ConstraintP getConstraint(ArithVar v, ConstraintType t,
                            const DeltaRational& r);
  /** The constraint of type t of vc, created when absent. */
  ConstraintP ensureConstraint(ValueCollection& vc, ConstraintType t);
  /** Registers a literal in normal form (not registered yet, nor its
   * negation) whose variable part has a variable; its constraint. */
  ConstraintP addLiteral(TNode literal);
  /** The constraint of a registered literal, or null. */
  ConstraintP lookup(TNode literal) const;
  bool hasLiteral(TNode literal) const { return lookup(literal) != nullptr; }
  /** The strongest existing bound of type t (a bound type) implied by
   * (v t r); null when none. */
  ConstraintP getBestImpliedBound(ArithVar v, ConstraintType t,
                                  const DeltaRational& r) const;
  /** Destroys c and its negation, which carry no context-dependent data. */
  void deleteConstraintAndNegation(ConstraintP c);

  /* Propagation queue. */

  bool hasMorePropagations() const { return !d_toPropagate.empty(); }
  ConstraintCP nextPropagation();

  /* Unate propagation: a new bound or equality proves the weaker bounds
   * and the disequalities it implies, walking from it to the bound(s) it
   * replaced (or to the end); a conflict stops the walk. */

  void unatePropLowerBound(ConstraintP curr, ConstraintP prev);
  void unatePropUpperBound(ConstraintP curr, ConstraintP prev);
  void unatePropEquality(ConstraintP curr, ConstraintP prevLB,
                         ConstraintP prevUB);

  /* Lemmas (constraint_lemmas.cpp). */

  /** (or literal(a) literal(b)), smaller node id first. */
  void proveOr(std::vector<TrustNode>& out, ConstraintP a, ConstraintP b,
               bool negateSecond) const;
  /** (or (not a) b). */
  void implies(std::vector<TrustNode>& out, ConstraintP a,
               ConstraintP b) const;
  /** (or (not a) (not b)). */
  void mutuallyExclusive(std::vector<TrustNode>& out, ConstraintP a,
                         ConstraintP b) const;
  /** The chain of upper bounds with literals, each implying the next. */
  void outputUnateInequalityLemmas(std::vector<TrustNode>& out,
                                   ArithVar v) const;
  void outputUnateInequalityLemmas(std::vector<TrustNode>& out) const;
  /** Pairwise exclusions of equalities, their splits and the bounds they
   * imply. */
  void outputUnateEqualityLemmas(std::vector<TrustNode>& out,
                                 ArithVar v) const;
  void outputUnateEqualityLemmas(std::vector<TrustNode>& out) const;

  /* Recording, used by the constraints. */

  const ArithVariables& getArithVariables() const { return d_variables; }
  ConstraintCP getAntecedent(AntecedentId id) const
  {
    return d_antecedents[id];
  }
  /** Whether explanations build proofs (theory proofs are produced). */
  bool isProofEnabled() const { return d_proofNodeManager != nullptr; }

 private:
  friend class Constraint;

  struct PerVariableDatabase
  {
    explicit PerVariableDatabase(ArithVar v) : d_var(v) {}
    ArithVar d_var;
    SortedConstraintMap d_constraints;
  };

  /** The backtrackable lists. */
  struct WatchLists
  {
    WatchLists(context::Context* satContext, context::Context* userContext);
    context::CDList<ConstraintP, Constraint::PreregisteredCleanup>
        d_preregisteredWatches;
    context::CDList<ConstraintRule, Constraint::ConstraintRuleCleanup>
        d_constraintRules;
    context::CDList<ConstraintP, Constraint::CanBePropagatedCleanup>
        d_canBePropagatedWatches;
    context::CDList<ConstraintP, Constraint::AssertionOrderCleanup>
        d_assertionOrderWatches;
    context::CDList<ConstraintP, Constraint::SplitCleanup> d_splitWatches;
  };

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    StatisticInt d_unatePropagateCalls;
    StatisticInt d_unatePropagateImplications;
  };

  SortedConstraintMap& variableMap(ArithVar v);
  /** handleUnateProp: ant implies cons; true when a conflict was raised. */
  bool handleUnateProp(ConstraintP ant, ConstraintP cons);
  /** handleUnateProp of curr on the bound of boundType and then the
   * disequality of vc; true when a conflict was raised. */
  bool unatePropTo(ConstraintP curr, const ValueCollection& vc,
                   ConstraintType boundType);
  /** Destroys the constraints of one variable's map. */
  void destroyConstraintsOf(PerVariableDatabase& pvdb);

  void pushConstraintRule(const ConstraintRule& r);
  void pushCanBePropagatedWatch(ConstraintP c);
  void pushAssertionOrderWatch(ConstraintP c, Node witness);
  void pushSplitWatch(ConstraintP c);
  void pushPreregisteredWatch(ConstraintP c);
  /** Gives c the literal, or maps the literal to c when c has one. */
  void mapLiteral(ConstraintP c, Node lit);
  /** Erases the entry of lit when it maps to c. */
  void unmapLiteral(TNode lit, ConstraintCP c);

  std::vector<std::unique_ptr<PerVariableDatabase>> d_variableDatabases;
  std::unordered_map<Node, ConstraintP> d_literalMap;
  /** The literals mapped to a constraint besides its own (another node
   * that denotes it), erased from the literal map with the constraint. */
  std::unordered_map<ConstraintCP, std::vector<Node>> d_extraLiterals;
  context::CDQueue<ConstraintCP> d_toPropagate;
  context::CDList<ConstraintCP> d_antecedents;
  std::unique_ptr<WatchLists> d_watches;
  const ArithVariables& d_variables;
  EagerProofGenerator* d_proofGenerator;
  ProofNodeManager* d_proofNodeManager;
  ConflictRaiser d_raiseConflict;
  EqualityEngineExplainer d_eeExplainer;
  DenseSet d_reclaimable;
  Statistics d_statistics;
};

}  // namespace theory::arith::linear
}  // namespace quzo::internal

#endif
