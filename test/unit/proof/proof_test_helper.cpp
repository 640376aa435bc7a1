/* Fixtures of the proof core tests. */
#include "proof/proof_test_helper.h"

#include "expr/metakind.h"
#include "expr/node_builder.h"

namespace quzo::internal::test
{

void TestRuleChecker::registerTo(ProofChecker* pc)
{
  for (ProofRule r :
       {ProofRule::REFL, ProofRule::SYMM, ProofRule::TRANS, ProofRule::CONG,
        ProofRule::NARY_CONG, ProofRule::HO_CONG, ProofRule::SCOPE,
        ProofRule::THEORY_REWRITE, ProofRule::SPLIT, ProofRule::AND_INTRO})
  {
    pc->registerChecker(r, this);
  }
  pc->registerTrustedChecker(ProofRule::TRUST, this, 1);
}

namespace
{

/** The node of kind k over children; with an operator, the first is it. */
Node build(NodeManager* nm, Kind k, const std::vector<Node>& children)
{
  NodeBuilder nb(nm, k);
  for (const Node& c : children)
  {
    nb << c;
  }
  return nb.constructNode();
}

/** The congruence conclusion of the premises over kind k (t for CONG). */
Node congruence(NodeManager* nm, Kind k, TNode t,
                const std::vector<Node>& children)
{
  std::vector<Node> left;
  std::vector<Node> right;
  if (!t.isNull())
  {
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      left.push_back(t.getOperator());
      right.push_back(t.getOperator());
    }
    if (t.isClosure())
    {
      left.push_back(t[0]);
      right.push_back(t[0]);
    }
  }
  for (const Node& c : children)
  {
    if (c.getKind() != kind::EQUAL)
    {
      return Node::null();
    }
    left.push_back(c[0]);
    right.push_back(c[1]);
  }
  return build(nm, k, left).eqNode(build(nm, k, right));
}

}  // namespace

Node TestRuleChecker::checkInternal(ProofRule id,
                                    const std::vector<Node>& children,
                                    const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  switch (id)
  {
    case ProofRule::REFL:
      return args[0].eqNode(args[0]);
    case ProofRule::SYMM:
    {
      bool pol = children[0].getKind() != kind::NOT;
      Node eq = pol ? children[0] : children[0][0];
      if (eq.getKind() != kind::EQUAL)
      {
        return Node::null();
      }
      Node s = eq[1].eqNode(eq[0]);
      return pol ? s : s.notNode();
    }
    case ProofRule::TRANS:
    {
      Node first;
      Node last;
      for (const Node& c : children)
      {
        if (c.getKind() != kind::EQUAL || (!last.isNull() && c[0] != last))
        {
          return Node::null();
        }
        if (first.isNull())
        {
          first = c[0];
        }
        last = c[1];
      }
      return first.isNull() ? Node::null() : first.eqNode(last);
    }
    case ProofRule::CONG:
    case ProofRule::NARY_CONG:
      if (args.size() != 1)
      {
        return Node::null();
      }
      return congruence(nm, args[0].getKind(), args[0], children);
    case ProofRule::HO_CONG:
    {
      Kind k = kind::HO_APPLY;
      if (args.size() == 1)
      {
        uint32_t i;
        if (!getUInt32(args[0], i))
        {
          return Node::null();
        }
        k = static_cast<Kind>(i);
      }
      return congruence(nm, k, Node::null(), children);
    }
    case ProofRule::TRUST:
    case ProofRule::THEORY_REWRITE:
      return args[1];
    case ProofRule::SCOPE:
    {
      if (args.empty())
      {
        return children[0];
      }
      Node ant = args.size() == 1 ? args[0] : nm->mkAnd(args);
      if (children[0] == nm->mkConst(false))
      {
        return ant.notNode();
      }
      return NodeManager::mkNode(kind::IMPLIES, ant, children[0]);
    }
    case ProofRule::SPLIT:
      return NodeManager::mkNode(kind::OR, args[0], args[0].notNode());
    case ProofRule::AND_INTRO:
      return nm->mkAnd(children);
    default:
      break;
  }
  return Node::null();
}

ProofFixture::ProofFixture(options::ProofCheckMode mode)
    : d_nm(NodeManager::currentNodeManager()),
      d_rules(d_nm),
      d_bool(d_nm->booleanType()),
      d_u(d_nm->mkSort("U"))
{
  d_opts.write_proof().proofCheck = mode;
  d_opts.write_smt().produceProofs = true;
  d_checker =
      std::make_unique<ProofChecker>(d_stats, mode, d_opts.proof.proofPedantic);
  d_rules.registerTo(d_checker.get());
  d_pnm = std::make_unique<ProofNodeManager>(d_opts, nullptr, d_checker.get());
}

void ProofFixture::setMode(options::ProofCheckMode mode)
{
  d_opts.write_proof().proofCheck = mode;
}

}  // namespace quzo::internal::test
