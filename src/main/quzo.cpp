/*
 * quzo: the command-line runner. It reads an SMT-LIB 2.6 or SyGuS 2 script
 * from a file or from standard input, runs each command on a quzo::Solver
 * and prints the responses. It is built on the public interface of the
 * solver and of the parser library only and adds no solver behaviour of its
 * own: options given as --name=value are set on the solver by name before
 * the first command.
 *
 * Exit status: 0 when the input ran to its end (or to an exit command),
 * 1 on a parse error or a fatal error (options that cannot work together
 * included), 2 on a bad command line.
 */
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "interface/quzo.h"
#include "parser/quzo_parser.h"

namespace {

using quzo::modes::InputLanguage;

const char* const USAGE =
    "usage: quzo [options] [file]\n"
    "\n"
    "Reads an SMT-LIB 2.6 script (or a SyGuS 2 script: files ending in .sy,\n"
    "or --lang=sygus2) from the file, or from standard input when no file or\n"
    "\"-\" is given, runs its commands and prints the responses.\n"
    "\n"
    "  --help              print this text and exit\n"
    "  --version           print the version and exit\n"
    "  --list-options      print the names of all solver options and exit\n"
    "  --NAME=VALUE        set the solver option NAME to VALUE\n"
    "  --NAME              set the Boolean option NAME to true\n"
    "  --no-NAME           set the Boolean option NAME to false\n"
    "\n"
    "Options are set by name, exactly as (set-option :NAME VALUE) would set\n"
    "them, before the first command; for example --produce-models,\n"
    "--incremental=false, --tlimit-per=1000, --check-models. The option lang\n"
    "is set to the input language first (SyGuS input also sets sygus), so\n"
    "responses are printed in that language. With --parse-only the input is\n"
    "parsed and checked and its declarations run, but no command that\n"
    "solves (check-sat, get-model, check-synth, ...) is run.\n"
    "\n"
    "Exit status: 0 when the input ran to its end, 1 on a parse or fatal\n"
    "error, 2 on a bad command line.\n";

/** A command line read into options (name, value) and an input file. */
struct CommandLine
{
  std::vector<std::pair<std::string, std::string>> options;
  std::string file;
  bool help = false;
  bool version = false;
  bool listOptions = false;
};

/** Reads the arguments; false and a message on a malformed one. */
bool readCommandLine(int argc, char** argv, CommandLine& cl, std::string& err)
{
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i)
  {
    std::string arg = argv[i];
    if (!onlyFiles && arg == "--")
    {
      onlyFiles = true;
      continue;
    }
    if (onlyFiles || arg.size() < 2 || arg.compare(0, 2, "--") != 0)
    {
      if (!cl.file.empty())
      {
        err = "more than one input file given: " + cl.file + " and " + arg;
        return false;
      }
      cl.file = arg;
      continue;
    }
    std::string body = arg.substr(2);
    size_t eq = body.find('=');
    std::string name = body.substr(0, eq);
    if (name.empty())
    {
      err = "malformed option: " + arg;
      return false;
    }
    if (eq == std::string::npos)
    {
      if (name == "help")
      {
        cl.help = true;
      }
      else if (name == "version")
      {
        cl.version = true;
      }
      else if (name == "list-options")
      {
        cl.listOptions = true;
      }
      else if (name.size() > 3 && name.compare(0, 3, "no-") == 0)
      {
        cl.options.emplace_back(name.substr(3), "false");
      }
      else
      {
        cl.options.emplace_back(name, "true");
      }
      continue;
    }
    cl.options.emplace_back(name, body.substr(eq + 1));
  }
  return true;
}

/**
 * Whether a command decides satisfiability, synthesises or reports on such
 * an answer. Under the option parse-only the input is parsed and checked,
 * and every other command runs (declarations bind the names that the rest
 * of the input uses), but these do not.
 */
bool solves(const std::string& command)
{
  static const std::unordered_set<std::string> solving{
      "check-sat",
      "check-sat-assuming",
      "get-value",
      "get-assignment",
      "get-model",
      "block-model",
      "block-model-values",
      "get-proof",
      "get-instantiations",
      "get-unsat-assumptions",
      "get-unsat-core",
      "get-unsat-core-lemmas",
      "get-difficulty",
      "get-timeout-core",
      "get-timeout-core-assuming",
      "get-learned-literals",
      "simplify",
      "get-qe",
      "get-qe-disjunct",
      "get-abduct",
      "get-abduct-next",
      "get-interpolant",
      "get-interpolant-next",
      "check-synth",
      "check-synth-next",
      "find-synth",
      "find-synth-next"};
  return solving.count(command) != 0;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
  return s.size() >= suffix.size()
         && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/**
 * The input language: the one that the option "lang" names when the user
 * gave it, else SyGuS for a file ending in ".sy", else SMT-LIB.
 */
InputLanguage inputLanguage(const CommandLine& cl)
{
  for (auto it = cl.options.rbegin(); it != cl.options.rend(); ++it)
  {
    if (it->first != "lang" && it->first != "input-language")
    {
      continue;
    }
    const std::string& v = it->second;
    if (v == "sygus" || v == "sygus2" || v == "LANG_SYGUS"
        || v == "LANG_SYGUS_V2")
    {
      return InputLanguage::SYGUS_2_1;
    }
    if (v != "auto" && v != "LANG_AUTO")
    {
      return InputLanguage::SMT_LIB_2_6;
    }
    break;
  }
  return endsWith(cl.file, ".sy") ? InputLanguage::SYGUS_2_1
                                  : InputLanguage::SMT_LIB_2_6;
}

/** How a command's response begins when the solver refused to start
 * because its options conflict. */
constexpr std::string_view kFatalOptionError =
    "(error \"Fatal error in option parsing: ";

/** Writes an error response in the SMT-LIB form (error "..."). */
void printError(std::ostream& out, const std::string& message)
{
  out << "(error \"";
  for (char c : message)
  {
    if (c == '"')
    {
      out << '"';
    }
    out << c;
  }
  out << "\")" << std::endl;
}

int run(const CommandLine& cl)
{
  quzo::TermManager tm;
  quzo::Solver solver(tm);
  InputLanguage lang = inputLanguage(cl);
  // The solver learns the input language, which its output language follows
  // while none is set (so an unknown answer reads "unknown" in SMT-LIB, its
  // reason left to get-info :reason-unknown); options on the command line
  // come after and may say otherwise.
  std::vector<std::pair<std::string, std::string>> options;
  if (lang == InputLanguage::SYGUS_2_1)
  {
    options.emplace_back("lang", "sygus2");
    options.emplace_back("sygus", "true");
  }
  else
  {
    options.emplace_back("lang", "smt2.6");
  }
  size_t implied = options.size();
  options.insert(options.end(), cl.options.begin(), cl.options.end());
  // The options that the solver took; a reset command rebuilds the solver
  // from its construction options, and these are set again after it.
  std::vector<std::pair<std::string, std::string>> taken;
  for (size_t i = 0; i < options.size(); ++i)
  {
    const auto& [name, value] = options[i];
    try
    {
      solver.setOption(name, value);
      taken.push_back(options[i]);
    }
    catch (const quzo::QUZOApiException& e)
    {
      if (i < implied)
      {
        // The solver refuses what the input language implies: the input
        // still runs, and its commands report what they cannot do.
        printError(std::cout, e.what());
        continue;
      }
      std::cerr << "quzo: --" << name << "=" << value << ": " << e.what()
                << std::endl;
      return 2;
    }
  }

  quzo::parser::SymbolManager sm(&solver);
  quzo::parser::InputParser parser(&solver, &sm);
  try
  {
    if (cl.file.empty() || cl.file == "-")
    {
      parser.setStreamInput(lang, std::cin, "<stdin>");
    }
    else
    {
      parser.setFileInput(lang, cl.file);
    }
  }
  catch (const quzo::parser::ParserException& e)
  {
    std::ostringstream text;
    e.toStream(text);
    printError(std::cout, text.str());
    return 1;
  }
  catch (const quzo::QUZOApiException& e)
  {
    printError(std::cout, e.what());
    return 1;
  }

  for (;;)
  {
    quzo::parser::Command cmd;
    try
    {
      cmd = parser.nextCommand();
    }
    catch (const quzo::parser::ParserException& e)
    {
      std::ostringstream text;
      e.toStream(text);
      printError(solver.getDriverOptions().out(), text.str());
      return 1;
    }
    if (cmd.isNull())
    {
      break;
    }
    std::string name = cmd.getCommandName();
    if (solves(name) && solver.getOption("parse-only") == "true")
    {
      continue;
    }
    // A command may change the regular output channel (and release the
    // stream it replaces), so its response is collected first and written
    // to the channel in force after it ran. The buffer carries the print
    // settings of the channel.
    std::ostringstream response;
    response.copyfmt(solver.getDriverOptions().out());
    try
    {
      cmd.invoke(&solver, &sm, response);
    }
    catch (const std::exception& e)
    {
      // A failure that the command did not turn into its status: report it
      // like a failed command and go on with the next one.
      printError(response, e.what());
    }
    std::ostream& out = solver.getDriverOptions().out();
    const std::string text = response.str();
    out << text;
    out.flush();
    if (name == "exit")
    {
      break;
    }
    if (text.rfind(kFatalOptionError, 0) == 0)
    {
      // The options in force cannot work together: the solver cannot start,
      // and every later command would fail the same way.
      return 1;
    }
    if (name == "reset")
    {
      // The command line stays in force across a reset.
      for (const auto& [option, value] : taken)
      {
        solver.setOption(option, value);
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  std::ios::sync_with_stdio(false);
  CommandLine cl;
  std::string err;
  if (!readCommandLine(argc, argv, cl, err))
  {
    std::cerr << "quzo: " << err << "\n" << USAGE;
    return 2;
  }
  if (cl.help)
  {
    std::cout << USAGE;
    return 0;
  }
  try
  {
    if (cl.version || cl.listOptions)
    {
      quzo::TermManager tm;
      quzo::Solver solver(tm);
      if (cl.version)
      {
        std::cout << "quzo " << solver.getVersion() << std::endl;
      }
      if (cl.listOptions)
      {
        for (const std::string& name : solver.getOptionNames())
        {
          std::cout << name << "\n";
        }
        std::cout.flush();
      }
      return 0;
    }
    return run(cl);
  }
  catch (const std::exception& e)
  {
    printError(std::cout, e.what());
    return 1;
  }
}
