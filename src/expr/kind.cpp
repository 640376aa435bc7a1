/* Names, theories and classifications of kinds and type constants. */
#include "expr/kind.h"

#include <ostream>

#include "expr/printer_hook.h"
#include "support/exception.h"

namespace quzo::internal
{

namespace
{

const char* const s_kindNames[] = {"NULL",
#define QUZO_KIND(NAME, ...) #NAME,
#include "expr/kinds.def"
                                   "LAST_KIND"};
static_assert(sizeof(s_kindNames) / sizeof(s_kindNames[0]) ==
              kind::LAST_KIND + 1);

/* The owning theory of kinds 1 to 377, at index k - 1. */
constexpr theory::TheoryId s_kindTheories[] = {
#define QUZO_KIND(NAME, THEORY, ...) theory::THEORY,
#include "expr/kinds.def"
};
static_assert(sizeof(s_kindTheories) / sizeof(s_kindTheories[0]) ==
              kind::LAST_KIND - 1);

/* Each theory owns one contiguous range of kinds, in theory order. */
constexpr bool theoriesAreContiguous()
{
  for (size_t i = 1; i < sizeof(s_kindTheories) / sizeof(s_kindTheories[0]);
       ++i)
  {
    if (s_kindTheories[i] < s_kindTheories[i - 1]) return false;
  }
  return s_kindTheories[0] == theory::THEORY_BUILTIN;
}
static_assert(theoriesAreContiguous(), "theory ranges must be contiguous");

struct TypeConstantInfo
{
  const char* d_description;
  theory::TheoryId d_theory;
};

constexpr TypeConstantInfo s_typeConstants[] = {
#define QUZO_TYPE_CONSTANT(NAME, DESC, THEORY) {DESC, theory::THEORY},
#include "expr/type_constants.def"
};
static_assert(sizeof(s_typeConstants) / sizeof(s_typeConstants[0]) ==
              LAST_TYPE);

}  // namespace

namespace kind
{

const char* toString(Kind k)
{
  if (k == UNDEFINED_KIND) return "UNDEFINED_KIND";
  if (k < NULL_KIND || k > LAST_KIND) return "?";
  return s_kindNames[k];
}

std::string kindToString(Kind k)
{
  return toString(k);
}

const char* toString(TypeConstant tc)
{
  return tc < LAST_TYPE ? s_typeConstants[tc].d_description
                        : "UNKNOWN_TYPE_CONSTANT";
}

bool isAssociative(Kind k)
{
  /* Bits 22 (AND), 24 (OR), 39 (ADD) and 40 (MULT). */
  constexpr uint64_t mask = (uint64_t(1) << AND) | (uint64_t(1) << OR) |
                            (uint64_t(1) << ADD) | (uint64_t(1) << MULT);
  static_assert(mask == 0x18001400000);
  uint32_t u = static_cast<uint32_t>(k);
  return u <= 40 && ((mask >> u) & 1);
}

bool isClosure(Kind k)
{
  switch (k)
  {
    case WITNESS:
    case LAMBDA:
    case MATCH_BIND_CASE:
    case SET_COMPREHENSION:
    case FORALL:
    case EXISTS:
      return true;
    default:
      return false;
  }
}

std::ostream& operator<<(std::ostream& out, Kind k)
{
  expr::getPrinterHooks().printKind(out, k);
  return out;
}

}  // namespace kind

std::ostream& operator<<(std::ostream& out, TypeConstant tc)
{
  return out << kind::toString(tc);
}

namespace theory
{

TheoryId kindToTheoryId(Kind k)
{
  if (k < kind::SORT_TYPE || k >= kind::LAST_KIND)
  {
    throw IllegalArgumentException(
        "", "k",
        "quzo::internal::theory::TheoryId "
        "quzo::internal::theory::kindToTheoryId(quzo::internal::Kind)",
        "bad kind");
  }
  return s_kindTheories[k - 1];
}

TheoryId typeConstantToTheoryId(TypeConstant tc)
{
  if (tc >= LAST_TYPE)
  {
    throw IllegalArgumentException(
        "", "k",
        "quzo::internal::theory::TheoryId "
        "quzo::internal::theory::typeConstantToTheoryId("
        "quzo::internal::TypeConstant)",
        "bad type constant");
  }
  return s_typeConstants[tc].d_theory;
}

}  // namespace theory

}  // namespace quzo::internal
