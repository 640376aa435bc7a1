/* Type rules of the theory of uninterpreted functions. */
#include "theory/uf/theory_uf_type_rules.h"

#include <ostream>

#include "expr/cardinality_constraint.h"
#include "expr/function_array_const.h"
#include "expr/node_manager.h"
#include "util/bitvector.h"

namespace quzo::internal::theory::uf
{

namespace
{

/** The function type of F's parameters from `from` on, with F's range. */
TypeNode remainingFunctionType(NodeManager* nm, const TypeNode& f, size_t from)
{
  std::vector<TypeNode> args;
  for (size_t i = from; i + 1 < f.getNumChildren(); ++i)
  {
    args.push_back(f[static_cast<int>(i)]);
  }
  return nm->mkFunctionType(args, f.getRangeType());
}

}  // namespace

TypeNode UfTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode UfTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                 std::ostream* errOut)
{
  TNode f(n.getNodeValue()->getOperator());
  TypeNode fType = NodeManager::getType(f);
  if (!fType.isFunction())
  {
    if (fType.isMaybeKind(kind::FUNCTION_TYPE))
    {
      return nm->mkAbstractType(kind::ABSTRACT_TYPE);
    }
    if (errOut != nullptr) *errOut << "operator does not have function type";
    return TypeNode();
  }
  size_t numArgs = n.getNumChildren();
  size_t numParams = fType.getNumChildren() - 1;
  if (numArgs > numParams)
  {
    /* More arguments than parameters: rejected, whatever the check flag,
     * since no type fits and reading beyond the parameters is not allowed. */
    if (errOut != nullptr)
    {
      *errOut << "number of arguments does not match the function type";
    }
    return TypeNode();
  }
  if (check)
  {
    for (size_t i = 0; i < numArgs; ++i)
    {
      TNode arg = n[static_cast<int>(i)];
      TypeNode argType = NodeManager::getType(arg);
      TypeNode paramType = fType[static_cast<int>(i)];
      if (!argType.isComparableTo(paramType))
      {
        if (errOut != nullptr)
        {
          *errOut << "argument type is not the type of the function's "
                     "argument "
                  << "type:\n"
                  << "argument:  " << arg << "\n"
                  << "has type:  ";
          argType.toStream(*errOut);
          *errOut << "\n"
                  << "not type: ";
          paramType.toStream(*errOut);
          *errOut << "\n"
                  << "in term : " << n;
        }
        return TypeNode();
      }
    }
  }
  if (numArgs == numParams) return fType.getRangeType();
  return remainingFunctionType(nm, fType, numArgs);
}

TypeNode CardinalityConstraintOpTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode CardinalityConstraintOpTypeRule::computeType(NodeManager* nm, TNode n,
                                                      bool check,
                                                      std::ostream* errOut)
{
  if (check)
  {
    const CardinalityConstraint& cc = n.getConst<CardinalityConstraint>();
    if (!cc.getType().isUninterpretedSort())
    {
      if (errOut != nullptr)
      {
        *errOut << "cardinality constraint must apply to uninterpreted sort";
      }
      return TypeNode();
    }
    if (cc.getUpperBound().sgn() != 1)
    {
      if (errOut != nullptr)
      {
        *errOut << "cardinality constraint must be positive";
      }
      return TypeNode();
    }
  }
  return nm->builtinOperatorType();
}

TypeNode CombinedCardinalityConstraintOpTypeRule::preComputeType(NodeManager*,
                                                                 TNode)
{
  return TypeNode();
}

TypeNode CombinedCardinalityConstraintOpTypeRule::computeType(
    NodeManager* nm, TNode n, bool check, std::ostream* errOut)
{
  if (check &&
      n.getConst<CombinedCardinalityConstraint>().getUpperBound().sgn() != 1)
  {
    if (errOut != nullptr)
    {
      *errOut << "combined cardinality constraint must be positive";
    }
    return TypeNode();
  }
  return nm->builtinOperatorType();
}

TypeNode HoApplyTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode HoApplyTypeRule::computeType(NodeManager* nm, TNode n, bool check,
                                      std::ostream* errOut)
{
  if (n.getNumChildren() != 2)
  {
    if (errOut != nullptr) *errOut << "HO_APPLY expects two children";
    return TypeNode();
  }
  TypeNode fType = NodeManager::getType(n[0]);
  if (!fType.isFunction())
  {
    if (fType.isMaybeKind(kind::FUNCTION_TYPE))
    {
      return nm->mkAbstractType(kind::ABSTRACT_TYPE);
    }
    if (errOut != nullptr)
    {
      *errOut << "first argument does not have function type";
    }
    return TypeNode();
  }
  if (check && !NodeManager::getType(n[1]).isComparableTo(fType[0]))
  {
    if (errOut != nullptr) *errOut << "argument does not match function type";
    return TypeNode();
  }
  if (fType.getNumChildren() == 2) return fType.getRangeType();
  std::vector<TypeNode> rest;
  for (uint32_t i = 1; i < fType.getNumChildren(); ++i)
  {
    rest.push_back(fType[i]);
  }
  return nm->mkFunctionType(rest);
}

TypeNode LambdaTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode LambdaTypeRule::computeType(NodeManager* nm, TNode n, bool,
                                     std::ostream* errOut)
{
  if (n.getNumChildren() < 2)
  {
    if (errOut != nullptr)
      *errOut << "LAMBDA expects a variable list and a body";
    return TypeNode();
  }
  TypeNode vtype = NodeManager::getType(n[0]);
  if (vtype != nm->boundVarListType())
  {
    if (errOut != nullptr)
    {
      *errOut << "expected a bound var list for LAMBDA expression, got `"
              << vtype.toString() << "'";
    }
    return TypeNode();
  }
  std::vector<TypeNode> argTypes;
  for (TNode v : n[0]) argTypes.push_back(NodeManager::getType(v));
  return nm->mkFunctionType(argTypes, NodeManager::getType(n[1]));
}

TypeNode FunctionArrayConstTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode FunctionArrayConstTypeRule::computeType(NodeManager*, TNode n, bool,
                                                 std::ostream*)
{
  return n.getConst<FunctionArrayConst>().getType();
}

TypeNode IntToBitVectorOpTypeRule::preComputeType(NodeManager*, TNode)
{
  return TypeNode();
}

TypeNode IntToBitVectorOpTypeRule::computeType(NodeManager* nm, TNode n, bool,
                                               std::ostream* errOut)
{
  if (n.getConst<IntToBitVector>().d_size == 0)
  {
    if (errOut != nullptr) *errOut << "expecting bit-width > 0";
    return TypeNode();
  }
  return nm->builtinOperatorType();
}

TypeNode BitVectorConversionTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  if (n.getKind() == kind::BITVECTOR_TO_NAT) return nm->integerType();
  return nm->mkBitVectorType(
      TNode(n.getNodeValue()->getOperator()).getConst<IntToBitVector>().d_size);
}

TypeNode BitVectorConversionTypeRule::computeType(NodeManager* nm, TNode n,
                                                  bool check,
                                                  std::ostream* errOut)
{
  if (n.getKind() == kind::BITVECTOR_TO_NAT)
  {
    if (check && !NodeManager::getType(n[0]).isMaybeKind(kind::BITVECTOR_TYPE))
    {
      if (errOut != nullptr) *errOut << "expecting bit-vector term";
      return TypeNode();
    }
    return nm->integerType();
  }
  uint32_t width =
      TNode(n.getNodeValue()->getOperator()).getConst<IntToBitVector>().d_size;
  if (check)
  {
    TypeNode t = NodeManager::getType(n[0]);
    if (!t.isInteger() && !t.isFullyAbstract())
    {
      if (errOut != nullptr) *errOut << "expecting integer term";
      return TypeNode();
    }
  }
  return nm->mkBitVectorType(width);
}

Node mkFunctionGroundTerm(const TypeNode& ftype)
{
  NodeManager* nm = ftype.getNodeManager();
  Node bvl = NodeManager::getFunctionTypeBoundVarList(ftype);
  Node body = nm->mkGroundTerm(ftype.getRangeType());
  return NodeManager::mkNode(kind::LAMBDA, bvl, body);
}

}  // namespace quzo::internal::theory::uf
