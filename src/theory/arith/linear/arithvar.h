/*
 * Identifiers of the linear arithmetic core: ArithVar numbers the variables
 * of the partial model (which are also the columns of the tableau), RowIndex
 * numbers the rows of the tableau. Both are dense from 0; the value with
 * every bit set means "none".
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__ARITHVAR_H
#define QUZO__THEORY__ARITH__LINEAR__ARITHVAR_H

#include <cstdint>
#include <vector>

namespace quzo::internal::theory::arith::linear
{

using ArithVar = uint32_t;
inline constexpr ArithVar ARITHVAR_SENTINEL = UINT32_MAX;
using ArithVarVec = std::vector<ArithVar>;

using RowIndex = uint32_t;
inline constexpr RowIndex ROW_INDEX_SENTINEL = UINT32_MAX;

}  // namespace quzo::internal::theory::arith::linear

#endif
