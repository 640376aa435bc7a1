/* The option handlers. */
#include "options/option_handlers.h"

#include <iostream>
#include <memory>
#include <regex>

#include "options/io_utils.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "support/configuration.h"
#include "support/did_you_mean.h"
#include "support/output.h"

namespace quzo::internal::options
{

namespace
{

/**
 * The file stream that useErrStream last pointed the channels at. It is kept
 * open until they are pointed at another error stream, so that they never
 * write to a closed stream after the options that opened it are gone. When
 * the library unloads, channels still on the file go back to standard error.
 */
class ChannelFile
{
 public:
  ~ChannelFile() { set(nullptr); }
  void set(std::shared_ptr<std::ostream> file)
  {
    if (d_file != nullptr && d_file != file)
    {
      if (WarningChannel.d_os == d_file.get())
        WarningChannel.setStream(&std::cerr);
      if (TraceChannel.d_os == d_file.get()) TraceChannel.setStream(&std::cerr);
    }
    d_file = std::move(file);
  }

 private:
  std::shared_ptr<std::ostream> d_file;
} s_channelFile;

void printTags(std::ostream& out)
{
  out << "available tags:" << std::endl;
  for (const std::string& tag : Configuration::getTraceTags())
  {
    out << "  " << tag << std::endl;
  }
  out << std::endl;
}

/** The label padded to 14 columns, ": " and the text. */
void printConfigLine(const char* label, const std::string& text)
{
  std::string padded(label);
  if (padded.size() < 14) padded.append(14 - padded.size(), ' ');
  std::cout << padded << ": " << text << std::endl;
}

void printConfigFlag(const char* label, bool flag)
{
  printConfigLine(label, flag ? "yes" : "no");
}

}  // namespace

void OptionHandlers::useErrStream(const std::string& flag,
                                  const ManagedErr& stream)
{
  (void)flag;
  std::ostream& os = stream.getStream();
  if (WarningChannel.isOn()) WarningChannel.setStream(&os);
  TraceChannel.setStream(&os);
  s_channelFile.set(stream.getOwnedStream());
}

void OptionHandlers::applyVerbosity(const std::string& flag, int64_t level)
{
  (void)flag;
  if (Configuration::isMuzzledBuild())
  {
    TraceChannel.setStream(&null_os);
    WarningChannel.setStream(&null_os);
    return;
  }
  WarningChannel.setStream(level < 0 ? &null_os : &std::cerr);
}

void OptionHandlers::decreaseVerbosity(const std::string& flag, bool value)
{
  (void)value;
  int64_t& level = d_options->write_base().verbosity;
  // The level saturates at the ends of its range.
  if (level > INT64_MIN) level -= 1;
  applyVerbosity(flag, level);
}

void OptionHandlers::increaseVerbosity(const std::string& flag, bool value)
{
  (void)value;
  int64_t& level = d_options->write_base().verbosity;
  if (level < INT64_MAX) level += 1;
  applyVerbosity(flag, level);
}

void OptionHandlers::applyStats(const std::string& flag, bool value)
{
  (void)flag;
  if (value) return;
  BaseRecord& base = d_options->write_base();
  base.statsAll = false;
  base.statsEveryQuery = false;
  base.statsInternal = false;
}

void OptionHandlers::impliesStats(const std::string& flag, bool value)
{
  (void)flag;
  if (value) d_options->write_base().stats = true;
}

void OptionHandlers::addOutputTag(const std::string& flag, OutputTag tag)
{
  (void)flag;
  // bitset::set throws std::out_of_range for a position outside the set.
  d_options->write_base().outputTagSet.set(static_cast<size_t>(tag));
}

void OptionHandlers::addResourceWeight(const std::string& flag,
                                       const std::string& text)
{
  (void)flag;
  d_options->write_base().resourceWeights.push_back(text);
}

std::vector<std::string> OptionHandlers::matchTraceTags(
    const std::string& pattern, const std::vector<std::string>& tags)
{
  std::string expr = pattern;
  bool wildcard = false;
  for (size_t pos = expr.find('*'); pos != std::string::npos;
       pos = expr.find('*', pos + 2))
  {
    expr.replace(pos, 1, ".*");
    wildcard = true;
  }
  std::vector<std::string> selected;
  if (wildcard)
  {
    std::regex re;
    try
    {
      re = std::regex(expr, std::regex::ECMAScript);
    }
    catch (const std::regex_error&)
    {
      // A pattern that is no regular expression selects nothing.
      return selected;
    }
    for (const std::string& tag : tags)
    {
      if (std::regex_match(tag, re)) selected.push_back(tag);
    }
  }
  else
  {
    for (const std::string& tag : tags)
    {
      if (tag == pattern)
      {
        selected.push_back(tag);
        break;
      }
    }
  }
  return selected;
}

void OptionHandlers::enableTraceTags(const std::string& flag,
                                     const std::string& pattern)
{
  (void)flag;
  if (!Configuration::isTracingBuild())
  {
    throw OptionException("trace tags not available in non-tracing builds");
  }
  const std::vector<std::string>& tags = Configuration::getTraceTags();
  std::vector<std::string> selected = matchTraceTags(pattern, tags);
  if (selected.empty())
  {
    if (pattern == "help")
    {
      d_options->write_driver().showTraceTags = true;
      printTags(std::cout);
      return;
    }
    DidYouMean dym;
    dym.addWords(tags);
    throw OptionException("no trace tag matching " + pattern + " was found." +
                          dym.getMatchAsString(pattern));
  }
  for (const std::string& tag : selected) TraceChannel.on(tag);
}

void OptionHandlers::printTraceTags(const std::string& flag, bool value)
{
  (void)flag;
  if (!value) return;
  if (!Configuration::isTracingBuild())
  {
    throw OptionException("trace tags not available in non-tracing build");
  }
  printTags(std::cout);
}

void OptionHandlers::printConfiguration(const std::string& flag, bool value)
{
  (void)flag;
  if (!value) return;
  std::cout << Configuration::about() << std::endl;
  printConfigLine("version", Configuration::getVersionString());
  if (Configuration::isGitBuild())
  {
    printConfigLine("scm", Configuration::getGitInfo());
  }
  else
  {
    printConfigFlag("scm", false);
  }
  std::cout << std::endl;
  printConfigLine("library", Configuration::getVersionString());
  std::cout << std::endl;
  printConfigFlag("debug code", Configuration::isDebugBuild());
  printConfigFlag("statistics", true);
  printConfigFlag("tracing", Configuration::isTracingBuild());
  printConfigFlag("muzzled", Configuration::isMuzzledBuild());
  printConfigFlag("assertions", Configuration::isAssertionBuild());
  printConfigFlag("coverage", Configuration::isCoverageBuild());
  printConfigFlag("profiling", Configuration::isProfilingBuild());
  printConfigFlag("asan", Configuration::isAsanBuild());
  printConfigFlag("ubsan", Configuration::isUbsanBuild());
  printConfigFlag("tsan", Configuration::isTsanBuild());
  printConfigFlag("competition", Configuration::isCompetitionBuild());
  printConfigFlag("portfolio", Configuration::isBuiltWithPortfolio());
  std::cout << std::endl;
  printConfigFlag("cln", Configuration::isBuiltWithCln());
  printConfigFlag("glpk", Configuration::isBuiltWithGlpk());
  printConfigFlag("cryptominisat", Configuration::isBuiltWithCryptominisat());
  printConfigFlag("gmp", Configuration::isBuiltWithGmp());
  printConfigFlag("kissat", Configuration::isBuiltWithKissat());
  printConfigFlag("poly", Configuration::isBuiltWithPoly());
  printConfigFlag("cocoa", Configuration::isBuiltWithCoCoA());
  printConfigFlag("editline", Configuration::isBuiltWithEditline());
}

void OptionHandlers::printCopyright(const std::string& flag, bool value)
{
  (void)flag;
  if (value) std::cout << Configuration::copyright() << std::endl;
}

void OptionHandlers::printVersion(const std::string& flag, bool value)
{
  (void)flag;
  if (value)
  {
    d_options->base.out.getStream() << Configuration::about() << std::endl;
  }
}

void OptionHandlers::applyStrictParsing(const std::string& flag, bool value)
{
  (void)flag;
  ParserRecord& parser = d_options->write_parser();
  if (value)
  {
    parser.parsingMode = ParsingMode::STRICT;
  }
  else if (parser.parsingMode == ParsingMode::STRICT)
  {
    parser.parsingMode = ParsingMode::DEFAULT;
  }
}

Language OptionHandlers::parseLanguage(const std::string& flag,
                                       const std::string& text)
{
  if (text == "help")
  {
    std::ostream& out = d_options->base.out.getStream();
    out << "\n"
           "Languages currently supported as arguments to the -L / --lang "
           "option:\n"
           "  auto                           attempt to automatically "
           "determine language\n"
           "  smt | smtlib | smt2 |\n"
           "  smt2.6 | smtlib2.6             SMT-LIB format 2.6 with support "
           "for the strings standard\n"
           "  sygus | sygus2                 SyGuS version 2.0\n"
           "\n"
           "Languages currently supported as arguments to the --output-lang "
           "option:\n"
           "  auto                           match output language to input "
           "language\n"
           "  smt | smtlib | smt2 |\n"
           "  smt2.6 | smtlib2.6             SMT-LIB format 2.6 with support "
           "for the strings standard\n"
           "  ast                            internal format (simple syntax "
           "trees)\n"
        << std::endl;
    throw OptionException("help is not a valid language");
  }
  try
  {
    return language::toLanguage(text);
  }
  catch (const OptionException& e)
  {
    throw OptionException("Error in " + flag + ": " + e.getMessage() +
                          "\nTry --lang help");
  }
}

void OptionHandlers::checkInputLanguage(const std::string& flag, Language lang)
{
  if (lang == Language::LANG_AST)
  {
    throw OptionException("Language LANG_AST is not allowed for " + flag);
  }
  if (!d_options->printer.outputLangWasSetByUser)
  {
    d_options->write_printer().outputLang = lang;
    ioutils::setDefaultOutputLanguage(lang);
  }
}

void OptionHandlers::validateBvSatSolver(const std::string& flag,
                                         BvSatSolverMode mode)
{
  if (mode == BvSatSolverMode::CRYPTOMINISAT &&
      !Configuration::isBuiltWithCryptominisat())
  {
    throw OptionException("option `" + flag +
                          "' requires a CryptoMiniSat build of quzo; this "
                          "binary was not built with CryptoMiniSat support");
  }
  if (mode == BvSatSolverMode::KISSAT && !Configuration::isBuiltWithKissat())
  {
    throw OptionException("option `" + flag +
                          "' requires a Kissat build of quzo; this binary "
                          "was not built with Kissat support");
  }
  const BvRecord& bv = d_options->bv;
  if (bv.bvSolver == BVSolver::BITBLAST || mode == BvSatSolverMode::MINISAT)
  {
    return;
  }
  if (bv.bitblast == BitblastMode::LAZY && bv.bitblastWasSetByUser)
  {
    const char* solver = "";
    switch (mode)
    {
      case BvSatSolverMode::CRYPTOMINISAT:
        solver = "CryptoMiniSat";
        break;
      case BvSatSolverMode::CADICAL:
        solver = "CaDiCaL";
        break;
      case BvSatSolverMode::KISSAT:
        solver = "Kissat";
        break;
      case BvSatSolverMode::MINISAT:
        break;
    }
    throw OptionException(std::string(solver) +
                          " does not support lazy bit-blasting.\n"
                          "Try --bv-sat-solver=minisat");
  }
  if (!bv.bvToBoolWasSetByUser) d_options->write_bv().bvToBool = true;
}

void OptionHandlers::validateSatSolver(const std::string& flag,
                                       SatSolverMode mode)
{
  if (mode == SatSolverMode::CADICAL)
  {
    throw OptionException(
        "option `" + flag +
        "': the CaDiCaL back end for CDCL(T) solving is not available in "
        "this build; the installed CaDiCaL lacks the external-propagator "
        "interface that it needs. Try --" +
        flag + "=minisat");
  }
}

void OptionHandlers::checkFilesystemAccess(const std::string& flag, bool value)
{
  if (value && !d_options->parser.filesystemAccess)
  {
    throw OptionException("option `" + flag +
                          "' cannot be turned on again once it is false");
  }
}

}  // namespace quzo::internal::options
