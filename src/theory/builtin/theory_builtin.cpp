/* The theory of the built-in operators. */
#include "theory/builtin/theory_builtin.h"

#include "smt/env.h"

namespace quzo::internal::theory::builtin
{

TheoryBuiltin::TheoryBuiltin(Env& env, OutputChannel& out, Valuation valuation)
    : Theory(THEORY_BUILTIN, env, out, valuation, ""),
      d_rewriter(env.getNodeManager()),
      d_checker(env.getNodeManager(), env.getRewriter(), env),
      d_state(env, valuation),
      d_im(env, *this, d_state, "theory::builtin::", true)
{
  d_theoryState = &d_state;
  d_inferManager = &d_im;
}

}  // namespace quzo::internal::theory::builtin
