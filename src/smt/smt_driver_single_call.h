/*
 * The default SMT driver: each check hands over the assertions added since
 * the previous one (an index into the user-context assertion list, which a
 * user pop moves back together with the list) and checks once.
 */
#ifndef QUZO__SMT__SMT_DRIVER_SINGLE_CALL_H
#define QUZO__SMT__SMT_DRIVER_SINGLE_CALL_H

#include <cstdint>

#include "context/cdo.h"
#include "smt/smt_driver.h"

namespace quzo::internal::smt
{

class SmtDriverSingleCall : public SmtDriver
{
 public:
  SmtDriverSingleCall(Env& env, SmtSolver& smt, ContextManager* ctx);
  ~SmtDriverSingleCall() override;

  /**
   * Preprocesses and asserts ap, then searches. When preprocessing negated
   * the assertions, the answer is turned back: unsat becomes sat, and sat
   * becomes unsat in pure linear arithmetic or pure bit-vectors, else
   * unknown.
   */
  Result checkSatNext(preprocessing::AssertionPipeline& ap) override;
  /** The entries of the assertion list from the index on, as inputs. */
  void getNextAssertions(preprocessing::AssertionPipeline& ap) override;

 private:
  /** How many entries of the assertion list have been handed over. */
  context::CDO<uint64_t> d_assertionListIndex;
};

}  // namespace quzo::internal::smt

#endif
