/*
 * TypeNode: the counting handle on a node value whose kind is a type kind.
 *
 * It counts exactly like Node. Types are hash-consed by the node manager, so
 * two TypeNodes are equal exactly when they are the same node. This class
 * holds the kind tests, component accessors, names, hashing and printing of
 * types, their relations (unification with abstract types, instantiation,
 * substitution), their cardinalities, cardinality classes, closed
 * enumerability and well-foundedness, and the queries that read the datatype
 * description of a datatype type.
 */
#ifndef QUZO__EXPR__TYPE_NODE_H
#define QUZO__EXPR__TYPE_NODE_H

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_value.h"
#include "util/cardinality.h"

namespace quzo::internal
{

class DType;
class Integer;

class TypeNode
{
  friend class NodeManager;
  friend class NodeBuilder;

 public:
  using iterator = expr::NodeValue::iterator<TypeNode>;
  using const_iterator = iterator;

  constexpr TypeNode() : d_nv(expr::NodeValue::getNullNodeValue()) {}
  explicit TypeNode(const expr::NodeValue* nv)
      : d_nv(const_cast<expr::NodeValue*>(nv))
  {
    d_nv->incRefCount();
  }
  TypeNode(const TypeNode& t) : d_nv(t.d_nv) { d_nv->incRefCount(); }
  TypeNode(TypeNode&& t) noexcept : d_nv(t.d_nv)
  {
    t.d_nv = expr::NodeValue::getNullNodeValue();
  }
  ~TypeNode() { d_nv->decRefCount(); }
  TypeNode& operator=(const TypeNode& t)
  {
    if (d_nv != t.d_nv)
    {
      d_nv->decRefCount();
      d_nv = t.d_nv;
      d_nv->incRefCount();
    }
    return *this;
  }
  TypeNode& operator=(TypeNode&& t) noexcept
  {
    std::swap(d_nv, t.d_nv);
    return *this;
  }

  /** The null type. */
  static TypeNode null() { return TypeNode(); }
  static TypeNode s_null;

  /** A type viewed as a node; `n` must be a type node. */
  static TypeNode fromNode(TNode n) { return TypeNode(n.getNodeValue()); }
  Node toNode() const { return Node(d_nv); }

  bool isNull() const { return d_nv->isNull(); }
  uint64_t getId() const { return d_nv->getId(); }
  Kind getKind() const { return d_nv->getKind(); }
  kind::metakind::MetaKind getMetaKind() const { return d_nv->getMetaKind(); }
  uint32_t getNumChildren() const { return d_nv->getNumChildren(); }
  TypeNode operator[](int i) const { return TypeNode(d_nv->getChild(i)); }
  iterator begin() const { return d_nv->begin<TypeNode>(); }
  iterator end() const { return d_nv->end<TypeNode>(); }
  NodeManager* getNodeManager() const { return d_nv->getNodeManager(); }
  expr::NodeValue* getNodeValue() const { return d_nv; }

  template <class T>
  const T& getConst() const
  {
    return d_nv->getConst<T>();
  }

  bool operator==(const TypeNode& t) const { return d_nv == t.d_nv; }
  bool operator!=(const TypeNode& t) const { return d_nv != t.d_nv; }
  /** Orders by id, that is by creation order. */
  bool operator<(const TypeNode& t) const { return getId() < t.getId(); }
  bool operator>(const TypeNode& t) const { return getId() > t.getId(); }
  bool operator<=(const TypeNode& t) const { return getId() <= t.getId(); }
  bool operator>=(const TypeNode& t) const { return getId() >= t.getId(); }

  /* Kind tests: single comparisons on the header (and the payload of a
   * TYPE_CONSTANT). All are false for the null type. */
  bool isTypeConstant(TypeConstant tc) const;
  bool isBoolean() const { return isTypeConstant(BOOLEAN_TYPE); }
  bool isInteger() const { return isTypeConstant(INTEGER_TYPE); }
  bool isReal() const { return isTypeConstant(REAL_TYPE); }
  bool isRealOrInt() const { return isReal() || isInteger(); }
  bool isString() const { return isTypeConstant(STRING_TYPE); }
  bool isStringLike() const { return isString() || isSequence(); }
  bool isRegExp() const { return isTypeConstant(REGEXP_TYPE); }
  bool isRoundingMode() const { return isTypeConstant(ROUNDINGMODE_TYPE); }
  bool isBuiltinOperator() const
  {
    return isTypeConstant(BUILTIN_OPERATOR_TYPE);
  }
  bool isSExpr() const { return isTypeConstant(SEXPR_TYPE); }
  bool isBoundVarList() const { return isTypeConstant(BOUND_VAR_LIST_TYPE); }
  bool isInstPattern() const { return isTypeConstant(INST_PATTERN_TYPE); }
  bool isInstPatternList() const
  {
    return isTypeConstant(INST_PATTERN_LIST_TYPE);
  }
  bool isFunction() const { return getKind() == kind::FUNCTION_TYPE; }
  bool isArray() const { return getKind() == kind::ARRAY_TYPE; }
  bool isSet() const { return getKind() == kind::SET_TYPE; }
  bool isBag() const { return getKind() == kind::BAG_TYPE; }
  bool isSequence() const { return getKind() == kind::SEQUENCE_TYPE; }
  bool isBitVector() const { return getKind() == kind::BITVECTOR_TYPE; }
  bool isBitVector(uint32_t width) const;
  bool isFloatingPoint() const { return getKind() == kind::FLOATINGPOINT_TYPE; }
  bool isFloatingPoint(uint32_t exp, uint32_t sig) const;
  bool isFiniteField() const { return getKind() == kind::FINITE_FIELD_TYPE; }
  bool isDatatype() const;
  bool isParametricDatatype() const
  {
    return getKind() == kind::PARAMETRIC_DATATYPE;
  }
  bool isTuple() const { return getKind() == kind::TUPLE_TYPE; }
  bool isNullable() const { return getKind() == kind::NULLABLE_TYPE; }
  bool isDatatypeConstructor() const
  {
    return getKind() == kind::CONSTRUCTOR_TYPE;
  }
  bool isDatatypeSelector() const { return getKind() == kind::SELECTOR_TYPE; }
  bool isDatatypeTester() const { return getKind() == kind::TESTER_TYPE; }
  bool isDatatypeUpdater() const { return getKind() == kind::UPDATER_TYPE; }
  bool isRelation() const;
  bool isAbstract() const { return getKind() == kind::ABSTRACT_TYPE; }
  bool isFullyAbstract() const;
  /** The kind is k, or the type is abstract over k or fully abstract. */
  bool isMaybeKind(Kind k) const;
  bool isInstantiatedUninterpretedSort() const
  {
    return getKind() == kind::INSTANTIATED_SORT_TYPE;
  }
  bool isUninterpretedSort() const;
  bool isUninterpretedSortConstructor() const;
  bool isUnresolvedDatatype() const;
  bool isFirstClass() const;
  bool hasName() const;
  /** The name attribute, or the empty string. */
  std::string getName() const;

  /* Accessors; each assumes the kind it names. */
  Kind getAbstractedKind() const;
  uint32_t getBitVectorSize() const;
  uint32_t getFloatingPointExponentSize() const;
  uint32_t getFloatingPointSignificandSize() const;
  const Integer& getFfSize() const;
  TypeNode getArrayIndexType() const { return (*this)[0]; }
  TypeNode getArrayConstituentType() const { return (*this)[1]; }
  TypeNode getSetElementType() const { return (*this)[0]; }
  TypeNode getSequenceElementType() const { return (*this)[0]; }
  TypeNode getBagElementType() const { return (*this)[0]; }
  TypeNode getNullableElementType() const { return (*this)[0]; }
  TypeNode getDatatypeTesterDomainType() const { return (*this)[0]; }
  TypeNode getUninterpretedSortConstructor() const { return (*this)[0]; }
  uint64_t getUninterpretedSortConstructorArity() const;
  size_t getTupleLength() const { return getNumChildren(); }
  std::vector<TypeNode> getTupleTypes() const;
  /** For a tester type its domain; otherwise every child but the last. */
  std::vector<TypeNode> getArgTypes() const;
  /** For a tester type Boolean; otherwise the last child. */
  TypeNode getRangeType() const;
  std::vector<TypeNode> getInstantiatedParamTypes() const;

  /* ---- Queries that read the datatype description (dtype.cpp) ---- */

  /**
   * The datatype description of a datatype-like type (DATATYPE_TYPE,
   * PARAMETRIC_DATATYPE, TUPLE_TYPE, NULLABLE_TYPE); owned by the node
   * manager. Only for those kinds.
   */
  const DType& getDType() const;
  /** A DATATYPE_TYPE whose datatype is a record. */
  bool isRecord() const;
  /** A datatype-like type whose datatype is a codatatype. */
  bool isCodatatype() const;
  /** A datatype-like type whose datatype is a sygus datatype. */
  bool isSygusDatatype() const;
  /**
   * True for DATATYPE_TYPE, TUPLE_TYPE and NULLABLE_TYPE, and for a
   * PARAMETRIC_DATATYPE none of whose parameter types is the datatype's own
   * parameter at that position.
   */
  bool isInstantiatedDatatype() const;
  /** isInstantiatedDatatype, or an instantiated uninterpreted sort. */
  bool isInstantiated() const;
  /**
   * For a PARAMETRIC_DATATYPE: its parameter type n differs from the
   * datatype's parameter n (n below the number of parameters; the kind is
   * not checked).
   */
  bool isParameterInstantiatedDatatype(size_t n) const;

  /* ---- Cardinality and well-foundedness (type_node.cpp) ---- */

  /** The number of values of the type, by kind. */
  Cardinality getCardinality() const;
  /** Whether values of the type can be built at all, by kind. */
  bool isWellFounded() const;
  /** The coarse cardinality class; computed once and kept on the type. */
  CardinalityClass getCardinalityClass() const;
  /**
   * Whether the values can be enumerated without inventing uninterpreted
   * constants; computed once and kept on the type.
   */
  bool isClosedEnumerable() const;
  /**
   * True when the type is known to have fewer than n values. Only the
   * Boolean, rounding-mode, bit-vector, floating-point and finite-field
   * types answer from their size; every other type answers false.
   */
  bool isCardinalityLessThan(uint64_t n) const;

  /* Type relations: unification through abstract types (see type_node.cpp).
   */
  TypeNode unifyInternal(const TypeNode& t, bool isLub) const;
  TypeNode leastUpperBound(const TypeNode& t) const
  {
    return unifyInternal(t, true);
  }
  TypeNode greatestLowerBound(const TypeNode& t) const
  {
    return unifyInternal(t, false);
  }
  bool isComparableTo(const TypeNode& t) const
  {
    return !leastUpperBound(t).isNull();
  }
  bool isInstanceOf(const TypeNode& t) const
  {
    return leastUpperBound(t) == *this;
  }
  /** Instantiates a parametric datatype or a sort constructor. */
  TypeNode instantiate(const std::vector<TypeNode>& params) const;
  /** Replaces `type` by `replacement` inside this type. */
  TypeNode substitute(const TypeNode& type, const TypeNode& replacement,
                      std::unordered_map<TypeNode, TypeNode>& cache) const;
  /** Simultaneous replacement, by node identity, first match wins. */
  TypeNode substitute(const std::vector<TypeNode>& types,
                      const std::vector<TypeNode>& replacements,
                      std::unordered_map<TypeNode, TypeNode>& cache) const;

  /** Prints with DAG threshold 0 (no let-bound subterms), restoring the
   * stream's settings afterwards. */
  void toStream(std::ostream& out) const;
  std::string toString() const;

 private:
  expr::NodeValue* d_nv;
};

std::ostream& operator<<(std::ostream& out, const TypeNode& t);

}  // namespace quzo::internal

namespace std
{
template <>
struct hash<quzo::internal::TypeNode>
{
  /** The low 32 bits of the id. */
  size_t operator()(const quzo::internal::TypeNode& t) const
  {
    return static_cast<uint32_t>(t.getId());
  }
};
}  // namespace std

#endif
