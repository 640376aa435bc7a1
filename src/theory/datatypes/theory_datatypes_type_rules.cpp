/* Type rules of constructor applications and constructor ascriptions. */
#include "theory/datatypes/theory_datatypes_type_rules.h"

#include <ostream>

#include "expr/ascription_type.h"
#include "expr/node_manager.h"
#include "expr/type_matcher.h"

namespace quzo::internal::theory::datatypes
{

TypeNode DatatypeConstructorTypeRule::preComputeType(NodeManager*, TNode n)
{
  TypeNode ct = NodeManager::getType(TNode(n.getNodeValue()->getOperator()));
  if (!ct.isDatatypeConstructor()) return TypeNode();
  TypeNode range = ct.getRangeType();
  return range.isParametricDatatype() ? TypeNode() : range;
}

TypeNode DatatypeConstructorTypeRule::computeType(NodeManager*, TNode n,
                                                  bool check,
                                                  std::ostream* errOut)
{
  TNode op(n.getNodeValue()->getOperator());
  TypeNode ct = NodeManager::getType(op, check);
  if (!ct.isDatatypeConstructor())
  {
    if (errOut != nullptr) *errOut << "expected constructor to apply";
    return TypeNode();
  }
  size_t numFields = ct.getNumChildren() - 1;
  if (n.getNumChildren() != numFields)
  {
    if (errOut != nullptr)
    {
      *errOut << "number of arguments does not match the constructor type";
    }
    return TypeNode();
  }
  TypeNode range = ct.getRangeType();
  if (!range.isParametricDatatype() || range.isInstantiatedDatatype())
  {
    if (check)
    {
      for (size_t i = 0; i < numFields; ++i)
      {
        TypeNode at = NodeManager::getType(n[static_cast<int>(i)], check);
        if (!at.isComparableTo(ct[static_cast<int>(i)]))
        {
          if (errOut != nullptr)
          {
            *errOut << "bad type for constructor argument:\n"
                    << "child type:  " << at << "\n"
                    << "not type: " << ct[static_cast<int>(i)] << "\n"
                    << "in term : " << n;
          }
          return TypeNode();
        }
      }
    }
    return range;
  }
  /* A constructor of a parametric datatype without ascription: the
   * parameters follow from the argument types. */
  TypeMatcher m(range);
  for (size_t i = 0; i < numFields; ++i)
  {
    TypeNode at = NodeManager::getType(n[static_cast<int>(i)], check);
    if (!m.match(ct[static_cast<int>(i)], at))
    {
      if (errOut != nullptr)
      {
        *errOut << "bad type for constructor argument:\n"
                << "child type:  " << at << "\n"
                << "not type: " << ct[static_cast<int>(i)] << "\n"
                << "in term : " << n;
      }
      return TypeNode();
    }
  }
  std::vector<TypeNode> matches;
  m.getMatches(matches);
  return range.instantiate(matches);
}

bool DatatypeConstructorTypeRule::computeIsConst(NodeManager*, TNode n)
{
  for (TNode c : n)
  {
    if (!c.isConst()) return false;
  }
  return true;
}

TypeNode DatatypeAscriptionTypeRule::preComputeType(NodeManager*, TNode n)
{
  TNode op(n.getNodeValue()->getOperator());
  return op.getConst<AscriptionType>().getType();
}

TypeNode DatatypeAscriptionTypeRule::computeType(NodeManager*, TNode n,
                                                 bool check,
                                                 std::ostream* errOut)
{
  TNode op(n.getNodeValue()->getOperator());
  TypeNode t = op.getConst<AscriptionType>().getType();
  if (check)
  {
    TypeNode ct = NodeManager::getType(n[0], check);
    if (!ct.isDatatypeConstructor() || !t.isDatatypeConstructor() ||
        !ct.getRangeType().isParametricDatatype())
    {
      return t;
    }
    /* The ascribed type must be an instance of the constructor's type. */
    TypeMatcher m(ct.getRangeType());
    if (!m.match(ct, t))
    {
      if (errOut != nullptr)
      {
        *errOut << "matching failed for type ascription argument of "
                   "parameterized datatype";
      }
      return TypeNode();
    }
  }
  return t;
}

}  // namespace quzo::internal::theory::datatypes
