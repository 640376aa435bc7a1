/*
 * TermManager: the factory of the public interface. It creates sorts, terms,
 * operators, constants, variables, skolems, values and datatype
 * declarations, and counts the constants, variables and terms it creates.
 *
 * A term manager belongs to the thread that constructs it: it holds that
 * thread's node manager, and every operation called from another thread is
 * refused. The interface's association checks compare node managers, so the
 * term managers of one thread accept each other's sorts, terms and
 * operators.
 *
 * Every operation checks its arguments before it creates anything and
 * reports failures with the exceptions of quzo_exception.h.
 */
#ifndef QUZO__INTERFACE__QUZO_TERM_MANAGER_H
#define QUZO__INTERFACE__QUZO_TERM_MANAGER_H

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interface/quzo_datatype.h"
#include "interface/quzo_kind.h"
#include "interface/quzo_statistics.h"
#include "interface/quzo_term.h"
#include "interface/quzo_types.h"

namespace quzo
{

namespace internal
{
class NodeManager;
class StatisticsRegistry;
template <bool ref_count>
class NodeTemplate;
using Node = NodeTemplate<true>;
class TypeNode;
class Rational;
}  // namespace internal

class TermManager
{
  friend class Solver;
  friend class Grammar;

 public:
  /** A term manager on the calling thread's node manager. */
  TermManager();
  /**
   * Releases the statistics. Sorts and terms already handed out stay valid:
   * they live in the thread's node manager.
   */
  ~TermManager();
  TermManager(const TermManager&) = delete;
  TermManager& operator=(const TermManager&) = delete;

  /**
   * The calling thread's default term manager, made on the first call and
   * destroyed when the thread ends.
   */
  static TermManager& currentTM();

  /* ---- Statistics ---- */

  /** All statistics of this term manager, internal and default ones too. */
  Statistics getStatistics() const;
  /**
   * Writes "name = value" lines for the public statistics that no longer
   * have their default value to the file descriptor, without allocating.
   */
  void printStatisticsSafe(int fd) const;

  /* ---- Sorts ---- */

  Sort getBooleanSort() const;
  Sort getIntegerSort() const;
  Sort getRealSort() const;
  Sort getRegExpSort() const;
  Sort getStringSort() const;
  Sort getRoundingModeSort() const;
  /** The sort of arrays from indexSort to elemSort. */
  Sort mkArraySort(const Sort& indexSort, const Sort& elemSort) const;
  /** @throws QUZOApiException for size 0. */
  Sort mkBitVectorSort(uint32_t size) const;
  /**
   * The finite field whose size is the prime written by modulus in base.
   * @throws QUZOApiException for text that is no number or no prime.
   */
  Sort mkFiniteFieldSort(const std::string& modulus, uint32_t base = 10) const;
  /** @throws QUZOApiException for a width below 2. */
  Sort mkFloatingPointSort(uint32_t exp, uint32_t sig) const;
  Sort mkSetSort(const Sort& elemSort) const;
  Sort mkBagSort(const Sort& elemSort) const;
  Sort mkSequenceSort(const Sort& elemSort) const;
  /** The nullable sort over a first-class sort. */
  Sort mkNullableSort(const Sort& sort) const;
  /** The abstract sort of a kind that can be abstracted. */
  Sort mkAbstractSort(SortKind k) const;
  /** A new sort parameter of a parametric datatype declaration. */
  Sort mkParamSort(
      const std::optional<std::string>& symbol = std::nullopt) const;
  /** A new uninterpreted sort; every call makes a different sort. */
  Sort mkUninterpretedSort(
      const std::optional<std::string>& symbol = std::nullopt) const;
  /** A new uninterpreted sort constructor of arity > 0. */
  Sort mkUninterpretedSortConstructorSort(
      size_t arity,
      const std::optional<std::string>& symbol = std::nullopt) const;
  /** The function sort from first-class sorts to a non-function codomain. */
  Sort mkFunctionSort(const std::vector<Sort>& sorts,
                      const Sort& codomain) const;
  Sort mkPredicateSort(const std::vector<Sort>& sorts) const;
  Sort mkTupleSort(const std::vector<Sort>& sorts) const;
  Sort mkRecordSort(
      const std::vector<std::pair<std::string, Sort>>& fields) const;

  /* ---- Datatypes ---- */

  DatatypeConstructorDecl mkDatatypeConstructorDecl(const std::string& name);
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              bool isCoDatatype = false);
  DatatypeDecl mkDatatypeDecl(const std::string& name,
                              const std::vector<Sort>& params,
                              bool isCoDatatype = false);
  /**
   * A placeholder for the datatype named symbol in the selectors of
   * datatypes declared together; arity > 0 for a parametric one.
   */
  Sort mkUnresolvedDatatypeSort(const std::string& symbol,
                                size_t arity = 0) const;
  /** Resolves one declaration into its sort; a declaration is used once. */
  Sort mkDatatypeSort(const DatatypeDecl& dtypedecl) const;
  /** Resolves mutually recursive declarations together, in order. */
  std::vector<Sort> mkDatatypeSorts(
      const std::vector<DatatypeDecl>& dtypedecls) const;

  /* ---- Terms and operators ---- */

  /**
   * A term of an operator kind over children. The two-child kinds EQUAL,
   * LT, LEQ, GT and GEQ over more children become chains, XOR, SUB,
   * DIVISION, ... left folds and IMPLIES a right fold.
   */
  Term mkTerm(Kind kind, const std::vector<Term>& children = {}) const;
  /** The application of op to children. */
  Term mkTerm(const Op& op, const std::vector<Term>& children = {}) const;
  /** An operator of kind with integer indices (none for a plain kind). */
  Op mkOp(Kind kind, const std::vector<uint32_t>& args = {}) const;
  Op mkOp(Kind kind, const std::initializer_list<uint32_t>& args) const;
  /** The divisibility operator whose divisor arg is decimal text. */
  Op mkOp(Kind kind, const std::string& arg) const;

  Term mkTuple(const std::vector<Term>& terms) const;
  Term mkNullableSome(const Term& term) const;
  Term mkNullableVal(const Term& term) const;
  Term mkNullableIsNull(const Term& term) const;
  Term mkNullableIsSome(const Term& term) const;
  Term mkNullableNull(const Sort& sort) const;
  /** The kind applied inside nullable arguments. */
  Term mkNullableLift(Kind kind, const std::vector<Term>& args) const;

  /* ---- Symbols ---- */

  /** A new free constant of sort. */
  Term mkConst(const Sort& sort,
               const std::optional<std::string>& symbol = std::nullopt) const;
  /** A new bound variable of sort, for binders. */
  Term mkVar(const Sort& sort,
             const std::optional<std::string>& symbol = std::nullopt) const;
  /** The skolem of id over its index terms. */
  Term mkSkolem(SkolemId id, const std::vector<Term>& indices) const;
  /** How many index terms a skolem of id takes. */
  size_t getNumIndicesForSkolemId(SkolemId id) const;

  /* ---- Values ---- */

  Term mkTrue() const;
  Term mkFalse() const;
  Term mkBoolean(bool val) const;
  Term mkPi() const;
  /** An integer from a decimal literal ("-12"; no "+", no leading 0). */
  Term mkInteger(const std::string& s) const;
  Term mkInteger(int64_t val) const;
  /** A real from "3", "-1.25" or "2/4". */
  Term mkReal(const std::string& s) const;
  Term mkReal(int64_t val) const;
  Term mkReal(int64_t num, int64_t den) const;
  /** The bit-vector of width size whose value is val modulo 2^size. */
  Term mkBitVector(uint32_t size, uint64_t val = 0) const;
  /** A bit-vector from digits in base 2, 10 or 16; refuses overflow. */
  Term mkBitVector(uint32_t size, const std::string& s, uint32_t base) const;
  Term mkRegexpAll() const;
  Term mkRegexpAllchar() const;
  Term mkRegexpNone() const;
  Term mkEmptySet(const Sort& sort) const;
  Term mkEmptyBag(const Sort& sort) const;
  Term mkSepEmp() const;
  Term mkSepNil(const Sort& sort) const;
  /**
   * A string of printable ASCII characters; with useEscSequences, \u escapes
   * give other code points.
   */
  Term mkString(const std::string& s, bool useEscSequences = false) const;
  /** A string with one code point per wide character. */
  Term mkString(const std::wstring& s) const;
  /** The empty sequence whose elements are of sort. */
  Term mkEmptySequence(const Sort& sort) const;
  Term mkUniverseSet(const Sort& sort) const;
  /** The array of sort whose every element is the value val. */
  Term mkConstArray(const Sort& sort, const Term& val) const;
  Term mkFloatingPointPosInf(uint32_t exp, uint32_t sig) const;
  Term mkFloatingPointNegInf(uint32_t exp, uint32_t sig) const;
  Term mkFloatingPointNaN(uint32_t exp, uint32_t sig) const;
  Term mkFloatingPointPosZero(uint32_t exp, uint32_t sig) const;
  Term mkFloatingPointNegZero(uint32_t exp, uint32_t sig) const;
  /** The floating-point value whose IEEE bit pattern is val. */
  Term mkFloatingPoint(uint32_t exp, uint32_t sig, const Term& val) const;
  /** The value of a sign bit, an exponent and a trailing significand. */
  Term mkFloatingPoint(const Term& sign, const Term& exp,
                       const Term& sig) const;
  Term mkRoundingMode(RoundingMode rm) const;
  /** The element of the field sort written by value in base. */
  Term mkFiniteFieldElem(const std::string& value, const Sort& sort,
                         uint32_t base = 10) const;
  /** The constraint that sort has at most upperBound elements. */
  Term mkCardinalityConstraint(const Sort& sort, uint32_t upperBound) const;

  /* ---- For the library's own code ---- */

  /** The node manager of the thread that created this term manager. */
  internal::NodeManager* getNodeManager() const { return d_nm; }
  /** Whether s is a decimal integer literal: "0", "-7", "123". */
  bool isValidInteger(const std::string& s) const;
  /** Rebinds the creation counters to the registry's histograms. */
  void resetStatistics();
  /** Counts one term of kind k. */
  void increment_term_stats(Kind k) const;
  /** Counts one variable (isVar) or constant of type. */
  void increment_vars_consts_stats(const internal::TypeNode& type,
                                   bool isVar) const;
  /**
   * A free constant of type, counted; with a name and fresh false, the one
   * made before with that name and type.
   */
  internal::Node mkConstHelper(const internal::TypeNode& type,
                               const std::optional<std::string>& symbol,
                               bool fresh) const;
  /** A new bound variable of type, counted. */
  internal::Node mkVarHelper(const internal::TypeNode& type,
                             const std::optional<std::string>& symbol) const;

 private:
  struct CreationStatistics;

  /** Raises the refusal of a call from a thread that does not own this. */
  void checkThread() const;

  /* Term construction. */
  void checkMkTerm(Kind kind, uint32_t nchildren) const;
  Term mkTermHelper(Kind kind, const std::vector<Term>& children) const;
  Term mkTermHelper(const Op& op, const std::vector<Term>& children) const;
  Term mkTermFromKind(Kind kind) const;
  /** Raises the first failing check of the children. */
  void checkChildren(const std::vector<Term>& children, const char* name) const;
  template <class T>
  Op mkOpHelper(Kind kind, const T& payload) const;

  /* Values. */
  template <class T>
  Term mkValHelper(const T& payload) const;
  Term mkRationalValHelper(const internal::Rational& r, bool isInt) const;
  Term mkRealOrIntegerFromStrHelper(const std::string& s, bool isInt) const;
  Term mkBVFromIntHelper(uint32_t size, uint64_t val) const;
  /** A special floating-point value, make(size), after the size checks. */
  template <class F>
  Term mkFloatingPointSpecial(uint32_t exp, uint32_t sig, F make) const;
  Term mkBVFromStrHelper(uint32_t size, const std::string& s,
                         uint32_t base) const;

  /* Sorts. */
  Sort mkTupleSortHelper(const std::vector<Sort>& sorts) const;

  /** A term of this term manager wrapping n. */
  Term wrap(const internal::Node& n) const;
  /** A sort of this term manager wrapping t. */
  Sort wrap(const internal::TypeNode& t) const;

  /** The node manager of the creating thread; not owned. */
  internal::NodeManager* d_nm;
  /** Pointers to the three creation histograms of d_registry. */
  std::unique_ptr<CreationStatistics> d_stats;
  /** The statistics of this term manager. */
  std::unique_ptr<internal::StatisticsRegistry> d_registry;
};

}  // namespace quzo

#endif
