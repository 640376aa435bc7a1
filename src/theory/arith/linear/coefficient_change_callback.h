/*
 * The listener of coefficient changes in the rows of the tableau. A row
 * operation tells it when the coefficient of a variable in a row changes
 * sign (0 standing for "no entry") and when a whole row is multiplied by a
 * number of some sign, so that a listener can keep per-row counts (of
 * variables at their bounds, say) up to date without rescanning rows. The
 * tableau asks canUseRow first and skips the notifications of rows that the
 * listener does not track.
 *
 * NoEffectCCCB is the listener of row operations that need no bookkeeping:
 * it ignores everything and tracks no row.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__COEFFICIENT_CHANGE_CALLBACK_H
#define QUZO__THEORY__ARITH__LINEAR__COEFFICIENT_CHANGE_CALLBACK_H

#include "theory/arith/linear/arithvar.h"

namespace quzo::internal::theory::arith::linear
{

class CoefficientChangeCallback
{
 public:
  virtual ~CoefficientChangeCallback();
  /** The coefficient of var in row changed its sign from oldSign to newSign
   * (each -1, 0 or 1). */
  virtual void update(RowIndex row, ArithVar var, int oldSign,
                      int newSign) = 0;
  /** Every coefficient of row was multiplied by a number of sign sign. */
  virtual void multiplyRow(RowIndex row, int sign) = 0;
  /** Whether the listener wants the update notifications of row. */
  virtual bool canUseRow(RowIndex row) const = 0;
};

class NoEffectCCCB : public CoefficientChangeCallback
{
 public:
  ~NoEffectCCCB() override;
  void update(RowIndex, ArithVar, int, int) override {}
  void multiplyRow(RowIndex, int) override {}
  bool canUseRow(RowIndex) const override { return false; }
};

}  // namespace quzo::internal::theory::arith::linear

#endif
