/*
 * Cardinalities of types and their coarse classification.
 *
 * A `Cardinality` is one `Integer` c: 0 for unknown, n + 1 for the finite
 * cardinality n, -(k + 1) for the infinite cardinality beth k (beth 0 is the
 * cardinality of the integers, beth 1 that of the reals). Finite values of
 * 2^64 or more are "large finite": arithmetic clamps finite results at 2^64,
 * so a cardinality such as 2^(2^64) is never computed, and two large finite
 * values are incomparable. The operators follow cardinal arithmetic.
 */
#ifndef QUZO__UTIL__CARDINALITY_H
#define QUZO__UTIL__CARDINALITY_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "util/integer.h"

namespace quzo::internal
{

/** How many values a type has, coarsely; ordered by value. */
enum class CardinalityClass : uint32_t
{
#define QUZO_CARDINALITY_CLASS(name, value) name = value,
#include "util/cardinality_class.def"
#undef QUZO_CARDINALITY_CLASS
};

inline constexpr uint32_t kNumCardinalityClasses = 0
#define QUZO_CARDINALITY_CLASS(name, value) +1
#include "util/cardinality_class.def"
#undef QUZO_CARDINALITY_CLASS
    ;
static_assert(kNumCardinalityClasses == 6,
              "the cardinality classes are ONE to UNKNOWN");

/**
 * INTERPRETED_FINITE when one class is INTERPRETED_ONE and the other FINITE
 * (either order), otherwise the greater of the two.
 */
CardinalityClass combineCardinalityClasses(CardinalityClass c1,
                                           CardinalityClass c2);

/**
 * True for ONE and FINITE; with `fmfEnabled` (finite model finding, which
 * fixes the interpretation of uninterpreted sorts) also for INTERPRETED_ONE
 * and INTERPRETED_FINITE.
 */
bool isCardinalityClassFinite(CardinalityClass c, bool fmfEnabled);

/** Writes the class's name, or "?CardinalityClass?" for another value. */
std::ostream& operator<<(std::ostream& os, CardinalityClass c);

class Cardinality
{
 public:
  /** The cardinality of the integers (beth 0). */
  static const Cardinality BETH_ZERO;
  /** The cardinality of the reals (beth 1). */
  static const Cardinality BETH_ONE;
  /** The unknown cardinality. */
  static const Cardinality UNKNOWN_CARD;

  /** The outcome of `compare`. */
  enum CardinalityComparison
  {
    LESS = 0,
    EQUAL = 1,
    GREATER = 2,
    UNKNOWN = 3
  };

  /** The finite cardinality n. @throws std::invalid_argument for n < 0. */
  template <MachineInteger T>
  Cardinality(T n) : Cardinality(Integer(n))
  {
  }
  /** The finite cardinality n. @throws std::invalid_argument for n < 0. */
  Cardinality(const Integer& n);

  /** Beth k. @throws std::invalid_argument for k < 0. */
  static Cardinality mkBeth(const Integer& k);
  static Cardinality mkUnknown();

  bool isUnknown() const { return d_card.isZero(); }
  bool isFinite() const { return d_card.sgn() > 0; }
  bool isInfinite() const { return d_card.sgn() < 0; }
  /** Exactly one value. */
  bool isOne() const { return d_card == 2; }
  /** Finite and at least 2^64. */
  bool isLargeFinite() const;
  /** Finite or beth 0. */
  bool isCountable() const { return isFinite() || d_card == -1; }

  /** The finite value n. @throws std::invalid_argument unless finite. */
  Integer getFiniteCardinality() const;
  /** The beth index k. @throws std::invalid_argument unless infinite. */
  Integer getBethNumber() const;

  /** Cardinal sum; unknown absorbs. */
  Cardinality& operator+=(const Cardinality& c);
  /** Cardinal product; 0 times anything is 0, else unknown absorbs. */
  Cardinality& operator*=(const Cardinality& c);
  /** Cardinal power: this cardinality raised to `c`. */
  Cardinality& operator^=(const Cardinality& c);
  Cardinality operator+(const Cardinality& c) const
  {
    Cardinality r(*this);
    return r += c;
  }
  Cardinality operator*(const Cardinality& c) const
  {
    Cardinality r(*this);
    return r *= c;
  }
  Cardinality operator^(const Cardinality& c) const
  {
    Cardinality r(*this);
    return r ^= c;
  }

  /**
   * UNKNOWN when either is unknown or both are large finite; a large finite
   * value is above every other finite one and below every infinite one;
   * infinite ones compare by beth index, other finite ones by value.
   */
  CardinalityComparison compare(const Cardinality& c) const;

  /** Same representation (so two unknowns are equal here). */
  bool operator==(const Cardinality& c) const { return d_card == c.d_card; }
  bool operator!=(const Cardinality& c) const { return d_card != c.d_card; }

  /** "Cardinality::UNKNOWN", the finite value, or "beth[k]". */
  std::string toString() const;

 private:
  Cardinality() = default;
  /** Clamps a finite representation at the large-finite bound. */
  void clampFinite();

  /** 0 unknown, n + 1 finite n, -(k + 1) beth k. */
  Integer d_card;
};

std::ostream& operator<<(std::ostream& os, const Cardinality& c);

}  // namespace quzo::internal

#endif
