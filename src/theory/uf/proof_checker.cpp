/* The proof rule checker of the theory of uninterpreted functions. */
#include "theory/uf/proof_checker.h"

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "theory/uf/theory_uf_rewriter.h"

namespace quzo::internal::theory::uf
{

void UfProofRuleChecker::registerTo(ProofChecker* pc)
{
  for (ProofRule r :
       {ProofRule::REFL, ProofRule::SYMM, ProofRule::TRANS, ProofRule::CONG,
        ProofRule::NARY_CONG, ProofRule::TRUE_INTRO, ProofRule::TRUE_ELIM,
        ProofRule::FALSE_INTRO, ProofRule::FALSE_ELIM, ProofRule::HO_CONG,
        ProofRule::HO_APP_ENCODE})
  {
    pc->registerChecker(r, this);
  }
}

namespace
{

/**
 * Whether a node of kind k with n children after its operator can be
 * built: the builder does not check arities, so a malformed step must not
 * reach it.
 */
bool canBuild(Kind k, size_t n)
{
  const kind::metakind::MetaKind mk = kind::metakind::getMetaKind(k);
  if (mk != kind::metakind::OPERATOR && mk != kind::metakind::PARAMETERIZED)
  {
    return false;
  }
  return n >= kind::metakind::getMinArity(k) &&
         n <= kind::metakind::getMaxArity(k);
}

/** Whether n is the Boolean constant value. */
bool isBool(TNode n, bool value)
{
  return n.getKind() == kind::CONST_BOOLEAN && n.getConst<bool>() == value;
}

}  // namespace

Node UfProofRuleChecker::checkInternal(ProofRule id,
                                       const std::vector<Node>& children,
                                       const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  switch (id)
  {
    case ProofRule::REFL:
      if (args.empty()) return Node::null();
      return args[0].eqNode(args[0]);
    case ProofRule::SYMM:
    {
      if (children.empty()) return Node::null();
      TNode p = children[0];
      const bool negated = p.getKind() == kind::NOT;
      TNode eq = negated ? p[0] : p;
      if (eq.getKind() != kind::EQUAL) return Node::null();
      Node symm = eq[1].eqNode(eq[0]);
      return negated ? symm.notNode() : symm;
    }
    case ProofRule::TRANS:
    {
      if (children.empty()) return Node::null();
      Node first;
      Node last;
      for (const Node& c : children)
      {
        if (c.getKind() != kind::EQUAL) return Node::null();
        if (first.isNull())
        {
          first = c[0];
        }
        else if (c[0] != last)
        {
          return Node::null();
        }
        last = c[1];
      }
      return first.eqNode(last);
    }
    case ProofRule::CONG:
    case ProofRule::NARY_CONG:
    {
      if (args.size() != 1) return Node::null();
      TNode t = args[0];
      const Kind k = t.getKind();
      NodeBuilder left(nm, k);
      NodeBuilder right(nm, k);
      if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
      {
        left << t.getOperator();
        right << t.getOperator();
      }
      if (kind::isClosure(k))
      {
        left << t[0];
        right << t[0];
      }
      const size_t count = children.size() + (kind::isClosure(k) ? 1 : 0);
      if (!canBuild(k, count)) return Node::null();
      for (const Node& c : children)
      {
        if (c.getKind() != kind::EQUAL) return Node::null();
        left << c[0];
        right << c[1];
      }
      Node l = left.constructNode();
      Node r = right.constructNode();
      return l.eqNode(r);
    }
    case ProofRule::TRUE_INTRO:
      if (children.empty()) return Node::null();
      return children[0].eqNode(nm->mkConst(true));
    case ProofRule::TRUE_ELIM:
      if (children.empty() || children[0].getKind() != kind::EQUAL ||
          !isBool(children[0][1], true))
      {
        return Node::null();
      }
      return children[0][0];
    case ProofRule::FALSE_INTRO:
      if (children.empty() || children[0].getKind() != kind::NOT)
      {
        return Node::null();
      }
      return children[0][0].eqNode(nm->mkConst(false));
    case ProofRule::FALSE_ELIM:
      if (children.empty() || children[0].getKind() != kind::EQUAL ||
          !isBool(children[0][1], false))
      {
        return Node::null();
      }
      return children[0][0].notNode();
    case ProofRule::HO_CONG:
    {
      Kind k = kind::HO_APPLY;
      if (args.size() == 1)
      {
        uint32_t value;
        if (!getUInt32(args[0], value) ||
            value >= static_cast<uint32_t>(kind::LAST_KIND))
        {
          return Node::null();
        }
        k = static_cast<Kind>(value);
      }
      // With an operator kind, the first premise equates the operators.
      const size_t count =
          kind::metakind::getMetaKind(k) == kind::metakind::PARAMETERIZED
              ? children.size() - (children.empty() ? 0 : 1)
              : children.size();
      if (children.empty() || !canBuild(k, count)) return Node::null();
      NodeBuilder left(nm, k);
      NodeBuilder right(nm, k);
      for (const Node& c : children)
      {
        if (c.getKind() != kind::EQUAL) return Node::null();
        left << c[0];
        right << c[1];
      }
      Node l = left.constructNode();
      Node r = right.constructNode();
      return l.eqNode(r);
    }
    case ProofRule::HO_APP_ENCODE:
    {
      if (args.empty()) return Node::null();
      Node curried = TheoryUfRewriter::getHoApplyForApplyUf(args[0]);
      return args[0].eqNode(curried);
    }
    default:
      return Node::null();
  }
}

}  // namespace quzo::internal::theory::uf
