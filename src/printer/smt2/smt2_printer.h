/*
 * The SMT-LIB printer: terms, types and constants in SMT-LIB 2.6 syntax.
 * This is the basic node printer: every subterm is written in full (no
 * let-bindings); commands, models and the finer points of output come with
 * the later printing work.
 */
#ifndef QUZO__PRINTER__SMT2__SMT2_PRINTER_H
#define QUZO__PRINTER__SMT2__SMT2_PRINTER_H

#include <string>

#include "printer/printer.h"

namespace quzo::internal::printer::smt2
{

class Smt2Printer : public Printer
{
 public:
  void toStream(std::ostream& out, TNode n) const override;
  void toStream(std::ostream& out, Kind k) const override;

  /** The SMT-LIB name of a kind, or its internal name. */
  static std::string smtKindString(Kind k);
  /** The name of an application, with the sequence names of the string
   * operators applied to sequences. */
  static std::string smtKindStringOf(TNode n);
};

}  // namespace quzo::internal::printer::smt2

#endif
