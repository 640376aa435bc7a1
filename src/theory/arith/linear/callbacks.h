/*
 * The small interfaces and handles through which the components of the
 * linear solver (partial model, constraint database, congruence manager,
 * linear equality module, simplex procedures) reach back into the private
 * solver that owns them, without knowing its class.
 *
 * The abstract callbacks are implemented by the owner with one pointer back
 * to itself; a component keeps a reference to the implementation, which the
 * owner keeps alive. The conflict handles are values of one receiver pointer
 * and one forwarding function, made from any receiver with the operation the
 * handle forwards to, so that a component can be driven by the private
 * solver and by a test receiver alike.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__CALLBACKS_H
#define QUZO__THEORY__ARITH__LINEAR__CALLBACKS_H

#include <memory>

#include "expr/node.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/inference_id.h"
#include "util/rational.h"

namespace quzo::internal
{

class ProofNode;

namespace theory::arith::linear
{

/** Hands out and takes back temporary variables. */
class ArithVarMalloc
{
 public:
  virtual ~ArithVarMalloc() = default;
  virtual ArithVar request() = 0;
  virtual void release(ArithVar v) = 0;
};

/** Called with a literal (the congruence manager's literal set-up). */
class TNodeCallBack
{
 public:
  virtual ~TNodeCallBack() = default;
  virtual void operator()(TNode n) = 0;
};

/** Computes a rational (the partial model's value of delta). */
class RationalCallBack
{
 public:
  virtual ~RationalCallBack() = default;
  virtual Rational operator()() const = 0;
};

/** Called with a variable (basic variables whose value changed). */
class ArithVarCallBack
{
 public:
  virtual ~ArithVarCallBack() = default;
  virtual void operator()(ArithVar x) = 0;
};

/**
 * Reports a constraint in conflict (the constraint and its negation both
 * have a proof), with the inference that found it, to a receiver's
 * queueConflict(ConstraintCP, InferenceId).
 */
class ConflictRaiser
{
 public:
  template <class Receiver>
  explicit ConflictRaiser(Receiver* r)
      : d_receiver(r),
        d_forward([](void* o, ConstraintCP c, InferenceId id) {
          static_cast<Receiver*>(o)->queueConflict(c, id);
        })
  {
  }
  void raiseConflict(ConstraintCP c, InferenceId id) const
  {
    d_forward(d_receiver, c, id);
  }

 private:
  void* d_receiver;
  void (*d_forward)(void*, ConstraintCP, InferenceId);
};

/**
 * Reports a conflict found through the equality engine (a conjunction of
 * literals, with its proof or null) to a receiver's
 * setBlackBoxConflict(Node, std::shared_ptr<ProofNode>).
 */
class EqualityEngineConflictRaiser
{
 public:
  template <class Receiver>
  explicit EqualityEngineConflictRaiser(Receiver* r)
      : d_receiver(r),
        d_forward([](void* o, Node conf, std::shared_ptr<ProofNode> pf) {
          static_cast<Receiver*>(o)->setBlackBoxConflict(conf, pf);
        })
  {
  }
  void raiseEqualityEngineConflict(Node conf,
                                   std::shared_ptr<ProofNode> pf) const
  {
    d_forward(d_receiver, conf, pf);
  }

 private:
  void* d_receiver;
  void (*d_forward)(void*, Node, std::shared_ptr<ProofNode>);
};

}  // namespace theory::arith::linear
}  // namespace quzo::internal

#endif
