/* The pass "non-clausal-simp". */
#include "preprocessing/passes/non_clausal_simp.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/booleans/circuit_propagator.h"
#include "theory/theory_engine.h"
#include "theory/trust_substitution_map.h"
#include "util/statistics_registry.h"

namespace quzo::internal::preprocessing::passes
{

using theory::TrustSubstitutionMap;

NonClausalSimp::NonClausalSimp(PreprocessingPassContext* preprocContext)
    : PreprocessingPass(preprocContext, "non-clausal-simp"),
      d_numConstantProps(statisticsRegistry().registerInt(
          "preprocessing::passes::NonClausalSimp::NumConstantProps", false))
{
}

Node NonClausalSimp::processLearnedLiteral(const Node& lit,
                                           TrustSubstitutionMap* subs,
                                           TrustSubstitutionMap* cp)
{
  Node cur = lit;
  if (subs != nullptr)
  {
    TrustNode trn = subs->applyTrusted(cur, d_env.getRewriter());
    if (!trn.isNull())
    {
      cur = trn.getNode();
    }
  }
  if (cp != nullptr)
  {
    for (;;)
    {
      TrustNode trn = cp->applyTrusted(cur, d_env.getRewriter());
      if (trn.isNull())
      {
        break;
      }
      cur = trn.getNode();
      ++d_numConstantProps;
    }
  }
  return cur;
}

PreprocessingPassResult NonClausalSimp::applyInternal(
    AssertionPipeline* assertionsToPreprocess)
{
  refuseProofs();
  AssertionPipeline& ap = *assertionsToPreprocess;
  NodeManager* nm = nodeManager();

  // Circuit propagation over the assertions.
  d_preprocContext->spendResource(Resource::PreprocessStep);
  theory::booleans::CircuitPropagator* propagator =
      d_preprocContext->getCircuitPropagator();
  propagator->openScope();
  for (size_t i = 0, n = ap.size(); i < n; ++i)
  {
    if (!ap.isSubstitutionAssertion(i))
    {
      propagator->assertFormula(ap[i]);
    }
  }
  TrustNode conflict = propagator->propagate();
  if (!conflict.isNull())
  {
    ap.pushTrustNode(conflict, TrustId::UNKNOWN_PREPROCESS_LEMMA, false);
    return PreprocessingPassResult::CONFLICT;
  }

  // The constant propagations and the solved substitutions of this run.
  TrustSubstitutionMap cprop(d_env, userContext(), "NonClausalSimp::cprop",
                             TrustId::UNKNOWN_PREPROCESS_LEMMA,
                             MethodId::SB_DEFAULT);
  TrustSubstitutionMap newSubs(d_env, userContext(),
                               "NonClausalSimp::newSubs",
                               TrustId::UNKNOWN_PREPROCESS_LEMMA,
                               MethodId::SB_DEFAULT);

  // The learned literals: solved, turned into constant propagations, or
  // kept.
  std::vector<TrustNode>& learned = propagator->learnedLiterals();
  theory::TheoryEngine* te = d_preprocContext->getTheoryEngine();
  const bool bcp = options().smt.simplificationBcp;
  size_t kept = 0;
  for (size_t i = 0, n = learned.size(); i < n; ++i)
  {
    Node lit = processLearnedLiteral(learned[i].getProven(), &newSubs, &cprop);
    if (lit.isConst())
    {
      if (!lit.getConst<bool>())
      {
        ap.push_back(nm->mkConst(false), false, nullptr,
                     TrustId::UNKNOWN_PREPROCESS_LEMMA);
        return PreprocessingPassResult::CONFLICT;
      }
      continue;
    }
    TrustNode tlit = TrustNode::mkTrustLemma(lit, nullptr);
    if (te->ppAssert(tlit, newSubs))
    {
      continue;
    }
    Node t;
    Node c;
    if (lit.getKind() == kind::EQUAL && lit[0].isConst())
    {
      t = lit[1];
      c = lit[0];
    }
    else if (lit.getKind() == kind::EQUAL && lit[1].isConst())
    {
      t = lit[0];
      c = lit[1];
    }
    else if (bcp)
    {
      bool neg = lit.getKind() == kind::NOT;
      t = neg ? lit[0] : lit;
      c = nm->mkConst(!neg);
    }
    if (!t.isNull())
    {
      cprop.addSubstitutionSolved(t, c, tlit);
    }
    else
    {
      learned[kept++] = learned[i];
    }
    d_preprocContext->notifyLearnedLiteral(lit);
  }
  learned.resize(kept);

  // The assertions under both maps.
  std::unordered_set<Node> present;
  for (size_t i = 0, m = ap.size(); i < m; ++i)
  {
    Node a = ap[i];
    TrustNode trn = newSubs.applyTrusted(a, d_env.getRewriter());
    if (!trn.isNull())
    {
      ap.replaceByRewrite(i, trn, TrustId::UNKNOWN_PREPROCESS);
      a = trn.getNode();
    }
    for (;;)
    {
      trn = cprop.applyTrusted(a, d_env.getRewriter());
      if (trn.isNull())
      {
        break;
      }
      ap.replaceByRewrite(i, trn, TrustId::UNKNOWN_PREPROCESS);
      a = trn.getNode();
      ++d_numConstantProps;
    }
    present.insert(a);
    if (ap.isInConflict())
    {
      return PreprocessingPassResult::CONFLICT;
    }
  }

  // In incremental use, solved symbols of earlier assertions are asserted
  // as substitutions, since those assertions are not processed again.
  if (ap.substitutionAssertionsEnabled())
  {
    const context::CDHashSet<Node>& syms =
        d_preprocContext->getAssertionSymbols();
    for (const auto& [x, t] : newSubs.get())
    {
      if (!syms.contains(x))
      {
        continue;
      }
      TrustNode trn = newSubs.applyTrusted(x, d_env.getRewriter());
      ap.pushSubstitutionAssertion(trn.getProven(), trn.getGenerator(),
                                   TrustId::UNKNOWN_PREPROCESS_LEMMA);
    }
  }

  // The kept literals and the constant propagations, once each.
  std::vector<Node> toAdd;
  for (const TrustNode& l : learned)
  {
    Node lit = processLearnedLiteral(l.getProven(), &newSubs, &cprop);
    if (present.insert(lit).second)
    {
      toAdd.push_back(lit);
    }
  }
  learned.clear();
  for (const auto& [t, c] : cprop.get())
  {
    Node e = processLearnedLiteral(t.eqNode(c), &newSubs, nullptr);
    if (present.insert(e).second)
    {
      toAdd.push_back(e);
    }
  }
  d_preprocContext->addSubstitutions(newSubs);
  for (const Node& n : toAdd)
  {
    ap.push_back(n, false, nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA);
  }
  return PreprocessingPassResult::NO_CONFLICT;
}

}  // namespace quzo::internal::preprocessing::passes
