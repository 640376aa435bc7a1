/*
 * The checks and the exception translation that every interface operation
 * runs (internal to the library, not a public header).
 *
 * A check is a condition and a message. When the condition fails, the
 * message is written into a message stream that exists only for the
 * statement; the stream throws its interface exception when the statement
 * ends, unless another exception is already propagating. Checks come before
 * an operation's effects, so a failed check changes nothing.
 *
 * The translation guard wraps an operation's whole body:
 *   QUZO_API_TRY_CATCH_BEGIN;
 *   ... checks and work ...
 *   QUZO_API_TRY_CATCH_END;
 * and turns every exception that leaves the body into an interface
 * exception (translateCurrentException).
 */
#ifndef QUZO__INTERFACE__CHECK_H
#define QUZO__INTERFACE__CHECK_H

#include <sstream>
#include <string>

#include "interface/quzo_exception.h"
#include "interface/quzo_types.h"
#include "support/check.h"

namespace quzo
{

class TermManager;

namespace internal
{
class NodeManager;
}

/**
 * The stream of one failed check. Its destructor throws E with the collected
 * text, or nothing while another exception propagates.
 */
template <class E>
class ApiMessageStreamBase
{
 public:
  ApiMessageStreamBase() = default;
  ApiMessageStreamBase(const ApiMessageStreamBase&) = delete;
  ApiMessageStreamBase& operator=(const ApiMessageStreamBase&) = delete;
  ~ApiMessageStreamBase() noexcept(false);

  std::ostream& ostream() { return d_stream; }

 private:
  std::stringstream d_stream;
};

/** Argument checks and usage errors: QUZOApiException. */
using ApiMessageStream = ApiMessageStreamBase<QUZOApiException>;
/** Checks of state and mode: QUZOApiRecoverableException. */
using ApiRecoverableMessageStream =
    ApiMessageStreamBase<QUZOApiRecoverableException>;
/** Unknown option, flag or keyword names: QUZOApiUnsupportedException. */
using ApiUnsupportedMessageStream =
    ApiMessageStreamBase<QUZOApiUnsupportedException>;

extern template class ApiMessageStreamBase<QUZOApiException>;
extern template class ApiMessageStreamBase<QUZOApiRecoverableException>;
extern template class ApiMessageStreamBase<QUZOApiUnsupportedException>;

namespace internal
{

/**
 * Rethrows the exception being handled as an interface exception: an
 * interface exception unchanged; an internal OptionException as
 * QUZOApiOptionException, a RecoverableModalException as
 * QUZOApiRecoverableException, any other internal Exception as
 * QUZOApiException, each with the internal message; any other standard
 * exception as QUZOApiException with its what() text (std::bad_alloc with
 * "out of memory"). Call only from a catch handler.
 */
[[noreturn]] void translateCurrentException();

/** The node manager of a term manager; null for a null pointer. */
NodeManager* nodeManagerOf(const TermManager* tm);

/** What operator<< writes for v, in a fresh string stream. */
template <class T>
std::string streamed(const T& v)
{
  std::stringstream ss;
  ss << v;
  return ss.str();
}

/**
 * Whether an object of the term manager tm may be used by the calling
 * thread: its node manager is the thread's. Objects without a term manager
 * (null objects) hold no node and may be used anywhere.
 */
bool onCallingThread(const TermManager* tm);

/**
 * Whether two term managers count as one for the association checks: they
 * hold the same node manager (term managers of one thread do).
 */
inline bool sameNodeManager(const TermManager* a, const TermManager* b)
{
  return a == b || nodeManagerOf(a) == nodeManagerOf(b);
}

}  // namespace internal
}  // namespace quzo

namespace quzo::internal
{

/* Whether a mode that a client gives (as any number) is a value of its
 * enumeration. */
#define QUZO_API_MODE_VALUE(name, printed)
#define QUZO_API_MODE(Enum, values) bool isModeValue(modes::Enum mode);
#include "interface/quzo_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE
bool isModeValue(modes::LearnedLitType type);

}  // namespace quzo::internal

/* ---- The guard ---- */

#define QUZO_API_TRY_CATCH_BEGIN \
  try                            \
  {
#define QUZO_API_TRY_CATCH_END                   \
  }                                              \
  catch (...)                                    \
  {                                              \
    ::quzo::internal::translateCurrentException(); \
  }

/* ---- Plain checks: the message follows with << ---- */

#define QUZO_API_CHECK_WITH(cond, Stream)            \
  QUZO_PREDICT_TRUE(cond)                            \
  ? (void)0                                          \
  : ::quzo::internal::OstreamVoider() & Stream().ostream()

/** A failed condition raises QUZOApiException. */
#define QUZO_API_CHECK(cond) QUZO_API_CHECK_WITH(cond, ::quzo::ApiMessageStream)
/** A failed condition raises QUZOApiRecoverableException. */
#define QUZO_API_RECOVERABLE_CHECK(cond) \
  QUZO_API_CHECK_WITH(cond, ::quzo::ApiRecoverableMessageStream)
/** A failed condition raises QUZOApiUnsupportedException. */
#define QUZO_API_UNSUPPORTED_CHECK(cond) \
  QUZO_API_CHECK_WITH(cond, ::quzo::ApiUnsupportedMessageStream)

/* ---- The fixed forms ---- */

/** Null-object check of the receiver; sig is the operation's signature. */
#define QUZO_API_CHECK_NOT_NULL_OBJECT(isNull, sig) \
  QUZO_API_CHECK(!(isNull))                         \
      << "invalid call to '" << (sig) << "', expected non-null object"

/**
 * Thread check of the receiver, an object (what: "term", "sort", ...) of
 * the term manager tm: its nodes belong to one thread's node manager, which
 * no other thread may touch.
 */
#define QUZO_API_CHECK_THREAD(tm, what)                 \
  QUZO_API_CHECK(::quzo::internal::onCallingThread(tm)) \
      << "Given " << (what) << " is not associated with the calling thread"

/** Null-argument check of an interface object argument. */
#define QUZO_API_ARG_CHECK_NOT_NULL(arg) \
  QUZO_API_CHECK(!(arg).isNull()) << "invalid null argument for '" #arg "'"

/**
 * Association check, object form: an argument (what: "term", "sort", ...)
 * whose term manager is argTm must share the node manager of tm.
 */
#define QUZO_API_ARG_CHECK_ASSOC_OBJECT(argTm, what, tm)                      \
  QUZO_API_CHECK(::quzo::internal::sameNodeManager((argTm), (tm)))           \
      << "Given " << (what)                                                  \
      << " is not associated with the term manager this object is associated " \
         "with"

/** Argument check: "invalid argument '<value>' for '<name>', expected ..." */
#define QUZO_API_ARG_CHECK_EXPECTED(cond, value, name)                   \
  QUZO_API_CHECK(cond) << "invalid argument '" << (value) << "' for '" \
                       << (name) << "', expected "

/**
 * Mode check, for a value of a mode enumeration that a client may give as any
 * number: "invalid argument '<number>' for '<name>', expected a value of
 * <Enum>".
 */
#define QUZO_API_ARG_CHECK_MODE(mode, name, Enum)                        \
  QUZO_API_ARG_CHECK_EXPECTED(::quzo::internal::isModeValue(mode),       \
                              static_cast<int32_t>(mode), (name))        \
      << "a value of " << (Enum)

/** Null-element check of a vector element. */
#define QUZO_API_ELEM_CHECK_NOT_NULL(elem, what, name, i)                 \
  QUZO_API_CHECK(!(elem).isNull()) << "invalid null " << (what) << " in '" \
                                   << (name) << "' at index " << (i)

/** Element check: "invalid <what> in '<name>' at index <i>, expected ..." */
#define QUZO_API_ELEM_CHECK_EXPECTED(cond, what, name, i)               \
  QUZO_API_CHECK(cond) << "invalid " << (what) << " in '" << (name) \
                       << "' at index " << (i) << ", expected "

/** Size check: "invalid size of argument '<name>', expected ..." */
#define QUZO_API_SIZE_CHECK_EXPECTED(cond, name) \
  QUZO_API_CHECK(cond) << "invalid size of argument '" << (name) << "', expected "

#endif
