/*
 * Result and SynthResult of the public interface.
 */
#include "interface/quzo_result.h"

#include <ostream>

#include "util/result.h"
#include "util/synth_result.h"

namespace quzo
{

namespace
{

/** The explanation numbers of the internal and public results agree. */
UnknownExplanation toPublic(internal::UnknownExplanation e)
{
  return static_cast<UnknownExplanation>(e);
}

/**
 * The hash of a status and, for an unknown status, its explanation: what the
 * equality of results compares.
 */
size_t hashAnswer(uint32_t status, bool unknown, uint32_t explanation)
{
  size_t h = std::hash<uint32_t>()(status);
  if (unknown) h = h * 31 + std::hash<uint32_t>()(explanation) + 1;
  return h;
}

}  // namespace

/* ---- Result ---- */

Result::Result() : d_result(std::make_shared<internal::Result>()) {}

Result::Result(const internal::Result& r)
    : d_result(std::make_shared<internal::Result>(r))
{
}

bool Result::isNull() const { return d_result->isNull(); }
bool Result::isSat() const { return d_result->isSat(); }
bool Result::isUnsat() const { return d_result->isUnsat(); }
bool Result::isUnknown() const { return d_result->isUnknown(); }

bool Result::operator==(const Result& r) const
{
  return *d_result == *r.d_result;
}

bool Result::operator!=(const Result& r) const { return !(*this == r); }

UnknownExplanation Result::getUnknownExplanation() const
{
  return toPublic(d_result->getUnknownExplanation());
}

std::string Result::toString() const { return d_result->toString(); }

std::ostream& operator<<(std::ostream& out, const Result& r)
{
  return out << r.toString();
}

/* ---- SynthResult ---- */

SynthResult::SynthResult() : d_result(std::make_shared<internal::SynthResult>())
{
}

SynthResult::SynthResult(const internal::SynthResult& r)
    : d_result(std::make_shared<internal::SynthResult>(r))
{
}

bool SynthResult::isNull() const
{
  return d_result->getStatus() == internal::SynthResult::NONE;
}
bool SynthResult::hasSolution() const
{
  return d_result->getStatus() == internal::SynthResult::SOLUTION;
}
bool SynthResult::hasNoSolution() const
{
  return d_result->getStatus() == internal::SynthResult::NO_SOLUTION;
}
bool SynthResult::isUnknown() const
{
  return d_result->getStatus() == internal::SynthResult::UNKNOWN;
}

bool SynthResult::operator==(const SynthResult& r) const
{
  return *d_result == *r.d_result;
}

bool SynthResult::operator!=(const SynthResult& r) const
{
  return !(*this == r);
}

std::string SynthResult::toString() const { return d_result->toString(); }

UnknownExplanation SynthResult::getUnknownExplanationHelper() const
{
  return toPublic(d_result->getUnknownExplanation());
}

std::ostream& operator<<(std::ostream& out, const SynthResult& r)
{
  return out << r.toString();
}

}  // namespace quzo

size_t std::hash<quzo::Result>::operator()(const quzo::Result& r) const
{
  return quzo::hashAnswer(
      r.isNull() ? 0 : r.isUnsat() ? 1 : r.isSat() ? 2 : 3,
      r.isUnknown(),
      static_cast<uint32_t>(r.getUnknownExplanation()));
}

size_t std::hash<quzo::SynthResult>::operator()(
    const quzo::SynthResult& r) const
{
  return quzo::hashAnswer(
      r.isNull() ? 0 : r.hasSolution() ? 1 : r.hasNoSolution() ? 2 : 3,
      r.isUnknown(),
      static_cast<uint32_t>(r.getUnknownExplanationHelper()));
}
