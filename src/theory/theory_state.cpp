/* The per-theory view of the search state. */
#include "theory/theory_state.h"

#include "expr/node_manager.h"
#include "smt/env.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

TheoryState::TheoryState(Env& env, Valuation val)
    : EnvObj(env),
      d_valuation(val),
      d_conflict(env.getContext(), false),
      d_sharedTerms(env.getContext())
{
}

TheoryState::~TheoryState() = default;

bool TheoryState::hasTerm(TNode t) const
{
  return d_ee->hasTerm(t);
}

void TheoryState::addTerm(TNode t)
{
  d_ee->addTermInternal(t);
}

TNode TheoryState::getRepresentative(TNode t) const
{
  return d_ee->hasTerm(t) ? d_ee->getRepresentative(t) : t;
}

bool TheoryState::areEqual(TNode a, TNode b) const
{
  if (a == b) return true;
  if (!hasTerm(a) || !hasTerm(b)) return false;
  return d_ee->areEqual(a, b);
}

bool TheoryState::areDisequal(TNode a, TNode b) const
{
  if (a == b) return false;
  bool aKnown = hasTerm(a);
  bool bKnown = hasTerm(b);
  TNode ar = aKnown ? d_ee->getRepresentative(a) : a;
  TNode br = bKnown ? d_ee->getRepresentative(b) : b;
  if (ar.isConst() && br.isConst()) return ar != br;
  if (!aKnown || !bKnown) return false;
  return d_ee->areDisequal(ar, br, false);
}

void TheoryState::getEquivalenceClass(Node a, std::vector<Node>& eqc) const
{
  if (!d_ee->hasTerm(a))
  {
    eqc.push_back(a);
    return;
  }
  Node rep = d_ee->getRepresentative(a);
  for (eq::EqClassIterator it(rep, d_ee); !it.isFinished(); ++it)
  {
    eqc.push_back(*it);
  }
}

void TheoryState::notifyInConflict()
{
  d_conflict = true;
}

bool TheoryState::isInConflict() const
{
  return d_conflict.get();
}

bool TheoryState::isSatLiteral(TNode lit) const
{
  return d_valuation.isSatLiteral(lit);
}

bool TheoryState::hasSatValue(TNode n, bool& value) const
{
  return d_valuation.hasSatValue(n, value);
}

FactList::const_iterator TheoryState::factsBegin(TheoryId tid)
{
  return d_valuation.factsBegin(tid);
}

FactList::const_iterator TheoryState::factsEnd(TheoryId tid)
{
  return d_valuation.factsEnd(tid);
}

void TheoryState::addPredicateTerm(TNode pred)
{
  if (d_valuation.hasSatValue(pred))
  {
    d_ee->addTermInternal(pred);
  }
  else
  {
    d_ee->watchPredicate(pred);
  }
}

void TheoryState::explainDisequal(TNode a, TNode b, std::vector<Node>& exp)
{
  if (hasTerm(a) && hasTerm(b) && d_ee->areDisequal(a, b, true))
  {
    exp.push_back(a.eqNode(b).notNode());
    return;
  }
  Node ar = getRepresentative(a);
  if (ar != a) exp.push_back(a.eqNode(ar));
  Node br = getRepresentative(b);
  if (br != b) exp.push_back(b.eqNode(br));
}

}  // namespace quzo::internal::theory
