/*
 * The tree printer: nodes in the internal syntax, with internal kind names.
 */
#ifndef QUZO__PRINTER__AST__AST_PRINTER_H
#define QUZO__PRINTER__AST__AST_PRINTER_H

#include "printer/printer.h"

namespace quzo::internal::printer::ast
{

class AstPrinter : public Printer
{
 public:
  void toStream(std::ostream& out, TNode n) const override;
  void toStream(std::ostream& out, Kind k) const override;
};

}  // namespace quzo::internal::printer::ast

#endif
