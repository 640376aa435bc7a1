/* Diamond learning of the theory of uninterpreted functions. */
#include "theory/uf/diamonds_proof_generator.h"

#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/cdproof.h"
#include "proof/proof_node_manager.h"
#include "proof/trust_id.h"
#include "smt/env.h"

namespace quzo::internal::theory::uf
{

DiamondsProofGenerator::DiamondsProofGenerator(Env& env) : EnvObj(env) {}

namespace
{

/**
 * Normalises a conjunction (= a b) and (= c d) so that its ends come out as
 * (end1, end2) around the shared middle term; false when the two equalities
 * share no term.
 */
bool diamondEnds(TNode conj, Node& end1, Node& end2)
{
  Node a = conj[0][0], b = conj[0][1], c = conj[1][0], d = conj[1][1];
  if (a == c)
  {
  }
  else if (a == d)
  {
    d = c;
  }
  else if (b == c)
  {
    b = a;
  }
  else if (b == d)
  {
    d = c;
    b = a;
  }
  else
  {
    return false;
  }
  end1 = b;
  end2 = d;
  return true;
}

bool isDiamond(TNode t)
{
  if (t.getKind() != kind::OR || t.getNumChildren() != 2) return false;
  for (TNode conj : t)
  {
    if (conj.getKind() != kind::AND || conj.getNumChildren() != 2) return false;
    for (TNode e : conj)
    {
      if (e.getKind() != kind::EQUAL) return false;
    }
  }
  return true;
}

}  // namespace

void DiamondsProofGenerator::ppStaticLearn(TNode n,
                                           std::vector<TrustNode>& learned)
{
  std::unordered_set<TNode> done;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode t = stack.back();
    if (kind::isClosure(t.getKind()))
    {
      done.insert(t);
      stack.pop_back();
      continue;
    }
    bool pushed = false;
    for (TNode c : t)
    {
      if (done.count(c) == 0)
      {
        stack.push_back(c);
        pushed = true;
      }
    }
    if (pushed) continue;
    stack.pop_back();
    if (!done.insert(t).second) continue;
    if (!isDiamond(t)) continue;
    Node b, d, f, h;
    if (!diamondEnds(t[0], b, d) || !diamondEnds(t[1], f, h)) continue;
    if ((b == f && d == h) || (b == h && d == f))
    {
      Node lemma = nodeManager()->mkNode(kind::IMPLIES, t, b.eqNode(d));
      learned.push_back(TrustNode::mkTrustLemma(lemma, this));
    }
  }
}

std::shared_ptr<ProofNode> DiamondsProofGenerator::getProofFor(Node fact)
{
  NodeManager* nm = nodeManager();
  ProofNodeManager* pnm = d_env.getProofNodeManager();
  CDProof p(d_env, nullptr, "CDProof", true);
  TNode disjunction = fact[0];
  TNode q = fact[1];
  std::vector<Node> implications;
  for (TNode di : disjunction)
  {
    Node ii = nm->mkNode(kind::IMPLIES, di, q);
    implications.push_back(ii);
    std::vector<Node> e(di.begin(), di.end());
    // Find u among the sides of the two equalities.
    int k = -1, j = -1;
    for (int ek = 0; ek < 2 && k < 0; ++ek)
    {
      for (int ej = 0; ej < 2; ++ej)
      {
        if (e[ek][ej] == q[0])
        {
          k = ek;
          j = ej;
          break;
        }
      }
    }
    if (k < 0)
    {
      p.addTrustedStep(ii, TrustId::DIAMONDS, {}, {});
      continue;
    }
    Node m = e[k][1 - j];
    Node first = e[k][j].eqNode(e[k][1 - j]);
    TNode other = e[1 - k];
    Node second =
        other[0] == m ? other[0].eqNode(other[1]) : other[1].eqNode(other[0]);
    CDProof inner(d_env, nullptr, "CDProof", true);
    inner.addStep(q, ProofRule::TRANS, {first, second}, {});
    // Premises written with their sides swapped against the disjunct are
    // closed by symmetry, so that the scope's assumptions are the
    // disjunct's equalities.
    for (const Node& premise : {first, second})
    {
      if (premise != e[0] && premise != e[1])
      {
        inner.addStep(premise, ProofRule::SYMM, {premise[1].eqNode(premise[0])},
                      {});
      }
    }
    std::shared_ptr<ProofNode> pq = inner.getProofFor(q);
    std::shared_ptr<ProofNode> scoped =
        pnm->mkNode(ProofRule::SCOPE, {pq}, e, ii);
    p.addProof(scoped, CDPOverwrite::ASSUME_ONLY, false);
  }
  Node conj =
      implications.empty()
          ? nm->mkConst(true)
          : (implications.size() == 1 ? implications[0]
                                      : nm->mkNode(kind::AND, implications));
  p.addStep(conj, ProofRule::AND_INTRO, implications, {});
  Node bridge = conj.eqNode(fact);
  p.addTrustedStep(bridge, TrustId::DIAMONDS, {}, {});
  p.addStep(fact, ProofRule::EQ_RESOLVE, {conj, bridge}, {});
  return p.getProofFor(fact);
}

}  // namespace quzo::internal::theory::uf
