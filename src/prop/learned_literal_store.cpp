/* The learned-literal store. */
#include "prop/learned_literal_store.h"

#include <sstream>

namespace quzo::internal::prop
{

using modes::LearnedLitType;

LearnedLiteralStore::LearnedLiteralStore(context::Context* c)
    : d_preprocessSolved(c),
      d_preprocess(c),
      d_input(c),
      d_solvable(c),
      d_constantProp(c),
      d_internal(c)
{
}

const LearnedLiteralStore::LiteralSet& LearnedLiteralStore::setFor(
    LearnedLitType type) const
{
  switch (type)
  {
    case LearnedLitType::PREPROCESS_SOLVED:
      return d_preprocessSolved;
    case LearnedLitType::PREPROCESS:
      return d_preprocess;
    case LearnedLitType::INPUT:
      return d_input;
    case LearnedLitType::SOLVABLE:
      return d_solvable;
    case LearnedLitType::CONSTANT_PROP:
      return d_constantProp;
    case LearnedLitType::INTERNAL:
    case LearnedLitType::UNKNOWN:
      return d_internal;
  }
  return d_internal;
}

LearnedLiteralStore::LiteralSet& LearnedLiteralStore::setFor(
    LearnedLitType type)
{
  return const_cast<LiteralSet&>(std::as_const(*this).setFor(type));
}

void LearnedLiteralStore::addLiteral(const Node& lit, LearnedLitType type)
{
  setFor(type).insert(lit);
}

size_t LearnedLiteralStore::size(LearnedLitType type) const
{
  return setFor(type).size();
}

std::vector<Node> LearnedLiteralStore::literals(LearnedLitType type) const
{
  const LiteralSet& s = setFor(type);
  return std::vector<Node>(s.begin(), s.end());
}

std::string LearnedLiteralStore::toStringFor(LearnedLitType type) const
{
  size_t n = size(type);
  if (n == 0)
  {
    return "";
  }
  std::ostringstream out;
  out << "#Learned literals (" << type << ") = " << n << "\n";
  return out.str();
}

std::string LearnedLiteralStore::toString() const
{
  std::string s;
  for (int32_t t = 0; t <= static_cast<int32_t>(LearnedLitType::INTERNAL); ++t)
  {
    s += toStringFor(static_cast<LearnedLitType>(t));
  }
  return s;
}

}  // namespace quzo::internal::prop
