/* The per-thread printer table and the node kernel's printing hook. */
#include "printer/printer.h"

#include <ostream>

#include "expr/printer_hook.h"
#include "options/io_utils.h"
#include "printer/ast/ast_printer.h"
#include "printer/smt2/smt2_printer.h"

namespace quzo::internal
{

Printer* Printer::getPrinter(Language lang)
{
  thread_local std::unique_ptr<Printer> t_smt2;
  thread_local std::unique_ptr<Printer> t_ast;
  if (lang == Language::LANG_AST)
  {
    if (t_ast == nullptr) t_ast.reset(new printer::ast::AstPrinter());
    return t_ast.get();
  }
  /* SMT-LIB and SyGuS share one printer; LANG_AUTO follows SMT-LIB. */
  if (t_smt2 == nullptr) t_smt2.reset(new printer::smt2::Smt2Printer());
  return t_smt2.get();
}

Printer* Printer::getPrinter(std::ostream& out)
{
  return getPrinter(options::ioutils::getOutputLanguage(out));
}

namespace
{

void printNode(std::ostream& out, const expr::NodeValue* nv)
{
  Printer::getPrinter(out)->toStream(out, TNode(nv));
}

void printKind(std::ostream& out, Kind k)
{
  Printer::getPrinter(out)->toStream(out, k);
}

void printTypeInFull(std::ostream& out, const expr::NodeValue* nv)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  Printer::getPrinter(out)->toStream(out, TNode(nv));
}

/** Installs the hook when the library is loaded. */
struct InstallHooks
{
  InstallHooks()
  {
    expr::installPrinterHooks(
        expr::PrinterHooks{&printNode, &printKind, &printTypeInFull});
  }
} s_installHooks;

}  // namespace

}  // namespace quzo::internal
