/* Lambda lifting. */
#include "theory/uf/lambda_lift.h"

#include <unordered_map>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/type_node.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "theory/theory.h"
#include "theory/uf/function_const.h"

namespace quzo::internal::theory::uf
{

LambdaLift::LambdaLift(Env& env)
    : EnvObj(env), d_lifted(userContext()), d_lambdaOfSkolem(userContext())
{
  if (env.isTheoryProofProducing())
  {
    d_epg = std::make_unique<EagerProofGenerator>(env, userContext(),
                                                  "LambdaLift::epg");
  }
}

LambdaLift::~LambdaLift() = default;

Node LambdaLift::skolemOfLambda(Node n)
{
  if (n.getKind() != kind::LAMBDA || expr::hasFreeVar(n)) return Node::null();
  return SkolemManager::mkPurifySkolem(n);
}

Node LambdaLift::liftingAxiom(Node lam)
{
  Node k = skolemOfLambda(lam);
  if (k.isNull()) return Node::null();
  Node l = FunctionConst::toLambda(lam);
  if (l.isNull()) return Node::null();
  NodeManager* nm = lam.getNodeManager();
  std::vector<Node> left{k};
  std::vector<Node> right{l};
  for (TNode v : l[0])
  {
    left.push_back(v);
    right.push_back(v);
  }
  Node body = nm->mkNode(kind::APPLY_UF, left)
                  .eqNode(nm->mkNode(kind::APPLY_UF, right));
  return nm->mkNode(kind::FORALL, l[0], body);
}

TrustNode LambdaLift::liftLambda(Node lam)
{
  if (d_lifted.contains(lam)) return TrustNode::null();
  d_lifted.insert(lam);
  Node ax = liftingAxiom(lam);
  if (ax.isNull()) return TrustNode::null();
  if (d_epg != nullptr)
  {
    return d_epg->mkTrustNode(ax, ProofRule::MACRO_SR_PRED_INTRO, {}, {ax});
  }
  return TrustNode::mkTrustLemma(ax);
}

bool LambdaLift::wasLifted(Node lam) const
{
  return d_lifted.contains(lam);
}

Node LambdaLift::lambdaOfSkolem(Node k) const
{
  auto it = d_lambdaOfSkolem.find(k);
  return it == d_lambdaOfSkolem.end() ? Node::null() : it->second;
}

TrustNode LambdaLift::ppRewrite(Node n, std::vector<SkolemLemma>& lems)
{
  Node lam = FunctionConst::toLambda(n);
  Node k = skolemOfLambda(lam);
  if (k.isNull()) return TrustNode::null();
  d_lambdaOfSkolem.insert(k, lam);
  if (!options().uf.ufLazyLl)
  {
    TrustNode lem = liftLambda(lam);
    if (!lem.isNull()) lems.emplace_back(lem, k);
  }
  if (d_epg != nullptr)
  {
    return d_epg->mkTrustedRewrite(n, k, ProofRule::MACRO_SR_PRED_INTRO,
                                   {n.eqNode(k)});
  }
  return TrustNode::mkTrustRewrite(n, k);
}

namespace
{

/** 1 plus the sizes of a type's component types, memoised; iterative. */
uint64_t typeSize(const TypeNode& t,
                  std::unordered_map<TypeNode, uint64_t>& cache)
{
  std::vector<std::pair<TypeNode, bool>> stack{{t, false}};
  while (!stack.empty())
  {
    auto [cur, expanded] = stack.back();
    stack.pop_back();
    if (cache.count(cur)) continue;
    if (!expanded)
    {
      stack.emplace_back(cur, true);
      for (TypeNode c : cur) stack.emplace_back(c, false);
      continue;
    }
    uint64_t size = 1;
    for (TypeNode c : cur) size += cache[c];
    cache[cur] = size;
  }
  return cache[t];
}

}  // namespace

bool LambdaLift::requiresLift(Node lam)
{
  auto it = d_requiresLift.find(lam);
  if (it != d_requiresLift.end()) return it->second;
  std::unordered_set<Node> syms;
  expr::collectFreeSymbols(lam[1], syms);
  std::unordered_map<TypeNode, uint64_t> cache;
  const uint64_t s0 = typeSize(lam.getType(), cache);
  bool lift = false;
  for (const Node& s : syms)
  {
    TypeNode st = s.getType();
    if (st.isFirstClass() && typeSize(st, cache) >= s0)
    {
      lift = true;
      break;
    }
  }
  d_requiresLift[lam] = lift;
  return lift;
}

Node LambdaLift::applyLambda(Node lam, const std::vector<Node>& args)
{
  std::vector<Node> children{lam};
  children.insert(children.end(), args.begin(), args.end());
  return rewrite(nodeManager()->mkNode(kind::APPLY_UF, children));
}

TrustNode LambdaLift::reduceSkolemApplication(Node n)
{
  if (n.getKind() != kind::APPLY_UF) return TrustNode::null();
  Node lam = lambdaOfSkolem(n.getOperator());
  if (lam.isNull()) return TrustNode::null();
  Node r = applyLambda(lam, std::vector<Node>(n.begin(), n.end()));
  if (d_epg != nullptr)
  {
    return d_epg->mkTrustedRewrite(n, r, ProofRule::MACRO_SR_PRED_INTRO,
                                   {n.eqNode(r)});
  }
  return TrustNode::mkTrustRewrite(n, r);
}

}  // namespace quzo::internal::theory::uf
