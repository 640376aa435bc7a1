/* Cardinal arithmetic with clamping, comparison and printing. */
#include "util/cardinality.h"

#include <ostream>
#include <stdexcept>

namespace quzo::internal
{

namespace
{

/** The representation of the finite cardinality 2^64 (2^64 + 1). */
const Integer& largeFiniteCard()
{
  static const Integer bound = Integer(1).timesPow2(64) + 1;
  return bound;
}

}  // namespace

// Other libraries' static initialisers (type tables, option defaults) may
// read these; the priority makes them ready before any default-priority
// initialiser of the library runs.
__attribute__((init_priority(200))) const Cardinality Cardinality::BETH_ZERO =
    Cardinality::mkBeth(0);
__attribute__((init_priority(200))) const Cardinality Cardinality::BETH_ONE =
    Cardinality::mkBeth(1);
__attribute__((init_priority(200)))
const Cardinality Cardinality::UNKNOWN_CARD = Cardinality::mkUnknown();

CardinalityClass combineCardinalityClasses(CardinalityClass c1,
                                           CardinalityClass c2)
{
  if ((c1 == CardinalityClass::INTERPRETED_ONE &&
       c2 == CardinalityClass::FINITE) ||
      (c1 == CardinalityClass::FINITE &&
       c2 == CardinalityClass::INTERPRETED_ONE))
  {
    return CardinalityClass::INTERPRETED_FINITE;
  }
  return static_cast<uint32_t>(c1) > static_cast<uint32_t>(c2) ? c1 : c2;
}

bool isCardinalityClassFinite(CardinalityClass c, bool fmfEnabled)
{
  switch (c)
  {
    case CardinalityClass::ONE:
    case CardinalityClass::FINITE:
      return true;
    case CardinalityClass::INTERPRETED_ONE:
    case CardinalityClass::INTERPRETED_FINITE:
      return fmfEnabled;
    case CardinalityClass::INFINITE:
    case CardinalityClass::UNKNOWN:
      return false;
  }
  return false;
}

std::ostream& operator<<(std::ostream& os, CardinalityClass c)
{
  switch (c)
  {
#define QUZO_CARDINALITY_CLASS(name, value) \
  case CardinalityClass::name:              \
    return os << #name;
#include "util/cardinality_class.def"
#undef QUZO_CARDINALITY_CLASS
  }
  return os << "?CardinalityClass?";
}

Cardinality::Cardinality(const Integer& n)
{
  if (n.isNegative())
  {
    throw std::invalid_argument("Cardinality: negative cardinality " +
                                n.toString());
  }
  d_card = n + 1;
}

Cardinality Cardinality::mkBeth(const Integer& k)
{
  if (k.isNegative())
  {
    throw std::invalid_argument("Cardinality: negative beth index " +
                                k.toString());
  }
  Cardinality c;
  c.d_card = -(k + 1);
  return c;
}

Cardinality Cardinality::mkUnknown()
{
  return Cardinality();
}

bool Cardinality::isLargeFinite() const
{
  return d_card >= largeFiniteCard();
}

Integer Cardinality::getFiniteCardinality() const
{
  if (!isFinite())
  {
    throw std::invalid_argument(
        "Cardinality::getFiniteCardinality: the cardinality " + toString() +
        " is not finite");
  }
  return d_card - 1;
}

Integer Cardinality::getBethNumber() const
{
  if (!isInfinite())
  {
    throw std::invalid_argument("Cardinality::getBethNumber: the cardinality " +
                                toString() + " is not infinite");
  }
  return -d_card - 1;
}

void Cardinality::clampFinite()
{
  if (d_card > largeFiniteCard())
  {
    d_card = largeFiniteCard();
  }
}

Cardinality& Cardinality::operator+=(const Cardinality& c)
{
  if (isUnknown() || c.isUnknown())
  {
    d_card = 0;
  }
  else if (isFinite() && c.isFinite())
  {
    // (n + 1) + (m + 1) - 1 represents n + m.
    d_card += c.d_card - 1;
    clampFinite();
  }
  else if (c.d_card < d_card)  // c has the larger beth index, or this is finite
  {
    d_card = c.d_card;
  }
  return *this;
}

Cardinality& Cardinality::operator*=(const Cardinality& c)
{
  if (d_card == 1 || c.d_card == 1)  // a factor 0
  {
    d_card = 1;
  }
  else if (isUnknown() || c.isUnknown())
  {
    d_card = 0;
  }
  else if (isFinite() && c.isFinite())
  {
    d_card = (d_card - 1) * (c.d_card - 1) + 1;
    clampFinite();
  }
  else if (c.d_card < d_card)  // the larger beth index wins
  {
    d_card = c.d_card;
  }
  return *this;
}

Cardinality& Cardinality::operator^=(const Cardinality& c)
{
  if (c.d_card == 1)  // x^0 = 1 for every cardinal x
  {
    d_card = 2;
    return *this;
  }
  if (isUnknown())
  {
    return *this;
  }
  if (d_card == 1)  // 0^b = 0 for b > 0; unknown when b may be 0
  {
    if (c.isUnknown())
    {
      d_card = 0;
    }
    return *this;
  }
  if (d_card == 2)  // 1^b = 1
  {
    return *this;
  }
  if (c.isUnknown())
  {
    d_card = 0;
    return *this;
  }
  if (c.d_card == 2)  // a^1 = a
  {
    return *this;
  }
  if (isFinite())
  {
    if (c.isFinite())
    {
      // a >= 2 and b >= 2; a^b reaches 2^64 once b >= 64 or a >= 2^64.
      Integer b = c.d_card - 1;
      if (b >= 64 || d_card >= largeFiniteCard())
      {
        d_card = largeFiniteCard();
      }
      else
      {
        d_card = (d_card - 1).pow(b.getUnsignedInt()) + 1;
        clampFinite();
      }
    }
    else
    {
      // a^(beth k) = beth (k + 1) for finite a >= 2.
      d_card = c.d_card - 1;
    }
    return *this;
  }
  // This is beth k: a finite exponent keeps it, beth j gives beth max(k, j+1).
  if (c.isInfinite())
  {
    Integer j1 = c.d_card - 1;  // represents beth (j + 1)
    if (j1 < d_card)
    {
      d_card = j1;
    }
  }
  return *this;
}

Cardinality::CardinalityComparison Cardinality::compare(
    const Cardinality& c) const
{
  if (isUnknown() || c.isUnknown())
  {
    return UNKNOWN;
  }
  if (isFinite() && c.isFinite())
  {
    bool large = isLargeFinite(), cLarge = c.isLargeFinite();
    if (large && cLarge)
    {
      return UNKNOWN;
    }
    if (large != cLarge)
    {
      return large ? GREATER : LESS;
    }
  }
  // In every remaining case the order of the representations decides, with
  // infinite values (negative) above finite ones and a more negative value
  // a larger beth index.
  if (isFinite() != c.isFinite())
  {
    return isFinite() ? LESS : GREATER;
  }
  int cmp = d_card.compare(c.d_card);
  if (isInfinite())
  {
    cmp = -cmp;
  }
  return cmp < 0 ? LESS : (cmp == 0 ? EQUAL : GREATER);
}

std::string Cardinality::toString() const
{
  if (isUnknown())
  {
    return "Cardinality::UNKNOWN";
  }
  if (isFinite())
  {
    return getFiniteCardinality().toString();
  }
  return "beth[" + getBethNumber().toString() + "]";
}

std::ostream& operator<<(std::ostream& os, const Cardinality& c)
{
  return os << c.toString();
}

}  // namespace quzo::internal
