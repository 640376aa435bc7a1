/*
 * The parser's symbol manager.
 */
#include "parser/sym_manager.h"

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "context/cdo.h"
#include "context/context.h"
#include "interface/quzo_datatype.h"
#include "interface/quzo_term_manager.h"
#include "parser/symbol_table.h"

namespace quzo::parser
{

using internal::parser::ScopeException;

class SymManager::State
{
 public:
  State()
      : d_names(&d_context),
        d_namedAsserts(&d_context),
        d_declareSorts(&d_context),
        d_declareTerms(&d_context),
        d_funToSynth(&d_context),
        d_hasPushedScope(&d_context, false),
        d_lastSynthName(&d_context)
  {
  }

  internal::parser::SymbolTable d_symtabAllocated;
  /** The manager's context; declared before the objects that live in it. */
  context::Context d_context;
  context::CDHashMap<Term, std::string> d_names;
  context::CDHashSet<Term> d_namedAsserts;
  context::CDList<Sort> d_declareSorts;
  context::CDList<Term> d_declareTerms;
  context::CDList<Term> d_funToSynth;
  /** True while a scope that is not a user scope is open. */
  context::CDO<bool> d_hasPushedScope;
  context::CDO<std::string> d_lastSynthName;
};

SymManager::SymManager(TermManager& tm)
    : d_tm(tm),
      d_state(std::make_unique<State>()),
      d_globalDeclarations(false),
      d_freshDeclarations(true),
      d_termSortOverload(true),
      d_logicForced(false),
      d_logicSet(false)
{
  d_state->d_context.push();
}

SymManager::~SymManager()
{
  d_state->d_context.pop();
}

internal::parser::SymbolTable* SymManager::getSymbolTable()
{
  return &d_state->d_symtabAllocated;
}

bool SymManager::bind(const std::string& name, Term obj, bool doOverload)
{
  return d_state->d_symtabAllocated.bind(name, obj, doOverload);
}

bool SymManager::bindType(const std::string& name, Sort t, bool isUser)
{
  return bindType(name, {}, t, isUser);
}

bool SymManager::bindType(const std::string& name,
                          const std::vector<Sort>& params, Sort t, bool isUser)
{
  if (isUser && !d_termSortOverload)
  {
    // Block the name in the term name space with a constant of a sort
    // "Type", so that no term can overload the sort name.
    const Sort typeSort = d_tm.mkUninterpretedSort("Type");
    const Term dummy = d_tm.mkConst(typeSort, name);
    d_state->d_symtabAllocated.bindDummySortTerm(name, dummy);
  }
  d_state->d_symtabAllocated.bindType(name, params, t);
  return true;
}

bool SymManager::bindMutualDatatypeTypes(const std::vector<Sort>& datatypes,
                                         bool bindTesters)
{
  internal::parser::SymbolTable& st = d_state->d_symtabAllocated;
  for (const Sort& s : datatypes)
  {
    const Datatype dt = s.getDatatype();
    const std::string name = dt.getName();
    const bool ok = dt.isParametric()
                        ? bindType(name, dt.getParameters(), s, true)
                        : bindType(name, s, true);
    if (!ok) return false;
    for (size_t i = 0, n = dt.getNumConstructors(); i < n; ++i)
    {
      const DatatypeConstructor ctor = dt[i];
      Term constructor = ctor.getTerm();
      // The name of a constructor without selectors denotes the value, the
      // constructor applied to nothing.
      if (ctor.getNumSelectors() == 0)
      {
        constructor = d_tm.mkTerm(Kind::APPLY_CONSTRUCTOR, {constructor});
      }
      if (!st.bind(ctor.getName(), constructor, true)) return false;
      if (bindTesters &&
          !st.bind("is-" + ctor.getName(), ctor.getTesterTerm(), true))
      {
        return false;
      }
      for (size_t j = 0, m = ctor.getNumSelectors(); j < m; ++j)
      {
        const DatatypeSelector sel = ctor[j];
        if (!st.bind(sel.getName(), sel.getTerm(), true)) return false;
      }
    }
  }
  return true;
}

void SymManager::pushScope(bool isUserContext)
{
  if (d_globalDeclarations && isUserContext)
  {
    return;
  }
  d_state->d_context.push();
  if (!isUserContext)
  {
    d_state->d_hasPushedScope = true;
  }
  d_state->d_symtabAllocated.pushScope();
}

void SymManager::popScope()
{
  // With global declarations, the matching push of a user scope did nothing.
  if (d_globalDeclarations && !d_state->d_hasPushedScope.get())
  {
    return;
  }
  d_state->d_symtabAllocated.popScope();
  if (d_state->d_context.getLevel() == 0)
  {
    throw ScopeException();
  }
  d_state->d_context.pop();
}

size_t SymManager::scopeLevel() const
{
  return d_state->d_symtabAllocated.getLevel();
}

NamingOutcome SymManager::setExpressionName(Term t, const std::string& name,
                                            bool isAssertion)
{
  if (d_state->d_hasPushedScope.get())
  {
    return NamingOutcome::IN_LOCAL_SCOPE;
  }
  if (isAssertion)
  {
    d_state->d_namedAsserts.insert(t);
  }
  if (d_state->d_names.contains(t))
  {
    return NamingOutcome::HAD_NAME;
  }
  d_state->d_names.insert(t, name);
  return NamingOutcome::STORED;
}

bool SymManager::getExpressionName(Term t, std::string& name,
                                   bool isAssertion) const
{
  auto it = d_state->d_names.find(t);
  if (it == d_state->d_names.end()) return false;
  if (isAssertion && !d_state->d_namedAsserts.contains(t)) return false;
  name = it->second;
  return true;
}

void SymManager::getExpressionNames(const std::vector<Term>& ts,
                                    std::vector<std::string>& names,
                                    bool areAssertions) const
{
  for (const Term& t : ts)
  {
    std::string name;
    if (getExpressionName(t, name, areAssertions))
    {
      names.push_back(name);
    }
  }
}

std::map<Term, std::string> SymManager::getExpressionNames(
    bool areAssertions) const
{
  std::map<Term, std::string> result;
  for (const auto& [t, name] : d_state->d_names)
  {
    if (!areAssertions || d_state->d_namedAsserts.contains(t))
    {
      result[t] = name;
    }
  }
  return result;
}

void SymManager::addModelDeclarationSort(Sort s)
{
  d_state->d_declareSorts.push_back(s);
}

void SymManager::addModelDeclarationTerm(Term t)
{
  d_state->d_declareTerms.push_back(t);
}

void SymManager::addFunctionToSynthesize(Term f)
{
  d_state->d_funToSynth.push_back(f);
}

std::vector<Sort> SymManager::getDeclaredSorts() const
{
  return std::vector<Sort>(d_state->d_declareSorts.begin(),
                           d_state->d_declareSorts.end());
}

std::vector<Term> SymManager::getDeclaredTerms() const
{
  return std::vector<Term>(d_state->d_declareTerms.begin(),
                           d_state->d_declareTerms.end());
}

std::vector<Term> SymManager::getFunctionsToSynthesize() const
{
  return std::vector<Term>(d_state->d_funToSynth.begin(),
                           d_state->d_funToSynth.end());
}

void SymManager::setLastSynthName(const std::string& name)
{
  d_state->d_lastSynthName = name;
}

const std::string& SymManager::getLastSynthName() const
{
  return d_state->d_lastSynthName.get();
}

void SymManager::setLogic(const std::string& logic, bool isForced)
{
  if (!d_logicForced || isForced)
  {
    d_logic = logic;
    d_logicForced = isForced;
  }
  d_logicSet = true;
}

void SymManager::resetAssertions()
{
  d_state->d_context.popto(1);
  if (!d_globalDeclarations)
  {
    d_state->d_symtabAllocated.resetAssertions();
  }
}

void SymManager::reset()
{
  d_state->d_symtabAllocated.reset();
  d_state->d_context.popto(0);
  d_state->d_context.push();
}

std::string sortArityTooLarge(const std::string& name, uint64_t arity)
{
  return "Cannot declare " + name + " with arity " + std::to_string(arity)
         + ": the largest arity of a sort is " + std::to_string(kMaxSortArity);
}

}  // namespace quzo::parser
