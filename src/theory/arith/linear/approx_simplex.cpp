/* The approximate-solver interface: the outcome names, the statistics
 * record and the factory, which has no solver to make. */
#include "theory/arith/linear/approx_simplex.h"

#include <ostream>

#include "support/exception.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith::linear
{

std::ostream& operator<<(std::ostream& out, MipOutcome o)
{
  switch (o)
  {
#define QUZO_MIP_OUTCOME(id, text) \
  case id: return out << text;
#include "theory/arith/linear/mip_outcome.def"
  }
  return out << "Unexpected Mip Value!";
}

ApproximateStatistics::ApproximateStatistics(StatisticsRegistry& reg)
    : d_branchMaxDepth(reg.registerInt("z::approx::branchMaxDepth", true)),
      d_branchesMaxOnAVar(
          reg.registerInt("z::approx::branchesMaxOnAVar", true)),
      d_gaussianElimConstructTime(
          reg.registerTimer("z::approx::gaussianElimConstruct::time", true)),
      d_gaussianElimConstruct(
          reg.registerInt("z::approx::gaussianElimConstruct::calls", true)),
      d_averageGuesses(reg.registerAverage("z::approx::averageGuesses", true))
{
}

bool ApproximateSimplex::isAvailable() { return false; }

ApproximateSimplex* ApproximateSimplex::mkApproximateSimplexSolver(
    const ArithVariables&, TreeLog&, ApproximateStatistics&)
{
  throw Exception(
      "Unimplemented code encountered Approximate simplex solver requires "
      "GLPK");
}

ApproximateSimplex::~ApproximateSimplex() {}

}  // namespace quzo::internal::theory::arith::linear
