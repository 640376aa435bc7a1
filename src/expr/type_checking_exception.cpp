/* Type-checking exceptions. */
#include "expr/type_checking_exception.h"

#include <ostream>

namespace quzo::internal
{

TypeCheckingExceptionPrivate::TypeCheckingExceptionPrivate(
    TNode node, const std::string& message)
    : Exception(message), d_node(new Node(node))
{
}

TypeCheckingExceptionPrivate::TypeCheckingExceptionPrivate(
    const TypeCheckingExceptionPrivate& e)
    : Exception(e), d_node(new Node(*e.d_node))
{
}

TypeCheckingExceptionPrivate::~TypeCheckingExceptionPrivate()
{
  delete d_node;
}

Node TypeCheckingExceptionPrivate::getNode() const
{
  return *d_node;
}

void TypeCheckingExceptionPrivate::toStream(std::ostream& os) const
{
  os << "Error during type checking: " << d_msg << std::endl
     << *d_node << std::endl
     << "The ill-typed expression: " << *d_node;
}

UnknownTypeException::UnknownTypeException(TNode node)
    : TypeCheckingExceptionPrivate(
          node,
          "this expression contains an element of unknown type (such as an "
          "abstract value); its type cannot be computed until it is "
          "substituted away")
{
}

}  // namespace quzo::internal
