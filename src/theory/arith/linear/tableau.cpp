/*
 * The sparse matrix and the tableau of the simplex.
 */
#include "theory/arith/linear/tableau.h"

#include <ostream>

#include "support/check.h"

namespace quzo::internal::theory::arith::linear
{

EntryId EntryStore::newEntry()
{
  if (!d_freed.empty())
  {
    EntryId id = d_freed.front();
    d_freed.pop_front();
    return id;
  }
  EntryId id = static_cast<EntryId>(d_entries.size());
  d_entries.emplace_back();
  return id;
}

void EntryStore::freeEntry(EntryId id) { d_freed.push_back(id); }

Matrix::Matrix() {}

void Matrix::increaseSize() { d_columns.emplace_back(&d_entries); }

EntryId Matrix::addEntry(RowIndex r, ArithVar v, const Rational& coeff)
{
  EntryId id = d_entries.newEntry();
  MatrixEntry& e = d_entries.get(id);
  e.d_rowIndex = r;
  e.d_colVar = v;
  e.d_coefficient = coeff;
  RowVector& row = d_rows[r];
  ColumnVector& col = d_columns[v];
  e.d_prevRow = ENTRYID_SENTINEL;
  e.d_prevCol = ENTRYID_SENTINEL;
  e.d_nextRow = row.d_head;
  e.d_nextCol = col.d_head;
  if (row.d_head != ENTRYID_SENTINEL) d_entries.get(row.d_head).d_prevRow = id;
  if (col.d_head != ENTRYID_SENTINEL) d_entries.get(col.d_head).d_prevCol = id;
  row.d_head = id;
  col.d_head = id;
  ++row.d_size;
  ++col.d_size;
  ++d_entriesInUse;
  return id;
}

void Matrix::removeEntry(EntryId id)
{
  --d_entriesInUse;
  MatrixEntry& e = d_entries.get(id);
  RowVector& row = d_rows[e.d_rowIndex];
  ColumnVector& col = d_columns[e.d_colVar];
  if (e.d_prevRow == ENTRYID_SENTINEL)
    row.d_head = e.d_nextRow;
  else
    d_entries.get(e.d_prevRow).d_nextRow = e.d_nextRow;
  if (e.d_nextRow != ENTRYID_SENTINEL)
    d_entries.get(e.d_nextRow).d_prevRow = e.d_prevRow;
  if (e.d_prevCol == ENTRYID_SENTINEL)
    col.d_head = e.d_nextCol;
  else
    d_entries.get(e.d_prevCol).d_nextCol = e.d_nextCol;
  if (e.d_nextCol != ENTRYID_SENTINEL)
    d_entries.get(e.d_nextCol).d_prevCol = e.d_prevCol;
  --row.d_size;
  --col.d_size;
  e.d_rowIndex = ROW_INDEX_SENTINEL;
  e.d_colVar = ARITHVAR_SENTINEL;
  d_entries.freeEntry(id);
}

EntryId Matrix::findEntryId(RowIndex r, ArithVar v) const
{
  const RowVector& row = d_rows[r];
  const ColumnVector& col = d_columns[v];
  if (col.getSize() < row.getSize())
  {
    for (auto i = col.begin(), e = col.end(); i != e; ++i)
    {
      if (i->getRowIndex() == r) return i.getId();
    }
  }
  else
  {
    for (auto i = row.begin(), e = row.end(); i != e; ++i)
    {
      if (i->getColVar() == v) return i.getId();
    }
  }
  return ENTRYID_SENTINEL;
}

const MatrixEntry& Matrix::findEntry(RowIndex r, ArithVar v) const
{
  EntryId id = findEntryId(r, v);
  return id == ENTRYID_SENTINEL ? d_sentinel : d_entries.get(id);
}

RowIndex Matrix::requestRowIndex()
{
  if (!d_freeRows.empty())
  {
    RowIndex r = d_freeRows.back();
    d_freeRows.pop_back();
    return r;
  }
  RowIndex r = static_cast<RowIndex>(d_rows.size());
  d_rows.emplace_back(&d_entries);
  return r;
}

void Matrix::clearAndFreeRow(RowIndex r)
{
  EntryId id = d_rows[r].d_head;
  while (id != ENTRYID_SENTINEL)
  {
    EntryId next = d_entries.get(id).d_nextRow;
    removeEntry(id);
    id = next;
  }
  d_freeRows.push_back(r);
}

void Matrix::loadRowIntoBuffer(RowIndex r)
{
  Assert(d_bufferedRow == ROW_INDEX_SENTINEL);
  Assert(d_mergeBuffer.empty());
  for (auto i = d_rows[r].begin(), e = d_rows[r].end(); i != e; ++i)
  {
    d_mergeBuffer.set(i->getColVar(), BufferSlot{i.getId(), 0});
  }
  d_bufferedRow = r;
}

void Matrix::clearBuffer()
{
  d_mergeBuffer.purge();
  d_bufferedRow = ROW_INDEX_SENTINEL;
}

template <bool Notify>
void Matrix::addBufferTimes(RowIndex t, const Rational& c,
                            CoefficientChangeCallback* cb)
{
  Assert(t != d_bufferedRow);
  if (++d_mergeStamp == 0)
  {
    // Wrapped around: no slot may keep a stamp that could come again.
    for (ArithVar k : d_mergeBuffer) d_mergeBuffer.get(k).d_stamp = 0;
    d_mergeStamp = 1;
  }
  const uint32_t stamp = d_mergeStamp;
  size_t shared = 0;
  // Entries of t whose column the buffered row shares.
  EntryId id = d_rows[t].d_head;
  while (id != ENTRYID_SENTINEL)
  {
    MatrixEntry& e = d_entries.get(id);
    EntryId next = e.d_nextRow;
    ArithVar k = e.d_colVar;
    if (d_mergeBuffer.isKey(k))
    {
      BufferSlot& slot = d_mergeBuffer.get(k);
      slot.d_stamp = stamp;
      ++shared;
      int oldSign = e.d_coefficient.sgn();
      e.d_coefficient += c * d_entries.get(slot.d_entry).d_coefficient;
      int newSign = e.d_coefficient.sgn();
      if (newSign != oldSign)
      {
        if constexpr (Notify) cb->update(t, k, oldSign, newSign);
        if (newSign == 0) removeEntry(id);
      }
    }
    id = next;
  }
  // Entries of the buffered row that t did not have: none when t shared
  // every column.
  if (shared == d_mergeBuffer.size()) return;
  id = d_rows[d_bufferedRow].d_head;
  while (id != ENTRYID_SENTINEL)
  {
    const MatrixEntry& f = d_entries.get(id);
    EntryId next = f.d_nextRow;
    ArithVar k = f.d_colVar;
    if (d_mergeBuffer.get(k).d_stamp != stamp)
    {
      Rational prod = c * f.d_coefficient;
      int sgn = prod.sgn();
      // addEntry may grow the store: f is not used past this point.
      addEntry(t, k, prod);
      if constexpr (Notify) cb->update(t, k, 0, sgn);
    }
    id = next;
  }
}

void Matrix::rowPlusBufferTimesConstant(RowIndex t, const Rational& c,
                                        CoefficientChangeCallback& cb)
{
  addBufferTimes<true>(t, c, &cb);
}

void Matrix::rowPlusBufferTimesConstant(RowIndex t, const Rational& c)
{
  addBufferTimes<false>(t, c, nullptr);
}

void Matrix::multiplyRowByConstant(RowIndex r, const Rational& c)
{
  for (EntryId id = d_rows[r].d_head; id != ENTRYID_SENTINEL;)
  {
    MatrixEntry& e = d_entries.get(id);
    e.d_coefficient *= c;
    id = e.d_nextRow;
  }
}

void Tableau::addRow(ArithVar basic, const std::vector<Rational>& coeffs,
                     const std::vector<ArithVar>& vars)
{
  Assert(coeffs.size() == vars.size());
  Assert(!isBasic(basic));
  RowIndex r = requestRowIndex();
  for (size_t i = 0; i < vars.size(); ++i)
  {
    addEntry(r, vars[i], coeffs[i]);
  }
  addEntry(r, basic, Rational(-1));
  d_basic2RowIndex.set(basic, r);
  d_rowIndex2Basic.set(r, basic);
  for (size_t i = 0; i < vars.size(); ++i)
  {
    ArithVar v = vars[i];
    if (isBasic(v))
    {
      loadRowIntoBuffer(basicToRowIndex(v));
      rowPlusBufferTimesConstant(r, coeffs[i]);
      clearBuffer();
    }
  }
}

void Tableau::removeBasicRow(ArithVar basic)
{
  RowIndex r = basicToRowIndex(basic);
  clearAndFreeRow(r);
  d_basic2RowIndex.remove(basic);
  d_rowIndex2Basic.remove(r);
}

void Tableau::rowPivot(ArithVar leaving, ArithVar entering,
                       CoefficientChangeCallback& cb)
{
  RowIndex r = basicToRowIndex(leaving);
  EntryId id = ENTRYID_SENTINEL;
  for (auto i = getRow(r).begin(), e = getRow(r).end(); i != e; ++i)
  {
    if (i->getColVar() == entering)
    {
      id = i.getId();
      break;
    }
  }
  Assert(id != ENTRYID_SENTINEL) << "the entering variable is not in the row";
  int s = entry(id).getCoefficient().sgn();
  Rational m = -entry(id).getCoefficient().inverse();
  multiplyRowByConstant(r, m);
  d_basic2RowIndex.remove(leaving);
  d_basic2RowIndex.set(entering, r);
  d_rowIndex2Basic.set(r, entering);
  cb.multiplyRow(r, -s);
}

void Tableau::pivot(ArithVar leaving, ArithVar entering,
                    CoefficientChangeCallback& cb)
{
  RowIndex r = basicToRowIndex(leaving);
  rowPivot(leaving, entering, cb);
  loadRowIntoBuffer(r);
  EntryId id = getColumn(entering).getHead();
  while (id != ENTRYID_SENTINEL)
  {
    const MatrixEntry& e = getEntry(id);
    EntryId next = e.getNextColEntryId();
    RowIndex b = e.getRowIndex();
    if (b != r)
    {
      Rational c = e.getCoefficient();
      if (cb.canUseRow(b))
        rowPlusBufferTimesConstant(b, c, cb);
      else
        rowPlusBufferTimesConstant(b, c);
    }
    id = next;
  }
  clearBuffer();
}

void Tableau::substitutePlusTimesConstant(ArithVar to, ArithVar from,
                                          const Rational& mult,
                                          CoefficientChangeCallback& cb)
{
  if (mult.isZero()) return;
  RowIndex t = basicToRowIndex(to);
  addEntry(t, from, mult);
  cb.update(t, from, 0, mult.sgn());
  loadRowIntoBuffer(basicToRowIndex(from));
  rowPlusBufferTimesConstant(t, mult, cb);
  clearBuffer();
}

void Tableau::directlyAddToCoefficient(ArithVar basic, ArithVar var,
                                       const Rational& amount,
                                       CoefficientChangeCallback& cb)
{
  RowIndex r = basicToRowIndex(basic);
  EntryId id = findEntryId(r, var);
  if (id != ENTRYID_SENTINEL)
  {
    MatrixEntry& e = entry(id);
    int oldSign = e.getCoefficient().sgn();
    e.getCoefficient() += amount;
    int newSign = e.getCoefficient().sgn();
    if (newSign != oldSign)
    {
      cb.update(r, var, oldSign, newSign);
      if (newSign == 0) removeEntry(id);
    }
  }
  else
  {
    id = addEntry(r, var, amount);
    if (amount.isZero())
      removeEntry(id);
    else
      cb.update(r, var, 0, amount.sgn());
  }
}

void Tableau::printRow(ArithVar basic, std::ostream& out) const
{
  RowIndex r = basicToRowIndex(basic);
  out << "{" << r << ":";
  for (const MatrixEntry& e : getRow(r))
  {
    out << e.getColVar() << "*" << e.getCoefficient().toString() << ",";
  }
  out << "}" << std::endl;
}

uint32_t Tableau::rowBitLength(ArithVar basic) const
{
  uint32_t len = 0;
  for (const MatrixEntry& e : basicRow(basic))
  {
    len += e.getCoefficient().getNumerator().length();
    len += e.getCoefficient().getDenominator().length();
  }
  return len;
}

double Tableau::averageRowBitLength() const
{
  if (getNumBasics() == 0) return 0;
  double sum = 0;
  for (auto i = beginBasic(), e = endBasic(); i != e; ++i)
  {
    sum += rowBitLength(*i);
  }
  return sum / getNumBasics();
}

}  // namespace quzo::internal::theory::arith::linear
