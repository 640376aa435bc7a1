/*
 * The SyGuS grammar reader of the term parser: a predeclaration of the
 * non-terminal symbols with their sorts, then one grouped rule listing per
 * non-terminal, in the same order:
 *   ((N1 S1) ... (Nk Sk)) ((N1 S1 (g ...)) ... (Nk Sk (g ...)))
 * where each g is a term over the non-terminals and the function's bound
 * variables, or (Constant S) or (Variable S).
 */
#include <sstream>

#include "interface/quzo_grammar.h"
#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"
#include "parser/smt2_term_parser.h"

namespace quzo::parser
{

Grammar* Smt2TermParser::parseGrammar(const std::vector<Term>& boundVars,
                                      const std::string&)
{
  std::vector<std::pair<std::string, Sort>> decls = parseSortedVarList();
  // The non-terminals are bound only while the grammar is read.
  d_state.pushScope(false);
  struct ScopeCloser
  {
    Smt2State& d_state;
    bool d_open = true;
    ~ScopeCloser()
    {
      if (d_open)
      {
        try
        {
          d_state.popScope();
        }
        catch (...)
        {
        }
      }
    }
  } closer{d_state};
  std::vector<Term> ntSyms;
  for (const auto& [name, sort] : decls)
  {
    d_state.checkDeclarationWithHint(name, DeclarationCheck::MUST_BE_UNDECLARED,
                                     SymbolType::SORT);
    ntSyms.push_back(d_state.bindBoundVar(name, sort, true));
  }
  Grammar* g = d_state.makeOwnedGrammar(boundVars, ntSyms);
  d_lex.eatToken(LPAREN_TOK);
  for (size_t i = 0; i < decls.size(); ++i)
  {
    d_lex.eatToken(LPAREN_TOK);
    std::string name = parseSymbol(DeclarationCheck::MUST_BE_DECLARED,
                                   SymbolType::VARIABLE);
    Sort sort = parseSort();
    if (name != decls[i].first)
    {
      d_state.parseError("Grouped rule listing " + name
                         + " does not match the name (in order) from the "
                           "predeclaration ("
                         + decls[i].first + ").\n");
    }
    if (sort != decls[i].second)
    {
      std::stringstream ss;
      ss << "Type for grouped rule listing " << name
         << " does not match the type (in order) from the predeclaration ("
         << decls[i].second << ").\n";
      d_state.parseError(ss.str());
    }
    d_lex.eatToken(LPAREN_TOK);
    for (Token t = d_lex.nextToken(); t != RPAREN_TOK; t = d_lex.nextToken())
    {
      if (t == LPAREN_TOK)
      {
        Token u = d_lex.nextToken();
        if (u == SYMBOL)
        {
          std::string head = d_lex.tokenStr();
          if (head == "Constant" || head == "Variable")
          {
            // The sort of the form is read but not compared with anything.
            parseSort();
            if (head == "Constant")
            {
              g->addAnyConstant(ntSyms[i]);
            }
            else
            {
              g->addAnyVariable(ntSyms[i]);
            }
            d_lex.eatToken(RPAREN_TOK);
            continue;
          }
        }
        // Any other application: read both tokens again, as a term.
        d_lex.reinsertToken(u);
      }
      d_lex.reinsertToken(t);
      g->addRule(ntSyms[i], parseTerm());
    }
    d_lex.eatToken(RPAREN_TOK);
  }
  d_lex.eatToken(RPAREN_TOK);
  closer.d_open = false;
  d_state.popScope();
  return g;
}

Grammar* Smt2TermParser::parseGrammarOrNull(const std::vector<Term>& boundVars,
                                            const std::string& fun)
{
  if (d_lex.peekToken() != LPAREN_TOK)
  {
    return nullptr;
  }
  return parseGrammar(boundVars, fun);
}

}  // namespace quzo::parser
