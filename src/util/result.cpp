/* Results of satisfiability checks: reading, comparing and printing. */
#include "util/result.h"

#include <sstream>

#include "support/exception.h"

namespace quzo::internal
{

namespace
{

/** Set by the options layer; read on every print. */
bool (*s_smtLibStyleQuery)(std::ostream&) = nullptr;

const char* answerText(Result::Status s)
{
  switch (s)
  {
#define QUZO_RESULT_STATUS(id, value, text) \
  case Result::id:                          \
    return text;
#include "util/result_status.def"
#undef QUZO_RESULT_STATUS
  }
  return "?Result?";
}

/** The accepted answer texts. */
struct AnswerWord
{
  const char* text;
  Result::Status status;
  UnknownExplanation explanation;
};
constexpr AnswerWord s_answerWords[] = {
    {"sat", Result::SAT, UnknownExplanation::UNKNOWN_REASON},
    {"satisfiable", Result::SAT, UnknownExplanation::UNKNOWN_REASON},
    {"unsat", Result::UNSAT, UnknownExplanation::UNKNOWN_REASON},
    {"unsatisfiable", Result::UNSAT, UnknownExplanation::UNKNOWN_REASON},
    {"incomplete", Result::UNKNOWN, UnknownExplanation::INCOMPLETE},
    {"timeout", Result::UNKNOWN, UnknownExplanation::TIMEOUT},
    {"resourceout", Result::UNKNOWN, UnknownExplanation::RESOURCEOUT},
    {"memout", Result::UNKNOWN, UnknownExplanation::MEMOUT},
    {"interrupted", Result::UNKNOWN, UnknownExplanation::INTERRUPTED},
    {"unknown", Result::UNKNOWN, UnknownExplanation::UNKNOWN_REASON},
};

}  // namespace

Result::Result()
    : d_status(NONE), d_explanation(UnknownExplanation::UNKNOWN_REASON)
{
}

Result::Result(Status s, std::string inputName)
    : d_status(s),
      d_explanation(UnknownExplanation::UNKNOWN_REASON),
      d_inputName(std::move(inputName))
{
}

Result::Result(Status s, UnknownExplanation e, std::string inputName)
    : d_status(s), d_explanation(e), d_inputName(std::move(inputName))
{
}

Result::Result(const std::string& text, std::string inputName)
    : Result(NONE, std::move(inputName))
{
  for (const AnswerWord& w : s_answerWords)
  {
    if (text == w.text)
    {
      d_status = w.status;
      d_explanation = w.explanation;
      return;
    }
  }
  throw Exception("expected satisfiability/entailment result, instead got `" +
                  text + "'");
}

bool Result::operator==(const Result& r) const
{
  return d_status == r.d_status &&
         (d_status != UNKNOWN || d_explanation == r.d_explanation);
}

std::string Result::toString() const
{
  std::stringstream ss;
  ss << *this;
  return ss.str();
}

void Result::setSmtLibStyleQuery(bool (*query)(std::ostream&))
{
  s_smtLibStyleQuery = query;
}

bool Result::wantsSmtLibStyle(std::ostream& os)
{
  return s_smtLibStyleQuery != nullptr && s_smtLibStyleQuery(os);
}

const char* toString(Result::Status s)
{
  switch (s)
  {
#define QUZO_RESULT_STATUS(id, value, text) \
  case Result::id:                          \
    return #id;
#include "util/result_status.def"
#undef QUZO_RESULT_STATUS
  }
  return "?Status?";
}

std::ostream& operator<<(std::ostream& os, Result::Status s)
{
  return os << toString(s);
}

std::ostream& operator<<(std::ostream& os, const Result& r)
{
  os << answerText(r.getStatus());
  if (r.getStatus() == Result::UNKNOWN &&
      r.getUnknownExplanation() != UnknownExplanation::UNKNOWN_REASON &&
      !Result::wantsSmtLibStyle(os))
  {
    os << " (" << r.getUnknownExplanation() << ")";
  }
  return os;
}

}  // namespace quzo::internal
