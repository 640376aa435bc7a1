/* The theory preprocessor. */
#include "theory/theory_preprocessor.h"

#include <unordered_map>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/term_context_stack.h"
#include "smt/env.h"
#include "support/check.h"
#include "support/exception.h"
#include "theory/theory_engine.h"

namespace quzo::internal::theory
{

TheoryPreprocessor::TheoryPreprocessor(Env& env, TheoryEngine& engine)
    : EnvObj(env), d_engine(engine), d_cache(env.getUserContext()), d_tfr(env)
{
}

TheoryPreprocessor::~TheoryPreprocessor() = default;

void TheoryPreprocessor::checkNoProofs() const
{
  if (d_env.isProofProducing())
  {
    throw Exception("proofs of theory preprocessing are not available yet");
  }
}

TrustNode TheoryPreprocessor::preprocess(TNode node,
                                         std::vector<SkolemLemma>& newLemmas)
{
  return preprocessInternal(node, newLemmas, true);
}

TrustNode TheoryPreprocessor::preprocessLemma(
    TrustNode lemma, std::vector<SkolemLemma>& newLemmas)
{
  return preprocessLemmaInternal(lemma, newLemmas, true);
}

TrustNode TheoryPreprocessor::preprocessInternal(
    TNode node, std::vector<SkolemLemma>& newLemmas, bool procLemmas)
{
  checkNoProofs();
  Node ppNode = rewrite(node);
  TrustNode ttpp = theoryPreprocess(ppNode, newLemmas);
  Node rtpp = ttpp.getNode();
  if (procLemmas)
  {
    // The size is read again at every step: lemmas appended meanwhile are
    // processed in the same loop.
    for (size_t i = 0; i < newLemmas.size(); ++i)
    {
      TrustNode lem = newLemmas[i].d_lemma;
      newLemmas[i].d_lemma = preprocessLemmaInternal(lem, newLemmas, false);
    }
  }
  if (rtpp == node) return TrustNode::null();
  return TrustNode::mkTrustRewrite(node, rtpp, nullptr);
}

TrustNode TheoryPreprocessor::preprocessLemmaInternal(
    TrustNode lemma, std::vector<SkolemLemma>& newLemmas, bool procLemmas)
{
  TrustNode tplemma =
      preprocessInternal(lemma.getProven(), newLemmas, procLemmas);
  if (tplemma.isNull()) return lemma;
  return TrustNode::mkTrustLemma(tplemma.getNode(), nullptr);
}

TrustNode TheoryPreprocessor::theoryPreprocess(
    TNode assertion, std::vector<SkolemLemma>& newLemmas)
{
  NodeManager* nm = nodeManager();
  // The walk: (term, context value) pairs with a parallel stack of flags
  // telling whether an entry's children have been processed, and the terms
  // that rewriting or a theory replaced, which take the result of their
  // replacement once it is done.
  TCtxStack ctx(&d_rtfc);
  std::vector<bool> processed;
  std::unordered_map<TermKey, Node, TermKeyHash> wasPreprocessed;
  ctx.pushInitial(assertion);
  processed.push_back(false);
  TermKey root(assertion, d_rtfc.getInitialValue());
  while (!ctx.empty())
  {
    auto [t, v] = ctx.getCurrent();
    TermKey key(t, v);
    if (d_cache.contains(key))
    {
      ctx.pop();
      processed.pop_back();
      continue;
    }
    if (!processed.back())
    {
      bool inQuant;
      bool inTerm;
      RtfTermContext::splitValue(v, inQuant, inTerm);
      TrustNode newLem;
      TrustNode tr = d_tfr.runCurrent(t, inTerm, newLem);
      if (!tr.isNull())
      {
        Node k = tr.getNode();
        if (!newLem.isNull()) newLemmas.emplace_back(newLem, k);
        // The next round finds the cache entry and pops.
        d_cache.insert(key, k);
        continue;
      }
      if (t.getNumChildren() > 0 && !t.isClosure())
      {
        processed.back() = true;
        ctx.pushChildren(t, v);
        processed.resize(ctx.size(), false);
        continue;
      }
    }
    // A processed entry (or a leaf, or a binder, taken whole).
    ctx.pop();
    processed.pop_back();
    auto wit = wasPreprocessed.find(key);
    if (wit != wasPreprocessed.end())
    {
      auto cit = d_cache.find(TermKey(wit->second, v));
      Assert(cit != d_cache.end());
      d_cache.insert(key, (*cit).second);
      wasPreprocessed.erase(wit);
      continue;
    }
    Node ret = t;
    if (t.getNumChildren() > 0 && !t.isClosure())
    {
      NodeBuilder nb(nm, t.getKind());
      if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        nb << t.getOperator();
      }
      bool changed = false;
      for (size_t i = 0, n = t.getNumChildren(); i < n; ++i)
      {
        uint32_t cv = d_rtfc.getChildValue(t, v, i);
        auto cit = d_cache.find(TermKey(t[i], cv));
        Assert(cit != d_cache.end());
        Node nc = (*cit).second;
        changed = changed || nc != t[i];
        nb << nc;
      }
      if (changed) ret = nb.constructNode();
    }
    Node retr = rewrite(ret);
    if (retr == ret)
    {
      retr = preprocessWithProof(ret, newLemmas);
      if (retr == ret)
      {
        d_cache.insert(key, ret);
        continue;
      }
    }
    // The term changed: walk its new form in the same context; t then takes
    // that result.
    ctx.push(t, v);
    processed.push_back(true);
    ctx.push(retr, v);
    processed.push_back(false);
    wasPreprocessed[key] = retr;
  }
  auto it = d_cache.find(root);
  Assert(it != d_cache.end());
  return TrustNode::mkTrustRewrite(assertion, (*it).second, nullptr);
}

Node TheoryPreprocessor::preprocessWithProof(
    Node term, std::vector<SkolemLemma>& newLemmas)
{
  // Equalities are never given to the theories' preprocessing rewrite;
  // their arguments are.
  if (term.getKind() == kind::EQUAL) return term;
  std::vector<SkolemLemma> lems;
  TrustNode trn = d_engine.ppRewrite(term, lems);
  newLemmas.insert(newLemmas.end(), lems.begin(), lems.end());
  if (trn.isNull()) return term;
  return rewrite(trn.getNode());
}

}  // namespace quzo::internal::theory
