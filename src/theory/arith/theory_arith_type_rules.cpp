/* Type rules of the arithmetic kinds. */
#include "theory/arith/theory_arith_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith
{

namespace
{

TypeNode uncheckedType(TNode n)
{
  return NodeManager::getType(n);
}

bool isArithOrAbstract(const TypeNode& t)
{
  return t.isRealOrInt() || t.isFullyAbstract();
}

bool isIntegerOrAbstract(const TypeNode& t)
{
  return t.isInteger() || t.isFullyAbstract();
}

}  // namespace

TypeNode NumeralTyping::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode NumeralTyping::computeType(NodeManager* nm, TNode n, bool check,
                                    std::ostream*)
{
  if (n.getKind() == kind::CONST_RATIONAL) return nm->realType();
  if (check && !n.getConst<Rational>().isIntegral())
  {
    throw TypeCheckingExceptionPrivate(
        n, "making an integer constant from a non-integral rational");
  }
  return nm->integerType();
}

TypeNode AlgebraicNumberOpTyping::preComputeType(NodeManager* nm, TNode)
{
  return nm->realType();
}

TypeNode AlgebraicNumberOpTyping::computeType(NodeManager* nm, TNode, bool,
                                              std::ostream*)
{
  return nm->realType();
}

TypeNode AlgebraicNumberTyping::preComputeType(NodeManager* nm, TNode)
{
  return nm->realType();
}

TypeNode AlgebraicNumberTyping::computeType(NodeManager* nm, TNode, bool,
                                            std::ostream*)
{
  return nm->realType();
}

TypeNode ArithOperatorTyping::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode ArithOperatorTyping::computeType(NodeManager* nm, TNode n, bool check,
                                          std::ostream* errOut)
{
  bool integral = true;
  bool abstract = false;
  for (TNode c : n)
  {
    TypeNode t = uncheckedType(c);
    if (t.isAbstract())
    {
      abstract = true;
    }
    else if (!t.isInteger())
    {
      integral = false;
      if (!check) break;
    }
    if (check && !isArithOrAbstract(t))
    {
      if (errOut != nullptr) *errOut << "expecting an arithmetic subterm";
      return TypeNode();
    }
  }
  Kind k = n.getKind();
  if (k == kind::DIVISION || k == kind::DIVISION_TOTAL) return nm->realType();
  if (abstract) return nm->mkAbstractType(kind::ABSTRACT_TYPE);
  return integral ? nm->integerType() : nm->realType();
}

TypeNode ArithRelationTyping::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode ArithRelationTyping::computeType(NodeManager* nm, TNode n, bool check,
                                          std::ostream* errOut)
{
  if (check)
  {
    for (uint32_t i = 0; i < 2; ++i)
    {
      if (i >= n.getNumChildren() || !isArithOrAbstract(uncheckedType(n[i])))
      {
        if (errOut != nullptr)
        {
          *errOut << "expecting an arithmetic subterm for arithmetic relation";
        }
        return TypeNode();
      }
    }
  }
  return nm->booleanType();
}

TypeNode PiTyping::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode PiTyping::computeType(NodeManager* nm, TNode n, bool,
                               std::ostream* errOut)
{
  /* PI is a nullary operator: its own recorded type must be Real. */
  TypeNode t = NodeManager::getAttribute(n, expr::TypeAttr());
  if (!t.isReal())
  {
    if (errOut != nullptr) *errOut << "expecting real type";
    return TypeNode();
  }
  return nm->realType();
}

TypeNode IntAndTyping::preComputeType(NodeManager* nm, TNode)
{
  return nm->integerType();
}

TypeNode IntAndTyping::computeType(NodeManager* nm, TNode n, bool check,
                                   std::ostream* errOut)
{
  if (check)
  {
    for (uint32_t i = 0; i < 2; ++i)
    {
      if (i >= n.getNumChildren() || !isIntegerOrAbstract(uncheckedType(n[i])))
      {
        if (errOut != nullptr) *errOut << "expecting integer terms";
        return TypeNode();
      }
    }
  }
  return nm->integerType();
}

TypeNode PowTyping::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode PowTyping::computeType(NodeManager*, TNode n, bool,
                                std::ostream* errOut)
{
  TypeNode lub;
  if (n.getNumChildren() == 2)
  {
    lub = uncheckedType(n[0]).leastUpperBound(uncheckedType(n[1]));
  }
  if (lub.isNull())
  {
    if (errOut != nullptr) *errOut << "expecting same arithmetic types to POW";
    return TypeNode();
  }
  return lub;
}

TypeNode RootPredicateTyping::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode RootPredicateTyping::computeType(NodeManager* nm, TNode n, bool check,
                                          std::ostream* errOut)
{
  if (check)
  {
    if (n.getNumChildren() < 1 || !uncheckedType(n[0]).isBoolean())
    {
      if (errOut != nullptr)
      {
        *errOut << "expecting boolean term as first argument";
      }
      return TypeNode();
    }
    if (n.getNumChildren() < 2 || !uncheckedType(n[1]).isRealOrInt())
    {
      if (errOut != nullptr)
      {
        *errOut << "expecting polynomial as second argument";
      }
      return TypeNode();
    }
  }
  return nm->booleanType();
}

}  // namespace quzo::internal::theory::arith
