/*
 * Speed of the parser on generated SMT-LIB text: the lexer on a script of
 * declarations and assertions, from a string input read in blocks and from a
 * stream input read character by character (the interactive mode); and the
 * term parser building the terms of the assertions. Bytes per second are
 * reported.
 */
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "interface/quzo_solver.h"
#include "interface/quzo_term_manager.h"
#include "parser/input.h"
#include "parser/parser_exception.h"
#include "parser/smt2_lexer.h"
#include "parser/smt2_state.h"
#include "parser/smt2_term_parser.h"
#include "parser/sym_manager.h"

namespace quzo::parser
{
namespace
{

/** A QF_UF-like script of about `n` assertions. */
std::string script(int64_t n)
{
  std::string text = "(set-logic QF_UF)\n(declare-sort U 0)\n";
  for (int64_t i = 0; i < 100; ++i)
  {
    text += "(declare-fun c" + std::to_string(i) + " () U)\n";
  }
  text += "(declare-fun f (U U) U) ; a comment\n";
  for (int64_t i = 0; i < n; ++i)
  {
    const std::string a = "c" + std::to_string(i % 100);
    const std::string b = "c" + std::to_string((i * 7) % 100);
    text += "(assert (or (= (f " + a + " " + b + ") " + b + ") (not (= |" + a +
            "| " + b + "))))\n";
  }
  return text + "(check-sat)\n";
}

/** Scans the whole input and returns the number of tokens. */
size_t scanAll(Input* input)
{
  Smt2Lexer lexer(false, false);
  lexer.initialize(input, "bench");
  size_t n = 0;
  while (lexer.nextToken() != EOF_TOK) ++n;
  return n;
}

void BM_LexerStringInput(benchmark::State& state)
{
  const std::string text = script(state.range(0));
  for (auto _ : state)
  {
    auto input = Input::mkStringInput(text);
    benchmark::DoNotOptimize(scanAll(input.get()));
  }
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_LexerStringInput)->Arg(10000);

void BM_LexerInteractiveStream(benchmark::State& state)
{
  const std::string text = script(state.range(0));
  for (auto _ : state)
  {
    std::istringstream is(text);
    auto input = Input::mkStreamInput(is);
    benchmark::DoNotOptimize(scanAll(input.get()));
  }
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_LexerInteractiveStream)->Arg(10000);

/** Raises parse errors at the lexer's position. */
class BenchCallback : public ParserStateCallback
{
 public:
  explicit BenchCallback(Lexer& lex) : d_lex(lex) {}
  void warning(const std::string&) override {}
  [[noreturn]] void parseError(const std::string& msg) override
  {
    d_lex.parseError(msg);
  }
  [[noreturn]] void unexpectedEOF(const std::string& msg) override
  {
    d_lex.parseError(msg, true);
  }

 private:
  Lexer& d_lex;
};

/**
 * The terms of `n` assertions over declared constants and a binary function,
 * parsed one after the other (all but the first are found in the term
 * manager's pool, as in a real script that repeats shapes).
 */
void BM_TermParserAssertions(benchmark::State& state)
{
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i)
  {
    const std::string a = "c" + std::to_string(i % 100);
    const std::string b = "c" + std::to_string((i * 7) % 100);
    text += "(or (= (f " + a + " " + b + ") " + b + ") (not (= " + a + " " + b
            + ")) (let ((x (f " + b + " " + a + "))) (= x (f x x))))\n";
  }
  TermManager tm;
  Solver solver(tm);
  SymManager sm(tm);
  Smt2Lexer lex(false, false);
  BenchCallback cb(lex);
  Smt2State st(&cb, &solver, &sm, ParsingMode::DEFAULT, false);
  Smt2TermParser tp(lex, st);
  st.setLogic("QF_UF");
  const Sort u = tm.mkUninterpretedSort("U");
  for (int i = 0; i < 100; ++i) st.bindVar("c" + std::to_string(i), u);
  st.bindVar("f", tm.mkFunctionSort({u, u}, u));
  for (auto _ : state)
  {
    auto input = Input::mkStringInput(text);
    lex.initialize(input.get(), "bench");
    for (int64_t i = 0; i < state.range(0); ++i)
    {
      benchmark::DoNotOptimize(tp.parseTerm());
    }
  }
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_TermParserAssertions)->Arg(10000);

}  // namespace
}  // namespace quzo::parser

BENCHMARK_MAIN();
