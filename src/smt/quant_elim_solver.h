/*
 * Quantifier elimination for one engine. It is not built yet: the engine
 * always makes this solver, which checks its argument and then refuses.
 */
#ifndef QUZO__SMT__QUANT_ELIM_SOLVER_H
#define QUZO__SMT__QUANT_ELIM_SOLVER_H

#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal::smt
{

class ContextManager;
class SmtSolver;

class QuantElimSolver : protected EnvObj
{
 public:
  QuantElimSolver(Env& env, SmtSolver& smt, ContextManager* ctx);
  ~QuantElimSolver() override;

  /**
   * @throws ModalException "Expecting a quantified formula as argument to
   *   get-qe." unless q is a FORALL or EXISTS; otherwise Exception:
   *   quantifier elimination is not available yet
   */
  Node getQuantifierElimination(Node q, bool doFull, bool isInternalSubsolver);

 private:
  SmtSolver& d_smt;
  ContextManager* d_ctx;
};

}  // namespace quzo::internal::smt

#endif
