/*
 * Build configuration queries: which optional features and libraries this
 * build of the solver has, and its name, version and about texts.
 */
#ifndef QUZO__SUPPORT__CONFIGURATION_H
#define QUZO__SUPPORT__CONFIGURATION_H

#include <string>
#include <vector>

namespace quzo::internal
{

/**
 * Fixed facts about this build. Every query answers the same for the whole
 * life of the process.
 */
class Configuration
{
 public:
  Configuration() = delete;

  /** Build flavours; this build has none of them. */
  static bool isDebugBuild();
  static bool isTracingBuild();
  static bool isMuzzledBuild();
  static bool isAssertionBuild();
  static bool isCoverageBuild();
  static bool isProfilingBuild();
  static bool isAsanBuild();
  static bool isUbsanBuild();
  static bool isTsanBuild();
  static bool isCompetitionBuild();

  /** Optional libraries. GMP is always linked in. */
  static bool isBuiltWithGmp();
  /**
   * The polynomial library. It is not part of this build: real algebraic
   * numbers are rational only, so the answer is false.
   */
  static bool isBuiltWithPoly();
  static bool isBuiltWithCryptominisat();
  static bool isBuiltWithKissat();
  static bool isBuiltWithCln();
  static bool isBuiltWithGlpk();
  static bool isBuiltWithCoCoA();
  static bool isBuiltWithEditline();
  static bool isBuiltWithPortfolio();

  /** The trace tags of the build: empty, since tracing is compiled out. */
  static const std::vector<std::string>& getTraceTags();

  /** "quzo". */
  static std::string getName();
  /** The project version, e.g. "0.1.0". */
  static std::string getVersionString();
  static std::string copyright();
  static std::string about();

  /** Whether the build records source-control information (it does not). */
  static bool isGitBuild();
  /** The source-control description; empty when isGitBuild() is false. */
  static std::string getGitInfo();
};

}  // namespace quzo::internal

#endif
