/* The synthesis solver's stand-in: every synthesis command is refused. */
#include "smt/sygus_solver.h"

#include "support/exception.h"

namespace quzo::internal::smt
{

namespace
{
[[noreturn]] void synthesisNotBuilt()
{
  throw Exception(
      "synthesis is not available yet: the synthesis solver is not built");
}
}  // namespace

SygusSolver::SygusSolver(Env& env, SmtSolver& smt) : EnvObj(env), d_smt(smt)
{
}

SygusSolver::~SygusSolver() {}

void SygusSolver::declareSygusVar(Node) { synthesisNotBuilt(); }

void SygusSolver::declareSynthFun(Node, TypeNode, bool,
                                  const std::vector<Node>&)
{
  synthesisNotBuilt();
}

void SygusSolver::assertSygusConstraint(Node, bool) { synthesisNotBuilt(); }

void SygusSolver::assertSygusInvConstraint(Node, Node, Node, Node)
{
  synthesisNotBuilt();
}

SynthResult SygusSolver::checkSynth(bool) { synthesisNotBuilt(); }

bool SygusSolver::getSynthSolutions(std::map<Node, Node>&)
{
  synthesisNotBuilt();
}

bool SygusSolver::getSubsolverSynthSolutions(std::map<Node, Node>&)
{
  synthesisNotBuilt();
}

}  // namespace quzo::internal::smt
