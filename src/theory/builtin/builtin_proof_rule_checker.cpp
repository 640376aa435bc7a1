/* The checker of the proof rules that belong to no particular theory. */
#include "theory/builtin/builtin_proof_rule_checker.h"

#include <unordered_map>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "rewriter/rewrite_proof_rule.h"
#include "smt/env.h"
#include "theory/rewriter.h"
#include "theory/substitution_map.h"

namespace quzo::internal::theory::builtin
{

namespace
{

/** Whether id is one of the rewrite methods that Env::rewriteViaMethod
 * carries out. */
bool isRewriteMethod(MethodId id)
{
  switch (id)
  {
    case MethodId::RW_REWRITE:
    case MethodId::RW_EXT_REWRITE:
    case MethodId::RW_EXT_REWRITE_AGG:
    case MethodId::RW_REWRITE_EQ_EXT:
    case MethodId::RW_EVALUATE:
    case MethodId::RW_IDENTITY:
      return true;
    default:
      return false;
  }
}

/**
 * Whether replacing each key by its value, repeatedly, ends: every key is a
 * leaf (so a rebuilt term never becomes a key) and no key reaches itself
 * through the keys that occur in the values.
 */
bool hasFixpoint(const std::vector<Node>& vars, const std::vector<Node>& subs)
{
  // The last pair of a key wins, as in the substitution map.
  std::unordered_map<Node, Node> value;
  for (size_t i = 0; i < vars.size(); ++i)
  {
    if (vars[i].getNumChildren() > 0 ||
        vars[i].getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      return false;
    }
    value[vars[i]] = subs[i];
  }
  // Depth-first search for a cycle; colour 1 is on the path, 2 is done.
  std::unordered_map<Node, int> colour;
  for (const Node& root : vars)
  {
    if (colour[root] != 0) continue;
    std::vector<std::pair<Node, std::vector<Node>>> stack;
    auto successors = [&](const Node& k)
    {
      std::vector<Node> succ;
      for (const auto& [key, v] : value)
      {
        if (key != v && expr::hasSubterm(value[k], key)) succ.push_back(key);
      }
      return succ;
    };
    colour[root] = 1;
    stack.emplace_back(root, successors(root));
    while (!stack.empty())
    {
      auto& [k, succ] = stack.back();
      if (succ.empty())
      {
        colour[k] = 2;
        stack.pop_back();
        continue;
      }
      Node next = succ.back();
      succ.pop_back();
      if (colour[next] == 1) return false;
      if (colour[next] == 0)
      {
        colour[next] = 1;
        stack.emplace_back(next, successors(next));
      }
    }
  }
  return true;
}

}  // namespace

BuiltinProofRuleChecker::BuiltinProofRuleChecker(NodeManager* nm,
                                                 Rewriter* rewriter, Env& env)
    : ProofRuleChecker(nm), d_rewriter(rewriter), d_env(env)
{
}

void BuiltinProofRuleChecker::registerTo(ProofChecker* pc)
{
  for (ProofRule r :
       {ProofRule::ASSUME, ProofRule::SCOPE, ProofRule::SUBS,
        ProofRule::EVALUATE, ProofRule::DISTINCT_VALUES, ProofRule::ACI_NORM,
        ProofRule::ABSORB, ProofRule::ITE_EQ, ProofRule::ENCODE_EQ_INTRO,
        ProofRule::DSL_REWRITE, ProofRule::THEORY_REWRITE})
  {
    pc->registerChecker(r, this);
  }
  for (ProofRule r :
       {ProofRule::MACRO_REWRITE, ProofRule::MACRO_SR_EQ_INTRO,
        ProofRule::MACRO_SR_PRED_INTRO, ProofRule::MACRO_SR_PRED_ELIM,
        ProofRule::MACRO_SR_PRED_TRANSFORM, ProofRule::TRUST_THEORY_REWRITE})
  {
    pc->registerTrustedChecker(r, this, 4);
  }
  pc->registerTrustedChecker(ProofRule::TRUST, this, 1);
  pc->registerChecker(ProofRule::LFSC_RULE, this);
  pc->registerChecker(ProofRule::ALETHE_RULE, this);
  d_rdb = pc->rewriteDatabase();
}

bool BuiltinProofRuleChecker::substitutionFromLiteral(Node exp, Node& var,
                                                      Node& subs, MethodId ids)
{
  NodeManager* nm = exp.getNodeManager();
  switch (ids)
  {
    case MethodId::SB_DEFAULT:
      if (exp.getKind() != kind::EQUAL) return false;
      var = exp[0];
      subs = exp[1];
      return true;
    case MethodId::SB_LITERAL:
      if (exp.getKind() == kind::NOT)
      {
        var = exp[0];
        subs = nm->mkConst(false);
      }
      else
      {
        var = exp;
        subs = nm->mkConst(true);
      }
      return true;
    case MethodId::SB_FORMULA:
      var = exp;
      subs = nm->mkConst(true);
      return true;
    default:
      return false;
  }
}

bool BuiltinProofRuleChecker::substitutionsFromPremise(Node exp,
                                                       std::vector<Node>& vars,
                                                       std::vector<Node>& subs,
                                                       std::vector<Node>& from,
                                                       MethodId ids)
{
  if (exp.getKind() == kind::AND && ids == MethodId::SB_DEFAULT)
  {
    for (const Node& c : exp)
    {
      if (c.getKind() != kind::EQUAL) return false;
      vars.push_back(c[0]);
      subs.push_back(c[1]);
      from.push_back(c);
    }
    return true;
  }
  Node var, s;
  bool ok = substitutionFromLiteral(exp, var, s, ids);
  vars.push_back(var);
  subs.push_back(s);
  from.push_back(exp);
  return ok;
}

Node BuiltinProofRuleChecker::substituteByPremises(Node n,
                                                   const std::vector<Node>& exp,
                                                   MethodId ids, MethodId ida)
{
  std::vector<Node> vars, subs, from;
  for (const Node& e : exp)
  {
    if (e.isNull() || !substitutionsFromPremise(e, vars, subs, from, ids))
    {
      return Node::null();
    }
  }
  if (ida == MethodId::SBA_SIMUL)
  {
    return n.substitute(vars.begin(), vars.end(), subs.begin());
  }
  if (ida == MethodId::SBA_FIXPOINT)
  {
    // The substitution map follows replacements until nothing changes; it
    // would not end on substitutions without a fixpoint, so those fail.
    if (!hasFixpoint(vars, subs))
    {
      return Node::null();
    }
    SubstitutionMap sm(nullptr);
    for (size_t i = 0; i < vars.size(); ++i)
    {
      sm.addSubstitution(vars[i], subs[i], true);
    }
    return sm.apply(n);
  }
  // One substitution after the other, the last premise's first.
  Node curr = n;
  for (size_t i = vars.size(); i-- > 0;)
  {
    if (vars[i] == curr)
    {
      curr = subs[i];
    }
    else
    {
      std::unordered_map<TNode, TNode> cache;
      curr = curr.substitute(vars[i], subs[i], cache);
    }
  }
  return curr;
}

Node BuiltinProofRuleChecker::substituteByPremises(Node n, Node exp,
                                                   MethodId ids, MethodId ida)
{
  return substituteByPremises(n, std::vector<Node>{exp}, ids, ida);
}

Node BuiltinProofRuleChecker::encodeForRewriteDb(NodeManager*, const Node&)
{
  return Node::null();
}

Node BuiltinProofRuleChecker::rewriteVia(TNode n, MethodId idr)
{
  if (!isRewriteMethod(idr))
  {
    return Node::null();
  }
  if (idr == MethodId::RW_REWRITE)
  {
    return d_rewriter->rewrite(n);
  }
  return d_env.rewriteViaMethod(n, idr);
}

Node BuiltinProofRuleChecker::substituteAndRewrite(Node n,
                                                   const std::vector<Node>& exp,
                                                   MethodId ids, MethodId ida,
                                                   MethodId idr)
{
  Node ns = substituteByPremises(n, exp, ids, ida);
  if (ns.isNull())
  {
    return Node::null();
  }
  return rewriteVia(ns, idr);
}

Node BuiltinProofRuleChecker::checkInternal(ProofRule id,
                                            const std::vector<Node>& children,
                                            const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  switch (id)
  {
    case ProofRule::ASSUME:
      if (!children.empty() || args.size() != 1) return Node::null();
      return args[0];
    case ProofRule::SCOPE:
    {
      if (children.size() != 1) return Node::null();
      if (args.empty()) return children[0];
      Node ant = args.size() == 1 ? args[0] : nm->mkNode(kind::AND, args);
      if (children[0].getKind() == kind::CONST_BOOLEAN &&
          !children[0].getConst<bool>())
      {
        return ant.notNode();
      }
      return NodeManager::mkNode(kind::IMPLIES, ant, children[0]);
    }
    case ProofRule::SUBS:
    {
      if (args.empty() || args.size() > 3) return Node::null();
      MethodId ids = MethodId::SB_DEFAULT;
      MethodId ida = MethodId::SBA_SEQUENTIAL;
      if (args.size() >= 2 && !builtin::getMethodId(args[1], ids))
        return Node::null();
      if (args.size() >= 3 && !builtin::getMethodId(args[2], ida))
        return Node::null();
      Node res = substituteByPremises(args[0], children, ids, ida);
      if (res.isNull()) return Node::null();
      return args[0].eqNode(res);
    }
    case ProofRule::MACRO_REWRITE:
    {
      if (!children.empty() || args.empty()) return Node::null();
      MethodId idr = MethodId::RW_REWRITE;
      if (args.size() == 2 && !builtin::getMethodId(args[1], idr))
        return Node::null();
      Node res = rewriteVia(args[0], idr);
      if (res.isNull()) return Node::null();
      return args[0].eqNode(res);
    }
    case ProofRule::EVALUATE:
    {
      if (!children.empty() || args.size() != 1) return Node::null();
      Node res = rewriteVia(args[0], MethodId::RW_EVALUATE);
      if (res.isNull()) return Node::null();
      return args[0].eqNode(res);
    }
    case ProofRule::DISTINCT_VALUES:
    {
      if (!children.empty() || args.size() != 2) return Node::null();
      if (!args[0].isConst() || !args[1].isConst() || args[0] == args[1])
      {
        return Node::null();
      }
      return args[0].eqNode(args[1]).notNode();
    }
    case ProofRule::ACI_NORM:
    case ProofRule::ABSORB:
      // Normalisation modulo associativity and commutativity, and absorbing
      // elements, are not built yet: such steps are refused.
      return Node::null();
    case ProofRule::MACRO_SR_EQ_INTRO:
    {
      if (args.empty()) return Node::null();
      MethodId ids = MethodId::SB_DEFAULT, ida = MethodId::SBA_SEQUENTIAL,
               idr = MethodId::RW_REWRITE;
      if (!getMethodIds(args, ids, ida, idr, 1)) return Node::null();
      Node res = substituteAndRewrite(args[0], children, ids, ida, idr);
      if (res.isNull()) return Node::null();
      return args[0].eqNode(res);
    }
    case ProofRule::MACRO_SR_PRED_INTRO:
    {
      if (args.empty()) return Node::null();
      MethodId ids = MethodId::SB_DEFAULT, ida = MethodId::SBA_SEQUENTIAL,
               idr = MethodId::RW_REWRITE;
      if (!getMethodIds(args, ids, ida, idr, 1)) return Node::null();
      Node res = substituteAndRewrite(args[0], children, ids, ida, idr);
      if (res.isNull()) return Node::null();
      Node expanded = d_rewriter->rewrite(SkolemManager::expandSkolems(res));
      if (expanded != nm->mkConst(true)) return Node::null();
      return args[0];
    }
    case ProofRule::MACRO_SR_PRED_ELIM:
    {
      if (children.empty()) return Node::null();
      MethodId ids = MethodId::SB_DEFAULT, ida = MethodId::SBA_SEQUENTIAL,
               idr = MethodId::RW_REWRITE;
      if (!getMethodIds(args, ids, ida, idr, 0)) return Node::null();
      std::vector<Node> exp(children.begin() + 1, children.end());
      return substituteAndRewrite(children[0], exp, ids, ida, idr);
    }
    case ProofRule::MACRO_SR_PRED_TRANSFORM:
    {
      if (children.empty() || args.empty()) return Node::null();
      MethodId ids = MethodId::SB_DEFAULT, ida = MethodId::SBA_SEQUENTIAL,
               idr = MethodId::RW_REWRITE;
      if (!getMethodIds(args, ids, ida, idr, 1)) return Node::null();
      std::vector<Node> exp(children.begin() + 1, children.end());
      Node r1 = substituteAndRewrite(children[0], exp, ids, ida, idr);
      Node r2 = substituteAndRewrite(args[0], exp, ids, ida, idr);
      if (r1.isNull() || r2.isNull()) return Node::null();
      if (r1 != r2)
      {
        r1 = d_rewriter->rewrite(SkolemManager::expandSkolems(r1));
        r2 = d_rewriter->rewrite(SkolemManager::expandSkolems(r2));
        if (r1 != r2) return Node::null();
      }
      return args[0];
    }
    case ProofRule::ENCODE_EQ_INTRO:
    {
      if (!children.empty() || args.size() != 1) return Node::null();
      Node enc = encodeForRewriteDb(nm, args[0]);
      if (enc.isNull()) return Node::null();
      return args[0].eqNode(enc);
    }
    case ProofRule::DSL_REWRITE:
      // The rule database is not built yet; without it no step can be
      // looked up, so every step is refused.
      return Node::null();
    case ProofRule::THEORY_REWRITE:
    {
      if (!children.empty() || args.size() != 2) return Node::null();
      ProofRewriteRule r;
      if (!rewriter::getRewriteRule(args[0], r)) return Node::null();
      const Node& e = args[1];
      if (e.getKind() != kind::EQUAL) return Node::null();
      Node res = d_rewriter->rewriteViaRule(r, e[0]);
      if (res.isNull() || res != e[1]) return Node::null();
      return e;
    }
    case ProofRule::ITE_EQ:
    {
      // The axiom of an if-then-else term t = (ite c a b):
      // (ite c (= t a) (= t b)).
      if (!children.empty() || args.size() != 1) return Node::null();
      const Node& t = args[0];
      if (t.getKind() != kind::ITE) return Node::null();
      return NodeManager::mkNode(kind::ITE, t[0], t.eqNode(t[1]),
                                 t.eqNode(t[2]));
    }
    case ProofRule::TRUST:
    case ProofRule::LFSC_RULE:
    case ProofRule::ALETHE_RULE:
      // Trusted: the conclusion is the second argument, unchecked.
      if (args.size() < 2) return Node::null();
      return args[1];
    case ProofRule::TRUST_THEORY_REWRITE:
      if (args.empty()) return Node::null();
      return args[0];
    default:
      return Node::null();
  }
}

}  // namespace quzo::internal::theory::builtin
