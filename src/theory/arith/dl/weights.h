/*
 * The edge weights of the difference-logic procedure. Integer problems use
 * machine integers; real problems with integral constants use IntDelta, a
 * pair of machine integers c + k·δ; the rest use DeltaRational. The
 * conversions refuse constants beyond kMaxConstant, which keeps every sum
 * along a path of at most kMaxVertices edges far from overflow.
 */
#ifndef QUZO__THEORY__ARITH__DL__WEIGHTS_H
#define QUZO__THEORY__ARITH__DL__WEIGHTS_H

#include <cstddef>
#include <cstdint>

#include "theory/arith/delta_rational.h"

namespace quzo::internal::theory::arith::dl
{

constexpr int64_t kMaxConstant = int64_t(1) << 32;
constexpr size_t kMaxVertices = size_t(1) << 24;
/** Potentials beyond this are recomputed (see DifferenceGraph). */
constexpr int64_t kMaxDrift = int64_t(1) << 60;

/** c + k·δ for an infinitesimal δ > 0, compared lexicographically. */
struct IntDelta
{
  int64_t d_c = 0;
  int64_t d_k = 0;

  IntDelta operator+(const IntDelta& o) const
  {
    return {d_c + o.d_c, d_k + o.d_k};
  }
  IntDelta operator-(const IntDelta& o) const
  {
    return {d_c - o.d_c, d_k - o.d_k};
  }
  bool operator==(const IntDelta& o) const
  {
    return d_c == o.d_c && d_k == o.d_k;
  }
  bool operator!=(const IntDelta& o) const { return !(*this == o); }
  bool operator<(const IntDelta& o) const
  {
    return d_c < o.d_c || (d_c == o.d_c && d_k < o.d_k);
  }
  bool operator>(const IntDelta& o) const { return o < *this; }
  bool operator<=(const IntDelta& o) const { return !(o < *this); }
};

/** Whether a potential drifted far enough to be recomputed. */
inline bool driftedFar(int64_t w) { return w < -kMaxDrift || w > kMaxDrift; }
inline bool driftedFar(const IntDelta& w)
{
  return driftedFar(w.d_c) || driftedFar(w.d_k);
}
inline bool driftedFar(const DeltaRational&) { return false; }

/** The weight d in the representation of out; false when it has none. */
bool toWeight(const DeltaRational& d, int64_t& out);
bool toWeight(const DeltaRational& d, IntDelta& out);
bool toWeight(const DeltaRational& d, DeltaRational& out);

inline DeltaRational toDelta(int64_t w) { return DeltaRational(Rational(w)); }
inline DeltaRational toDelta(const IntDelta& w)
{
  return DeltaRational(Rational(w.d_c), Rational(w.d_k));
}
inline const DeltaRational& toDelta(const DeltaRational& w) { return w; }

}  // namespace quzo::internal::theory::arith::dl

#endif
