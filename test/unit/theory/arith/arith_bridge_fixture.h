/*
 * The arithmetic theory's pieces around its equality engine, on a theory
 * engine whose arithmetic theory is scripted: the arithmetic rewriter
 * registered, the theory state with a real "arith::ee" whose notifications
 * go to the equality solver, the arithmetic inference manager, branch and
 * bound, and the linear core with its congruence manager. The recording
 * stand-in of the private solver gets the manager's conflicts and sets up
 * the literals it is asked to.
 */
#ifndef QUZO__TEST__UNIT__THEORY__ARITH__ARITH_BRIDGE_FIXTURE_H
#define QUZO__TEST__UNIT__THEORY__ARITH__ARITH_BRIDGE_FIXTURE_H

#include <functional>
#include <memory>

#include "theory/arith/arith_rewriter.h"
#include "theory/arith/branch_and_bound.h"
#include "theory/arith/equality_solver.h"
#include "theory/arith/inference_manager.h"
#include "theory/arith/linear/congruence_manager.h"
#include "theory/arith/linear_test_fixture.h"
#include "theory/arith/operator_elim.h"
#include "theory/arith/pp_rewrite_eq.h"
#include "theory/engine_test_helper.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory::arith
{

/** Sets up the atom of a literal in the linear core. */
class SetupLiteral : public linear::TNodeCallBack
{
 public:
  explicit SetupLiteral(linear::LinearCore& core) : d_core(core) {}
  void operator()(TNode lit) override
  {
    ++d_calls;
    Node atom = lit.getKind() == kind::NOT ? Node(lit[0]) : Node(lit);
    linear::Comparison cmp(atom);
    Kind k = cmp.relationKind();
    if (k == kind::UNDEFINED_KIND || k == kind::CONST_BOOLEAN) return;
    if (!cmp.isNormalComparison()) return;
    d_core.setup(atom);
  }
  linear::LinearCore& d_core;
  int d_calls = 0;
};

class ArithBridge
{
 public:
  explicit ArithBridge(const std::function<void(Options&)>& setOptions = {},
                       const std::string& logic = "QF_UFLIRA")
      : d_h(logic, {THEORY_ARITH}, setOptions), d_nm(d_h.d_nm)
  {
    Env& env = d_h.env();
    d_opElim = std::make_unique<OperatorElim>(env);
    d_rewriter = std::make_unique<ArithRewriter>(
        d_nm, d_opElim.get(), env.getOptions().arith.arithExp);
    env.getRewriter()->registerTheoryRewriter(THEORY_ARITH, d_rewriter.get());
    d_h.finishInit();
    d_state = std::make_unique<TheoryState>(env, Valuation(&d_h.te()));
    d_im = std::make_unique<InferenceManager>(env, d_h.th(THEORY_ARITH),
                                              *d_state);
    d_es = std::make_unique<EqualitySolver>(env, *d_state, *d_im);
    EqEngineSetup setup;
    d_es->needsEqualityEngine(setup);
    d_ee = std::make_unique<eq::EqualityEngine>(
        env, env.getContext(), *setup.d_notify, setup.d_name,
        setup.d_constantsAreTriggers);
    d_state->attachEqualityEngine(d_ee.get());
    d_im->setEqualityEngine(d_ee.get());
    d_es->finishInit();
    d_ppre = std::make_unique<PreprocessRewriteEq>(env);
    d_bab = std::make_unique<BranchAndBound>(env, *d_state, *d_im, *d_ppre);
    d_core = std::make_unique<linear::LinearCore>(env);
    d_setup = std::make_unique<SetupLiteral>(*d_core);
    d_acm = std::make_unique<linear::ArithCongruenceManager>(
        env, d_core->d_db, *d_setup, d_core->d_vars,
        linear::EqualityEngineConflictRaiser(&d_core->d_solver));
    d_acm->finishInit(d_ee.get());
    TypeNode r = d_nm->realType();
    TypeNode i = d_nm->integerType();
    u = d_nm->mkVar("u", r, true);
    v = d_nm->mkVar("v", r, true);
    w = d_nm->mkVar("w", r, true);
    x = d_nm->mkVar("x", i, true);
    y = d_nm->mkVar("y", i, true);
  }
  ~ArithBridge()
  {
    d_acm.reset();
    d_setup.reset();
    d_core.reset();
    d_bab.reset();
    d_ppre.reset();
    d_ee.reset();
    d_es.reset();
    d_im.reset();
    d_state.reset();
  }

  Env& env() { return d_h.env(); }
  context::Context* sat() { return env().getContext(); }
  context::Context* user() { return env().getUserContext(); }
  Node rewrite(TNode n) { return env().getRewriter()->rewrite(n); }
  Node mk(Kind k, std::initializer_list<TNode> cs) { return d_nm->mkNode(k, cs); }
  Node ci(int64_t n) { return d_nm->mkConstInt(Rational(n)); }
  Node cr(int64_t n, int64_t d = 1)
  {
    return d_nm->mkConstReal(Rational(Integer(n), Integer(d)));
  }
  int64_t stat(const std::string& name) { return d_h.stat(name); }

  test::EngineHarness d_h;
  NodeManager* d_nm;
  std::unique_ptr<OperatorElim> d_opElim;
  std::unique_ptr<ArithRewriter> d_rewriter;
  std::unique_ptr<TheoryState> d_state;
  std::unique_ptr<InferenceManager> d_im;
  std::unique_ptr<EqualitySolver> d_es;
  std::unique_ptr<eq::EqualityEngine> d_ee;
  std::unique_ptr<PreprocessRewriteEq> d_ppre;
  std::unique_ptr<BranchAndBound> d_bab;
  std::unique_ptr<linear::LinearCore> d_core;
  std::unique_ptr<SetupLiteral> d_setup;
  std::unique_ptr<linear::ArithCongruenceManager> d_acm;
  Node u, v, w, x, y;
};

}  // namespace quzo::internal::theory::arith

#endif
