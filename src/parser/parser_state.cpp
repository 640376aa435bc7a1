/*
 * The parser state: its frame, declaration checks and name lookup.
 */
#include "parser/parser_state.h"

#include <sstream>
#include <string>

#include "interface/quzo_option_info.h"
#include "interface/quzo_solver.h"
#include "interface/quzo_term_manager.h"
#include "parser/sym_manager.h"
#include "parser/symbol_table.h"
#include "support/check.h"
#include "util/string.h"

namespace quzo::parser
{

ParserState::ParserState(ParserStateCallback* psc, Solver* solver,
                         SymManager* sm, ParsingMode parsingMode)
    : d_solver(solver),
      d_tm(&solver->getTermManager()),
      d_psc(psc),
      d_symman(sm),
      d_symtab(sm->getSymbolTable()),
      d_parsingMode(parsingMode),
      d_parseOnly(d_solver->getOptionInfo("parse-only").boolValue())
{
}

ParserState::~ParserState() {}

bool ParserState::isLogicSet() const
{
  return false;
}

bool ParserState::getTesterName(Term, std::string&)
{
  return false;
}

void ParserState::reset() {}

size_t ParserState::scopeLevel() const
{
  return d_symman->scopeLevel();
}

void ParserState::pushScope(bool isUserContext)
{
  d_symman->pushScope(isUserContext);
}

void ParserState::popScope()
{
  d_symman->popScope();
}

void ParserState::warning(const std::string& msg)
{
  d_psc->warning(msg);
}

void ParserState::parseError(const std::string& msg)
{
  d_psc->parseError(msg);
  Unreachable() << "the parse error callback returned";
}

void ParserState::unexpectedEOF(const std::string& msg)
{
  d_psc->unexpectedEOF(msg);
  Unreachable() << "the end-of-file callback returned";
}

void ParserState::addOperator(Kind kind)
{
  d_addedOperators.insert(kind);
}

void ParserState::attributeNotSupported(const std::string& attr)
{
  if (d_warnedAttributes.insert(attr).second)
  {
    warning("warning: Attribute '" + attr +
            "' not supported (ignoring this and all following uses)");
  }
}

std::string ParserState::stripQuotes(const std::string& s)
{
  if (s.size() < 2 || s[0] != '"' || s[s.size() - 1] != '"')
  {
    parseError("Expected a string delimited by quotes, got invalid string `" +
               s + "`.");
  }
  return s.substr(1, s.size() - 2);
}

Term ParserState::mkCharConstant(const std::string& hexDigits)
{
  const unsigned long code = std::stoul(hexDigits, nullptr, 16);
  // The term manager takes any wide character; a code outside the alphabet
  // of strings would make a string constant that no theory can handle.
  if (code >= internal::String::kAlphabetSize)
  {
    parseError("Character code out of range: #x" + hexDigits);
  }
  return d_tm->mkString(std::wstring(1, static_cast<wchar_t>(code)));
}

uint32_t stringToUnsigned(const std::string& s)
{
  std::stringstream ss;
  ss << s;
  // Formatted extraction of an unsigned number takes a minus sign and wraps
  // around (-4294967288 would read as 8): a negative text holds no number.
  ss >> std::ws;
  if (ss.peek() == '-')
  {
    return 0;
  }
  uint32_t result = 0;
  ss >> result;
  return result;
}

bool ParserState::isDeclared(const std::string& name, SymbolType type)
{
  switch (type)
  {
    case SymbolType::VARIABLE:
      return d_symtab->isBound(name);
    case SymbolType::SORT:
      return d_symtab->isBoundType(name);
    case SymbolType::OTHER:
      break;
  }
  Unreachable();
}

void ParserState::checkDeclaration(const std::string& name,
                                   DeclarationCheck check, SymbolType type,
                                   std::string notes)
{
  const char* typeWord = type == SymbolType::VARIABLE ? "variable" : "type";
  if (check == DeclarationCheck::NO_CHECK)
  {
    return;
  }
  const bool bound = isDeclared(name, type);
  const std::string notePart = notes.empty() ? "" : "\n" + notes;
  if (check == DeclarationCheck::MUST_BE_DECLARED && !bound)
  {
    parseError("Symbol '" + name + "' not declared as a " + typeWord +
               notePart);
  }
  if (check == DeclarationCheck::MUST_BE_UNDECLARED && bound)
  {
    parseError("Symbol '" + name + "' previously declared as a " + typeWord +
               notePart);
  }
}

Term ParserState::getVariable(const std::string& name)
{
  Term t = d_symtab->lookup(name);
  if (t.isNull())
  {
    // An overloaded name passes the check; the caller resolves it.
    checkDeclaration(name, DeclarationCheck::MUST_BE_DECLARED);
  }
  return t;
}

Sort ParserState::getSort(const std::string& name)
{
  Sort s = d_symtab->lookupType(name);
  if (s.isNull())
  {
    checkDeclaration(name, DeclarationCheck::MUST_BE_DECLARED,
                     SymbolType::SORT);
  }
  return s;
}

Sort ParserState::getParametricSort(const std::string& name,
                                    const std::vector<Sort>& params)
{
  Sort s = d_symtab->lookupType(name, params);
  if (s.isNull())
  {
    checkDeclaration(name, DeclarationCheck::MUST_BE_DECLARED,
                     SymbolType::SORT);
  }
  return s;
}

Term ParserState::getExpressionForNameAndType(const std::string& name, Sort t)
{
  Term e = getVariable(name);
  if (!e.isNull())
  {
    return e;
  }
  if (t.isNull())
  {
    parseError("Overloaded constants must be type cast.");
  }
  e = d_symtab->getOverloadedConstantForType(name, t);
  if (e.isNull())
  {
    parseError("Cannot get overloaded constant for type ascription.");
  }
  return e;
}

bool ParserState::isFunctionLike(Term fun)
{
  if (fun.isNull())
  {
    return false;
  }
  const Sort s = fun.getSort();
  return s.isFunction() || s.isDatatypeConstructor() || s.isDatatypeTester() ||
         s.isDatatypeSelector();
}

void ParserState::checkFunctionLike(Term fun)
{
  if (!isFunctionLike(fun))
  {
    std::stringstream ss;
    ss << "Expecting function-like symbol, found '" << fun << "'";
    parseError(ss.str());
  }
}

Kind ParserState::getKindForFunction(Term fun)
{
  const Sort s = fun.getSort();
  if (s.isFunction()) return Kind::APPLY_UF;
  if (s.isDatatypeConstructor()) return Kind::APPLY_CONSTRUCTOR;
  if (s.isDatatypeSelector()) return Kind::APPLY_SELECTOR;
  if (s.isDatatypeTester()) return Kind::APPLY_TESTER;
  if (s.isDatatypeUpdater()) return Kind::APPLY_UPDATER;
  return Kind::UNDEFINED_KIND;
}

}  // namespace quzo::parser
