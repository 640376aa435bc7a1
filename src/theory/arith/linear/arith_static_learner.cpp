/* The static learner: the walk over a formula, min/max lemmas, constant
 * bounds of if-then-else terms, and bounds reported by the owner. */
#include "theory/arith/linear/arith_static_learner.h"

#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "support/check.h"
#include "theory/arith/proof_refusal.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

/**
 * The literal (t >= c), (t > c) for a lower bound b = (c, k) with k = 0,
 * respectively k != 0; (t <= c), (t < c) for an upper bound. The constant
 * has the given type; over the integers a fractional c is rounded inward
 * (ceiling for lower bounds, floor for upper), which an integer t
 * satisfies exactly when it satisfies the bound.
 */
Node boundLiteral(NodeManager* nm, TNode t, const DeltaRational& b,
                  bool lower, const TypeNode& type)
{
  Rational c = b.standardPart();
  bool strict = !b.deltaCoefficient().isZero();
  if (type.isInteger() && !c.isIntegral())
  {
    c = Rational(lower ? c.ceiling() : c.floor());
    strict = false;
  }
  Node v = nm->mkConstRealOrInt(type, c);
  Kind k = lower ? (strict ? kind::GT : kind::GEQ)
                 : (strict ? kind::LT : kind::LEQ);
  return nm->mkNode(k, t, v);
}

}  // namespace

ArithStaticLearner::ArithStaticLearner(Env& env)
    : EnvObj(env),
      d_minMap(userContext()),
      d_maxMap(userContext()),
      d_iteMinMaxApplications(statisticsRegistry().registerInt(
          "theory::arith::iteMinMaxApplications", true)),
      d_iteConstantApplications(statisticsRegistry().registerInt(
          "theory::arith::iteConstantApplications", true))
{
}

ArithStaticLearner::~ArithStaticLearner() {}

std::string ArithStaticLearner::identify() const
{
  return "ArithStaticLearner";
}

void ArithStaticLearner::staticLearning(TNode n,
                                        std::vector<TrustNode>& learned)
{
  std::vector<TNode> work{n};
  std::unordered_set<TNode> processed;
  while (!work.empty())
  {
    TNode m = work.back();
    bool pushed = false;
    for (TNode c : m)
    {
      if (processed.count(c) == 0)
      {
        work.push_back(c);
        pushed = true;
      }
    }
    if (pushed) continue;
    work.pop_back();
    if (processed.insert(m).second) processTerm(m, learned);
  }
}

void ArithStaticLearner::processTerm(TNode n, std::vector<TrustNode>& learned)
{
  switch (n.getKind())
  {
    case kind::ITE:
    {
      if (expr::hasBoundVar(n)) return;
      Kind ck = n[0].getKind();
      if (ck == kind::LT || ck == kind::LEQ || ck == kind::GT
          || ck == kind::GEQ)
      {
        iteMinMax(n, learned);
      }
      bool lower = d_minMap.contains(n[1]) && d_minMap.contains(n[2]);
      bool upper = d_maxMap.contains(n[1]) && d_maxMap.contains(n[2]);
      if (lower || upper) iteConstant(n, learned);
      return;
    }
    case kind::CONST_RATIONAL:
    case kind::CONST_INTEGER:
    {
      DeltaRational v(n.getConst<Rational>());
      d_minMap.insert(n, v);
      d_maxMap.insert(n, v);
      return;
    }
    default: return;
  }
}

void ArithStaticLearner::iteMinMax(TNode n, std::vector<TrustNode>& learned)
{
  TNode cond = n[0];
  Kind r = cond.getKind();
  TNode t = n[1];
  TNode e = n[2];
  TNode l = cond[0];
  TNode rhs = cond[1];
  if (t == rhs && e == l)
  {
    // (ite (r L R) R L) is (ite (r' R L) R L) with the operands exchanged.
    switch (r)
    {
      case kind::LT: r = kind::GT; break;
      case kind::LEQ: r = kind::GEQ; break;
      case kind::GT: r = kind::LT; break;
      case kind::GEQ: r = kind::LEQ; break;
      default: Unhandled() << r;
    }
  }
  else if (!(t == l && e == rhs))
  {
    return;
  }
  Kind op = (r == kind::LT || r == kind::LEQ) ? kind::LEQ : kind::GEQ;
  NodeManager* nm = nodeManager();
  addLearnedLemma(nm->mkNode(op, n, l), learned);
  addLearnedLemma(nm->mkNode(op, n, rhs), learned);
  ++d_iteMinMaxApplications;
}

void ArithStaticLearner::iteConstant(TNode n, std::vector<TrustNode>& learned)
{
  iteConstantBound(n, true, learned);
  iteConstantBound(n, false, learned);
}

void ArithStaticLearner::iteConstantBound(TNode n, bool lower,
                                          std::vector<TrustNode>& learned)
{
  context::CDHashMap<Node, DeltaRational>& map = lower ? d_minMap : d_maxMap;
  auto i1 = map.find(n[1]);
  auto i2 = map.find(n[2]);
  if (i1 == map.end() || i2 == map.end()) return;
  DeltaRational first = i1->second;
  DeltaRational second = i2->second;
  // The weaker of the two; the first on a tie.
  DeltaRational m = lower ? (second < first ? second : first)
                          : (second > first ? second : first);
  auto in = map.find(n);
  if (in != map.end() && (lower ? !(in->second < m) : !(in->second > m)))
  {
    return;
  }
  map.insert(n, m);

  NodeManager* nm = nodeManager();
  TypeNode type = n.getType();
  Node conclusion = boundLiteral(nm, n, m, lower, type);
  std::vector<Node> antecedents;
  if (!n[1].isConst())
  {
    antecedents.push_back(boundLiteral(nm, n[1], first, lower, type));
  }
  if (!n[2].isConst())
  {
    antecedents.push_back(boundLiteral(nm, n[2], second, lower, type));
  }
  Node lemma = antecedents.empty()
                   ? conclusion
                   : nm->mkNode(kind::IMPLIES, nm->mkAnd(antecedents),
                                conclusion);
  addLearnedLemma(lemma, learned);
  ++d_iteConstantApplications;
}

void ArithStaticLearner::addBound(TNode n)
{
  Kind k = n.getKind();
  if (k != kind::LT && k != kind::LEQ && k != kind::GT && k != kind::GEQ)
  {
    Unhandled() << k;
  }
  Kind ck = n[1].getKind();
  if (ck != kind::CONST_RATIONAL && ck != kind::CONST_INTEGER) return;
  const Rational& v = n[1].getConst<Rational>();
  TNode t = n[0];
  bool upper = k == kind::LT || k == kind::LEQ;
  DeltaRational b(v, Rational(k == kind::LT ? -1 : k == kind::GT ? 1 : 0));
  context::CDHashMap<Node, DeltaRational>& map = upper ? d_maxMap : d_minMap;
  auto it = map.find(t);
  if (it == map.end() || (upper ? it->second > b : it->second < b))
  {
    map.insert(t, b);
  }
}

void ArithStaticLearner::addLearnedLemma(Node lemma,
                                         std::vector<TrustNode>& learned)
{
  learned.push_back(TrustNode::mkTrustLemma(lemma, this));
}

std::shared_ptr<ProofNode> ArithStaticLearner::getProofFor(Node)
{
  refuseArithProof("the proof of a lemma of the static learner");
}

}  // namespace quzo::internal::theory::arith::linear
