/*
 * The theory engine's explanations of propagated literals, its handling of
 * conflicts and lemmas, and the atom requests made for lemmas.
 */
#include "theory/theory_engine.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/cdproof.h"
#include "proof/lazy_cdproof.h"
#include "proof/proof_ensure_closed.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/conflict_processor.h"
#include "theory/prop_engine_interface.h"
#include "theory/shared_solver.h"
#include "theory/theory_engine_module.h"
#include "theory/theory_engine_proof_generator.h"
#include "util/rational.h"

namespace quzo::internal::theory
{

namespace
{
/** The theory id as the integer constant that trusted steps carry. */
Node mkTheoryIdNode(NodeManager* nm, TheoryId tid)
{
  return nm->mkConstInt(Rational(static_cast<int64_t>(tid)));
}
}  // namespace

TrustNode TheoryEngine::getExplanation(TNode node)
{
  TrustNode texp;
  if (d_env.getLogicInfo().isSharingEnabled())
  {
    auto it = d_propagationMap.find(NodeTheoryPair(node, THEORY_SAT_SOLVER));
    AlwaysAssert(it != d_propagationMap.end())
        << "explanation asked for " << node
        << ", which the engine did not propagate";
    std::vector<NodeTheoryPair> requests{(*it).second};
    texp = explainPropagationChain(requests);
  }
  else
  {
    TNode atom = node.getKind() == kind::NOT ? node[0] : node;
    TheoryId tid = d_env.theoryOf(atom);
    texp = d_theoryTable[tid]->explain(node);
    if (isProofEnabled())
    {
      texp.debugCheckClosed(options(), "te-proof-exp", "texplanation no share",
                            false);
      if (texp.getGenerator() == nullptr)
      {
        d_lazyProof->addTrustedStep(texp.getProven(), TrustId::THEORY_LEMMA, {},
                                    {mkTheoryIdNode(nodeManager(), tid)});
        texp =
            TrustNode::mkTrustPropExp(node, texp.getNode(), d_lazyProof.get());
      }
    }
  }
  for (TheoryEngineModule* m : d_modules)
  {
    m->notifyLemma(texp.getProven(), InferenceId::EXPLAINED_PROPAGATION,
                   LemmaFlag::NONE, {}, {});
  }
  return texp;
}

TrustNode TheoryEngine::explainPropagationChain(
    std::vector<NodeTheoryPair>& requests)
{
  Assert(!requests.empty());
  NodeManager* nm = nodeManager();
  Node conclusion = requests[0].d_node;
  requests[0].d_theory = explainingTheory(requests[0].d_theory);
  std::shared_ptr<LazyCDProof> lcp;
  if (isProofEnabled())
  {
    lcp = std::make_shared<LazyCDProof>(
        d_env, nullptr, nullptr, "TheoryEngine::LazyCDProof::getExplanation",
        false, true);
  }
  // The explanation literals, ordered by node id.
  std::set<Node> exp;
  // The stamp of the request under which each node was last explained.
  std::unordered_map<Node, uint64_t> cache;
  // With proofs, the steps to replay: (theory, explanation implies literal).
  std::vector<std::pair<TheoryId, TrustNode>> steps;

  for (size_t i = 0; i < requests.size(); ++i)
  {
    // A copy: the vector grows below.
    NodeTheoryPair r = requests[i];
    auto cit = cache.find(r.d_node);
    if (cit != cache.end() && cit->second < r.d_timestamp) continue;
    cache[r.d_node] = r.d_timestamp;
    if (r.d_node == d_trueNode ||
        (r.d_node.getKind() == kind::NOT && r.d_node[0] == d_falseNode))
    {
      if (lcp != nullptr)
      {
        lcp->addStep(r.d_node, ProofRule::MACRO_SR_PRED_INTRO, {}, {r.d_node});
      }
      continue;
    }
    if (r.d_theory == THEORY_SAT_SOLVER)
    {
      exp.insert(r.d_node);
      continue;
    }
    if (r.d_node.getKind() == kind::AND)
    {
      for (const Node& c : r.d_node)
      {
        requests.emplace_back(c, r.d_theory, r.d_timestamp);
      }
      if (lcp != nullptr)
      {
        steps.emplace_back(THEORY_SAT_SOLVER,
                           TrustNode::mkTrustPropExp(r.d_node, r.d_node));
      }
      continue;
    }
    auto pit = d_propagationMap.find(NodeTheoryPair(r.d_node, r.d_theory));
    if (pit != d_propagationMap.end() &&
        (*pit).second.d_timestamp < r.d_timestamp)
    {
      const NodeTheoryPair& origin = (*pit).second;
      requests.push_back(origin);
      if (lcp != nullptr && origin.d_node != r.d_node)
      {
        steps.emplace_back(THEORY_SAT_SOLVER,
                           TrustNode::mkTrustPropExp(r.d_node, origin.d_node));
      }
      continue;
    }
    // The theory explains the node itself.
    TrustNode texp = d_sharedSolver->explain(r.d_node, r.d_theory);
    // A literal explained by itself would be asked about forever.
    AlwaysAssert(texp.getNode() != r.d_node)
        << "theory " << r.d_theory << " explained " << r.d_node << " by itself";
    if (lcp != nullptr)
    {
      texp.debugCheckClosed(options(), "te-proof-exp", "texplanation", false);
      steps.emplace_back(r.d_theory, texp);
    }
    requests.emplace_back(texp.getNode(), r.d_theory, r.d_timestamp);
  }

  Node expNode;
  if (exp.empty())
  {
    expNode = d_trueNode;
  }
  else if (exp.size() == 1)
  {
    expNode = *exp.begin();
  }
  else
  {
    expNode = nm->mkNode(kind::AND, std::vector<Node>(exp.begin(), exp.end()));
  }
  if (lcp == nullptr)
  {
    return TrustNode::mkTrustPropExp(conclusion, expNode, nullptr);
  }

  // Replay the steps, last first, proving every conclusion once.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it)
  {
    TheoryId th = it->first;
    const TrustNode& trn = it->second;
    Node proven = trn.getProven();
    Assert(proven.getKind() == kind::IMPLIES);
    Node e = proven[0];
    Node l = proven[1];
    if (exp.find(l) != exp.end()) continue;
    exp.insert(l);
    if (th == THEORY_SAT_SOLVER)
    {
      if (e == l)
      {
        lcp->addStep(l, ProofRule::AND_INTRO,
                     std::vector<Node>(l.begin(), l.end()), {});
      }
      else
      {
        lcp->addStep(l, ProofRule::MACRO_SR_PRED_TRANSFORM, {e}, {l});
      }
      continue;
    }
    if (e == l) continue;
    if (trn.getGenerator() != nullptr)
    {
      lcp->addLazyStep(proven, trn.getGenerator());
    }
    else
    {
      lcp->addTrustedStep(proven, TrustId::THEORY_LEMMA, {},
                          {mkTheoryIdNode(nm, th)});
    }
    lcp->addStep(l, ProofRule::MODUS_PONENS, {e, proven}, {});
  }
  if (!lcp->hasStep(conclusion) && exp.find(conclusion) == exp.end())
  {
    Node sc = CDProof::getSymmFact(conclusion);
    if (!sc.isNull()) lcp->addStep(conclusion, ProofRule::SYMM, {sc}, {});
  }
  return d_proofGenerator->mkTrustExplain(conclusion, expNode, lcp);
}

void TheoryEngine::conflict(const TrustNode& tconflict, InferenceId id,
                            TheoryId theory)
{
  Node k = tconflict.getNode();
  tconflict.debugCheckClosed(options(), "te-proof-debug",
                             "TheoryEngine::conflict_initial", false);
  markInConflict();
  if (!d_env.getLogicInfo().isSharingEnabled())
  {
    lemma(tconflict, id, LemmaFlag::NONE, theory);
    return;
  }
  // Explain the conflict down to literals that the SAT solver asserted.
  std::vector<NodeTheoryPair> requests{
      NodeTheoryPair(k, theory, d_propagationTimestamp.get())};
  TrustNode tncExp = explainPropagationChain(requests);
  Node fullConflict = tncExp.getNode();
  if (isProofEnabled())
  {
    NodeManager* nm = nodeManager();
    tncExp.debugCheckClosed(options(), "te-proof-debug",
                            "TheoryEngine::conflict_explained_sharing", true);
    if (tconflict.getGenerator() != nullptr)
    {
      d_lazyProof->addLazyStep(tconflict.getProven(), tconflict.getGenerator());
    }
    else
    {
      d_lazyProof->addTrustedStep(tconflict.getProven(), TrustId::THEORY_LEMMA,
                                  {}, {mkTheoryIdNode(nm, theory)});
    }
    Node proven = tncExp.getProven();
    d_lazyProof->addLazyStep(proven, tncExp.getGenerator());
    ensureGeneratorClosed(options(), proven, d_lazyProof.get(),
                          "te-proof-debug", "TheoryEngine::conflict_during");
    Node fullConflictNeg = fullConflict.notNode();
    if (k == d_falseNode)
    {
      AlwaysAssert(proven == fullConflictNeg) << "proven == fullConflictNeg";
    }
    else if (!CDProof::isSame(fullConflict, k))
    {
      // proven is (fullConflict implies k); with (not k) it refutes the
      // full conflict.
      Node orNode = nm->mkNode(kind::OR, fullConflictNeg, k);
      d_lazyProof->addStep(orNode, ProofRule::IMPLIES_ELIM, {proven}, {});
      d_lazyProof->addStep(fullConflictNeg, ProofRule::RESOLUTION,
                           {orNode, k.notNode()}, {d_trueNode, k});
    }
  }
  TrustNode tconf = TrustNode::mkTrustConflict(fullConflict, d_lazyProof.get());
  if (isProofEnabled())
  {
    tconf.debugCheckClosed(options(), "te-proof-debug",
                           "TheoryEngine::conflict:sharing", true);
  }
  lemma(tconf, id, LemmaFlag::NONE, theory);
}

void TheoryEngine::lemma(const TrustNode& tlemma, InferenceId id, LemmaFlag p,
                         TheoryId sender)
{
  TrustNode tlem = tlemma;
  if (d_conflictProcessor != nullptr)
  {
    TrustNode tlp = d_conflictProcessor->processLemma(tlem);
    if (!tlp.isNull()) tlem = tlp;
  }
  Node lem = tlem.getProven();
  if (isProofEnabled())
  {
    if (tlem.getGenerator() == nullptr)
    {
      d_lazyProof->addTrustedStep(lem, TrustId::THEORY_LEMMA, {},
                                  {mkTheoryIdNode(nodeManager(), sender)});
      tlem = TrustNode::mkTrustLemma(lem, d_lazyProof.get());
    }
    tlem.debugCheckClosed(options(), "te-proof-debug",
                          "TheoryEngine::lemma_initial", true);
  }
  AlwaysAssert(d_propEngine != nullptr)
      << "the theory engine has no propositional engine";
  d_propEngine->assertLemma(id, tlem, p);
  if (!d_modules.empty())
  {
    std::vector<Node> skAsserts;
    std::vector<Node> sks;
    Node plem = d_propEngine->preprocessTerm(lem, skAsserts, sks);
    for (TheoryEngineModule* m : d_modules)
    {
      if (m->getId() == sender) continue;
      m->notifyLemma(plem, id, p, skAsserts, sks);
    }
  }
  d_lemmasAdded = true;
}

void TheoryEngine::requestLemmaAtoms(TNode lemma, TheoryId theory)
{
  // A post-order walk over the Boolean subterms; the atoms are those that
  // the Boolean theory does not own.
  std::vector<TNode> atoms;
  std::unordered_set<TNode> visited;
  std::vector<std::pair<TNode, bool>> stack{{lemma, false}};
  while (!stack.empty())
  {
    auto [cur, childrenDone] = stack.back();
    stack.pop_back();
    if (childrenDone)
    {
      if (Theory::theoryOf(cur, options::TheoryOfMode::TYPE, THEORY_UF) !=
          THEORY_BOOL)
      {
        atoms.push_back(cur);
      }
      continue;
    }
    if (!visited.insert(cur).second) continue;
    stack.emplace_back(cur, true);
    for (size_t i = cur.getNumChildren(); i-- > 0;)
    {
      TNode c = cur[i];
      if (c.getType().isBoolean() && visited.find(c) == visited.end())
      {
        stack.emplace_back(c, false);
      }
    }
  }
  requestAtoms(atoms, theory);
}

void TheoryEngine::requestAtoms(const std::vector<TNode>& atoms,
                                TheoryId theory)
{
  for (TNode atom : atoms)
  {
    if (atom.getKind() != kind::EQUAL) continue;
    Node eq = atom;
    if (atom[0].getId() > atom[1].getId())
    {
      eq = atom[1].eqNode(atom[0]);
    }
    Node eqNormalized = rewrite(atom);
    if (eqNormalized.isConst())
    {
      bool value = eqNormalized.getConst<bool>();
      assertToTheory(value ? eq : eq.notNode(),
                     value ? eqNormalized : eqNormalized.notNode(), theory,
                     THEORY_SAT_SOLVER);
      continue;
    }
    if (eqNormalized.getKind() != kind::EQUAL) continue;
    if (eqNormalized[0] == eq[1] && eqNormalized[1] == eq[0])
    {
      eq = eqNormalized;
    }
    bool value;
    if (hasSatValue(eqNormalized, value))
    {
      assertToTheory(value ? eq : eq.notNode(),
                     value ? eqNormalized : eqNormalized.notNode(), theory,
                     THEORY_SAT_SOLVER);
      continue;
    }
    if (eqNormalized != eq || d_env.theoryOf(eqNormalized) != theory)
    {
      d_atomRequests.add(eqNormalized, eq, theory);
    }
  }
}

}  // namespace quzo::internal::theory
