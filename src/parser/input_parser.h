/*
 * quzo::parser::InputParser: reads SMT-LIB 2.6 or SyGuS 2 input from a
 * file, a stream, a string or a string fed in pieces, and hands out its
 * commands (or terms) one at a time.
 *
 *   quzo::parser::InputParser parser(&solver);
 *   parser.setFileInput(quzo::modes::InputLanguage::SMT_LIB_2_6, "a.smt2");
 *   for (auto cmd = parser.nextCommand(); !cmd.isNull();
 *        cmd = parser.nextCommand())
 *     cmd.invoke(&solver, parser.getSymbolManager(), std::cout);
 *
 * Malformed input throws ParserException (or ParserEndOfFileException when
 * the input ends inside a construct) and stops the input: there is no
 * recovery. The input parser keeps the solver's logic and the symbol
 * manager's logic in step.
 */
#ifndef QUZO__PARSER__INPUT_PARSER_H
#define QUZO__PARSER__INPUT_PARSER_H

#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>

#include "interface/quzo.h"
#include "parser/command.h"
#include "parser/symbol_manager.h"

namespace quzo::parser
{

class Parser;

class InputParser
{
 public:
  /** An input parser with a symbol manager of its own. */
  explicit InputParser(Solver* solver);
  /** An input parser over the caller's symbol manager (not owned). */
  InputParser(Solver* solver, SymbolManager* sm);
  ~InputParser();

  Solver* getSolver();
  /** The symbol manager in use; owned by this object or by the caller. */
  SymbolManager* getSymbolManager();

  /** Reads the file; throws ParserException "Couldn't open file: <name>". */
  void setFileInput(modes::InputLanguage lang, const std::string& filename);
  /** Reads the stream in place; it must outlive parsing. */
  void setStreamInput(modes::InputLanguage lang,
                      std::istream& input,
                      const std::string& name);
  /** Reads a copy of the text. */
  void setStringInput(modes::InputLanguage lang,
                      const std::string& input,
                      const std::string& name);
  /**
   * Starts input that appendIncrementalStringInput feeds in pieces. Once the
   * parser is done (end of input or an error), the next append starts a
   * fresh parser over the new text; declarations carry over.
   */
  void setIncrementalStringInput(modes::InputLanguage lang,
                                 const std::string& name);
  void appendIncrementalStringInput(const std::string& input);

  /** The next command; the null command at the end of the input. */
  Command nextCommand();
  /** The next term; the null term at the end of the input. */
  Term nextTerm();
  /** True when no input has been set or the input is done. */
  bool done() const;

 private:
  void initialize();
  /** Brings the new parser's, the solver's and the symbol manager's logic
   * in line. */
  void initializeInternal();
  void setIncrementalStringInputInternal(modes::InputLanguage lang,
                                         const std::string& name);
  /** Makes a new parser for the language, ends incremental input, brings
   * the logics in line, then hands the input to the parser. */
  template <class SetInput>
  void setInput(modes::InputLanguage lang, SetInput&& setInput);

  Solver* d_solver;
  std::unique_ptr<SymbolManager> d_ownedSymbolManager;
  SymbolManager* d_symbolManager;
  std::stringstream d_incrementalBuffer;
  bool d_incrementalActive;
  modes::InputLanguage d_incrementalLanguage;
  std::string d_incrementalName;
  std::shared_ptr<Parser> d_parser;
};

}  // namespace quzo::parser

#endif
