/* The if-then-else utilities: detection now, the rest refused. */
#include "preprocessing/util/ite_utilities.h"

#include <string>

#include "support/exception.h"

namespace quzo::internal::preprocessing::util
{

namespace
{

[[noreturn]] void notBuilt(const std::string& what)
{
  throw Exception(what + " (pass ite-simp) is not available yet");
}

}  // namespace

ITEUtilities::ITEUtilities(Env& env)
    : EnvObj(env), d_detector(std::make_unique<TermIteDetector>())
{
}

ITEUtilities::~ITEUtilities() = default;

bool ITEUtilities::containsTermITE(TNode e)
{
  return d_detector->containsTermITE(e);
}

TermIteDetector* ITEUtilities::getTermIteDetector()
{
  return d_detector.get();
}

Node ITEUtilities::simpITE(TNode)
{
  notBuilt("ITE simplification");
}

Node ITEUtilities::simplifyWithCare(TNode)
{
  notBuilt("simplification under care sets");
}

bool ITEUtilities::compress(AssertionPipeline*)
{
  notBuilt("ITE compression");
}

bool ITEUtilities::simplificationWasExpensive()
{
  // Only a simplifier can have done costly work, and none exists yet.
  return false;
}

}  // namespace quzo::internal::preprocessing::util
