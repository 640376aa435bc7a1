/*
 * A partial model and constraint database on a solver environment with the
 * arithmetic rewriter, driven without the private linear solver: a
 * recording receiver stands in for it (conflicts raised by the database and
 * the congruence manager, literal set-up), and a counting callback computes
 * delta. Atoms are set up as the solver would: the variable part of a
 * normal-form comparison gets an arithmetic variable, then the literal is
 * registered.
 */
#ifndef QUZO__TEST__UNIT__THEORY__ARITH__LINEAR_TEST_FIXTURE_H
#define QUZO__TEST__UNIT__THEORY__ARITH__LINEAR_TEST_FIXTURE_H

#include <memory>
#include <utility>
#include <vector>

#include "theory/arith/arith_test_env.h"
#include "theory/arith/linear/callbacks.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/arith/linear/partial_model.h"

namespace quzo::internal::theory::arith::linear
{

/** The stand-in of the private solver for the conflict handles. */
struct RecordingSolver
{
  void queueConflict(ConstraintCP c, InferenceId id)
  {
    d_conflicts.emplace_back(c, id);
  }
  void setBlackBoxConflict(Node conf, std::shared_ptr<ProofNode> pf)
  {
    d_blackBox.push_back(conf);
    d_blackBoxProofs.push_back(pf);
  }
  std::vector<std::pair<ConstraintCP, InferenceId>> d_conflicts;
  std::vector<Node> d_blackBox;
  std::vector<std::shared_ptr<ProofNode>> d_blackBoxProofs;
};

/** Returns 1/10 and counts its calls. */
class CountingDelta : public RationalCallBack
{
 public:
  Rational operator()() const override
  {
    ++d_calls;
    return Rational(1, 10);
  }
  mutable int d_calls = 0;
};

/** The model, the database and the stand-ins, on one environment. */
class LinearCore
{
 public:
  explicit LinearCore(Env& env)
      : d_env(env),
        d_db(env, d_vars, ConflictRaiser(&d_solver), nullptr),
        d_vars(env.getContext(), d_delta)
  {
  }
  explicit LinearCore(ArithTestEnv& e) : LinearCore(e.d_env) {}

  context::Context* sat() { return d_env.getContext(); }
  context::Context* user() { return d_env.getUserContext(); }

  /** The variable of a term, made (with its constraint map) when new. */
  ArithVar varOf(Node t)
  {
    if (d_vars.hasArithVar(t)) return d_vars.asArithVar(t);
    bool aux = !Variable::isNormalVariable(t) && t.getKind() != kind::TO_REAL;
    ArithVar x = d_vars.allocate(t, aux);
    d_db.addVariable(x);
    return x;
  }
  /** Sets up the atom of a normal-form literal and registers it. */
  ConstraintP setup(Node lit)
  {
    if (ConstraintP c = d_db.lookup(lit)) return c;
    Node atom = lit.getKind() == kind::NOT ? Node(lit[0]) : lit;
    varOf(Comparison(atom).normalizedVariablePart().getNode());
    return d_db.addLiteral(lit);
  }
  /** Rewrites an atom or literal, then sets it up. */
  ConstraintP setupRewritten(Node lit)
  {
    return setup(d_env.getRewriter()->rewrite(lit));
  }
  /** Asserts a constraint with a literal as an assumption witnessed by its
   * literal. */
  void assume(ConstraintP c)
  {
    c->setAssumption();
    c->setAssertedToTheTheory(c->getLiteral());
  }

  Env& d_env;
  RecordingSolver d_solver;
  CountingDelta d_delta;
  // Declared before the model, so it is destroyed after it: the model's
  // undo entries may name its constraints.
  ConstraintDatabase d_db;
  ArithVariables d_vars;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
