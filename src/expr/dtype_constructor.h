/*
 * DTypeConstructor: one constructor of a datatype declaration: its name, its
 * ordered fields (selector records), a weight, and for sygus datatypes the
 * term that the constructor stands for.
 *
 * A record is built in two stages. While a datatype is declared, fields are
 * added with a declared type (addSelector) or as a field of the datatype's
 * own type (addSelectorSelf). Resolution then makes the constructor, tester,
 * selector and updater operators (dummy skolems with exact names); the
 * record counts as resolved exactly when its tester is set, which happens
 * only after every field succeeded. Records and their selectors are shared
 * through shared pointers (a copied DType shares them).
 *
 * The methods are grouped by the file that defines them:
 *   dtype_constructor.cpp  declaration, queries, printing, resolution
 *   dtype_analysis.cpp     cardinality, well-foundedness, instantiation,
 *                          shared selectors, ground terms
 */
#ifndef QUZO__EXPR__DTYPE_CONSTRUCTOR_H
#define QUZO__EXPR__DTYPE_CONSTRUCTOR_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expr/attribute.h"
#include "expr/dtype_selector.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "util/cardinality.h"

namespace quzo::internal
{

/* Index attributes of datatype operators. */
struct OperatorIndexTag
{
};
struct OwnerConstructorIndexTag
{
};
struct SygusAnyConstantTag
{
};
/**
 * Constructor and tester operators: the constructor's index in its
 * datatype; selector and updater operators: the field's index in its
 * constructor.
 */
using OperatorIndexAttr = expr::Attribute<OperatorIndexTag, uint64_t>;
/** Selector and updater operators: the index of the owning constructor. */
using OwnerConstructorIndexAttr =
    expr::Attribute<OwnerConstructorIndexTag, uint64_t>;
/** A sygus operator that stands for any constant of its type. */
using SygusAnyConstantAttr = expr::Attribute<SygusAnyConstantTag, bool>;

class DTypeConstructor
{
 public:
  DTypeConstructor(const std::string& name, uint32_t weight = 1);
  /**
   * A copy of the whole record, caches included; the copy shares the
   * selector records. The interface's constructor views hold such copies.
   */
  DTypeConstructor(const DTypeConstructor&) = default;
  DTypeConstructor& operator=(const DTypeConstructor&) = delete;
  ~DTypeConstructor();

  /* ---- Declaration ---- */

  /**
   * Appends a field of the given declared type (a concrete type, a
   * parameter sort or an unresolved datatype sort). Its selector is, until
   * resolution, a placeholder named "unresolved_" + name of that type.
   */
  void addSelector(const std::string& selectorName, const TypeNode& type);
  /** Appends a field of the datatype's own type. */
  void addSelectorSelf(const std::string& selectorName);
  /**
   * Appends a field whose type is the datatype of the given name, among
   * those resolved together (the name is looked up at resolution).
   */
  void addSelectorNamed(const std::string& selectorName,
                        const std::string& typeName);
  /** Sets the sygus operator (marks an any-constant operator). */
  void setSygusOp(const Node& op);

  /* ---- Queries ---- */

  const std::string& getName() const { return d_name; }
  const Node& getConstructor() const { return d_constructor; }
  const Node& getTester() const { return d_tester; }
  const Node& getSygusOp() const { return d_sygusOp; }
  uint32_t getWeight() const { return d_weight; }
  size_t getNumSelectors() const { return d_selectors.size(); }
  const std::vector<std::shared_ptr<DTypeSelector>>& getSelectors() const
  {
    return d_selectors;
  }
  /** Field i (no range check). */
  const DTypeSelector& getSelectorAt(size_t i) const { return *d_selectors[i]; }
  const DTypeSelector& operator[](size_t i) const { return *d_selectors[i]; }
  /** The selector operator of field i. */
  Node getSelectorTermAt(size_t i) const;
  /** The type of field i: the range of its selector's type (resolved). */
  TypeNode getFieldType(size_t i) const;
  bool isResolved() const { return !d_tester.isNull(); }
  /** The index of the first field of that name, or -1. */
  int getSelectorIndexForName(const std::string& name) const;
  /** Whether the sygus operator stands for any constant. */
  bool testSygusOpAttribute() const;
  /** Whether the sygus operator is the identity lambda. */
  bool isSygusIdentity() const;
  /** Some field type is not a datatype type. */
  bool hasNonDatatypeField() const;
  /** Some field type is an uninterpreted sort. */
  bool hasUninterpretedSortField() const;

  /** The name, then the fields in parentheses when there are any. */
  void toStream(std::ostream& out) const;

  /* ---- Resolution ---- */

  /**
   * Makes the operators of this constructor of the datatype `self`. The
   * placeholders are replaced by their replacements, instances of the sort
   * constructors paramTypes by the parametric datatypes paramReplacements.
   * False when already resolved, or when a field names a type missing from
   * resolutions (the fields done so far keep their operators).
   */
  bool resolve(const TypeNode& self,
               const std::map<std::string, TypeNode>& resolutions,
               const std::vector<TypeNode>& placeholders,
               const std::vector<TypeNode>& replacements,
               const std::vector<TypeNode>& paramTypes,
               const std::vector<TypeNode>& paramReplacements, size_t cindex);
  /**
   * range with every instance of a sort constructor of paramTypes replaced
   * by the matching replacement instantiated with the (substituted)
   * argument types.
   */
  static TypeNode substituteSortConstructors(
      const TypeNode& range, const std::vector<TypeNode>& paramTypes,
      const std::vector<TypeNode>& paramReplacements);

  /* ---- Analyses of a resolved record (dtype_analysis.cpp) ---- */

  /**
   * The constructor's cardinality class for the datatype type t, and
   * whether some field is finite and not a datatype type; cached per t.
   */
  std::pair<CardinalityClass, bool> getCardinalityInfo(TypeNode t) const;
  CardinalityClass getCardinalityClass(TypeNode t) const;
  bool hasFiniteNonDatatypeField(TypeNode t) const;
  /** The product of the field cardinalities for t. */
  Cardinality computeCardinality(TypeNode t,
                                 std::vector<TypeNode>& processing) const;
  /** Every datatype field is well-founded (fields unsubstituted). */
  bool hasWellFoundedFields(std::vector<TypeNode>& processing) const;
  /** The constructor's type instantiated for the datatype type t. */
  TypeNode getInstantiatedConstructorType(TypeNode t) const;
  /** The constructor operator ascribed with that type. */
  Node getInstantiatedConstructor(TypeNode t) const;
  /** Fills the shared-selector caches for the domain type d once. */
  void computeSharedSelectors(TypeNode d) const;
  /** The shared selector of field i for the domain d. */
  Node getSharedSelector(TypeNode d, size_t i) const;
  /**
   * The field index that the selector operator s selects here (its own
   * selector or a shared one), or -1.
   */
  int getSelectorIndex(Node s) const;
  /**
   * A ground term (with isValue: value) of the datatype type t built with
   * this constructor, or null; gt holds the ground terms already known.
   */
  Node computeGroundTerm(TypeNode t, std::vector<TypeNode>& processing,
                         std::map<TypeNode, Node>& gt, bool isValue) const;

 private:
  /** Field i's type with t's parameter types put in, for an instance t of
   * a parametric datatype. */
  TypeNode getInstantiatedFieldType(const TypeNode& t, size_t i) const;

  std::string d_name;
  Node d_constructor;
  /** Null until resolution; the record is resolved exactly when set. */
  Node d_tester;
  std::vector<std::shared_ptr<DTypeSelector>> d_selectors;
  Node d_sygusOp;
  uint32_t d_weight;
  /* Caches of the analyses, filled by queries, never cleared. */
  /** Per domain type: the shared selector of each field, in field order. */
  mutable std::map<TypeNode, std::vector<Node>> d_sharedSelectorList;
  /** Per domain type: the field index of each shared selector. */
  mutable std::map<TypeNode, std::map<Node, uint32_t>> d_sharedSelectorIndex;
  mutable std::map<TypeNode, std::pair<CardinalityClass, bool>>
      d_cardinalityInfo;
};

std::ostream& operator<<(std::ostream& out, const DTypeConstructor& c);

}  // namespace quzo::internal

namespace std
{
template <>
struct hash<quzo::internal::DTypeConstructor>
{
  /** The hash of the name. */
  size_t operator()(const quzo::internal::DTypeConstructor& c) const;
};
}  // namespace std

#endif
