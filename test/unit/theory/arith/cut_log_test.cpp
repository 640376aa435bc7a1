/*
 * The branch-and-cut log and the approximate-solver interface: text forms,
 * node maintenance (selection, row deletion, branches), branch counts, and
 * the closed gate of the approximate solver.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/kind.h"
#include "smt/env.h"
#include "support/exception.h"
#include "theory/arith/arith_test_env.h"
#include "theory/arith/linear/approx_simplex.h"
#include "theory/arith/linear/cut_log.h"
#include "theory/arith/linear/partial_model.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith::linear
{
namespace
{

template <class T>
std::string text(const T& v)
{
  std::ostringstream s;
  s << v;
  return s.str();
}

TEST(CutLogTest, NamesOfKlassesAndOutcomes)
{
  EXPECT_EQ(text(MirCutKlass), "MirCutKlass");
  EXPECT_EQ(text(RowDeletedKlass), "RowDeletedKlass");
  EXPECT_EQ(text(static_cast<CutInfoKlass>(7)), "unexpected CutInfoKlass");
  EXPECT_EQ(text(MipBingo), "MipBingo");
  EXPECT_EQ(text(PivotsExhauasted), "PivotsExhauasted");
  EXPECT_EQ(text(static_cast<MipOutcome>(6)), "Unexpected Mip Value!");
}

TEST(CutLogTest, TextForms)
{
  SparseVec v;
  v.allocate(2);
  v.indices()[1] = 3;
  v.coefficients()[1] = 1.5;
  v.indices()[2] = 7;
  v.coefficients()[2] = -2;
  std::ostringstream s;
  s.precision(3);
  s << v << " " << 1.0 / 3;
  // Precision 15 inside the vector, the stream's own afterwards.
  EXPECT_EQ(s.str(), "2 [3, 1.5][7, -2] 0.333");

  BranchCutInfo b(4, 9, kind::LEQ, 2.5);
  EXPECT_EQ(text(b), "[CutInfo 4 0 BranchCutKlass <= 2.5 1 [9, 1]]\n");

  DenseVec d;
  d.d_lhs.set(5, Rational(1, 2));
  d.d_lhs.set(2, Rational(-3));
  d.d_rhs = Rational(7);
  EXPECT_EQ(text(d), "7 + [DenseVec len 2, 5 1/2, 2 -3]");
  d.reset();
  EXPECT_EQ(text(d), "0 + [DenseVec len 0]");

  TreeLog log;
  EXPECT_EQ(text(log), "TreeLog: 1\n[n1]\n");
  TreeLogNode& root = log.rootNode();
  root.insertCut(new CutInfo(MirCutKlass, 0, 0));
  root.insertCut(new CutInfo(GmiCutKlass, 1, 2));
  root.markSelected(0, 12);
  root.markSelected(2, 14);
  root.applySelection();
  EXPECT_EQ(text(root), "[n1, 0 12, 2 14]\n");
}

TEST(CutLogTest, ExecutionOrdinalsAndBranchCounts)
{
  TreeLog log;
  EXPECT_EQ(log.nextExecutionOrdinal(), 0);
  EXPECT_EQ(log.nextExecutionOrdinal(), 1);
  EXPECT_EQ(log.branchCount(5), 0u);
  EXPECT_EQ(log.branchCount(1000), 0u);
  log.noteBranch(5);
  log.noteBranch(5);
  log.noteBranch(2);
  EXPECT_EQ(log.branchCount(5), 2u);
  std::ostringstream s;
  log.printBranchInfo(s);
  EXPECT_EQ(s.str(), "printBranchInfo() : 7\n[5, 2][2, 1]\n");
  log.incrementTally();
  log.reset({{1, 4}});
  EXPECT_EQ(log.nextExecutionOrdinal(), 0);
  EXPECT_EQ(log.tally(), 0);
  EXPECT_EQ(log.branchCount(5), 0u);
  EXPECT_EQ(log.rootNode().variableOfRow(1), 4u);
  EXPECT_EQ(log.rootNode().variableOfRow(2), ARITHVAR_SENTINEL);
}

TEST(CutLogTest, DuplicateOrdinalsAreRefused)
{
  TreeLog log;
  TreeLogNode& root = log.rootNode();
  root.insertCut(new CutInfo(MirCutKlass, 3, 0));
  CutInfo dup(GmiCutKlass, 3, 1);
  root.insertCut(&dup);
  ASSERT_EQ(std::distance(root.begin(), root.end()), 1);
  EXPECT_EQ((*root.begin())->klass(), MirCutKlass);
}

TEST(CutLogTest, SelectionKeepsRowsBranchesAndDeletions)
{
  TreeLog log;
  TreeLogNode& root = log.rootNode();
  int ids[] = {0, 8};
  root.insertCut(new CutInfo(MirCutKlass, 0, 0));
  root.insertCut(new CutInfo(GmiCutKlass, 1, 1));
  root.insertCut(new CutInfo(UnknownKlass, 2, 2));
  root.insertCut(new BranchCutInfo(3, 1, kind::GEQ, 4.0));
  root.insertCut(new RowsDeleted(4, 1, ids));
  CutInfo* withRow = new CutInfo(MirCutKlass, 5, 9);
  withRow->setLpRow(3);
  root.insertCut(withRow);
  root.applySelection();
  std::vector<int> left;
  for (const CutInfo* c : root) left.push_back(c->executionOrdinal());
  EXPECT_EQ(left, (std::vector<int>{3, 4, 5}));
}

TEST(CutLogTest, DeletedRowsAreUnboundAndLaterRowsRenumbered)
{
  TreeLog log;
  log.reset({{1, 10}, {3, 11}, {4, 12}, {6, 13}});
  TreeLogNode& root = log.rootNode();
  CutInfo* on3 = new CutInfo(MirCutKlass, log.nextExecutionOrdinal(), 0);
  on3->setLpRow(3);
  CutInfo* on6 = new CutInfo(MirCutKlass, log.nextExecutionOrdinal(), 1);
  on6->setLpRow(6);
  root.insertCut(on3);
  root.insertCut(on6);
  int rows[] = {0, 5, 3};
  RowsDeleted rd(log.nextExecutionOrdinal(), 2, rows);
  log.applyRowsDeleted(TreeLog::rootId(), rd);
  EXPECT_EQ(root.variableOfRow(1), 10u);
  EXPECT_EQ(root.variableOfRow(3), 12u);
  EXPECT_EQ(root.variableOfRow(4), 13u);
  EXPECT_EQ(root.variableOfRow(6), ARITHVAR_SENTINEL);
  EXPECT_EQ(on3->lpRow(), -1);
  EXPECT_EQ(on6->lpRow(), 4);
}

TEST(CutLogTest, BranchesMakeChildrenOnce)
{
  TreeLog log;
  log.rootNode().bindRow(2, 7);
  log.recordBranch(1, 4, 2.5, 2, 3);
  EXPECT_TRUE(log.rootNode().isSplit());
  EXPECT_EQ(log.size(), 3u);
  log.node(2).inheritRowBindings();
  EXPECT_EQ(log.node(2).variableOfRow(2), 7u);
  log.node(2).insertCut(new CutInfo(MirCutKlass, 0, 0));
  // Recording again keeps the existing children (and their cuts).
  log.recordBranch(1, 5, 1.5, 2, 3);
  EXPECT_EQ(log.rootNode().branchVariable(), 5);
  EXPECT_EQ(std::distance(log.node(2).begin(), log.node(2).end()), 1);
  log.closeNode(3);
  EXPECT_EQ(log.node(3).status(), TreeLogNode::Done);
}

TEST(CutLogTest, ExplanationsAndReconstructions)
{
  CutInfo c(MirCutKlass, 0, 0);
  EXPECT_FALSE(c.isProven());
  ConstraintPVec mine;
  c.swapExplanation(mine);
  EXPECT_TRUE(c.isProven());
  EXPECT_TRUE(c.explanation()->empty());
  DenseVec d;
  d.d_lhs.set(1, Rational(2));
  c.setReconstruction(d);
  d.reset();
  EXPECT_EQ(c.reconstruction()->d_lhs.size(), 1u);
  c.clearReconstruction();
  EXPECT_FALSE(c.isProven());
  EXPECT_FALSE(c.isReconstructed());
}

TEST(CutLogTest, ApproximateSolverIsUnavailable)
{
  ArithTestEnv te;
  EXPECT_FALSE(ApproximateSimplex::isAvailable());
  StatisticsRegistry& reg = te.d_env.getStatisticsRegistry();
  ApproximateStatistics s1(reg);
  ApproximateStatistics s2(reg);
  ++s1.d_branchMaxDepth;
  EXPECT_EQ(s2.d_branchMaxDepth.get(), 1);
  struct OneDelta : public RationalCallBack
  {
    Rational operator()() const override { return Rational(1); }
  } delta;
  ArithVariables vars(te.d_env.getContext(), delta);
  TreeLog log;
  // The factory has no solver to make: an exception, not an abort.
  EXPECT_THROW(ApproximateSimplex::mkApproximateSimplexSolver(vars, log, s1),
               Exception);
}

}  // namespace
}  // namespace quzo::internal::theory::arith::linear
