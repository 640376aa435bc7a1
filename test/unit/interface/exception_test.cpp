/*
 * The interface exceptions, the check message streams and the translation
 * of internal exceptions at the interface boundary.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "interface/check.h"
#include "interface_test.h"
#include "options/option_exception.h"
#include "support/exception.h"

namespace quzo::test
{
namespace
{

/** Runs body inside the translation guard, as an interface operation does. */
void guarded(const std::function<void()>& body)
{
  QUZO_API_TRY_CATCH_BEGIN;
  body();
  QUZO_API_TRY_CATCH_END;
}

TEST(ExceptionTest, TheClassesNestAndCarryTheirMessage)
{
  QUZOApiOptionException e("bad value");
  const QUZOApiRecoverableException& r = e;
  const QUZOApiException& base = r;
  const std::exception& std = base;
  EXPECT_STREQ(std.what(), "bad value");
  std::stringstream ss;
  base.toStream(ss);
  EXPECT_EQ(ss.str(), "bad value");
  EXPECT_EQ(base.getMessage(), "bad value");
  /* None of them is an internal exception or an invalid_argument. */
  EXPECT_EQ(dynamic_cast<const internal::Exception*>(&std), nullptr);
  EXPECT_EQ(dynamic_cast<const std::invalid_argument*>(&std), nullptr);
  QUZOApiUnsupportedException u("no such option");
  EXPECT_NE(dynamic_cast<const QUZOApiRecoverableException*>(&u), nullptr);
  EXPECT_EQ(dynamic_cast<const QUZOApiOptionException*>(
                static_cast<const std::exception*>(&u)),
            nullptr);
}

/* Each internal exception becomes the interface class of the table, with
 * the internal message unchanged. */
TEST(ExceptionTest, TheGuardTranslatesByTheTable)
{
  EXPECT_API_THROW(guarded([] { throw internal::OptionException("x"); }),
                   QUZOApiOptionException,
                   "Error in option parsing: x");
  EXPECT_API_THROW(
      guarded([] { throw internal::RecoverableModalException("later"); }),
      QUZOApiRecoverableException,
      "later");
  EXPECT_API_ERROR(guarded([] { throw internal::ModalException("mode"); }),
                   "mode");
  EXPECT_API_ERROR(
      guarded([] { throw internal::FatalOptionException("clash"); }),
      "Fatal error in option parsing: clash");
  EXPECT_API_ERROR(guarded([] { throw internal::LogicException("logic"); }),
                   "logic");
  EXPECT_API_ERROR(guarded([] { throw std::invalid_argument("not a number"); }),
                   "not a number");
  /* Interface exceptions pass unchanged. */
  EXPECT_API_THROW(guarded([] { throw QUZOApiUnsupportedException("u"); }),
                   QUZOApiUnsupportedException,
                   "u");
  /* An option exception is also caught as recoverable. */
  try
  {
    guarded([] { throw internal::OptionException("y"); });
    FAIL();
  }
  catch (const QUZOApiRecoverableException& e)
  {
    EXPECT_STREQ(e.what(), "Error in option parsing: y");
  }
}

/* No standard exception reaches a client untranslated: a missing table key
 * or an exhausted memory becomes an interface exception too. */
TEST(ExceptionTest, TheGuardTranslatesEveryStandardException)
{
  EXPECT_API_ERROR(guarded([] { throw std::out_of_range("no such key"); }),
                   "no such key");
  EXPECT_API_ERROR(guarded([] { throw std::bad_alloc(); }), "out of memory");
  EXPECT_API_ERROR(guarded([] { throw std::logic_error("base 70"); }),
                   "base 70");
  /* Something that is no standard exception passes. */
  EXPECT_THROW(guarded([] { throw 42; }), int);
}

TEST(ExceptionTest, ChecksRaiseTheirStreamsClassWithTheWholeMessage)
{
  EXPECT_API_ERROR(QUZO_API_CHECK(1 + 1 == 3) << "one " << 2 << " three",
                   "one 2 three");
  EXPECT_API_THROW(QUZO_API_RECOVERABLE_CHECK(false) << "not now",
                   QUZOApiRecoverableException,
                   "not now");
  EXPECT_API_THROW(QUZO_API_UNSUPPORTED_CHECK(false) << "what option",
                   QUZOApiUnsupportedException,
                   "what option");
  /* A passing check writes nothing and evaluates none of its pieces. */
  int evaluated = 0;
  QUZO_API_CHECK(true) << ++evaluated;
  EXPECT_EQ(evaluated, 0);
}

/* A check that fails while another exception unwinds stays silent, so that
 * the propagating exception wins. */
TEST(ExceptionTest, AFailedCheckDuringUnwindingRaisesNothing)
{
  struct CheckOnUnwind
  {
    ~CheckOnUnwind() { QUZO_API_CHECK(false) << "hidden"; }
  };
  try
  {
    CheckOnUnwind c;
    throw std::runtime_error("first");
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ(e.what(), "first");
  }
  catch (...)
  {
    FAIL() << "the check replaced the propagating exception";
  }
}

/* The fixed forms put their pieces together with nothing in between. */
TEST(ExceptionTest, CheckFormsBuildTheirMessages)
{
  Term null;
  EXPECT_API_ERROR(QUZO_API_CHECK_NOT_NULL_OBJECT(true, "void f() const"),
                   "invalid call to 'void f() const', expected non-null object");
  EXPECT_API_ERROR(QUZO_API_ARG_CHECK_NOT_NULL(null),
                   "invalid null argument for 'null'");
  EXPECT_API_ERROR(QUZO_API_ARG_CHECK_EXPECTED(false, 7, "k") << "below 5",
                   "invalid argument '7' for 'k', expected below 5");
  EXPECT_API_ERROR(QUZO_API_ELEM_CHECK_NOT_NULL(null, "term", "ts", 3u),
                   "invalid null term in 'ts' at index 3");
  EXPECT_API_ERROR(
      QUZO_API_ELEM_CHECK_EXPECTED(false, "sort", "ss", 1u) << "a sort",
      "invalid sort in 'ss' at index 1, expected a sort");
  EXPECT_API_ERROR(QUZO_API_SIZE_CHECK_EXPECTED(false, "v") << "non-empty",
                   "invalid size of argument 'v', expected non-empty");
}

}  // namespace
}  // namespace quzo::test
