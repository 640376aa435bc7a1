/*
 * The hook through which the node kernel prints nodes and kinds.
 *
 * Printing belongs to the printer layer, which sits above the node kernel.
 * The printer layer installs its functions here when the library is loaded;
 * until then (and in a build without printers) nodes print as raw trees and
 * kinds by their internal names.
 */
#ifndef QUZO__EXPR__PRINTER_HOOK_H
#define QUZO__EXPR__PRINTER_HOOK_H

#include <iosfwd>
#include <string>

#include "expr/kind.h"

namespace quzo::internal::expr
{

class NodeValue;

struct PrinterHooks
{
  /** Writes a node in the language set on the stream. */
  void (*printNode)(std::ostream& out, const NodeValue* nv);
  /** Writes a kind in the language set on the stream. */
  void (*printKind)(std::ostream& out, Kind k);
  /**
   * Writes a type node with every subterm in full (no let-bound subterms),
   * leaving the stream's print settings as they were.
   */
  void (*printTypeInFull)(std::ostream& out, const NodeValue* nv);
  /**
   * The SMT-LIB grammar text of a sygus datatype type: the non-terminal
   * declarations, then their rules. Without the printer layer it raises an
   * exception.
   */
  std::string (*sygusGrammarString)(const NodeValue* type);
};

/** Installs the printer layer's functions (called once, at load time). */
void installPrinterHooks(const PrinterHooks& hooks);
/** The installed functions, or the raw defaults. */
const PrinterHooks& getPrinterHooks();

}  // namespace quzo::internal::expr

#endif
