/*
 * The evaluator computes the value of a term over constants under a
 * substitution of variables by values, in one bottom-up pass over the term
 * graph, without the theory solvers and without building terms for the parts
 * it can compute. It knows the Boolean, built-in, arithmetic, bit-vector and
 * string operators and applications of function constants. Every other term,
 * and every term that has no value (a free variable, an operator without a
 * rule, a partial division by zero, an argument outside a rule's domain),
 * stays a term: the values of its evaluated children are put back into it
 * and, when the evaluator has a rewriter, the rebuilt term is rewritten,
 * which may still turn it into a constant.
 *
 * Rewriting every level of a deep term again would cost the square of its
 * depth (each rewrite goes over the rewritten levels below it), so the
 * rewrite of a large rebuilt term is put off: its rebuilt form stays
 * unrewritten until a parent whose other inputs all have values asks for
 * its value, or the walk ends, and a parent that stays a term is rebuilt
 * over it. A rebuilt term is large when the terms below it that stay terms
 * add up to more than kEagerRewriteCost; smaller ones are rewritten level
 * by level. The rewrites that parents ask for are paid from a credit that
 * grows with the terms processed; one it cannot pay is not done, and the
 * parent stays a term. The rewrite of a put-off term is the rewriter's normal
 * form of the whole rebuilt term, which is what the levels would give with a
 * rewriter whose normal forms do not depend on the order of its steps.
 *
 * With a rewriter, eval always returns a term (the constant, or the term as
 * far as it could be evaluated), passed through the rewriter. Without one,
 * eval returns the constant, or the null term when there is none.
 */
#ifndef QUZO__THEORY__EVALUATOR_H
#define QUZO__THEORY__EVALUATOR_H

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "expr/uninterpreted_sort_value.h"
#include "util/bitvector.h"
#include "util/rational.h"
#include "util/string.h"

namespace quzo::internal::theory
{

class Rewriter;

/** The kind of payload an EvalValue holds; numbered as the payloads. */
enum class EvalValueTag : uint32_t
{
  BOOLEAN = 0,
  BITVECTOR = 1,
  RATIONAL = 2,
  STRING = 3,
  SORT_VALUE = 4,
  NONE = 5,
};

/**
 * At most one constant: a Boolean, a bit-vector, a rational (integers too,
 * with denominator 1), a string or an uninterpreted-sort value; NONE when
 * the term has no constant value. Copies never share storage. The integer /
 * real distinction is restored from the requested type by toConstant.
 */
class EvalValue
{
 public:
  EvalValue() : d_value(std::monostate()) {}
  explicit EvalValue(bool b) : d_value(b) {}
  explicit EvalValue(const BitVector& bv) : d_value(bv) {}
  explicit EvalValue(const Rational& q) : d_value(q) {}
  explicit EvalValue(const String& s) : d_value(s) {}
  explicit EvalValue(const UninterpretedSortValue& v) : d_value(v) {}

  EvalValueTag getTag() const
  {
    return static_cast<EvalValueTag>(d_value.index());
  }
  bool isNone() const { return getTag() == EvalValueTag::NONE; }

  /* Payload access; the tag must match. */
  bool getBool() const { return std::get<bool>(d_value); }
  const BitVector& getBitVector() const { return std::get<BitVector>(d_value); }
  const Rational& getRational() const { return std::get<Rational>(d_value); }
  const String& getString() const { return std::get<String>(d_value); }
  const UninterpretedSortValue& getSortValue() const
  {
    return std::get<UninterpretedSortValue>(d_value);
  }

  /**
   * The constant term of this value at the given type: a rational becomes a
   * CONST_INTEGER at the integer type and a CONST_RATIONAL otherwise. The
   * null term for NONE.
   */
  Node toConstant(const TypeNode& type) const;

 private:
  /** The alternatives are in the order of EvalValueTag. */
  std::variant<bool, BitVector, Rational, String, UninterpretedSortValue,
               std::monostate>
      d_value;
};

class Evaluator
{
 public:
  /**
   * rewriter may be null (then eval gives constants or null). The alphabet
   * cardinality bounds the code points that str.from_code accepts.
   */
  Evaluator(Rewriter* rewriter, uint32_t alphabetCard = 196608);

  /**
   * The value of n with args[i] replaced by vals[i] (the first occurrence of
   * a variable in args counts; only variables are looked up). See the class
   * comment for the result.
   */
  Node eval(TNode n, const std::vector<Node>& args,
            const std::vector<Node>& vals) const;
  /**
   * As above; visited maps subterms of n to terms whose evaluation stands for
   * them (the walk does not look inside a mapped subterm).
   */
  Node eval(TNode n, const std::vector<Node>& args,
            const std::vector<Node>& vals,
            const std::unordered_map<Node, Node>& visited) const;

 private:
  using ValueCache = std::unordered_map<TNode, EvalValue>;
  using NodeCache = std::unordered_map<TNode, Node>;
  /** The terms whose node form is a rebuild not yet rewritten, with the
   * number of such terms in it (saturating): the cost of rewriting it. */
  using DeferredCache = std::unordered_map<TNode, uint64_t>;

  /**
   * The working state of one walk. Invariant: when a term is processed, its
   * children (and its operator when that is not a constant) have value-cache
   * entries, and every NONE entry has a node-cache entry; a NONE entry that
   * is deferred may still turn into a value when its node form is
   * rewritten.
   */
  struct Walk
  {
    const std::vector<Node>& args;
    const std::vector<Node>& vals;
    NodeCache& nodes;
    ValueCache& values;
    DeferredCache& deferred;
    /** What rewrites of put-off terms asked for by parents may still cost:
     * a constant to start with and a little for every term processed, so
     * that these rewrites cost at most a constant per term in all. */
    uint64_t credit;
    /** The value of child i of a term whose children all have values. */
    const EvalValue& arg(TNode v, size_t i) const { return values.at(v[i]); }
    /** Whether every child of v has the given tag. */
    bool allArgs(TNode v, EvalValueTag tag) const;
  };

  /* The walk and the generic steps, in evaluator.cpp. */

  /** The value of n, filling the caches; an iterative post-order walk. n
   * itself is never left deferred. */
  EvalValue evaluateTerm(TNode n, const std::vector<Node>& args,
                         const std::vector<Node>& vals, NodeCache& nodes,
                         ValueCache& values, DeferredCache& deferred) const;
  /** The size of the terms without value below t, as far as a rewrite of
   * t's rebuilt form would go over them (saturating). */
  uint64_t rewriteCost(TNode t, const Walk& w) const;
  /**
   * Whether every input of t (children, and the operator when it is not a
   * constant) has a value, rewriting deferred inputs, cheapest first, until
   * one turns out to have none or the credit does not cover the next.
   */
  bool inputsHaveValues(TNode t, Walk& w) const;
  /** Rewrites the deferred node form of t and settles t with it. */
  void force(TNode t, Walk& w) const;
  /** Gives t the value of the term v that stands for it: a value term goes
   * through the rules, another term becomes t's node form. */
  void settle(TNode t, TNode v, Walk& w) const;
  /** t with its children replaced by their constants or node forms. */
  Node rebuild(TNode t, const ValueCache& values, const NodeCache& nodes) const;
  /** Gives t the value NONE with a node form (its rebuild, or v). */
  void markUnevaluated(TNode t, TNode v, Walk& w, bool needsRebuild) const;
  /** The rewritten form of n when there is a rewriter, else n. */
  Node rewrite(TNode n) const;
  /** Runs the rule of v's kind for t; false when the kind has none. */
  bool applyRule(TNode t, TNode v, Walk& w) const;
  /** The rule of APPLY_UF: applications of function constants. */
  void evalApplyUf(TNode t, Walk& w) const;
  /** Whether the values of v's children fit the signature of a rule (see
   * evaluator_rules.def). */
  static bool fitsSignature(TNode v, const Walk& w, const char* signature);

  /* The rules of the kinds by group (evaluator_rules.def lists which kind
   * has which): the value of v from the values of its children, which fit
   * the kind's signature; nothing when v has no value (a division by zero,
   * an ill-typed operand). */
  using Value = std::optional<EvalValue>;

  /* Constants, Boolean connectives, equality and arithmetic, in
   * evaluator_arith.cpp. */
  Value evalConstant(TNode v, const Walk& w) const;
  Value evalBoolean(TNode v, const Walk& w) const;
  Value evalIte(TNode v, const Walk& w) const;
  Value evalEqual(TNode v, const Walk& w) const;
  Value evalArithFold(TNode v, const Walk& w) const;
  Value evalArithUnary(TNode v, const Walk& w) const;
  Value evalArithBinary(TNode v, const Walk& w) const;
  Value evalDivision(TNode v, const Walk& w) const;

  /* Bit-vectors, in evaluator_bv.cpp. */
  Value evalBvSize(TNode v, const Walk& w) const;
  Value evalIntToBv(TNode v, const Walk& w) const;
  Value evalBvFold(TNode v, const Walk& w) const;
  Value evalBvUnary(TNode v, const Walk& w) const;
  Value evalBvBinary(TNode v, const Walk& w) const;
  Value evalBvCompare(TNode v, const Walk& w) const;

  /* Strings, in evaluator_strings.cpp. */
  Value evalStringBuild(TNode v, const Walk& w) const;
  Value evalStringQuery(TNode v, const Walk& w) const;
  Value evalStringPosition(TNode v, const Walk& w) const;
  Value evalStringReplace(TNode v, const Walk& w) const;
  Value evalStringConversion(TNode v, const Walk& w) const;

  /** A rule: the signature of the children and the function. */
  struct Rule
  {
    const char* d_signature = nullptr;
    Value (Evaluator::*d_fn)(TNode, const Walk&) const = nullptr;
  };
  /** The rules by kind, from evaluator_rules.def. */
  static const std::vector<Rule>& rules();

  /** The largest rewrite cost of a rebuilt term rewritten at once. */
  static constexpr uint64_t kEagerRewriteCost = 64;
  /** The credit for rewrites of put-off terms that each term brings. */
  static constexpr uint64_t kCreditPerTerm = 2;

  /** Not owned; may be null. */
  Rewriter* d_rr;
  /** The number of code points str.from_code accepts. */
  uint32_t d_alphaCard;
};

}  // namespace quzo::internal::theory

#endif
