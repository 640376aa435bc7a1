/* Build configuration queries; the answers are fixed at compile time. */
#include "support/configuration.h"

#ifndef QUZO_VERSION
#define QUZO_VERSION "unknown"
#endif

namespace quzo::internal
{

bool Configuration::isDebugBuild()
{
  return false;
}
bool Configuration::isTracingBuild()
{
  return false;
}
bool Configuration::isMuzzledBuild()
{
  return false;
}
bool Configuration::isAssertionBuild()
{
  return false;
}
bool Configuration::isCoverageBuild()
{
  return false;
}
bool Configuration::isProfilingBuild()
{
  return false;
}
bool Configuration::isAsanBuild()
{
  return false;
}
bool Configuration::isUbsanBuild()
{
  return false;
}
bool Configuration::isTsanBuild()
{
  return false;
}
bool Configuration::isCompetitionBuild()
{
  return false;
}

bool Configuration::isBuiltWithGmp()
{
  return true;
}
bool Configuration::isBuiltWithPoly()
{
  return false;
}
bool Configuration::isBuiltWithCryptominisat()
{
  return false;
}
bool Configuration::isBuiltWithKissat()
{
  return false;
}
bool Configuration::isBuiltWithCln()
{
  return false;
}
bool Configuration::isBuiltWithGlpk()
{
  return false;
}
bool Configuration::isBuiltWithCoCoA()
{
  return false;
}
bool Configuration::isBuiltWithEditline()
{
  return false;
}
bool Configuration::isBuiltWithPortfolio()
{
  return false;
}

const std::vector<std::string>& Configuration::getTraceTags()
{
  // A function-local constant, so that static initialisers of other
  // translation units (option tables) can use it safely.
  static const std::vector<std::string> tags;
  return tags;
}

std::string Configuration::getName()
{
  return "quzo";
}

std::string Configuration::getVersionString()
{
  return QUZO_VERSION;
}

std::string Configuration::copyright()
{
  return "Copyright (c) the quzo developers.\n"
         "quzo is linked against the GNU Multiple Precision Arithmetic "
         "Library (GMP),\n"
         "which is covered by the GNU Lesser General Public License.\n";
}

std::string Configuration::about()
{
  return "This is quzo version " + getVersionString() + ", an SMT solver.\n\n" +
         copyright();
}

bool Configuration::isGitBuild()
{
  return false;
}

std::string Configuration::getGitInfo()
{
  return std::string();
}

}  // namespace quzo::internal
