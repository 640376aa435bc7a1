/*
 * The per-thread printer table, the node kernel's printing hook, and the
 * base printer's generic walks over models, cores and lists and its
 * commands built from solver objects.
 */
#include "printer/printer.h"

#include <ostream>
#include <sstream>

#include "expr/printer_hook.h"
#include "options/io_utils.h"
#include "printer/ast/ast_printer.h"
#include "printer/let_binding.h"
#include "printer/smt2/smt2_printer.h"
#include "proof/unsat_core.h"
#include "smt/model.h"
#include "support/check.h"
#include "theory/quantifiers/instantiation_list.h"
#include "theory/uf/function_const.h"

namespace quzo::internal
{

thread_local std::unique_ptr<Printer> Printer::d_printers[3];

std::unique_ptr<Printer> Printer::makePrinter(Language lang)
{
  if (lang == Language::LANG_SMTLIB_V2_6 || lang == Language::LANG_SYGUS_V2)
  {
    return std::make_unique<printer::smt2::Smt2Printer>();
  }
  if (lang == Language::LANG_AST)
  {
    return std::make_unique<printer::ast::AstPrinter>();
  }
  Unhandled() << lang;
  return nullptr;
}

Printer* Printer::getPrinter(Language lang)
{
  if (lang == Language::LANG_AUTO)
  {
    lang = Language::LANG_SMTLIB_V2_6;
  }
  int32_t index = static_cast<int32_t>(lang);
  if (index < 0 || index > 2)
  {
    Unhandled() << lang;
  }
  std::unique_ptr<Printer>& entry = d_printers[index];
  if (entry == nullptr)
  {
    entry = makePrinter(lang);
  }
  return entry.get();
}

Printer* Printer::getPrinter(std::ostream& out)
{
  return getPrinter(options::ioutils::getOutputLanguage(out));
}

/* ---- Generic walks ---- */

void Printer::toStream(std::ostream& out,
                       TNode n,
                       const LetBinding* lbind,
                       bool lbindTop) const
{
  if (lbind == nullptr)
  {
    toStream(out, n);
    return;
  }
  toStream(out, TNode(lbind->convert(n, lbindTop)));
}

void Printer::toStream(std::ostream& out, const smt::Model& m) const
{
  for (const TypeNode& tn : m.getDeclaredSorts())
  {
    toStreamSortInModel(out, tn, m.getDomainElements(tn));
  }
  for (const Node& n : m.getDeclaredTerms())
  {
    toStreamTermInModel(out, n, m.getValue(n));
  }
}

void Printer::toStream(std::ostream& out, const UnsatCore& core) const
{
  for (const Node& a : core)
  {
    toStreamCmdAssert(out, a);
    out << std::endl;
  }
}

void Printer::toStream(std::ostream& out,
                       const theory::quantifiers::InstantiationList& is) const
{
  using theory::InferenceId;
  out << "(instantiations " << is.d_quant << std::endl;
  for (const theory::quantifiers::InstantiationVec& i : is.d_inst)
  {
    out << "  ";
    bool annotated = i.d_id != InferenceId::UNSPECIFIED;
    if (annotated)
    {
      out << "(! ";
    }
    out << "( ";
    for (const Node& n : i.d_vec)
    {
      out << n << " ";
    }
    out << ")";
    if (annotated)
    {
      out << " :source " << i.d_id;
      if (!i.d_pfArg.isNull())
      {
        out << " " << i.d_pfArg;
      }
      out << ")";
    }
    out << std::endl;
  }
  out << ")" << std::endl;
}

void Printer::toStream(std::ostream& out,
                       const theory::quantifiers::SkolemList& sks) const
{
  out << "(skolem " << sks.d_quant << std::endl;
  out << "  ( ";
  for (const Node& n : sks.d_sks)
  {
    out << n << " ";
  }
  out << ")" << std::endl;
  out << ")" << std::endl;
}

/* ---- Commands built from solver objects ---- */

void Printer::toStreamCmdDeclareType(std::ostream& out, TypeNode type) const
{
  uint64_t arity = type.isUninterpretedSortConstructor()
                       ? type.getUninterpretedSortConstructorArity()
                       : 0;
  toStreamCmdDeclareType(out, type.getName(), arity);
}

void Printer::toStreamCmdDeclareFunction(std::ostream& out,
                                         const Node& v) const
{
  std::stringstream name;
  toStream(name, TNode(v));
  TypeNode vt = v.getType();
  if (vt.getKind() == kind::FUNCTION_TYPE)
  {
    toStreamCmdDeclareFunction(
        out, name.str(), vt.getArgTypes(), vt.getRangeType());
  }
  else
  {
    toStreamCmdDeclareFunction(out, name.str(), {}, vt);
  }
}

void Printer::toStreamCmdDefineFunction(std::ostream& out,
                                        Node f,
                                        Node lambda) const
{
  std::stringstream name;
  name << f;
  TypeNode ft = f.getType();
  Node lam = theory::uf::FunctionConst::toLambda(lambda);
  if (lam.isNull())
  {
    toStreamCmdDefineFunction(out, name.str(), {}, ft, lambda);
    return;
  }
  std::vector<Node> formals(lam[0].begin(), lam[0].end());
  toStreamCmdDefineFunction(out, name.str(), formals, ft.getRangeType(),
                            lam[1]);
}

void Printer::toStreamCmdDefineFunctionRec(
    std::ostream& out,
    const std::vector<Node>& funcs,
    const std::vector<Node>& lambdas) const
{
  std::vector<std::vector<Node>> formals;
  std::vector<Node> bodies;
  for (const Node& l : lambdas)
  {
    if (l.getKind() == kind::LAMBDA)
    {
      formals.emplace_back(l[0].begin(), l[0].end());
      bodies.push_back(l[1]);
    }
    else
    {
      formals.emplace_back();
      bodies.push_back(l);
    }
  }
  toStreamCmdDefineFunctionRec(out, funcs, formals, bodies);
}

void Printer::toStreamCmdSetUserAttribute(std::ostream& out,
                                          const std::string&,
                                          Node) const
{
  printUnknownCommand(out, "set-user-attribute");
}

void Printer::toStreamCmdGetInstantiations(std::ostream& out) const
{
  printUnknownCommand(out, "get-instantiations");
}

void Printer::toStreamCmdSetExpressionName(std::ostream& out,
                                           Node,
                                           const std::string&) const
{
  printUnknownCommand(out, "set-expression-name");
}

/* ---- The node kernel's printing hook ---- */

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

std::string sygusGrammarString(const expr::NodeValue* type)
{
  return printer::smt2::Smt2Printer::sygusGrammarString(TypeNode(type));
}

/** Installs the hook when the library is loaded. */
struct InstallHooks
{
  InstallHooks()
  {
    expr::installPrinterHooks(expr::PrinterHooks{
        &printNode, &printKind, &printTypeInFull, &sygusGrammarString});
  }
} s_installHooks;

}  // namespace

}  // namespace quzo::internal
