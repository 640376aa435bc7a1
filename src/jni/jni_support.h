/*
 * What every native of the Java bindings shares: handles, the exception
 * frame, the conversions of strings, handle arrays and boxed values, and the
 * range checks of enumeration values that arrive as Java ints.
 *
 * A handle is a Java long that holds the address of a heap copy of an
 * interface value; the Java object that receives it owns it and frees it
 * with its class's deletePointer native.
 *
 * Every native except the deletePointer natives runs its body in frame():
 * an interface exception becomes the matching Java exception of package
 * quzo, any other C++ exception a Java exception too (nothing unwinds into
 * the virtual machine), and the native returns the zero value of its type.
 * A conversion that finds a Java exception pending (a null argument, an
 * allocation failure of the virtual machine) throws JavaPending, which the
 * frame ends quietly, leaving that Java exception to the caller.
 */
#ifndef QUZO__JNI__JNI_SUPPORT_H
#define QUZO__JNI__JNI_SUPPORT_H

#include <jni.h>

#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "interface/quzo.h"
#include "parser/parser_exception.h"

/** The declaration of the exported native Java_quzo_<cls>_<name>. */
#define QUZO_JNI(ret, cls, name, ...)                        \
  extern "C" JNIEXPORT ret JNICALL Java_quzo_##cls##_##name( \
      [[maybe_unused]] JNIEnv* env, jclass, ##__VA_ARGS__)

/*
 * The object protocol of a class Cls that holds a value type of the same
 * name: deletePointer (no frame; zero ignored), equals (operator==) and
 * hashCode (std::hash, low 32 bits); toString; compareTo (-1, 0 or 1 by
 * operator< and operator==).
 */
#define QUZO_JNI_OBJECT_PROTOCOL(Cls)                                      \
  QUZO_JNI(void, Cls, deletePointer, jlong h)                              \
  {                                                                        \
    ::quzo::jni::deleteHandle<Cls>(h);                                     \
  }                                                                        \
  QUZO_JNI(jboolean, Cls, equals, jlong a, jlong b)                        \
  {                                                                        \
    return ::quzo::jni::frame(                                             \
        env,                                                               \
        [&]                                                                \
        {                                                                  \
          return static_cast<jboolean>(::quzo::jni::ref<Cls>(a) ==         \
                                       ::quzo::jni::ref<Cls>(b));          \
        });                                                                \
  }                                                                        \
  QUZO_JNI(jint, Cls, hashCode, jlong h)                                   \
  {                                                                        \
    return ::quzo::jni::frame(env,                                         \
                              [&] {                                        \
                                return static_cast<jint>(std::hash<Cls>()( \
                                    ::quzo::jni::ref<Cls>(h)));            \
                              });                                          \
  }
#define QUZO_JNI_TO_STRING(Cls)                                                \
  QUZO_JNI(jstring, Cls, toString, jlong h)                                    \
  {                                                                            \
    return ::quzo::jni::frame(env,                                             \
                              [&] {                                            \
                                return ::quzo::jni::newString(                 \
                                    env, ::quzo::jni::ref<Cls>(h).toString()); \
                              });                                              \
  }
#define QUZO_JNI_COMPARE_TO(Cls)                                 \
  QUZO_JNI(jint, Cls, compareTo, jlong a, jlong b)               \
  {                                                              \
    return ::quzo::jni::frame(                                   \
        env,                                                     \
        [&]                                                      \
        {                                                        \
          const Cls& x = ::quzo::jni::ref<Cls>(a);               \
          const Cls& y = ::quzo::jni::ref<Cls>(b);               \
          return static_cast<jint>(x < y ? -1 : x == y ? 0 : 1); \
        });                                                      \
  }

namespace quzo::jni
{

/** A Java exception is pending; the native returns at once. */
struct JavaPending
{
};

/* ---- Handles ---- */

/** The object behind a handle. */
template <class T>
T& ref(jlong handle)
{
  return *reinterpret_cast<T*>(handle);
}

/** A new heap copy of v, as a handle. */
template <class T>
jlong newHandle(T&& v)
{
  return reinterpret_cast<jlong>(new std::decay_t<T>(std::forward<T>(v)));
}

/** Frees the object behind a handle; zero is ignored. */
template <class T>
void deleteHandle(jlong handle)
{
  delete reinterpret_cast<T*>(handle);
}

/* The objects behind the handles that most natives take. */
inline TermManager& termManager(jlong h)
{
  return ref<TermManager>(h);
}
inline const Term& term(jlong h)
{
  return ref<Term>(h);
}
inline const Sort& sort(jlong h)
{
  return ref<Sort>(h);
}

/* ---- Exceptions ---- */

/**
 * Throws a new Java exception of class cls (for example
 * "quzo/QUZOApiException") with message msg, unless one is pending.
 */
void raise(JNIEnv* env, const char* cls, const std::string& msg);

/** Throws JavaPending when a Java exception is pending. */
inline void checkPending(JNIEnv* env)
{
  if (env->ExceptionCheck())
  {
    throw JavaPending();
  }
}

/**
 * Raises the Java exception that matches the C++ exception being handled.
 * Call only from a catch handler.
 */
void raiseCurrentException(JNIEnv* env);

/**
 * Runs body; translates whatever it throws into a Java exception and then
 * returns the zero value of its result type (0, false, 0.0, null).
 */
template <class F>
auto frame(JNIEnv* env, F&& body) noexcept -> decltype(body())
{
  using R = decltype(body());
  try
  {
    return body();
  }
  catch (...)
  {
    raiseCurrentException(env);
  }
  if constexpr (!std::is_void_v<R>)
  {
    return R{};
  }
}

/**
 * Turns a Java exception pending after a call into Java into the interface
 * exception QUZOApiException "<what>: <the Java exception's text>" and
 * clears it; does nothing when none is pending.
 */
void rethrowJavaException(JNIEnv* env, const char* what);

/* ---- Strings ---- */

/**
 * The UTF-8 text of a Java string (characters outside the basic plane as
 * four-byte sequences). A null reference raises NullPointerException.
 */
std::string readString(JNIEnv* env, jstring s);
/** A new Java string of UTF-8 text; bytes that are no UTF-8 stand alone. */
jstring newString(JNIEnv* env, const std::string& s);
/** A new Java string of UTF-16 units. */
jstring newString(JNIEnv* env, const std::u16string& units);
/** Appends code point cp as UTF-16 (a surrogate pair beyond the basic plane).
 */
void appendUtf16(std::u16string& units, uint32_t cp);
/** A new String[] of the texts, in order. */
jobjectArray newStringArray(JNIEnv* env, const std::vector<std::string>& v);

/* ---- Handle arrays ---- */

/** The handles of a long[]; a null reference raises NullPointerException. */
std::vector<jlong> readLongs(JNIEnv* env, jlongArray a);

/** Copies of the objects that the handles of a long[] denote, in order. */
template <class T>
std::vector<T> readHandles(JNIEnv* env, jlongArray a)
{
  std::vector<T> result;
  for (jlong h : readLongs(env, a))
  {
    result.push_back(ref<T>(h));
  }
  return result;
}

/** A new long[] of the handles; frees them when the array cannot be made. */
jlongArray newLongArray(JNIEnv* env, const std::vector<jlong>& handles);

/** A new long[] of handles of new heap copies of the values, in order. */
template <class Container>
jlongArray newHandleArray(JNIEnv* env, const Container& values)
{
  using T = typename Container::value_type;
  std::vector<jlong> handles;
  handles.reserve(values.size());
  try
  {
    for (const T& v : values)
    {
      handles.push_back(newHandle(T(v)));
    }
  }
  catch (...)
  {
    for (jlong h : handles) deleteHandle<T>(h);
    throw;
  }
  jlongArray result = env->NewLongArray(static_cast<jsize>(handles.size()));
  if (result == nullptr)
  {
    for (jlong h : handles) deleteHandle<T>(h);
    throw JavaPending();
  }
  env->SetLongArrayRegion(result, 0, static_cast<jsize>(handles.size()),
                          handles.data());
  return result;
}

/* ---- Java objects ---- */

/** The class named name ("java/lang/Long"); raises when it is missing. */
jclass findClass(JNIEnv* env, const char* name);
/** A method of cls; raises when it is missing. */
jmethodID getMethod(JNIEnv* env, jclass cls, const char* name,
                    const char* signature);
/** A new object of the class name through the constructor of signature. */
jobject newObject(JNIEnv* env, const char* cls, const char* signature, ...);

/** A boxed java.lang.Long. */
jobject newJavaLong(JNIEnv* env, jlong v);

/**
 * A java.lang.Long holding the handle of a new heap copy of v, which the
 * Java side owns from then on; nothing leaks when the Long cannot be made.
 */
template <class T>
jobject newBoxedHandle(JNIEnv* env, T&& v)
{
  using V = std::decay_t<T>;
  jlong h = newHandle(std::forward<T>(v));
  try
  {
    return newJavaLong(env, h);
  }
  catch (...)
  {
    deleteHandle<V>(h);
    throw;
  }
}
jobject newJavaDouble(JNIEnv* env, double v);
jobject newJavaBoolean(JNIEnv* env, bool v);
/** A java.math.BigInteger of the decimal text of v. */
jobject newJavaBigInteger(JNIEnv* env, int64_t v);
jobject newJavaBigInteger(JNIEnv* env, uint64_t v);
/** A quzo.Pair of the two objects. */
jobject newPair(JNIEnv* env, jobject first, jobject second);
/** A quzo.Triplet of the three objects. */
jobject newTriplet(JNIEnv* env, jobject first, jobject second, jobject third);

/**
 * A java.util.HashMap to which put(key, value) adds entries; deletes the
 * local references of the entries it is given, so that a map of any size
 * needs a bounded number of them.
 */
class JavaHashMap
{
 public:
  explicit JavaHashMap(JNIEnv* env);
  void put(jobject key, jobject value);
  jobject get() const { return d_map; }

 private:
  JNIEnv* d_env;
  jobject d_map;
  jmethodID d_put;
};

/** A new quzo.Term object that owns a new heap copy of t. */
jobject newJavaTerm(JNIEnv* env, const Term& t);
/** The Term behind a quzo.Term object (its getPointer()). */
const Term& readJavaTerm(JNIEnv* env, jobject term);

/* ---- Enumeration values from Java ---- */

/**
 * The value v of enumeration E, whose values run from first to last.
 * Another value raises QUZOApiException "invalid argument '<v>' for
 * '<name>', expected a value of <enumName>".
 */
void checkEnumRange(jint v, int64_t first, int64_t last, const char* name,
                    const char* enumName);

template <class E>
E toEnum(jint v, E first, E last, const char* name, const char* enumName)
{
  checkEnumRange(v, static_cast<int64_t>(first), static_cast<int64_t>(last),
                 name, enumName);
  return static_cast<E>(v);
}

Kind toKind(jint v);
SortKind toSortKind(jint v);
RoundingMode toRoundingMode(jint v);
SkolemId toSkolemId(jint v);
modes::BlockModelsMode toBlockModelsMode(jint v);
modes::LearnedLitType toLearnedLitType(jint v);
modes::ProofComponent toProofComponent(jint v);
modes::ProofFormat toProofFormat(jint v);
modes::FindSynthTarget toFindSynthTarget(jint v);
/** SMT-LIB 2.6 or SyGuS 2.1; the unknown language is refused too. */
modes::InputLanguage toInputLanguage(jint v);

/* ---- Numbers ---- */

/** An int size, width, base or bound: the same 32 bits, unsigned. */
inline uint32_t toUnsigned32(jint v)
{
  return static_cast<uint32_t>(v);
}
/**
 * An int count or position, widened with its sign: a negative one arrives
 * as a very large unsigned number and fails the interface's bound test.
 */
inline size_t toSize(jint v)
{
  return static_cast<size_t>(static_cast<int64_t>(v));
}

}  // namespace quzo::jni

#endif
