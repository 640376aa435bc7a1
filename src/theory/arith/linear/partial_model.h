/*
 * ArithVariables: the partial model of the linear solver. For every
 * arithmetic variable (an ArithVar) it holds the term the variable stands
 * for, its type, its current value (a DeltaRational), the lower and upper
 * bound constraints in force, and the comparisons of the value with those
 * bounds, cached so that the at-bound and within-bounds tests need no
 * rational arithmetic.
 *
 * Only the bound constraints follow the context: every bound change pushes
 * an undo entry (the variable and its previous bound) on a context-dependent
 * history, and a pop restores the previous bounds through the histories'
 * clean-up. Values, safe values, the bounds queue and the delta cache are
 * plain state that the owner manages:
 *  - the safe assignment of a variable is its value before its first change
 *    since the last commit or revert, so that a run of changes can be
 *    committed or reverted as a whole;
 *  - while queueing is on, the bounds queue records for each variable the
 *    BoundsInfo it had before its first at-bound or has-bound change since
 *    the last drain; the linear equality module reads it to bring its
 *    per-row counts up to date;
 *  - delta is computed on demand through a callback and cached until a
 *    change of a value or a bound may have invalidated it.
 *
 * Ids are handed out densely from 0. A released id is reused only once no
 * undo entry names it any more (after the pops that undo its bound
 * changes); until then a new term gets another id.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__PARTIAL_MODEL_H
#define QUZO__THEORY__ARITH__LINEAR__PARTIAL_MODEL_H

#include <cstdint>
#include <iosfwd>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/cdlist.h"
#include "expr/node.h"
#include "theory/arith/delta_rational.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/bound_counts.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/dense_map.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith::linear
{

/** The type of a variable; the integer tests compare with REAL. */
enum class ArithType : uint32_t
{
  UNSET = 0,
  REAL = 1,
  INTEGER = 2,
};

/** Called by processBoundsQueue with a variable and the BoundsInfo it had
 * before its first queued change. */
class BoundUpdateCallback
{
 public:
  virtual ~BoundUpdateCallback() = default;
  virtual void operator()(ArithVar v, const BoundsInfo& previous) = 0;
};

class ArithVariables
{
 public:
  /**
   * @param c the context of the bound histories (the SAT context)
   * @param deltaComputation computes a fresh delta; kept by reference
   */
  ArithVariables(context::Context* c, RationalCallBack& deltaComputation);
  ~ArithVariables();
  ArithVariables(const ArithVariables&) = delete;
  ArithVariables& operator=(const ArithVariables&) = delete;

  /* Terms and ids. */

  /** The number of ids ever handed out fresh (also the next fresh id). */
  ArithVar getNumberOfVariables() const { return d_numberOfVariables; }
  bool isInRange(ArithVar x) const { return x < d_numberOfVariables; }
  /** True for every id ever handed out, released ones included. */
  bool hasNode(ArithVar x) const { return d_vars.isKey(x); }
  bool hasArithVar(TNode n) const { return d_nodeToArithVar.count(n) != 0; }
  /** The id of a registered term. */
  ArithVar asArithVar(TNode n) const;
  /** The term of x; null for a released id. */
  Node asNode(ArithVar x) const { return d_vars[x].d_node; }

  /** A fresh or reclaimed id with a default record. */
  ArithVar allocateVariable();
  /** allocateVariable, then initialize. */
  ArithVar allocate(Node n, bool auxiliary = false);
  /** Makes x stand for n. */
  void initialize(ArithVar x, Node n, bool auxiliary);
  /** Releases a live id; it is reused once no undo entry names it. */
  void releaseArithVar(ArithVar x);
  /** Moves to the pool the released ids without undo entries. */
  void reclaimReleasedVariables();
  bool canBeReclaimed(ArithVar x) const
  {
    return d_vars[x].d_boundUndoCount == 0;
  }

  /** Iterates over the live ids in increasing order. */
  class var_iterator
  {
   public:
    var_iterator() = default;
    ArithVar operator*() const { return *d_pos; }
    var_iterator& operator++();
    bool operator==(const var_iterator& o) const { return d_pos == o.d_pos; }
    bool operator!=(const var_iterator& o) const { return d_pos != o.d_pos; }

   private:
    friend class ArithVariables;
    var_iterator(const ArithVariables* m, std::vector<uint32_t>::const_iterator p)
        : d_model(m), d_pos(p)
    {
    }
    /** Skips records that are not live. */
    void skipReleased();
    const ArithVariables* d_model = nullptr;
    std::vector<uint32_t>::const_iterator d_pos;
  };
  var_iterator varBegin() const;
  var_iterator varEnd() const;

  bool isInteger(ArithVar x) const
  {
    return d_vars[x].d_type == ArithType::INTEGER;
  }
  bool isAuxiliary(ArithVar x) const { return d_vars[x].d_auxiliary; }
  bool isIntegerInput(ArithVar x) const
  {
    return isInteger(x) && !isAuxiliary(x);
  }

  /* Assignments and delta. */

  const DeltaRational& getAssignment(ArithVar x) const
  {
    return d_vars[x].d_assignment;
  }
  /** The safe value when safe is set and x has one, else the current. */
  const DeltaRational& getAssignment(ArithVar x, bool safe) const;
  const DeltaRational& getSafeAssignment(ArithVar x) const
  {
    return getAssignment(x, true);
  }
  /** The assignment is an integer (k = 0 and c integral). */
  bool integralAssignment(ArithVar x) const
  {
    return getAssignment(x).isIntegral();
  }
  /** Sets the value, recording the old one as safe when none is. */
  void setAssignment(ArithVar x, const DeltaRational& r);
  /** Sets the value and the safe value (forgotten when equal to it). */
  void setAssignment(ArithVar x, const DeltaRational& safe,
                     const DeltaRational& r);
  /** Restores every safe value and forgets them. */
  void revertAssignmentChanges();
  /** Forgets the safe values; the current ones stand. */
  void commitAssignmentChanges();

  /** The cached delta, recomputed first when not safe. */
  const Rational& getDelta();
  void invalidateDelta() { d_deltaIsSafe = false; }
  void setDelta(const Rational& d);

  /* Bounds. */

  /** Makes c (not null) the lower bound of its variable, undoable. */
  void setLowerBoundConstraint(ConstraintP c);
  void setUpperBoundConstraint(ConstraintP c);
  ConstraintP getLowerBoundConstraint(ArithVar x) const
  {
    return d_vars[x].d_lb;
  }
  ConstraintP getUpperBoundConstraint(ArithVar x) const
  {
    return d_vars[x].d_ub;
  }
  bool hasLowerBound(ArithVar x) const { return d_vars[x].d_lb != nullptr; }
  bool hasUpperBound(ArithVar x) const { return d_vars[x].d_ub != nullptr; }
  bool hasEitherBound(ArithVar x) const
  {
    return hasLowerBound(x) || hasUpperBound(x);
  }
  /** The value of the lower (upper) bound, which must exist. */
  const DeltaRational& getLowerBound(ArithVar x) const;
  const DeltaRational& getUpperBound(ArithVar x) const;
  /** Both bounds exist with equal values. */
  bool boundsAreEqual(ArithVar x) const;
  /**
   * Why x is fixed (both bounds must exist): (lower, null) when the lower
   * bound is an equality, else (upper, null) when the upper one is, else
   * (lower, upper).
   */
  std::pair<ConstraintP, ConstraintP> explainEqualBounds(ArithVar x) const;
  /** v compared with the lower bound; +1 without one. */
  int cmpToLowerBound(ArithVar x, const DeltaRational& v) const;
  /** v compared with the upper bound; -1 without one. */
  int cmpToUpperBound(ArithVar x, const DeltaRational& v) const;
  bool equalsLowerBound(ArithVar x, const DeltaRational& v) const;
  bool equalsUpperBound(ArithVar x, const DeltaRational& v) const;
  bool strictlyAboveLowerBound(ArithVar x) const
  {
    return d_vars[x].d_cmpAssignmentLowerBound > 0;
  }
  bool strictlyBelowUpperBound(ArithVar x) const
  {
    return d_vars[x].d_cmpAssignmentUpperBound < 0;
  }
  /** The cached comparisons of the assignment with the bounds. */
  int cmpAssignmentLowerBound(ArithVar x) const
  {
    return d_vars[x].d_cmpAssignmentLowerBound;
  }
  int cmpAssignmentUpperBound(ArithVar x) const
  {
    return d_vars[x].d_cmpAssignmentUpperBound;
  }
  bool assignmentIsConsistent(ArithVar x) const
  {
    return d_vars[x].d_cmpAssignmentLowerBound >= 0 &&
           d_vars[x].d_cmpAssignmentUpperBound <= 0;
  }
  /** The bound exists and its value is (0, 0). */
  bool lowerBoundIsZero(ArithVar x) const;
  bool upperBoundIsZero(ArithVar x) const;

  /* Bounds queue and counts. */

  BoundCounts atBoundCounts(ArithVar x) const
  {
    return d_vars[x].atBoundCounts();
  }
  BoundCounts hasBoundCounts(ArithVar x) const
  {
    return d_vars[x].hasBoundCounts();
  }
  /** The queued BoundsInfo when preferQueued and x is queued, else the
   * current one. */
  BoundsInfo boundsInfo(ArithVar x, bool preferQueued = false) const;
  /** Records previous for x unless queueing is off or x is queued. */
  void addToBoundQueue(ArithVar x, const BoundsInfo& previous);
  bool boundsQueueEmpty() const { return d_boundsQueue.empty(); }
  /** Drains the queue from its back, calling cb for each variable whose
   * BoundsInfo differs from the queued one. */
  void processBoundsQueue(BoundUpdateCallback& cb);
  void startQueueingBoundCounts() { d_queueingBoundsInfo = true; }
  void stopQueueingBoundCounts() { d_queueingBoundsInfo = false; }

  /* Printing. */

  /** One line: "model<x>: <term> <value> <lb...> <ub...>". */
  void printModel(ArithVar x, std::ostream& out) const;
  /** printModel into the null stream. */
  void printModel(ArithVar x) const;
  /** Every live variable between a header and a footer line. */
  void printEntireModel(std::ostream& out) const;

 private:
  /** The record of one variable. */
  class VarInfo
  {
   public:
    VarInfo() = default;
    bool initialized() const { return d_var != ARITHVAR_SENTINEL; }
    void initialize(ArithVar x, Node n, bool auxiliary);
    void uninitialize();
    /** Stores r and recomputes the comparisons; true when the at-bound
     * counts changed, with the BoundsInfo from before in previous. */
    bool setAssignment(const DeltaRational& r, BoundsInfo& previous);
    /** Stores c (may be null) as the upper (or lower) bound; true when
     * the bounds information changed, with the one from before in
     * previous. */
    bool setBound(bool upper, ConstraintP c, BoundsInfo& previous);
    BoundCounts atBoundCounts() const
    {
      return BoundCounts(d_cmpAssignmentLowerBound == 0 ? 1 : 0,
                         d_cmpAssignmentUpperBound == 0 ? 1 : 0);
    }
    BoundCounts hasBoundCounts() const
    {
      return BoundCounts(d_lb != nullptr ? 1 : 0, d_ub != nullptr ? 1 : 0);
    }
    BoundsInfo boundsInfo() const
    {
      return BoundsInfo(atBoundCounts(), hasBoundCounts());
    }

    ArithVar d_var = ARITHVAR_SENTINEL;
    DeltaRational d_assignment;
    ConstraintP d_lb = nullptr;
    ConstraintP d_ub = nullptr;
    /** The assignment compared with the lower bound; +1 without one. */
    int d_cmpAssignmentLowerBound = 1;
    /** The assignment compared with the upper bound; -1 without one. */
    int d_cmpAssignmentUpperBound = -1;
    /** The undo-history entries that name this id. */
    uint32_t d_boundUndoCount = 0;
    ArithType d_type = ArithType::UNSET;
    Node d_node;
    bool d_auxiliary = false;
  };

  using UndoEntry = std::pair<ArithVar, ConstraintP>;
  struct LowerBoundCleanUp
  {
    ArithVariables* d_model;
    void operator()(UndoEntry& e) const { d_model->popBound(false, e); }
  };
  struct UpperBoundCleanUp
  {
    ArithVariables* d_model;
    void operator()(UndoEntry& e) const { d_model->popBound(true, e); }
  };

  /** Makes c the upper (or lower) bound of its variable, undoably. */
  void setBoundConstraint(bool upper, ConstraintP c);
  /** Undoes one upper (or lower) bound change. */
  void popBound(bool upper, UndoEntry& e);

  DenseMap<VarInfo> d_vars;
  DenseMap<DeltaRational> d_safeAssignment;
  ArithVar d_numberOfVariables = 0;
  /** Released ids ready for reuse, last in first out. */
  std::vector<ArithVar> d_pool;
  /** Released ids that undo entries still name. */
  std::vector<ArithVar> d_released;
  std::unordered_map<Node, ArithVar> d_nodeToArithVar;
  DenseMap<BoundsInfo> d_boundsQueue;
  bool d_queueingBoundsInfo = true;
  /** Set while the destructor runs: the undo entries dropped then only
   * lower the undo counts (the constraints they name may be gone already).
   * Declared before the histories, so it outlives them. */
  bool d_destroying = false;
  context::CDList<UndoEntry, LowerBoundCleanUp> d_lowerBoundUndoHistory;
  context::CDList<UndoEntry, UpperBoundCleanUp> d_upperBoundUndoHistory;
  bool d_deltaIsSafe = false;
  Rational d_delta;
  RationalCallBack& d_deltaComputation;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
