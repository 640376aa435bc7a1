/* Type rules of the Boolean connectives and of if-then-else. */
#include "theory/booleans/theory_bool_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "options/io_utils.h"

namespace quzo::internal::theory::booleans
{

void printTypeFlat(std::ostream& out, const TypeNode& t)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  t.toStream(out);
}

bool isBooleanLike(const TypeNode& t)
{
  return t.isBoolean() || t.isFullyAbstract();
}

TypeNode BooleanOperatorTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode BooleanOperatorTypeRule::computeType(NodeManager* nm, TNode n,
                                              bool check, std::ostream* errOut)
{
  if (check)
  {
    for (TNode c : n)
    {
      if (!isBooleanLike(NodeManager::getType(c)))
      {
        if (errOut != nullptr) *errOut << "expecting a Boolean subexpression";
        return TypeNode();
      }
    }
  }
  return nm->booleanType();
}

TypeNode IteTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode IteTypeRule::computeType(NodeManager*, TNode n, bool check,
                                  std::ostream* errOut)
{
  if (n.getNumChildren() != 3)
  {
    if (errOut != nullptr) *errOut << "ITE expects three children";
    return TypeNode();
  }
  TypeNode thenType = NodeManager::getType(n[1]);
  TypeNode elseType = NodeManager::getType(n[2]);
  TypeNode lub = thenType.leastUpperBound(elseType);
  if (lub.isNull())
  {
    if (errOut != nullptr)
    {
      *errOut << "Branches of the ITE must have comparable type." << std::endl
              << "then branch: " << n[1] << std::endl
              << "its type   : ";
      printTypeFlat(*errOut, thenType);
      *errOut << std::endl
              << "else branch: " << n[2] << std::endl
              << "its type   : ";
      printTypeFlat(*errOut, elseType);
      *errOut << std::endl;
    }
    return TypeNode();
  }
  if (check && !isBooleanLike(NodeManager::getType(n[0])))
  {
    if (errOut != nullptr) *errOut << "condition of ITE is not Boolean";
    return TypeNode();
  }
  return lub;
}

}  // namespace quzo::internal::theory::booleans
