/*
 * The handlers that run when certain options are set by name: they check a
 * value against other options, adjust related options, point the
 * process-wide diagnostic channels, collect values that accumulate, or print
 * information. Every refusal is an OptionException; no handler ends the
 * process. Handlers write related options through the write accessors and
 * leave their set-by-user flags alone.
 *
 * Each handler takes the option name as the caller gave it (used only in
 * messages) and the parsed value.
 */
#ifndef QUZO__OPTIONS__OPTION_HANDLERS_H
#define QUZO__OPTIONS__OPTION_HANDLERS_H

#include <cstdint>
#include <string>
#include <vector>

#include "options/language.h"
#include "options/managed_streams.h"
#include "options/modes.h"

namespace quzo::internal
{

class Options;

namespace options
{

class OptionHandlers
{
 public:
  explicit OptionHandlers(Options* options) : d_options(options) {}

  /**
   * "err": the trace channel writes to the new stream, and so does the
   * warning channel unless it is silenced. A file stream stays open while the
   * channels may still write to it.
   */
  void useErrStream(const std::string& flag, const ManagedErr& stream);
  /** "verbosity": a negative level silences warnings, otherwise they go to
   * standard error. */
  void applyVerbosity(const std::string& flag, int64_t level);
  /** "quiet": lowers verbosity by one, whatever the Boolean value. */
  void decreaseVerbosity(const std::string& flag, bool value);
  /** "verbose": raises verbosity by one, whatever the Boolean value. */
  void increaseVerbosity(const std::string& flag, bool value);
  /** "stats": false also turns stats-all, stats-every-query and
   * stats-internal off. */
  void applyStats(const std::string& flag, bool value);
  /** "stats-all", "stats-every-query", "stats-internal": true turns stats
   * on. */
  void impliesStats(const std::string& flag, bool value);
  /** "output": enables the tag; tags only accumulate. */
  void addOutputTag(const std::string& flag, OutputTag tag);
  /** "rweight": appends the text, unchecked, to the resource weights. */
  void addResourceWeight(const std::string& flag, const std::string& text);
  /**
   * "trace": enables the build's trace tags that the pattern names ("*"
   * matches any text). Throws OptionException in a build without tracing,
   * and when no tag matches.
   */
  void enableTraceTags(const std::string& flag, const std::string& pattern);
  /** "show-trace-tags": lists the build's trace tags on standard output. */
  void printTraceTags(const std::string& flag, bool value);
  /** "show-config": prints the configuration report on standard output. */
  void printConfiguration(const std::string& flag, bool value);
  /** "copyright": prints the copyright text on standard output. */
  void printCopyright(const std::string& flag, bool value);
  /** "version": prints the about text on the stream of option "out". */
  void printVersion(const std::string& flag, bool value);
  /** "strict-parsing": true selects parsing-mode strict; false turns strict
   * back to default. */
  void applyStrictParsing(const std::string& flag, bool value);
  /**
   * "lang", "output-lang": the language that the text names. "help" prints
   * the list of languages on the stream of option "out" and throws.
   */
  Language parseLanguage(const std::string& flag, const std::string& text);
  /**
   * "lang": refuses LANG_AST; while output-lang was not set by the user, it
   * follows the input language (also as the thread's default output
   * language).
   */
  void checkInputLanguage(const std::string& flag, Language lang);
  /** "bv-sat-solver": refuses back ends that are not built in or that cannot
   * bit-blast lazily when lazy bit-blasting was asked for. */
  void validateBvSatSolver(const std::string& flag, BvSatSolverMode mode);
  /**
   * "sat-solver": refuses cadical, since the CDCL(T) CaDiCaL back end needs
   * the external-propagator interface that the installed CaDiCaL lacks.
   */
  void validateSatSolver(const std::string& flag, SatSolverMode mode);

  /**
   * "filesystem-access": once false, it cannot be turned on again, so that
   * input which may set options cannot undo a host's choice to keep the
   * solver away from the file system.
   */
  void checkFilesystemAccess(const std::string& flag, bool value);

  /**
   * The trace tags that a pattern selects among tags, in their order: with a
   * "*" (any text), those that the pattern matches as a whole; without, the
   * pattern itself if it is one of the tags.
   */
  static std::vector<std::string> matchTraceTags(
      const std::string& pattern, const std::vector<std::string>& tags);

 private:
  Options* d_options;
};

}  // namespace options
}  // namespace quzo::internal

#endif
