/* Simplification of lemma atoms under the level-zero substitutions. */
#include "prop/lemma_inprocess.h"

#include <unordered_map>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "prop/cnf_stream.h"
#include "prop/zero_level_learner.h"
#include "smt/env.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::prop
{

LemmaInprocess::LemmaInprocess(Env& env, CnfStream* cnfStream,
                               ZeroLevelLearner& zll)
    : EnvObj(env),
      d_cnfStream(cnfStream),
      d_zeroLevelSubstitutions(zll.simplificationMap()),
      d_atomRepresentative(env.getUserContext()),
      d_inferredEqualities(env.getUserContext())
{
}

LemmaInprocess::~LemmaInprocess() {}

TrustNode LemmaInprocess::inprocessLemma(const TrustNode& lemma)
{
  if (lemma.getKind() == TrustNodeKind::CONFLICT)
  {
    return lemma;
  }
  Node formula = lemma.getProven();
  Node n = simplifyLemma(formula);
  if (n == formula)
  {
    return lemma;
  }
  return TrustNode(lemma.getKind(), n, nullptr);
}

Node LemmaInprocess::simplifyLemma(TNode formula)
{
  // A null result marks a connective whose children are pending.
  std::unordered_map<TNode, Node> visited;
  std::vector<TNode> stack{formula};
  std::vector<Node> newEqualities;
  while (!stack.empty())
  {
    TNode c = stack.back();
    auto it = visited.find(c);
    if (it == visited.end())
    {
      if (expr::isBooleanConnective(c))
      {
        visited.emplace(c, Node::null());
        stack.insert(stack.end(), c.begin(), c.end());
        continue;
      }
      stack.pop_back();
      Node r = processAtom(c, newEqualities);
      visited.emplace(c, r);
      continue;
    }
    stack.pop_back();
    if (!it->second.isNull())
    {
      continue;
    }
    std::vector<Node> children;
    bool changed = false;
    for (TNode child : c)
    {
      children.push_back(visited.at(child));
      changed = changed || children.back() != child;
    }
    it->second = changed ? rewrite(nodeManager()->mkNode(c.getKind(), children))
                         : Node(c);
  }
  Node r = visited.at(formula);
  if (newEqualities.empty())
  {
    return r;
  }
  newEqualities.push_back(r);
  return nodeManager()->mkNode(kind::AND, newEqualities);
}

Node LemmaInprocess::processAtom(TNode a, std::vector<Node>& newEqualities)
{
  bool had = d_cnfStream->hasLiteral(a);
  Node n = d_zeroLevelSubstitutions.get().apply(a, d_env.getRewriter());
  auto rep = d_atomRepresentative.find(n);
  if (rep != d_atomRepresentative.end())
  {
    return rep->second;
  }
  if (n == a)
  {
    d_atomRepresentative.insert(n, a);
    return a;
  }
  bool nHas = d_cnfStream->hasLiteral(n);
  n = rewrite(n);
  bool replace = false;
  switch (options().theory.lemmaInprocess)
  {
    case options::LemmaInprocessMode::FULL:
      replace = n.isConst() || nHas || !had;
      break;
    case options::LemmaInprocessMode::LIGHT:
      replace = n.isConst() || (nHas && !had);
      break;
    case options::LemmaInprocessMode::NONE:
      break;
  }
  if (replace)
  {
    if (options().theory.lemmaInprocessInferEqLit && (nHas || n.isConst()) &&
        had)
    {
      Node e = rewrite(nodeManager()->mkNode(kind::EQUAL, n, a));
      if (d_inferredEqualities.insert(e))
      {
        newEqualities.push_back(e);
      }
    }
    d_atomRepresentative.insert(n, n);
    return n;
  }
  d_atomRepresentative.insert(n, a);
  return a;
}

}  // namespace quzo::internal::prop
