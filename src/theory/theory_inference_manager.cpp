/* The theory inference manager. */
#include "theory/theory_inference_manager.h"

#include <algorithm>

#include "expr/node_manager.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "support/check.h"
#include "support/exception.h"
#include "theory/output_channel.h"
#include "theory/theory.h"
#include "theory/theory_state.h"
#include "theory/uf/equality_engine.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory
{

namespace
{

/** The roads through the proof-producing equality engine, not built yet. */
[[noreturn]] void theoryProofsNotBuilt()
{
  throw Exception(
      "theory proofs through the equality engine are not available yet: the "
      "proof-producing equality engine is not built; use a proof mode that "
      "does not produce theory proofs");
}

/** true, the only element, or the AND of all in order. */
Node mkAndOf(NodeManager* nm, const std::vector<Node>& v)
{
  if (v.empty()) return nm->mkConst(true);
  if (v.size() == 1) return v[0];
  return nm->mkNode(kind::AND, v);
}

}  // namespace

TheoryInferenceManager::TheoryInferenceManager(Env& env, Theory& t,
                                               TheoryState& state,
                                               const std::string& statsName,
                                               bool cacheLemmas)
    : EnvObj(env),
      d_theory(t),
      d_theoryState(state),
      d_out(t.getOutputChannel()),
      d_cacheLemmas(cacheLemmas),
      d_keep(env.getContext()),
      d_lemmasSent(env.getUserContext()),
      d_conflictIdStats(statisticsRegistry().registerHistogram<InferenceId>(
          statsName + "inferencesConflict", true)),
      d_factIdStats(statisticsRegistry().registerHistogram<InferenceId>(
          statsName + "inferencesFact", true)),
      d_lemmaIdStats(statisticsRegistry().registerHistogram<InferenceId>(
          statsName + "inferencesLemma", true))
{
  d_lemmasSent.insert(nodeManager()->mkConst(true));
  if (isProofEnabled())
  {
    d_defaultPg = std::make_unique<EagerProofGenerator>(
        env, env.getUserContext(), statsName + "EagerProofGenerator");
  }
}

// The members die in reverse order: the lemma cache, the fact keep set, then
// the default proof generator.
TheoryInferenceManager::~TheoryInferenceManager() = default;

bool TheoryInferenceManager::isProofEnabled() const
{
  return d_env.isTheoryProofProducing();
}

void TheoryInferenceManager::setEqualityEngine(eq::EqualityEngine* ee)
{
  d_ee = ee;
  if (!isProofEnabled() || ee == nullptr) return;
  theoryProofsNotBuilt();
}

void TheoryInferenceManager::reset()
{
  d_numConflicts = 0;
  d_numCurrentLemmas = 0;
  d_numCurrentFacts = 0;
}

bool TheoryInferenceManager::hasSent() const
{
  return d_theoryState.isInConflict() || d_numCurrentLemmas > 0 ||
         d_numCurrentFacts > 0;
}

bool TheoryInferenceManager::propagateLit(TNode lit)
{
  if (d_theoryState.isInConflict()) return false;
  bool ok = d_out.propagate(lit);
  if (!ok) d_theoryState.notifyInConflict();
  return ok;
}

TrustNode TheoryInferenceManager::explainLit(TNode lit)
{
  if (d_pfee != nullptr) theoryProofsNotBuilt();
  if (d_ee != nullptr)
  {
    Node exp = d_ee->mkExplainLit(lit);
    return TrustNode::mkTrustPropExp(lit, exp, nullptr);
  }
  Unimplemented() << "Inference manager for " << d_theory.getId()
                  << " was asked to explain a propagation but doesn't have an "
                     "equality engine or implement the "
                     "TheoryInferenceManager::explainLit interface!";
}

TrustNode TheoryInferenceManager::explainConflictEqConstantMerge(TNode a,
                                                                 TNode b)
{
  Node eq = a.eqNode(b);
  if (d_pfee != nullptr) theoryProofsNotBuilt();
  if (d_ee != nullptr)
  {
    return TrustNode::mkTrustConflict(mkExplain(eq), nullptr);
  }
  Unimplemented() << "Inference manager for " << d_theory.getId()
                  << " mkTrustedConflictEqConstantMerge";
}

void TheoryInferenceManager::explain(TNode n, std::vector<TNode>& assumptions)
{
  if (n.getKind() == kind::AND)
  {
    for (TNode c : n) d_ee->explainLit(c, assumptions);
  }
  else
  {
    d_ee->explainLit(n, assumptions);
  }
}

Node TheoryInferenceManager::mkExplain(TNode n)
{
  std::vector<TNode> assumptions;
  explain(n, assumptions);
  return mkAndOf(nodeManager(),
                 std::vector<Node>(assumptions.begin(), assumptions.end()));
}

Node TheoryInferenceManager::mkExplainPartial(
    const std::vector<Node>& exp, const std::vector<Node>& noExplain)
{
  std::vector<TNode> assumps;
  for (const Node& e : exp)
  {
    if (std::find(noExplain.begin(), noExplain.end(), e) != noExplain.end())
    {
      if (std::find(assumps.begin(), assumps.end(), e) == assumps.end())
      {
        assumps.push_back(e);
      }
      continue;
    }
    explain(e, assumps);
  }
  return mkAndOf(nodeManager(),
                 std::vector<Node>(assumps.begin(), assumps.end()));
}

void TheoryInferenceManager::conflict(TNode conf, InferenceId id)
{
  trustedConflict(TrustNode::mkTrustConflict(conf, nullptr), id);
}

void TheoryInferenceManager::trustedConflict(TrustNode tconf, InferenceId id)
{
  d_conflictIdStats << id;
  d_env.spendResource(id);
  d_out.trustedConflict(tconf, id);
  ++d_numConflicts;
}

void TheoryInferenceManager::conflictExp(InferenceId id, ProofRule pfr,
                                         const std::vector<Node>& exp,
                                         const std::vector<Node>& args)
{
  if (d_theoryState.isInConflict()) return;
  trustedConflict(mkConflictExp(pfr, exp, args), id);
}

void TheoryInferenceManager::conflictExp(InferenceId id,
                                         const std::vector<Node>& exp,
                                         ProofGenerator* pg)
{
  if (d_theoryState.isInConflict()) return;
  trustedConflict(mkConflictExp(exp, pg), id);
}

void TheoryInferenceManager::conflictEqConstantMerge(TNode a, TNode b)
{
  if (d_theoryState.isInConflict()) return;
  TrustNode tconf = explainConflictEqConstantMerge(a, b);
  trustedConflict(tconf, InferenceId::EQ_CONSTANT_MERGE);
}

TrustNode TheoryInferenceManager::mkConflictExp(ProofRule,
                                                const std::vector<Node>& exp,
                                                const std::vector<Node>&)
{
  if (d_pfee != nullptr) theoryProofsNotBuilt();
  return TrustNode::mkTrustConflict(mkExplainPartial(exp, {}), nullptr);
}

TrustNode TheoryInferenceManager::mkConflictExp(const std::vector<Node>& exp,
                                                ProofGenerator*)
{
  if (d_pfee != nullptr) theoryProofsNotBuilt();
  return TrustNode::mkTrustConflict(mkExplainPartial(exp, {}), nullptr);
}

bool TheoryInferenceManager::lemma(TNode lem, InferenceId id, LemmaFlag p)
{
  return trustedLemma(TrustNode::mkTrustLemma(lem, nullptr), id, p);
}

bool TheoryInferenceManager::trustedLemma(const TrustNode& tlem, InferenceId id,
                                          LemmaFlag p)
{
  if (d_cacheLemmas && !cacheLemma(tlem.getNode(), p)) return false;
  d_lemmaIdStats << id;
  d_env.spendResource(id);
  ++d_numCurrentLemmas;
  d_out.trustedLemma(tlem, id, p);
  return true;
}

bool TheoryInferenceManager::lemmaExp(Node conc, InferenceId id, ProofRule pfr,
                                      const std::vector<Node>& exp,
                                      const std::vector<Node>& noExplain,
                                      const std::vector<Node>& args,
                                      LemmaFlag p)
{
  return trustedLemma(mkLemmaExp(conc, pfr, exp, noExplain, args), id, p);
}

bool TheoryInferenceManager::lemmaExp(Node conc, InferenceId id,
                                      const std::vector<Node>& exp,
                                      const std::vector<Node>& noExplain,
                                      ProofGenerator* pg, LemmaFlag p)
{
  return trustedLemma(mkLemmaExp(conc, exp, noExplain, pg), id, p);
}

TrustNode TheoryInferenceManager::mkLemmaExp(Node conc, ProofRule,
                                             const std::vector<Node>& exp,
                                             const std::vector<Node>& noExplain,
                                             const std::vector<Node>&)
{
  if (d_pfee != nullptr) theoryProofsNotBuilt();
  Node ant = mkExplainPartial(exp, noExplain);
  return TrustNode::mkTrustLemma(
      nodeManager()->mkNode(kind::IMPLIES, ant, conc), nullptr);
}

TrustNode TheoryInferenceManager::mkLemmaExp(Node conc,
                                             const std::vector<Node>& exp,
                                             const std::vector<Node>& noExplain,
                                             ProofGenerator*)
{
  if (d_pfee != nullptr) theoryProofsNotBuilt();
  Node ant = mkExplainPartial(exp, noExplain);
  return TrustNode::mkTrustLemma(
      nodeManager()->mkNode(kind::IMPLIES, ant, conc), nullptr);
}

bool TheoryInferenceManager::hasCachedLemma(TNode lem, LemmaFlag)
{
  return d_lemmasSent.contains(rewrite(lem));
}

bool TheoryInferenceManager::cacheLemma(TNode lem, LemmaFlag)
{
  return d_lemmasSent.insert(rewrite(lem));
}

bool TheoryInferenceManager::assertInternalFact(TNode atom, bool pol,
                                                InferenceId id, TNode exp)
{
  return processInternalFact(atom, pol, id, ProofRule::UNKNOWN, {Node(exp)}, {},
                             nullptr);
}

bool TheoryInferenceManager::assertInternalFact(TNode atom, bool pol,
                                                InferenceId id, ProofRule pfr,
                                                const std::vector<Node>& exp,
                                                const std::vector<Node>& args)
{
  return processInternalFact(atom, pol, id, pfr, exp, args, nullptr);
}

bool TheoryInferenceManager::assertInternalFact(TNode atom, bool pol,
                                                InferenceId id,
                                                const std::vector<Node>& exp,
                                                ProofGenerator* pg)
{
  return processInternalFact(atom, pol, id, ProofRule::ASSUME, exp, {}, pg);
}

bool TheoryInferenceManager::processInternalFact(TNode atom, bool pol,
                                                 InferenceId id, ProofRule,
                                                 const std::vector<Node>& exp,
                                                 const std::vector<Node>&,
                                                 ProofGenerator*)
{
  d_factIdStats << id;
  d_env.spendResource(id);
  Node expn = mkAndOf(nodeManager(), exp);
  if (d_theory.preNotifyFact(atom, pol, expn, false, true)) return true;
  ++d_numCurrentFacts;
  if (d_pfee != nullptr) theoryProofsNotBuilt();
  AlwaysAssert(d_ee != nullptr)
      << "internal fact asserted before the equality engine was set";
  bool ret;
  if (atom.getKind() == kind::EQUAL)
  {
    ret = d_ee->assertEquality(atom, pol, expn, eq::REASON_PURE_EQUALITY);
  }
  else
  {
    ret = d_ee->assertPredicate(atom, pol, expn, eq::REASON_PURE_EQUALITY);
  }
  d_keep.insert(atom);
  d_keep.insert(expn);
  d_theory.notifyFact(atom, pol, expn, true);
  return ret;
}

void TheoryInferenceManager::preferPhase(TNode lit, bool pol)
{
  Node en = d_theoryState.getValuation().ensureLiteral(lit);
  d_out.preferPhase(en, pol);
}

void TheoryInferenceManager::spendResource(Resource r)
{
  d_out.spendResource(r);
}

void TheoryInferenceManager::safePoint(Resource r)
{
  d_out.safePoint(r);
}

void TheoryInferenceManager::setModelUnsound(IncompleteId id)
{
  d_out.setModelUnsound(id);
}

void TheoryInferenceManager::setRefutationUnsound(IncompleteId id)
{
  d_out.setRefutationUnsound(id);
}

void TheoryInferenceManager::notifyInConflict()
{
  d_theoryState.notifyInConflict();
}

}  // namespace quzo::internal::theory
