/*
 * DType: the description of one algebraic datatype or codatatype: its name,
 * type parameters, constructors (DTypeConstructor, each with its
 * DTypeSelector fields), kind flags, the type node that stands for it once
 * resolved, its sygus information, and the caches of its analyses.
 *
 * Clients build a DType unresolved; the node manager copies it, gives the
 * copy a datatype type and resolves it together with the other datatypes of
 * its group (NodeManager::mkMutualDatatypeTypes). A copy shares its
 * constructor records with the description it was copied from, so resolving
 * the copy resolves the declaration's constructors too. From then on every
 * datatype type leads to its DType (TypeNode::getDType) and every operator
 * back to it (DType::datatypeOf).
 *
 * The analyses are logically read-only queries on a resolved description;
 * they fill mutable caches that are never invalidated.
 *
 * The methods are grouped by the file that defines them:
 *   dtype.cpp           construction, accessors, operators, resolution,
 *                       printing, and the TypeNode queries that read a
 *                       description
 *   dtype_analysis.cpp  cardinality, cardinality class, well-foundedness,
 *                       codatatype singletons, ground terms, nested
 *                       recursion, shared selectors
 */
#ifndef QUZO__EXPR__DTYPE_H
#define QUZO__EXPR__DTYPE_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal
{

class DType
{
 public:
  /* ---- Construction (dtype.cpp) ---- */

  DType(const std::string& name, bool isCo = false);
  DType(const std::string& name, const std::vector<TypeNode>& params,
        bool isCo = false);
  /** Copies every member; the constructor records are shared, not copied. */
  DType(const DType& other);
  DType& operator=(const DType&) = delete;
  ~DType();

  /* ---- Accessors (no checks) ---- */

  std::string getName() const { return d_name; }
  size_t getNumConstructors() const { return d_constructors.size(); }
  const DTypeConstructor& getConstructorAt(size_t i) const
  {
    return *d_constructors[i];
  }
  const DTypeConstructor& operator[](size_t i) const
  {
    return *d_constructors[i];
  }
  const std::vector<std::shared_ptr<DTypeConstructor>>& getConstructors() const
  {
    return d_constructors;
  }
  /** Appends a constructor (before resolution). */
  void addConstructor(std::shared_ptr<DTypeConstructor> c);

  /* ---- Sygus datatypes (before resolution) ---- */

  /**
   * Makes this a sygus datatype generating terms of sygusType over the
   * variables of varList (a BOUND_VAR_LIST or null). allowConst without
   * allowAll appends a constructor for one ground term of sygusType unless
   * some constructor has no fields; allowAll implies allowConst.
   */
  void setSygus(const TypeNode& sygusType, const Node& varList,
                bool allowConst, bool allowAll);
  /**
   * Appends the sygus constructor named "D_i_name" (D this datatype's name,
   * i the number of constructors before it) standing for op, with fields
   * "D_i_name_j" of the argument types. A negative weight becomes 1, or 0
   * without arguments.
   */
  void addSygusConstructor(const Node& op, const std::string& name,
                           const std::vector<TypeNode>& argTypes,
                           int32_t weight = -1);
  bool isParametric() const { return !d_parameters.empty(); }
  size_t getNumParameters() const { return d_parameters.size(); }
  TypeNode getParameter(size_t i) const { return d_parameters[i]; }
  const std::vector<TypeNode>& getParameters() const { return d_parameters; }
  bool isCodatatype() const { return d_isCodatatype; }
  bool isTuple() const { return d_isTuple; }
  bool isNullable() const { return d_isNullable; }
  bool isRecord() const { return d_isRecord; }
  void setTuple() { d_isTuple = true; }
  void setNullable() { d_isNullable = true; }
  void setRecord() { d_isRecord = true; }
  bool isResolved() const { return d_isResolved; }
  /** The datatype type (over its own parameters); null until resolved. */
  const TypeNode& getTypeNode() const { return d_selfType; }
  /** The datatype type instantiated with the given parameter types. */
  TypeNode getTypeNode(const std::vector<TypeNode>& params) const;
  bool hasNonDatatypeField() const { return d_hasNonDatatypeField; }
  bool hasUninterpretedSortField() const { return d_hasUninterpretedSortField; }
  bool isSygus() const { return !d_sygusType.isNull(); }
  const TypeNode& getSygusType() const { return d_sygusType; }
  /** The BOUND_VAR_LIST of the sygus variables; null when never set. */
  const Node& getSygusVariables() const { return d_sygusVarList; }
  /** The non-terminal may produce any constant of its sygus type. */
  bool allowsAnyConstant() const { return d_sygusAllowConstants; }
  /** The non-terminal may produce any term of its sygus type. */
  bool allowsAllTerms() const { return d_sygusAllowAll; }
  /** The types of all fields of all constructors, each once. */
  std::unordered_set<TypeNode> getFieldTypes() const;

  /* ---- Operators ---- */

  /**
   * The description that a constructor, selector, tester or updater
   * operator belongs to. Raises the type-checking exception when op has no
   * type; any other operator is a broken invariant of the caller.
   */
  static const DType& datatypeOf(Node op);
  /**
   * The index stored on an operator (unwrapping type ascriptions): the
   * constructor index on constructors and testers, the field index on
   * selectors and updaters; 0 when absent.
   */
  static size_t getOperatorIndex(Node op);
  /** The owning constructor's index on selectors and updaters; 0 when
   * absent. */
  static size_t getOwnerConstructorIndex(Node op);

  /* ---- Resolution ---- */

  /** Adds the placeholder sorts that the fields mention. */
  void collectUnresolvedTypes(std::set<TypeNode>& unresolved) const;
  /**
   * Resolves the description and every constructor: its own type is the
   * entry of resolutions under its name (which must be there). False when a
   * constructor cannot be resolved (for example one already resolved
   * through another description) or a sygus operator has a free variable
   * outside the sygus variable list. Marks the description resolved first,
   * whatever the outcome.
   */
  bool resolve(const std::map<std::string, TypeNode>& resolutions,
               const std::vector<TypeNode>& placeholders,
               const std::vector<TypeNode>& replacements,
               const std::vector<TypeNode>& paramTypes,
               const std::vector<TypeNode>& paramReplacements);

  /** "DATATYPE name[params] =\n" constructors " END;\n". */
  void toStream(std::ostream& out) const;

  /* ---- Cardinality and well-foundedness (dtype_analysis.cpp) ---- */

  /** The cardinality for the datatype type t; processing guards recursion. */
  Cardinality computeCardinality(TypeNode t,
                                 std::vector<TypeNode>& processing) const;
  /** Recomputed on every call. */
  Cardinality getCardinality(TypeNode t) const;
  Cardinality getCardinality() const { return getCardinality(d_selfType); }
  /** Cached per type. */
  CardinalityClass getCardinalityClass(TypeNode t) const;
  CardinalityClass getCardinalityClass() const
  {
    return getCardinalityClass(d_selfType);
  }
  /** The class is finite (with fmfEnabled, interpreted classes count). */
  bool isFinite(TypeNode t, bool fmfEnabled = false) const;
  bool isFinite(bool fmfEnabled = false) const
  {
    return isFinite(d_selfType, fmfEnabled);
  }
  bool computeWellFounded(std::vector<TypeNode>& processing) const;
  /** Cached. */
  bool isWellFounded() const;
  bool computeCodatatypeSingleton(TypeNode t, std::vector<TypeNode>& processing,
                                  std::vector<TypeNode>& assumed) const;
  /** A recursive codatatype with exactly one value (under assumptions). */
  bool isCodatatypeSingleton(TypeNode t) const;
  bool isCodatatypeSingleton() const
  {
    return isCodatatypeSingleton(d_selfType);
  }
  /** The uninterpreted sorts that the singleton test assumed to have one
   * element. */
  size_t getNumAssumedSingletonSorts(TypeNode t) const;
  size_t getNumAssumedSingletonSorts() const
  {
    return getNumAssumedSingletonSorts(d_selfType);
  }
  TypeNode getAssumedSingletonSort(TypeNode t, size_t i) const;
  TypeNode getAssumedSingletonSort(size_t i) const
  {
    return getAssumedSingletonSort(d_selfType, i);
  }

  /* ---- Ground terms and nested recursion (dtype_analysis.cpp) ---- */

  /** A ground term of t, or null. Non-null results are cached. */
  Node mkGroundTerm(TypeNode t) const;
  /** A ground value of t, or null. Non-null results are cached. */
  Node mkGroundValue(TypeNode t) const;
  Node getOrMakeGroundTerm(TypeNode t, bool isValue) const;
  Node computeGroundTerm(TypeNode t, std::vector<TypeNode>& processing,
                         bool isValue) const;
  /** The first subterm of n (preorder; n itself unless top) of type t. */
  static Node findSubtermOfType(Node n, TypeNode t, bool top);
  /**
   * The datatype occurs in its own fields under a type that is not a
   * datatype, or as a type argument of a parametric datatype. Cached.
   */
  bool hasNestedRecursion() const;
  void collectAlienFieldTypes(std::unordered_set<TypeNode>& types,
                              std::map<TypeNode, bool>& processed,
                              bool isAlienPos) const;

  /* ---- Shared selectors (dtype_analysis.cpp) ---- */

  /**
   * The shared selector for the domain dtt, field type t and index: one
   * skolem per triple, shared by all constructors.
   */
  Node getSharedSelector(TypeNode dtt, TypeNode t, uint32_t index) const;

 private:
  std::string d_name;
  std::vector<TypeNode> d_parameters;
  bool d_isCodatatype;
  bool d_isTuple;
  bool d_isNullable;
  bool d_isRecord;
  std::vector<std::shared_ptr<DTypeConstructor>> d_constructors;
  /** Set when resolution starts. */
  bool d_isResolved;
  TypeNode d_selfType;
  bool d_hasNonDatatypeField;
  bool d_hasUninterpretedSortField;
  TypeNode d_sygusType;
  Node d_sygusVarList;
  bool d_sygusAllowConstants;
  bool d_sygusAllowAll;
  /* Caches of the analyses. Integer caches: 0 not computed, 1 yes, -1 no. */
  /** The last cardinality computed (not a cache). */
  mutable Cardinality d_cardinality;
  mutable std::map<TypeNode, int32_t> d_singletonCache;
  mutable std::map<TypeNode, std::vector<TypeNode>> d_assumedSingletonSorts;
  mutable int32_t d_wellFoundedCache;
  mutable int32_t d_nestedRecursionCache;
  mutable std::map<TypeNode, Node> d_groundTermCache;
  mutable std::map<TypeNode, Node> d_groundValueCache;
  mutable std::map<TypeNode, std::map<TypeNode, std::map<uint32_t, Node>>>
      d_sharedSelectors;
  mutable std::map<TypeNode, CardinalityClass> d_cardClassCache;
};

std::ostream& operator<<(std::ostream& out, const DType& dt);

/** The hash of a description: the hash of its name. */
struct DTypeHashFunction
{
  size_t operator()(const DType& dt) const;
};

/**
 * Refuses, with Exception "Datatype sort <name> is not well-founded", the
 * first datatype type of the list whose (inductive) datatype is not
 * well-founded. For the makers of datatype sorts from client declarations.
 */
void checkDatatypesWellFounded(const std::vector<TypeNode>& types);

}  // namespace quzo::internal

#endif
