/* Elimination of the extended arithmetic operators. */
#include "theory/arith/operator_elim.h"

#include <sstream>

#include "expr/bound_var_manager.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "proof/cdproof.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/arith/arith_utilities.h"
#include "theory/logic_info.h"
#include "util/real_algebraic_number.h"

namespace quzo::internal::theory::arith
{

namespace
{

bool isNonZeroConstant(TNode b)
{
  return b.isConst() && !b.getConst<Rational>().isZero();
}

Node realConst(NodeManager* nm, int64_t n, int64_t d = 1)
{
  return nm->mkConstReal(Rational(Integer(n), Integer(d)));
}

/** The quotient lemma of (div_total a b) with its skolem v. */
Node quotientLemma(NodeManager* nm, Node a, Node b, Node v)
{
  Node L = nm->mkNode(kind::LEQ, {nm->mkNode(kind::MULT, {b, v}), a});
  auto upper = [&](int64_t s)
  {
    Node vs = nm->mkNode(kind::ADD, {v, nm->mkConstInt(Rational(s))});
    return nm->mkNode(kind::LT, {a, nm->mkNode(kind::MULT, {b, vs})});
  };
  if (b.isConst())
  {
    int64_t s = b.getConst<Rational>().sgn() > 0 ? 1 : -1;
    return nm->mkNode(kind::AND, {L, upper(s)});
  }
  Node zero = nm->mkConstInt(Rational(0));
  Node pos = nm->mkNode(kind::IMPLIES, {nm->mkNode(kind::GT, {b, zero}),
                                        nm->mkNode(kind::AND, {L, upper(1)})});
  Node neg = nm->mkNode(kind::IMPLIES, {nm->mkNode(kind::LT, {b, zero}),
                                        nm->mkNode(kind::AND, {L, upper(-1)})});
  return nm->mkNode(kind::AND, {pos, neg});
}

/** The lemma of (to_int a) with its skolem w: 0 <= a - w < 1. */
Node toIntegerLemma(NodeManager* nm, Node a, Node w)
{
  Node diff = nm->mkNode(kind::SUB, {a, w});
  return nm->mkNode(kind::AND,
                    {nm->mkNode(kind::LEQ, {realConst(nm, 0), diff}),
                     nm->mkNode(kind::LT, {diff, realConst(nm, 1)})});
}

/** The forward function of an inverse trigonometric kind. */
Kind forwardKind(Kind k)
{
  switch (k)
  {
    case kind::ARCSINE:
      return kind::SINE;
    case kind::ARCCOSINE:
      return kind::COSINE;
    case kind::ARCTANGENT:
      return kind::TANGENT;
    case kind::ARCCOSECANT:
      return kind::COSECANT;
    case kind::ARCSECANT:
      return kind::SECANT;
    default:
      return kind::COTANGENT;
  }
}

}  // namespace

OperatorElim::OperatorElim(Env& env)
    : EnvObj(env), d_lemmaOrigin(env.getUserContext())
{
}

std::string OperatorElim::identify() const
{
  return "arith::OperatorElim";
}

Node OperatorElim::mkSkolemApplication(NodeManager* nm, Node x, SkolemId id)
{
  Node f = nm->getSkolemManager()->mkSkolemWithIndex(id, Node::null());
  TypeNode argType = f.getType().getArgTypes()[0];
  if (!argType.isInteger() && x.getType().isInteger())
  {
    x = nm->mkNode(kind::TO_REAL, {x});
  }
  return nm->mkNode(kind::APPLY_UF, {f, x});
}

Node OperatorElim::reduceOperator(NodeManager* nm, Node n,
                                  std::vector<std::pair<Node, Node>>& lems,
                                  bool partialOperatorsOnly,
                                  bool& introducedNonLinear)
{
  Kind k = n.getKind();
  switch (k)
  {
    case kind::DIVISION:
    case kind::INTS_DIVISION:
    case kind::INTS_MODULUS:
    {
      Node a = n[0];
      Node b = n[1];
      Kind total = k == kind::DIVISION        ? kind::DIVISION_TOTAL
                   : k == kind::INTS_DIVISION ? kind::INTS_DIVISION_TOTAL
                                              : kind::INTS_MODULUS_TOTAL;
      Node t = nm->mkNode(total, {a, b});
      if (isNonZeroConstant(b)) return t;
      introducedNonLinear = true;
      SkolemId id = k == kind::DIVISION        ? SkolemId::DIV_BY_ZERO
                    : k == kind::INTS_DIVISION ? SkolemId::INT_DIV_BY_ZERO
                                               : SkolemId::MOD_BY_ZERO;
      Node u = mkSkolemApplication(nm, a, id);
      Node zero = k == kind::DIVISION ? mkZero(b.getType())
                                      : nm->mkConstInt(Rational(0));
      return nm->mkNode(kind::ITE, {nm->mkNode(kind::EQUAL, {b, zero}), u, t});
    }
    case kind::DIVISION_TOTAL:
    {
      if (partialOperatorsOnly || n[1].isConst()) return n;
      introducedNonLinear = true;
      Node a = n[0];
      Node b = n[1];
      Node v = SkolemManager::mkPurifySkolem(n);
      Node nonZero =
          nm->mkNode(kind::EQUAL, {b, mkZero(b.getType())}).notNode();
      Node lem =
          nm->mkNode(kind::IMPLIES,
                     {nonZero, mkEquality(nm->mkNode(kind::MULT, {b, v}), a)});
      lems.emplace_back(lem, v);
      return v;
    }
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS_TOTAL:
    {
      if (partialOperatorsOnly) return n;
      Node a = n[0];
      Node b = n[1];
      bool isDiv = k == kind::INTS_DIVISION_TOTAL;
      if (b.isConst() && b.getConst<Rational>().isZero())
      {
        // The total operators by zero: (div_total a 0) is 0 and
        // (mod_total a 0) is a. Rewritten terms never get here.
        return isDiv ? nm->mkConstInt(Rational(0)) : a;
      }
      if (!b.isConst()) introducedNonLinear = true;
      Node v = SkolemManager::mkPurifySkolem(
          nm->mkNode(kind::INTS_DIVISION_TOTAL, {a, b}));
      lems.emplace_back(quotientLemma(nm, a, b, v), v);
      if (isDiv) return v;
      return nm->mkNode(kind::SUB, {a, nm->mkNode(kind::MULT, {b, v})});
    }
    case kind::ABS:
    {
      Node a = n[0];
      return nm->mkNode(kind::ITE,
                        {nm->mkNode(kind::LT, {a, mkZero(a.getType())}),
                         nm->mkNode(kind::NEG, {a}), a});
    }
    case kind::SQRT:
    case kind::ARCSINE:
    case kind::ARCCOSINE:
    case kind::ARCTANGENT:
    case kind::ARCCOSECANT:
    case kind::ARCSECANT:
    case kind::ARCCOTANGENT:
    {
      if (partialOperatorsOnly) return n;
      introducedNonLinear = true;
      Node a = n[0];
      Node x = nm->getBoundVarManager()->mkBoundVarNamed(
          BoundVarId::ARITH_OP_ELIM_A, n.getOperator(), "x", nm->realType());
      Node lambda = nm->mkNode(
          kind::LAMBDA,
          {nm->mkNode(kind::BOUND_VAR_LIST, {x}), nm->mkNode(k, {x})});
      Node f = nm->getSkolemManager()->mkSkolemWithIndex(
          SkolemId::TRANSCENDENTAL_PURIFY, lambda);
      Node y = nm->mkNode(kind::APPLY_UF, {f, a});
      Node lem;
      if (k == kind::SQRT)
      {
        lem = nm->mkNode(
            kind::IMPLIES,
            {nm->mkNode(kind::GEQ, {a, realConst(nm, 0)}),
             nm->mkNode(kind::AND,
                        {nm->mkNode(kind::GEQ, {y, realConst(nm, 0)}),
                         nm->mkNode(kind::EQUAL,
                                    {nm->mkNode(kind::MULT, {y, y}), a})})});
      }
      else
      {
        Node pi = nm->mkNullaryOperator(nm->realType(), kind::PI);
        Node h = nm->mkNode(kind::MULT, {realConst(nm, 1, 2), pi});
        Node range;
        if (k == kind::ARCSINE || k == kind::ARCTANGENT ||
            k == kind::ARCCOSECANT)
        {
          range = nm->mkNode(
              kind::AND,
              {nm->mkNode(kind::LT,
                          {nm->mkNode(kind::MULT, {realConst(nm, -1), h}), y}),
               nm->mkNode(kind::LEQ, {y, h})});
        }
        else
        {
          range = nm->mkNode(kind::AND,
                             {nm->mkNode(kind::LEQ, {realConst(nm, 0), y}),
                              nm->mkNode(kind::LT, {y, pi})});
        }
        Node body = nm->mkNode(
            kind::AND, {range, mkEquality(nm->mkNode(forwardKind(k), {y}), a)});
        Node inUnit = nm->mkNode(
            kind::AND, {nm->mkNode(kind::GEQ, {a, realConst(nm, -1)}),
                        nm->mkNode(kind::LEQ, {a, realConst(nm, 1)})});
        if (k == kind::ARCSINE || k == kind::ARCCOSINE)
        {
          lem = nm->mkNode(kind::IMPLIES, {inUnit, body});
        }
        else if (k == kind::ARCCOSECANT || k == kind::ARCSECANT)
        {
          lem = nm->mkNode(kind::IMPLIES, {inUnit.notNode(), body});
        }
        else
        {
          lem = body;
        }
      }
      lems.emplace_back(lem, f);
      return y;
    }
    case kind::REAL_ALGEBRAIC_NUMBER:
    {
      const RealAlgebraicNumber& r =
          n.getOperator().getConst<RealAlgebraicNumber>();
      if (!r.isRational())
      {
        throw RealAlgebraicNumber::irrationalUnsupported(
            "Eliminating an algebraic number");
      }
      return nm->mkConstReal(r.toRational());
    }
    case kind::TO_INTEGER:
    case kind::IS_INTEGER:
    {
      if (partialOperatorsOnly) return n;
      Node a = n[0];
      Node w = SkolemManager::mkPurifySkolem(nm->mkNode(kind::TO_INTEGER, {a}));
      lems.emplace_back(toIntegerLemma(nm, a, w), w);
      return k == kind::TO_INTEGER ? w : mkEquality(a, w);
    }
    default:
      return n;
  }
}

TrustNode OperatorElim::reduce(Node n, std::vector<SkolemLemma>& lems,
                               bool partialOperatorsOnly)
{
  std::vector<std::pair<Node, Node>> pairs;
  bool nonLinear = false;
  Node r =
      reduceOperator(nodeManager(), n, pairs, partialOperatorsOnly, nonLinear);
  if (r == n) return TrustNode::null();
  const LogicInfo& logic = logicInfo();
  if (nonLinear && logic.isTheoryEnabled(THEORY_ARITH) && logic.isLinear())
  {
    std::stringstream ss;
    ss << "A non-linear fact was asserted to arithmetic in a linear logic."
       << std::endl
       << "The fact in question: " << n << std::endl;
    throw LogicException(ss.str());
  }
  if (isTranscendentalKind(n.getKind()) && !options().arith.arithExp)
  {
    return TrustNode::null();
  }
  for (const auto& [lem, k] : pairs)
  {
    lems.push_back(mkTrustedSkolemLemma(lem, k, n));
  }
  return TrustNode::mkTrustRewrite(n, r, this);
}

SkolemLemma OperatorElim::mkTrustedSkolemLemma(Node lem, Node k, Node n)
{
  if (d_env.isTheoryProofProducing())
  {
    d_lemmaOrigin.insert(lem, n);
    return SkolemLemma(TrustNode::mkTrustLemma(lem, this), k);
  }
  return SkolemLemma(TrustNode::mkTrustLemma(lem, nullptr), k);
}

Node OperatorElim::reductionAxiom(NodeManager* nm, Node t)
{
  std::vector<std::pair<Node, Node>> pairs;
  bool nonLinear = false;
  Node r = reduceOperator(nm, t, pairs, false, nonLinear);
  if (r == t) return Node::null();
  Node eq = nm->mkNode(kind::EQUAL, {t, r});
  if (pairs.empty()) return eq;
  Node lem = pairs[0].first;
  if (pairs.size() > 1)
  {
    std::vector<Node> ls;
    for (const auto& p : pairs) ls.push_back(p.first);
    lem = nm->mkNode(kind::AND, ls);
  }
  return nm->mkNode(kind::AND, {eq, lem});
}

std::shared_ptr<ProofNode> OperatorElim::getProofFor(Node f)
{
  Node t;
  auto it = d_lemmaOrigin.find(f);
  if (it != d_lemmaOrigin.end())
  {
    t = it->second;
  }
  else if (f.getKind() == kind::EQUAL)
  {
    t = f[0];
  }
  else
  {
    return nullptr;
  }
  NodeManager* nm = nodeManager();
  Node axiom = reductionAxiom(nm, t);
  if (axiom.isNull()) return nullptr;
  CDProof cdp(d_env);
  if (!cdp.addStep(axiom, ProofRule::ARITH_REDUCTION, {}, {t}))
  {
    return nullptr;
  }
  if (axiom.getKind() == kind::AND)
  {
    for (uint32_t i = 0; i < 2; ++i)
    {
      if (axiom[i] == f)
      {
        if (!cdp.addStep(f, ProofRule::AND_ELIM, {axiom},
                         {nm->mkConstInt(Rational(i))}))
        {
          return nullptr;
        }
        return cdp.getProofFor(f);
      }
    }
    return nullptr;
  }
  if (axiom == f) return cdp.getProofFor(f);
  return nullptr;
}

}  // namespace quzo::internal::theory::arith
