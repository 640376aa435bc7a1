/*
 * The value types that cross the SAT-solver interface: variables, literals,
 * truth values, clauses and clause identifiers.
 *
 * A SatLiteral of variable v is the 64-bit value 2v + n, with n = 1 for the
 * negated literal. The undefined literal is the positive literal of the
 * undefined variable (all 64 bits set), that is 2^64 - 2.
 */
#ifndef QUZO__PROP__SAT_SOLVER_TYPES_H
#define QUZO__PROP__SAT_SOLVER_TYPES_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace quzo::internal
{

/** A clause identifier. The back ends of this system assign none. */
using ClauseId = int32_t;
/** The answer of addClause for a clause that was added or handed on. */
constexpr ClauseId CLAUSE_ID_NONE = -3;
/** The answer of addClause for a clause that was not stored. */
constexpr ClauseId CLAUSE_ID_DROPPED = -2;

namespace prop
{

/** A variable index; back ends number their variables in creation order. */
using SatVariable = uint64_t;
constexpr SatVariable undefSatVariable = ~uint64_t(0);

class SatLiteral
{
 public:
  /** The undefined literal. */
  constexpr SatLiteral() : d_value(undefSatVariable << 1) {}
  constexpr explicit SatLiteral(SatVariable v, bool negated = false)
      : d_value((v << 1) | (negated ? 1 : 0))
  {
  }

  /** The literal whose raw value is x (2v + n). */
  static constexpr SatLiteral fromRaw(uint64_t x)
  {
    SatLiteral l;
    l.d_value = x;
    return l;
  }

  constexpr SatVariable getSatVariable() const { return d_value >> 1; }
  constexpr bool isNegated() const { return d_value & 1; }
  constexpr SatLiteral operator~() const { return fromRaw(d_value ^ 1); }
  constexpr bool isNull() const { return d_value == (undefSatVariable << 1); }
  constexpr uint64_t toInt() const { return d_value; }
  /** The literal's number (2v + n), "~" before a negated one. */
  std::string toString() const;

  constexpr bool operator==(const SatLiteral& o) const
  {
    return d_value == o.d_value;
  }
  constexpr bool operator<(const SatLiteral& o) const
  {
    return d_value < o.d_value;
  }

 private:
  uint64_t d_value;
};

constexpr SatLiteral undefSatLiteral = SatLiteral();

std::ostream& operator<<(std::ostream& out, SatLiteral l);

/** Hashes a literal to its own value. */
struct SatLiteralHashFunction
{
  size_t operator()(const SatLiteral& l) const { return l.toInt(); }
};

/** A disjunction of literals. */
using SatClause = std::vector<SatLiteral>;

std::ostream& operator<<(std::ostream& out, const SatClause& c);

enum SatValue
{
#define QUZO_SAT_VALUE(id, value, name) id = value,
#include "prop/sat_value.def"
#undef QUZO_SAT_VALUE
};

constexpr size_t kSatValueCount = 0
#define QUZO_SAT_VALUE(id, value, name) +1
#include "prop/sat_value.def"
#undef QUZO_SAT_VALUE
    ;
static_assert(kSatValueCount == 3, "sat_value.def lists three values");

const char* toString(SatValue v);
std::ostream& operator<<(std::ostream& out, SatValue v);

}  // namespace prop
}  // namespace quzo::internal

template <>
struct std::hash<quzo::internal::prop::SatLiteral>
    : quzo::internal::prop::SatLiteralHashFunction
{
};

#endif
