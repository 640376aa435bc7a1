/*
 * Printer: writes nodes and kinds in an output language. Each thread keeps
 * one printer per language, made on first use; the language is the one set
 * on the stream (options::ioutils::getOutputLanguage). This layer installs
 * the node kernel's printing hook when the library is loaded.
 *
 * The printing of commands, models and the other outputs of the solver is
 * added to this interface by the later printing work.
 */
#ifndef QUZO__PRINTER__PRINTER_H
#define QUZO__PRINTER__PRINTER_H

#include <iosfwd>
#include <memory>
#include <string>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "options/language.h"

namespace quzo::internal
{

class Printer
{
 public:
  virtual ~Printer() = default;

  /** The calling thread's printer of the language set on the stream. */
  static Printer* getPrinter(std::ostream& out);
  /** The calling thread's printer of a language (LANG_AUTO: SMT-LIB). */
  static Printer* getPrinter(Language lang);

  /** Writes a node. */
  virtual void toStream(std::ostream& out, TNode n) const = 0;
  /** Writes a kind. */
  virtual void toStream(std::ostream& out, Kind k) const = 0;

 protected:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
};

}  // namespace quzo::internal

#endif
