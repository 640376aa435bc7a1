/* The SMT-LIB and SyGuS parser front. */
#include "parser/smt2_parser.h"

#include "parser/cmd.h"

namespace quzo::parser
{

Smt2Parser::Smt2Parser(Solver* solver,
                       SymManager* sm,
                       ParsingMode mode,
                       bool isSygus)
    : Parser(solver, sm),
      d_lex(mode == ParsingMode::STRICT, isSygus),
      d_state(this, solver, sm, mode, isSygus),
      d_termParser(d_lex, d_state),
      d_cmdParser(d_lex, d_state, d_termParser)
{
  d_lexer = &d_lex;
}

Smt2Parser::~Smt2Parser() = default;

void Smt2Parser::setLogic(const std::string& name) { d_state.setLogic(name); }

std::unique_ptr<Cmd> Smt2Parser::parseNextCommand()
{
  return d_cmdParser.parseNextCommand();
}

Term Smt2Parser::parseNextTerm()
{
  if (d_lex.peekToken() == EOF_TOK)
  {
    return Term();
  }
  d_state.ensureLogicSet();
  return d_termParser.parseTerm();
}

}  // namespace quzo::parser
