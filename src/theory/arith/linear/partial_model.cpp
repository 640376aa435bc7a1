/* The partial model of the linear solver. */
#include "theory/arith/linear/partial_model.h"

#include <ostream>

#include "expr/type_node.h"
#include "support/check.h"
#include "support/output.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/normal_form.h"

namespace quzo::internal::theory::arith::linear
{

/* Records. */

void ArithVariables::VarInfo::initialize(ArithVar x, Node n, bool auxiliary)
{
  d_var = x;
  d_node = n;
  d_auxiliary = auxiliary;
  if (!auxiliary)
  {
    d_type = n.getType().isInteger() ? ArithType::INTEGER : ArithType::REAL;
    return;
  }
  // An auxiliary variable stands for a polynomial: integer when every
  // coefficient and every variable of it is.
  d_type = Polynomial(n).isIntegral() ? ArithType::INTEGER : ArithType::REAL;
}

void ArithVariables::VarInfo::uninitialize()
{
  d_var = ARITHVAR_SENTINEL;
  d_node = Node::null();
}

bool ArithVariables::VarInfo::setAssignment(const DeltaRational& r,
                                            BoundsInfo& previous)
{
  BoundsInfo before = boundsInfo();
  d_assignment = r;
  d_cmpAssignmentLowerBound = d_lb == nullptr ? 1 : r.cmp(d_lb->getValue());
  d_cmpAssignmentUpperBound = d_ub == nullptr ? -1 : r.cmp(d_ub->getValue());
  if (before == boundsInfo()) return false;
  previous = before;
  return true;
}

bool ArithVariables::VarInfo::setBound(bool upper, ConstraintP c,
                                       BoundsInfo& previous)
{
  ConstraintP& bound = upper ? d_ub : d_lb;
  int& cmp = upper ? d_cmpAssignmentUpperBound : d_cmpAssignmentLowerBound;
  int oldCmp = cmp;
  bool hadBound = bound != nullptr;
  int newCmp = c != nullptr ? d_assignment.cmp(c->getValue()) : upper ? -1 : 1;
  // A change of the at-bound or has-bound status of this side.
  bool changed =
      c == nullptr
          ? hadBound || oldCmp == 0
          : !(hadBound && (newCmp == oldCmp || (newCmp != 0 && oldCmp != 0)));
  if (changed) previous = boundsInfo();
  bound = c;
  cmp = newCmp;
  return changed;
}

/* The model. */

ArithVariables::ArithVariables(context::Context* c,
                               RationalCallBack& deltaComputation)
    : d_lowerBoundUndoHistory(c, true, LowerBoundCleanUp{this}),
      d_upperBoundUndoHistory(c, true, UpperBoundCleanUp{this}),
      d_delta(-1),
      d_deltaComputation(deltaComputation)
{
}

ArithVariables::~ArithVariables() { d_destroying = true; }

ArithVar ArithVariables::asArithVar(TNode n) const
{
  auto it = d_nodeToArithVar.find(n);
  AlwaysAssert(it != d_nodeToArithVar.end())
      << "the term " << n << " has no arithmetic variable";
  return it->second;
}

ArithVar ArithVariables::allocateVariable()
{
  if (d_pool.empty()) reclaimReleasedVariables();
  ArithVar x;
  if (d_pool.empty())
  {
    x = d_numberOfVariables++;
  }
  else
  {
    x = d_pool.back();
    d_pool.pop_back();
  }
  d_vars.set(x, VarInfo());
  return x;
}

ArithVar ArithVariables::allocate(Node n, bool auxiliary)
{
  ArithVar x = allocateVariable();
  initialize(x, n, auxiliary);
  return x;
}

void ArithVariables::initialize(ArithVar x, Node n, bool auxiliary)
{
  d_vars.get(x).initialize(x, n, auxiliary);
  d_nodeToArithVar[n] = x;
}

void ArithVariables::releaseArithVar(ArithVar x)
{
  VarInfo& vi = d_vars.get(x);
  Assert(vi.initialized()) << "releasing the free variable " << x;
  d_nodeToArithVar.erase(vi.d_node);
  vi.uninitialize();
  if (d_safeAssignment.isKey(x)) d_safeAssignment.remove(x);
  if (vi.d_boundUndoCount != 0)
  {
    d_released.push_back(x);
  }
  else
  {
    d_pool.push_back(x);
  }
}

void ArithVariables::reclaimReleasedVariables()
{
  size_t kept = 0;
  for (ArithVar x : d_released)
  {
    if (canBeReclaimed(x))
    {
      d_pool.push_back(x);
    }
    else
    {
      d_released[kept++] = x;
    }
  }
  d_released.resize(kept);
}

ArithVariables::var_iterator& ArithVariables::var_iterator::operator++()
{
  ++d_pos;
  skipReleased();
  return *this;
}

void ArithVariables::var_iterator::skipReleased()
{
  while (d_pos != d_model->d_vars.end() &&
         !d_model->d_vars[*d_pos].initialized())
  {
    ++d_pos;
  }
}

ArithVariables::var_iterator ArithVariables::varBegin() const
{
  var_iterator it(this, d_vars.begin());
  it.skipReleased();
  return it;
}

ArithVariables::var_iterator ArithVariables::varEnd() const
{
  return var_iterator(this, d_vars.end());
}

const DeltaRational& ArithVariables::getAssignment(ArithVar x, bool safe) const
{
  if (safe && d_safeAssignment.isKey(x)) return d_safeAssignment[x];
  return d_vars[x].d_assignment;
}

void ArithVariables::setAssignment(ArithVar x, const DeltaRational& r)
{
  VarInfo& vi = d_vars.get(x);
  if (!d_safeAssignment.isKey(x)) d_safeAssignment.set(x, vi.d_assignment);
  invalidateDelta();
  BoundsInfo previous;
  if (vi.setAssignment(r, previous)) addToBoundQueue(x, previous);
}

void ArithVariables::setAssignment(ArithVar x, const DeltaRational& safe,
                                   const DeltaRational& r)
{
  if (safe == r)
  {
    if (d_safeAssignment.isKey(x)) d_safeAssignment.remove(x);
  }
  else
  {
    d_safeAssignment.set(x, safe);
  }
  invalidateDelta();
  BoundsInfo previous;
  if (d_vars.get(x).setAssignment(r, previous)) addToBoundQueue(x, previous);
}

void ArithVariables::revertAssignmentChanges()
{
  if (!d_safeAssignment.empty()) invalidateDelta();
  while (!d_safeAssignment.empty())
  {
    ArithVar x = d_safeAssignment.back();
    BoundsInfo previous;
    if (d_vars.get(x).setAssignment(d_safeAssignment[x], previous))
    {
      addToBoundQueue(x, previous);
    }
    d_safeAssignment.popBack();
  }
}

void ArithVariables::commitAssignmentChanges()
{
  while (!d_safeAssignment.empty()) d_safeAssignment.popBack();
}

const Rational& ArithVariables::getDelta()
{
  if (!d_deltaIsSafe)
  {
    d_delta = d_deltaComputation();
    d_deltaIsSafe = true;
  }
  return d_delta;
}

void ArithVariables::setDelta(const Rational& d)
{
  d_delta = d;
  d_deltaIsSafe = true;
}

void ArithVariables::setLowerBoundConstraint(ConstraintP c)
{
  setBoundConstraint(false, c);
}

void ArithVariables::setUpperBoundConstraint(ConstraintP c)
{
  setBoundConstraint(true, c);
}

void ArithVariables::setBoundConstraint(bool upper, ConstraintP c)
{
  AlwaysAssert(c != nullptr) << "a null bound";
  ArithVar x = c->getVariable();
  VarInfo& vi = d_vars.get(x);
  invalidateDelta();
  ++vi.d_boundUndoCount;
  if (upper)
  {
    d_upperBoundUndoHistory.push_back(UndoEntry(vi.d_var, vi.d_ub));
  }
  else
  {
    d_lowerBoundUndoHistory.push_back(UndoEntry(vi.d_var, vi.d_lb));
  }
  BoundsInfo previous;
  if (vi.setBound(upper, c, previous)) addToBoundQueue(x, previous);
}

void ArithVariables::popBound(bool upper, UndoEntry& e)
{
  // The entry holds the id taken when it was pushed, which stays valid
  // when the variable is released meanwhile (its record is kept).
  VarInfo& vi = d_vars.get(e.first);
  if (!d_destroying)
  {
    BoundsInfo previous;
    if (vi.setBound(upper, e.second, previous))
    {
      addToBoundQueue(e.first, previous);
    }
  }
  --vi.d_boundUndoCount;
}

const DeltaRational& ArithVariables::getLowerBound(ArithVar x) const
{
  ConstraintP c = d_vars[x].d_lb;
  AlwaysAssert(c != nullptr) << "variable " << x << " has no lower bound";
  return c->getValue();
}

const DeltaRational& ArithVariables::getUpperBound(ArithVar x) const
{
  ConstraintP c = d_vars[x].d_ub;
  AlwaysAssert(c != nullptr) << "variable " << x << " has no upper bound";
  return c->getValue();
}

bool ArithVariables::boundsAreEqual(ArithVar x) const
{
  const VarInfo& vi = d_vars[x];
  return vi.d_lb != nullptr && vi.d_ub != nullptr &&
         vi.d_lb->getValue() == vi.d_ub->getValue();
}

std::pair<ConstraintP, ConstraintP> ArithVariables::explainEqualBounds(
    ArithVar x) const
{
  const VarInfo& vi = d_vars[x];
  AlwaysAssert(vi.d_lb != nullptr && vi.d_ub != nullptr)
      << "variable " << x << " lacks a bound";
  if (vi.d_lb->isEquality()) return {vi.d_lb, nullptr};
  if (vi.d_ub->isEquality()) return {vi.d_ub, nullptr};
  return {vi.d_lb, vi.d_ub};
}

int ArithVariables::cmpToLowerBound(ArithVar x, const DeltaRational& v) const
{
  ConstraintP c = d_vars[x].d_lb;
  return c == nullptr ? 1 : v.cmp(c->getValue());
}

int ArithVariables::cmpToUpperBound(ArithVar x, const DeltaRational& v) const
{
  ConstraintP c = d_vars[x].d_ub;
  return c == nullptr ? -1 : v.cmp(c->getValue());
}

bool ArithVariables::equalsLowerBound(ArithVar x, const DeltaRational& v) const
{
  ConstraintP c = d_vars[x].d_lb;
  return c != nullptr && c->getValue() == v;
}

bool ArithVariables::equalsUpperBound(ArithVar x, const DeltaRational& v) const
{
  ConstraintP c = d_vars[x].d_ub;
  return c != nullptr && c->getValue() == v;
}

bool ArithVariables::lowerBoundIsZero(ArithVar x) const
{
  return equalsLowerBound(x, DeltaRational());
}

bool ArithVariables::upperBoundIsZero(ArithVar x) const
{
  return equalsUpperBound(x, DeltaRational());
}

BoundsInfo ArithVariables::boundsInfo(ArithVar x, bool preferQueued) const
{
  if (preferQueued && d_boundsQueue.isKey(x)) return d_boundsQueue[x];
  return d_vars[x].boundsInfo();
}

void ArithVariables::addToBoundQueue(ArithVar x, const BoundsInfo& previous)
{
  if (d_queueingBoundsInfo && !d_boundsQueue.isKey(x))
  {
    d_boundsQueue.set(x, previous);
  }
}

void ArithVariables::processBoundsQueue(BoundUpdateCallback& cb)
{
  while (!d_boundsQueue.empty())
  {
    ArithVar x = d_boundsQueue.back();
    BoundsInfo prev = d_boundsQueue[x];
    d_boundsQueue.popBack();
    if (prev != d_vars[x].boundsInfo()) cb(x, prev);
  }
}

void ArithVariables::printModel(ArithVar x, std::ostream& out) const
{
  const VarInfo& vi = d_vars[x];
  out << "model" << x << ": " << vi.d_node << " " << vi.d_assignment << " ";
  if (vi.d_lb != nullptr)
  {
    out << vi.d_lb->getValue() << " " << *vi.d_lb << " ";
  }
  else
  {
    out << "no lb ";
  }
  if (vi.d_ub != nullptr)
  {
    out << vi.d_ub->getValue() << " " << *vi.d_ub << " ";
  }
  else
  {
    out << "no ub ";
  }
  if (vi.d_type == ArithType::INTEGER && !vi.d_assignment.isIntegral())
  {
    out << "(not an integer)" << std::endl;
  }
  out << std::endl;
}

void ArithVariables::printModel(ArithVar x) const { printModel(x, null_os); }

void ArithVariables::printEntireModel(std::ostream& out) const
{
  out << "---Printing Model ---" << std::endl;
  for (var_iterator it = varBegin(), end = varEnd(); it != end; ++it)
  {
    printModel(*it, out);
  }
  out << "---Done Model ---" << std::endl;
}

}  // namespace quzo::internal::theory::arith::linear
