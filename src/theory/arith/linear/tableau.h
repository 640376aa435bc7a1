/*
 * The tableau of the simplex: a sparse matrix of exact rational
 * coefficients whose rows are linear equalities sum(a_i * x_i) = 0, one per
 * basic variable, the basic variable carrying the coefficient -1 in its own
 * row and every other variable of a row being non-basic.
 *
 * Entries live in one shared store and are threaded by doubly linked row
 * and column lists, so that walking a row or a column and removing an entry
 * cost time in proportion to the entries touched. New entries are linked at
 * the heads of their lists and every walk starts at the head: a row or a
 * column is visited most recently added entry first, and the simplex's
 * first-found and tie-keeping choices depend on that order. Freed entry
 * slots are reused oldest first, freed row indices most recent first.
 *
 * Adding one row to another goes through a merge buffer indexed densely by
 * column, so it costs the lengths of the two rows. Every change of the sign
 * of a coefficient (0 meaning "no entry") is reported to a
 * CoefficientChangeCallback, which lets the linear equality module keep
 * per-row bound counts current without rescanning rows.
 *
 * The tableau is not context-dependent: rows stay once made.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__TABLEAU_H
#define QUZO__THEORY__ARITH__LINEAR__TABLEAU_H

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <vector>

#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/coefficient_change_callback.h"
#include "theory/arith/linear/dense_map.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith::linear
{

using EntryId = uint32_t;
inline constexpr EntryId ENTRYID_SENTINEL = UINT32_MAX;

/** One non-zero coefficient of the matrix. */
class MatrixEntry
{
 public:
  MatrixEntry() = default;
  MatrixEntry(RowIndex row, ArithVar col, const Rational& coeff)
      : d_rowIndex(row), d_colVar(col), d_coefficient(coeff)
  {
  }

  RowIndex getRowIndex() const { return d_rowIndex; }
  ArithVar getColVar() const { return d_colVar; }
  const Rational& getCoefficient() const { return d_coefficient; }
  Rational& getCoefficient() { return d_coefficient; }
  EntryId getNextRowEntryId() const { return d_nextRow; }
  EntryId getNextColEntryId() const { return d_nextCol; }
  EntryId getPrevRowEntryId() const { return d_prevRow; }
  EntryId getPrevColEntryId() const { return d_prevCol; }
  bool blank() const { return d_rowIndex == ROW_INDEX_SENTINEL; }

 private:
  friend class Matrix;
  RowIndex d_rowIndex = ROW_INDEX_SENTINEL;
  ArithVar d_colVar = ARITHVAR_SENTINEL;
  EntryId d_nextRow = ENTRYID_SENTINEL;
  EntryId d_nextCol = ENTRYID_SENTINEL;
  EntryId d_prevRow = ENTRYID_SENTINEL;
  EntryId d_prevCol = ENTRYID_SENTINEL;
  Rational d_coefficient;
};

/** The slots of the entries and the queue of freed slot ids. */
class EntryStore
{
 public:
  MatrixEntry& get(EntryId id) { return d_entries[id]; }
  const MatrixEntry& get(EntryId id) const { return d_entries[id]; }
  /** A slot: the oldest freed one, else a new one at the end. */
  EntryId newEntry();
  /** Marks a slot free; it keeps its coefficient until reused. */
  void freeEntry(EntryId id);
  size_t capacity() const { return d_entries.size(); }

 private:
  std::vector<MatrixEntry> d_entries;
  std::deque<EntryId> d_freed;
};

/**
 * A row or a column: the head of its entry list and its length. It can be
 * walked on its own: iteration yields entries from the head.
 */
template <bool IsRow>
class MatrixVector
{
 public:
  class const_iterator
  {
   public:
    const_iterator(const EntryStore* store, EntryId id)
        : d_store(store), d_id(id)
    {
    }
    const MatrixEntry& operator*() const { return d_store->get(d_id); }
    const MatrixEntry* operator->() const { return &d_store->get(d_id); }
    const_iterator& operator++()
    {
      const MatrixEntry& e = d_store->get(d_id);
      d_id = IsRow ? e.getNextRowEntryId() : e.getNextColEntryId();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return d_id == o.d_id; }
    bool operator!=(const const_iterator& o) const { return d_id != o.d_id; }
    EntryId getId() const { return d_id; }

   private:
    const EntryStore* d_store;
    EntryId d_id;
  };

  explicit MatrixVector(const EntryStore* store) : d_store(store) {}
  EntryId getHead() const { return d_head; }
  uint32_t getSize() const { return d_size; }
  bool empty() const { return d_size == 0; }
  const_iterator begin() const { return const_iterator(d_store, d_head); }
  const_iterator end() const
  {
    return const_iterator(d_store, ENTRYID_SENTINEL);
  }

 private:
  friend class Matrix;
  const EntryStore* d_store;
  EntryId d_head = ENTRYID_SENTINEL;
  uint32_t d_size = 0;
};

using RowVector = MatrixVector<true>;
using ColumnVector = MatrixVector<false>;

class Matrix
{
 public:
  Matrix();
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;

  /** Appends one empty column. */
  void increaseSize();
  size_t getNumColumns() const { return d_columns.size(); }
  size_t getNumRows() const { return d_rows.size(); }
  uint32_t getNumEntriesInUse() const { return d_entriesInUse; }

  const RowVector& getRow(RowIndex r) const { return d_rows[r]; }
  const ColumnVector& getColumn(ArithVar v) const { return d_columns[v]; }
  uint32_t getRowLength(RowIndex r) const { return d_rows[r].getSize(); }
  uint32_t getColLength(ArithVar v) const { return d_columns[v].getSize(); }

  /**
   * The entry of (r, v), walking the column when it is strictly shorter
   * than the row and the row otherwise; an entry with coefficient 0 when
   * absent.
   */
  const MatrixEntry& findEntry(RowIndex r, ArithVar v) const;

  const MatrixEntry& getEntry(EntryId id) const { return d_entries.get(id); }

 protected:
  /** Makes the entry (r, v, coeff) at the heads of its row and column. */
  EntryId addEntry(RowIndex r, ArithVar v, const Rational& coeff);
  /** Unlinks and frees an entry; its next links stay readable. */
  void removeEntry(EntryId id);
  MatrixEntry& entry(EntryId id) { return d_entries.get(id); }
  EntryId findEntryId(RowIndex r, ArithVar v) const;

  /** A fresh row index: the last freed one, else a new row. */
  RowIndex requestRowIndex();
  /** Removes every entry of r and frees the index. */
  void clearAndFreeRow(RowIndex r);

  void loadRowIntoBuffer(RowIndex r);
  void clearBuffer();
  /** Row t += c * the buffered row, notifying cb of every sign change. */
  void rowPlusBufferTimesConstant(RowIndex t, const Rational& c,
                                  CoefficientChangeCallback& cb);
  /** The same without notifications. */
  void rowPlusBufferTimesConstant(RowIndex t, const Rational& c);
  /** Every coefficient of r times c (non-zero). */
  void multiplyRowByConstant(RowIndex r, const Rational& c);

 private:
  template <bool Notify>
  void addBufferTimes(RowIndex t, const Rational& c,
                      CoefficientChangeCallback* cb);

  /** A column of the buffered row: its entry, and the merge (by stamp) in
   * which the target row was last found to share the column. */
  struct BufferSlot
  {
    EntryId d_entry = ENTRYID_SENTINEL;
    uint32_t d_stamp = 0;
  };

  std::vector<RowVector> d_rows;
  std::vector<ColumnVector> d_columns;
  DenseMap<BufferSlot> d_mergeBuffer;
  RowIndex d_bufferedRow = ROW_INDEX_SENTINEL;
  /** The stamp of the last merge into a row; slots start at 0. */
  uint32_t d_mergeStamp = 0;
  uint32_t d_entriesInUse = 0;
  EntryStore d_entries;
  std::vector<RowIndex> d_freeRows;
  MatrixEntry d_sentinel;
};

/**
 * The matrix together with the basic variables: each basic variable owns
 * one row, in which it has the coefficient -1.
 */
class Tableau : public Matrix
{
 public:
  using BasicIterator = DenseMap<RowIndex>::const_iterator;

  Tableau() = default;

  bool isBasic(ArithVar v) const { return d_basic2RowIndex.isKey(v); }
  RowIndex basicToRowIndex(ArithVar v) const { return d_basic2RowIndex[v]; }
  ArithVar rowIndexToBasic(RowIndex r) const { return d_rowIndex2Basic[r]; }
  uint32_t basicRowLength(ArithVar basic) const
  {
    return getRowLength(basicToRowIndex(basic));
  }
  size_t getNumBasics() const { return d_basic2RowIndex.size(); }
  /** The basic variables in the key order of the basic-to-row map. */
  BasicIterator beginBasic() const { return d_basic2RowIndex.begin(); }
  BasicIterator endBasic() const { return d_basic2RowIndex.end(); }
  const RowVector& basicRow(ArithVar basic) const
  {
    return getRow(basicToRowIndex(basic));
  }

  /**
   * Adds the row basic = sum(coeffs[i] * vars[i]). The variables must be
   * distinct and differ from basic, which must not be basic yet; basic
   * variables among them are replaced by their rows.
   */
  void addRow(ArithVar basic, const std::vector<Rational>& coeffs,
              const std::vector<ArithVar>& vars);
  /** Removes the row of a basic variable, which becomes non-basic. */
  void removeBasicRow(ArithVar basic);
  /**
   * Makes entering basic in the row of leaving and eliminates entering from
   * every other row. entering must occur in the row of leaving.
   */
  void pivot(ArithVar leaving, ArithVar entering,
             CoefficientChangeCallback& cb);
  /** Row of to += mult * (the row of from, read as from's definition). */
  void substitutePlusTimesConstant(ArithVar to, ArithVar from,
                                   const Rational& mult,
                                   CoefficientChangeCallback& cb);
  /** The coefficient of var in basic's row += amount. */
  void directlyAddToCoefficient(ArithVar basic, ArithVar var,
                                const Rational& amount,
                                CoefficientChangeCallback& cb);

  /** "{r:v*c,v*c,...,}" and a line end. */
  void printRow(ArithVar basic, std::ostream& out) const;
  /** Sum of the bit lengths of the numerators and denominators of a row. */
  uint32_t rowBitLength(ArithVar basic) const;
  /** The mean of rowBitLength over the basic variables; 0 without rows. */
  double averageRowBitLength() const;

 private:
  /** Scales the row of leaving so that entering has -1; swaps the maps. */
  void rowPivot(ArithVar leaving, ArithVar entering,
                CoefficientChangeCallback& cb);

  DenseMap<RowIndex> d_basic2RowIndex;
  DenseMap<ArithVar> d_rowIndex2Basic;
};

}  // namespace quzo::internal::theory::arith::linear

#endif
