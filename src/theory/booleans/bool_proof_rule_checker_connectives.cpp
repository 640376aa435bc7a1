/*
 * The rules of the Boolean rule checker that introduce or eliminate one
 * connective of a single formula, and the clausal-form (CNF) rules. Every
 * negation in a conclusion is a new NOT over the given formula, without
 * simplification; only the kinds that a rule's pattern names are tested.
 */
#include "expr/node_manager.h"
#include "theory/booleans/bool_proof_rule_checker.h"

namespace quzo::internal::theory::booleans
{

namespace
{

/** n has kind k with at least minChildren children. */
bool hasShape(const Node& n, Kind k, uint32_t minChildren = 0)
{
  return n.getKind() == k && n.getNumChildren() >= minChildren;
}

/** n is (not m) with m of kind k. */
bool isNegationOf(const Node& n, Kind k)
{
  return n.getKind() == kind::NOT && n[0].getKind() == k;
}

/** The index argument of a step, below the bound; false when it does not
 * read as a number or is out of range. */
bool readIndex(const Node& arg, uint32_t bound, uint32_t& i)
{
  return proof::getUInt32(arg, i) && i < bound;
}

}  // namespace

Node BoolProofRuleChecker::checkConnective(ProofRule id,
                                           const std::vector<Node>& children,
                                           const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  auto orOf = [nm](std::initializer_list<TNode> lits)
  { return nm->mkNode(kind::OR, lits); };
  // The rules of a single premise and no argument share this test.
  auto onePremise = [&]() { return children.size() == 1 && args.empty(); };
  switch (id)
  {
    case ProofRule::SPLIT:
    {
      if (!children.empty() || args.size() != 1) return Node::null();
      return orOf({args[0], args[0].notNode()});
    }
    case ProofRule::EQ_RESOLVE:
    case ProofRule::MODUS_PONENS:
    {
      Kind k = id == ProofRule::EQ_RESOLVE ? kind::EQUAL : kind::IMPLIES;
      if (children.size() != 2 || !args.empty()) return Node::null();
      const Node& imp = children[1];
      if (imp.getKind() != k || imp[0] != children[0]) return Node::null();
      return imp[1];
    }
    case ProofRule::NOT_NOT_ELIM:
    {
      if (!onePremise() || !isNegationOf(children[0], kind::NOT))
      {
        return Node::null();
      }
      return children[0][0][0];
    }
    case ProofRule::CONTRA:
    {
      if (children.size() != 2 || !args.empty()) return Node::null();
      const Node& neg = children[1];
      if (neg.getKind() != kind::NOT || neg[0] != children[0])
      {
        return Node::null();
      }
      return d_false;
    }
    case ProofRule::AND_ELIM:
    {
      uint32_t i;
      if (children.size() != 1 || args.size() != 1 ||
          !hasShape(children[0], kind::AND) ||
          !readIndex(args[0], children[0].getNumChildren(), i))
      {
        return Node::null();
      }
      return children[0][i];
    }
    case ProofRule::AND_INTRO:
    {
      if (children.empty() || !args.empty()) return Node::null();
      if (children.size() == 1) return children[0];
      return nm->mkNode(kind::AND, children);
    }
    case ProofRule::NOT_OR_ELIM:
    {
      uint32_t i;
      if (children.size() != 1 || args.size() != 1 ||
          !isNegationOf(children[0], kind::OR) ||
          !readIndex(args[0], children[0][0].getNumChildren(), i))
      {
        return Node::null();
      }
      return children[0][0][i].notNode();
    }
    case ProofRule::IMPLIES_ELIM:
    {
      if (!onePremise() || !hasShape(children[0], kind::IMPLIES))
      {
        return Node::null();
      }
      const Node& p = children[0];
      return orOf({p[0].notNode(), p[1]});
    }
    case ProofRule::NOT_IMPLIES_ELIM1:
    case ProofRule::NOT_IMPLIES_ELIM2:
    {
      if (!onePremise() || !isNegationOf(children[0], kind::IMPLIES))
      {
        return Node::null();
      }
      const Node& p = children[0][0];
      return id == ProofRule::NOT_IMPLIES_ELIM1 ? p[0] : p[1].notNode();
    }
    case ProofRule::EQUIV_ELIM1:
    case ProofRule::EQUIV_ELIM2:
    {
      if (!onePremise() || !hasShape(children[0], kind::EQUAL))
      {
        return Node::null();
      }
      const Node& p = children[0];
      return id == ProofRule::EQUIV_ELIM1 ? orOf({p[0].notNode(), p[1]})
                                          : orOf({p[0], p[1].notNode()});
    }
    case ProofRule::NOT_EQUIV_ELIM1:
    case ProofRule::NOT_EQUIV_ELIM2:
    {
      if (!onePremise() || !isNegationOf(children[0], kind::EQUAL))
      {
        return Node::null();
      }
      const Node& p = children[0][0];
      return id == ProofRule::NOT_EQUIV_ELIM1
                 ? orOf({p[0], p[1]})
                 : orOf({p[0].notNode(), p[1].notNode()});
    }
    case ProofRule::XOR_ELIM1:
    case ProofRule::XOR_ELIM2:
    {
      if (!onePremise() || !hasShape(children[0], kind::XOR))
      {
        return Node::null();
      }
      const Node& p = children[0];
      return id == ProofRule::XOR_ELIM1
                 ? orOf({p[0], p[1]})
                 : orOf({p[0].notNode(), p[1].notNode()});
    }
    case ProofRule::NOT_XOR_ELIM1:
    case ProofRule::NOT_XOR_ELIM2:
    {
      if (!onePremise() || !isNegationOf(children[0], kind::XOR))
      {
        return Node::null();
      }
      const Node& p = children[0][0];
      return id == ProofRule::NOT_XOR_ELIM1 ? orOf({p[0], p[1].notNode()})
                                            : orOf({p[0].notNode(), p[1]});
    }
    case ProofRule::ITE_ELIM1:
    case ProofRule::ITE_ELIM2:
    {
      if (!onePremise() || !hasShape(children[0], kind::ITE))
      {
        return Node::null();
      }
      const Node& p = children[0];
      return id == ProofRule::ITE_ELIM1 ? orOf({p[0].notNode(), p[1]})
                                        : orOf({p[0], p[2]});
    }
    case ProofRule::NOT_ITE_ELIM1:
    case ProofRule::NOT_ITE_ELIM2:
    {
      if (!onePremise() || !isNegationOf(children[0], kind::ITE))
      {
        return Node::null();
      }
      const Node& p = children[0][0];
      return id == ProofRule::NOT_ITE_ELIM1
                 ? orOf({p[0].notNode(), p[1].notNode()})
                 : orOf({p[0], p[2].notNode()});
    }
    case ProofRule::NOT_AND:
    {
      if (!onePremise() || !isNegationOf(children[0], kind::AND))
      {
        return Node::null();
      }
      std::vector<Node> lits;
      for (const Node& c : children[0][0])
      {
        lits.push_back(c.notNode());
      }
      return nm->mkNode(kind::OR, lits);
    }
    default:
      return Node::null();
  }
}

Node BoolProofRuleChecker::checkCnf(ProofRule id,
                                    const std::vector<Node>& children,
                                    const std::vector<Node>& args)
{
  NodeManager* nm = nodeManager();
  bool indexed = id == ProofRule::CNF_AND_POS || id == ProofRule::CNF_OR_NEG;
  if (!children.empty() || args.size() != (indexed ? 2u : 1u))
  {
    return Node::null();
  }
  const Node& a = args[0];
  Node na = a.notNode();
  auto orOf = [nm](std::initializer_list<TNode> lits)
  { return nm->mkNode(kind::OR, lits); };
  switch (id)
  {
    case ProofRule::CNF_AND_POS:
    case ProofRule::CNF_OR_NEG:
    {
      Kind k = id == ProofRule::CNF_AND_POS ? kind::AND : kind::OR;
      uint32_t i;
      if (a.getKind() != k || !readIndex(args[1], a.getNumChildren(), i))
      {
        return Node::null();
      }
      return k == kind::AND ? orOf({na, a[i]}) : orOf({a, a[i].notNode()});
    }
    case ProofRule::CNF_AND_NEG:
    case ProofRule::CNF_OR_POS:
    {
      bool isAnd = id == ProofRule::CNF_AND_NEG;
      if (a.getKind() != (isAnd ? kind::AND : kind::OR)) return Node::null();
      std::vector<Node> lits{isAnd ? a : na};
      for (const Node& c : a)
      {
        lits.push_back(isAnd ? c.notNode() : c);
      }
      return nm->mkNode(kind::OR, lits);
    }
    case ProofRule::CNF_IMPLIES_POS:
    case ProofRule::CNF_IMPLIES_NEG1:
    case ProofRule::CNF_IMPLIES_NEG2:
    {
      if (a.getKind() != kind::IMPLIES) return Node::null();
      if (id == ProofRule::CNF_IMPLIES_POS)
      {
        return orOf({na, a[0].notNode(), a[1]});
      }
      return id == ProofRule::CNF_IMPLIES_NEG1 ? orOf({a, a[0]})
                                               : orOf({a, a[1].notNode()});
    }
    case ProofRule::CNF_EQUIV_POS1:
    case ProofRule::CNF_EQUIV_POS2:
    case ProofRule::CNF_EQUIV_NEG1:
    case ProofRule::CNF_EQUIV_NEG2:
    case ProofRule::CNF_XOR_POS1:
    case ProofRule::CNF_XOR_POS2:
    case ProofRule::CNF_XOR_NEG1:
    case ProofRule::CNF_XOR_NEG2:
    {
      bool isEq =
          id == ProofRule::CNF_EQUIV_POS1 || id == ProofRule::CNF_EQUIV_POS2 ||
          id == ProofRule::CNF_EQUIV_NEG1 || id == ProofRule::CNF_EQUIV_NEG2;
      if (a.getKind() != (isEq ? kind::EQUAL : kind::XOR)) return Node::null();
      Node f1 = a[0];
      Node f2 = a[1];
      switch (id)
      {
        case ProofRule::CNF_EQUIV_POS1:
          return orOf({na, f1.notNode(), f2});
        case ProofRule::CNF_EQUIV_POS2:
          return orOf({na, f1, f2.notNode()});
        case ProofRule::CNF_EQUIV_NEG1:
          return orOf({a, f1, f2});
        case ProofRule::CNF_EQUIV_NEG2:
          return orOf({a, f1.notNode(), f2.notNode()});
        case ProofRule::CNF_XOR_POS1:
          return orOf({na, f1, f2});
        case ProofRule::CNF_XOR_POS2:
          return orOf({na, f1.notNode(), f2.notNode()});
        case ProofRule::CNF_XOR_NEG1:
          return orOf({a, f1.notNode(), f2});
        case ProofRule::CNF_XOR_NEG2:
          return orOf({a, f1, f2.notNode()});
        default:
          return Node::null();
      }
    }
    case ProofRule::CNF_ITE_POS1:
    case ProofRule::CNF_ITE_POS2:
    case ProofRule::CNF_ITE_POS3:
    case ProofRule::CNF_ITE_NEG1:
    case ProofRule::CNF_ITE_NEG2:
    case ProofRule::CNF_ITE_NEG3:
    {
      if (a.getKind() != kind::ITE) return Node::null();
      Node g = a[0];
      Node f1 = a[1];
      Node f2 = a[2];
      switch (id)
      {
        case ProofRule::CNF_ITE_POS1:
          return orOf({na, g.notNode(), f1});
        case ProofRule::CNF_ITE_POS2:
          return orOf({na, g, f2});
        case ProofRule::CNF_ITE_POS3:
          return orOf({na, f1, f2});
        case ProofRule::CNF_ITE_NEG1:
          return orOf({a, g.notNode(), f1.notNode()});
        case ProofRule::CNF_ITE_NEG2:
          return orOf({a, g, f2.notNode()});
        case ProofRule::CNF_ITE_NEG3:
          return orOf({a, f1.notNode(), f2.notNode()});
        default:
          return Node::null();
      }
    }
    default:
      return Node::null();
  }
}

}  // namespace quzo::internal::theory::booleans
