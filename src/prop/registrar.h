/*
 * The interface through which a CNF stream offers the node of every new
 * theory-atom literal for pre-registration with the theories.
 */
#ifndef QUZO__PROP__REGISTRAR_H
#define QUZO__PROP__REGISTRAR_H

#include "expr/node.h"

namespace quzo::internal::prop
{

class Registrar
{
 public:
  virtual ~Registrar() = default;
  /**
   * Called by the CNF stream when it has created (or met again) the literal
   * of a theory atom that is to be pre-registered. The default ignores it.
   * The callee may convert further formulas through the same stream.
   */
  virtual void preRegisterNode(TNode) {}
};

}  // namespace quzo::internal::prop

#endif
