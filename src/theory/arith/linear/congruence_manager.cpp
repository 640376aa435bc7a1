/* The congruence manager between the linear solver and "arith::ee". */
#include "theory/arith/linear/congruence_manager.h"

#include <algorithm>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/linear/constraint.h"
#include "theory/arith/linear/partial_model.h"
#include "theory/arith/proof_refusal.h"
#include "theory/uf/equality_engine_iterator.h"
#include "theory/uf/equality_engine.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

/** true, the only element, or the AND of the elements. */
Node mkConjunction(NodeManager* nm, const std::vector<Node>& conjuncts)
{
  if (conjuncts.empty()) return nm->mkConst(true);
  if (conjuncts.size() == 1) return conjuncts[0];
  return nm->mkNode(kind::AND, conjuncts);
}

/** Appends the conjuncts of n to out, nested ANDs flattened in order. */
void flattenInto(TNode n, std::vector<Node>& out)
{
  std::vector<Node> stack = ArithCongruenceManager::conjunctsOf(n);
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty())
  {
    Node c = stack.back();
    stack.pop_back();
    if (c.getKind() == kind::AND)
    {
      for (size_t i = c.getNumChildren(); i > 0; --i) stack.push_back(c[i - 1]);
    }
    else
    {
      out.push_back(c);
    }
  }
}

}  // namespace

ArithCongruenceManager::Statistics::Statistics(StatisticsRegistry& sr)
    : d_watchedVariables(sr.registerInt(
          "theory::arith::congruence::watchedVariables", true)),
      d_watchedVariableIsZero(sr.registerInt(
          "theory::arith::congruence::watchedVariableIsZero", true)),
      d_watchedVariableIsNotZero(sr.registerInt(
          "theory::arith::congruence::watchedVariableIsNotZero", true)),
      d_equalsConstantCalls(sr.registerInt(
          "theory::arith::congruence::equalsConstantCalls", true)),
      d_propagations(
          sr.registerInt("theory::arith::congruence::propagations", true)),
      d_propagateConstraints(sr.registerInt(
          "theory::arith::congruence::propagateConstraints", true)),
      d_conflicts(sr.registerInt("theory::arith::congruence::conflicts", true))
{
}

ArithCongruenceManager::ArithCongruenceManager(
    Env& env, ConstraintDatabase& db, TNodeCallBack& setupLiteral,
    const ArithVariables& variables, EqualityEngineConflictRaiser raiseConflict)
    : EnvObj(env),
      d_inConflict(env.getContext(), false),
      d_conflictCallback(raiseConflict),
      d_keepAlive(env.getContext()),
      d_propagationQueue(env.getContext()),
      d_propagationQueueHead(env.getContext(), 0),
      d_explanationMap(env.getContext()),
      d_constraintDatabase(db),
      d_setupLiteral(setupLiteral),
      d_variables(variables),
      d_proofNodeManager(env.isTheoryProofProducing()
                             ? env.getProofNodeManager()
                             : nullptr),
      d_pfGenEe(env, env.getContext(), "ArithCongruenceManager::pfGenEe"),
      d_pfGenExplain(env, env.getUserContext(),
                     "ArithCongruenceManager::pfGenExplain"),
      d_statistics(statisticsRegistry())
{
}

ArithCongruenceManager::~ArithCongruenceManager() = default;

void ArithCongruenceManager::finishInit(eq::EqualityEngine* ee)
{
  d_equalityEngine = ee;
  d_proofEqualityEngine = ee == nullptr ? nullptr : ee->getProofEqualityEngine();
}

void ArithCongruenceManager::refuseProofs(const char* what) const
{
  if (isProofEnabled()) refuseArithProof(what);
}

/* Facts from the linear solver. */

void ArithCongruenceManager::watchVariable(ArithVar s, TNode t1, TNode t2)
{
  ++d_statistics.d_watchedVariables;
  d_watchedVariables.add(s);
  std::pair<Node, Node> same = mkSameType(t1, t2);
  d_watchedEqualities.set(
      s, nodeManager()->mkNode(kind::EQUAL, same.first, same.second));
}

Node ArithCongruenceManager::explainConstraints(ConstraintCP a, ConstraintCP b)
{
  NodeBuilder nb(nodeManager(), kind::AND);
  a->externalExplain(nb, AssertionOrderSentinel);
  if (b != nullptr) b->externalExplain(nb, AssertionOrderSentinel);
  uint32_t n = nb.getNumChildren();
  if (n == 0) return nodeManager()->mkConst(true);
  if (n == 1) return nb.getChild(0);
  return nb.constructNode();
}

void ArithCongruenceManager::watchedVariableIsZero(ConstraintCP lb,
                                                   ConstraintCP ub)
{
  ++d_statistics.d_watchedVariableIsZero;
  // The equality constraint at 0, which a proof would conclude.
  d_constraintDatabase.getConstraint(lb->getVariable(), Equality,
                                     lb->getValue());
  assertWatched(true, lb, ub);
}

void ArithCongruenceManager::watchedVariableIsZero(ConstraintCP eq)
{
  ++d_statistics.d_watchedVariableIsZero;
  assertWatched(true, eq, nullptr);
}

void ArithCongruenceManager::watchedVariableIsNotZero(ConstraintCP c)
{
  ++d_statistics.d_watchedVariableIsNotZero;
  assertWatched(false, c, nullptr);
}

void ArithCongruenceManager::assertWatched(bool isEquality, ConstraintCP a,
                                           ConstraintCP b)
{
  refuseProofs("a fact of a watched difference");
  ArithVar s = a->getVariable();
  AlwaysAssert(isWatchedVariable(s)) << "variable " << s << " is not watched";
  Node reason = explainConstraints(a, b);
  d_keepAlive.push_back(reason);
  assertWatchedLiteral(isEquality, s, reason);
}

void ArithCongruenceManager::equalsConstant(ConstraintCP c)
{
  equalsConstant(c, nullptr);
}

void ArithCongruenceManager::equalsConstant(ConstraintCP lb, ConstraintCP ub)
{
  ++d_statistics.d_equalsConstantCalls;
  refuseProofs("the equality of a variable with a constant");
  // x = k, with k the standard part of the value in x's type; the delta
  // part is 0 for an equality and for two equal bounds.
  Node x = d_variables.asNode(lb->getVariable());
  Node k = NodeManager::mkConstRealOrInt(x.getType(),
                                         lb->getValue().standardPart());
  Node eq = nodeManager()->mkNode(kind::EQUAL, x, k);
  d_keepAlive.push_back(eq);
  Node reason = explainConstraints(lb, ub);
  d_keepAlive.push_back(reason);
  assertToEqualityEngine(eq, reason);
}

void ArithCongruenceManager::assertWatchedLiteral(bool isEquality, ArithVar s,
                                                  TNode reason)
{
  Node eq = d_watchedEqualities[s];
  Node lit = isEquality ? eq : nodeManager()->mkNode(kind::NOT, eq);
  assertToEqualityEngine(lit, reason);
}

void ArithCongruenceManager::assertToEqualityEngine(TNode lit, TNode reason)
{
  AlwaysAssert(d_equalityEngine != nullptr)
      << "the congruence manager has no equality engine";
  bool polarity = lit.getKind() != kind::NOT;
  Node atom = polarity ? Node(lit) : Node(lit[0]);
  d_keepAlive.push_back(atom);
  d_keepAlive.push_back(reason);
  d_equalityEngine->assertEquality(atom, polarity, reason);
}

void ArithCongruenceManager::watchEqualityAtom(TNode atom)
{
  if (isProofEnabled() || d_equalityEngine == nullptr) return;
  d_keepAlive.push_back(atom);
  d_equalityEngine->watchPredicate(atom);
}

void ArithCongruenceManager::notifyMerge(TNode t1, TNode t2)
{
  if (isProofEnabled() || !t1.isConst()) return;
  // After the merge the members of t2's old class follow t1 and end at t2.
  eq::EqClassIterator it(t1, d_equalityEngine);
  for (++it; !it.isFinished(); ++it)
  {
    Node m = *it;
    if (!m.isConst()) d_constantMembers.emplace_back(m, t1);
    if (m == t2) break;
  }
}

std::vector<std::pair<Node, Node>> ArithCongruenceManager::takeConstantMembers()
{
  std::vector<std::pair<Node, Node>> out;
  for (auto& [m, k] : d_constantMembers)
  {
    // A backtrack may have split the class since the merge.
    if (d_equalityEngine->hasTerm(m) && d_equalityEngine->areEqual(m, k))
    {
      out.emplace_back(m, k);
    }
  }
  d_constantMembers.clear();
  return out;
}

/* Literals from the equality engine. */

bool ArithCongruenceManager::propagateLiteral(TNode x)
{
  if (d_inConflict.get()) return true;
  refuseProofs("the propagation of an equality-engine literal");
  Node r = rewrite(x);
  if (r.getKind() == kind::CONST_BOOLEAN)
  {
    enqueuePropagation(x);
    if (r.getConst<bool>()) return true;
    // The false-literal conflict: the engine's explanation of x. Its
    // conjuncts are taken before flattening, so a one-literal or empty
    // explanation is a conflict of that literal (or of none), never of
    // the children of the literal.
    ++d_statistics.d_conflicts;
    TrustNode trn = explainInEqualityEngine(x);
    raiseConflict(flattenConjunction(trn.getNode()));
    return false;
  }

  ConstraintP c = d_constraintDatabase.lookup(r);
  if (c == nullptr)
  {
    d_setupLiteral(r);
    c = d_constraintDatabase.lookup(r);
  }
  if (c == nullptr)
  {
    // Not a literal the linear solver can take (the set-up declined it):
    // the engine's propagation stands on its own.
    enqueuePropagation(x, r);
    return true;
  }

  if (c->negationHasProof())
  {
    TrustNode texp = explainInEqualityEngine(x);
    Node neg = Constraint::externalExplainByAssertions(
        nodeManager(), ConstraintCPVec{c->getNegation()});
    std::vector<Node> conjuncts;
    flattenInto(texp.getNode(), conjuncts);
    flattenInto(neg, conjuncts);
    ++d_statistics.d_conflicts;
    raiseConflict(mkConjunction(nodeManager(), conjuncts));
    return false;
  }

  bool same = x == r;
  if (!c->hasProof())
  {
    if (c->assertedToTheTheory())
    {
      if (same) enqueuePropagation(x, TNode(), c->getWitness());
      else enqueuePropagation(x, r, c->getWitness());
      c->setEqualityEngineProof();
    }
    else
    {
      if (same) enqueuePropagation(x);
      else enqueuePropagation(x, r);
      c->setEqualityEngineProof();
      if (!same && c->canBePropagated())
      {
        ++d_statistics.d_propagateConstraints;
        c->propagate();
      }
    }
  }
  else if (!same)
  {
    enqueuePropagation(x);
  }
  return true;
}

void ArithCongruenceManager::enqueuePropagation(TNode x, TNode r, TNode w)
{
  uint64_t pos = d_propagationQueue.size();
  if (!w.isNull()) d_explanationMap.insert(w, pos);
  if (!r.isNull()) d_explanationMap.insert(r, pos);
  d_explanationMap.insert(x, pos);
  d_propagationQueue.push_back(x);
  ++d_statistics.d_propagations;
}

Node ArithCongruenceManager::nextPropagation()
{
  uint64_t head = d_propagationQueueHead.get();
  AlwaysAssert(head < d_propagationQueue.size())
      << "no pending propagation of the congruence manager";
  d_propagationQueueHead = head + 1;
  return d_propagationQueue[head];
}

Node ArithCongruenceManager::propagationFor(TNode n) const
{
  auto it = d_explanationMap.find(n);
  AlwaysAssert(it != d_explanationMap.end())
      << "the congruence manager cannot explain " << n;
  return d_propagationQueue[it->second];
}

TrustNode ArithCongruenceManager::explainInEqualityEngine(TNode lit)
{
  refuseProofs("an explanation of the equality engine");
  AlwaysAssert(d_equalityEngine != nullptr)
      << "the congruence manager has no equality engine";
  // The engine's reasons are conjunctions themselves; the SAT solver takes
  // a flat conjunction of literals.
  return TrustNode::mkTrustPropExp(
      lit, flattenConjunction(d_equalityEngine->mkExplainLit(lit)), nullptr);
}

TrustNode ArithCongruenceManager::explain(TNode n)
{
  Node internal = propagationFor(n);
  TrustNode trn = explainInEqualityEngine(internal);
  if (internal == n) return trn;
  // The explanation of the queued literal implies n as well: n is its
  // rewritten form, or the asserted literal of the same constraint.
  return TrustNode::mkTrustPropExp(n, trn.getNode(), nullptr);
}

void ArithCongruenceManager::raiseConflict(Node conflict)
{
  d_inConflict = true;
  d_conflictCallback.raiseEqualityEngineConflict(conflict, nullptr);
}

std::vector<Node> ArithCongruenceManager::conjunctsOf(TNode n)
{
  if (n.getKind() == kind::CONST_BOOLEAN && n.getConst<bool>()) return {};
  if (n.getKind() != kind::AND) return {n};
  return std::vector<Node>(n.begin(), n.end());
}

Node ArithCongruenceManager::flattenConjunction(TNode n)
{
  std::vector<Node> out;
  flattenInto(n, out);
  return mkConjunction(NodeManager::currentNodeManager(), out);
}

}  // namespace quzo::internal::theory::arith::linear
