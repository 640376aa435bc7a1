/*
 * Declaration and definition commands. Each asks the solver to create the
 * symbol first and binds its name in the symbol manager second; a refused
 * binding makes the command a failure whose text begins "Cannot bind ".
 */
#include <ostream>
#include <sstream>

#include "parser/commands.h"
#include "parser/sym_manager.h"
#include "printer/printer.h"

namespace quzo::parser
{

using internal::Printer;

/* DeclarationDefinitionCommand ------------------------------------------ */

DeclarationDefinitionCommand::DeclarationDefinitionCommand(
    const std::string& id)
    : d_symbol(id)
{
}

std::string DeclarationDefinitionCommand::getSymbol() const
{
  return d_symbol;
}

bool DeclarationDefinitionCommand::bindToTerm(SymManager* sm,
                                              Term term,
                                              bool doOverload)
{
  if (sm->bind(d_symbol, term, doOverload))
  {
    return true;
  }
  std::stringstream ss;
  tryBindToTerm(sm, d_symbol, term, &ss);
  setStatus(new CommandFailure(ss.str()));
  return false;
}

/* DeclareFunctionCommand ------------------------------------------------ */

DeclareFunctionCommand::DeclareFunctionCommand(
    const std::string& id, const std::vector<Sort>& argSorts, Sort sort)
    : DeclarationDefinitionCommand(id), d_argSorts(argSorts), d_sort(sort)
{
}
std::vector<Sort> DeclareFunctionCommand::getArgSorts() const
{
  return d_argSorts;
}
Sort DeclareFunctionCommand::getSort() const { return d_sort; }
void DeclareFunctionCommand::invoke(Solver* solver, SymManager* sm)
{
  guardedSteps(StatusGuard(),
               [&]
               {
                 bool fresh = sm->getFreshDeclarations();
                 Term fun =
                     solver->declareFun(d_symbol, d_argSorts, d_sort, fresh);
                 if (bindToTerm(sm, fun, true))
                 {
                   sm->addModelDeclarationTerm(fun);
                   setSuccess();
                 }
               });
}
std::string DeclareFunctionCommand::getCommandName() const
{
  return "declare-fun";
}
void DeclareFunctionCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareFunction(
      out, d_symbol, sortVectorToTypeNodes(d_argSorts),
      sortToTypeNode(d_sort));
}

/* DeclarePoolCommand ---------------------------------------------------- */

DeclarePoolCommand::DeclarePoolCommand(const std::string& id,
                                       Sort sort,
                                       const std::vector<Term>& initValue)
    : DeclarationDefinitionCommand(id), d_sort(sort), d_initValue(initValue)
{
}
Sort DeclarePoolCommand::getSort() const { return d_sort; }
const std::vector<Term>& DeclarePoolCommand::getInitialValue() const
{
  return d_initValue;
}
void DeclarePoolCommand::invoke(Solver* solver, SymManager* sm)
{
  guardedSteps(StatusGuard(),
               [&]
               {
                 Term pool =
                     solver->declarePool(d_symbol, d_sort, d_initValue);
                 if (bindToTerm(sm, pool, true))
                 {
                   setSuccess();
                 }
               });
}
std::string DeclarePoolCommand::getCommandName() const
{
  return "declare-pool";
}
void DeclarePoolCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclarePool(
      out, d_symbol, sortToTypeNode(d_sort), termVectorToNodes(d_initValue));
}

/* DeclareSortCommand, DefineSortCommand --------------------------------- */

namespace
{

std::string cannotBindSort(const std::string& symbol)
{
  return "Cannot bind " + symbol + " to sort, maybe it has already been "
         "defined?";
}

}  // namespace

DeclareSortCommand::DeclareSortCommand(const std::string& id, uint64_t arity)
    : DeclarationDefinitionCommand(id), d_arity(arity)
{
}
uint64_t DeclareSortCommand::getArity() const { return d_arity; }
void DeclareSortCommand::invoke(Solver* solver, SymManager* sm)
{
  if (d_arity > kMaxSortArity)
  {
    setStatus(new CommandFailure(sortArityTooLarge(d_symbol, d_arity)));
    return;
  }
  guardedSteps(
      StatusGuard(),
      [&]
      {
        bool fresh = sm->getFreshDeclarations();
        Sort sort = solver->declareSort(
            d_symbol, static_cast<uint32_t>(d_arity), fresh);
        std::vector<Sort> params(d_arity);
        if (!sm->bindType(d_symbol, params, sort, true))
        {
          setStatus(new CommandFailure(cannotBindSort(d_symbol)));
          return;
        }
        // A sort constructor is not listed in models.
        if (d_arity == 0)
        {
          sm->addModelDeclarationSort(sort);
        }
        setSuccess();
      });
}
std::string DeclareSortCommand::getCommandName() const
{
  return "declare-sort";
}
void DeclareSortCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareType(out, d_symbol, d_arity);
}

DefineSortCommand::DefineSortCommand(const std::string& id, Sort sort)
    : DeclarationDefinitionCommand(id), d_sort(sort)
{
}
DefineSortCommand::DefineSortCommand(const std::string& id,
                                     const std::vector<Sort>& params,
                                     Sort sort)
    : DeclarationDefinitionCommand(id), d_params(params), d_sort(sort)
{
}
const std::vector<Sort>& DefineSortCommand::getParameters() const
{
  return d_params;
}
Sort DefineSortCommand::getSort() const { return d_sort; }
void DefineSortCommand::invoke(Solver*, SymManager* sm)
{
  if (!sm->bindType(d_symbol, d_params, d_sort, true))
  {
    setStatus(new CommandFailure(cannotBindSort(d_symbol)));
    return;
  }
  setSuccess();
}
std::string DefineSortCommand::getCommandName() const
{
  return "define-sort";
}
void DefineSortCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDefineType(
      out, d_symbol, sortVectorToTypeNodes(d_params), sortToTypeNode(d_sort));
}

/* DefineFunctionCommand ------------------------------------------------- */

DefineFunctionCommand::DefineFunctionCommand(const std::string& id,
                                             Sort sort,
                                             Term formula)
    : DeclarationDefinitionCommand(id), d_sort(sort), d_formula(formula)
{
}
DefineFunctionCommand::DefineFunctionCommand(const std::string& id,
                                             const std::vector<Term>& formals,
                                             Sort sort,
                                             Term formula)
    : DeclarationDefinitionCommand(id),
      d_formals(formals),
      d_sort(sort),
      d_formula(formula)
{
}
const std::vector<Term>& DefineFunctionCommand::getFormals() const
{
  return d_formals;
}
Sort DefineFunctionCommand::getSort() const { return d_sort; }
Term DefineFunctionCommand::getFormula() const { return d_formula; }
void DefineFunctionCommand::invoke(Solver* solver, SymManager* sm)
{
  bool global = sm->getGlobalDeclarations();
  guardedSteps(StatusGuard(),
               [&]
               {
                 Term fun = solver->defineFun(d_symbol, d_formals, d_sort,
                                              d_formula, global);
                 if (bindToTerm(sm, fun, true))
                 {
                   setSuccess();
                 }
               });
}
std::string DefineFunctionCommand::getCommandName() const
{
  return "define-fun";
}
void DefineFunctionCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDefineFunction(
      out, d_symbol, termVectorToNodes(d_formals), sortToTypeNode(d_sort),
      termToNode(d_formula));
}

/* DeclareSygusVarCommand ------------------------------------------------ */

DeclareSygusVarCommand::DeclareSygusVarCommand(const std::string& id,
                                               Sort sort)
    : DeclarationDefinitionCommand(id), d_sort(sort)
{
}
Sort DeclareSygusVarCommand::getSort() const { return d_sort; }
void DeclareSygusVarCommand::invoke(Solver* solver, SymManager* sm)
{
  guardedSteps(StatusGuard(),
               [&]
               {
                 Term var = solver->declareSygusVar(d_symbol, d_sort);
                 if (bindToTerm(sm, var, true))
                 {
                   setSuccess();
                 }
               });
}
std::string DeclareSygusVarCommand::getCommandName() const
{
  return "declare-var";
}
void DeclareSygusVarCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareVar(out, d_symbol,
                                                  sortToTypeNode(d_sort));
}

/* DefineFunctionRecCommand ---------------------------------------------- */

DefineFunctionRecCommand::DefineFunctionRecCommand(
    Term func, const std::vector<Term>& formals, Term formula)
    : d_funcs({func}), d_formals({formals}), d_formulas({formula})
{
}
DefineFunctionRecCommand::DefineFunctionRecCommand(
    const std::vector<Term>& funcs,
    const std::vector<std::vector<Term>>& formals,
    const std::vector<Term>& formulas)
    : d_funcs(funcs), d_formals(formals), d_formulas(formulas)
{
}
const std::vector<Term>& DefineFunctionRecCommand::getFunctions() const
{
  return d_funcs;
}
const std::vector<std::vector<Term>>& DefineFunctionRecCommand::getFormals()
    const
{
  return d_formals;
}
const std::vector<Term>& DefineFunctionRecCommand::getFormulas() const
{
  return d_formulas;
}
void DefineFunctionRecCommand::invoke(Solver* solver, SymManager* sm)
{
  guardedSteps(
      StatusGuard(),
      [&]
      {
        // The names are bound only once the solver has the definitions: a
        // name left bound without its definition (the solver refuses
        // recursive definitions outside quantified logics, or a later name
        // of the block cannot be bound) would be read as an uninterpreted
        // function. Whether every name can be bound is tried first, in a
        // scope of its own that is closed again.
        std::string refused;
        sm->pushScope(false);
        for (const Term& f : d_funcs)
        {
          if (!sm->bind(f.getSymbol(), f, true))
          {
            std::stringstream ss;
            tryBindToTerm(sm, f.getSymbol(), f, &ss);
            refused = ss.str();
            break;
          }
        }
        sm->popScope();
        if (!refused.empty())
        {
          setStatus(new CommandFailure(refused));
          return;
        }
        bool global = sm->getGlobalDeclarations();
        solver->defineFunsRec(d_funcs, d_formals, d_formulas, global);
        for (const Term& f : d_funcs)
        {
          sm->bind(f.getSymbol(), f, true);
        }
        setSuccess();
      });
}
std::string DefineFunctionRecCommand::getCommandName() const
{
  return "define-fun-rec";
}
void DefineFunctionRecCommand::toStream(std::ostream& out) const
{
  std::vector<std::vector<internal::Node>> formals;
  for (const std::vector<Term>& f : d_formals)
  {
    formals.push_back(termVectorToNodes(f));
  }
  Printer::getPrinter(out)->toStreamCmdDefineFunctionRec(
      out, termVectorToNodes(d_funcs), formals, termVectorToNodes(d_formulas));
}

/* DeclareOracleFunCommand ----------------------------------------------- */

DeclareOracleFunCommand::DeclareOracleFunCommand(
    const std::string& id, const std::vector<Sort>& argSorts, Sort sort)
    : d_id(id), d_argSorts(argSorts), d_sort(sort)
{
}
DeclareOracleFunCommand::DeclareOracleFunCommand(
    const std::string& id,
    const std::vector<Sort>& argSorts,
    Sort sort,
    const std::string& binName)
    : d_id(id), d_argSorts(argSorts), d_sort(sort), d_binName(binName)
{
}
const std::string& DeclareOracleFunCommand::getIdentifier() const
{
  return d_id;
}
Sort DeclareOracleFunCommand::getSort() const { return d_sort; }
const std::string& DeclareOracleFunCommand::getBinaryName() const
{
  return d_binName;
}
void DeclareOracleFunCommand::invoke(Solver*, SymManager*) { setSuccess(); }
std::string DeclareOracleFunCommand::getCommandName() const
{
  return "declare-oracle-fun";
}
void DeclareOracleFunCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareOracleFun(
      out, d_id, sortVectorToTypeNodes(d_argSorts), sortToTypeNode(d_sort),
      d_binName);
}

/* DeclareHeapCommand ---------------------------------------------------- */

DeclareHeapCommand::DeclareHeapCommand(Sort locSort, Sort dataSort)
    : d_locSort(locSort), d_dataSort(dataSort)
{
}
Sort DeclareHeapCommand::getLocationSort() const { return d_locSort; }
Sort DeclareHeapCommand::getDataSort() const { return d_dataSort; }
void DeclareHeapCommand::invoke(Solver* solver, SymManager*)
{
  // A success leaves the status empty: the command prints nothing, not
  // even under print-success.
  guardedSteps(StatusGuard(),
               [&]
               {
                 solver->declareSepHeap(d_locSort, d_dataSort);
                 setStatus(nullptr);
               });
}
std::string DeclareHeapCommand::getCommandName() const
{
  return "declare-heap";
}
void DeclareHeapCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDeclareHeap(
      out, sortToTypeNode(d_locSort), sortToTypeNode(d_dataSort));
}

/* DatatypeDeclarationCommand -------------------------------------------- */

DatatypeDeclarationCommand::DatatypeDeclarationCommand(const Sort& datatype)
    : d_datatypes({datatype})
{
}
DatatypeDeclarationCommand::DatatypeDeclarationCommand(
    const std::vector<Sort>& datatypes)
    : d_datatypes(datatypes)
{
}
const std::vector<Sort>& DatatypeDeclarationCommand::getDatatypes() const
{
  return d_datatypes;
}
void DatatypeDeclarationCommand::invoke(Solver* solver, SymManager* sm)
{
  // The datatype sorts exist already (the parser made them); only their
  // names are bound here. Strict parsing binds no "is-" testers.
  guardedSteps(
      StatusGuard(),
      [&]
      {
        bool strict = solver->getOption("strict-parsing") == "true";
        if (sm->bindMutualDatatypeTypes(d_datatypes, !strict))
        {
          setSuccess();
          return;
        }
        std::stringstream ss;
        ss << "Failed to implement bindings for symbols in definition of "
              "datatype in block containing "
           << d_datatypes[0];
        setStatus(new CommandFailure(ss.str()));
      });
}
std::string DatatypeDeclarationCommand::getCommandName() const
{
  return "declare-datatypes";
}
void DatatypeDeclarationCommand::toStream(std::ostream& out) const
{
  Printer::getPrinter(out)->toStreamCmdDatatypeDeclaration(
      out, sortVectorToTypeNodes(d_datatypes));
}

}  // namespace quzo::parser
