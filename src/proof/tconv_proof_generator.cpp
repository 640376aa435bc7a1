/* The term-conversion proof generator: replay of recorded rewrite steps. */
#include "proof/tconv_proof_generator.h"

#include <ostream>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "expr/term_context.h"
#include "expr/term_context_node.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "rewriter/rewrite_proof_rule.h"
#include "support/check.h"

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& out, TConvPolicy tcpol)
{
  switch (tcpol)
  {
    case TConvPolicy::FIXPOINT:
      return out << "FIXPOINT";
    case TConvPolicy::ONCE:
      return out << "ONCE";
  }
  return out << "TConvPolicy:unknown";
}

std::ostream& operator<<(std::ostream& out, TConvCachePolicy tcpol)
{
  switch (tcpol)
  {
    case TConvCachePolicy::STATIC:
      return out << "STATIC";
    case TConvCachePolicy::DYNAMIC:
      return out << "DYNAMIC";
    case TConvCachePolicy::NEVER:
      return out << "NEVER";
  }
  return out << "TConvCachePolicy:unknown";
}

TConvProofGenerator::TConvProofGenerator(Env& env, context::Context* c,
                                         TConvPolicy pol, TConvCachePolicy cpol,
                                         const std::string& name,
                                         TermContext* tccb, bool rewriteOps)
    : EnvObj(env),
      d_proof(env, nullptr, c, name + "::LazyCDProof", true, true),
      d_preRewriteMap(c != nullptr ? c : &d_ownContext),
      d_postRewriteMap(c != nullptr ? c : &d_ownContext),
      d_policy(pol),
      d_cpolicy(cpol),
      d_name(name),
      d_tcontext(tccb),
      d_rewriteOps(rewriteOps)
{
}

TConvProofGenerator::~TConvProofGenerator() {}

Node TConvProofGenerator::keyOf(Node t, uint32_t tctx) const
{
  if (d_tcontext == nullptr)
  {
    return t;
  }
  return TermContextNode::makeHashNode(t, tctx);
}

void TConvProofGenerator::addRewriteStep(Node t, Node s, ProofGenerator* pg,
                                         bool isPre, TrustId trustId,
                                         bool isClosed, uint32_t tctx)
{
  Node eq = registerRewriteStep(t, s, tctx, isPre);
  if (!eq.isNull())
  {
    d_proof.addLazyStep(eq, pg, trustId, isClosed, "LazyCDProof::addLazyStep",
                        false);
  }
}

void TConvProofGenerator::addRewriteStep(Node t, Node s, ProofRule id,
                                         const std::vector<Node>& children,
                                         const std::vector<Node>& args,
                                         bool isPre, uint32_t tctx)
{
  Node eq = registerRewriteStep(t, s, tctx, isPre);
  if (!eq.isNull())
  {
    d_proof.addStep(eq, id, children, args, false, CDPOverwrite::ASSUME_ONLY);
  }
}

void TConvProofGenerator::addTheoryRewriteStep(Node t, Node s,
                                               ProofRewriteRule id, bool isPre,
                                               uint32_t tctx)
{
  std::vector<Node> args{rewriter::mkRewriteRuleNode(id), t.eqNode(s)};
  addRewriteStep(t, s, ProofRule::THEORY_REWRITE, {}, args, isPre, tctx);
}

bool TConvProofGenerator::hasRewriteStep(Node t, uint32_t tctx,
                                         bool isPre) const
{
  return !getRewriteStep(t, tctx, isPre).isNull();
}

Node TConvProofGenerator::getRewriteStep(Node t, uint32_t tctx,
                                         bool isPre) const
{
  return getRewriteStepInternal(keyOf(t, tctx), isPre);
}

Node TConvProofGenerator::getRewriteStepInternal(Node key, bool isPre) const
{
  const context::CDHashMap<Node, Node>& rm =
      isPre ? d_preRewriteMap : d_postRewriteMap;
  auto it = rm.find(key);
  return it == rm.end() ? Node::null() : it->second;
}

Node TConvProofGenerator::registerRewriteStep(Node t, Node s, uint32_t tctx,
                                              bool isPre)
{
  if (t == s)
  {
    return Node::null();
  }
  Node key = keyOf(t, tctx);
  context::CDHashMap<Node, Node>& rm =
      isPre ? d_preRewriteMap : d_postRewriteMap;
  if (rm.contains(key))
  {
    return Node::null();
  }
  rm.insert(key, s);
  if (d_cpolicy == TConvCachePolicy::DYNAMIC)
  {
    d_cache.clear();
  }
  return t.eqNode(s);
}

std::shared_ptr<ProofNode> TConvProofGenerator::getProofFor(Node f)
{
  if (f.getKind() != kind::EQUAL)
  {
    Unhandled() << "TConvProofGenerator::getProofFor: " << identify()
                << ": fail, non-equality " << f;
  }
  LazyCDProof lpf(d_env, &d_proof, nullptr, d_name + "::LazyCDProof", true,
                  true);
  if (f[0] == f[1])
  {
    lpf.addStep(f, ProofRule::REFL, {}, {f[0]});
  }
  else
  {
    Node conc = traverseWithProof(f[0], lpf);
    if (conc != f)
    {
      Unhandled() << "TConvProofGenerator::getProofFor: " << toStringDebug()
                  << ": failed, mismatch"
                  << " (see -t tconv-pf-gen-debug for details)" << std::endl
                  << "                   source: " << f[0] << std::endl
                  << "     requested conclusion: " << f[1] << std::endl
                  << "conclusion from generator: " << conc[1] << std::endl;
    }
  }
  return lpf.getProofFor(f);
}

std::shared_ptr<ProofNode> TConvProofGenerator::getProofForRewriting(Node n)
{
  LazyCDProof lpf(d_env, &d_proof, nullptr, d_name + "::LazyCDProofRew", true,
                  true);
  Node conc = traverseWithProof(n, lpf);
  if (conc[1] == n)
  {
    lpf.addStep(conc, ProofRule::REFL, {}, {n});
  }
  return lpf.getProofFor(conc);
}

Node TConvProofGenerator::traverseWithProof(Node t, LazyCDProof& pf)
{
  NodeManager* nm = nodeManager();
  // visited: absent when not met; null while the final form is open; else
  // the final form. rewritten: the intermediate target of a key whose own
  // final form is still being computed.
  std::unordered_map<Node, Node> visited;
  std::unordered_map<Node, Node> rewritten;
  // The stack holds (term, context value); the value is 0 and unused
  // without a term context.
  std::vector<std::pair<Node, uint32_t>> visit;
  uint32_t initVal = d_tcontext == nullptr ? 0 : d_tcontext->getInitialValue();
  visit.emplace_back(t, initVal);
  Node rootKey = keyOf(t, initVal);
  // The final form of a key that the traversal has settled; an open one
  // means that the recorded steps lead back to a term being converted.
  auto finalOf = [&](const Node& k, const Node& term) -> Node
  {
    auto it = visited.find(k);
    if (it == visited.end() || it->second.isNull())
    {
      Unhandled() << "TConvProofGenerator: " << toStringDebug()
                  << ": the recorded steps rewrite " << term
                  << " into a term containing itself";
    }
    return it->second;
  };
  auto childValue = [&](const Node& cur, uint32_t v, size_t i)
  { return d_tcontext == nullptr ? 0 : d_tcontext->getChildValue(cur, v, i); };
  auto opValue = [&](const Node& cur, uint32_t v)
  { return d_tcontext == nullptr ? 0 : d_tcontext->getOperatorValue(cur, v); };
  while (!visit.empty())
  {
    auto [cur, v] = std::move(visit.back());
    visit.pop_back();
    Node key = keyOf(cur, v);
    if (!d_cache.empty())
    {
      auto cit = d_cache.find(key);
      if (cit != d_cache.end())
      {
        visited[key] = cit->second->getResult()[1];
        pf.addProof(cit->second, CDPOverwrite::ASSUME_ONLY, false);
        continue;
      }
    }
    auto it = visited.find(key);
    if (it == visited.end())
    {
      visited.emplace(key, Node::null());
      Node r = getRewriteStepInternal(key, true);
      if (!r.isNull())
      {
        if (d_policy == TConvPolicy::FIXPOINT)
        {
          rewritten[key] = r;
          visit.emplace_back(cur, v);
          visit.emplace_back(r, v);
        }
        else
        {
          visited[key] = r;
          doCache(key, cur, r, pf);
        }
        continue;
      }
      visit.emplace_back(cur, v);
      if (d_rewriteOps && cur.getKind() == kind::APPLY_UF)
      {
        visit.emplace_back(cur.getOperator(), opValue(cur, v));
      }
      for (size_t i = 0, n = cur.getNumChildren(); i < n; ++i)
      {
        visit.emplace_back(cur[i], childValue(cur, v, i));
      }
      continue;
    }
    if (!it->second.isNull())
    {
      continue;
    }
    // Second visit: the children, or the target of a step, are settled.
    auto rit = rewritten.find(key);
    if (rit != rewritten.end())
    {
      Node r = rit->second;
      Node rf = finalOf(keyOf(r, v), r);
      if (rf != r)
      {
        pf.addStep(cur.eqNode(rf), ProofRule::TRANS,
                   {cur.eqNode(r), r.eqNode(rf)}, {});
      }
      visited[key] = rf;
      doCache(key, cur, rf, pf);
      continue;
    }
    std::vector<Node> children;
    bool changed = false;
    if (d_rewriteOps && cur.getKind() == kind::APPLY_UF)
    {
      Node op = cur.getOperator();
      Node opr = finalOf(keyOf(op, opValue(cur, v)), op);
      changed = changed || opr != op;
      children.push_back(opr);
    }
    else if (cur.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      children.push_back(cur.getOperator());
    }
    for (size_t i = 0, n = cur.getNumChildren(); i < n; ++i)
    {
      Node c = cur[i];
      Node cr = finalOf(keyOf(c, childValue(cur, v, i)), c);
      changed = changed || cr != c;
      children.push_back(cr);
    }
    Node ret = cur;
    Node retKey = key;
    if (changed)
    {
      ret = nm->mkNode(cur.getKind(), children);
      rewritten[key] = ret;
      std::vector<Node> pfArgs;
      ProofRule congRule = expr::getCongRule(cur, pfArgs);
      size_t start = cur.isClosure() ? 1 : 0;
      std::vector<Node> pfChildren;
      if (!cur.isClosure() && cur.getKind() == kind::APPLY_UF &&
          children[0] != cur.getOperator())
      {
        // The function itself was converted: an HO_CONG step whose first
        // premise is the equality of the operators.
        pfArgs = {ProofRuleChecker::mkKindConstant(nm, kind::APPLY_UF)};
        pfChildren.push_back(cur.getOperator().eqNode(children[0]));
        congRule = ProofRule::HO_CONG;
      }
      for (size_t i = start, n = cur.getNumChildren(); i < n; ++i)
      {
        if (cur[i] == ret[i])
        {
          pf.addStep(cur[i].eqNode(cur[i]), ProofRule::REFL, {}, {cur[i]});
        }
        pfChildren.push_back(cur[i].eqNode(ret[i]));
      }
      pf.addStep(cur.eqNode(ret), congRule, pfChildren, pfArgs);
      retKey = keyOf(ret, v);
    }
    Node rr = getRewriteStepInternal(retKey, false);
    if (!rr.isNull() && d_policy == TConvPolicy::FIXPOINT)
    {
      rewritten[retKey] = rr;
      if (ret != cur)
      {
        visit.emplace_back(cur, v);
      }
      visit.emplace_back(ret, v);
      visit.emplace_back(rr, v);
      continue;
    }
    if (!rr.isNull() && changed)
    {
      pf.addStep(cur.eqNode(rr), ProofRule::TRANS,
                 {cur.eqNode(ret), ret.eqNode(rr)}, {});
    }
    Node nf = rr.isNull() ? ret : rr;
    visited[key] = nf;
    doCache(key, cur, nf, pf);
  }
  return t.eqNode(finalOf(rootKey, t));
}

void TConvProofGenerator::doCache(Node key, Node cur, Node r, LazyCDProof& pf)
{
  if (d_cpolicy == TConvCachePolicy::NEVER)
  {
    return;
  }
  d_cache[key] = pf.getProofFor(cur.eqNode(r));
}

std::string TConvProofGenerator::identify() const
{
  return d_name;
}

std::string TConvProofGenerator::toStringDebug() const
{
  std::stringstream ss;
  ss << identify() << " (policy=" << d_policy << ", cache policy=" << d_cpolicy;
  if (d_tcontext != nullptr)
  {
    ss << ", term-context-sensitive";
  }
  ss << ")";
  return ss.str();
}

}  // namespace quzo::internal
