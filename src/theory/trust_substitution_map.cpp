/* Trusted substitution maps. */
#include "theory/trust_substitution_map.h"

#include <algorithm>
#include <sstream>

#include "expr/node_manager.h"
#include "proof/lazy_cdproof.h"
#include "proof/lazy_proof_set.h"
#include "proof/proof_node_manager.h"
#include "proof/theory_proof_step_buffer.h"
#include "smt/env.h"
#include "support/check.h"
#include "support/exception.h"

namespace quzo::internal::theory
{

TrustSubstitutionMap::TrustSubstitutionMap(Env& env, context::Context* context,
                                           std::string name, TrustId trustId,
                                           MethodId methodId)
    : EnvObj(env),
      d_ctx(context != nullptr ? context : &d_ownContext),
      d_subs(d_ctx, true),
      d_tsubs(d_ctx),
      d_name(std::move(name)),
      d_trustId(trustId),
      d_methodId(methodId),
      d_eqtIndex(d_ctx)
{
  ProofNodeManager* pnm = env.getProofNodeManager();
  if (pnm != nullptr)
  {
    d_tspb =
        std::make_unique<TheoryProofStepBuffer>(pnm->getChecker(), false, true);
    d_subsPg = std::make_unique<LazyCDProof>(
        env, nullptr, d_ctx, "TrustSubstitutionMap::subsPg", true, true);
    d_applyPg = std::make_unique<LazyCDProof>(
        env, nullptr, d_ctx, "TrustSubstitutionMap::applyPg", true, true);
    d_helperPf = std::make_unique<LazyProofSet>(env, d_ctx, "Proof");
  }
}

TrustSubstitutionMap::~TrustSubstitutionMap() = default;

void TrustSubstitutionMap::addSubstitution(TNode x, TNode t, ProofGenerator* pg)
{
  d_subs.addSubstitution(x, t, true);
  if (!isProofEnabled())
  {
    return;
  }
  TrustNode tnl = TrustNode::mkTrustRewrite(x, t, pg);
  d_tsubs.push_back(tnl);
  // Without a generator the lazy proof stores a TRUST step with the map's
  // trust id at once.
  d_subsPg->addLazyStep(tnl.getProven(), pg, d_trustId, false,
                        "LazyCDProof::addLazyStep", false);
}

void TrustSubstitutionMap::addSubstitution(TNode x, TNode t, ProofRule id,
                                           const std::vector<Node>& children,
                                           const std::vector<Node>& args)
{
  if (!isProofEnabled())
  {
    addSubstitution(x, t, nullptr);
    return;
  }
  LazyCDProof* stepPg = d_helperPf->allocateProof(d_ctx);
  Node eq = x.eqNode(t);
  stepPg->addStep(eq, id, children, args, false, CDPOverwrite::ASSUME_ONLY);
  addSubstitution(x, t, stepPg);
}

ProofGenerator* TrustSubstitutionMap::addSubstitutionSolved(TNode x, TNode t,
                                                            TrustNode tn)
{
  if (!isProofEnabled() || tn.getGenerator() == nullptr)
  {
    addSubstitution(x, t, nullptr);
    return nullptr;
  }
  Node eq = x.eqNode(t);
  Node proven = tn.getProven();
  if (eq == proven)
  {
    addSubstitution(x, t, tn.getGenerator());
    return tn.getGenerator();
  }
  LazyCDProof* solvePg = d_helperPf->allocateProof(d_ctx);
  // Prove eq from proven by rewriting; with automatic symmetry this needs no
  // step when proven is eq with its sides swapped.
  if (!d_tspb->applyPredTransform(proven, eq, {}, MethodId::SB_DEFAULT,
                                  MethodId::SBA_SEQUENTIAL,
                                  MethodId::RW_REWRITE, false))
  {
    // Rewriting cannot confirm the solved form: bridge it by a trusted step.
    Node seq = proven.eqNode(eq);
    d_tspb->addTrustedStep(TrustId::SUBS_EQ, {}, {}, seq);
    d_tspb->addStep(ProofRule::EQ_RESOLVE, {proven, seq}, {}, eq);
  }
  solvePg->addSteps(*d_tspb, false, CDPOverwrite::ASSUME_ONLY);
  d_tspb->clear();
  solvePg->addLazyStep(proven, tn.getGenerator(), TrustId::NONE, false,
                       "LazyCDProof::addLazyStep", false);
  addSubstitution(x, t, solvePg);
  return solvePg;
}

void TrustSubstitutionMap::addSubstitutions(TrustSubstitutionMap& t)
{
  if (!isProofEnabled())
  {
    d_subs.addSubstitutions(t.get(), true);
    return;
  }
  // Copied first: t may be this map, whose list grows below.
  std::vector<TrustNode> tsubs(t.d_tsubs.begin(), t.d_tsubs.end());
  for (const TrustNode& tns : tsubs)
  {
    Node proven = tns.getProven();
    addSubstitution(proven[0], proven[1], tns.getGenerator());
  }
}

TrustNode TrustSubstitutionMap::applyTrusted(Node n, Rewriter* r)
{
  Node ns = d_subs.apply(n, r);
  if (ns == n)
  {
    return TrustNode::null();
  }
  if (!isProofEnabled())
  {
    return TrustNode::mkTrustRewrite(n, ns, nullptr);
  }
  Node eq = n.eqNode(ns);
  if (!d_eqtIndex.contains(eq))
  {
    d_eqtIndex.insert(eq, d_tsubs.size());
  }
  return TrustNode::mkTrustRewrite(n, ns, this);
}

Node TrustSubstitutionMap::apply(Node n, Rewriter* r)
{
  return d_subs.apply(n, r);
}

std::shared_ptr<ProofNode> TrustSubstitutionMap::getProofFor(Node eq)
{
  if (!isProofEnabled())
  {
    throw Exception(d_name + ": asked for a proof while proofs are off");
  }
  // A substitution equality itself (or its symmetric form, the proof of
  // applying x -> t to x).
  if (d_subsPg->hasStep(eq) || d_subsPg->hasGenerator(eq))
  {
    return d_subsPg->getProofFor(eq);
  }
  auto it = d_eqtIndex.find(eq);
  if (eq.getKind() != kind::EQUAL || it == d_eqtIndex.end())
  {
    std::stringstream ss;
    ss << d_name << ": asked for a proof of " << eq
       << ", which this map did not return in the current context";
    throw Exception(ss.str());
  }
  AlwaysAssert(d_proving.find(eq) == d_proving.end())
      << "Repeat getProofFor in TrustSubstitutionMap " << eq;
  d_proving.insert(eq);
  // Leaves the guard set also when a generator throws.
  struct Unmark
  {
    std::unordered_set<Node>& d_set;
    Node d_eq;
    ~Unmark() { d_set.erase(d_eq); }
  } unmark{d_proving, eq};
  Node cs = getSubstitution(static_cast<size_t>(it->second));
  std::vector<Node> pfChildren;
  if (!cs.isConst())
  {
    pfChildren.push_back(cs);
    d_applyPg->addLazyStep(cs, d_subsPg.get(), TrustId::NONE, false,
                           "LazyCDProof::addLazyStep", false);
  }
  if (!d_tspb->applyEqIntro(eq[0], eq[1], pfChildren, d_methodId,
                            MethodId::SBA_FIXPOINT, MethodId::RW_REWRITE, true))
  {
    // The checker cannot confirm the application: a trusted step.
    d_tspb->addTrustedStep(TrustId::SUBS_MAP, pfChildren, {}, eq);
  }
  d_applyPg->addSteps(*d_tspb, false, CDPOverwrite::ASSUME_ONLY);
  d_tspb->clear();
  return d_applyPg->getProofFor(eq);
}

Node TrustSubstitutionMap::getSubstitution(size_t k)
{
  Assert(k <= d_tsubs.size());
  std::vector<Node> csubsChildren;
  for (size_t i = 0; i < k; ++i)
  {
    csubsChildren.push_back(d_tsubs[i].getProven());
  }
  std::reverse(csubsChildren.begin(), csubsChildren.end());
  if (csubsChildren.empty())
  {
    return nodeManager()->mkConst(true);
  }
  if (csubsChildren.size() == 1)
  {
    return csubsChildren[0];
  }
  Node cs = nodeManager()->mkNode(kind::AND, csubsChildren);
  d_subsPg->addStep(cs, ProofRule::AND_INTRO, csubsChildren, {}, false,
                    CDPOverwrite::ASSUME_ONLY);
  return cs;
}

}  // namespace quzo::internal::theory
