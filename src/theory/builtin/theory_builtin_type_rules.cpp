/* Type rules of the built-in operators. */
#include "theory/builtin/theory_builtin_type_rules.h"

#include <ostream>

#include "expr/generic_op.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "expr/type_rules.h"
#include "expr/uninterpreted_sort_value.h"
#include "theory/booleans/theory_bool_type_rules.h"

namespace quzo::internal::theory::builtin
{

TypeNode EqualityTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode EqualityTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                       std::ostream* errOut)
{
  if (check)
  {
    if (n.getNumChildren() < 2)
    {
      if (errOut != nullptr) *errOut << "equality expects two children";
      return TypeNode();
    }
    TypeNode lhs = NodeManager::getType(n[0]);
    TypeNode rhs = NodeManager::getType(n[1]);
    if (!lhs.isComparableTo(rhs))
    {
      if (errOut != nullptr)
      {
        *errOut << "Subexpressions must have the same type:" << std::endl
                << "Equation: " << n << std::endl
                << "Type 1: ";
        booleans::printTypeFlat(*errOut, lhs);
        *errOut << std::endl << "Type 2: ";
        booleans::printTypeFlat(*errOut, rhs);
        *errOut << std::endl;
      }
      return TypeNode();
    }
  }
  return nm->booleanType();
}

TypeNode DistinctTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->booleanType();
}

TypeNode DistinctTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                       std::ostream* errOut)
{
  if (check && n.getNumChildren() > 0)
  {
    TypeNode bound = NodeManager::getType(n[0]);
    for (uint32_t i = 1; i < n.getNumChildren(); ++i)
    {
      bound = bound.leastUpperBound(NodeManager::getType(n[i]));
      if (bound.isNull())
      {
        if (errOut != nullptr)
        {
          *errOut << "Not all arguments are of the same type";
        }
        return TypeNode();
      }
    }
  }
  return nm->booleanType();
}

TypeNode SExprTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->sExprType();
}

TypeNode SExprTypeRule::computeType(NodeManager* nm, TNode, bool, std::ostream*)
{
  return nm->sExprType();
}

TypeNode UninterpretedSortValueTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode UninterpretedSortValueTypeRule::computeType(NodeManager*, TNode n,
                                                     bool, std::ostream*)
{
  return n.getConst<UninterpretedSortValue>().getType();
}

TypeNode WitnessTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode WitnessTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                      std::ostream* errOut)
{
  if (n.getNumChildren() < 2)
  {
    if (errOut != nullptr)
      *errOut << "WITNESS expects a variable list and a body";
    return TypeNode();
  }
  TypeNode vtype = NodeManager::getType(n[0]);
  if (vtype != nm->boundVarListType())
  {
    if (errOut != nullptr)
    {
      *errOut << "expected a bound var list for WITNESS expression, got `"
              << vtype.toString() << "'";
    }
    return TypeNode();
  }
  if (n[0].getNumChildren() != 1)
  {
    if (errOut != nullptr)
    {
      *errOut << "expected a bound var list with one argument for WITNESS "
                 "expression";
    }
    return TypeNode();
  }
  if (check)
  {
    if (NodeManager::getType(n[1]) != nm->booleanType())
    {
      if (errOut != nullptr)
      {
        *errOut << "expected a body of a WITNESS expression to have Boolean "
                   "type";
      }
      return TypeNode();
    }
    if (n.getNumChildren() == 3 &&
        NodeManager::getType(n[2]) != nm->instPatternListType())
    {
      if (errOut != nullptr)
      {
        *errOut << "third argument of witness is not instantiation pattern "
                   "list";
      }
      return TypeNode();
    }
  }
  return NodeManager::getType(n[0][0]);
}

TypeNode ApplyIndexedSymbolicTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode ApplyIndexedSymbolicTypeRule::computeType(NodeManager* nm, TNode n,
                                                   bool, std::ostream*)
{
  // The type of the concrete application; a symbolic application whose
  // indices give no well-typed concrete one stands for a value of unknown
  // type.
  Node app = n;
  Node concrete = GenericOp::toConcreteApplication(app);
  if (concrete == app)
  {
    return nm->mkAbstractType(kind::ABSTRACT_TYPE);
  }
  return NodeManager::getType(concrete);
}

TypeNode TypeOfTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode TypeOfTypeRule::computeType(NodeManager* nm, TNode, bool,
                                     std::ostream*)
{
  return nm->builtinOperatorType();
}

Node mkSortGroundTerm(const TypeNode& tn)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node k = nm->mkConst(SortToTerm(tn));
  return nm->getSkolemManager()->mkSkolem(SkolemId::GROUND_TERM, {k});
}

}  // namespace quzo::internal::theory::builtin
