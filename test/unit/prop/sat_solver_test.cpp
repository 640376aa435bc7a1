/*
 * The SAT-solver interface's defaults: no XOR support, no propagate-only
 * mode, and fatal reports for the operations a back end must provide when
 * it is used with assumptions.
 */
#include <gtest/gtest.h>

#include "prop/sat_solver.h"

namespace quzo::internal::prop
{
namespace
{

class Minimal : public SatSolver
{
 public:
  ClauseId addClause(SatClause&, bool) override { return CLAUSE_ID_NONE; }
  ClauseId addXorClause(SatClause&, bool, bool) override
  {
    return CLAUSE_ID_NONE;
  }
  SatVariable newVar(bool, bool) override { return 0; }
  SatVariable trueVar() override { return 0; }
  SatVariable falseVar() override { return 1; }
  SatValue solve() override { return SAT_VALUE_UNKNOWN; }
  SatValue solve(unsigned long&) override { return SAT_VALUE_UNKNOWN; }
  using SatSolver::solve;
  void interrupt() override {}
  SatValue value(SatLiteral) override { return SAT_VALUE_UNKNOWN; }
  SatValue modelValue(SatLiteral) override { return SAT_VALUE_UNKNOWN; }
  unsigned getAssertionLevel() const override { return 0; }
  bool ok() const override { return true; }
};

TEST(SatSolverInterface, Defaults)
{
  Minimal m;
  EXPECT_FALSE(m.nativeXor());
  EXPECT_FALSE(m.setPropagateOnly());
  std::vector<SatLiteral> lits{SatLiteral(2)};
  EXPECT_DEATH(m.solve(lits),
               "Unimplemented code encountered Solving under assumptions not "
               "implemented");
  EXPECT_DEATH(m.getUnsatAssumptions(lits),
               "Unimplemented code encountered getUnsatAssumptions not "
               "implemented");
  EXPECT_EQ(toString(SAT_VALUE_FALSE), std::string("FALSE"));
}

}  // namespace
}  // namespace quzo::internal::prop
