/*
 * The SAT core's scalar types: variables, literals, three-valued truth values
 * and clause references, and the watch entry of the two-watched-literal
 * scheme. All are plain integers so that clause bodies, the trail and watch
 * lists are flat arrays.
 */
#ifndef QUZO__PROP__MINISAT__CORE__SOLVER_TYPES_H
#define QUZO__PROP__MINISAT__CORE__SOLVER_TYPES_H

#include <cstdint>

namespace quzo::internal::Minisat
{

/** A variable index, 0 upward. */
using VarId = int32_t;
constexpr VarId VAR_NONE = -1;

/**
 * A literal of variable v with sign s is 2v + s; s = 1 is the negative
 * literal. Negation flips bit 0 (use neg(), never the operator ~).
 */
using Lit = int32_t;
/** No literal (variable -1, sign 0). */
constexpr Lit LIT_NONE = -2;
/** Only the failure result of the subsumption test. */
constexpr Lit LIT_FAIL = -1;

constexpr Lit mkLit(VarId v, bool negative = false)
{
  return 2 * v + (negative ? 1 : 0);
}
constexpr VarId var(Lit p)
{
  return p >> 1;
}
constexpr bool sign(Lit p)
{
  return p & 1;
}
constexpr Lit neg(Lit p)
{
  return p ^ 1;
}

/**
 * A truth value: 0 true, 1 false, 2 undefined; any value with bit 1 set is
 * undefined. A variable stores the sign bit of its true literal, so the value
 * of literal p is the variable's value XOR sign(p).
 */
using TriBool = uint8_t;
constexpr TriBool TB_TRUE = 0;
constexpr TriBool TB_FALSE = 1;
constexpr TriBool TB_UNDEF = 2;
constexpr bool isUndef(TriBool b)
{
  return b & 2;
}

/** A clause reference: the word offset of a clause in its arena. */
using CRef = uint32_t;
/** No clause. */
constexpr CRef CREF_NONE = 0xFFFFFFFFu;
/** A theory reason whose explanation clause is not built yet. */
constexpr CRef CREF_LAZY = 0xFFFFFFFEu;

/**
 * An entry of a watch list: a clause and some literal of it (the blocker).
 * When the blocker is true the clause is satisfied and is not visited.
 */
struct WatchEntry
{
  CRef clause;
  Lit blockingLit;
};

}  // namespace quzo::internal::Minisat

#endif
