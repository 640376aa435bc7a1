/* Type rules of the quantifier kinds. */
#include "theory/quantifiers/theory_quantifiers_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"

namespace quzo::internal::theory::quantifiers
{

namespace
{

TypeNode typeOf(TNode n)
{
  return NodeManager::getType(n);
}

/** Whether the pool p fits the bound variables of the quantifier q. */
bool poolFits(TNode q, TNode p)
{
  TNode vars = q[0];
  uint32_t k = vars.getNumChildren();
  if (p.getNumChildren() == k)
  {
    bool ok = true;
    for (uint32_t i = 0; i < k && ok; ++i)
    {
      TypeNode st = typeOf(p[i]);
      ok = st.isSet() && st.getSetElementType() == typeOf(vars[i]);
    }
    if (ok) return true;
  }
  if (p.getNumChildren() == 1)
  {
    TypeNode st = typeOf(p[0]);
    if (!st.isSet()) return false;
    TypeNode tt = st.getSetElementType();
    if (!tt.isTuple() || tt.getNumChildren() != k) return false;
    for (uint32_t i = 0; i < k; ++i)
    {
      if (tt[i] != typeOf(vars[i])) return false;
    }
    return true;
  }
  return false;
}

bool isAnnotationKind(Kind k)
{
  switch (k)
  {
    case kind::INST_PATTERN:
    case kind::INST_NO_PATTERN:
    case kind::INST_ATTRIBUTE:
    case kind::INST_POOL:
    case kind::INST_ADD_TO_POOL:
    case kind::SKOLEM_ADD_TO_POOL:
      return true;
    default:
      return false;
  }
}

}  // namespace

TypeNode QuantifiedFormulaTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode QuantifiedFormulaTypeRule::computeType(NodeManager* nm, TNode n,
                                                bool check,
                                                std::ostream* errOut)
{
  if (check)
  {
    if (n.getNumChildren() < 2 || typeOf(n[0]) != nm->boundVarListType())
    {
      if (errOut != nullptr)
      {
        *errOut << "first argument of quantifier is not bound var list";
      }
      return TypeNode();
    }
    TypeNode bt = typeOf(n[1]);
    if (!bt.isBoolean() && !bt.isFullyAbstract())
    {
      if (errOut != nullptr) *errOut << "body of quantifier is not boolean";
      return TypeNode();
    }
    if (n.getNumChildren() == 3)
    {
      if (typeOf(n[2]) != nm->instPatternListType())
      {
        if (errOut != nullptr)
        {
          *errOut << "third argument of quantifier is not instantiation "
                     "pattern list";
        }
        return TypeNode();
      }
      for (TNode p : n[2])
      {
        if (p.getKind() == kind::INST_POOL && !poolFits(n, p))
        {
          if (errOut != nullptr)
          {
            *errOut << "expected number of arguments to pool to be the same "
                       "as the number of bound variables of the quantified "
                       "formula";
          }
          return TypeNode();
        }
      }
    }
  }
  return nm->booleanType();
}

TypeNode BoundVarListTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->boundVarListType();
}

TypeNode BoundVarListTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                           std::ostream* errOut)
{
  if (check)
  {
    for (TNode c : n)
    {
      if (c.getKind() != kind::BOUND_VARIABLE)
      {
        if (errOut != nullptr)
        {
          *errOut << "argument of bound var list is not bound variable";
        }
        return TypeNode();
      }
    }
  }
  return nm->boundVarListType();
}

TypeNode InstPatternTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->instPatternType();
}

TypeNode InstPatternTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                          std::ostream* errOut)
{
  if (check && n.getNumChildren() > 0)
  {
    TNode c = n[0];
    if (c.getMetaKind() == kind::metakind::VARIABLE &&
        c.getKind() != kind::BOUND_VARIABLE && typeOf(c).isFunction())
    {
      if (errOut != nullptr)
      {
        *errOut << "Pattern must be a list of fully-applied terms.";
      }
      return TypeNode();
    }
  }
  return nm->instPatternType();
}

TypeNode InstAnnotationTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->instPatternType();
}

TypeNode InstAnnotationTypeRule::computeType(NodeManager* nm, TNode n,
                                             bool check, std::ostream* errOut)
{
  if (!check) return nm->instPatternType();
  switch (n.getKind())
  {
    case kind::INST_ATTRIBUTE:
      if (n.getNumChildren() > 1 && n[0].getKind() != kind::CONST_STRING)
      {
        throw TypeCheckingExceptionPrivate(
            n[0], "Expecting a keyword at the head of INST_ATTRIBUTE.");
      }
      break;
    case kind::INST_POOL:
      for (TNode c : n)
      {
        if (!typeOf(c).isSet())
        {
          throw TypeCheckingExceptionPrivate(n, "Expecting a set as argument.");
        }
      }
      break;
    case kind::INST_ADD_TO_POOL:
    case kind::SKOLEM_ADD_TO_POOL:
    {
      if (n.getNumChildren() < 2 || !typeOf(n[1]).isSet())
      {
        throw TypeCheckingExceptionPrivate(n, "Expecting a set as argument.");
      }
      if (typeOf(n[1]).getSetElementType() != typeOf(n[0]))
      {
        if (errOut != nullptr)
        {
          *errOut << "the type of the term does not match the element type "
                     "of the pool";
        }
        return TypeNode();
      }
      break;
    }
    default:
      break;
  }
  return nm->instPatternType();
}

TypeNode InstPatternListTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->instPatternListType();
}

TypeNode InstPatternListTypeRule::computeType(NodeManager* nm, TNode n,
                                              bool check, std::ostream* errOut)
{
  if (check)
  {
    for (TNode c : n)
    {
      if (!isAnnotationKind(c.getKind()))
      {
        if (errOut != nullptr)
        {
          *errOut << "argument of inst pattern list is not a legal "
                     "quantifiers annotation";
        }
        return TypeNode();
      }
    }
  }
  return nm->instPatternListType();
}

TypeNode OracleFormulaGenTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode OracleFormulaGenTypeRule::computeType(NodeManager* nm, TNode n,
                                               bool check, std::ostream* errOut)
{
  if (check)
  {
    if (n.getNumChildren() < 1 || !typeOf(n[0]).isBoolean())
    {
      if (errOut != nullptr)
      {
        *errOut << "expected Boolean for oracle interface assumption";
      }
      return TypeNode();
    }
    if (n.getNumChildren() < 2 || !typeOf(n[1]).isBoolean())
    {
      if (errOut != nullptr)
      {
        *errOut << "expected Boolean for oracle interface constraint";
      }
      return TypeNode();
    }
  }
  return nm->booleanType();
}

}  // namespace quzo::internal::theory::quantifiers
