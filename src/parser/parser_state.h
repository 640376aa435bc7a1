/*
 * The state that the term parser and the command parser share while they
 * read one input: the solver and its term manager, which build every sort
 * and term; the symbol manager and its symbol table, which hold the names;
 * the parsing mode; and the cache of bound variables. Every failure it
 * detects is reported as a parse error through a callback (the parser), so
 * that the error carries the position in the input. Smt2State derives from
 * it and adds the symbols of the logics.
 *
 * The operations, grouped by their files:
 * - parser_state.cpp: the frame (scopes, warnings, errors, small text
 *   services), declaration checks and name lookup;
 * - parser_state_bind.cpp: binding term names and bound variables, sort
 *   names and datatype blocks, function types, higher-order application
 *   and type ascription.
 */
#ifndef QUZO__PARSER__PARSER_STATE_H
#define QUZO__PARSER__PARSER_STATE_H

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "interface/quzo_term.h"

namespace quzo
{
class Solver;
class TermManager;
class DatatypeDecl;
}  // namespace quzo

namespace quzo::internal::parser
{
class SymbolTable;
}

namespace quzo::parser
{

class SymManager;

/** The name space a declaration check concerns. */
enum class SymbolType
{
  /** Terms: constants, functions, variables ("variable" in messages). */
  VARIABLE = 0,
  /** Sorts ("type" in messages). */
  SORT = 1,
  /** No name space; the checks do not accept it. */
  OTHER = 2,
};

/** What a declaration check demands of a name. */
enum class DeclarationCheck
{
  MUST_BE_DECLARED = 0,
  MUST_BE_UNDECLARED = 1,
  NO_CHECK = 2,
};

/**
 * The parsing mode, fixed for the life of a parser: strict keeps the input
 * to standard SMT-LIB; lenient also accepts user names that begin with "."
 * or "@".
 */
enum class ParsingMode
{
  DEFAULT = 0,
  STRICT = 1,
  LENIENT = 2,
};

/** The receiver of the state's warnings and errors (the parser). */
class ParserStateCallback
{
 public:
  virtual ~ParserStateCallback() {}
  virtual void warning(const std::string& msg) = 0;
  /** Throws ParserException at the current position. */
  [[noreturn]] virtual void parseError(const std::string& msg) = 0;
  /** Throws ParserEndOfFileException at the current position. */
  [[noreturn]] virtual void unexpectedEOF(const std::string& msg) = 0;
};

class ParserState
{
 public:
  ParserState(ParserStateCallback* psc, Solver* solver, SymManager* sm,
              ParsingMode parsingMode = ParsingMode::DEFAULT);
  virtual ~ParserState();
  ParserState(const ParserState&) = delete;
  ParserState& operator=(const ParserState&) = delete;

  /* ------------------------------------------------------------------ */
  /* Virtual operations, which Smt2State overrides.                     */
  /* ------------------------------------------------------------------ */

  /** Whether a logic has been set; false here. */
  virtual bool isLogicSet() const;
  /**
   * The term of a name, choosing among overloaded declarations by the sort
   * `t`; parse errors for unbound and unresolvable names.
   */
  virtual Term getExpressionForNameAndType(const std::string& name, Sort t);
  /** The name of the tester of a constructor; false (no name) here. */
  virtual bool getTesterName(Term cons, std::string& name);
  /** The sort name applied to sorts; a parse error when unbound. */
  virtual Sort getParametricSort(const std::string& name,
                                 const std::vector<Sort>& params);
  /** Does nothing here. */
  virtual void reset();

  /* ------------------------------------------------------------------ */
  /* Frame (parser_state.cpp)                                           */
  /* ------------------------------------------------------------------ */

  Solver* getSolver() const { return d_solver; }
  SymManager* getSymbolManager() { return d_symman; }
  ParsingMode getParsingMode() const { return d_parsingMode; }
  bool strictModeEnabled() const
  {
    return d_parsingMode == ParsingMode::STRICT;
  }
  size_t scopeLevel() const;
  void pushScope(bool isUserContext = false);
  /** Throws ScopeException when there is no scope to pop. */
  void popScope();

  void warning(const std::string& msg);
  [[noreturn]] void parseError(const std::string& msg);
  [[noreturn]] void unexpectedEOF(const std::string& msg);

  /** Records a kind of the logic's operators. */
  void addOperator(Kind kind);
  /** Warns once per attribute name that it is not supported. */
  void attributeNotSupported(const std::string& attr);
  /** The text without its enclosing double quotes; a parse error if none. */
  std::string stripQuotes(const std::string& s);
  /**
   * The one-character string constant of the code given in hexadecimal.
   * Throws std::invalid_argument or std::out_of_range ("stoul").
   */
  Term mkCharConstant(const std::string& hexDigits);

  /* ------------------------------------------------------------------ */
  /* Declaration checks and name lookup (parser_state.cpp)              */
  /* ------------------------------------------------------------------ */

  bool isDeclared(const std::string& name,
                  SymbolType type = SymbolType::VARIABLE);
  /**
   * Raises "Symbol '<name>' not declared as a <variable|type>" or "...
   * previously declared as a ...", followed by a line feed and the notes
   * when there are notes.
   */
  void checkDeclaration(const std::string& name, DeclarationCheck check,
                        SymbolType type = SymbolType::VARIABLE,
                        std::string notes = "");
  /**
   * The term of a name: a parse error when unbound, the null term when it
   * is overloaded.
   */
  Term getVariable(const std::string& name);
  /** The sort of a plain sort name; a parse error when unbound. */
  Sort getSort(const std::string& name);
  /** Function, constructor, tester or selector sort. */
  bool isFunctionLike(Term fun);
  void checkFunctionLike(Term fun);
  /** The application kind for a function-like term. */
  Kind getKindForFunction(Term fun);

  /* ------------------------------------------------------------------ */
  /* Binding names (parser_state_bind.cpp)                              */
  /* ------------------------------------------------------------------ */

  /** Binds a name to a term; a parse error when the binding is refused. */
  void defineVar(const std::string& name, const Term& t,
                 bool doOverload = false);
  /** A new free constant of the sort, bound to its name. */
  Term bindVar(const std::string& name, const Sort& type,
               bool doOverload = false);
  /**
   * A bound variable bound to its name: the same one for the same name and
   * sort every time, unless fresh.
   */
  Term bindBoundVar(const std::string& name, const Sort& type, bool fresh);
  std::vector<Term> bindBoundVars(
      const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
      bool fresh);
  /** Always fresh variables, one per name, all of sort `type`. */
  std::vector<Term> bindBoundVars(const std::vector<std::string>& names,
                                  const Sort& type);
  /**
   * As bindBoundVars, but a shared variable that occurs in a term bound by
   * an enclosing let is replaced by a fresh one (with a warning), so that
   * the let term does not capture it.
   */
  std::vector<Term> bindBoundVarsCtx(
      const std::vector<std::pair<std::string, Sort>>& sortedVarNames,
      const std::vector<std::vector<std::pair<std::string, Term>>>& letBinders,
      bool fresh);
  /**
   * Opens the scope of get-value, in which the abstract values of the model
   * are bound by their printed names.
   */
  void pushGetValueScope();

  /* ------------------------------------------------------------------ */
  /* Sort names and datatype blocks (parser_state_bind.cpp)             */
  /* ------------------------------------------------------------------ */

  /** Binds a sort name; a built-in sort (not user) never replaces one. */
  void defineType(const std::string& name, const Sort& type,
                  bool isUser = true);
  void defineType(const std::string& name, const std::vector<Sort>& params,
                  const Sort& type, bool isUser = true);
  /** A new uninterpreted sort bound to its name. */
  Sort mkSort(const std::string& name);
  /**
   * A new sort constructor of the arity bound to its name. An arity above
   * kMaxSortArity is a parse error, here and for the datatype placeholders.
   */
  Sort mkSortConstructor(const std::string& name, size_t arity);
  /** Placeholders for datatypes whose definitions are being read. */
  Sort mkUnresolvedType(const std::string& name);
  Sort mkUnresolvedType(const std::string& name, size_t arity);
  Sort mkUnresolvedTypeConstructor(const std::string& name, size_t arity);
  Sort mkUnresolvedTypeConstructor(const std::string& name,
                                   const std::vector<Sort>& params);
  /**
   * The sorts of a block of datatype declarations, resolved together;
   * ParserException (no position) for names declared twice.
   */
  std::vector<Sort> mkMutualDatatypeTypes(std::vector<DatatypeDecl>& datatypes);

  /* ------------------------------------------------------------------ */
  /* Function types and ascription (parser_state_bind.cpp)              */
  /* ------------------------------------------------------------------ */

  /**
   * Moves the domains of a function-sorted range to the end of `sorts`
   * until the range is no function sort; returns that range.
   */
  Sort flattenFunctionType(std::vector<Sort>& sorts, Sort range);
  /** The flat function sort from `sorts` to `range` (or `range` alone). */
  Sort mkFlatFunctionType(std::vector<Sort>& sorts, Sort range);
  /**
   * One level of flattening: appends the domains of a function-sorted range
   * to `sorts` and a new variable per domain to `flattenVars`.
   */
  Sort flattenFunctionType(std::vector<Sort>& sorts, Sort range,
                           std::vector<Term>& flattenVars);
  /** The left-nested HO_APPLY of `expr` to the arguments. */
  Term mkHoApply(Term expr, const std::vector<Term>& args);
  /**
   * The term t qualified by the sort s: rebuilds the polymorphic constants
   * for s and checks the sort. A function, datatype selector or tester is
   * checked by the sort it returns; for a selector or tester of a parametric
   * datatype that sort may name the datatype's parameters, and the
   * ascription holds when an instance of them gives s (the argument then
   * decides the instance).
   */
  Term applyTypeAscription(Term t, Sort s);

 private:
  /** A parse error for an arity above kMaxSortArity. */
  void checkSortArity(const std::string& name, size_t arity);

 protected:
  Solver* d_solver;
  TermManager* d_tm;
  ParserStateCallback* d_psc;
  SymManager* d_symman;
  internal::parser::SymbolTable* d_symtab;
  ParsingMode d_parsingMode;
  /** The option parse-only at construction: get-value binds nothing. */
  bool d_parseOnly;
  std::set<Kind> d_addedOperators;
  std::set<std::string> d_warnedAttributes;
  /** The bound variable made for each name and sort; only grows. */
  std::map<std::pair<std::string, Sort>, Term> d_boundVarCache;
};

/**
 * The unsigned number at the start of the text after white space; 0 when
 * there is none (a negative number is none), 4294967295 when it is larger.
 */
uint32_t stringToUnsigned(const std::string& s);

}  // namespace quzo::parser

#endif
