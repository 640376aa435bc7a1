/*
 * Result: the answer of a satisfiability check, with the reason for an
 * unknown answer and the name of the input it answers.
 */
#ifndef QUZO__UTIL__RESULT_H
#define QUZO__UTIL__RESULT_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/unknown_explanation.h"

namespace quzo::internal
{

class Result
{
 public:
  enum Status : uint32_t
  {
#define QUZO_RESULT_STATUS(id, value, text) id = value,
#include "util/result_status.def"
#undef QUZO_RESULT_STATUS
  };

  /** NONE, UNKNOWN_REASON, no input name. */
  Result();
  /** The explanation is UNKNOWN_REASON. */
  explicit Result(Status s, std::string inputName = "");
  Result(Status s, UnknownExplanation e, std::string inputName = "");
  /**
   * Reads an answer: "sat" or "satisfiable", "unsat" or "unsatisfiable",
   * "unknown", or an explanation of an unknown answer ("incomplete",
   * "timeout", "resourceout", "memout", "interrupted").
   * @throws Exception "expected satisfiability/entailment result, instead
   *   got `<text>'" for any other text.
   */
  Result(const std::string& text, std::string inputName);

  Status getStatus() const
  {
    return d_status;
  }
  /** The explanation, whatever the status. */
  UnknownExplanation getUnknownExplanation() const
  {
    return d_explanation;
  }
  const std::string& getInputName() const
  {
    return d_inputName;
  }

  bool isNull() const
  {
    return d_status == NONE;
  }
  bool isSat() const
  {
    return d_status == SAT;
  }
  bool isUnsat() const
  {
    return d_status == UNSAT;
  }
  bool isUnknown() const
  {
    return d_status == UNKNOWN;
  }

  /** Equal statuses and, for unknown results, equal explanations. */
  bool operator==(const Result& r) const;
  bool operator!=(const Result& r) const
  {
    return !(*this == r);
  }

  /** What operator<< writes, in a fresh string stream. */
  std::string toString() const;

  /**
   * Installs the question "does this stream want SMT-LIB-style answers?".
   * The options layer knows the output language of a stream; until it
   * installs its query, every stream gets the detailed form. Install it
   * once at start-up; a null query restores the default.
   */
  static void setSmtLibStyleQuery(bool (*query)(std::ostream&));
  /** Whether the installed query says os wants SMT-LIB-style answers. */
  static bool wantsSmtLibStyle(std::ostream& os);

 private:
  Status d_status;
  UnknownExplanation d_explanation;
  std::string d_inputName;
};

/** The status alone: "NONE", "UNSAT", "SAT" or "UNKNOWN". */
const char* toString(Result::Status s);
std::ostream& operator<<(std::ostream& os, Result::Status s);

/**
 * "sat", "unsat", "none" or "unknown". An unknown result is followed by
 * " (" + explanation + ")" when it has an explanation other than
 * UNKNOWN_REASON, unless the stream wants SMT-LIB-style answers.
 */
std::ostream& operator<<(std::ostream& os, const Result& r);

}  // namespace quzo::internal

#endif
