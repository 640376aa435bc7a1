/* Term-formula removal. */
#include "smt/term_formula_removal.h"

#include <sstream>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/term_context_stack.h"
#include "options/io_utils.h"
#include "smt/env.h"
#include "support/check.h"
#include "support/exception.h"

namespace quzo::internal
{

RemoveTermFormulas::RemoveTermFormulas(Env& env)
    : EnvObj(env),
      d_tfCache(env.getUserContext()),
      d_skolemCache(env.getUserContext())
{
}

RemoveTermFormulas::~RemoveTermFormulas() = default;

void RemoveTermFormulas::checkNoProofs() const
{
  if (d_env.isProofProducing())
  {
    throw Exception("proofs of term-formula removal are not available yet");
  }
}

TrustNode RemoveTermFormulas::run(const Node& assertion,
                                  std::vector<theory::SkolemLemma>& newAsserts,
                                  bool fixedPoint)
{
  checkNoProofs();
  Node r = runInternal(assertion, newAsserts);
  if (r == assertion) return TrustNode::null();
  if (fixedPoint)
  {
    for (size_t i = 0; i < newAsserts.size(); ++i)
    {
      TrustNode lem = newAsserts[i].d_lemma;
      newAsserts[i].d_lemma = runLemma(lem, newAsserts, false);
    }
  }
  return TrustNode::mkTrustRewrite(assertion, r, nullptr);
}

TrustNode RemoveTermFormulas::runLemma(
    TrustNode lem, std::vector<theory::SkolemLemma>& newAsserts,
    bool fixedPoint)
{
  TrustNode trn = run(lem.getProven(), newAsserts, fixedPoint);
  if (trn.isNull()) return lem;
  return TrustNode::mkTrustLemma(trn.getNode(), nullptr);
}

TrustNode RemoveTermFormulas::runCurrent(const Node& t, bool inTerm,
                                         TrustNode& newLem)
{
  checkNoProofs();
  Node k = runCurrentInternal(t, inTerm, newLem);
  if (k.isNull()) return TrustNode::null();
  return TrustNode::mkTrustRewrite(t, k, nullptr);
}

Node RemoveTermFormulas::getIteAxiom(const Node& t)
{
  if (t.getKind() != kind::ITE) return Node::null();
  NodeManager* nm = NodeManager::currentNodeManager();
  return nm->mkNode(kind::ITE, t[0], t.eqNode(t[1]), t.eqNode(t[2]));
}

Node RemoveTermFormulas::runCurrentInternal(TNode t, bool inTerm,
                                            TrustNode& newLem)
{
  AlwaysAssert(t.getKind() != kind::WITNESS)
      << "WITNESS should never appear in asserted terms";
  NodeManager* nm = nodeManager();
  TypeNode type = t.getType();
  Node k;
  Node lem;
  if (t.getKind() == kind::ITE && !type.isBoolean())
  {
    if (!type.isFirstClass())
    {
      std::stringstream ss;
      options::ioutils::applyDagThresh(ss, 0);
      ss << "ITE branches of type " << type << " are currently not supported."
         << std::endl;
      throw LogicException(ss.str());
    }
    auto it = d_skolemCache.find(t);
    if (it != d_skolemCache.end())
    {
      k = (*it).second;
    }
    else
    {
      k = SkolemManager::mkPurifySkolem(t);
      d_skolemCache.insert(t, k);
      lem = nm->mkNode(kind::ITE, t[0], k.eqNode(t[1]), k.eqNode(t[2]));
    }
  }
  else if (type.isBoolean() && inTerm)
  {
    if (d_env.isBoolTermSkolem(t)) return Node::null();
    if (SkolemManager::getSkolemId(t) == SkolemId::PURIFY)
    {
      d_env.addBoolTermSkolem(t);
      return Node::null();
    }
    auto it = d_skolemCache.find(t);
    if (it != d_skolemCache.end())
    {
      k = (*it).second;
    }
    else
    {
      k = SkolemManager::mkPurifySkolem(t);
      d_skolemCache.insert(t, k);
      d_env.addBoolTermSkolem(k);
      lem = k.eqNode(t);
    }
  }
  if (k.isNull()) return Node::null();
  if (!lem.isNull())
  {
    newLem = TrustNode::mkTrustLemma(lem, nullptr);
    newLem.debugCheckClosed(options(), "rtf-proof-debug",
                            "RemoveTermFormulas::run:new_assert", true);
  }
  return k;
}

Node RemoveTermFormulas::runInternal(
    const Node& assertion, std::vector<theory::SkolemLemma>& newAsserts)
{
  TCtxStack ctx(&d_rtfc);
  std::vector<bool> processedChildren;
  ctx.pushInitial(assertion);
  processedChildren.push_back(false);
  TermKey root(assertion, d_rtfc.getInitialValue());
  while (!ctx.empty())
  {
    auto [t, v] = ctx.getCurrent();
    TermKey key(t, v);
    if (d_tfCache.contains(key))
    {
      ctx.pop();
      processedChildren.pop_back();
      continue;
    }
    if (!processedChildren.back())
    {
      bool inQuant;
      bool inTerm;
      RtfTermContext::splitValue(v, inQuant, inTerm);
      TrustNode newLem;
      Node k = runCurrentInternal(t, inTerm, newLem);
      if (!k.isNull())
      {
        if (!newLem.isNull()) newAsserts.emplace_back(newLem, k);
        d_tfCache.insert(key, k);
        ctx.pop();
        processedChildren.pop_back();
        continue;
      }
      if (t.isClosure())
      {
        // Binder bodies are never entered; the next round pops the entry.
        d_tfCache.insert(key, t);
        continue;
      }
      if (t.getNumChildren() > 0)
      {
        processedChildren.back() = true;
        ctx.pushChildren(t, v);
        processedChildren.resize(ctx.size(), false);
        continue;
      }
      d_tfCache.insert(key, t);
      ctx.pop();
      processedChildren.pop_back();
      continue;
    }
    ctx.pop();
    processedChildren.pop_back();
    NodeBuilder nb(nodeManager(), t.getKind());
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      nb << t.getOperator();
    }
    bool changed = false;
    for (size_t i = 0, n = t.getNumChildren(); i < n; ++i)
    {
      uint32_t cv = d_rtfc.getChildValue(t, v, i);
      auto it = d_tfCache.find(TermKey(t[i], cv));
      Assert(it != d_tfCache.end());
      Node nc = (*it).second;
      changed = changed || nc != t[i];
      nb << nc;
    }
    d_tfCache.insert(key, changed ? nb.constructNode() : Node(t));
  }
  auto it = d_tfCache.find(root);
  Assert(it != d_tfCache.end());
  return (*it).second;
}

}  // namespace quzo::internal
