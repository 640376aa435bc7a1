/*
 * Conversion of equality-engine proof records into steps of a CDProof:
 * asserted facts, reflexivity and evaluations over constants. Transitivity,
 * congruence and the theories' own reasons belong to the proof-producing
 * engine and raise an exception until it is built.
 */
#include "theory/uf/eq_proof.h"

#include "expr/node_manager.h"
#include "proof/cdproof.h"
#include "proof/proof_node_algorithm.h"
#include "support/exception.h"

namespace quzo::internal::theory::eq
{

namespace
{

bool isBooleanConstant(TNode n)
{
  return n.getKind() == kind::CONST_BOOLEAN;
}

}  // namespace

Node EqProof::addStepsTo(CDProof* p) const
{
  VisitedMap visited;
  AssumptionSet assumptions;
  Node f = convertStep(p, visited, assumptions);
  if (f.getKind() != kind::EQUAL) return f;
  const bool left = isBooleanConstant(f[0]);
  const bool right = isBooleanConstant(f[1]);
  if (left == right) return f;
  // Exactly one side is a Boolean constant: state the literal itself.
  Node constant = right ? f[1] : f[0];
  Node t = right ? f[0] : f[1];
  Node oriented = right ? f : t.eqNode(constant);
  const bool value = constant.getConst<bool>();
  Node r = value ? t : t.notNode();
  if (assumptions.count(r) == 0 && !p->hasStep(r))
  {
    p->addStep(r, value ? ProofRule::TRUE_ELIM : ProofRule::FALSE_ELIM,
               {oriented}, {});
  }
  return r;
}

Node EqProof::convertStep(CDProof* p, VisitedMap& visited,
                          AssumptionSet& assumptions) const
{
  auto it = visited.find(d_node);
  if (it != visited.end()) return it->second;
  NodeManager* nm = NodeManager::currentNodeManager();
  const Node& n = d_node;

  if (d_id == REASON_PURE_EQUALITY)
  {
    if (n.getKind() == kind::EQUAL &&
        isBooleanConstant(n[0]) != isBooleanConstant(n[1]))
    {
      const bool right = isBooleanConstant(n[1]);
      Node constant = right ? n[1] : n[0];
      Node t = right ? n[0] : n[1];
      const bool value = constant.getConst<bool>();
      Node k;
      if (value)
      {
        k = t;
        assumptions.insert(t);
        if (t.getKind() == kind::EQUAL) assumptions.insert(t[1].eqNode(t[0]));
      }
      else
      {
        k = t.notNode();
        assumptions.insert(k);
        if (t.getKind() == kind::EQUAL)
        {
          assumptions.insert(t[1].eqNode(t[0]).notNode());
        }
      }
      p->addStep(t.eqNode(constant),
                 value ? ProofRule::TRUE_INTRO : ProofRule::FALSE_INTRO, {k},
                 {});
    }
    else
    {
      p->addStep(n, ProofRule::ASSUME, {}, {n});
    }
    Node r;
    if (n.getKind() == kind::EQUAL)
    {
      r = n;
    }
    else
    {
      assumptions.insert(n);
      if (n.getKind() == kind::NOT)
      {
        r = n[0].eqNode(nm->mkConst(false));
        p->addStep(r, ProofRule::FALSE_INTRO, {n}, {});
      }
      else
      {
        r = n.eqNode(nm->mkConst(true));
        p->addStep(r, ProofRule::TRUE_INTRO, {n}, {});
      }
    }
    assumptions.insert(r);
    assumptions.insert(r[1].eqNode(r[0]));
    visited[n] = r;
    return r;
  }

  if (d_id == REASON_REFLEXIVITY ||
      (n.getKind() == kind::EQUAL && n[0] == n[1]))
  {
    Node r = n.getKind() == kind::EQUAL ? n : n.eqNode(n);
    p->addStep(r, ProofRule::REFL, {}, {r[0]});
    visited[n] = r;
    return r;
  }

  if (d_id == REASON_THEORY_CONSTANTS)
  {
    if (d_children.empty())
    {
      p->addStep(n, ProofRule::MACRO_SR_PRED_INTRO, {}, {n});
      Node r = n[0].eqNode(nm->mkConst(false));
      p->addStep(r, ProofRule::FALSE_INTRO, {n}, {});
      visited[n] = r;
      return r;
    }
    std::vector<Node> premises;
    for (const std::shared_ptr<EqProof>& c : d_children)
    {
      premises.push_back(c->convertStep(p, visited, assumptions));
    }
    TNode s = n[0];
    std::vector<Node> equalities;
    std::vector<Node> constants;
    for (TNode sj : s)
    {
      if (sj.isConst())
      {
        Node refl = sj.eqNode(sj);
        p->addStep(refl, ProofRule::REFL, {}, {sj});
        equalities.push_back(refl);
        constants.push_back(sj);
        continue;
      }
      Node cj;
      for (const Node& premise : premises)
      {
        if (premise.getKind() != kind::EQUAL) continue;
        if (premise[0] == sj)
        {
          cj = premise[1];
          break;
        }
        if (premise[1] == sj)
        {
          cj = premise[0];
          break;
        }
      }
      if (cj.isNull())
      {
        // No premise names a constant for this argument: the step cannot be
        // rebuilt, and the fact stays open for the caller.
        return n;
      }
      equalities.push_back(sj.eqNode(cj));
      constants.push_back(cj);
    }
    std::vector<Node> args;
    ProofRule rule = expr::getCongRule(s, args);
    if (s.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      constants.insert(constants.begin(), s.getOperator());
    }
    Node gterm = nm->mkNode(s.getKind(), constants);
    Node g = gterm.eqNode(n[1]);
    p->addStep(g, ProofRule::MACRO_SR_PRED_INTRO, {}, {g});
    Node h = s.eqNode(gterm);
    p->addStep(h, rule, equalities, args, true);
    p->addStep(n, ProofRule::TRANS, {h, g}, {});
    visited[n] = n;
    return n;
  }

  throw Exception(std::string("the conversion of ") + eq::toString(d_id) +
                  " steps of equality proofs into proof steps is not "
                  "available yet");
}

}  // namespace quzo::internal::theory::eq
