/*
 * The solver of syntax-guided synthesis problems of one engine. Synthesis
 * is not built yet: the engine always makes this solver, which keeps no
 * declarations and refuses every synthesis command with a clear error.
 */
#ifndef QUZO__SMT__SYGUS_SOLVER_H
#define QUZO__SMT__SYGUS_SOLVER_H

#include <map>
#include <utility>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "smt/env_obj.h"
#include "util/synth_result.h"

namespace quzo::internal::smt
{

class SmtSolver;

class SygusSolver : protected EnvObj
{
 public:
  SygusSolver(Env& env, SmtSolver& smt);
  ~SygusSolver() override;

  /* Each of these raises Exception: synthesis is not available yet. */
  void declareSygusVar(Node var);
  void declareSynthFun(Node func, TypeNode sygusType, bool isInv,
                       const std::vector<Node>& vars);
  void assertSygusConstraint(Node n, bool isAssume);
  void assertSygusInvConstraint(Node inv, Node pre, Node trans, Node post);
  SynthResult checkSynth(bool isNext);
  bool getSynthSolutions(std::map<Node, Node>& solMap);
  bool getSubsolverSynthSolutions(std::map<Node, Node>& solMap);

  /* Nothing can be declared, so the lists are empty. */
  std::vector<Node> getSygusConstraints() const { return {}; }
  std::vector<Node> getSygusAssumptions() const { return {}; }
  /** The functions to synthesise with their grammar types (none). */
  std::vector<std::pair<Node, TypeNode>> getSynthFunctions() const
  {
    return {};
  }

 private:
  SmtSolver& d_smt;
};

}  // namespace quzo::internal::smt

#endif
