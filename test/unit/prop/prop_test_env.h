/*
 * A solver environment for the propositional engine's tests, with Boolean
 * and integer variables and uninterpreted predicates at hand. The options
 * may be adjusted before the environment is made; the test finishes its
 * set-up itself.
 */
#ifndef QUZO__TEST__UNIT__PROP__PROP_TEST_ENV_H
#define QUZO__TEST__UNIT__PROP__PROP_TEST_ENV_H

#include <functional>

#include "common/test_env.h"

namespace quzo::internal::prop::test
{

class PropTestEnv : public internal::test::TestEnv
{
 public:
  explicit PropTestEnv(const std::function<void(Options&)>& setOptions = {})
      : TestEnv(config(setOptions))
  {
  }

 private:
  static internal::test::TestEnvConfig config(
      const std::function<void(Options&)>& setOptions)
  {
    internal::test::TestEnvConfig c;
    c.options = setOptions;
    c.finishInit = false;
    return c;
  }
};

}  // namespace quzo::internal::prop::test

#endif
