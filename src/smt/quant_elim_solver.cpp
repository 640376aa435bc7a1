/* Quantifier elimination's stand-in: checks the argument, then refuses. */
#include "smt/quant_elim_solver.h"

#include "support/exception.h"

namespace quzo::internal::smt
{

QuantElimSolver::QuantElimSolver(Env& env, SmtSolver& smt, ContextManager* ctx)
    : EnvObj(env), d_smt(smt), d_ctx(ctx)
{
}

QuantElimSolver::~QuantElimSolver() {}

Node QuantElimSolver::getQuantifierElimination(Node q, bool, bool)
{
  if (q.getKind() != kind::FORALL && q.getKind() != kind::EXISTS)
  {
    throw ModalException("Expecting a quantified formula as argument to get-qe.");
  }
  throw Exception(
      "quantifier elimination is not available yet: the quantifier "
      "elimination solver is not built");
}

}  // namespace quzo::internal::smt
