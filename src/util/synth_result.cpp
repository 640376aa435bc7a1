/* Results of synthesis checks: comparing and printing. */
#include "util/synth_result.h"

#include <sstream>

namespace quzo::internal
{

SynthResult::SynthResult()
    : d_status(NONE), d_explanation(UnknownExplanation::UNKNOWN_REASON)
{
}

SynthResult::SynthResult(Status s, UnknownExplanation e)
    : d_status(s), d_explanation(e)
{
}

bool SynthResult::operator==(const SynthResult& r) const
{
  return d_status == r.d_status &&
         (d_status != UNKNOWN || d_explanation == r.d_explanation);
}

std::string SynthResult::toString() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

const char* toString(SynthResult::Status s)
{
  switch (s)
  {
#define QUZO_SYNTH_RESULT_STATUS(id, value) \
  case SynthResult::id:                     \
    return #id;
#include "util/synth_result_status.def"
#undef QUZO_SYNTH_RESULT_STATUS
  }
  return "?SynthResult::Status?";
}

std::ostream& operator<<(std::ostream& os, SynthResult::Status s)
{
  return os << toString(s);
}

std::ostream& operator<<(std::ostream& os, const SynthResult& r)
{
  os << "(" << r.getStatus();
  if (r.getUnknownExplanation() != UnknownExplanation::UNKNOWN_REASON)
  {
    os << " :unknown-explanation " << r.getUnknownExplanation();
  }
  return os << ")";
}

}  // namespace quzo::internal
