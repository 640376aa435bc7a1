/*
 * Result and SynthResult: the answers of a satisfiability check and of a
 * synthesis check. Each is a read-only handle on one internal result that
 * its copies share. The default-constructed object is the null result.
 */
#ifndef QUZO__INTERFACE__QUZO_RESULT_H
#define QUZO__INTERFACE__QUZO_RESULT_H

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "interface/quzo_types.h"

namespace quzo
{

namespace internal
{
class Result;
class SynthResult;
}  // namespace internal

class Result
{
 public:
  /** The null result. */
  Result();
  /** A handle on a copy of the internal result r. */
  Result(const internal::Result& r);

  bool isNull() const;
  bool isSat() const;
  bool isUnsat() const;
  bool isUnknown() const;
  /** Equal statuses and, for unknown results, equal explanations. */
  bool operator==(const Result& r) const;
  bool operator!=(const Result& r) const;
  /** The explanation, whatever the status (UNKNOWN_REASON when none). */
  UnknownExplanation getUnknownExplanation() const;
  /**
   * "sat", "unsat", "none" or "unknown"; an unknown result with an
   * explanation reads "unknown (TIMEOUT)" unless the thread's default output
   * language is SMT-LIB or SyGuS.
   */
  std::string toString() const;

 private:
  std::shared_ptr<internal::Result> d_result;
};

std::ostream& operator<<(std::ostream& out, const Result& r);

class SynthResult
{
 public:
  /** The null result. */
  SynthResult();
  /** A handle on a copy of the internal synthesis result r. */
  SynthResult(const internal::SynthResult& r);

  bool isNull() const;
  bool hasSolution() const;
  bool hasNoSolution() const;
  bool isUnknown() const;
  /** Equal statuses and, for unknown results, equal explanations. */
  bool operator==(const SynthResult& r) const;
  bool operator!=(const SynthResult& r) const;
  /** "(SOLUTION)", "(UNKNOWN :unknown-explanation INCOMPLETE)", ... */
  std::string toString() const;

  /* For the library's own code. */
  /** The explanation, which toString shows. */
  UnknownExplanation getUnknownExplanationHelper() const;

 private:
  std::shared_ptr<internal::SynthResult> d_result;
};

std::ostream& operator<<(std::ostream& out, const SynthResult& r);

}  // namespace quzo

namespace std
{

/**
 * Hashes what operator== compares (the status, and the explanation of an
 * unknown result), so that equal results hash alike.
 */
template <>
struct hash<quzo::Result>
{
  size_t operator()(const quzo::Result& r) const;
};

template <>
struct hash<quzo::SynthResult>
{
  size_t operator()(const quzo::SynthResult& r) const;
};

}  // namespace std

#endif
