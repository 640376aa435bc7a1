/*
 * The theory model: after a satisfiable check it holds which terms are
 * equal (in an equality engine of its own, into which every theory copies
 * its classes), which value each class takes, which value each function
 * symbol takes, and a few records that particular theories need. The model
 * builder completes it; everyone else queries it for values.
 *
 * Methods by file:
 *   theory_model.cpp         set-up, kind settings, assertions, the
 *                            builder's records, queries, model core
 *   theory_model_values.cpp  evaluation: getValue, getModelValue, the value
 *                            tests and the semi-evaluated index
 */
#ifndef QUZO__THEORY__THEORY_MODEL_H
#define QUZO__THEORY__THEORY_MODEL_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_trie.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "theory/function_value_index.h"
#include "theory/rep_set.h"
#include "theory/substitution_map.h"

namespace quzo::internal::theory
{

namespace eq
{
class EqualityEngine;
}

class TheoryModel : protected EnvObj
{
  friend class TheoryEngineModelBuilder;

 public:
  /**
   * @param name the model's name; its equality engine is named after it
   * @param enableFunctionValues whether function symbols get values of
   *        their own (lambda terms)
   */
  TheoryModel(Env& env, std::string name, bool enableFunctionValues);
  ~TheoryModel() override;
  TheoryModel(const TheoryModel&) = delete;
  TheoryModel& operator=(const TheoryModel&) = delete;

  /**
   * Takes the engine that the model manager made for the model (not owned)
   * and registers the congruence kinds with it. Called once, before any
   * other use.
   */
  void finishInit(eq::EqualityEngine* ee);
  /**
   * Forgets everything of the last model except the name, the engine, the
   * kind settings and the function-value flag. The engine's contents are
   * its owner's business.
   */
  virtual void reset();

  /* ---- Kind settings, written by the theories while they initialise ---- */
  /** Terms of kind k are never evaluated through their children. */
  void addUnevaluatedKind(Kind k);
  /** Applications of kind k are evaluated by looking up the values of their
   * arguments among the terms of the model's classes. */
  void addSemiEvaluatedKind(Kind k);
  /** Terms of kind k are left out of the terms relevant to the model. */
  void addIrrelevantKind(Kind k);
  const std::set<Kind>& getIrrelevantKinds() const { return d_irrelevantKinds; }
  /** Whether t contains no term of an unevaluated kind; x takes no part. */
  bool isLegalElimination(TNode x, TNode t);

  /* ---- Assertions made while a model is prepared ---- */
  /** Asserts a = b or a != b; false once the engine is in conflict. */
  bool assertEquality(TNode a, TNode b, bool polarity);
  /** Asserts atom with polarity; false once the engine is in conflict. */
  bool assertPredicate(TNode atom, bool polarity);
  /**
   * Copies the classes of a theory's engine into the model, restricted to
   * termSet (constants are always taken) when it is not null.
   * @return false when the model's engine fell into conflict
   */
  bool assertEqualityClasses(const eq::EqualityEngine* ee,
                             const std::set<Node>* termSet);
  /** Enters n as the value of its own class. */
  void assertRepresentative(TNode n);
  /**
   * Records that the terms of group share one value that differs from
   * every excluded value; the first term is the group's head.
   */
  void setExclusionGroup(const std::vector<Node>& group,
                         const std::vector<Node>& excluded);
  void setSepHeap(TNode heap, TNode nil);

  /* ---- Records made by the model builder ---- */
  /** Lists applications of function symbols per operator. */
  virtual void recordTerm(TNode n);
  /** Records value for the class of r; final assignments of function-typed
   * classes in higher-order logic become function values. */
  void assignRepresentative(TNode r, TNode value, bool finalAssignment);
  void assignFunctionValue(TNode f, TNode value);
  bool hasFunctionValue(TNode f) const;
  bool functionValuesEnabled() const { return d_functionValuesEnabled; }
  /** The operators that still need a function value, in node-id order. */
  std::vector<Node> collectUnassignedFunctions();
  bool hasApplications(TNode op) const;
  /** The applications of op; hasApplications(op) must hold. */
  const std::vector<Node>& getApplications(TNode op) const;
  bool hasExclusionSets() const { return !d_exclusionSets.empty(); }
  /**
   * Appends the group of n (head first) and its excluded values; false when
   * n belongs to no exclusion group.
   */
  bool getExclusionSet(TNode n, std::vector<Node>& group,
                       std::vector<Node>& excluded) const;

  /* ---- Queries ---- */
  eq::EqualityEngine* getEqualityEngine() const { return d_equalityEngine; }
  const RepSet& getRepSet() const { return d_repSet; }
  RepSet& getRepSet() { return d_repSet; }
  const std::string& getName() const { return d_name; }
  bool hasTerm(TNode a) const;
  /** The chosen value of a's class, else its engine representative, else a
   * itself when the engine does not hold a. */
  Node getRepresentative(TNode a) const;
  bool areEqual(TNode a, TNode b) const;
  bool areDisequal(TNode a, TNode b) const;
  /** The representatives of t, or one element, the first value of t. */
  std::vector<Node> getDomainElements(const TypeNode& t) const;
  /** The number of representatives of t; 1 when t has no entry. */
  uint64_t getTypeCardinality(const TypeNode& t) const;
  /** False, leaving the arguments, when heap or nil is unset. */
  bool getSepHeap(Node& heap, Node& nil) const;

  /* ---- Model core ---- */
  void startModelCore();
  void addModelCoreSymbol(TNode s);
  /** True for every symbol while no model core is in use. */
  bool isModelCoreSymbol(TNode s) const;
  bool hasModelCore() const { return d_modelCoreInUse; }

  /** The classes of the engine and the representative map, for debugging. */
  std::string debugText() const;
  static bool isNotLambda(TNode n) { return n.getKind() != kind::LAMBDA; }

  /* ---- Evaluation (theory_model_values.cpp) ---- */
  /**
   * The value of n as the rest of the system sees it: top-level
   * substitutions applied (those kept by keepSubstitutions, when it was
   * called since the last reset), function values as lambda terms.
   */
  Node getValue(TNode n) const;
  /**
   * Keeps a copy of the current top-level substitutions for getValue. The
   * solver engine calls it before it pops the scope of the check that the
   * model belongs to: the variables that the check's assumptions eliminated
   * keep the values of this model.
   */
  void keepSubstitutions();
  /** Whether n is a value: a constant, an atomic value, or an application
   * in rewritten form whose parts are values. */
  bool isModelValue(TNode n) const;
  /** A constant, or a term of kind WITNESS, LAMBDA or
   * REAL_ALGEBRAIC_NUMBER; subterms are not looked at. */
  static bool isAtomicValue(TNode n);

 protected:
  /** The cached evaluation of a substituted and rewritten term. */
  Node getModelValue(TNode n) const;
  /* The stages of getModelValue (theory_model_values.cpp), one function
   * each, over the walk's stack of frames. */
  struct ValueWalk;
  void valueStart(ValueWalk& w) const;
  void valueOfChildren(ValueWalk& w) const;
  void valueOfWhole(ValueWalk& w) const;
  void valueBySemiLookup(ValueWalk& w) const;
  void valueByDefault(ValueWalk& w) const;

 private:
  /** Whether the logic is higher-order. */
  bool isHigherOrder() const;
  /** The value of an application whose operator value and argument values
   * are given as the children of app, through the index of the function
   * value; null when the index cannot tell. */
  Node evaluateThroughFunctionValue(const std::vector<Node>& app) const;
  /** The value of an application of a semi-evaluated kind, found among the
   * model's classes, or the null node. */
  Node evaluateSemiEvaluated(TNode n) const;
  /** The model values of the children of n, in order. */
  std::vector<Node> evaluateChildren(TNode n) const;
  /** Whether the count of representatives of the constrained sort is at
   * most the bound, as a Boolean constant. */
  Node evaluateCardinalityConstraint(TNode n) const;
  /** The first value of the enumerator of t. */
  static Node firstValue(const TypeNode& t);
  /** The default value of a function type: a lambda whose body is the first
   * value of the range type. */
  Node mkDefaultFunctionValue(const TypeNode& t) const;

  std::string d_name;
  /** The substitutions kept by keepSubstitutions, or null. */
  std::unique_ptr<SubstitutionMap> d_keptSubstitutions;
  /** Not owned; null until finishInit. */
  eq::EqualityEngine* d_equalityEngine = nullptr;
  std::unordered_set<Kind> d_unevaluatedKinds;
  std::unordered_set<Kind> d_semiEvaluatedKinds;
  std::set<Kind> d_irrelevantKinds;
  /** For a class representative of the engine, the value chosen for it. */
  std::map<Node, Node> d_repMap;
  /** For the head of an exclusion group, the values it must avoid. */
  std::map<Node, std::vector<Node>> d_exclusionSets;
  /** For every other member of an exclusion group, its head. */
  std::map<Node, Node> d_exclusionHead;
  /** For the head of an exclusion group, the other members in order. */
  std::map<Node, std::vector<Node>> d_exclusionMembers;
  RepSet d_repSet;
  Node d_true;
  Node d_false;
  bool d_modelCoreInUse = false;
  std::unordered_set<Node> d_modelCoreSymbols;
  /** Computed model values; emptied only by reset. */
  mutable std::unordered_map<Node, Node> d_valueCache;
  mutable bool d_semiEvalIndexBuilt = false;
  /** Per operator, a trie from argument values to the application's value. */
  mutable std::unordered_map<Node, NodeTrie> d_semiEvalIndex;
  /** Per lambda term met as the operator value of an application, its
   * compiled form; emptied only by reset. */
  mutable std::unordered_map<Node, std::unique_ptr<FunctionValueIndex>>
      d_functionValueIndex;
  Node d_sepHeap;
  Node d_sepNil;
  /** Per operator, the APPLY_UF terms of the engine that apply it, each
   * once, in the order recorded; every function-typed term has an entry. */
  std::map<Node, std::vector<Node>> d_ufApplications;
  /** Per function term, the HO_APPLY terms whose first child it is. */
  std::map<Node, std::vector<Node>> d_hoApplications;
  /** The applications recorded in the two lists above since the last
   * reset, so that recording one again is found without a scan. */
  std::unordered_set<Node> d_recordedApplications;
  const bool d_functionValuesEnabled;
  /** Per function symbol (in higher-order logic also per function term),
   * its value, a LAMBDA term. */
  std::map<Node, Node> d_functionValues;
};

}  // namespace quzo::internal::theory

#endif
