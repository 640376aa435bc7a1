/*
 * The linear normal form: the one node shape in which the linear arithmetic
 * core reads and builds arithmetic terms and atoms.
 *
 *   Variable    a term that the core treats as an unknown (an uninterpreted
 *               constant, a term of another theory, a division or other
 *               extended operator, ...)
 *   VarList     the null node (empty product), one variable, or a
 *               NONLINEAR_MULT of at least two variables in variable order
 *   Constant    a CONST_INTEGER or CONST_RATIONAL node
 *   Monomial    a constant, a variable list (coefficient 1), or
 *               (MULT constant varlist)
 *   Polynomial  one monomial, or an ADD of monomials whose variable lists
 *               strictly increase in VarList::cmp order (so the constant
 *               monomial, if any, comes first); zero is the monomial 0
 *   Comparison  a Boolean constant, or one of (= a b), (not (= a b)),
 *               (> a b), (>= a b), (not (> a b)), (not (>= a b))
 *   SumPair     the plain node (ADD p c) of a polynomial p without constant
 *               term and a constant c, standing for p + c
 *
 * All classes are value wrappers around hash-consed nodes: equal normal
 * forms are identical nodes. Wrapping a node does not check its shape; the
 * static isNormal... tests do. The variable order is the rewriter's leaf
 * order (rewriter/ordering.h), so sums written by the rewriter are
 * polynomials here.
 *
 * Methods by file: normal_form.cpp (variables, variable lists, constants,
 * monomials, polynomial queries), normal_form_polynomial.cpp (arithmetic on
 * polynomials), normal_form_comparison.cpp (comparisons and sum pairs).
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__NORMAL_FORM_H
#define QUZO__THEORY__ARITH__LINEAR__NORMAL_FORM_H

#include <cstddef>
#include <tuple>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "theory/arith/delta_rational.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal
{

class NodeManager;

namespace theory::arith::linear
{

/** Iterates over the elements i = 0 .. size()-1 of a container by at(i). */
template <class C, class V>
class IndexIterator
{
 public:
  IndexIterator(const C* c, size_t i) : d_c(c), d_i(i) {}
  V operator*() const { return d_c->at(d_i); }
  IndexIterator& operator++()
  {
    ++d_i;
    return *this;
  }
  bool operator==(const IndexIterator& o) const { return d_i == o.d_i; }
  bool operator!=(const IndexIterator& o) const { return d_i != o.d_i; }

 private:
  const C* d_c;
  size_t d_i;
};

class Variable
{
 public:
  explicit Variable(Node n) : d_node(n) {}
  Node getNode() const { return d_node; }

  /**
   * Whether n is a variable of the normal form: divisions and integer
   * divisions whose two children are normal polynomials; ABS, POW, POW2,
   * the transcendental kinds, TO_INTEGER, PI and IAND whatever their
   * children; never a constant; otherwise isArithLeaf.
   */
  static bool isNormalVariable(TNode n);
  /**
   * Not a relation; a node without children, or one owned (by type) by a
   * theory other than arithmetic.
   */
  static bool isArithLeaf(TNode n);
  /** Both children of a division-like node are normal polynomials. */
  static bool isNormalDivision(TNode n);
  /** The variable order: -1, 0 or 1. */
  static int compareVariables(TNode a, TNode b);

 private:
  Node d_node;
};

class VarList
{
 public:
  using iterator = IndexIterator<VarList, Node>;

  /** The empty list. */
  VarList() = default;
  /** Wraps n without checking it. */
  explicit VarList(Node n) : d_node(n) {}
  explicit VarList(const Variable& v) : d_node(v.getNode()) {}

  Node getNode() const { return d_node; }
  /** A variable, or a NONLINEAR_MULT of variables in non-decreasing order. */
  static bool isNormalVarList(TNode n);
  /** Shorter lists first; equal lengths variable by variable. */
  int cmp(const VarList& o) const;

  size_t size() const;
  bool empty() const { return d_node.isNull(); }
  /** The i-th variable. */
  Node at(size_t i) const;
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }

  /** Every variable is integer-typed (true for the empty list). */
  bool isIntegral() const;
  /** The product: both lists merged in variable order (stable). */
  VarList operator*(const VarList& o) const;
  bool operator==(const VarList& o) const { return d_node == o.d_node; }
  bool operator!=(const VarList& o) const { return d_node != o.d_node; }

  /** Whether the variables are in non-decreasing variable order. */
  static bool isSorted(const std::vector<Node>& vars);

 private:
  Node d_node;
};

class Constant
{
 public:
  /** Wraps a CONST_INTEGER or CONST_RATIONAL node. */
  explicit Constant(Node n) : d_node(n) {}
  /** CONST_INTEGER for an integral q, else CONST_RATIONAL. */
  static Constant fromRational(const Rational& q);

  Node getNode() const { return d_node; }
  const Rational& getValue() const { return d_node.getConst<Rational>(); }
  bool isZero() const { return getValue().isZero(); }
  bool isOne() const { return getValue().isOne(); }
  bool isIntegral() const { return getValue().isIntegral(); }
  int sgn() const { return getValue().sgn(); }
  /** 1/value; the value must not be zero. */
  Constant inverse() const;
  Constant operator*(const Constant& o) const;
  Constant operator-() const;

 private:
  Node d_node;
};

class Monomial
{
 public:
  /** The constant monomial c. */
  explicit Monomial(const Constant& c);
  /** The monomial v with coefficient 1; v must not be empty. */
  explicit Monomial(const VarList& v);

  /** c·v normalised: a zero c or an empty v gives the constant c; c = 1
   * gives v; else (MULT c v). */
  static Monomial make(const Constant& c, const VarList& v);
  /** The constant 1 for an empty v, else the monomial of v. */
  static Monomial make(const VarList& v);
  /** Reads a monomial node (MULT with a constant first and two children,
   * a constant, or else a variable list with coefficient 1). */
  static Monomial fromNode(TNode n);
  static bool isNormalMonomial(TNode n);

  Node getNode() const { return d_node; }
  Constant getConstant() const { return Constant(d_constant); }
  const Rational& getCoefficient() const
  {
    return d_constant.getConst<Rational>();
  }
  VarList getVarList() const { return VarList(d_varList); }
  /** The list is empty. */
  bool isConstant() const { return d_varList.isNull(); }

  Monomial operator*(const Rational& q) const;
  Monomial operator*(const Constant& c) const;
  Monomial operator*(const Monomial& m) const;
  /** Compares the absolute values of the coefficients: -1, 0 or 1. */
  int absCmp(const Monomial& o) const;

  /** Sorts by VarList::cmp; one pass only when already sorted. */
  static void sortByVarList(std::vector<Monomial>& ms);
  /** Merges neighbours with equal lists of a sorted vector and drops zero
   * coefficients. */
  static void mergeEqualVarLists(std::vector<Monomial>& ms);

 private:
  Monomial(Node n, Node c, Node v) : d_node(n), d_constant(c), d_varList(v) {}

  Node d_node;
  Node d_constant;
  /** Null for a constant monomial. */
  Node d_varList;
};

class Polynomial
{
 public:
  using iterator = IndexIterator<Polynomial, Monomial>;

  /** Wraps n (the child of a TO_REAL n); no further check. */
  explicit Polynomial(TNode n);
  /** The polynomial of one monomial. */
  Polynomial(const Monomial& m);

  /** The polynomial of sorted, merged monomials; zero when empty. */
  static Polynomial make(const std::vector<Monomial>& ms);
  static Polynomial zero();
  static bool isNormalPolynomial(TNode n);
  /** Every child of n is a normal polynomial. */
  static bool allChildrenNormal(TNode n);

  Node getNode() const { return d_node; }
  bool isSingleton() const { return d_singleton; }
  size_t size() const { return d_singleton ? 1 : d_node.getNumChildren(); }
  /** The i-th monomial. */
  Monomial at(size_t i) const;
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }

  Monomial getHead() const { return at(0); }
  Polynomial getTail() const;
  bool isConstant() const { return d_singleton && getHead().isConstant(); }
  bool isZero() const;
  bool hasConstantTerm() const { return getHead().isConstant(); }
  /** Integer coefficients and integral variable lists. */
  bool isIntegral() const;
  bool hasOnlyIntegerVariables() const;
  bool isNonlinear() const;
  bool headCoefficientIsUnit() const;
  bool headCoefficientPositive() const;
  /** The only monomial, or the first one that is not constant. */
  Monomial firstNonConstantMonomial() const;
  /** A lone constant, or m's list below that of firstNonConstantMonomial. */
  bool allVariablesAfter(const Monomial& m) const;
  /** The coefficient of the monomial with list v, or the constant 0. */
  Constant coefficientOf(const VarList& v) const;
  /** The smallest absolute coefficient; the first on ties. */
  Monomial minAbsMonomial() const;

  /* Arithmetic (normal_form_polynomial.cpp). */
  Polynomial operator+(const Polynomial& q) const;
  Polynomial operator-(const Polynomial& q) const;
  Polynomial operator-() const;
  Polynomial operator*(const Rational& r) const;
  Polynomial operator*(const Constant& c) const;
  Polynomial operator*(const Monomial& m) const;
  Polynomial operator*(const Polynomial& q) const;
  /** This divided by a non-zero z. */
  Polynomial exactDivide(const Integer& z) const;
  /** The sum of any number of polynomials. */
  static Polynomial sumOf(const std::vector<Polynomial>& ps);
  /** gcd of the absolute numerators of the coefficients. */
  Integer numeratorGcd() const;
  bool numeratorGcdIsOne() const { return numeratorGcd().isOne(); }
  /** lcm of the denominators of the coefficients. */
  Integer denominatorLcm() const;
  bool denominatorLcmIsOne() const { return denominatorLcm().isOne(); }
  /**
   * The node (ADD quotient remainder) of the polynomials of the floor
   * quotients and remainders of the coefficients' numerators by m (not
   * zero). The node is a pair, not a normal form.
   */
  Node splitByModulus(const Integer& m) const;

  bool operator==(const Polynomial& o) const { return d_node == o.d_node; }
  bool operator!=(const Polynomial& o) const { return d_node != o.d_node; }

 private:
  Polynomial(Node n, bool singleton) : d_node(n), d_singleton(singleton) {}

  Node d_node;
  /** The node is one monomial (else an ADD of several). */
  bool d_singleton;
};

class SumPair
{
 public:
  /** The plain node (ADD p c). */
  SumPair(const Polynomial& p, const Constant& c);
  explicit SumPair(TNode n) : d_node(n) {}

  Node getNode() const { return d_node; }
  Polynomial getPolynomial() const { return Polynomial(d_node[0]); }
  Constant getConstant() const { return Constant(d_node[1]); }
  /** (0, c) for a constant, (tail, c) with a constant term c, else (p, 0). */
  static SumPair fromPolynomial(const Polynomial& p);
  /** The node (ADD q r) of the quotient and remainder sum pairs of the
   * floor division of every coefficient by m (not zero). */
  Node splitByModulus(const Integer& m) const;
  /** The sum pair (0, 0). */
  static SumPair zero();
  /** Both parts added. */
  SumPair operator+(const SumPair& o) const;
  /** Both parts multiplied by c. */
  SumPair operator*(const Constant& c) const;
  /** The polynomial part is zero and the constant is not: p + c = 0 is
   * false. */
  bool isNonZeroConstant() const;
  /** Both parts are zero: p + c = 0 holds. */
  bool isZero() const;
  /** The largest bit length (Integer::length) among the numerators of the
   * constant and of every coefficient. */
  uint32_t largestBitLength() const;

 private:
  Node d_node;
};

class Comparison
{
 public:
  explicit Comparison(TNode n) : d_node(n) {}

  Node getNode() const { return d_node; }
  /**
   * CONST_BOOLEAN, EQUAL, DISTINCT (not =), GT, GEQ, LEQ (not >), LT
   * (not >=), or UNDEFINED_KIND for any other node.
   */
  Kind relationKind() const;
  bool isBooleanConstant() const
  {
    return d_node.getKind() == kind::CONST_BOOLEAN;
  }
  /** The sides as polynomials (a TO_REAL wrapper removed). */
  Polynomial getLeft() const;
  Polynomial getRight() const;
  /** The right side node is a constant. */
  bool hasConstantRight() const;

  /**
   * The normal form of l k r for k among EQUAL, DISTINCT, GT, GEQ, LEQ, LT:
   * constant cases decided, real inequalities with a leading coefficient of
   * 1 or -1, integer inequalities scaled to coprime integers and tightened
   * to (>= p n) or (not (>= p n)), equalities solved for their smallest
   * monomial.
   */
  static Comparison mkComparison(NodeManager* nm, Kind k, const Polynomial& l,
                                 const Polynomial& r);
  /** (k l c) for GT or GEQ. */
  static Node toNode(Kind k, const Polynomial& l, const Constant& c);
  /** (k l r) for EQUAL, GT, GEQ; (not (= r l)) for DISTINCT; (not (> l r))
   * for LEQ and (not (>= l r)) for LT. */
  static Node toNode(Kind k, const Polynomial& l, const Polynomial& r);
  /** (ite (p <= 0) (v = -p) (v = p)) in normal form: v as |p|. */
  static Node mkAbsDefinition(NodeManager* nm, TNode v, const Polynomial& p);

  /* Views of a comparison in normal form (normal_form_comparison.cpp). */
  bool isNormalComparison() const;
  /** The polynomial of the bound, with a positive first coefficient. */
  Polynomial normalizedVariablePart() const;
  /** The bound that normalizedVariablePart is compared with. */
  DeltaRational normalizedDeltaRational() const;
  SumPair toSumPair() const;
  /**
   * (s, k, c) with the atom equivalent to s k c; without split s is
   * left - right and c is 0, with split s has first coefficient 1 and no
   * constant term.
   */
  std::tuple<Polynomial, Kind, Constant> decomposeRelation(bool split) const;
  bool bothSidesIntegral() const;

 private:
  static Node buildRealInequality(NodeManager* nm, Kind k, const Polynomial& d);
  static Node buildIntegerInequality(NodeManager* nm, Kind k,
                                     const Polynomial& d);
  static Node buildRealEquality(NodeManager* nm, const Polynomial& d);
  static Node buildIntegerEquality(NodeManager* nm, const Polynomial& d);
  /** The equality test of isNormalComparison for (= l r). */
  static bool isNormalEquality(const Polynomial& l, const Polynomial& r);
  /** The inner relation node: the child of a negation. */
  TNode relationNode() const;

  Node d_node;
};

}  // namespace theory::arith::linear
}  // namespace quzo::internal

#endif
