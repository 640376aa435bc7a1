/*
 * The SMT-LIB and SyGuS command parser: the keyword table, the head of a
 * command, the dispatch and the arguments of every command.
 */
#include "parser/smt2_cmd_parser.h"

#include <optional>

#include "parser/commands.h"
#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"
#include "parser/smt2_term_parser.h"
#include "parser/sym_manager.h"

namespace quzo::parser
{

namespace
{

enum class KeywordGroup
{
  ALWAYS,
  NOT_STRICT,
  SYGUS,
};

struct KeywordEntry
{
  const char* d_text;
  Token d_token;
  KeywordGroup d_group;
};

constexpr KeywordEntry s_keywords[] = {
#define QUZO_SMT2_KEYWORD(text, token, group) \
  {text, token, KeywordGroup::group},
#include "parser/smt2_keywords.def"
#undef QUZO_SMT2_KEYWORD
};
static_assert(sizeof(s_keywords) / sizeof(s_keywords[0]) == 62,
              "the command keyword table has 62 entries");

/**
 * A scope of the parser state opened for the arguments of one command. It
 * is closed when the command is read; a parse error in between closes it
 * too, so that an input parser that goes on with new text (incremental
 * input) does not keep a stray scope of the failed command.
 */
class StateScope
{
 public:
  /** Takes over a scope that the caller has just opened. */
  explicit StateScope(ParserState& state) : d_state(&state) {}
  ~StateScope()
  {
    if (d_state != nullptr)
    {
      try
      {
        d_state->popScope();
      }
      catch (...)
      {
        // Only reached while another exception propagates.
      }
    }
  }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;
  /** Closes the scope now. */
  void close()
  {
    ParserState* s = d_state;
    d_state = nullptr;
    s->popScope();
  }

 private:
  ParserState* d_state;
};

/** The sorts of sorted variables, in order. */
std::vector<Sort> sortsOf(
    const std::vector<std::pair<std::string, Sort>>& sortedVars)
{
  std::vector<Sort> sorts;
  for (const auto& [name, sort] : sortedVars)
  {
    sorts.push_back(sort);
  }
  return sorts;
}

}  // namespace

Smt2CmdParser::Smt2CmdParser(Smt2Lexer& lex,
                             Smt2State& state,
                             Smt2TermParser& tparser)
    : d_lex(lex), d_state(state), d_tparser(tparser)
{
  bool strict = d_lex.isStrict();
  bool sygus = d_lex.isSygus();
  for (const KeywordEntry& e : s_keywords)
  {
    if (e.d_group == KeywordGroup::ALWAYS
        || (e.d_group == KeywordGroup::NOT_STRICT && !strict)
        || (e.d_group == KeywordGroup::SYGUS && sygus))
    {
      d_keywordTable.emplace(e.d_text, e.d_token);
    }
  }
}

Smt2CmdParser::~Smt2CmdParser() = default;

Token Smt2CmdParser::nextCommandToken()
{
  Token tok = d_lex.nextToken();
  if (tok == SYMBOL)
  {
    auto it = d_keywordTable.find(d_lex.tokenStr());
    if (it != d_keywordTable.end())
    {
      return it->second;
    }
  }
  return tok;
}

std::unique_ptr<Cmd> Smt2CmdParser::parseNextCommand()
{
  if (d_lex.eatTokenChoice(EOF_TOK, LPAREN_TOK))
  {
    return nullptr;
  }
  Token tok = nextCommandToken();
  std::unique_ptr<Cmd> cmd;
  switch (tok)
  {
    case EOF_TOK:
      d_lex.parseError("Expected SMT-LIBv2 command", true);
    case SET_LOGIC_TOK:
    case SET_OPTION_TOK:
    case SET_INFO_TOK:
    case GET_INFO_TOK:
    case GET_OPTION_TOK:
    case PUSH_TOK:
    case POP_TOK:
    case RESET_TOK:
    case RESET_ASSERTIONS_TOK:
    case ECHO_TOK:
    case EXIT_TOK: cmd = parseControlCommand(tok); break;
    case DECLARE_FUN_TOK:
    case DECLARE_CONST_TOK:
    case DECLARE_SORT_TOK:
    case DEFINE_SORT_TOK:
    case DEFINE_FUN_TOK:
    case DEFINE_CONST_TOK:
    case DECLARE_POOL_TOK:
    case DECLARE_HEAP_TOK:
    case DECLARE_ORACLE_FUN_TOK: cmd = parseDeclarationCommand(tok); break;
    case DECLARE_DATATYPE_TOK:
    case DECLARE_DATATYPES_TOK:
    case DECLARE_CODATATYPE_TOK:
    case DECLARE_CODATATYPES_TOK:
    case DEFINE_FUN_REC_TOK:
    case DEFINE_FUNS_REC_TOK:
      cmd = parseDatatypeOrRecursiveCommand(tok);
      break;
    case ASSERT_TOK:
    case CHECK_SAT_TOK:
    case CHECK_SAT_ASSUMING_TOK:
    case GET_VALUE_TOK:
    case GET_MODEL_TOK:
    case GET_ASSIGNMENT_TOK:
    case GET_ASSERTIONS_TOK:
    case GET_PROOF_TOK:
    case GET_UNSAT_CORE_TOK:
    case GET_UNSAT_CORE_LEMMAS_TOK:
    case GET_UNSAT_ASSUMPTIONS_TOK:
    case GET_DIFFICULTY_TOK:
    case GET_LEARNED_LITERALS_TOK:
    case GET_TIMEOUT_CORE_TOK:
    case GET_TIMEOUT_CORE_ASSUMING_TOK:
    case BLOCK_MODEL_TOK:
    case BLOCK_MODEL_VALUES_TOK:
    case SIMPLIFY_TOK:
    case GET_QE_TOK:
    case GET_QE_DISJUNCT_TOK:
    case GET_ABDUCT_TOK:
    case GET_ABDUCT_NEXT_TOK:
    case GET_INTERPOL_TOK:
    case GET_INTERPOL_NEXT_TOK: cmd = parseQueryCommand(tok); break;
    case SYNTH_FUN_TOK:
    case SYNTH_INV_TOK:
    case DECLARE_VAR_TOK:
    case CONSTRAINT_TOK:
    case ASSUME_TOK:
    case INV_CONSTRAINT_TOK:
    case CHECK_SYNTH_TOK:
    case CHECK_SYNTH_NEXT_TOK:
    case FIND_SYNTH_TOK:
    case FIND_SYNTH_NEXT_TOK:
    case SET_FEATURE_TOK: cmd = parseSynthesisCommand(tok); break;
    default:
      // Any other token, INCLUDE_TOK among them: no command stands behind
      // it.
      d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 command");
  }
  d_lex.eatToken(RPAREN_TOK);
  return cmd;
}

/* Logic, option, information and control commands ----------------------- */

std::unique_ptr<Cmd> Smt2CmdParser::parseControlCommand(Token tok)
{
  SymManager* sm = d_state.getSymbolManager();
  switch (tok)
  {
    case SET_LOGIC_TOK:
    {
      std::string name =
          d_tparser.parseSymbol(DeclarationCheck::NO_CHECK, SymbolType::SORT);
      // A logic that the client forced wins over the one of the input.
      if (sm->isLogicForced())
      {
        return std::make_unique<EmptyCommand>();
      }
      d_state.setLogic(name);
      return std::make_unique<SetBenchmarkLogicCommand>(name);
    }
    case SET_OPTION_TOK:
    {
      std::string key = d_tparser.parseKeyword();
      std::string value = sexprToString(d_tparser.parseSymbolicExpr());
      if (key == "diagnostic-output-channel"
          || key == "regular-output-channel" || key == "in" || key == "out")
      {
        value = d_state.stripQuotes(value);
      }
      else if (key == "use-portfolio")
      {
        d_lex.parseError("Can only enable use-portfolio via the command line");
      }
      auto cmd = std::make_unique<SetOptionCommand>(key, value);
      // These govern the commands parsed after this one, so they take
      // effect now, before the command runs.
      if (key == "global-declarations")
      {
        sm->setGlobalDeclarations(value == "true");
      }
      else if (key == "fresh-declarations")
      {
        sm->setFreshDeclarations(value == "true");
      }
      else if (key == "term-sort-overload")
      {
        sm->setTermSortOverload(value == "true");
      }
      return cmd;
    }
    case SET_INFO_TOK:
    {
      std::string key = d_tparser.parseKeyword();
      std::string value = sexprToString(d_tparser.parseSymbolicExpr());
      return std::make_unique<SetInfoCommand>(key, value);
    }
    case GET_INFO_TOK:
      return std::make_unique<GetInfoCommand>(d_tparser.parseKeyword());
    case GET_OPTION_TOK:
      return std::make_unique<GetOptionCommand>(d_tparser.parseKeyword());
    case PUSH_TOK:
    case POP_TOK:
    {
      std::optional<uint32_t> count;
      if (d_lex.peekToken() == INTEGER_LITERAL)
      {
        count = d_tparser.parseIntegerNumeral();
      }
      return tok == PUSH_TOK ? d_state.mkPushCommand(count)
                             : d_state.mkPopCommand(count);
    }
    case RESET_TOK:
    {
      auto cmd = std::make_unique<ResetCommand>();
      d_state.reset();
      return cmd;
    }
    case RESET_ASSERTIONS_TOK:
      return std::make_unique<ResetAssertionsCommand>();
    case ECHO_TOK:
    {
      std::string text;
      if (d_lex.peekToken() == STRING_LITERAL)
      {
        text = d_tparser.parseStr(true);
      }
      return std::make_unique<EchoCommand>(text);
    }
    case EXIT_TOK: return std::make_unique<QuitCommand>();
    default: break;
  }
  d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 command");
}

/* Declaration and definition commands ----------------------------------- */

std::unique_ptr<Cmd> Smt2CmdParser::parseDeclarationCommand(Token tok)
{
  switch (tok)
  {
    case DECLARE_FUN_TOK:
    case DECLARE_CONST_TOK:
    {
      d_state.ensureLogicSet();
      std::string name = d_tparser.parseSymbol(DeclarationCheck::NO_CHECK,
                                               SymbolType::VARIABLE);
      d_state.checkUserSymbol(name);
      std::vector<Sort> sorts;
      if (tok == DECLARE_FUN_TOK)
      {
        sorts = d_tparser.parseSortList();
      }
      Sort range = d_tparser.parseSort();
      // The declared symbol never has a function-sorted range.
      if (!sorts.empty() || range.isFunction())
      {
        range = d_state.flattenFunctionType(sorts, range);
      }
      if (!sorts.empty())
      {
        d_state.checkFunctionsAllowed();
      }
      if (d_state.isSygusInput())
      {
        d_lex.parseError("declare-fun are not allowed in sygus version 2.0");
      }
      return std::make_unique<DeclareFunctionCommand>(name, sorts, range);
    }
    case DECLARE_SORT_TOK:
    {
      d_state.ensureLogicSet();
      d_state.checkFreeSortsAllowed();
      std::string name = d_tparser.parseSymbol(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::SORT);
      d_state.checkUserSymbol(name);
      d_state.checkUserSortSymbol(name);
      uint32_t arity = d_tparser.parseIntegerNumeral();
      return std::make_unique<DeclareSortCommand>(name, arity);
    }
    case DEFINE_FUN_TOK:
    {
      d_state.ensureLogicSet();
      std::string name = d_tparser.parseSymbol(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::VARIABLE);
      d_state.checkUserSymbol(name);
      std::vector<std::pair<std::string, Sort>> sortedVars =
          d_tparser.parseSortedVarList();
      Sort range = d_tparser.parseSort();
      std::vector<Sort> sorts = sortsOf(sortedVars);
      std::vector<Term> flattenVars;
      range = d_state.flattenFunctionType(sorts, range, flattenVars);
      std::optional<StateScope> scope;
      if (!sortedVars.empty())
      {
        d_state.pushScope(false);
        scope.emplace(d_state);
      }
      std::vector<Term> formals =
          d_state.bindBoundVars(sortedVars, d_state.freshBindersEnabled());
      Term body = d_tparser.parseTerm();
      if (!flattenVars.empty())
      {
        body = d_state.mkHoApply(body, flattenVars);
        formals.insert(formals.end(), flattenVars.begin(), flattenVars.end());
      }
      if (scope)
      {
        scope->close();
      }
      return std::make_unique<DefineFunctionCommand>(name, formals, range,
                                                     body);
    }
    case DEFINE_CONST_TOK:
    {
      d_state.ensureLogicSet();
      std::string name = d_tparser.parseSymbol(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::VARIABLE);
      d_state.checkUserSymbol(name);
      Sort sort = d_tparser.parseSort();
      Term t = d_tparser.parseTerm();
      return std::make_unique<DefineFunctionCommand>(name, sort, t);
    }
    case DEFINE_SORT_TOK:
    {
      d_state.ensureLogicSet();
      std::string name = d_tparser.parseSymbol(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::SORT);
      d_state.checkUserSymbol(name);
      d_state.checkUserSortSymbol(name);
      std::vector<std::string> names = d_tparser.parseSymbolList(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::SORT);
      d_state.pushScope(false);
      StateScope scope(d_state);
      std::vector<Sort> params;
      for (const std::string& p : names)
      {
        params.push_back(d_state.mkSort(p));
      }
      Sort body = d_tparser.parseSort();
      scope.close();
      return std::make_unique<DefineSortCommand>(name, params, body);
    }
    case DECLARE_POOL_TOK:
    {
      d_state.ensureLogicSet();
      std::string name = d_tparser.parseSymbol(DeclarationCheck::NO_CHECK,
                                               SymbolType::VARIABLE);
      d_state.checkUserSymbol(name);
      Sort sort = d_tparser.parseSort();
      std::vector<Term> init = d_tparser.parseTermList();
      return std::make_unique<DeclarePoolCommand>(name, sort, init);
    }
    case DECLARE_HEAP_TOK:
    {
      d_lex.eatToken(LPAREN_TOK);
      Sort loc = d_tparser.parseSort();
      Sort data = d_tparser.parseSort();
      auto cmd = std::make_unique<DeclareHeapCommand>(loc, data);
      d_lex.eatToken(RPAREN_TOK);
      return cmd;
    }
    case DECLARE_ORACLE_FUN_TOK:
    {
      d_state.ensureLogicSet();
      std::string name = d_tparser.parseSymbol(DeclarationCheck::NO_CHECK,
                                               SymbolType::VARIABLE);
      d_state.checkUserSymbol(name);
      d_tparser.parseSortList();
      d_tparser.parseSort();
      if (d_lex.peekToken() != RPAREN_TOK)
      {
        d_tparser.parseSymbol(DeclarationCheck::NO_CHECK,
                              SymbolType::VARIABLE);
      }
      // Nothing is declared: a later use of the name is an undeclared
      // symbol.
      d_state.warning(
          "Oracles not supported via the text interface in this version");
      return std::make_unique<EmptyCommand>();
    }
    default: break;
  }
  d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 command");
}

/* Datatype declarations and recursive definitions ----------------------- */

std::unique_ptr<Cmd> Smt2CmdParser::parseDatatypeOrRecursiveCommand(Token tok)
{
  switch (tok)
  {
    case DECLARE_DATATYPE_TOK:
    case DECLARE_CODATATYPE_TOK:
    {
      d_state.ensureLogicSet();
      std::string name = d_tparser.parseSymbol(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::SORT);
      d_state.checkUserSortSymbol(name);
      std::vector<DatatypeDecl> decls = d_tparser.parseDatatypesDef(
          tok == DECLARE_CODATATYPE_TOK, {name}, {});
      return std::make_unique<DatatypeDeclarationCommand>(
          d_state.mkMutualDatatypeTypes(decls));
    }
    case DECLARE_DATATYPES_TOK:
    case DECLARE_CODATATYPES_TOK:
    {
      d_state.ensureLogicSet();
      d_lex.eatToken(LPAREN_TOK);
      std::vector<std::string> names;
      std::vector<size_t> arities;
      while (d_lex.eatTokenChoice(LPAREN_TOK, RPAREN_TOK))
      {
        names.push_back(d_tparser.parseSymbol(
            DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::SORT));
        d_state.checkUserSortSymbol(names.back());
        arities.push_back(d_tparser.parseIntegerNumeral());
        d_lex.eatToken(RPAREN_TOK);
      }
      if (names.empty())
      {
        d_lex.parseError("Empty list of datatypes");
      }
      d_lex.eatToken(LPAREN_TOK);
      std::vector<DatatypeDecl> decls = d_tparser.parseDatatypesDef(
          tok == DECLARE_CODATATYPES_TOK, names, arities);
      d_lex.eatToken(RPAREN_TOK);
      return std::make_unique<DatatypeDeclarationCommand>(
          d_state.mkMutualDatatypeTypes(decls));
    }
    case DEFINE_FUN_REC_TOK:
    {
      d_state.ensureLogicSet();
      // The definition scope holds the function's name while its body is
      // read, so that the body can call it.
      d_state.pushScope(false);
      StateScope definitionScope(d_state);
      std::string name = d_tparser.parseSymbol(DeclarationCheck::NO_CHECK,
                                               SymbolType::VARIABLE);
      d_state.checkUserSymbol(name);
      std::vector<std::pair<std::string, Sort>> sortedVars =
          d_tparser.parseSortedVarList();
      Sort range = d_tparser.parseSort();
      std::vector<Term> flattenVars;
      Term func =
          d_state.bindRecursiveFunction(name, sortedVars, range, flattenVars);
      std::vector<Term> formals;
      d_state.pushRecursiveFunctionScope(sortedVars, func, flattenVars,
                                         formals);
      StateScope parameterScope(d_state);
      Term body = d_tparser.parseTerm();
      parameterScope.close();
      if (!flattenVars.empty())
      {
        body = d_state.mkHoApply(body, flattenVars);
      }
      auto cmd = std::make_unique<DefineFunctionRecCommand>(func, formals, body);
      definitionScope.close();
      return cmd;
    }
    case DEFINE_FUNS_REC_TOK:
    {
      d_state.ensureLogicSet();
      d_state.pushScope(false);
      StateScope definitionScope(d_state);
      d_lex.eatToken(LPAREN_TOK);
      std::vector<Term> funcs;
      std::vector<std::vector<std::pair<std::string, Sort>>> sortedVarsList;
      std::vector<std::vector<Term>> flattenVarsList;
      // Every function is bound before any body is read, so that all the
      // bodies can call all the functions.
      while (d_lex.eatTokenChoice(LPAREN_TOK, RPAREN_TOK))
      {
        std::string name = d_tparser.parseSymbol(
            DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::VARIABLE);
        d_state.checkUserSymbol(name);
        sortedVarsList.push_back(d_tparser.parseSortedVarList());
        Sort range = d_tparser.parseSort();
        flattenVarsList.emplace_back();
        funcs.push_back(d_state.bindRecursiveFunction(
            name, sortedVarsList.back(), range, flattenVarsList.back()));
        d_lex.eatToken(RPAREN_TOK);
      }
      d_lex.eatToken(LPAREN_TOK);
      std::vector<Term> bodies;
      std::vector<std::vector<Term>> formalsList;
      for (size_t i = 0; i < funcs.size(); ++i)
      {
        std::vector<Term> formals;
        d_state.pushRecursiveFunctionScope(sortedVarsList[i], funcs[i],
                                           flattenVarsList[i], formals);
        StateScope parameterScope(d_state);
        Term body = d_tparser.parseTerm();
        parameterScope.close();
        // As for define-fun-rec: the formals end with the variables of a
        // flattened function-sorted range, so the body is applied to them.
        if (!flattenVarsList[i].empty())
        {
          body = d_state.mkHoApply(body, flattenVarsList[i]);
        }
        bodies.push_back(body);
        formalsList.push_back(formals);
      }
      d_lex.eatToken(RPAREN_TOK);
      auto cmd = std::make_unique<DefineFunctionRecCommand>(funcs, formalsList,
                                                            bodies);
      definitionScope.close();
      return cmd;
    }
    default: break;
  }
  d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 command");
}

/* Assertion and query commands ------------------------------------------ */

Term Smt2CmdParser::parseNamedFormula()
{
  d_state.resetLastNamedTerm();
  Term t = d_tparser.parseTerm();
  // Only a :named annotation at the top of the formula names an assertion;
  // one on a proper subterm leaves another term in the record.
  const std::pair<Term, std::string>& named = d_state.getLastNamedTerm();
  if (!named.first.isNull() && named.first == t)
  {
    d_state.getSymbolManager()->setExpressionName(t, named.second, true);
  }
  return t;
}

std::unique_ptr<Cmd> Smt2CmdParser::parseQueryCommand(Token tok)
{
  switch (tok)
  {
    case GET_PROOF_TOK:
    {
      // The keyword is read and checked before the logic check.
      modes::ProofComponent c = modes::ProofComponent::FULL;
      if (d_lex.peekToken() == KEYWORD)
      {
        c = d_state.parseProofComponent(d_tparser.parseKeyword());
      }
      d_state.ensureLogicSet();
      return std::make_unique<GetProofCommand>(c);
    }
    case GET_LEARNED_LITERALS_TOK:
    {
      modes::LearnedLitType t = modes::LearnedLitType::INPUT;
      if (d_lex.peekToken() == KEYWORD)
      {
        t = d_state.parseLearnedLitType(d_tparser.parseKeyword());
      }
      d_state.ensureLogicSet();
      return std::make_unique<GetLearnedLiteralsCommand>(t);
    }
    case BLOCK_MODEL_TOK:
    {
      std::string key = d_tparser.parseKeyword();
      d_state.ensureLogicSet();
      return std::make_unique<BlockModelCommand>(
          d_state.parseBlockModelsMode(key));
    }
    default: break;
  }
  d_state.ensureLogicSet();
  switch (tok)
  {
    case ASSERT_TOK:
      return std::make_unique<AssertCommand>(parseNamedFormula());
    case CHECK_SAT_TOK:
      if (d_state.isSygusInput())
      {
        d_lex.parseError("Sygus does not support check-sat command.");
      }
      return std::make_unique<CheckSatCommand>();
    case CHECK_SAT_ASSUMING_TOK:
      return std::make_unique<CheckSatAssumingCommand>(
          d_tparser.parseTermList());
    case GET_VALUE_TOK:
    {
      // In this scope the values of uninterpreted sorts can be named.
      d_state.pushGetValueScope();
      StateScope scope(d_state);
      std::vector<Term> terms = d_tparser.parseTermList();
      if (terms.empty())
      {
        d_lex.parseError("Expected non-empty list of terms for get-value");
      }
      auto cmd = std::make_unique<GetValueCommand>(terms);
      scope.close();
      return cmd;
    }
    case GET_MODEL_TOK: return std::make_unique<GetModelCommand>();
    case GET_ASSIGNMENT_TOK: return std::make_unique<GetAssignmentCommand>();
    case GET_ASSERTIONS_TOK: return std::make_unique<GetAssertionsCommand>();
    case GET_UNSAT_CORE_TOK: return std::make_unique<GetUnsatCoreCommand>();
    case GET_UNSAT_CORE_LEMMAS_TOK:
      return std::make_unique<GetUnsatCoreLemmasCommand>();
    case GET_UNSAT_ASSUMPTIONS_TOK:
      return std::make_unique<GetUnsatAssumptionsCommand>();
    case GET_DIFFICULTY_TOK: return std::make_unique<GetDifficultyCommand>();
    case GET_TIMEOUT_CORE_TOK:
      return std::make_unique<GetTimeoutCoreCommand>();
    case GET_TIMEOUT_CORE_ASSUMING_TOK:
    {
      d_lex.eatToken(LPAREN_TOK);
      std::vector<Term> assumptions;
      while (d_lex.peekToken() != RPAREN_TOK)
      {
        assumptions.push_back(parseNamedFormula());
      }
      if (assumptions.empty())
      {
        d_lex.parseError(
            "Expected non-empty list of assumptions for "
            "get-timeout-core-assuming");
      }
      d_lex.nextToken();
      return std::make_unique<GetTimeoutCoreCommand>(assumptions);
    }
    case BLOCK_MODEL_VALUES_TOK:
      return std::make_unique<BlockModelValuesCommand>(
          d_tparser.parseTermList());
    case SIMPLIFY_TOK:
      return std::make_unique<SimplifyCommand>(d_tparser.parseTerm());
    case GET_QE_TOK:
    case GET_QE_DISJUNCT_TOK:
      return std::make_unique<GetQuantifierEliminationCommand>(
          d_tparser.parseTerm(), tok == GET_QE_TOK);
    case GET_ABDUCT_TOK:
    case GET_INTERPOL_TOK:
    {
      // The answer is defined under this name, so it must be new.
      std::string name = d_tparser.parseSymbol(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::VARIABLE);
      Term conj = d_tparser.parseTerm();
      Grammar* g = d_tparser.parseGrammarOrNull({}, name);
      if (tok == GET_ABDUCT_TOK)
      {
        return std::make_unique<GetAbductCommand>(name, conj, g);
      }
      return std::make_unique<GetInterpolantCommand>(name, conj, g);
    }
    case GET_ABDUCT_NEXT_TOK: return std::make_unique<GetAbductNextCommand>();
    case GET_INTERPOL_NEXT_TOK:
      return std::make_unique<GetInterpolantNextCommand>();
    default: break;
  }
  d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 command");
}

/* Synthesis commands ---------------------------------------------------- */

std::unique_ptr<Cmd> Smt2CmdParser::parseSynthesisCommand(Token tok)
{
  switch (tok)
  {
    case SET_FEATURE_TOK:
    {
      // Read and otherwise ignored; no logic check.
      std::string key = d_tparser.parseKeyword();
      d_tparser.parseSymbolicExpr();
      if (key != "grammars" && key != "fwd-decls")
      {
        d_state.warning("SyGuS feature " + key + " not currently supported");
      }
      return std::make_unique<EmptyCommand>();
    }
    case INV_CONSTRAINT_TOK:
    {
      // The names are read in full before the logic check; the state
      // checks their number.
      std::vector<std::string> names;
      while (d_lex.peekToken() != RPAREN_TOK)
      {
        names.push_back(d_tparser.parseSymbol(DeclarationCheck::NO_CHECK,
                                              SymbolType::VARIABLE));
      }
      d_state.ensureLogicSet();
      return d_state.mkInvConstraint(names);
    }
    default: break;
  }
  d_state.ensureLogicSet();
  switch (tok)
  {
    case SYNTH_FUN_TOK:
    case SYNTH_INV_TOK:
    {
      std::string name = d_tparser.parseSymbol(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::VARIABLE);
      std::vector<std::pair<std::string, Sort>> sortedVars =
          d_tparser.parseSortedVarList();
      Sort range =
          tok == SYNTH_INV_TOK
              ? d_state.getSolver()->getTermManager().getBooleanSort()
              : d_tparser.parseSort();
      // The parameters are fresh variables, visible to the grammar only.
      d_state.pushScope(false);
      StateScope scope(d_state);
      std::vector<Term> vars = d_state.bindBoundVars(sortedVars, true);
      Grammar* g = d_tparser.parseGrammarOrNull(vars, name);
      scope.close();
      return std::make_unique<SynthFunCommand>(name, vars, range, g);
    }
    case DECLARE_VAR_TOK:
    {
      std::string name = d_tparser.parseSymbol(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::VARIABLE);
      d_state.checkUserSymbol(name);
      Sort sort = d_tparser.parseSort();
      return std::make_unique<DeclareSygusVarCommand>(name, sort);
    }
    case CONSTRAINT_TOK:
    case ASSUME_TOK:
      return std::make_unique<SygusConstraintCommand>(d_tparser.parseTerm(),
                                                      tok == ASSUME_TOK);
    case CHECK_SYNTH_TOK:
    case CHECK_SYNTH_NEXT_TOK:
      return std::make_unique<CheckSynthCommand>(tok == CHECK_SYNTH_NEXT_TOK);
    case FIND_SYNTH_TOK:
    {
      modes::FindSynthTarget target =
          d_state.parseFindSynthTarget(d_tparser.parseKeyword());
      Grammar* g = d_tparser.parseGrammarOrNull({}, "");
      return std::make_unique<FindSynthCommand>(target, g);
    }
    case FIND_SYNTH_NEXT_TOK: return std::make_unique<FindSynthNextCommand>();
    default: break;
  }
  d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 command");
}

}  // namespace quzo::parser
