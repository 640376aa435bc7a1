/*
 * Decision strategies: literals that a theory wants the SAT solver to decide
 * before its own heuristics. DecisionStrategyFmf walks a growing list of
 * literals made on demand and asks for the first that is not known false;
 * once one is true the strategy is satisfied for the branch. Its two ready
 * forms hold one literal, or a vector of literals.
 */
#ifndef QUZO__THEORY__DECISION_STRATEGY_H
#define QUZO__THEORY__DECISION_STRATEGY_H

#include <string>
#include <vector>

#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/valuation.h"

namespace quzo::internal::theory
{

class DecisionStrategy : protected EnvObj
{
 public:
  explicit DecisionStrategy(Env& env) : EnvObj(env) {}
  ~DecisionStrategy() override;
  /** Resets the strategy. */
  virtual void initialize() = 0;
  /** A literal to decide on, or the null node. */
  virtual Node getNextDecisionRequest() = 0;
  virtual std::string identify() const = 0;
};

class DecisionStrategyFmf : public DecisionStrategy
{
 public:
  DecisionStrategyFmf(Env& env, Valuation valuation);
  /** Forgets the literals made so far (the context-dependent state stays). */
  void initialize() override;
  Node getNextDecisionRequest() override;
  /** The literal with index n (preprocessed, with a SAT literal), or the
   * null node when there are no more. */
  Node getLiteral(unsigned n);
  bool getValidLiteralIndex(unsigned& i);
  Node getValidLiteral();
  /** The literal with index n, or the null node when there are no more. */
  virtual Node mkLiteral(unsigned n) = 0;

 protected:
  Valuation d_valuation;
  /** A literal of the list was found true in this branch; SAT context. */
  context::CDO<bool> d_hasValidLiteral;
  /** The first literal not known false; SAT context. */
  context::CDO<unsigned> d_currLitIndex;
  /** The rewritten literals made so far, by index; survives backtracking. */
  std::vector<Node> d_literals;
};

class DecisionStrategySingleton : public DecisionStrategyFmf
{
 public:
  DecisionStrategySingleton(Env& env, const char* name, Node lit,
                            Valuation valuation);
  Node mkLiteral(unsigned n) override;
  std::string identify() const override { return d_name; }

 private:
  std::string d_name;
  Node d_literal;
};

class DecisionStrategyVector : public DecisionStrategyFmf
{
 public:
  DecisionStrategyVector(Env& env, const char* name, Valuation valuation);
  void addLiteral(const Node& lit) { d_literals.push_back(lit); }
  Node mkLiteral(unsigned n) override;
  std::string identify() const override { return d_name; }

 private:
  std::string d_name;
  std::vector<Node> d_literals;
};

}  // namespace quzo::internal::theory

#endif
