/* Placeholder of the equality engine: it is not built yet. */
#include "theory/uf/equality_engine.h"

#include "support/exception.h"

namespace quzo::internal::theory::eq
{

namespace
{
[[noreturn]] void notBuilt()
{
  throw Exception("the equality engine is not available yet");
}
}  // namespace

EqualityEngine::~EqualityEngine() = default;
bool EqualityEngine::hasTerm(TNode) const
{
  notBuilt();
}
void EqualityEngine::addTermInternal(TNode, bool)
{
  notBuilt();
}
void EqualityEngine::addTriggerPredicate(TNode)
{
  notBuilt();
}
void EqualityEngine::addTriggerTerm(TNode, TheoryId)
{
  notBuilt();
}
bool EqualityEngine::isTriggerTerm(TNode, TheoryId) const
{
  notBuilt();
}
TNode EqualityEngine::getTriggerTermRepresentative(TNode, TheoryId) const
{
  notBuilt();
}
TNode EqualityEngine::getRepresentative(TNode) const
{
  notBuilt();
}
bool EqualityEngine::areEqual(TNode, TNode) const
{
  notBuilt();
}
bool EqualityEngine::areDisequal(TNode, TNode, bool) const
{
  notBuilt();
}
bool EqualityEngine::assertEquality(TNode, bool, TNode, unsigned)
{
  notBuilt();
}
bool EqualityEngine::assertPredicate(TNode, bool, TNode, unsigned)
{
  notBuilt();
}
void EqualityEngine::explainLit(TNode, std::vector<TNode>&)
{
  notBuilt();
}
Node EqualityEngine::mkExplainLit(TNode)
{
  notBuilt();
}
ProofEqEngine* EqualityEngine::getProofEqualityEngine()
{
  notBuilt();
}
void EqualityEngine::setProofEqualityEngine(ProofEqEngine*)
{
  notBuilt();
}

EqClassIterator::EqClassIterator(Node, const EqualityEngine*)
{
  notBuilt();
}
Node EqClassIterator::operator*() const
{
  notBuilt();
}
bool EqClassIterator::isFinished() const
{
  notBuilt();
}
EqClassIterator& EqClassIterator::operator++()
{
  notBuilt();
}

}  // namespace quzo::internal::theory::eq
