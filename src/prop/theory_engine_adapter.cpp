/* The theory engine as the propositional engine's theory side. */
#include "prop/theory_engine_adapter.h"

#include "smt/term_formula_removal.h"
#include "theory/theory_engine.h"
#include "theory/theory_preprocessor.h"

namespace quzo::internal::prop
{

TheoryEngineAdapter::TheoryEngineAdapter(Env& env, theory::TheoryEngine& te)
    : d_te(te),
      d_preprocessor(std::make_unique<theory::TheoryPreprocessor>(env, te))
{
}

TheoryEngineAdapter::~TheoryEngineAdapter() {}

void TheoryEngineAdapter::presolve()
{
  d_te.presolve();
}

void TheoryEngineAdapter::postsolve(SatValue result)
{
  d_te.postsolve(static_cast<uint32_t>(result));
}

void TheoryEngineAdapter::notifyRestart()
{
  d_te.notifyRestart();
}

void TheoryEngineAdapter::notifyPreprocessedAssertions(
    const std::vector<Node>& assertions)
{
  d_te.ppNotifyAssertions(assertions);
}

void TheoryEngineAdapter::preRegister(TNode atom)
{
  d_te.preRegister(atom);
}

void TheoryEngineAdapter::assertFact(TNode literal)
{
  d_te.assertFact(literal);
}

void TheoryEngineAdapter::check(theory::Theory::Effort effort)
{
  d_te.check(effort);
}

bool TheoryEngineAdapter::needCheck() const
{
  return d_te.needCheck();
}

void TheoryEngineAdapter::getPropagatedLiterals(std::vector<TNode>& out)
{
  d_te.getPropagatedLiterals(out);
}

TrustNode TheoryEngineAdapter::getExplanation(TNode literal)
{
  return d_te.getExplanation(literal);
}

Node TheoryEngineAdapter::getNextDecisionRequest()
{
  return d_te.getNextDecisionRequest();
}

int TheoryEngineAdapter::preferredPhase(TNode atom)
{
  return d_te.preferredPhase(atom);
}

void TheoryEngineAdapter::spendResource(Resource r)
{
  d_te.spendResource(r);
}

TrustNode TheoryEngineAdapter::preprocess(
    TNode term, std::vector<theory::SkolemLemma>& lemmas)
{
  return d_preprocessor->preprocess(term, lemmas);
}

TrustNode TheoryEngineAdapter::preprocessLemma(
    const TrustNode& lemma, std::vector<theory::SkolemLemma>& lemmas)
{
  return d_preprocessor->preprocessLemma(lemma, lemmas);
}

TrustNode TheoryEngineAdapter::removeTermFormulas(
    TNode term, std::vector<theory::SkolemLemma>& lemmas)
{
  return d_preprocessor->getRemoveTermFormulas().run(term, lemmas, true);
}

bool TheoryEngineAdapter::solve(const TrustNode& literal,
                                theory::TrustSubstitutionMap& out)
{
  return d_te.ppAssert(literal, out);
}

bool TheoryEngineAdapter::isModelUnsound() const
{
  return d_te.isModelUnsound();
}

theory::IncompleteId TheoryEngineAdapter::getModelUnsoundId() const
{
  return d_te.getModelUnsoundId();
}

bool TheoryEngineAdapter::isRefutationUnsound() const
{
  return d_te.isRefutationUnsound();
}

theory::IncompleteId TheoryEngineAdapter::getRefutationUnsoundId() const
{
  return d_te.getRefutationUnsoundId();
}

}  // namespace quzo::internal::prop
