/*
 * The SMT-LIB term, sort and s-expression reader.
 */
#include "parser/smt2_term_parser.h"

#include <sstream>

#include "interface/quzo_datatype.h"
#include "interface/quzo_solver.h"
#include "interface/quzo_term_manager.h"
#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"

namespace quzo::parser
{

namespace
{

/** What an open frame of the term loop is waiting for. */
enum class ParseCtx
{
  /** An application: each finished term is its next argument. */
  NEXT_ARG,
  /** A binder: the variable list is its first argument; its scope closes at
     ")". */
  CLOSURE_NEXT_ARG,
  /** A let, reading its bindings. */
  LET_NEXT_BIND,
  /** A let, reading its body. */
  LET_BODY,
  /** A match, reading the matched term. */
  MATCH_HEAD,
  /** A match, reading its cases. */
  MATCH_NEXT_CASE,
  /** An annotation (! ...), reading the annotated term. */
  TERM_ANNOTATE_BODY,
  /** An annotation, reading its attributes. */
  TERM_ANNOTATE_NEXT_ATTR,
};

/** An open frame: its context, its operator and its arguments so far. */
struct Frame
{
  Frame(ParseCtx ctx, ParseOp op, std::vector<Term> args = {})
      : d_ctx(ctx), d_op(std::move(op)), d_args(std::move(args))
  {
  }
  ParseCtx d_ctx;
  ParseOp d_op;
  std::vector<Term> d_args;
};

/** The kinds of the attributes whose value is a list of terms. */
Kind listAttributeKind(const std::string& key)
{
  if (key == ":pattern") return Kind::INST_PATTERN;
  if (key == ":pool") return Kind::INST_POOL;
  if (key == ":inst-add-to-pool") return Kind::INST_ADD_TO_POOL;
  if (key == ":skolem-add-to-pool") return Kind::SKOLEM_ADD_TO_POOL;
  return Kind::NULL_TERM;
}

}  // namespace

Smt2TermParser::Smt2TermParser(Smt2Lexer& lex, Smt2State& state)
    : d_lex(lex), d_state(state)
{
}

Smt2TermParser::~Smt2TermParser() {}

Term Smt2TermParser::parseTerm()
{
  TermManager& tm = d_state.getSolver()->getTermManager();
  std::vector<Frame> stack;
  // The bindings of the open lets, innermost last.
  std::vector<std::vector<std::pair<std::string, Term>>> letBinders;
  Term ret;
  // The top frame must act before the next token although ret is null.
  bool needsUpdateCtx = false;
  do
  {
    Token tok = d_lex.nextToken();
    switch (tok)
    {
      case INTEGER_LITERAL:
        ret = d_state.mkNumeral(d_lex.tokenStr());
        break;
      case DECIMAL_LITERAL:
      case RATIONAL_LITERAL:
        ret = tm.mkReal(d_lex.tokenStr());
        break;
      case HEX_LITERAL:
      {
        const std::string v = d_lex.tokenStr() + 2;
        ret = tm.mkBitVector(static_cast<uint32_t>(v.size() * 4), v, 16);
        break;
      }
      case BINARY_LITERAL:
      {
        const std::string v = d_lex.tokenStr() + 2;
        ret = tm.mkBitVector(static_cast<uint32_t>(v.size()), v, 2);
        break;
      }
      case FIELD_LITERAL:
      {
        const std::string text = d_lex.tokenStr() + 2;
        const size_t m = text.find('m');
        const Sort ff = tm.mkFiniteFieldSort(text.substr(m + 1), 10);
        ret = tm.mkFiniteFieldElem(text.substr(0, m), ff, 10);
        break;
      }
      case STRING_LITERAL:
      {
        std::string s = d_lex.tokenStr();
        unescapeString(s);
        ret = tm.mkString(s, true);
        break;
      }
      case SYMBOL:
      case QUOTED_SYMBOL:
      {
        // An overloaded name stands for nothing without a sort ascription:
        // it is refused here instead of leaving the term incomplete.
        ret =
            d_state.getExpressionForNameAndType(tokenStrToSymbol(tok), Sort());
        break;
      }
      case LPAREN_TOK:
      {
        tok = d_lex.nextToken();
        switch (tok)
        {
          case AS_TOK:
          {
            ParseOp op = parseQualifiedIdentifier(false);
            ret = op.d_expr;
            if (ret.isNull() || op.d_kind == Kind::INTERNAL_KIND)
            {
              d_lex.parseError("Unexpected qualified identifier");
            }
            break;
          }
          case INDEX_TOK:
          {
            ParseOp op = parseIndexedIdentifier(false);
            ret = op.d_expr;
            if (ret.isNull())
            {
              d_lex.parseError("Unexpected indexed symbol");
            }
            break;
          }
          case LPAREN_TOK:
          {
            tok = d_lex.nextToken();
            ParseOp op;
            if (tok == AS_TOK)
            {
              op = parseQualifiedIdentifier(true);
            }
            else if (tok == INDEX_TOK)
            {
              op = parseIndexedIdentifier(true);
            }
            else
            {
              d_lex.unexpectedTokenError(
                  tok, "Expected SMT-LIBv2 qualified indentifier");
            }
            stack.emplace_back(ParseCtx::NEXT_ARG, std::move(op));
            break;
          }
          case SYMBOL:
          case QUOTED_SYMBOL:
          {
            ParseOp op;
            op.d_name = tokenStrToSymbol(tok);
            if (d_state.isBinder(op.d_name))
            {
              d_state.pushScope();
              const std::vector<std::pair<std::string, Sort>> sortedVars =
                  parseSortedVarList();
              if (sortedVars.empty())
              {
                d_lex.parseError("Expected non-empty sorted variable list");
              }
              const std::vector<Term> vars = d_state.bindBoundVarsCtx(
                  sortedVars, letBinders, d_state.freshBindersEnabled());
              stack.emplace_back(
                  ParseCtx::CLOSURE_NEXT_ARG, std::move(op),
                  std::vector<Term>{tm.mkTerm(Kind::VARIABLE_LIST, vars)});
            }
            else
            {
              stack.emplace_back(ParseCtx::NEXT_ARG, std::move(op));
            }
            break;
          }
          case ATTRIBUTE_TOK:
            stack.emplace_back(ParseCtx::TERM_ANNOTATE_BODY, ParseOp());
            break;
          case LET_TOK:
            stack.emplace_back(ParseCtx::LET_NEXT_BIND, ParseOp());
            letBinders.emplace_back();
            needsUpdateCtx = true;
            break;
          case MATCH_TOK:
            stack.emplace_back(ParseCtx::MATCH_HEAD, ParseOp());
            break;
          case UNTERMINATED_QUOTED_SYMBOL:
            d_lex.parseError("Expected SMT-LIBv2 operator", true);
          default:
            d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 operator");
        }
        break;
      }
      case RPAREN_TOK:
      {
        if (stack.empty() || (stack.back().d_ctx != ParseCtx::NEXT_ARG &&
                              stack.back().d_ctx != ParseCtx::CLOSURE_NEXT_ARG))
        {
          d_lex.unexpectedTokenError(
              RPAREN_TOK, "Mismatched parentheses in SMT-LIBv2 term");
        }
        Frame& top = stack.back();
        ret = d_state.applyParseOp(top.d_op, top.d_args);
        if (top.d_ctx == ParseCtx::CLOSURE_NEXT_ARG)
        {
          d_state.popScope();
        }
        stack.pop_back();
        break;
      }
      case UNTERMINATED_QUOTED_SYMBOL:
        d_lex.parseError("Expected SMT-LIBv2 term", true);
      default:
        d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 term");
    }

    // Hand the finished term to the open frames, which may act at once.
    while (!stack.empty())
    {
      if (!ret.isNull())
      {
        needsUpdateCtx = true;
      }
      if (!needsUpdateCtx)
      {
        break;
      }
      Frame& top = stack.back();
      switch (top.d_ctx)
      {
        case ParseCtx::NEXT_ARG:
        case ParseCtx::CLOSURE_NEXT_ARG:
          top.d_args.push_back(ret);
          ret = Term();
          needsUpdateCtx = false;
          break;
        case ParseCtx::LET_NEXT_BIND:
          if (ret.isNull())
          {
            // The let was just opened: the list of bindings starts.
            d_lex.eatToken(LPAREN_TOK);
          }
          else
          {
            letBinders.back().emplace_back(top.d_op.d_name, ret);
            ret = Term();
            d_lex.eatToken(RPAREN_TOK);
          }
          if (d_lex.eatTokenChoice(LPAREN_TOK, RPAREN_TOK))
          {
            top.d_op.d_name = parseSymbol();
          }
          else
          {
            // All terms are read before any name is defined (parallel let).
            top.d_ctx = ParseCtx::LET_BODY;
            d_state.pushScope();
            for (const auto& [name, term] : letBinders.back())
            {
              d_state.defineVar(name, term);
            }
          }
          needsUpdateCtx = false;
          break;
        case ParseCtx::LET_BODY:
          d_lex.eatToken(RPAREN_TOK);
          stack.pop_back();
          d_state.popScope();
          letBinders.pop_back();
          needsUpdateCtx = false;
          break;
        case ParseCtx::MATCH_HEAD:
        {
          top.d_args.push_back(ret);
          const Sort headSort = ret.getSort();
          if (!headSort.isDatatype())
          {
            d_lex.parseError("Cannot match on non-datatype term.");
          }
          top.d_op.d_kind = Kind::INTERNAL_KIND;
          top.d_op.d_expr = tm.mkConst(headSort);
          ret = Term();
          top.d_ctx = ParseCtx::MATCH_NEXT_CASE;
          break;
        }
        case ParseCtx::MATCH_NEXT_CASE:
          if (ret.isNull())
          {
            d_lex.eatToken(LPAREN_TOK);
          }
          else
          {
            top.d_args.push_back(ret);
            ret = Term();
            d_state.popScope();
          }
          if (!d_lex.eatTokenChoice(LPAREN_TOK, RPAREN_TOK))
          {
            // The ")" of the match comes next and applies it.
            top.d_op.d_kind = Kind::MATCH;
            top.d_op.d_expr = Term();
            top.d_ctx = ParseCtx::NEXT_ARG;
          }
          else
          {
            const Sort headSort = top.d_op.d_expr.getSort();
            d_state.pushScope();
            std::vector<Term> boundVars;
            const Term pattern = parseMatchCasePattern(headSort, boundVars);
            if (boundVars.empty())
            {
              stack.emplace_back(ParseCtx::NEXT_ARG, ParseOp(Kind::MATCH_CASE),
                                 std::vector<Term>{pattern});
            }
            else
            {
              stack.emplace_back(
                  ParseCtx::NEXT_ARG, ParseOp(Kind::MATCH_BIND_CASE),
                  std::vector<Term>{tm.mkTerm(Kind::VARIABLE_LIST, boundVars),
                                    pattern});
            }
          }
          needsUpdateCtx = false;
          break;
        case ParseCtx::TERM_ANNOTATE_BODY:
        {
          top.d_op.d_expr = ret;
          ret = Term();
          top.d_ctx = ParseCtx::TERM_ANNOTATE_NEXT_ATTR;
          const Token next = d_lex.nextToken();
          d_lex.reinsertToken(next);
          if (next == RPAREN_TOK)
          {
            d_lex.parseError(
                "Expecting at least one attribute for term annotation.");
          }
          break;
        }
        case ParseCtx::TERM_ANNOTATE_NEXT_ATTR:
        {
          if (!ret.isNull())
          {
            if (top.d_op.d_kind != Kind::NULL_TERM)
            {
              ret = tm.mkTerm(top.d_op.d_kind, {ret});
              top.d_op.d_kind = Kind::NULL_TERM;
            }
            top.d_args.push_back(ret);
            ret = Term();
          }
          if (d_lex.eatTokenChoice(KEYWORD, RPAREN_TOK))
          {
            const std::string key = d_lex.tokenStr();
            const Kind listKind = listAttributeKind(key);
            if (listKind != Kind::NULL_TERM)
            {
              d_lex.eatToken(LPAREN_TOK);
              stack.emplace_back(ParseCtx::NEXT_ARG, ParseOp(listKind));
              needsUpdateCtx = false;
            }
            else if (key == ":no-pattern")
            {
              top.d_op.d_kind = Kind::INST_NO_PATTERN;
              needsUpdateCtx = false;
            }
            else if (key == ":named")
            {
              const std::string name = parseSymbol(
                  DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::VARIABLE);
              d_state.nameTerm(top.d_op.d_expr, name);
            }
            else if (key == ":qid" || key == ":quant-inst-max-level")
            {
              Term value;
              if (key == ":qid")
              {
                const std::string name = parseSymbol(
                    DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::VARIABLE);
                value = tm.mkConst(tm.getBooleanSort(), name);
              }
              else
              {
                d_lex.eatToken(INTEGER_LITERAL);
                value = tm.mkInteger(d_lex.tokenStr());
              }
              top.d_args.push_back(
                  tm.mkTerm(Kind::INST_ATTRIBUTE,
                            {tm.mkString(key.substr(1), false), value}));
            }
            else
            {
              d_state.attributeNotSupported(key);
              const Token next = d_lex.nextToken();
              d_lex.reinsertToken(next);
              if (next != KEYWORD && next != RPAREN_TOK)
              {
                parseSymbolicExpr();
              }
            }
          }
          else
          {
            ret = top.d_op.d_expr;
            Term patterns;
            if (!top.d_args.empty())
            {
              patterns = tm.mkTerm(Kind::INST_PATTERN_LIST, top.d_args);
            }
            stack.pop_back();
            if (!patterns.isNull())
            {
              // Patterns go to the quantifier whose body this is.
              if (stack.empty() ||
                  stack.back().d_ctx != ParseCtx::CLOSURE_NEXT_ARG ||
                  stack.back().d_args.size() != 1)
              {
                d_lex.parseError(
                    "Patterns and quantifier attributes should be applied to "
                    "quantified formula bodies only.");
              }
              stack.back().d_args.push_back(ret);
              stack.back().d_args.push_back(patterns);
              ret = Term();
              needsUpdateCtx = false;
            }
          }
          break;
        }
      }
    }
  } while (!stack.empty());
  return ret;
}

template <class T, class F>
std::vector<T> Smt2TermParser::parseList(F parseElement)
{
  d_lex.eatToken(LPAREN_TOK);
  std::vector<T> elements;
  for (Token tok = d_lex.nextToken(); tok != RPAREN_TOK;
       tok = d_lex.nextToken())
  {
    d_lex.reinsertToken(tok);
    elements.push_back(parseElement());
  }
  return elements;
}

std::vector<Term> Smt2TermParser::parseTermList()
{
  return parseList<Term>([this] { return parseTerm(); });
}

Term Smt2TermParser::parseSymbolicExpr()
{
  TermManager& tm = d_state.getSolver()->getTermManager();
  const Sort boolSort = tm.getBooleanSort();
  std::vector<std::vector<Term>> stack;
  for (;;)
  {
    Term ret;
    const Token tok = d_lex.nextToken();
    switch (tok)
    {
      case LPAREN_TOK:
        stack.emplace_back();
        break;
      case RPAREN_TOK:
        if (stack.empty())
        {
          d_lex.unexpectedTokenError(
              RPAREN_TOK, "Mismatched parentheses in SMT-LIBv2 s-expression");
        }
        // The term manager makes no s-expression of no elements: the empty
        // list is an atom whose text is "()", which renders the same.
        ret = stack.back().empty() ? tm.mkVar(boolSort, "()")
                                   : tm.mkTerm(Kind::SEXPR, stack.back());
        stack.pop_back();
        break;
      case EOF_TOK:
        d_lex.parseError("Expected SMT-LIBv2 s-expression");
      default:
        ret = tm.mkVar(boolSort, d_lex.tokenStr());
        break;
    }
    if (!ret.isNull())
    {
      if (stack.empty())
      {
        return ret;
      }
      stack.back().push_back(ret);
    }
  }
}

Sort Smt2TermParser::parseSort()
{
  // The open sort applications: a name and the argument sorts so far.
  std::vector<std::pair<std::string, std::vector<Sort>>> stack;
  for (;;)
  {
    Sort ret;
    Token tok = d_lex.nextToken();
    switch (tok)
    {
      case LPAREN_TOK:
        tok = d_lex.nextToken();
        if (tok == INDEX_TOK)
        {
          const std::string name =
              parseSymbol(DeclarationCheck::NO_CHECK, SymbolType::SORT);
          const std::vector<std::string> numerals = parseNumeralList();
          d_lex.eatToken(RPAREN_TOK);
          ret = d_state.mkIndexedSort(name, numerals);
        }
        else if (tok == SYMBOL || tok == QUOTED_SYMBOL)
        {
          stack.emplace_back(tokenStrToSymbol(tok), std::vector<Sort>());
        }
        else
        {
          d_lex.unexpectedTokenError(tok,
                                     "Expected SMT-LIBv2 sort constructor");
        }
        break;
      case SYMBOL:
      case QUOTED_SYMBOL:
        ret = d_state.getSort(tokenStrToSymbol(tok));
        break;
      case RPAREN_TOK:
        if (stack.empty())
        {
          d_lex.unexpectedTokenError(
              RPAREN_TOK, "Mismatched parentheses in SMT-LIBv2 sort");
        }
        ret =
            d_state.getParametricSort(stack.back().first, stack.back().second);
        stack.pop_back();
        break;
      default:
        d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 sort");
    }
    if (!ret.isNull())
    {
      if (stack.empty())
      {
        return ret;
      }
      stack.back().second.push_back(ret);
    }
  }
}

std::vector<Sort> Smt2TermParser::parseSortList()
{
  return parseList<Sort>([this] { return parseSort(); });
}

std::vector<std::pair<std::string, Sort>> Smt2TermParser::parseSortedVarList()
{
  std::vector<std::pair<std::string, Sort>> varList;
  d_lex.eatToken(LPAREN_TOK);
  while (d_lex.eatTokenChoice(LPAREN_TOK, RPAREN_TOK))
  {
    std::string name = parseSymbol();
    Sort s = parseSort();
    varList.emplace_back(std::move(name), s);
    d_lex.eatToken(RPAREN_TOK);
  }
  return varList;
}

std::string Smt2TermParser::parseSymbol(DeclarationCheck check, SymbolType type)
{
  const Token tok = d_lex.nextToken();
  std::string id = tokenStrToSymbol(tok);
  if (!d_state.isAtNumeralSymbol(id))
  {
    d_state.checkDeclarationWithHint(id, check, type);
  }
  return id;
}

std::vector<std::string> Smt2TermParser::parseSymbolList(DeclarationCheck check,
                                                         SymbolType type)
{
  return parseList<std::string>([&] { return parseSymbol(check, type); });
}

std::string Smt2TermParser::parseKeyword()
{
  d_lex.eatToken(KEYWORD);
  return d_lex.tokenStr() + 1;
}

std::string Smt2TermParser::parseStr(bool unescape)
{
  d_lex.eatToken(STRING_LITERAL);
  std::string s = d_lex.tokenStr();
  if (unescape)
  {
    unescapeString(s);
  }
  return s;
}

uint32_t Smt2TermParser::parseIntegerNumeral()
{
  d_lex.eatToken(INTEGER_LITERAL);
  return tokenStrToUnsigned();
}

std::string Smt2TermParser::tokenStrToSymbol(Token tok)
{
  switch (tok)
  {
    case SYMBOL:
      return d_lex.tokenStr();
    case QUOTED_SYMBOL:
    {
      const std::string s = d_lex.tokenStr();
      return s.substr(1, s.size() - 2);
    }
    case UNTERMINATED_QUOTED_SYMBOL:
      d_lex.parseError("Expected SMT-LIBv2 symbol", true);
    default:
      d_lex.unexpectedTokenError(tok, "Expected SMT-LIBv2 symbol");
  }
}

uint32_t Smt2TermParser::tokenStrToUnsigned()
{
  const std::string text = d_lex.tokenStr();
  if (d_lex.isStrict() && text.size() > 1 && text[0] == '0')
  {
    d_lex.parseError("Numerals with leading zeroes are forbidden");
  }
  if (!text.empty() && text[0] == '-')
  {
    d_lex.parseError("Negative numerals are forbidden in indices");
  }
  return stringToUnsigned(text);
}

void Smt2TermParser::unescapeString(std::string& s)
{
  s = s.substr(1, s.size() - 2);
  std::string result;
  result.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i)
  {
    result.push_back(s[i]);
    if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"')
    {
      ++i;
    }
  }
  s = std::move(result);
}

std::vector<std::string> Smt2TermParser::parseNumeralList()
{
  std::vector<std::string> numerals;
  Token tok = d_lex.nextToken();
  while (tok == INTEGER_LITERAL)
  {
    // The checks of term indices: -5 (a numeral outside strict mode) is
    // no index of a sort either.
    tokenStrToUnsigned();
    numerals.emplace_back(d_lex.tokenStr());
    tok = d_lex.nextToken();
  }
  d_lex.reinsertToken(tok);
  return numerals;
}

ParseOp Smt2TermParser::parseIndexedIdentifier(bool isOperator)
{
  const std::string name = parseSymbol();
  std::vector<uint32_t> numerals;
  std::vector<std::string> symbols;
  for (Token tok = d_lex.nextToken(); tok != RPAREN_TOK;
       tok = d_lex.nextToken())
  {
    switch (tok)
    {
      case SYMBOL:
      case HEX_LITERAL:
        symbols.emplace_back(d_lex.tokenStr());
        break;
      case INTEGER_LITERAL:
        if (symbols.empty())
        {
          numerals.push_back(tokenStrToUnsigned());
        }
        else
        {
          symbols.emplace_back(d_lex.tokenStr());
        }
        break;
      case QUOTED_SYMBOL:
        symbols.push_back(tokenStrToSymbol(tok));
        break;
      default:
        d_lex.unexpectedTokenError(
            tok, "Expected index while parsing indexed identifier");
    }
  }
  if (numerals.empty() && symbols.empty())
  {
    d_lex.parseError("No indices provided for symbol " + name);
  }
  ParseOp p;
  if (numerals.empty())
  {
    if (isOperator)
    {
      const Kind k = d_state.indexedOperatorKind(name);
      if (k != Kind::APPLY_TESTER && k != Kind::APPLY_UPDATER &&
          k != Kind::NULLABLE_LIFT)
      {
        d_lex.parseError("Unexpected indexed symbol " + name);
      }
      if (symbols.size() != 1)
      {
        d_lex.parseError("Unexpected number of indices for " + name);
      }
      p.d_kind = k;
      p.d_name = symbols[0];
    }
    else
    {
      p.d_expr = d_state.mkIndexedSymbolLiteral(name, symbols);
    }
  }
  else if (isOperator)
  {
    // Symbols after the first numeral are dropped.
    p.d_kind = Kind::UNDEFINED_KIND;
    p.d_name = name;
    p.d_indices = std::move(numerals);
  }
  else
  {
    p.d_expr = d_state.mkIndexedLiteral(name, numerals);
  }
  return p;
}

ParseOp Smt2TermParser::parseQualifiedIdentifier(bool isOperator)
{
  ParseOp op;
  Token tok = d_lex.nextToken();
  switch (tok)
  {
    case LPAREN_TOK:
      tok = d_lex.nextToken();
      if (tok != INDEX_TOK)
      {
        d_lex.unexpectedTokenError(
            tok,
            "Expected (indexed) identifier while parsing qualified identifier");
      }
      op = parseIndexedIdentifier(isOperator);
      break;
    case SYMBOL:
    case QUOTED_SYMBOL:
      op.d_name = tokenStrToSymbol(tok);
      break;
    case UNTERMINATED_QUOTED_SYMBOL:
      d_lex.parseError("Expected identifier while parsing qualified identifier",
                       true);
    default:
      d_lex.unexpectedTokenError(
          tok, "Expected identifier while parsing qualified identifier");
  }
  const Sort s = parseSort();
  d_lex.eatToken(RPAREN_TOK);
  d_state.ascribeParseOp(op, s);
  return op;
}

Term Smt2TermParser::parseMatchCasePattern(Sort headSort,
                                           std::vector<Term>& boundVars)
{
  TermManager& tm = d_state.getSolver()->getTermManager();
  if (d_lex.eatTokenChoice(SYMBOL, LPAREN_TOK))
  {
    const std::string name = d_lex.tokenStr();
    if (d_state.isDeclared(name, SymbolType::VARIABLE))
    {
      // A constructor without arguments (an overloaded one is chosen by the
      // sort of the matched term).
      const Term f = d_state.getExpressionForNameAndType(name, headSort);
      if (!f.getSort().isDatatype())
      {
        d_lex.parseError(
            "Must apply constructors of arity greater than 0 to arguments in "
            "pattern.");
      }
      if (f.getKind() != Kind::APPLY_CONSTRUCTOR)
      {
        // A declared constant is no pattern: matching on it would be read
        // as matching on a constructor.
        d_lex.parseError("Expecting a constructor or a variable in pattern, "
                         "found the constant "
                         + name);
      }
      return f;
    }
    // A variable matches anything.
    const Term v =
        d_state.bindBoundVar(name, headSort, d_state.freshBindersEnabled());
    boundVars.push_back(v);
    return v;
  }
  const Datatype dt = headSort.getDatatype();
  const std::string name =
      parseSymbol(DeclarationCheck::MUST_BE_DECLARED, SymbolType::VARIABLE);
  const DatatypeConstructor dc = dt.getConstructor(name);
  const Term f =
      dt.isParametric() ? dc.getInstantiatedTerm(headSort) : dc.getTerm();
  const std::vector<Sort> argSorts =
      f.getSort().getDatatypeConstructorDomainSorts();
  std::vector<Term> args{f};
  while (d_lex.eatTokenChoice(SYMBOL, RPAREN_TOK))
  {
    if (boundVars.size() >= argSorts.size())
    {
      d_state.parseError("Too many arguments for pattern.");
    }
    const Term v =
        d_state.bindBoundVar(d_lex.tokenStr(), argSorts[boundVars.size()],
                             d_state.freshBindersEnabled());
    boundVars.push_back(v);
    args.push_back(v);
  }
  return tm.mkTerm(Kind::APPLY_CONSTRUCTOR, args);
}

std::vector<DatatypeDecl> Smt2TermParser::parseDatatypesDef(
    bool isCo, const std::vector<std::string>& dnames,
    const std::vector<size_t>& arities)
{
  TermManager& tm = d_state.getSolver()->getTermManager();
  std::vector<DatatypeDecl> dts;
  // The names of the block are bound first, so that the fields of every
  // constructor can refer to every datatype of the block.
  d_state.pushScope();
  for (size_t i = 0; i < dnames.size() && i < arities.size(); ++i)
  {
    d_state.mkUnresolvedType(dnames[i], arities[i]);
  }
  Token tok = d_lex.nextToken();
  while (tok == LPAREN_TOK)
  {
    const size_t i = dts.size();
    if (i >= dnames.size())
    {
      d_lex.parseError("Too many datatypes defined in this block.");
    }
    tok = d_lex.nextToken();
    bool pushedScope = false;
    std::vector<Sort> params;
    if (tok == PAR_TOK)
    {
      pushedScope = true;
      d_state.pushScope();
      const std::vector<std::string> symParams = parseSymbolList(
          DeclarationCheck::MUST_BE_UNDECLARED, SymbolType::SORT);
      if (symParams.empty())
      {
        d_lex.parseError("Expected non-empty parameter list");
      }
      for (const std::string& sp : symParams)
      {
        params.push_back(d_state.mkSort(sp));
      }
    }
    else
    {
      // The token and its "(" are read again as the constructor list.
      d_lex.reinsertToken(tok);
      d_lex.reinsertToken(LPAREN_TOK);
    }
    dts.push_back(params.empty() ? tm.mkDatatypeDecl(dnames[i], isCo)
                                 : tm.mkDatatypeDecl(dnames[i], params, isCo));
    if (i >= arities.size())
    {
      d_state.mkUnresolvedType(dnames[i], params.size());
    }
    else if (arities[i] != params.size())
    {
      d_lex.parseError("Wrong number of parameters for datatype.");
    }
    parseConstructorDefinitionList(dts.back());
    if (pushedScope)
    {
      d_lex.eatToken(RPAREN_TOK);
      d_state.popScope();
    }
    tok = d_lex.nextToken();
  }
  if (dts.size() != dnames.size())
  {
    d_lex.unexpectedTokenError(tok, "Wrong number of datatypes provided.");
  }
  d_lex.reinsertToken(tok);
  d_state.popScope();
  return dts;
}

void Smt2TermParser::parseConstructorDefinitionList(DatatypeDecl& type)
{
  TermManager& tm = d_state.getSolver()->getTermManager();
  d_lex.eatToken(LPAREN_TOK);
  while (d_lex.eatTokenChoice(LPAREN_TOK, RPAREN_TOK))
  {
    const std::string name = parseSymbol();
    DatatypeConstructorDecl ctor = tm.mkDatatypeConstructorDecl(name);
    while (d_lex.eatTokenChoice(LPAREN_TOK, RPAREN_TOK))
    {
      const std::string selName = parseSymbol();
      const Sort s = parseSort();
      ctor.addSelector(selName, s);
      d_lex.eatToken(RPAREN_TOK);
    }
    type.addConstructor(ctor);
  }
}

}  // namespace quzo::parser
