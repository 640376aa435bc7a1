/* Placeholder of the theory model: model construction is not built yet. */
#include "theory/theory_model.h"

#include "support/exception.h"

namespace quzo::internal::theory
{

namespace
{
[[noreturn]] void notBuilt()
{
  throw Exception("model construction is not available yet");
}
}  // namespace

TheoryModel::~TheoryModel() = default;
bool TheoryModel::assertEqualityEngine(const eq::EqualityEngine*,
                                       const std::set<Node>*)
{
  notBuilt();
}
bool TheoryModel::isLegalElimination(TNode, TNode)
{
  notBuilt();
}
Node TheoryModel::getValue(TNode) const
{
  notBuilt();
}
void TheoryModel::setUnevaluatedKind(Kind)
{
  notBuilt();
}
void TheoryModel::setSemiEvaluatedKind(Kind)
{
  notBuilt();
}
void TheoryModel::setIrrelevantKind(Kind)
{
  notBuilt();
}
const std::set<Kind>& TheoryModel::getIrrelevantKinds() const
{
  notBuilt();
}

}  // namespace quzo::internal::theory
