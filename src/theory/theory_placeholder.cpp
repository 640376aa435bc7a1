/* The stand-in of a theory that is not built yet. */
#include "theory/theory_placeholder.h"

#include <sstream>

#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/arith/arith_rewriter.h"
#include "theory/arith/operator_elim.h"
#include "theory/quantifiers_engine.h"

namespace quzo::internal::theory
{

RewriteResponse PassThroughRewriter::preRewrite(TNode n)
{
  return RewriteResponse(RewriteStatus::DONE, n);
}

RewriteResponse PassThroughRewriter::postRewrite(TNode n)
{
  return RewriteResponse(RewriteStatus::DONE, n);
}

TheoryPlaceholder::TheoryPlaceholder(TheoryId id, Env& env, OutputChannel& out,
                                     Valuation valuation, std::string instance)
    : Theory(id, env, out, valuation, std::move(instance)),
      d_rewriter(env.getNodeManager())
{
  if (id == THEORY_QUANTIFIERS)
  {
    d_qengine = std::make_unique<QuantifiersEngine>(env);
    d_quantEngine = d_qengine.get();
  }
  if (id == THEORY_ARITH)
  {
    d_arithOpElim = std::make_unique<arith::OperatorElim>(env);
    d_arithRewriter = std::make_unique<arith::ArithRewriter>(
        env.getNodeManager(), d_arithOpElim.get(),
        env.getOptions().arith.arithExp);
  }
}

TheoryRewriter* TheoryPlaceholder::getTheoryRewriter()
{
  if (d_arithRewriter != nullptr) return d_arithRewriter.get();
  return &d_rewriter;
}

TheoryPlaceholder::~TheoryPlaceholder() = default;

std::string TheoryPlaceholder::identify() const
{
  return std::string("Placeholder of ") + toString(getId());
}

bool TheoryPlaceholder::refuses() const
{
  return getId() != THEORY_BUILTIN && getId() != THEORY_BOOL;
}

void TheoryPlaceholder::refuse(const char* what, TNode n) const
{
  std::stringstream ss;
  ss << "The theory " << getId() << " is not available yet, but got " << what
     << ": " << n;
  throw Exception(ss.str());
}

void TheoryPlaceholder::preRegisterTerm(TNode n)
{
  if (refuses()) refuse("a term to pre-register", n);
}

TrustNode TheoryPlaceholder::ppRewrite(TNode n, std::vector<SkolemLemma>&)
{
  if (refuses()) refuse("a term to preprocess", n);
  return TrustNode::null();
}

bool TheoryPlaceholder::preNotifyFact(TNode, bool, TNode fact, bool, bool)
{
  if (refuses()) refuse("an asserted fact", fact);
  return true;
}

}  // namespace quzo::internal::theory
