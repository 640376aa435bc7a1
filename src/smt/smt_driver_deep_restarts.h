/*
 * The SMT driver with deep restarts: a check that ends unknown after the
 * propositional engine learned literals at decision level zero asks for a
 * restart; the SMT solver then builds fresh engines, and the next attempt
 * asserts the preprocessed assertions of the earlier attempts together with
 * the learned literals. Used in place of the single-call driver when the
 * option deep-restart is not "none" (never with incremental solving).
 */
#ifndef QUZO__SMT__SMT_DRIVER_DEEP_RESTARTS_H
#define QUZO__SMT__SMT_DRIVER_DEEP_RESTARTS_H

#include <vector>

#include "expr/node.h"
#include "smt/smt_driver.h"

namespace quzo::internal::smt
{

class SmtDriverDeepRestarts : public SmtDriver
{
 public:
  SmtDriverDeepRestarts(Env& env, SmtSolver& smt, ContextManager* ctx);
  ~SmtDriverDeepRestarts() override;

  /**
   * Preprocesses, asserts and checks ap. An unknown answer after a search
   * that learned literals for a restart becomes unknown with
   * REQUIRES_CHECK_AGAIN.
   */
  Result checkSatNext(preprocessing::AssertionPipeline& ap) override;
  /**
   * The first time, the input assertions; afterwards the preprocessed
   * assertions kept by the SMT solver (with their skolem definitions) and
   * the literals learned by the last search.
   */
  void getNextAssertions(preprocessing::AssertionPipeline& ap) override;

 private:
  bool d_firstTime;
  /** The literals learned at level zero by the last search. */
  std::vector<Node> d_zll;
};

}  // namespace quzo::internal::smt

#endif
