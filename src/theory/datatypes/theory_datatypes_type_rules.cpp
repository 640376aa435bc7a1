/* Type rules of constructor, selector and tester applications and of
 * constructor ascriptions. */
#include "theory/datatypes/theory_datatypes_type_rules.h"

#include <ostream>
#include <unordered_map>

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

namespace
{

/**
 * Whether an argument of type at fits the domain of a datatype operator;
 * for a parametric domain, the parameters it takes are added to m.
 */
bool argumentFits(const TypeNode& domain, const TypeNode& at, TypeMatcher& m)
{
  if (domain.isParametricDatatype()) return m.match(domain, at);
  return at.isComparableTo(domain);
}

}  // namespace

TypeNode DatatypeSelectorTypeRule::preComputeType(NodeManager*, TNode n)
{
  TypeNode st = NodeManager::getType(TNode(n.getNodeValue()->getOperator()));
  if (!st.isDatatypeSelector() || st[0].isParametricDatatype())
  {
    return TypeNode();
  }
  return st[1];
}

TypeNode DatatypeSelectorTypeRule::computeType(NodeManager*, TNode n,
                                               bool check, std::ostream* errOut)
{
  TNode op(n.getNodeValue()->getOperator());
  TypeNode st = NodeManager::getType(op, check);
  if (!st.isDatatypeSelector() || n.getNumChildren() != 1)
  {
    if (errOut != nullptr) *errOut << "expected a selector applied to one term";
    return TypeNode();
  }
  TypeNode domain = st[0];
  TypeNode range = st[1];
  TypeNode at = NodeManager::getType(n[0], check);
  TypeMatcher m;
  if (domain.isParametricDatatype()) m.addTypesFromDatatype(domain);
  if ((check || domain.isParametricDatatype()) && !argumentFits(domain, at, m))
  {
    if (errOut != nullptr)
    {
      *errOut << "bad type for selector argument:\n"
              << "child type:  " << at << "\n"
              << "not type: " << domain << "\n"
              << "in term : " << n;
    }
    return TypeNode();
  }
  if (!domain.isParametricDatatype()) return range;
  std::vector<TypeNode> params, matches;
  m.getTypes(params);
  m.getMatches(matches);
  std::unordered_map<TypeNode, TypeNode> cache;
  return range.substitute(params, matches, cache);
}

TypeNode DatatypeTesterTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode DatatypeTesterTypeRule::computeType(NodeManager* nm, TNode n,
                                             bool check, std::ostream* errOut)
{
  TNode op(n.getNodeValue()->getOperator());
  TypeNode tt = NodeManager::getType(op, check);
  if (!tt.isDatatypeTester() || n.getNumChildren() != 1)
  {
    if (errOut != nullptr) *errOut << "expected a tester applied to one term";
    return TypeNode();
  }
  if (check)
  {
    TypeNode domain = tt[0];
    TypeNode at = NodeManager::getType(n[0], check);
    TypeMatcher m;
    if (domain.isParametricDatatype()) m.addTypesFromDatatype(domain);
    if (!argumentFits(domain, at, m))
    {
      if (errOut != nullptr)
      {
        *errOut << "bad type for tester argument:\n"
                << "child type:  " << at << "\n"
                << "not type: " << domain << "\n"
                << "in term : " << n;
      }
      return TypeNode();
    }
  }
  return nm->booleanType();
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
