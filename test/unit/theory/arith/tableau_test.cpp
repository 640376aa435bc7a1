/*
 * The tableau: fixtures of its visiting and reuse orders, and random
 * sequences of row operations checked against a dense rational matrix that
 * applies the same operations, with the sign-change notifications replayed
 * onto a per-row sign map. A second random test checks the meaning of the
 * rows: after any sequence of pivots, every equation that was added still
 * holds for the values that the current rows give the basic variables.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "theory/arith/linear/tableau.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

Rational q(int64_t n, int64_t d = 1)
{
  return Rational(Integer(n), Integer(d));
}

/** Records the notifications; rows whose index is 2 mod 3 are not used. */
class RecordingCallback : public CoefficientChangeCallback
{
 public:
  void update(RowIndex r, ArithVar v, int oldSign, int newSign) override
  {
    d_updates.push_back({r, v, oldSign, newSign});
    if (!d_checkSigns) return;
    int& s = d_signs[r][v];
    EXPECT_EQ(s, oldSign) << "row " << r << " var " << v;
    s = newSign;
    if (newSign == 0) d_signs[r].erase(v);
  }
  void multiplyRow(RowIndex r, int sign) override
  {
    d_scaled.push_back({r, sign});
    for (auto& [v, s] : d_signs[r]) s *= sign;
  }
  bool canUseRow(RowIndex r) const override { return d_useAll || r % 3 != 2; }

  struct Update
  {
    RowIndex r;
    ArithVar v;
    int oldSign, newSign;
    bool operator==(const Update&) const = default;
  };
  std::vector<Update> d_updates;
  std::vector<std::pair<RowIndex, int>> d_scaled;
  std::map<RowIndex, std::map<ArithVar, int>> d_signs;
  bool d_useAll = false;
  bool d_checkSigns = true;
};

TEST(TableauTest, RowsAreWalkedNewestFirstAndPrinted)
{
  Tableau t;
  for (int i = 0; i < 8; ++i) t.increaseSize();
  t.addRow(7, {q(2)}, {5});
  std::ostringstream out;
  t.printRow(7, out);
  EXPECT_EQ(out.str(), "{0:7*-1,5*2,}\n");
  t.addRow(6, {}, {});
  std::ostringstream out2;
  t.printRow(6, out2);
  EXPECT_EQ(out2.str(), "{1:6*-1,}\n");
  EXPECT_EQ(t.getNumEntriesInUse(), 3u);
  EXPECT_DOUBLE_EQ(Tableau().averageRowBitLength(), 0.0);
  // 7 = 2*5 gives 1+1 (for -1) + 2+1 (for 2); 6 alone gives 1+1.
  EXPECT_EQ(t.rowBitLength(7), 5u);
  EXPECT_DOUBLE_EQ(t.averageRowBitLength(), 3.5);
}

TEST(TableauTest, AddRowSubstitutesBasicVariables)
{
  Tableau t;
  for (int i = 0; i < 5; ++i) t.increaseSize();
  t.addRow(3, {q(1), q(1)}, {0, 1});  // 3 = 0 + 1
  t.addRow(4, {q(2), q(-1)}, {3, 0});  // 4 = 2*3 - 0 = 0 + 2*1
  EXPECT_FALSE(t.isBasic(0));
  EXPECT_EQ(t.findEntry(t.basicToRowIndex(4), 3).getCoefficient(), q(0));
  EXPECT_EQ(t.findEntry(t.basicToRowIndex(4), 0).getCoefficient(), q(1));
  EXPECT_EQ(t.findEntry(t.basicToRowIndex(4), 1).getCoefficient(), q(2));
  EXPECT_EQ(t.basicRowLength(4), 3u);
  // Cancelling entries leave nothing behind.
  t.addRow(2, {q(1), q(-1)}, {3, 1});  // 2 = 3 - 1 = 0
  EXPECT_EQ(t.basicRowLength(2), 2u);
}

TEST(TableauTest, PivotScalesRowAndNotifies)
{
  Tableau t;
  for (int i = 0; i < 4; ++i) t.increaseSize();
  t.addRow(3, {q(-2), q(1)}, {0, 1});  // 3 = -2*0 + 1
  RecordingCallback cb;
  t.pivot(3, 0, cb);
  // Entering occurred only in the pivot row: only the row is scaled, with
  // the sign opposite to the entering coefficient's.
  EXPECT_TRUE(cb.d_updates.empty());
  ASSERT_EQ(cb.d_scaled.size(), 1u);
  EXPECT_EQ(cb.d_scaled[0].second, 1);
  EXPECT_TRUE(t.isBasic(0));
  EXPECT_FALSE(t.isBasic(3));
  RowIndex r = t.basicToRowIndex(0);
  EXPECT_EQ(t.findEntry(r, 0).getCoefficient(), q(-1));
  EXPECT_EQ(t.findEntry(r, 3).getCoefficient(), q(-1, 2));
  EXPECT_EQ(t.findEntry(r, 1).getCoefficient(), q(1, 2));
}

TEST(TableauTest, UnusedRowsGetNoUpdatesButScalingIsSent)
{
  Tableau t;
  for (int i = 0; i < 8; ++i) t.increaseSize();
  t.addRow(5, {q(1), q(1)}, {0, 1});  // row 0
  t.addRow(6, {q(1), q(2)}, {0, 2});  // row 1
  t.addRow(7, {q(3), q(1)}, {0, 1});  // row 2: not used
  RecordingCallback cb;
  cb.d_checkSigns = false;
  t.pivot(5, 0, cb);  // row 0 now defines 0
  for (const auto& u : cb.d_updates) EXPECT_NE(u.r, 2u);
  EXPECT_FALSE(cb.d_updates.empty());
  EXPECT_EQ(cb.d_scaled.size(), 1u);
  // Row 2 changed all the same: 7 = 3*(5 - 1) + 1 = 3*5 - 2*1.
  EXPECT_EQ(t.findEntry(2, 5).getCoefficient(), q(3));
  EXPECT_EQ(t.findEntry(2, 1).getCoefficient(), q(-2));
  EXPECT_EQ(t.findEntry(2, 0).getCoefficient(), q(0));
}

TEST(TableauTest, ReusesNewestRowIndexAndOldestSlots)
{
  Tableau t;
  for (int i = 0; i < 8; ++i) t.increaseSize();
  t.addRow(5, {q(1)}, {0});  // row 0, entries 0 (0) and 1 (5)
  t.addRow(6, {q(1)}, {1});  // row 1, entries 2 and 3
  t.removeBasicRow(5);       // frees entries 1 then 0 (walked from the head)
  t.removeBasicRow(6);       // frees 3 then 2
  t.addRow(7, {q(4)}, {2});
  EXPECT_EQ(t.basicToRowIndex(7), 1u);
  // The entry of 2 took the oldest freed slot, the basic's the next one.
  const RowVector& row = t.basicRow(7);
  auto it = row.begin();
  EXPECT_EQ(it->getColVar(), 7u);
  EXPECT_EQ(it.getId(), 0u);
  ++it;
  EXPECT_EQ(it->getColVar(), 2u);
  EXPECT_EQ(it.getId(), 1u);
}

TEST(TableauTest, DirectCoefficientChangesNotifySignChanges)
{
  Tableau t;
  for (int i = 0; i < 4; ++i) t.increaseSize();
  t.addRow(3, {q(2)}, {0});
  RecordingCallback cb;
  cb.d_signs[0] = {{0, 1}, {3, -1}};
  t.directlyAddToCoefficient(3, 0, q(-3), cb);  // 2 -> -1
  t.directlyAddToCoefficient(3, 0, q(1), cb);   // -1 -> 0: removed
  t.directlyAddToCoefficient(3, 1, q(0), cb);   // absent, 0: nothing
  t.directlyAddToCoefficient(3, 2, q(5), cb);   // absent -> 5
  using U = RecordingCallback::Update;
  EXPECT_EQ(cb.d_updates,
            (std::vector<U>{{0, 0, 1, -1}, {0, 0, -1, 0}, {0, 2, 0, 1}}));
  EXPECT_EQ(t.basicRowLength(3), 2u);
  EXPECT_EQ(t.getNumEntriesInUse(), 2u);
  EXPECT_EQ(t.findEntry(0, 1).getCoefficient(), q(0));
}

/** The dense twin: rows as maps from column to non-zero coefficient. */
struct DenseTableau
{
  std::map<ArithVar, std::map<ArithVar, Rational>> d_rows;  // by basic

  void addTo(std::map<ArithVar, Rational>& row, ArithVar v, const Rational& c)
  {
    Rational s = row[v] + c;
    if (s.isZero())
      row.erase(v);
    else
      row[v] = s;
  }
  void addRow(ArithVar b, const std::vector<Rational>& cs,
              const std::vector<ArithVar>& vs)
  {
    std::map<ArithVar, Rational> row;
    row[b] = q(-1);
    for (size_t i = 0; i < vs.size(); ++i)
    {
      if (d_rows.count(vs[i]))
      {
        // Replace the basic variable by the right side of its row.
        for (auto& [v, c] : d_rows[vs[i]])
        {
          if (v != vs[i]) addTo(row, v, cs[i] * c);
        }
      }
      else
        addTo(row, vs[i], cs[i]);
    }
    d_rows[b] = row;
  }
  void pivot(ArithVar leaving, ArithVar entering)
  {
    auto row = d_rows[leaving];
    Rational m = -row[entering].inverse();
    for (auto& [v, c] : row) c *= m;
    d_rows.erase(leaving);
    for (auto& [b, other] : d_rows)
    {
      auto it = other.find(entering);
      if (it == other.end()) continue;
      Rational c = it->second;
      for (auto& [v, d] : row) addTo(other, v, c * d);
    }
    d_rows[entering] = row;
  }
  void substitute(ArithVar to, ArithVar from, const Rational& mult)
  {
    for (auto& [v, c] : d_rows[from])
    {
      if (v != from) addTo(d_rows[to], v, mult * c);
    }
  }
};

void expectSame(const Tableau& t, const DenseTableau& d,
                const RecordingCallback& cb, size_t numCols)
{
  ASSERT_EQ(t.getNumBasics(), d.d_rows.size());
  uint32_t entries = 0;
  std::vector<uint32_t> colLen(numCols, 0);
  for (const auto& [b, row] : d.d_rows)
  {
    ASSERT_TRUE(t.isBasic(b));
    RowIndex r = t.basicToRowIndex(b);
    EXPECT_EQ(t.rowIndexToBasic(r), b);
    EXPECT_EQ(t.getRowLength(r), row.size());
    std::map<ArithVar, Rational> seen;
    for (const MatrixEntry& e : t.getRow(r))
    {
      EXPECT_EQ(e.getRowIndex(), r);
      EXPECT_FALSE(e.getCoefficient().isZero());
      EXPECT_TRUE(seen.emplace(e.getColVar(), e.getCoefficient()).second);
      if (e.getColVar() != b)
      {
        EXPECT_FALSE(t.isBasic(e.getColVar()));
      }
      ++colLen[e.getColVar()];
    }
    EXPECT_EQ(seen, row);
    EXPECT_EQ(seen[b], q(-1));
    entries += row.size();
    if (cb.canUseRow(r))
    {
      std::map<ArithVar, int> signs;
      for (auto& [v, c] : row) signs[v] = c.sgn();
      auto it = cb.d_signs.find(r);
      std::map<ArithVar, int> tracked;
      if (it != cb.d_signs.end()) tracked = it->second;
      EXPECT_EQ(tracked, signs) << "row " << r;
    }
  }
  EXPECT_EQ(t.getNumEntriesInUse(), entries);
  for (ArithVar v = 0; v < numCols; ++v)
  {
    EXPECT_EQ(t.getColLength(v), colLen[v]);
    for (const MatrixEntry& e : t.getColumn(v)) EXPECT_EQ(e.getColVar(), v);
  }
}

/** Resets the tracked signs of rows the tableau does not notify. */
void syncSigns(const Tableau& t, RecordingCallback& cb, RowIndex r)
{
  cb.d_signs[r].clear();
  for (const MatrixEntry& e : t.getRow(r))
    cb.d_signs[r][e.getColVar()] = e.getCoefficient().sgn();
}

TEST(TableauTest, RandomOperationsMatchDenseMatrix)
{
  const size_t numCols = 14;
  for (uint32_t seed = 1; seed <= 30; ++seed)
  {
    std::mt19937 rng(seed);
    Tableau t;
    DenseTableau d;
    RecordingCallback cb;
    for (size_t i = 0; i < numCols; ++i) t.increaseSize();
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto coeff = [&]() {
      int64_t n = static_cast<int64_t>(pick(7)) - 3;
      if (n == 0) n = 1;
      return q(n, static_cast<int64_t>(pick(3)) + 1);
    };
    for (int step = 0; step < 120; ++step)
    {
      std::vector<ArithVar> basics, nonbasics;
      for (ArithVar v = 0; v < numCols; ++v)
        (t.isBasic(v) ? basics : nonbasics).push_back(v);
      size_t op = pick(5);
      std::vector<ArithVar> fresh;
      for (ArithVar v : nonbasics)
        if (t.getColLength(v) == 0) fresh.push_back(v);
      if (op == 0 && !fresh.empty())
      {
        // A new basic variable occurs in no row yet.
        ArithVar b = fresh[pick(fresh.size())];
        std::vector<ArithVar> vs;
        std::vector<Rational> cs;
        for (ArithVar v = 0; v < numCols; ++v)
        {
          if (v != b && pick(3) == 0)
          {
            vs.push_back(v);
            cs.push_back(coeff());
          }
        }
        t.addRow(b, cs, vs);
        d.addRow(b, cs, vs);
        syncSigns(t, cb, t.basicToRowIndex(b));
      }
      else if (op == 1 && !basics.empty())
      {
        ArithVar b = basics[pick(basics.size())];
        std::vector<ArithVar> cands;
        for (const MatrixEntry& e : t.basicRow(b))
          if (e.getColVar() != b) cands.push_back(e.getColVar());
        if (cands.empty()) continue;
        ArithVar y = cands[pick(cands.size())];
        RowIndex r = t.basicToRowIndex(b);
        t.pivot(b, y, cb);
        d.pivot(b, y);
        for (const auto& [bb, row] : d.d_rows)
        {
          RowIndex rr = t.basicToRowIndex(bb);
          if (!cb.canUseRow(rr) || rr == r) syncSigns(t, cb, rr);
        }
      }
      else if (op == 2 && basics.size() >= 2)
      {
        ArithVar to = basics[pick(basics.size())];
        ArithVar from = basics[pick(basics.size())];
        if (to == from) continue;
        Rational m = pick(4) == 0 ? q(0) : coeff();
        t.substitutePlusTimesConstant(to, from, m, cb);
        d.substitute(to, from, m);
      }
      else if (op == 3 && !basics.empty() && !nonbasics.empty())
      {
        ArithVar b = basics[pick(basics.size())];
        ArithVar v = nonbasics[pick(nonbasics.size())];
        Rational cur = d.d_rows[b].count(v) ? d.d_rows[b][v] : q(0);
        // Sometimes cancel the coefficient exactly.
        Rational amount = pick(3) == 0 ? -cur : coeff();
        t.directlyAddToCoefficient(b, v, amount, cb);
        d.addTo(d.d_rows[b], v, amount);
      }
      else if (op == 4 && !basics.empty() && pick(3) == 0)
      {
        ArithVar b = basics[pick(basics.size())];
        cb.d_signs.erase(t.basicToRowIndex(b));
        t.removeBasicRow(b);
        d.d_rows.erase(b);
      }
      expectSame(t, d, cb, numCols);
      if (::testing::Test::HasFailure())
      {
        FAIL() << "seed " << seed << " step " << step << " op " << op;
      }
    }
  }
}

TEST(TableauTest, PivotsKeepTheEquationsThatWereAdded)
{
  const size_t numCols = 12;
  for (uint32_t seed = 1; seed <= 20; ++seed)
  {
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    Tableau t;
    for (size_t i = 0; i < numCols; ++i) t.increaseSize();
    // Rows 6..11 over the variables 0..5.
    std::vector<std::pair<ArithVar, std::map<ArithVar, Rational>>> eqs;
    for (ArithVar b = 6; b < numCols; ++b)
    {
      std::vector<ArithVar> vs;
      std::vector<Rational> cs;
      std::map<ArithVar, Rational> eq;
      for (ArithVar v = 0; v < 6; ++v)
      {
        if (pick(2) == 0)
        {
          int64_t n = static_cast<int64_t>(pick(9)) - 4;
          if (n == 0) n = 2;
          vs.push_back(v);
          cs.push_back(q(n));
          eq[v] = q(n);
        }
      }
      t.addRow(b, cs, vs);
      eqs.emplace_back(b, eq);
    }
    NoEffectCCCB none;
    for (int step = 0; step < 60; ++step)
    {
      std::vector<ArithVar> basics(t.beginBasic(), t.endBasic());
      ArithVar b = basics[pick(basics.size())];
      std::vector<ArithVar> cands;
      for (const MatrixEntry& e : t.basicRow(b))
        if (e.getColVar() != b) cands.push_back(e.getColVar());
      if (cands.empty()) continue;
      t.pivot(b, cands[pick(cands.size())], none);

      // Random values of the non-basic variables; the basic ones follow.
      std::vector<Rational> val(numCols);
      for (ArithVar v = 0; v < numCols; ++v)
        if (!t.isBasic(v)) val[v] = q(static_cast<int64_t>(pick(21)) - 10);
      for (auto i = t.beginBasic(); i != t.endBasic(); ++i)
      {
        Rational s;
        for (const MatrixEntry& e : t.basicRow(*i))
          if (e.getColVar() != *i) s += e.getCoefficient() * val[e.getColVar()];
        val[*i] = s;
      }
      for (const auto& [basic, eq] : eqs)
      {
        Rational s;
        for (const auto& [v, c] : eq) s += c * val[v];
        ASSERT_EQ(s, val[basic]) << "seed " << seed << " step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
