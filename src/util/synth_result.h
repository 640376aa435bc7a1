/*
 * SynthResult: the answer of a synthesis check, with the reason for an
 * unknown answer.
 */
#ifndef QUZO__UTIL__SYNTH_RESULT_H
#define QUZO__UTIL__SYNTH_RESULT_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/unknown_explanation.h"

namespace quzo::internal
{

class SynthResult
{
 public:
  enum Status : uint32_t
  {
#define QUZO_SYNTH_RESULT_STATUS(id, value) id = value,
#include "util/synth_result_status.def"
#undef QUZO_SYNTH_RESULT_STATUS
  };

  /** NONE with UNKNOWN_REASON. */
  SynthResult();
  explicit SynthResult(
      Status s, UnknownExplanation e = UnknownExplanation::UNKNOWN_REASON);

  Status getStatus() const
  {
    return d_status;
  }
  UnknownExplanation getUnknownExplanation() const
  {
    return d_explanation;
  }

  /** Equal statuses and, for unknown results, equal explanations. */
  bool operator==(const SynthResult& r) const;
  bool operator!=(const SynthResult& r) const
  {
    return !(*this == r);
  }

  /** What operator<< writes, in a fresh string stream. */
  std::string toString() const;

 private:
  Status d_status;
  UnknownExplanation d_explanation;
};

/** "NONE", "SOLUTION", "NO_SOLUTION" or "UNKNOWN". */
const char* toString(SynthResult::Status s);
std::ostream& operator<<(std::ostream& os, SynthResult::Status s);

/**
 * "(" + status + ")", with " :unknown-explanation " + explanation before the
 * ")" whenever the explanation is not UNKNOWN_REASON, whatever the status.
 * Independent of the stream's output language.
 */
std::ostream& operator<<(std::ostream& os, const SynthResult& r);

}  // namespace quzo::internal

#endif
