/* Proof step buffers with substitution, rewriting and clause steps. */
#include "proof/theory_proof_step_buffer.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "proof/cdproof.h"
#include "proof/proof_node_algorithm.h"

namespace quzo::internal
{

TheoryProofStepBuffer::TheoryProofStepBuffer(ProofChecker* pc,
                                             bool ensureUnique, bool autoSym)
    : ProofStepBuffer(pc, ensureUnique, autoSym)
{
}

bool TheoryProofStepBuffer::applyEqIntro(Node src, Node tgt,
                                         const std::vector<Node>& exp,
                                         MethodId ids, MethodId ida,
                                         MethodId idr, bool useExpected)
{
  std::vector<Node> args{src};
  addMethodIds(src.getNodeManager(), args, ids, ida, idr);
  Node eq = src.eqNode(tgt);
  bool added;
  Node res = tryStep(added, ProofRule::MACRO_SR_EQ_INTRO, exp, args,
                     useExpected ? eq : Node::null());
  if (res.isNull())
  {
    return false;
  }
  if (res == eq)
  {
    return true;
  }
  // The rewriting proved another equality: take the step back.
  if (added)
  {
    popStep();
  }
  return false;
}

bool TheoryProofStepBuffer::applyPredIntro(Node tgt,
                                           const std::vector<Node>& exp,
                                           MethodId ids, MethodId ida,
                                           MethodId idr, bool useExpected)
{
  std::vector<Node> args{tgt};
  addMethodIds(tgt.getNodeManager(), args, ids, ida, idr);
  Node res = tryStep(ProofRule::MACRO_SR_PRED_INTRO, exp, args,
                     useExpected ? tgt : Node::null());
  return !res.isNull();
}

Node TheoryProofStepBuffer::applyPredElim(Node src,
                                          const std::vector<Node>& exp,
                                          MethodId ids, MethodId ida,
                                          MethodId idr)
{
  std::vector<Node> children{src};
  children.insert(children.end(), exp.begin(), exp.end());
  std::vector<Node> args;
  addMethodIds(src.getNodeManager(), args, ids, ida, idr);
  bool added;
  Node srcRew = tryStep(added, ProofRule::MACRO_SR_PRED_ELIM, children, args);
  if (d_autoSym && added && CDProof::isSame(src, srcRew))
  {
    popStep();
  }
  return srcRew;
}

bool TheoryProofStepBuffer::applyPredTransform(Node src, Node tgt,
                                               const std::vector<Node>& exp,
                                               MethodId ids, MethodId ida,
                                               MethodId idr, bool useExpected)
{
  if (d_autoSym && CDProof::isSame(src, tgt))
  {
    return true;
  }
  std::vector<Node> children{src};
  children.insert(children.end(), exp.begin(), exp.end());
  std::vector<Node> args{tgt};
  addMethodIds(src.getNodeManager(), args, ids, ida, idr);
  Node res = tryStep(ProofRule::MACRO_SR_PRED_TRANSFORM, children, args,
                     useExpected ? tgt : Node::null());
  return !res.isNull();
}

Node TheoryProofStepBuffer::factorReorderElimDoubleNeg(Node n)
{
  if (n.getKind() != kind::OR)
  {
    return elimDoubleNegLit(n);
  }
  NodeManager* nm = n.getNodeManager();
  std::vector<Node> children{n.begin(), n.end()};
  std::vector<Node> childrenEqs;
  bool hasDoubleNeg = false;
  for (Node& c : children)
  {
    if (c.getKind() == kind::NOT && c[0].getKind() == kind::NOT)
    {
      Node m = c[0][0];
      Node e = c.eqNode(m);
      childrenEqs.push_back(e);
      addStep(ProofRule::MACRO_SR_PRED_INTRO, {}, {e}, e);
      c = m;
      hasDoubleNeg = true;
    }
    else
    {
      Node e = c.eqNode(c);
      childrenEqs.push_back(e);
      addStep(ProofRule::REFL, {}, {c}, e);
    }
  }
  if (hasDoubleNeg)
  {
    Node oldn = n;
    n = nm->mkNode(kind::OR, children);
    std::vector<Node> cargs;
    ProofRule cr = expr::getCongRule(oldn, cargs);
    Node c = oldn.eqNode(n);
    addStep(cr, childrenEqs, cargs, c);
    addStep(ProofRule::EQ_RESOLVE, {oldn, c}, {}, n);
  }
  // Factoring: each literal at its first occurrence.
  children.clear();
  for (const Node& c : n)
  {
    if (std::find(children.begin(), children.end(), c) == children.end())
    {
      children.push_back(c);
    }
  }
  if (children.size() < n.getNumChildren())
  {
    Node f = children.empty()       ? nm->mkConst(false)
             : children.size() == 1 ? children[0]
                                    : nm->mkNode(kind::OR, children);
    addStep(ProofRule::FACTORING, {n}, {}, f);
    n = f;
  }
  if (children.size() < 2)
  {
    return n;
  }
  // Reordering by node id.
  std::sort(children.begin(), children.end());
  Node o = nm->mkNode(kind::OR, children);
  if (o != n)
  {
    addStep(ProofRule::REORDERING, {n}, {o}, o);
  }
  return o;
}

Node TheoryProofStepBuffer::elimDoubleNegLit(Node n)
{
  if (n.getKind() == kind::NOT && n[0].getKind() == kind::NOT)
  {
    addStep(ProofRule::NOT_NOT_ELIM, {n}, {}, n[0][0]);
    return n[0][0];
  }
  return n;
}

}  // namespace quzo::internal
