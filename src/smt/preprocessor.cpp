/* The preprocessor of the SMT solver. */
#include "smt/preprocessor.h"

#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::smt
{

Preprocessor::Preprocessor(Env& env, SolverEngineStatistics& stats)
    : EnvObj(env),
      d_pppg(nullptr),
      d_propagator(env, true, true),
      d_assertionsProcessed(env.getUserContext(), false),
      d_processor(env, stats)
{
}

Preprocessor::~Preprocessor() = default;

void Preprocessor::finishInit(theory::TheoryEngine* te, prop::PropEngine* pe,
                              PreprocessProofGenerator* pppg)
{
  if (d_pppg == nullptr && pppg != nullptr)
  {
    throw Exception("proofs of preprocessing are not available yet");
  }
  // The old passes refer to the old context: they go first.
  d_processor.cleanup();
  d_ppContext = std::make_unique<preprocessing::PreprocessingPassContext>(
      d_env, te, pe, &d_propagator);
  d_processor.finishInit(d_ppContext.get());
}

bool Preprocessor::process(preprocessing::AssertionPipeline& ap)
{
  if (ap.size() == 0)
  {
    return true;
  }
  const bool incremental = options().base.incremental;
  if (d_assertionsProcessed.get() && incremental)
  {
    ap.enableSubstitutionAssertions();
  }
  else
  {
    ap.disableSubstitutionAssertions();
  }
  bool noConflict = d_processor.apply(ap);
  if (incremental)
  {
    d_ppContext->recordAssertionSymbols(ap.getAssertions());
  }
  d_assertionsProcessed = true;
  return noConflict;
}

std::vector<Node> Preprocessor::getLearnedLiterals() const
{
  if (d_ppContext == nullptr)
  {
    return {};
  }
  return d_ppContext->getLearnedLiterals();
}

void Preprocessor::clearLearnedLiterals()
{
  d_propagator.learnedLiterals().clear();
}

void Preprocessor::cleanup() { d_processor.cleanup(); }

Node Preprocessor::applySubstitutions(TNode n)
{
  return d_env.getTopLevelSubstitutions()->apply(n);
}

void Preprocessor::applySubstitutions(std::vector<Node>& ns)
{
  for (Node& n : ns)
  {
    n = applySubstitutions(n);
  }
}

}  // namespace quzo::internal::smt
