/*
 * The parser's scoped symbol table.
 */
#include "parser/symbol_table.h"

#include <sstream>
#include <utility>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/context.h"
#include "parser/overload_index.h"

namespace quzo::internal::parser
{

class SymbolTable::State
{
 public:
  State()
      : d_dummySortTerms(&d_context),
        d_exprMap(&d_context),
        d_typeMap(&d_context),
        d_overloads(&d_context)
  {
  }

  /** The scope context; declared first so that it outlives the rest. */
  context::Context d_context;
  context::CDHashSet<Term> d_dummySortTerms;
  context::CDHashMap<std::string, Term> d_exprMap;
  context::CDHashMap<std::string, std::pair<std::vector<Sort>, Sort>> d_typeMap;
  Term d_nullTerm;
  Sort d_nullSort;
  OverloadIndex d_overloads;
};

namespace
{

[[noreturn]] void arityError(const std::string& name, size_t required,
                             size_t provided)
{
  std::stringstream ss;
  ss << "type constructor arity is wrong: `" << name << "' requires "
     << required << " parameters but was provided " << provided;
  throw Exception(ss.str());
}

}  // namespace

SymbolTable::SymbolTable() : d_state(std::make_unique<State>()) {}

SymbolTable::~SymbolTable() {}

bool SymbolTable::bind(const std::string& name, const Term& obj, bool overload)
{
  if (overload && !admitOverload(name, obj))
  {
    return false;
  }
  d_state->d_exprMap.insert(name, obj);
  return true;
}

bool SymbolTable::admitOverload(const std::string& name, const Term& t)
{
  auto it = d_state->d_exprMap.find(name);
  if (it == d_state->d_exprMap.end()) return true;
  const Term prev = it->second;
  if (prev == t) return true;
  if (d_state->d_dummySortTerms.contains(prev)) return false;
  return d_state->d_overloads.addPair(name, prev, t);
}

bool SymbolTable::bindDummySortTerm(const std::string& name, const Term& t)
{
  bind(name, t, false);
  d_state->d_dummySortTerms.insert(t);
  return true;
}

void SymbolTable::bindType(const std::string& name, const Sort& t)
{
  bindType(name, {}, t);
}

void SymbolTable::bindType(const std::string& name,
                           const std::vector<Sort>& params, const Sort& t)
{
  d_state->d_typeMap.insert(name, std::make_pair(params, t));
}

bool SymbolTable::isBound(const std::string& name) const
{
  return d_state->d_exprMap.contains(name);
}

bool SymbolTable::isBoundType(const std::string& name) const
{
  return d_state->d_typeMap.contains(name);
}

Term SymbolTable::lookup(const std::string& name) const
{
  auto it = d_state->d_exprMap.find(name);
  if (it == d_state->d_exprMap.end()) return d_state->d_nullTerm;
  // An overloaded name has no single meaning: the caller resolves it by
  // sorts.
  if (d_state->d_overloads.isOverloadedFunction(it->second))
  {
    return d_state->d_nullTerm;
  }
  return it->second;
}

Sort SymbolTable::lookupType(const std::string& name) const
{
  auto it = d_state->d_typeMap.find(name);
  if (it == d_state->d_typeMap.end()) return d_state->d_nullSort;
  const auto& [params, sort] = it->second;
  if (!params.empty())
  {
    arityError(name, params.size(), 0);
  }
  return sort;
}

Sort SymbolTable::lookupType(const std::string& name,
                             const std::vector<Sort>& params) const
{
  auto it = d_state->d_typeMap.find(name);
  if (it == d_state->d_typeMap.end()) return d_state->d_nullSort;
  const auto& [formals, sort] = it->second;
  if (formals.size() != params.size())
  {
    arityError(name, formals.size(), params.size());
  }
  if (formals.empty())
  {
    return sort;
  }
  if (sort.isDatatype() || sort.isUninterpretedSortConstructor())
  {
    return sort.instantiate(params);
  }
  return sort.substitute(formals, params);
}

size_t SymbolTable::lookupArity(const std::string& name)
{
  auto it = d_state->d_typeMap.find(name);
  return it == d_state->d_typeMap.end() ? 0 : it->second.first.size();
}

Term SymbolTable::getOverloadedConstantForType(const std::string& name,
                                               const Sort& t) const
{
  return d_state->d_overloads.getOverloadedConstantForType(name, t);
}

Term SymbolTable::getOverloadedFunctionForTypes(
    const std::string& name, const std::vector<Sort>& argTypes) const
{
  return d_state->d_overloads.getOverloadedFunctionForTypes(name, argTypes);
}

bool SymbolTable::isOverloadedFunction(const Term& fun) const
{
  return d_state->d_overloads.isOverloadedFunction(fun);
}

void SymbolTable::pushScope()
{
  d_state->d_context.push();
}

void SymbolTable::popScope()
{
  if (d_state->d_context.getLevel() == 0)
  {
    throw ScopeException();
  }
  d_state->d_context.pop();
}

size_t SymbolTable::getLevel() const
{
  return d_state->d_context.getLevel();
}

void SymbolTable::resetAssertions()
{
  d_state->d_context.popto(0);
  d_state->d_context.push();
}

void SymbolTable::reset()
{
  d_state = std::make_unique<State>();
}

}  // namespace quzo::internal::parser
