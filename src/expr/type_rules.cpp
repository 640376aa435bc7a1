/* The node kernel's own type rules. */
#include "expr/type_rules.h"

#include <sstream>

#include "expr/node_manager.h"
#include "expr/type_checking_exception.h"

namespace quzo::internal
{

TypeNode NoTypeRule::computeType(NodeManager*, TNode n, bool, std::ostream*)
{
  Unhandled() << " " << n.getKind();
}

TypeNode StoredTypeRule::preComputeType(NodeManager*, TNode n)
{
  return NodeManager::getAttribute(n, expr::TypeAttr());
}

TypeNode StoredTypeRule::computeType(NodeManager*, TNode n, bool, std::ostream*)
{
  /* A symbol gets its type when it is made; one without (a handle that
   * outlived its thread's node manager lost its attributes) is reported,
   * not fatal. */
  throw TypeCheckingExceptionPrivate(n, "the type of this symbol is unknown");
}

TypeNode BuiltinOperatorTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->builtinOperatorType();
}

TypeNode BuiltinOperatorTypeRule::computeType(NodeManager* nm, TNode, bool,
                                              std::ostream*)
{
  /* Asked with checking (which skips the pre-computation), an operator
   * node has the same type: there is nothing to check. */
  return nm->builtinOperatorType();
}

TypeNode PlaceholderTypeRule::computeType(NodeManager*, TNode n, bool,
                                          std::ostream*)
{
  std::stringstream ss;
  ss << "the type rule of " << kind::toString(n.getKind())
     << " is not available yet";
  throw TypeCheckingExceptionPrivate(n, ss.str());
}

TypeNode RBool::type(NodeManager* nm)
{
  return nm->booleanType();
}
TypeNode RInteger::type(NodeManager* nm)
{
  return nm->integerType();
}
TypeNode RReal::type(NodeManager* nm)
{
  return nm->realType();
}
TypeNode RString::type(NodeManager* nm)
{
  return nm->stringType();
}
TypeNode RRegExp::type(NodeManager* nm)
{
  return nm->regExpType();
}
TypeNode RBuiltinOperator::type(NodeManager* nm)
{
  return nm->builtinOperatorType();
}

namespace expr
{

TypeNode argumentType(TNode n, size_t i)
{
  return NodeManager::getType(n[static_cast<int>(i)], false, nullptr);
}

const char* ordinalPhrase(size_t position)
{
  switch (position)
  {
    case 1:
      return " term as the first argument in '";
    case 2:
      return " term as the second argument in '";
    default:
      return " term as the third argument in '";
  }
}

}  // namespace expr

}  // namespace quzo::internal
