/* Minimisation of lemmas and conflicts under their disequalities. */
#include "theory/conflict_processor.h"

#include <algorithm>
#include <unordered_set>

#include "expr/metakind.h"
#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/substitution_map.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory
{

ConflictProcessor::Statistics::Statistics(StatisticsRegistry& sr)
    : d_initLemmas(sr.registerInt("ConflictProcessor::init_lemmas", true)),
      d_lemmas(sr.registerInt("ConflictProcessor::lemmas", true)),
      d_minLemmas(sr.registerInt("ConflictProcessor::min_lemmas", true))
{
}

ConflictProcessor::ConflictProcessor(Env& env, bool useExtRewriter)
    : EnvObj(env),
      d_true(env.getNodeManager()->mkConst(true)),
      d_false(env.getNodeManager()->mkConst(false)),
      d_useExtRewriter(useExtRewriter),
      d_stats(env.getStatisticsRegistry())
{
  if (d_useExtRewriter)
  {
    throw Exception(
        "conflict-process=min-ext is not available yet: the extended "
        "rewriter is not built; use conflict-process=min");
  }
}

ConflictProcessor::~ConflictProcessor() {}

TrustNode ConflictProcessor::processLemma(const TrustNode& lem)
{
  ++d_stats.d_initLemmas;
  Node lemma = rewrite(lem.getProven());
  // A substitution map with a context of its own, without compression:
  // minimisation removes entries one at a time, and a compressed entry
  // would keep the effect of a removed one (x := f(y) stored as f(t) after
  // y := t), which would drop a disequality the clause needs.
  SubstitutionMap s(nullptr, false);
  std::map<Node, Node> varToExp;
  std::vector<Node> tgtLits;
  decomposeLemma(lemma, s, varToExp, tgtLits);
  if (varToExp.empty()) return TrustNode::null();
  ++d_stats.d_lemmas;
  Node tgtLit;
  std::map<Node, Node> evals;
  std::vector<Node> keep;
  for (const Node& lit : tgtLits)
  {
    Node e = evaluateSubstitutionLit(s, lit);
    if (e == d_true)
    {
      tgtLit = lit;
      break;
    }
    if (e == d_false) continue;
    if (e.isNull())
    {
      keep.push_back(lit);
      continue;
    }
    if (evals.count(e) > 0) continue;
    auto it = evals.find(e.negate());
    if (it != evals.end())
    {
      // Complementary under the substitutions: these two make the clause
      // valid.
      keep = {it->second, lit};
      break;
    }
    keep.push_back(lit);
    evals[e] = lit;
  }
  NodeManager* nm = nodeManager();
  if (tgtLit.isNull())
  {
    if (keep.size() == tgtLits.size()) return TrustNode::null();
    tgtLit = nm->mkOr(keep);
  }
  else
  {
    bool minimized = false;
    if (varToExp.size() >= 2)
    {
      // Try to do without each substitution, in the order of the variables.
      std::unordered_map<Node, Node> plain = s.getSubstitutions();
      std::vector<std::pair<Node, Node>> subs(plain.begin(), plain.end());
      std::sort(subs.begin(), subs.end());
      for (const auto& [v, c] : subs)
      {
        s.eraseSubstitution(v, true);
        if (evaluateSubstitutionLit(s, tgtLit) == d_true)
        {
          varToExp.erase(v);
          minimized = true;
        }
        else
        {
          s.addSubstitution(v, c, true);
        }
      }
    }
    if (tgtLits.size() == 1 && !minimized) return TrustNode::null();
  }
  ++d_stats.d_minLemmas;
  std::vector<Node> clause;
  for (const auto& [v, eq] : varToExp)
  {
    clause.push_back(eq.notNode());
  }
  if (tgtLit.getKind() == kind::OR)
  {
    clause.insert(clause.end(), tgtLit.begin(), tgtLit.end());
  }
  else
  {
    clause.push_back(tgtLit);
  }
  return TrustNode::mkTrustLemma(nm->mkOr(clause));
}

void ConflictProcessor::decomposeLemma(const Node& lem, SubstitutionMap& s,
                                       std::map<Node, Node>& varToExp,
                                       std::vector<Node>& tgtLits) const
{
  std::unordered_set<Node> visited;
  std::vector<Node> stack{lem};
  while (!stack.empty())
  {
    Node cur = stack.back();
    stack.pop_back();
    if (!visited.insert(cur).second) continue;
    Kind k = cur.getKind();
    if (k == kind::OR || k == kind::IMPLIES)
    {
      for (size_t i = 0, n = cur.getNumChildren(); i < n; ++i)
      {
        stack.push_back(k == kind::IMPLIES && i == 0 ? cur[0].negate()
                                                     : cur[i]);
      }
      continue;
    }
    if (k == kind::NOT && cur[0].getKind() == kind::EQUAL)
    {
      Node v, c;
      if (isAssignEq(s, cur[0], v, c))
      {
        s.addSubstitution(v, c, true);
        varToExp[v] = cur[0];
      }
      else
      {
        tgtLits.push_back(cur);
      }
      continue;
    }
    if (k == kind::NOT && cur[0].getKind() == kind::AND)
    {
      for (const Node& c : cur[0])
      {
        stack.push_back(c.negate());
      }
      continue;
    }
    tgtLits.push_back(cur);
  }
}

bool ConflictProcessor::isAssignEq(const SubstitutionMap& s, const Node& eq,
                                   Node& v, Node& c) const
{
  for (size_t i = 0; i < 2; ++i)
  {
    const Node& x = eq[i];
    const Node& y = eq[1 - i];
    if (x.getMetaKind() != kind::metakind::VARIABLE) continue;
    if (s.hasSubstitution(x)) continue;
    // apply is not const: it may fill the cache.
    Node ys = const_cast<SubstitutionMap&>(s).apply(y);
    if (expr::hasSubterm(ys, x)) continue;
    v = x;
    c = y;
    return true;
  }
  return false;
}

Node ConflictProcessor::evaluateSubstitution(SubstitutionMap& s,
                                             const Node& t) const
{
  Node ts = s.apply(t);
  Node r = rewrite(ts);
  if (r.getKind() == kind::EQUAL) r = rewriteEqualityExt(r);
  return r;
}

Node ConflictProcessor::evaluateSubstitutionLit(SubstitutionMap& s,
                                                const Node& lit) const
{
  bool pol = lit.getKind() != kind::NOT;
  Node atom = pol ? lit : lit[0];
  Kind k = atom.getKind();
  if (k != kind::AND && k != kind::OR)
  {
    Node v = evaluateSubstitution(s, atom);
    if (pol) return v;
    if (v == d_true) return d_false;
    if (v == d_false) return d_true;
    return v.negate();
  }
  Node deciding = k == kind::OR ? d_true : d_false;
  bool undetermined = false;
  for (const Node& c : atom)
  {
    Node v = evaluateSubstitution(s, c);
    if (!v.isConst())
    {
      // A positive AND or a negated OR needs every child.
      if ((k == kind::AND) == pol) return Node::null();
      undetermined = true;
      continue;
    }
    if (v == deciding)
    {
      return pol ? deciding : (deciding == d_true ? d_false : d_true);
    }
  }
  if (undetermined) return Node::null();
  // Every child took the non-deciding value.
  return ((k == kind::AND) == pol) ? d_true : d_false;
}

}  // namespace quzo::internal::theory
