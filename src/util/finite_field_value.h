/*
 * Elements of prime fields (finite fields of a given size) and the payload
 * of the finite-field sort.
 *
 * A `FiniteFieldValue` holds the field size and a value reduced into
 * [0, size). The arithmetic reduces modulo the first operand's size and gives
 * a result of that size.
 */
#ifndef QUZO__UTIL__FINITE_FIELD_VALUE_H
#define QUZO__UTIL__FINITE_FIELD_VALUE_H

#include <cstddef>
#include <iosfwd>
#include <string>

#include "util/integer.h"

namespace quzo::internal
{

/** The size of a finite field: the payload of the finite-field sort. */
struct FiniteFieldSize
{
  FiniteFieldSize(const Integer& size) : d_size(size) {}
  operator const Integer&() const { return d_size; }
  bool operator==(const FiniteFieldSize& y) const { return d_size == y.d_size; }
  Integer d_size;
};

/** The `Integer` hash of the size. */
struct FiniteFieldSizeHashFunction
{
  size_t operator()(const FiniteFieldSize& s) const { return s.d_size.hash(); }
};

/** Writes the size in decimal. */
std::ostream& operator<<(std::ostream& os, const FiniteFieldSize& s);

class FiniteFieldValue
{
 public:
  /**
   * The element `value` mod `size` (the floor remainder, so in [0, size)).
   * @throws std::invalid_argument unless size is positive.
   */
  FiniteFieldValue(const Integer& value, const Integer& size);

  static FiniteFieldValue zeroOf(const Integer& size)
  {
    return FiniteFieldValue(Integer(), size);
  }
  /** 1 reduced modulo the size. */
  static FiniteFieldValue oneOf(const Integer& size)
  {
    return FiniteFieldValue(Integer(1), size);
  }

  const Integer& getFieldSize() const { return d_size; }
  /** The value, in [0, size). */
  const Integer& getValue() const { return d_value; }
  bool isZero() const { return d_value.isZero(); }
  bool isOne() const { return d_value.isOne(); }

  /**
   * The representative in (-size/2, size/2]: v when v < floor(size / 2) + 1,
   * else v - size (size 7: 3 -> 3, 4 -> -3).
   */
  Integer signedRepresentative() const;

  FiniteFieldValue operator+(const FiniteFieldValue& y) const;
  FiniteFieldValue operator-(const FiniteFieldValue& y) const;
  FiniteFieldValue operator*(const FiniteFieldValue& y) const;
  FiniteFieldValue operator-() const;
  FiniteFieldValue& operator+=(const FiniteFieldValue& y);
  FiniteFieldValue& operator-=(const FiniteFieldValue& y);
  FiniteFieldValue& operator*=(const FiniteFieldValue& y);
  /**
   * The multiplicative inverse.
   * @throws std::invalid_argument for zero or when the value is not
   *         invertible (a size that is not prime).
   */
  FiniteFieldValue recip() const;

  /** Same size and value. */
  bool operator==(const FiniteFieldValue& y) const
  {
    return d_size == y.d_size && d_value == y.d_value;
  }
  bool operator!=(const FiniteFieldValue& y) const { return !(*this == y); }
  /** Compares the values only. */
  bool operator<(const FiniteFieldValue& y) const
  {
    return d_value < y.d_value;
  }

  /**
   * FNV-1a mix of the value's `Integer` hash, then the size's:
   * ((hash(value) ^ basis) * prime ^ hash(size)) * prime (mod 2^64).
   */
  size_t hash() const;

  /** "#f" + value + "m" + size, the finite-field literal syntax. */
  std::string toString() const;

 private:
  /** The field size, positive. */
  Integer d_size;
  /** The value, in [0, d_size). */
  Integer d_value;
};

struct FiniteFieldValueHashFunction
{
  size_t operator()(const FiniteFieldValue& v) const { return v.hash(); }
};

/** Writes `toString()`. */
std::ostream& operator<<(std::ostream& os, const FiniteFieldValue& v);

}  // namespace quzo::internal

#endif
