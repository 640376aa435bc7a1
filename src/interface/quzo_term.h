/*
 * Sort, Op and Term: the public interface's value handles on an internal
 * type, an operator and an internal term.
 *
 * Each handle holds a pointer to the term manager that made it (not owned)
 * and a shared pointer to its own heap copy of the internal node, which
 * copies of the handle share. Equality, ordering and hashing look at the
 * internal node only; the term manager takes no part. The null sort, null
 * operator and null term hold the null node.
 *
 * Every member that can fail runs its checks first (a null receiver is
 * refused with "invalid call to '<signature>', expected non-null object")
 * and reports failures as the exceptions of quzo_exception.h.
 *
 * Threads: the nodes of a term manager belong to the node manager of the
 * thread that made it, which is not locked. A member that reads more of
 * the node than its identity and kind, makes a node or a handle, or
 * follows the node into its manager first checks that it runs on that
 * thread ("Given term is not associated with the calling thread", and
 * likewise for sorts and operators). Left unchecked, since they read only
 * fields fixed at the node's creation, are isNull, equality, ordering,
 * hashing, Op::getKind and the sort predicates of a kind. Copying a handle
 * is safe anywhere (the copies share one node). Destroying or overwriting
 * the last copy releases the node into its manager: a destructor cannot
 * report a wrong thread, so the last copy must go on the manager's thread
 * (or after the term manager is gone).
 */
#ifndef QUZO__INTERFACE__QUZO_TERM_H
#define QUZO__INTERFACE__QUZO_TERM_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "interface/quzo_kind.h"
#include "interface/quzo_types.h"

namespace quzo
{

namespace internal
{
template <bool ref_count>
class NodeTemplate;
using Node = NodeTemplate<true>;
class TypeNode;
}  // namespace internal

class Sort;
class Op;
class Term;

}  // namespace quzo

namespace std
{
template <>
struct hash<quzo::Sort>;
template <>
struct hash<quzo::Op>;
template <>
struct hash<quzo::Term>;
}  // namespace std

namespace quzo
{

class TermManager;
class Solver;
class Datatype;
class DatatypeDecl;
class DatatypeConstructorDecl;
class DatatypeConstructor;
class DatatypeSelector;
class Grammar;
class Proof;
class Plugin;

/* -------------------------------------------------------------------------
 * Sort
 * ---------------------------------------------------------------------- */

class Sort
{
  friend class TermManager;
  friend class Solver;
  friend class Term;
  friend class Op;
  friend class Datatype;
  friend class DatatypeDecl;
  friend class DatatypeConstructorDecl;
  friend class DatatypeConstructor;
  friend class DatatypeSelector;
  friend class Grammar;

 public:
  /** The null sort. */
  Sort();
  /** Wraps an internal type (for the library's own code; no checks). */
  Sort(TermManager* tm, const internal::TypeNode& t);
  ~Sort();

  /** Equal when both wrap the same internal type. */
  bool operator==(const Sort& s) const;
  bool operator!=(const Sort& s) const;
  /** Order of creation of the internal types. */
  bool operator<(const Sort& s) const;
  bool operator>(const Sort& s) const;
  bool operator<=(const Sort& s) const;
  bool operator>=(const Sort& s) const;

  /** Whether this is the null sort. */
  bool isNull() const;
  /** The sort's text in the output language of a fresh stream. */
  std::string toString() const;

  /* Kind predicates; all answer false for the null sort. */
  bool isBoolean() const;
  bool isInteger() const;
  /** The real sort (the integer sort is not real). */
  bool isReal() const;
  bool isString() const;
  bool isRegExp() const;
  bool isRoundingMode() const;
  bool isBitVector() const;
  bool isFloatingPoint() const;
  /** Datatype, parametric datatype, tuple and nullable sorts. */
  bool isDatatype() const;
  bool isDatatypeConstructor() const;
  bool isDatatypeSelector() const;
  bool isDatatypeTester() const;
  bool isDatatypeUpdater() const;
  bool isFunction() const;
  /** A function sort with the Boolean codomain. */
  bool isPredicate() const;
  bool isTuple() const;
  bool isNullable() const;
  bool isRecord() const;
  bool isArray() const;
  bool isFiniteField() const;
  bool isSet() const;
  bool isBag() const;
  bool isSequence() const;
  bool isAbstract() const;
  /** An uninterpreted sort, or a sort constructor applied to sorts. */
  bool isUninterpretedSort() const;
  bool isUninterpretedSortConstructor() const;

  /* Scalar queries; each refuses the null sort. */
  bool hasSymbol() const;
  /** @throws QUZOApiException when the sort has no symbol. */
  std::string getSymbol() const;
  bool isInstantiated() const;
  size_t getDatatypeConstructorArity() const;
  size_t getFunctionArity() const;
  size_t getUninterpretedSortConstructorArity() const;
  uint32_t getBitVectorSize() const;
  /** The field size in decimal. */
  std::string getFiniteFieldSize() const;
  uint32_t getFloatingPointExponentSize() const;
  uint32_t getFloatingPointSignificandSize() const;
  /** The number of parameters of a parametric datatype sort, else 0. */
  size_t getDatatypeArity() const;
  size_t getTupleLength() const;
  SortKind getKind() const;
  /** The kind of sort that an abstract sort stands for. */
  SortKind getAbstractedKind() const;

  /* Component sorts; each refuses a sort of another kind. */
  Sort getUninterpretedSortConstructor() const;
  Sort getDatatypeConstructorCodomainSort() const;
  Sort getDatatypeSelectorDomainSort() const;
  Sort getDatatypeSelectorCodomainSort() const;
  Sort getDatatypeTesterDomainSort() const;
  Sort getDatatypeTesterCodomainSort() const;
  Sort getFunctionCodomainSort() const;
  Sort getArrayIndexSort() const;
  Sort getArrayElementSort() const;
  Sort getSetElementSort() const;
  Sort getBagElementSort() const;
  Sort getSequenceElementSort() const;
  Sort getNullableElementSort() const;

  /* Structure. */
  /** The datatype of a datatype, tuple or nullable sort. */
  Datatype getDatatype() const;
  /** A parametric datatype or sort constructor applied to params. */
  Sort instantiate(const std::vector<Sort>& params) const;
  std::vector<Sort> getInstantiatedParameters() const;
  std::vector<Sort> getDatatypeConstructorDomainSorts() const;
  std::vector<Sort> getFunctionDomainSorts() const;
  std::vector<Sort> getTupleSorts() const;

  /** Replaces every occurrence of sort by replacement. */
  Sort substitute(const Sort& sort, const Sort& replacement) const;
  /** Replaces sorts[i] by replacements[i], all at once. */
  Sort substitute(const std::vector<Sort>& sorts,
                  const std::vector<Sort>& replacements) const;

  /* For the library's own code. */
  /** The wrapped internal type. */
  const internal::TypeNode& getTypeNode() const;
  /** Whether this is the null sort, without the member frame. */
  bool isNullHelper() const;
  /** The internal types of sorts, in order (null sorts: null types). */
  static std::vector<internal::TypeNode> sortVectorToTypeNodes(
      const std::vector<Sort>& sorts);
  /** Sorts of tm wrapping types, in order. */
  static std::vector<Sort> typeNodeVectorToSorts(
      TermManager* tm, const std::vector<internal::TypeNode>& types);

 private:
  /** The sort of this sort's term manager wrapping t. */
  Sort wrap(const internal::TypeNode& t) const;

  /** The term manager that made this sort; not owned. */
  TermManager* d_tm;
  /** The wrapped type, shared by the copies of this sort. */
  std::shared_ptr<internal::TypeNode> d_type;
};

/** Writes s.toString(). */
std::ostream& operator<<(std::ostream& out, const Sort& s);

/* -------------------------------------------------------------------------
 * Op
 * ---------------------------------------------------------------------- */

class Op
{
  friend class TermManager;
  friend class Solver;
  friend class Term;
  friend struct std::hash<Op>;

 public:
  /** The null operator. */
  Op();
  /** A plain operator of kind k (for the library's own code; no checks). */
  Op(TermManager* tm, Kind k);
  /** An indexed operator of kind k holding the operator constant n. */
  Op(TermManager* tm, Kind k, const internal::Node& n);
  ~Op();

  /**
   * Two operators without indices are equal when their kinds are; two
   * indexed operators when their kinds and operator constants are; a plain
   * and an indexed operator never are.
   */
  bool operator==(const Op& t) const;
  bool operator!=(const Op& t) const;

  /** @throws QUZOApiException "expected a non-null Kind" for NULL_TERM. */
  Kind getKind() const;
  bool isNull() const;
  /** Whether the operator carries indices. */
  bool isIndexed() const;
  size_t getNumIndices() const;
  /** Index i as an integer constant term. */
  Term operator[](size_t i) const;
  /** The kind's name, or the text of the operator constant. */
  std::string toString() const;

  /* For the library's own code. */
  bool isNullHelper() const;
  bool isIndexedHelper() const;
  size_t getNumIndicesHelper() const;
  /** The operator constant (the null node for a plain operator). */
  const internal::Node& getNode() const;

 private:
  Term getIndexHelper(size_t i) const;

  /** The term manager that made this operator; not owned. */
  TermManager* d_tm;
  /** The public kind given at construction. */
  Kind d_kind;
  /** The operator constant, or the null node; shared by the copies. */
  std::shared_ptr<internal::Node> d_node;
};

/** Writes op.toString(). */
std::ostream& operator<<(std::ostream& out, const Op& op);

/* -------------------------------------------------------------------------
 * Term
 * ---------------------------------------------------------------------- */

class Term
{
  friend class TermManager;
  friend class Solver;
  friend class Sort;
  friend class Op;
  friend class Datatype;
  friend class DatatypeDecl;
  friend class DatatypeConstructorDecl;
  friend class DatatypeConstructor;
  friend class DatatypeSelector;
  friend class Grammar;
  friend class Proof;
  friend class Plugin;

 public:
  /**
   * Iterates over the children of a term: for applications of functions and
   * of datatype constructors, selectors, testers and updaters the applied
   * operator first, then the arguments; for other terms the arguments.
   */
  class const_iterator
  {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Term;
    using difference_type = std::ptrdiff_t;
    using pointer = const Term*;
    using reference = const Term&;

    /** An iterator that refers to no term. */
    const_iterator();
    const_iterator(TermManager* tm,
                   const std::shared_ptr<internal::Node>& e,
                   uint32_t p);
    const_iterator(const const_iterator& it);
    const_iterator& operator=(const const_iterator& it);

    /** Equal when both refer to the same term with the same term manager
     * and stand at the same position; never equal without a term. */
    bool operator==(const const_iterator& it) const;
    bool operator!=(const const_iterator& it) const;
    const_iterator& operator++();
    const_iterator operator++(int);
    /** The child at the current position (not checked). */
    Term operator*() const;

   private:
    TermManager* d_tm;
    std::shared_ptr<internal::Node> d_origNode;
    uint32_t d_pos;
  };

  /** The null term. */
  Term();
  /** Wraps an internal node (for the library's own code; no checks). */
  Term(TermManager* tm, const internal::Node& n);
  ~Term();

  /** Equal when both wrap the same internal node. */
  bool operator==(const Term& t) const;
  bool operator!=(const Term& t) const;
  /** Order of creation of the internal nodes. */
  bool operator<(const Term& t) const;
  bool operator>(const Term& t) const;
  bool operator<=(const Term& t) const;
  bool operator>=(const Term& t) const;

  bool isNull() const;
  /** The term's text ("null" for the null term). */
  std::string toString() const;

  /** The unique id of the internal node. */
  uint64_t getId() const;
  /** The public kind (INTERNAL_KIND for an internal-only kind). */
  Kind getKind() const;
  /** The sort, computed without type checking. */
  Sort getSort() const;
  /** Whether the term is an application with an operator. */
  bool hasOp() const;
  /**
   * The operator: for an application of a function or datatype operator a
   * plain operator of that kind (the applied operator is child 0), for an
   * indexed application the indexed operator, else the plain operator of
   * the term's kind.
   */
  Op getOp() const;
  bool hasSymbol() const;
  /** @throws QUZOApiException when the term has no symbol. */
  std::string getSymbol() const;

  /** The number of children (see const_iterator). */
  size_t getNumChildren() const;
  /** Child `index`; @throws QUZOApiException "index out of bound". */
  Term operator[](size_t index) const;
  const_iterator begin() const;
  const_iterator end() const;

  /* Boolean connectives and equality with this term first. Each refuses a
   * null argument and one of another term manager, and reports an ill-typed
   * result with the type checker's message. */
  Term notTerm() const;
  Term andTerm(const Term& t) const;
  Term orTerm(const Term& t) const;
  Term xorTerm(const Term& t) const;
  Term eqTerm(const Term& t) const;
  Term impTerm(const Term& t) const;
  Term iteTerm(const Term& then_t, const Term& else_t) const;

  /** Replaces every occurrence of term by replacement (of the same sort). */
  Term substitute(const Term& term, const Term& replacement) const;
  /** Replaces terms[i] by replacements[i], all at once. */
  Term substitute(const std::vector<Term>& terms,
                  const std::vector<Term>& replacements) const;

  /* Value tests. */
  bool isBooleanValue() const;
  bool isIntegerValue() const;
  bool isRealValue() const;
  bool isStringValue() const;
  bool isBitVectorValue() const;
  bool isFiniteFieldValue() const;
  bool isUninterpretedSortValue() const;
  bool isRoundingModeValue() const;
  bool isFloatingPointValue() const;
  bool isFloatingPointPosZero() const;
  bool isFloatingPointNegZero() const;
  bool isFloatingPointPosInf() const;
  bool isFloatingPointNegInf() const;
  bool isFloatingPointNaN() const;
  bool isSequenceValue() const;
  bool isConstArray() const;
  bool isCardinalityConstraint() const;
  bool isRealAlgebraicNumber() const;
  bool isTupleValue() const;
  bool isSetValue() const;
  bool isSkolem() const;
  bool isInt32Value() const;
  bool isUInt32Value() const;
  bool isInt64Value() const;
  bool isUInt64Value() const;
  bool isReal32Value() const;
  bool isReal64Value() const;

  /* Values; each refuses a term that its test does not accept. */
  bool getBooleanValue() const;
  /** One element per code point. */
  std::wstring getStringValue() const;
  /** The digits in the given base; base 2 is padded to the width. */
  std::string getBitVectorValue(uint32_t base = 2) const;
  /** The signed representative in decimal. */
  std::string getFiniteFieldValue() const;
  /** Decimal text. */
  std::string getIntegerValue() const;
  /** "numerator/denominator" in lowest terms ("3/1", "-1/2"). */
  std::string getRealValue() const;
  /** -1, 0 or 1. */
  int32_t getRealOrIntegerValueSign() const;
  RoundingMode getRoundingModeValue() const;
  /** "@" + sort + "_" + index. */
  std::string getUninterpretedSortValue() const;
  std::pair<Sort, uint32_t> getCardinalityConstraint() const;
  SkolemId getSkolemId() const;
  int32_t getInt32Value() const;
  uint32_t getUInt32Value() const;
  int64_t getInt64Value() const;
  uint64_t getUInt64Value() const;
  std::pair<int32_t, uint32_t> getReal32Value() const;
  std::pair<int64_t, uint64_t> getReal64Value() const;
  /** The value at every index of a constant array. */
  Term getConstArrayBase() const;
  /** Exponent width, significand width and the IEEE bit pattern. */
  std::tuple<uint32_t, uint32_t, Term> getFloatingPointValue() const;
  Term getRealAlgebraicNumberDefiningPolynomial(const Term& v) const;
  Term getRealAlgebraicNumberLowerBound() const;
  Term getRealAlgebraicNumberUpperBound() const;
  std::vector<Term> getSkolemIndices() const;
  std::vector<Term> getSequenceValue() const;
  std::vector<Term> getTupleValue() const;
  /** The elements, ordered by Term::operator<. */
  std::set<Term> getSetValue() const;

  /* For the library's own code. */
  /** The wrapped internal node. */
  const internal::Node& getNode() const;
  bool isNullHelper() const;
  /** The public kind, without the member frame. */
  Kind getKindHelper() const;
  /** Terms of tm wrapping nodes, in order. */
  static std::vector<Term> nodeVectorToTerms(
      TermManager* tm, const std::vector<internal::Node>& nodes);
  /** The internal nodes of terms, in order (null terms: null nodes). */
  static std::vector<internal::Node> termVectorToNodes(
      const std::vector<Term>& terms);

 private:
  /** The term of this term's term manager wrapping n. */
  Term wrap(const internal::Node& n) const;
  /** Builds and type-checks a connective of kind k over this and args. */
  Term mkConnective(int32_t k, const std::vector<const Term*>& args) const;
  /** Adds the elements of a set value n to set. */
  static void collectSet(std::set<Term>& set,
                         const internal::Node& node,
                         TermManager* tm);

  /** The term manager that made this term; not owned. */
  TermManager* d_tm;
  /** The wrapped node, shared by the copies of this term. */
  std::shared_ptr<internal::Node> d_node;
};

/** Writes t.toString(). */
std::ostream& operator<<(std::ostream& out, const Term& t);
/** Writes "[" + the terms separated by ", " + "]". */
std::ostream& operator<<(std::ostream& out, const std::vector<Term>& vector);
std::ostream& operator<<(std::ostream& out, const std::set<Term>& set);
std::ostream& operator<<(std::ostream& out,
                         const std::unordered_set<Term>& set);

}  // namespace quzo

namespace std
{

/** The low 32 bits of the internal type's id. */
template <>
struct hash<quzo::Sort>
{
  size_t operator()(const quzo::Sort& s) const;
};

/** The kind's value for a plain operator, else the operator constant's id. */
template <>
struct hash<quzo::Op>
{
  size_t operator()(const quzo::Op& op) const;
};

/** The internal node's id. */
template <>
struct hash<quzo::Term>
{
  size_t operator()(const quzo::Term& t) const;
};

}  // namespace std

#endif
