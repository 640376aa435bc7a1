/*
 * The message of the exception that a call raises, for tests that pin
 * exact messages.
 */
#ifndef QUZO__TEST__UNIT__SMT__ERROR_MESSAGE_H
#define QUZO__TEST__UNIT__SMT__ERROR_MESSAGE_H

#include <string>

namespace quzo::internal::test
{

/** The message of the exception of type E that f raises; "" when none. */
template <class E, class F>
std::string errorOf(F f)
{
  try
  {
    f();
  }
  catch (const E& e)
  {
    return e.getMessage();
  }
  return "";
}

}  // namespace quzo::internal::test

#endif
