/* The valuation handle: forwards the theories' questions to the engine. */
#include "theory/valuation.h"

#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/theory_model.h"

namespace quzo::internal::theory
{

TheoryEngineInterface* Valuation::engine() const
{
  AlwaysAssert(d_engine != nullptr)
      << "a valuation without theory engine was asked about the search";
  return d_engine;
}

bool Valuation::isSatLiteral(TNode n) const
{
  return engine()->isSatLiteral(n);
}

Node Valuation::getSatValue(TNode n) const
{
  if (n.getKind() == kind::NOT)
  {
    Node v = engine()->getSatValue(n[0]);
    if (v.isNull()) return v;
    return NodeManager::currentNodeManager()->mkConst(!v.getConst<bool>());
  }
  return engine()->getSatValue(n);
}

bool Valuation::hasSatValue(TNode n, bool& value) const
{
  return engine()->hasSatValue(n, value);
}

bool Valuation::hasSatValue(TNode n) const
{
  return engine()->hasSatValue(n);
}

EqualityStatus Valuation::getEqualityStatus(TNode a, TNode b)
{
  return engine()->getEqualityStatus(a, b);
}

Node Valuation::getCandidateModelValue(TNode var)
{
  if (var.isConst()) return var;
  return engine()->getCandidateModelValue(var);
}

TheoryModel* Valuation::getModel() const
{
  return d_engine == nullptr ? nullptr : d_engine->getModel();
}

SortInference* Valuation::getSortInference()
{
  return d_engine == nullptr ? nullptr : d_engine->getSortInference();
}

void Valuation::setUnevaluatedKind(Kind k)
{
  TheoryModel* m = getModel();
  if (m != nullptr) m->addUnevaluatedKind(k);
}

void Valuation::setSemiEvaluatedKind(Kind k)
{
  TheoryModel* m = getModel();
  if (m != nullptr) m->addSemiEvaluatedKind(k);
}

void Valuation::setIrrelevantKind(Kind k)
{
  TheoryModel* m = getModel();
  if (m != nullptr) m->addIrrelevantKind(k);
}

Node Valuation::ensureLiteral(TNode n)
{
  return engine()->ensureLiteral(n);
}

Node Valuation::getPreprocessedTerm(TNode n)
{
  return engine()->getPreprocessedTerm(n);
}

Node Valuation::getPreprocessedTerm(TNode n, std::vector<Node>& skAsserts,
                                    std::vector<Node>& sks)
{
  return engine()->getPreprocessedTerm(n, skAsserts, sks);
}

bool Valuation::isDecision(Node lit) const
{
  return engine()->isDecision(lit);
}

bool Valuation::isFixed(TNode lit) const
{
  return engine()->isFixed(lit);
}

std::pair<bool, Node> Valuation::entailmentCheck(options::TheoryOfMode mode,
                                                 TNode lit)
{
  return engine()->entailmentCheck(mode, lit);
}

bool Valuation::needCheck() const
{
  return engine()->needCheck();
}

bool Valuation::isRelevant(Node lit) const
{
  return engine()->isRelevant(lit);
}

bool Valuation::isLegalElimination(TNode x, TNode val)
{
  return engine()->isLegalElimination(x, val);
}

FactList::const_iterator Valuation::factsBegin(TheoryId tid)
{
  return engine()->getFacts(tid).begin();
}

FactList::const_iterator Valuation::factsEnd(TheoryId tid)
{
  return engine()->getFacts(tid).end();
}

}  // namespace quzo::internal::theory
