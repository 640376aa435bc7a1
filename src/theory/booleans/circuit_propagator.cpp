/* The circuit propagator. */
#include "theory/booleans/circuit_propagator.h"

#include <ostream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "proof/lazy_cdproof_chain.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "proof/proof_node_manager.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/booleans/circuit_step_prover.h"
#include "theory/theory.h"

namespace quzo::internal::theory::booleans
{

namespace
{

/** The owner of n by type, with uninterpreted sorts owned by UF. */
TheoryId theoryOfNode(TNode n)
{
  return Theory::theoryOf(n, options::TheoryOfMode::TYPE, THEORY_UF);
}

}  // namespace

CircuitPropagator::CircuitPropagator(Env& env, bool forward, bool backward)
    : EnvObj(env),
      d_context(),
      d_propagationQueueClearer(&d_context, d_propagationQueue),
      d_conflict(&d_context, TrustNode::null()),
      d_learnedLiteralClearer(&d_context, d_learnedLiterals),
      d_backEdgesClearer(&d_context, d_backEdges),
      d_seen(&d_context),
      d_state(&d_context),
      d_forwardPropagation(forward),
      d_backwardPropagation(backward)
{
}

CircuitPropagator::~CircuitPropagator() {}

void CircuitPropagator::setupProofs(context::Context* ctx,
                                    ProofGenerator* input)
{
  d_epg =
      std::make_unique<EagerProofGenerator>(d_env, ctx, "EagerProofGenerator");
  d_proofInternal = std::make_unique<LazyCDProofChain>(
      d_env, true, ctx, d_epg.get(), true, "CircuitPropInternalLazyChain");
  if (input != nullptr)
  {
    d_proofExternal = std::make_unique<LazyCDProofChain>(
        d_env, true, ctx, input, false, "CircuitPropExternalLazyChain");
  }
}

void CircuitPropagator::openScope()
{
  if (d_needsFinish)
  {
    d_context.pop();
  }
  d_context.push();
  d_needsFinish = true;
}

void CircuitPropagator::assertFormula(TNode f)
{
  NodeManager* nm = nodeManager();
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  // A conjunction is asserted conjunct by conjunct, depth first and in
  // order; the stack holds the conjunctions being walked and the position
  // of their next conjunct.
  std::vector<std::pair<Node, uint32_t>> conjunctions;
  auto visit = [&](TNode g)
  {
    if (g.getKind() == kind::CONST_BOOLEAN && !g.getConst<bool>())
    {
      recordConflict(g);
      return;
    }
    if (g.getKind() == kind::AND)
    {
      if (proofsEnabled()) storeProof(g, pnm->mkAssume(g));
      conjunctions.emplace_back(g, 0);
      return;
    }
    recordParents(g);
    std::shared_ptr<ProofNode> pf;
    if (proofsEnabled())
    {
      // A conjunct keeps the elimination step stored for it.
      pf = pnm->mkAssume(g);
      storeProof(g, pf);
    }
    assign(g, true, pf);
  };
  visit(f);
  while (!conjunctions.empty())
  {
    auto& [g, i] = conjunctions.back();
    if (i == g.getNumChildren())
    {
      conjunctions.pop_back();
      continue;
    }
    uint32_t pos = i++;
    Node child = g[pos];
    if (proofsEnabled())
    {
      CircuitBackwardProver prover(nm, pnm, g, true);
      storeProof(child, prover.andChildTrue(pos));
    }
    visit(child);
  }
}

void CircuitPropagator::storeProof(Node fact, std::shared_ptr<ProofNode> pf)
{
  if (proofsEnabled() && pf != nullptr && !d_epg->hasProofFor(fact))
  {
    d_epg->setProofFor(fact, pf);
  }
}

void CircuitPropagator::recordParents(TNode root)
{
  std::vector<Node> work;
  if (!d_seen.contains(root))
  {
    work.push_back(root);
    d_seen.insert(root);
  }
  d_backEdges[root];
  for (size_t i = 0; i < work.size(); ++i)
  {
    Node n = work[i];
    if (theoryOfNode(n) != THEORY_BOOL)
    {
      // A theory atom: its children are not part of the circuit.
      continue;
    }
    for (const Node& c : n)
    {
      d_backEdges[c].push_back(n);
      if (!d_seen.contains(c))
      {
        work.push_back(c);
        d_seen.insert(c);
      }
    }
  }
}

Node CircuitPropagator::assignmentLiteral(TNode n, bool value) const
{
  if (value)
  {
    return n;
  }
  return n.getKind() == kind::NOT ? Node(n[0]) : n.notNode();
}

void CircuitPropagator::assign(TNode n, bool value,
                               std::shared_ptr<ProofNode> proof)
{
  if (n.getKind() == kind::CONST_BOOLEAN && n.getConst<bool>() != value)
  {
    recordConflict(n);
    return;
  }
  if (proofsEnabled())
  {
    Node e = assignmentLiteral(n, value);
    if (proof == nullptr)
    {
      warning() << "CircuitPropagator: Proof is missing for " << n << std::endl;
    }
    else if (!d_epg->hasProofFor(e))
    {
      // A step that concludes the literal under a double negation is
      // repaired; any other mismatch is refused, as is a step that rests on
      // a literal without proof: storing either would hand out an open or
      // wrong proof later.
      Node c = proof->getResult();
      CircuitStepProver prover(nodeManager(), d_env.getProofNodeManager());
      if (c != e && c.getKind() == kind::NOT && c[0].getKind() == kind::NOT &&
          c[0][0] == e)
      {
        proof = prover.stripDoubleNegation(proof);
        c = proof == nullptr ? Node::null() : proof->getResult();
      }
      else if (c != e && e.getKind() == kind::NOT &&
               e[0].getKind() == kind::NOT && e[0][0] == c)
      {
        // c proved where (not (not c)) is expected: assuming (not c)
        // contradicts c, which discharges to (not (not c)).
        Node nc = c.notNode();
        std::shared_ptr<ProofNode> contra = prover.makeStep(
            ProofRule::CONTRA, {proof, prover.assumeFact(nc)}, {});
        proof = prover.makeStep(ProofRule::SCOPE, {contra}, {nc});
        c = proof == nullptr ? Node::null() : proof->getResult();
      }
      if (c != e)
      {
        warning() << "CircuitPropagator: Incorrect proof: " << e << " vs. " << c
                  << std::endl;
        if (proof != nullptr) warning() << proof.get() << std::endl;
      }
      else
      {
        std::vector<Node> premises;
        expr::getFreeAssumptions(proof.get(), premises);
        bool closed = true;
        for (const Node& p : premises)
        {
          if (!d_epg->hasProofFor(p))
          {
            warning() << "CircuitPropagator: Proof is missing for " << p
                      << std::endl;
            closed = false;
          }
        }
        if (closed) d_epg->setProofFor(e, proof);
      }
    }
  }
  AssignmentStatus& st = d_state[n];
  if (st != UNASSIGNED)
  {
    if ((st == ASSIGNED_TRUE) != value)
    {
      recordConflict(n);
    }
    return;
  }
  st = value ? ASSIGNED_TRUE : ASSIGNED_FALSE;
  d_propagationQueue.push_back(n);
}

void CircuitPropagator::recordConflict(Node n)
{
  NodeManager* nm = nodeManager();
  Node f = nm->mkConst(false);
  ProofGenerator* gen = nullptr;
  if (proofsEnabled())
  {
    if (d_epg->hasProofFor(f))
    {
      return;
    }
    CircuitStepProver prover(nm, d_env.getProofNodeManager());
    std::shared_ptr<ProofNode> pf;
    if (n == f)
    {
      pf = prover.assumeFact(f);
    }
    else
    {
      Node m = assignmentLiteral(n, false);
      for (const Node& lit : {n, m})
      {
        if (!d_epg->hasProofFor(lit))
        {
          // The conflict could not be proved: it is left out rather than
          // handed out with an open proof.
          warning() << "CircuitPropagator: Proof is missing for " << lit
                    << std::endl;
          return;
        }
      }
      pf = prover.makeContradiction(prover.assumeFact(n), prover.assumeFact(m));
    }
    if (pf == nullptr)
    {
      warning() << "CircuitPropagator: Proof is missing for " << f << std::endl;
      return;
    }
    d_epg->setProofFor(f, pf);
    gen = d_proofInternal.get();
  }
  d_conflict = TrustNode::mkTrustLemma(f, gen);
}

bool CircuitPropagator::hasValue(TNode n, bool b) const
{
  auto it = d_state.find(n);
  return it != d_state.end() &&
         it->second == (b ? ASSIGNED_TRUE : ASSIGNED_FALSE);
}

bool CircuitPropagator::isAssigned(TNode n) const
{
  auto it = d_state.find(n);
  return it != d_state.end() && it->second != UNASSIGNED;
}

bool CircuitPropagator::valueOf(TNode n) const
{
  auto it = d_state.find(n);
  Assert(it != d_state.end() && it->second != UNASSIGNED)
      << "valueOf of an unassigned node";
  return it->second == ASSIGNED_TRUE;
}

size_t CircuitPropagator::onlyChildWithout(TNode p, bool b) const
{
  size_t n = p.getNumChildren();
  size_t found = n;
  for (size_t i = 0; i < n; ++i)
  {
    if (!hasValue(p[i], b))
    {
      if (found != n) return n;
      found = i;
    }
  }
  return found;
}

TrustNode CircuitPropagator::propagate()
{
  for (size_t i = 0; i < d_propagationQueue.size() && d_conflict.get().isNull();
       ++i)
  {
    TNode cur = d_propagationQueue[i];
    bool v = valueOf(cur);
    Kind k = cur.getKind();
    bool atom = theoryOfNode(cur) != THEORY_BOOL || cur.isVar() ||
                (k == kind::EQUAL && cur[0].isVar() && cur[1].isVar());
    bool learned =
        atom || (k == kind::EQUAL && (cur[0].isVar() || cur[1].isVar()));
    if (learned)
    {
      Node lit = v ? Node(cur) : NodeManager::mkNode(kind::NOT, cur);
      if (!proofsEnabled())
      {
        d_learnedLiterals.push_back(TrustNode::mkTrustLemma(lit, nullptr));
      }
      else if (d_epg->hasProofFor(lit))
      {
        ProofGenerator* gen = d_proofInternal.get();
        if (d_proofExternal != nullptr)
        {
          d_proofExternal->addLazyStep(lit, d_proofInternal.get());
          gen = d_proofExternal.get();
        }
        d_learnedLiterals.push_back(TrustNode::mkTrustLemma(lit, gen));
      }
      else
      {
        // A learned literal is never handed out without its proof.
        warning() << "CircuitPropagator: Proof is missing for " << lit
                  << std::endl;
      }
    }
    if (d_backwardPropagation && !atom && !cur.isConst())
    {
      propagateBackward(cur, v);
    }
    if (d_forwardPropagation)
    {
      propagateForward(cur, v);
    }
  }
  return d_conflict.get();
}

void CircuitPropagator::propagateBackward(TNode p, bool v)
{
  CircuitBackwardProver prover(nodeManager(), d_env.getProofNodeManager(), p,
                               v);
  switch (p.getKind())
  {
    case kind::NOT:
      assign(p[0], !v, prover.proveThroughNot(!v, p));
      break;
    case kind::AND:
    case kind::OR:
    {
      // A true AND makes every child true, a false OR every child false;
      // otherwise the one child that can still decide the value is forced.
      bool isAnd = p.getKind() == kind::AND;
      if (v == isAnd)
      {
        for (size_t i = 0; i < p.getNumChildren(); ++i)
        {
          assign(p[i], v,
                 isAnd ? prover.andChildTrue(i) : prover.orChildFalse(i));
        }
      }
      else
      {
        size_t k = onlyChildWithout(p, isAnd);
        if (k < p.getNumChildren())
        {
          assign(p[k], v,
                 isAnd ? prover.andLastChildFalse(p, k)
                       : prover.orLastChildTrue(p, k));
        }
      }
      break;
    }
    case kind::IMPLIES:
    {
      TNode x = p[0], y = p[1];
      if (!v)
      {
        assign(x, true, prover.notImpliesLeft());
        assign(y, false, prover.notImpliesRight());
        break;
      }
      if (hasValue(x, true))
      {
        assign(y, true, prover.impliesConclusionTrue(p));
      }
      if (hasValue(y, false))
      {
        assign(x, false, prover.impliesPremiseFalse(p));
      }
      break;
    }
    case kind::EQUAL:
    {
      TNode x = p[0], y = p[1];
      if (isAssigned(x))
      {
        bool a = valueOf(x);
        assign(
            y, v ? a : !a,
            v ? prover.eqRightFromLeft(a, p) : prover.diseqRightFromLeft(a, p));
      }
      else if (isAssigned(y))
      {
        bool b = valueOf(y);
        assign(
            x, v ? b : !b,
            v ? prover.eqLeftFromRight(b, p) : prover.diseqLeftFromRight(b, p));
      }
      break;
    }
    case kind::XOR:
    {
      TNode x = p[0], y = p[1];
      if (isAssigned(x))
      {
        bool a = valueOf(x);
        assign(y, a != v, prover.xorRightFromLeft(!v, a, p));
      }
      else if (isAssigned(y))
      {
        bool b = valueOf(y);
        assign(x, b != v, prover.xorLeftFromRight(!v, b, p));
      }
      break;
    }
    case kind::ITE:
    {
      TNode c = p[0], t = p[1], e = p[2];
      if (hasValue(c, true))
      {
        assign(t, v, prover.iteBranchFromCondition(true));
      }
      else if (hasValue(c, false))
      {
        assign(e, v, prover.iteBranchFromCondition(false));
      }
      else if (hasValue(t, v) && hasValue(e, !v))
      {
        assign(c, true, prover.iteConditionFromBranch(1));
      }
      else if (hasValue(t, !v) && hasValue(e, v))
      {
        assign(c, false, prover.iteConditionFromBranch(0));
      }
      break;
    }
    default:
      Unhandled() << p.getKind();
  }
}

void CircuitPropagator::propagateForward(TNode child, bool v)
{
  auto pit = d_backEdges.find(child);
  AlwaysAssert(pit != d_backEdges.end())
      << "a queued node has no entry in the parents map";
  // The list is not changed while it is walked: assign adds no parents.
  const std::vector<Node>& parents = pit->second;
  NodeManager* nm = nodeManager();
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  for (size_t pi = 0; pi < parents.size() && d_conflict.get().isNull(); ++pi)
  {
    TNode p = parents[pi];
    CircuitForwardProver prover(nm, pnm, child, p);
    switch (p.getKind())
    {
      case kind::NOT:
      {
        // The known literal of the child proves the parent's literal
        // directly (or after its double negation is introduced in assign).
        // Assuming the parent's own literal instead, as the step of the
        // prover does for a false child, would prove it from itself.
        std::shared_ptr<ProofNode> pf;
        if (proofsEnabled())
        {
          pf = prover.assumeFact(assignmentLiteral(child, v));
        }
        assign(p, !v, pf);
        break;
      }
      case kind::AND:
      case kind::OR:
      {
        // An AND with a false child is false, with all children true true;
        // an OR the other way round. A known value of the gate may force
        // the one child left.
        bool isAnd = p.getKind() == kind::AND;
        if (v != isAnd)
        {
          assign(p, v,
                 isAnd ? prover.andFalseFromChild() : prover.orTrueFromChild());
          break;
        }
        size_t k = onlyChildWithout(p, v);
        bool all = true;
        for (const Node& c : p)
        {
          if (!hasValue(c, v))
          {
            all = false;
            break;
          }
        }
        if (all)
        {
          assign(p, v,
                 isAnd ? prover.andTrueFromChildren()
                       : prover.orFalseFromChildren());
        }
        else if (hasValue(p, !v) && k < p.getNumChildren())
        {
          assign(p[k], !v,
                 isAnd ? prover.andLastChildFalse(p, k)
                       : prover.orLastChildTrue(p, k));
        }
        break;
      }
      case kind::IMPLIES:
      {
        TNode x = p[0], y = p[1];
        if (isAssigned(x) && isAssigned(y))
        {
          bool a = valueOf(x), b = valueOf(y);
          assign(p, !a || b, prover.impliesFromChildren(a, b));
          break;
        }
        if (child == x && v && hasValue(p, true))
        {
          assign(y, true, prover.impliesConclusionTrue(p));
        }
        if (child != x && child == y && !v && hasValue(p, true))
        {
          assign(x, false, prover.impliesPremiseFalse(p));
        }
        break;
      }
      case kind::EQUAL:
      {
        TNode x = p[0], y = p[1];
        if (isAssigned(x) && isAssigned(y))
        {
          bool a = valueOf(x), b = valueOf(y);
          assign(p, a == b, prover.eqFromChildren(a, b));
        }
        else if (isAssigned(p))
        {
          bool pv = valueOf(p);
          if (child == x)
          {
            assign(y, pv ? v : !v,
                   pv ? prover.eqRightFromLeft(v, p)
                      : prover.diseqRightFromLeft(v, p));
          }
          else
          {
            assign(x, pv ? v : !v,
                   pv ? prover.eqLeftFromRight(v, p)
                      : prover.diseqLeftFromRight(v, p));
          }
        }
        break;
      }
      case kind::XOR:
      {
        TNode x = p[0], y = p[1];
        if (isAssigned(p))
        {
          bool pv = valueOf(p);
          if (child == x)
          {
            assign(y, pv != v, prover.xorRightFromLeft(!pv, v, p));
          }
          else
          {
            assign(x, pv != v, prover.xorLeftFromRight(!pv, v, p));
          }
        }
        if (isAssigned(x) && isAssigned(y))
        {
          bool a = valueOf(x), b = valueOf(y);
          assign(p, a != b, prover.xorFromChildren(a, b));
        }
        break;
      }
      case kind::ITE:
      {
        TNode c = p[0], t = p[1], e = p[2];
        if (child == c && v && isAssigned(t))
        {
          bool a = valueOf(t);
          assign(p, a, prover.iteFromThen(a));
        }
        else if (child == c && !v && isAssigned(e))
        {
          bool b = valueOf(e);
          assign(p, b, prover.iteFromElse(b));
        }
        if (child == t && hasValue(c, true))
        {
          assign(p, v, prover.iteFromThen(v));
        }
        if (child == e && hasValue(c, false))
        {
          assign(p, v, prover.iteFromElse(v));
        }
        break;
      }
      default:
        Unhandled() << p.getKind();
    }
  }
}

}  // namespace quzo::internal::theory::booleans
