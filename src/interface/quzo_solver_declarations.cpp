/*
 * Solver: declarations of sorts, functions, oracle functions, pools, the
 * separation-logic heap and datatypes; definitions of functions, also
 * recursive and mutually recursive ones.
 */
#include <unordered_set>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "interface/oracle_adapter.h"
#include "interface/quzo_solver.h"
#include "interface/solver_checks.h"
#include "options/options.h"
#include "smt/solver_engine.h"
#include "theory/logic_info.h"

namespace quzo
{

using internal::Node;
using internal::TypeNode;

/** The domain-sort checks of declareFun and declareOracleFun. */
#define QUZO_SOLVER_CHECK_DOMAIN_SORTS(sorts)                               \
  for (size_t i = 0; i < (sorts).size(); ++i)                               \
  {                                                                         \
    const Sort& s = (sorts)[i];                                             \
    QUZO_API_ELEM_CHECK_NOT_NULL(s, "domain sort", "sorts", i);             \
    QUZO_API_ELEM_CHECK_EXPECTED(owns(s.d_tm), "domain sort", "sorts", i)   \
        << "a sort associated with the term manager of this solver object"; \
    QUZO_API_ELEM_CHECK_EXPECTED(s.d_type->isFirstClass(), "domain sort",   \
                                 "sorts", i)                                \
        << "first-class sort as domain sort";                               \
  }

/** The codomain checks of declareFun, declareOracleFun and defineFun. */
#define QUZO_SOLVER_CHECK_CODOMAIN(sort)                                    \
  QUZO_SOLVER_CHECK_SORT(sort, "sort");                                     \
  QUZO_API_ARG_CHECK_EXPECTED(!(sort).d_type->isFunction(), (sort), "sort") \
      << "non-function sort as codomain sort"

/* ---- Declarations ---- */

Sort Solver::declareSort(const std::string& symbol, uint32_t arity,
                         bool fresh) const
{
  QUZO_SOLVER_ENTRY;
  TypeNode t = d_tm.getNodeManager()->mkSortInternal(symbol, arity, fresh);
  d_slv->declareSort(t);
  return wrap(t);
  QUZO_SOLVER_EXIT;
}

Term Solver::declareFun(const std::string& symbol,
                        const std::vector<Sort>& sorts, const Sort& sort,
                        bool fresh) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_DOMAIN_SORTS(sorts);
  QUZO_SOLVER_CHECK_CODOMAIN(sort);
  TypeNode type = *sort.d_type;
  if (!sorts.empty())
  {
    type = d_tm.getNodeManager()->mkFunctionType(
        Sort::sortVectorToTypeNodes(sorts), type);
  }
  Node c = d_tm.mkConstHelper(type, symbol, fresh);
  d_slv->declareConst(c);
  return wrap(c);
  QUZO_SOLVER_EXIT;
}

Term Solver::declareOracleFun(
    const std::string& symbol, const std::vector<Sort>& sorts, const Sort& sort,
    std::function<Term(const std::vector<Term>&)> fn) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_DOMAIN_SORTS(sorts);
  QUZO_SOLVER_CHECK_CODOMAIN(sort);
  QUZO_API_CHECK(d_slv->getOptions().quantifiers.oracles)
      << "cannot call declareOracleFun unless oracles is enabled (use "
         "--oracles)";
  TypeNode type = *sort.d_type;
  if (!sorts.empty())
  {
    type = d_tm.getNodeManager()->mkFunctionType(
        Sort::sortVectorToTypeNodes(sorts), type);
  }
  Node c = d_tm.mkConstHelper(type, symbol, true);
  internal::OracleAdapter adapter(&d_tm, std::move(fn));
  d_slv->declareOracleFun(c, adapter);
  return wrap(c);
  QUZO_SOLVER_EXIT;
}

Term Solver::declarePool(const std::string& symbol, const Sort& sort,
                         const std::vector<Term>& initValue) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_SORT(sort, "sort");
  for (size_t i = 0; i < initValue.size(); ++i)
  {
    QUZO_SOLVER_CHECK_TERM_ELEM(initValue[i], "initValue", i);
  }
  TypeNode setType = d_tm.getNodeManager()->mkSetType(*sort.d_type);
  Node pool = d_tm.mkVarHelper(setType, symbol);
  d_slv->declarePool(pool, Term::termVectorToNodes(initValue));
  return wrap(pool);
  QUZO_SOLVER_EXIT;
}

void Solver::declareSepHeap(const Sort& locSort, const Sort& dataSort) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_SORT(locSort, "locSort");
  QUZO_SOLVER_CHECK_SORT(dataSort, "dataSort");
  QUZO_API_CHECK(d_slv->isLogicSet())
      << "cannot call 'declareSepHeap()' if logic is not set";
  QUZO_API_CHECK(
      d_slv->getLogicInfo().isTheoryEnabled(internal::theory::THEORY_SEP))
      << "cannot obtain separation logic expressions if not using the "
         "separation logic theory.";
  d_slv->declareSepHeap(*locSort.d_type, *dataSort.d_type);
  QUZO_SOLVER_EXIT;
}

Sort Solver::declareDatatype(
    const std::string& symbol,
    const std::vector<DatatypeConstructorDecl>& ctors) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_API_ARG_CHECK_EXPECTED(!ctors.empty(), "[]", "ctors")
      << "a datatype declaration with at least one constructor";
  for (size_t i = 0; i < ctors.size(); ++i)
  {
    QUZO_API_CHECK(!ctors[i].isNullHelper())
        << "invalid null datatype constructor declaration in 'ctors' at "
           "index "
        << i;
    QUZO_API_ELEM_CHECK_EXPECTED(owns(ctors[i].d_tm),
                                 "datatype constructor declaration", "ctors", i)
        << "a datatype constructor declaration associated with the term "
           "manager of this solver object";
  }
  /* A declaration resolved before, or given twice, would give one record
   * two datatypes or two constructors. */
  std::unordered_set<const internal::DTypeConstructor*> seen;
  for (const DatatypeConstructorDecl& c : ctors)
  {
    QUZO_API_CHECK(!c.d_ctor->isResolved() && seen.insert(c.d_ctor.get()).second)
        << "cannot use a constructor for multiple datatypes";
  }
  DatatypeDecl decl(&d_tm, symbol, false);
  for (const DatatypeConstructorDecl& c : ctors) decl.addConstructor(c);
  return wrap(d_tm.getNodeManager()->mkDatatypeType(*decl.d_dtype));
  QUZO_SOLVER_EXIT;
}

/* ---- Definitions ---- */

/**
 * The checks of a list of bound variables against its domain sorts, in the
 * order null, belonging, kind, parameter sort, first-class, all checks of a
 * variable before the next. checkNull adds the null check (without it the
 * sort query before has refused a null variable); checkSorts adds the
 * parameter-sort check and checkFirstClass the first-class check, for which
 * domainSorts must be as long as the list.
 */
void Solver::checkBoundVars(const std::vector<Term>& bvars,
                            const std::vector<Sort>& domainSorts,
                            const char* list, bool checkNull, bool checkSorts,
                            bool checkFirstClass) const
{
  for (size_t i = 0; i < bvars.size(); ++i)
  {
    const Term& v = bvars[i];
    if (checkNull)
    {
      QUZO_API_ELEM_CHECK_NOT_NULL(v, "bound variable", list, i);
    }
    QUZO_API_ELEM_CHECK_EXPECTED(owns(v.d_tm), "bound variable", list, i)
        << "a term associated with the term manager of this solver object";
    QUZO_API_ELEM_CHECK_EXPECTED(
        v.d_node->getKind() == internal::kind::BOUND_VARIABLE, "bound variable",
        list, i)
        << "a bound variable";
    if (checkSorts)
    {
      QUZO_API_CHECK(v.d_node->getType() == *domainSorts[i].d_type)
          << "invalid sort of parameter in '" << list << "' at index " << i
          << ", expected sort '" << domainSorts[i] << "'";
    }
    QUZO_API_CHECK(!checkFirstClass || domainSorts[i].d_type->isFirstClass())
        << "invalid domain sort in 'domain_sorts' at index " << i
        << ", expected first-class sort of parameter of defined function";
  }
}

Term Solver::mkDefinedFun(const std::string& symbol,
                          const std::vector<Term>& bound_vars,
                          const Sort& sort) const
{
  std::vector<Sort> domain;
  for (const Term& v : bound_vars) domain.push_back(v.getSort());
  TypeNode type = *sort.d_type;
  if (!domain.empty())
  {
    type = d_tm.getNodeManager()->mkFunctionType(
        Sort::sortVectorToTypeNodes(domain), type);
  }
  /* The symbol exists, and is counted, also when a check below refuses. */
  Term fun = d_tm.mkConst(wrap(type), symbol);
  checkBoundVars(bound_vars, domain, "bound_vars", false, false, true);
  return fun;
}

Term Solver::defineFun(const std::string& symbol,
                       const std::vector<Term>& bound_vars, const Sort& sort,
                       const Term& term, bool global) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_CODOMAIN(sort);
  QUZO_SOLVER_CHECK_TERM(term, "term");
  QUZO_API_CHECK(term.d_node->getType() == *sort.d_type)
      << "invalid sort of function body '" << term << "', expected '" << sort
      << "', found '" << term.getSort() << "'";
  Term fun = mkDefinedFun(symbol, bound_vars, sort);
  d_slv->defineFunction(*fun.d_node, Term::termVectorToNodes(bound_vars),
                        *term.d_node, global);
  return fun;
  QUZO_SOLVER_EXIT;
}

/** The two logic checks of the recursive definitions. */
#define QUZO_SOLVER_CHECK_REC_LOGIC                                    \
  do                                                                   \
  {                                                                    \
    internal::LogicInfo logic = d_slv->getUserLogicInfo();             \
    QUZO_API_CHECK(logic.isQuantified())                               \
        << "recursive function definitions require a logic with "      \
           "quantifiers";                                              \
    QUZO_API_CHECK(logic.isTheoryEnabled(internal::theory::THEORY_UF)) \
        << "recursive function definitions require a logic with "      \
           "uninterpreted functions";                                  \
  } while (0)

Term Solver::defineFunRec(const std::string& symbol,
                          const std::vector<Term>& bound_vars, const Sort& sort,
                          const Term& term, bool global) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_REC_LOGIC;
  QUZO_SOLVER_CHECK_TERM(term, "term");
  QUZO_SOLVER_CHECK_CODOMAIN(sort);
  QUZO_API_CHECK(term.d_node->getType() == *sort.d_type)
      << "invalid sort of function body '" << term << "', expected '" << sort
      << "'";
  Term fun = mkDefinedFun(symbol, bound_vars, sort);
  d_slv->defineFunctionRec(*fun.d_node, Term::termVectorToNodes(bound_vars),
                           *term.d_node, global);
  return fun;
  QUZO_SOLVER_EXIT;
}

Term Solver::defineFunRec(const Term& fun, const std::vector<Term>& bound_vars,
                          const Term& term, bool global) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_REC_LOGIC;
  QUZO_SOLVER_CHECK_TERM(fun, "fun");
  QUZO_SOLVER_CHECK_TERM(term, "term");
  TypeNode ft = fun.d_node->getType();
  if (ft.isFunction())
  {
    std::vector<Sort> domain = fun.getSort().getFunctionDomainSorts();
    QUZO_API_SIZE_CHECK_EXPECTED(bound_vars.size() == domain.size(),
                                 "bound_vars")
        << "'" << domain.size() << "'";
    checkBoundVars(bound_vars, domain, "bound_vars", true, true, true);
    QUZO_API_CHECK(term.d_node->getType() == ft.getRangeType())
        << "invalid sort of function body '" << term << "', expected '"
        << wrap(ft.getRangeType()) << "'";
  }
  else
  {
    checkBoundVars(bound_vars, {}, "bound_vars", true, false, false);
    QUZO_API_ARG_CHECK_EXPECTED(bound_vars.empty(), fun, "fun")
        << "function or nullary symbol";
  }
  d_slv->defineFunctionRec(*fun.d_node, Term::termVectorToNodes(bound_vars),
                           *term.d_node, global);
  return fun;
  QUZO_SOLVER_EXIT;
}

void Solver::defineFunsRec(const std::vector<Term>& funs,
                           const std::vector<std::vector<Term>>& bound_vars,
                           const std::vector<Term>& terms, bool global) const
{
  QUZO_SOLVER_ENTRY;
  QUZO_SOLVER_CHECK_REC_LOGIC;
  for (size_t i = 0; i < funs.size(); ++i)
  {
    QUZO_SOLVER_CHECK_TERM_ELEM(funs[i], "funs", i);
  }
  for (size_t i = 0; i < terms.size(); ++i)
  {
    QUZO_SOLVER_CHECK_TERM_ELEM(terms[i], "terms", i);
  }
  QUZO_API_SIZE_CHECK_EXPECTED(bound_vars.size() == funs.size(), "bound_vars")
      << "'" << funs.size() << "'";
  QUZO_API_SIZE_CHECK_EXPECTED(terms.size() == funs.size(), "terms")
      << "'" << funs.size() << "'";
  for (size_t j = 0; j < funs.size(); ++j)
  {
    const Term& fun = funs[j];
    const std::vector<Term>& bvars = bound_vars[j];
    TypeNode ft = fun.d_node->getType();
    if (ft.isFunction())
    {
      std::vector<Sort> domain = fun.getSort().getFunctionDomainSorts();
      QUZO_API_SIZE_CHECK_EXPECTED(bvars.size() == domain.size(), "bvars")
          << "'" << domain.size() << "'";
      checkBoundVars(bvars, domain, "bvars", true, true, true);
      QUZO_API_CHECK(terms[j].d_node->getType() == ft.getRangeType())
          << "invalid sort of function body in 'terms' at index " << j
          << ", expected '" << wrap(ft.getRangeType()) << "'";
    }
    else
    {
      checkBoundVars(bvars, {}, "bvars", true, false, false);
      QUZO_API_ARG_CHECK_EXPECTED(bvars.empty(), fun, "fun")
          << "function or nullary symbol";
    }
  }
  std::vector<std::vector<Node>> formals;
  for (const std::vector<Term>& bv : bound_vars)
  {
    formals.push_back(Term::termVectorToNodes(bv));
  }
  d_slv->defineFunctionsRec(Term::termVectorToNodes(funs), formals,
                            Term::termVectorToNodes(terms), global);
  QUZO_SOLVER_EXIT;
}

}  // namespace quzo
