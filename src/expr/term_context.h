/*
 * Term contexts attach a small unsigned number, the context value, to every
 * position of a term, computed top-down: the root gets an initial value and
 * each child position a value computed from the parent term, the parent's
 * value and the child's index. Traversals that treat a subterm differently
 * depending on where it occurs (under a binder, under a negation, inside the
 * Boolean skeleton, below a kind of interest) carry the value with each term.
 *
 * The context of theory leaves, which asks the theory layer who owns a term,
 * lives in theory/theory_leaf_term_context.h.
 */
#ifndef QUZO__EXPR__TERM_CONTEXT_H
#define QUZO__EXPR__TERM_CONTEXT_H

#include <cstddef>
#include <cstdint>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/node_algorithm.h"

namespace quzo::internal
{

/** The interface of term contexts. Contexts hold no mutable state. */
class TermContext
{
 public:
  TermContext() {}
  virtual ~TermContext() {}
  /** The value of the root. */
  virtual uint32_t getInitialValue() const = 0;
  /** The value of child `index` of t, when t has the value tval. */
  virtual uint32_t getChildValue(TNode t, uint32_t tval,
                                 size_t index) const = 0;
  /** The value of the operator of t; by default the value of t itself. */
  virtual uint32_t getOperatorValue(TNode t, uint32_t tval) const;
};

/**
 * Whether a position is under a binder and whether it is a term position, for
 * the removal of term-level formulas. Value = inQuant + 2 * inTerm.
 */
class RtfTermContext : public TermContext
{
 public:
  RtfTermContext() {}
  /** 0: neither under a binder nor in a term position. */
  uint32_t getInitialValue() const override;
  uint32_t getChildValue(TNode t, uint32_t tval, size_t index) const override;
  static uint32_t makeValue(bool inQuant, bool inTerm);
  static void splitValue(uint32_t val, bool& inQuant, bool& inTerm);

  /**
   * Whether the children of t are in term positions: t is not owned by the
   * Boolean theory and is none of EQUAL, BITVECTOR_EAGER_ATOM, SEP_STAR,
   * SEP_WAND, SEP_LABEL.
   */
  static bool childrenAreTerms(TNode t);
};

/**
 * The polarity of a position: 0 none, 1 negative, 2 positive. The root is
 * positive.
 */
class PolarityTermContext : public TermContext
{
 public:
  PolarityTermContext() {}
  uint32_t getInitialValue() const override;
  uint32_t getChildValue(TNode t, uint32_t tval, size_t index) const override;
  static uint32_t makeValue(bool hasPolarity, bool polarity);
  static void splitValue(uint32_t val, bool& hasPolarity, bool& polarity);
};

/** 1 at positions under a binder, 0 elsewhere. */
class InQuantTermContext : public TermContext
{
 public:
  InQuantTermContext() {}
  uint32_t getInitialValue() const override;
  uint32_t getChildValue(TNode t, uint32_t tval, size_t index) const override;
  static uint32_t makeValue(bool inQuant);
  static bool isInQuantifier(uint32_t val);
};

/**
 * 0 in the Boolean skeleton (positions reached from the root through Boolean
 * connectives only), 1 below it.
 */
class BoolSkeletonTermContext : public TermContext
{
 public:
  BoolSkeletonTermContext() {}
  uint32_t getInitialValue() const override;
  uint32_t getChildValue(TNode t, uint32_t tval, size_t index) const override;
};

/** 1 at positions strictly below a term of the given kind, 0 elsewhere. */
class WithinKindTermContext : public TermContext
{
 public:
  WithinKindTermContext(Kind k) : d_kind(k) {}
  uint32_t getInitialValue() const override;
  uint32_t getChildValue(TNode t, uint32_t tval, size_t index) const override;

 private:
  Kind d_kind;
};

}  // namespace quzo::internal

#endif
