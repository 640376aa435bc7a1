/*
 * The parser state: binding term names and bound variables, sort names and
 * datatype blocks, function types, higher-order application and type
 * ascription.
 */
#include <sstream>
#include <unordered_set>

#include "expr/type_matcher.h"
#include "interface/quzo_datatype.h"
#include "interface/quzo_solver.h"
#include "interface/quzo_term_manager.h"
#include "parser/parser_exception.h"
#include "parser/parser_state.h"
#include "parser/sym_manager.h"
#include "parser/symbol_table.h"
#include "support/output.h"

namespace quzo::parser
{

/* -------------------------------------------------------------------- */
/* Term names and bound variables                                       */
/* -------------------------------------------------------------------- */

void ParserState::defineVar(const std::string& name, const Term& t,
                            bool doOverload)
{
  if (!d_symtab->bind(name, t, doOverload))
  {
    std::stringstream ss;
    ss << "Cannot bind " << name << " to symbol of type " << t.getSort()
       << ", maybe the symbol has already been defined?";
    parseError(ss.str());
  }
}

Term ParserState::bindVar(const std::string& name, const Sort& type,
                          bool doOverload)
{
  Term c = d_tm->mkConst(type, name);
  defineVar(name, c, doOverload);
  return c;
}

Term ParserState::bindBoundVar(const std::string& name, const Sort& type,
                               bool fresh)
{
  Term v;
  if (fresh)
  {
    v = d_tm->mkVar(type, name);
  }
  else
  {
    auto key = std::make_pair(name, type);
    auto it = d_boundVarCache.find(key);
    if (it != d_boundVarCache.end())
    {
      v = it->second;
    }
    else
    {
      v = d_tm->mkVar(type, name);
      d_boundVarCache.emplace(key, v);
    }
  }
  defineVar(name, v);
  return v;
}

std::vector<Term> ParserState::bindBoundVars(
    const std::vector<std::pair<std::string, Sort>>& sortedVarNames, bool fresh)
{
  std::vector<Term> vars;
  for (const auto& [name, sort] : sortedVarNames)
  {
    vars.push_back(bindBoundVar(name, sort, fresh));
  }
  return vars;
}

std::vector<Term> ParserState::bindBoundVars(
    const std::vector<std::string>& names, const Sort& type)
{
  std::vector<Term> vars;
  for (const std::string& name : names)
  {
    vars.push_back(bindBoundVar(name, type, true));
  }
  return vars;
}

std::vector<Term> ParserState::bindBoundVarsCtx(
    const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
    const std::vector<std::vector<std::pair<std::string, Term>>>& letBinders,
    bool fresh)
{
  if (fresh || letBinders.empty())
  {
    return bindBoundVars(sortedVarNames, fresh);
  }
  std::vector<Term> vars;
  for (const auto& [name, sort] : sortedVarNames)
  {
    auto it = d_boundVarCache.find(std::make_pair(name, sort));
    bool needFresh = false;
    if (it != d_boundVarCache.end() && d_symtab->isBound(name))
    {
      // Reusing the shared variable would capture its occurrences in a term
      // bound by an enclosing let.
      const Term v = it->second;
      const Term dummy = d_tm->mkVar(v.getSort(), "dummy");
      for (const auto& binders : letBinders)
      {
        for (const auto& [letName, u] : binders)
        {
          if (u.substitute(v, dummy) != u)
          {
            needFresh = true;
            break;
          }
        }
        if (needFresh) break;
      }
      if (needFresh)
      {
        Warning() << "Constructing a fresh variable for " << name
                  << " since this symbol occurs in a let term that is present "
                     "in the current context. Set fresh-binders to true or "
                     "use -q to avoid this warning."
                  << std::endl;
      }
    }
    vars.push_back(bindBoundVar(name, sort, needFresh));
  }
  return vars;
}

void ParserState::pushGetValueScope()
{
  d_symman->pushScope(false);
  if (d_parseOnly)
  {
    return;
  }
  for (const Sort& s : d_symman->getDeclaredSorts())
  {
    std::vector<Term> elements;
    try
    {
      elements = d_solver->getModelDomainElements(s);
    }
    catch (const QUZOApiRecoverableException&)
    {
      // No model to name values of (model production off, or no sat
      // answer): nothing is bound, and the get-value command reports the
      // solver's refusal when it runs, instead of stopping the input here.
      return;
    }
    for (const Term& e : elements)
    {
      if (e.getKind() == Kind::UNINTERPRETED_SORT_VALUE)
      {
        defineVar(e.getUninterpretedSortValue(), e);
      }
    }
  }
}

/* -------------------------------------------------------------------- */
/* Sort names and datatype blocks                                       */
/* -------------------------------------------------------------------- */

void ParserState::defineType(const std::string& name, const Sort& type,
                             bool isUser)
{
  if (isUser || !d_symtab->isBoundType(name))
  {
    d_symman->bindType(name, type, isUser);
  }
}

void ParserState::defineType(const std::string& name,
                             const std::vector<Sort>& params, const Sort& type,
                             bool isUser)
{
  d_symman->bindType(name, params, type, isUser);
}

void ParserState::checkSortArity(const std::string& name, size_t arity)
{
  if (arity > kMaxSortArity)
  {
    parseError(sortArityTooLarge(name, arity));
  }
}

Sort ParserState::mkSort(const std::string& name)
{
  Sort s = d_tm->mkUninterpretedSort(name);
  d_symman->bindType(name, s, true);
  return s;
}

Sort ParserState::mkSortConstructor(const std::string& name, size_t arity)
{
  checkSortArity(name, arity);
  Sort s = d_tm->mkUninterpretedSortConstructorSort(arity, name);
  d_symman->bindType(name, std::vector<Sort>(arity), s, true);
  return s;
}

Sort ParserState::mkUnresolvedType(const std::string& name)
{
  Sort s = d_tm->mkUnresolvedDatatypeSort(name, 0);
  d_symman->bindType(name, s, true);
  return s;
}

Sort ParserState::mkUnresolvedType(const std::string& name, size_t arity)
{
  if (arity > 0)
  {
    return mkUnresolvedTypeConstructor(name, arity);
  }
  return mkUnresolvedType(name);
}

Sort ParserState::mkUnresolvedTypeConstructor(const std::string& name,
                                              size_t arity)
{
  checkSortArity(name, arity);
  Sort s = d_tm->mkUnresolvedDatatypeSort(name, arity);
  d_symman->bindType(name, std::vector<Sort>(arity), s, true);
  return s;
}

Sort ParserState::mkUnresolvedTypeConstructor(const std::string& name,
                                              const std::vector<Sort>& params)
{
  Sort s = d_tm->mkUnresolvedDatatypeSort(name, params.size());
  d_symman->bindType(name, params, s, true);
  // Looked up once so that the errors of the lookup are reported.
  getParametricSort(name, params);
  return s;
}

std::vector<Sort> ParserState::mkMutualDatatypeTypes(
    std::vector<DatatypeDecl>& datatypes)
{
  std::vector<Sort> sorts = d_tm->mkDatatypeSorts(datatypes);
  for (size_t i = 0; i < datatypes.size(); ++i)
  {
    const Datatype dt = sorts[i].getDatatype();
    const std::string name = dt.getName();
    if (d_symtab->isBoundType(name))
    {
      throw ParserException(name + " already declared");
    }
    std::unordered_set<std::string> consNames;
    std::unordered_set<std::string> selNames;
    for (size_t j = 0, n = dt.getNumConstructors(); j < n; ++j)
    {
      const DatatypeConstructor ctor = dt[j];
      if (!consNames.insert(ctor.getName()).second)
      {
        throw ParserException(ctor.getName() +
                              " already declared in this datatype");
      }
      for (size_t k = 0, m = ctor.getNumSelectors(); k < m; ++k)
      {
        const std::string selName = ctor[k].getName();
        if (!selNames.insert(selName).second)
        {
          throw ParserException(selName + " already declared in this datatype");
        }
      }
    }
  }
  return sorts;
}

/* -------------------------------------------------------------------- */
/* Function types, higher-order application and ascription              */
/* -------------------------------------------------------------------- */

Sort ParserState::flattenFunctionType(std::vector<Sort>& sorts, Sort range)
{
  while (range.isFunction())
  {
    for (const Sort& d : range.getFunctionDomainSorts())
    {
      sorts.push_back(d);
    }
    range = range.getFunctionCodomainSort();
  }
  return range;
}

Sort ParserState::mkFlatFunctionType(std::vector<Sort>& sorts, Sort range)
{
  Sort r = flattenFunctionType(sorts, range);
  if (sorts.empty())
  {
    return r;
  }
  return d_tm->mkFunctionSort(sorts, r);
}

Sort ParserState::flattenFunctionType(std::vector<Sort>& sorts, Sort range,
                                      std::vector<Term>& flattenVars)
{
  if (range.isFunction())
  {
    const std::vector<Sort> domain = range.getFunctionDomainSorts();
    for (size_t i = 0; i < domain.size(); ++i)
    {
      sorts.push_back(domain[i]);
      flattenVars.push_back(
          d_tm->mkVar(domain[i], "__flatten_var_" + std::to_string(i)));
    }
    range = range.getFunctionCodomainSort();
  }
  return range;
}

Term ParserState::mkHoApply(Term expr, const std::vector<Term>& args)
{
  for (const Term& a : args)
  {
    expr = d_tm->mkTerm(Kind::HO_APPLY, {expr, a});
  }
  return expr;
}

Term ParserState::applyTypeAscription(Term t, Sort s)
{
  switch (t.getKind())
  {
    case Kind::APPLY_CONSTRUCTOR:
      if (s.isNullable())
      {
        t = d_tm->mkNullableNull(s);
      }
      else
      {
        std::vector<Term> children(t.begin(), t.end());
        children[0] = applyTypeAscription(children[0], s);
        t = d_tm->mkTerm(Kind::APPLY_CONSTRUCTOR, children);
      }
      break;
    case Kind::SEP_NIL:
      t = d_tm->mkSepNil(s);
      break;
    case Kind::SET_EMPTY:
      t = d_tm->mkEmptySet(s);
      break;
    case Kind::SET_UNIVERSE:
      t = d_tm->mkUniverseSet(s);
      break;
    case Kind::BAG_EMPTY:
      t = d_tm->mkEmptyBag(s);
      break;
    case Kind::CONST_SEQUENCE:
      if (!s.isSequence())
      {
        std::stringstream ss;
        ss << "Type ascription on empty sequence must be a sequence, got " << s;
        parseError(ss.str());
      }
      if (!t.getSequenceValue().empty())
      {
        parseError("Cannot apply a type ascription to a non-empty sequence");
      }
      t = d_tm->mkEmptySequence(s.getSequenceElementSort());
      break;
    default:
      break;
  }
  const Sort ts = t.getSort();
  if (ts.isDatatypeConstructor())
  {
    // A constructor symbol: an instance of a parametric datatype is made by
    // instantiating the constructor.
    const Sort c0 = ts.getDatatypeConstructorCodomainSort();
    if (c0.getDatatype().isParametric())
    {
      t = c0.getDatatype().getConstructor(t.toString()).getInstantiatedTerm(s);
    }
    if (t.getSort().getDatatypeConstructorCodomainSort() != s)
    {
      std::stringstream ss;
      ss << "Type ascription on constructor not satisfied, term " << t
         << " expected sort " << s << " but has sort " << c0;
      parseError(ss.str());
    }
    return t;
  }
  Sort e = ts;
  Sort dom;  // the datatype a selector or tester applies to
  if (ts.isFunction())
  {
    e = ts.getFunctionCodomainSort();
  }
  else if (ts.isDatatypeSelector())
  {
    e = ts.getDatatypeSelectorCodomainSort();
    dom = ts.getDatatypeSelectorDomainSort();
  }
  else if (ts.isDatatypeTester())
  {
    e = ts.getDatatypeTesterCodomainSort();
    dom = ts.getDatatypeTesterDomainSort();
  }
  bool holds = e == s;
  if (!holds && !dom.isNull() && dom.getDatatype().isParametric())
  {
    internal::TypeMatcher m(dom.getTypeNode());
    holds = m.match(e.getTypeNode(), s.getTypeNode());
  }
  if (!holds)
  {
    std::stringstream ss;
    ss << "Type ascription not satisfied, term " << t
       << " expected (codomain) sort " << s << " but has sort " << ts;
    parseError(ss.str());
  }
  return t;
}

}  // namespace quzo::parser
