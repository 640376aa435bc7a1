/*
 * The model builder: after the theories have filled the theory model, it
 * gives every equivalence class of the model's equality engine a value
 * (preferring constants), records those values in the model, and gives
 * every function symbol that needs one a function value. It also checks a
 * built model against itself on request.
 *
 * Methods by file:
 *   theory_model_builder.cpp            the shape of a build and the scan of
 *                                       the equivalence classes
 *   theory_model_builder_completion.cpp value completion and the copy of
 *                                       the values into the model
 *   theory_model_builder_functions.cpp  function values
 *   theory_model_builder_check.cpp      the model self-check
 */
#ifndef QUZO__THEORY__THEORY_MODEL_BUILDER_H
#define QUZO__THEORY__THEORY_MODEL_BUILDER_H

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "support/exception.h"
#include "theory/type_enumerator.h"
#include "theory/type_set.h"

namespace quzo::internal::theory
{

class TheoryModel;

/** Raised by a model self-check that finds a model contradicting itself. */
class ModelCheckException : public Exception
{
 public:
  using Exception::Exception;
};

class TheoryEngineModelBuilder : protected EnvObj
{
 public:
  explicit TheoryEngineModelBuilder(Env& env);
  ~TheoryEngineModelBuilder() override;
  TheoryEngineModelBuilder(const TheoryEngineModelBuilder&) = delete;
  TheoryEngineModelBuilder& operator=(const TheoryEngineModelBuilder&) = delete;

  /**
   * Builds m, whose equality engine the theories have filled: afterwards
   * every class of the engine has a value in m's representative map or a
   * function value, and function symbols have function values when m has
   * them enabled.
   * @return false when some class could not be given a value (the model
   *         is then left without representatives)
   * @throws the exceptions of the type enumerators
   */
  bool build(TheoryModel* m);
  /**
   * Runs the self-check on m when the model is complete and option
   * debug-check-models is on.
   * @throws ModelCheckException when the check finds a violation
   */
  void checkAfterBuild(bool incomplete, TheoryModel* m);
  /**
   * Checks m against itself: representatives have the type of their class,
   * Boolean classes have constant values, and every term's value is its
   * class's representative. A non-constant value that differs from the
   * representative even after rewriting is written as a warning.
   * @throws ModelCheckException for a hard violation
   */
  void debugCheckModel(TheoryModel* m);

 protected:
  /** Runs before a build; false ends the build with failure. */
  virtual bool beginBuild(TheoryModel*) { return true; }
  /** The last step of a build; the base assigns function values. */
  virtual bool completeBuild(TheoryModel* m);
  /** Extra checks of derived builders after the self-check. */
  virtual void debugCheckExtra(TheoryModel*) {}
  /** Gives every function symbol that needs one a function value. */
  void assignFunctionValues(TheoryModel* m);

 private:
  /**
   * The record of a class whose value must avoid a list of values: an
   * enumerator and the excluded values (first model terms, replaced by
   * class values once it is activated).
   */
  class ExclusionAssigner
  {
   public:
    ExclusionAssigner();
    ~ExclusionAssigner();
    ExclusionAssigner(ExclusionAssigner&&) noexcept;
    ExclusionAssigner& operator=(ExclusionAssigner&&) noexcept;
    /** Makes a new enumerator for t and appends the excluded values. */
    void reset(const TypeNode& t, TypeEnumeratorProperties* props,
               const std::vector<Node>& excluded);
    /** The next value of the enumerator that is not excluded, or null. */
    Node nextValue();

    std::unique_ptr<TypeEnumeratorInterface> d_enumerator;
    std::vector<Node> d_excluded;
    /** d_excluded holds values only. */
    bool d_active = false;
  };
  /** The working data of one build, released when the build returns. */
  struct BuildState
  {
    /** Enumeration settings handed to the type sets and assigners. */
    TypeEnumeratorProperties enumProps;
    /** Per type, the values that classes already have. */
    TypeSet valuesByType;
    /** Per type, the classes without value but with a representative that
     * a theory asserted. */
    TypeSet skeletonClassesByType;
    /** Per type, the classes with neither. */
    TypeSet openClassesByType;
    /** Every type of a class without value, each after its components. */
    std::vector<TypeNode> typeOrder;
    /** Classes per uninterpreted sort, counted under finite-model-find. */
    std::map<TypeNode, uint32_t> sortClassCount;
    /** Classes without value that have an assignable member. */
    std::unordered_set<Node> assignableClasses;
    /** Classes without value that may be evaluated from their members. */
    std::unordered_set<Node> evaluableClasses;
    /** Class to its asserted representative, later to normal forms of it. */
    std::map<Node, Node> skeletonReps;
    /** The assigner of each class that owns an exclusion set. */
    std::map<Node, ExclusionAssigner> assigners;
    /** Class to the class whose assigner it shares. */
    std::map<Node, Node> assignerOwner;
    /** Terms covered by the exclusion group of an earlier class. */
    std::unordered_set<Node> exclusionGroupTerms;
    /** Terms visited by registerAssignableSubterms in this build. */
    std::unordered_set<Node> registrationCache;
    /** The model has exclusion sets. */
    bool exclusionFlag = false;
    /** Types with an evaluable class whose evaluation failed in the current
     * pass. */
    std::set<TypeNode> blockedTypes;
    /** An assignment found no value left for a class. */
    bool outOfValues = false;
  };

  /* ---- The scan (theory_model_builder.cpp) ---- */
  bool isAssignableTerm(TNode n) const;
  /** Adds every assignable subterm of n, outside binders, to the model's
   * engine; iterative, each term once per build. */
  void registerAssignableSubterms(TNode n, TheoryModel* m,
                                  std::unordered_set<Node>& cache);
  /** Appends t to typeOrder after its component types. */
  void appendTypeInOrder(const TypeNode& t, std::vector<TypeNode>& typeOrder);
  void recordClassValue(TheoryModel* m, TNode c, TNode value);
  void scanClasses(TheoryModel* m, BuildState& s);

  /* ---- Value completion (theory_model_builder_completion.cpp) ---- */
  /** The completion loop; false when some class cannot get a value. */
  bool completeValues(TheoryModel* m, BuildState& s);
  /** One assignment pass; whether it gave some class a value. */
  bool assignmentPass(TheoryModel* m, BuildState& s, bool& forceOne);
  void copyIntoModel(TheoryModel* m, BuildState& s);
  Node normalizeTerm(TheoryModel* m, TNode r, bool evaluateOnly);
  Node evaluateClass(TheoryModel* m, TNode c);
  bool activateAssigner(TheoryModel* m, ExclusionAssigner& a);
  static bool codatatypeValueMatches(TNode v, TNode r);
  static bool isExcludedCodatatypeValue(TNode v, const std::set<Node>& classes,
                                        const std::map<Node, Node>& skeleton);

  /* ---- Function values (theory_model_builder_functions.cpp) ---- */
  void assignFirstOrderFunction(TheoryModel* m, TNode f);
  void assignHigherOrderFunction(TheoryModel* m, TNode f);

  /** Forms computed by normalizeTerm; emptied per type and pass. */
  std::unordered_map<Node, Node> d_normalizeCache;
  /** The value of every class that has one, by class representative;
   * emptied at the start of every build. */
  std::map<Node, Node> d_assignedValues;
};

}  // namespace quzo::internal::theory

#endif
