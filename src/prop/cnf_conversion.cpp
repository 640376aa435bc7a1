/*
 * CNF conversion of formulas: the top-level assertion of a formula, which
 * pushes the polarity inward and states what it can directly as clauses,
 * the definitional conversion of subformulas (a fresh literal per
 * connective with clauses that make it equivalent to the connective), and
 * the DIMACS writer. Both walks use explicit stacks.
 */
#include "prop/cnf_stream.h"

#include <ostream>
#include <sstream>
#include <unordered_map>

#include "expr/type_node.h"
#include "util/resource_manager.h"

namespace quzo::internal::prop
{

bool CnfStream::isStructural(TNode n)
{
  switch (n.getKind())
  {
    case kind::NOT:
    case kind::AND:
    case kind::OR:
    case kind::IMPLIES:
    case kind::XOR:
    case kind::ITE:
      return true;
    case kind::EQUAL:
      return n[0].getType().isBoolean();
    default:
      return false;
  }
}

void CnfStream::addFormula(TNode formula, bool removable, bool negated)
{
  d_clausesRemovable = removable;
  ScopedStatisticTimer timer(d_conversionTimer, true);
  assertNode(formula, negated);
}

/*
 * The assertion rules either emit clauses or assert children, never both, so
 * a stack of pending (node, negated) items, children pushed in reverse,
 * emits exactly the clauses of the recursive formulation in the same order.
 */
void CnfStream::assertNode(TNode root, bool rootNegated)
{
  std::vector<std::pair<TNode, bool>> stack{{root, rootNegated}};
  auto pushChildren = [&stack](TNode node, bool negated)
  {
    for (size_t i = node.getNumChildren(); i-- > 0;)
    {
      stack.emplace_back(node[i], negated);
    }
  };
  while (!stack.empty())
  {
    auto [node, negated] = stack.back();
    stack.pop_back();
    if (ResourceManager* rm = resourceManager())
    {
      rm->spendResource(Resource::CnfStep);
    }
    switch (node.getKind())
    {
      case kind::NOT:
        stack.emplace_back(node[0], !negated);
        break;
      case kind::AND:
        if (!negated)
        {
          pushChildren(node, false);
        }
        else
        {
          assertAnd(node, true);
        }
        break;
      case kind::OR:
        if (negated)
        {
          pushChildren(node, true);
        }
        else
        {
          assertOr(node, false);
        }
        break;
      case kind::IMPLIES:
        if (negated)
        {
          stack.emplace_back(node[1], true);
          stack.emplace_back(node[0], false);
        }
        else
        {
          assertImplication(node, false);
        }
        break;
      case kind::XOR:
        assertXor(node, negated);
        break;
      case kind::ITE:
        assertIte(node, negated);
        break;
      case kind::EQUAL:
        if (node[0].getType().isBoolean())
        {
          assertEquivalence(node, negated);
          break;
        }
        emitClause(encodeFormula(node, negated));
        break;
      default:
        emitClause(encodeFormula(node, negated));
        break;
    }
  }
}

void CnfStream::assertAnd(TNode node, bool negated)
{
  // Positive conjunctions are split by assertNode itself.
  Assert(negated);
  SatClause clause;
  clause.reserve(node.getNumChildren());
  for (TNode child : node)
  {
    clause.push_back(encodeFormula(child, true));
  }
  emitClause(clause);
}

void CnfStream::assertOr(TNode node, bool negated)
{
  // Negative disjunctions are split by assertNode itself.
  Assert(!negated);
  SatClause clause;
  clause.reserve(node.getNumChildren());
  for (TNode child : node)
  {
    clause.push_back(encodeFormula(child, false));
  }
  emitClause(clause);
}

void CnfStream::assertImplication(TNode node, bool negated)
{
  Assert(!negated);
  SatLiteral a = encodeFormula(node[0], false);
  SatLiteral b = encodeFormula(node[1], false);
  emitClause(~a, b);
}

void CnfStream::assertXor(TNode node, bool negated)
{
  SatLiteral a = encodeFormula(node[0], false);
  SatLiteral b = encodeFormula(node[1], false);
  if (!negated)
  {
    emitClause(~a, ~b);
    emitClause(a, b);
  }
  else
  {
    emitClause(~a, b);
    emitClause(a, ~b);
  }
}

void CnfStream::assertEquivalence(TNode node, bool negated)
{
  SatLiteral a = encodeFormula(node[0], false);
  SatLiteral b = encodeFormula(node[1], false);
  if (!negated)
  {
    emitClause(~a, b);
    emitClause(a, ~b);
  }
  else
  {
    emitClause(~a, ~b);
    emitClause(a, b);
  }
}

void CnfStream::assertIte(TNode node, bool negated)
{
  SatLiteral c = encodeFormula(node[0], false);
  SatLiteral t = encodeFormula(node[1], negated);
  SatLiteral e = encodeFormula(node[2], negated);
  emitClause(~c, t);
  emitClause(c, e);
}

SatLiteral CnfStream::encodeFormula(TNode formula, bool negated)
{
  std::vector<TNode> stack{formula};
  // false: children pushed, not converted yet; true: converted.
  std::unordered_map<TNode, bool> visited;
  while (!stack.empty())
  {
    TNode n = stack.back();
    if (hasLiteral(n))
    {
      stack.pop_back();
      continue;
    }
    auto it = visited.find(n);
    if (it == visited.end())
    {
      visited.emplace(n, false);
      if (isStructural(n))
      {
        for (size_t i = n.getNumChildren(); i-- > 0;)
        {
          stack.push_back(n[i]);
        }
      }
      continue;
    }
    if (!it->second)
    {
      it->second = true;
      switch (n.getKind())
      {
        case kind::AND:
          defineAnd(n);
          break;
        case kind::OR:
          defineOr(n);
          break;
        case kind::IMPLIES:
          defineImplication(n);
          break;
        case kind::XOR:
          defineXor(n);
          break;
        case kind::ITE:
          defineIte(n);
          break;
        // A NOT has its child's literal flipped, entered with the child's;
        // a NOT of a NOT (whose child got its literal that way) is entered
        // here.
        case kind::NOT:
          if (!hasLiteral(n))
          {
            SatLiteral l = ~getLiteral(n[0]);
            d_literalOfNode.insert(n, l);
            d_literalOfNode.insert(n.notNode(), ~l);
          }
          break;
        case kind::EQUAL:
          if (n[0].getType().isBoolean())
          {
            defineEquivalence(n);
            break;
          }
          registerAtom(n);
          break;
        default:
          registerAtom(n);
          break;
      }
    }
    stack.pop_back();
  }
  SatLiteral l = getLiteral(formula);
  return negated ? ~l : l;
}

SatLiteral CnfStream::defineLiteral(TNode node)
{
  return createLiteral(node, false, false, true);
}

void CnfStream::defineAnd(TNode node)
{
  SatClause all;
  all.reserve(node.getNumChildren() + 1);
  for (TNode child : node)
  {
    all.push_back(~getLiteral(child));
  }
  SatLiteral x = defineLiteral(node);
  for (SatLiteral notA : all)
  {
    emitClause(~x, ~notA);
  }
  all.push_back(x);
  emitClause(all);
}

void CnfStream::defineOr(TNode node)
{
  SatClause all;
  all.reserve(node.getNumChildren() + 1);
  for (TNode child : node)
  {
    all.push_back(getLiteral(child));
  }
  SatLiteral x = defineLiteral(node);
  for (SatLiteral a : all)
  {
    emitClause(x, ~a);
  }
  all.push_back(~x);
  emitClause(all);
}

void CnfStream::defineImplication(TNode node)
{
  SatLiteral a = getLiteral(node[0]);
  SatLiteral b = getLiteral(node[1]);
  SatLiteral x = defineLiteral(node);
  emitClause(~x, ~a, b);
  emitClause(a, x);
  emitClause(~b, x);
}

void CnfStream::defineXor(TNode node)
{
  SatLiteral a = getLiteral(node[0]);
  SatLiteral b = getLiteral(node[1]);
  SatLiteral x = defineLiteral(node);
  emitClause(a, b, ~x);
  emitClause(~a, ~b, ~x);
  emitClause(a, ~b, x);
  emitClause(~a, b, x);
}

void CnfStream::defineEquivalence(TNode node)
{
  SatLiteral a = getLiteral(node[0]);
  SatLiteral b = getLiteral(node[1]);
  SatLiteral x = defineLiteral(node);
  emitClause(~a, b, ~x);
  emitClause(a, ~b, ~x);
  emitClause(~a, ~b, x);
  emitClause(a, b, x);
}

void CnfStream::defineIte(TNode node)
{
  SatLiteral c = getLiteral(node[0]);
  SatLiteral t = getLiteral(node[1]);
  SatLiteral e = getLiteral(node[2]);
  SatLiteral x = defineLiteral(node);
  emitClause(~x, t, e);
  emitClause(~x, ~c, t);
  emitClause(~x, c, e);
  emitClause(x, ~t, ~e);
  emitClause(x, ~c, ~t);
  emitClause(x, c, ~e);
}

void CnfStream::writeDimacs(std::ostream& out, const std::vector<Node>& clauses,
                            const std::vector<Node>& units)
{
  std::ostringstream body;
  uint64_t maxVar = 0;
  auto writeLiteral = [&](TNode lit)
  {
    bool negative = lit.getKind() == kind::NOT;
    TNode atom = negative ? lit[0] : lit;
    uint64_t v = getLiteral(atom).getSatVariable();
    body << (negative ? "-" : "") << v << " ";
    if (v > maxVar)
    {
      maxVar = v;
    }
  };
  for (const Node& c : clauses)
  {
    if (c.getKind() == kind::OR)
    {
      for (TNode lit : c)
      {
        writeLiteral(lit);
      }
    }
    else
    {
      writeLiteral(c);
    }
    body << "0\n";
  }
  for (const Node& u : units)
  {
    writeLiteral(u);
    body << "0\n";
  }
  out << "p cnf " << maxVar << " " << clauses.size() + units.size() << "\n"
      << body.str();
}

}  // namespace quzo::internal::prop
