/*
 * The exceptions that report ill-typed nodes. The exception owns a counted
 * handle on the node, so the node stays alive while the exception travels.
 */
#ifndef QUZO__EXPR__TYPE_CHECKING_EXCEPTION_H
#define QUZO__EXPR__TYPE_CHECKING_EXCEPTION_H

#include <iosfwd>
#include <memory>
#include <string>

#include "expr/node.h"
#include "support/exception.h"

namespace quzo::internal
{

class TypeCheckingExceptionPrivate : public Exception
{
 public:
  TypeCheckingExceptionPrivate(TNode node, const std::string& message);
  TypeCheckingExceptionPrivate(const TypeCheckingExceptionPrivate& e);
  ~TypeCheckingExceptionPrivate() override;

  /** A copy of the ill-typed node. */
  Node getNode() const;
  /**
   * Writes "Error during type checking: ", the message, an end of line, the
   * node, an end of line, "The ill-typed expression: " and the node.
   */
  void toStream(std::ostream& os) const override;

 private:
  Node* d_node;
};

/** A node whose type cannot be computed until an abstract value in it is
 * substituted away. */
class UnknownTypeException : public TypeCheckingExceptionPrivate
{
 public:
  explicit UnknownTypeException(TNode node);
};

}  // namespace quzo::internal

#endif
