/*
 * The exception frame and the conversions that all natives share.
 */
#include "jni/jni_support.h"

#include <cstdarg>
#include <string>

namespace quzo::jni
{

/* ---- Exceptions ---- */

void raise(JNIEnv* env, const char* cls, const std::string& msg)
{
  if (env->ExceptionCheck())
  {
    // The first failure is the one the caller hears of.
    return;
  }
  jclass c = env->FindClass(cls);
  if (c == nullptr)
  {
    return;  // NoClassDefFoundError is pending
  }
  jmethodID ctor = env->GetMethodID(c, "<init>", "(Ljava/lang/String;)V");
  if (ctor == nullptr)
  {
    env->DeleteLocalRef(c);
    return;
  }
  jstring text = nullptr;
  try
  {
    text = newString(env, msg);
  }
  catch (...)
  {
    env->DeleteLocalRef(c);
    return;  // an exception of the virtual machine is pending
  }
  jobject e = env->NewObject(c, ctor, text);
  if (e != nullptr)
  {
    env->Throw(static_cast<jthrowable>(e));
    env->DeleteLocalRef(e);
  }
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(c);
}

void raiseCurrentException(JNIEnv* env)
{
  // Most specific first: the option and unsupported exceptions derive from
  // the recoverable one, which like the parse exceptions derives from
  // QUZOApiException.
  try
  {
    throw;
  }
  catch (const JavaPending&)
  {
    if (!env->ExceptionCheck())
    {
      raise(env, "java/lang/IllegalStateException",
            "a call into the virtual machine failed");
    }
  }
  catch (const QUZOApiOptionException& e)
  {
    raise(env, "quzo/QUZOApiOptionException", e.what());
  }
  catch (const QUZOApiRecoverableException& e)
  {
    raise(env, "quzo/QUZOApiRecoverableException", e.what());
  }
  catch (const parser::ParserException& e)
  {
    raise(env, "quzo/QUZOParserException", e.what());
  }
  catch (const QUZOApiException& e)
  {
    raise(env, "quzo/QUZOApiException", e.what());
  }
  catch (const std::bad_alloc&)
  {
    raise(env, "java/lang/OutOfMemoryError", "out of native memory");
  }
  catch (const std::exception& e)
  {
    raise(env, "quzo/QUZOApiException", e.what());
  }
  catch (...)
  {
    raise(env, "quzo/QUZOApiException", "unexpected failure in quzo");
  }
}

void rethrowJavaException(JNIEnv* env, const char* what)
{
  if (!env->ExceptionCheck())
  {
    return;
  }
  jthrowable t = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string text = "(no description)";
  jclass c = env->GetObjectClass(t);
  jmethodID m = env->GetMethodID(c, "toString", "()Ljava/lang/String;");
  if (m != nullptr)
  {
    jstring s = static_cast<jstring>(env->CallObjectMethod(t, m));
    if (env->ExceptionCheck())
    {
      env->ExceptionClear();
    }
    else if (s != nullptr)
    {
      try
      {
        text = readString(env, s);
      }
      catch (const JavaPending&)
      {
        env->ExceptionClear();
      }
      env->DeleteLocalRef(s);
    }
  }
  else
  {
    env->ExceptionClear();
  }
  env->DeleteLocalRef(c);
  env->DeleteLocalRef(t);
  throw QUZOApiException(std::string(what) + ": " + text);
}

/* ---- Strings ---- */

namespace
{

/** Raises NullPointerException "<what> is null" when ref is null. */
void checkNotNull(JNIEnv* env, jobject ref, const char* what)
{
  if (ref == nullptr)
  {
    raise(env, "java/lang/NullPointerException",
          std::string(what) + " is null");
    throw JavaPending();
  }
}

void appendUtf8(std::string& out, uint32_t cp)
{
  if (cp < 0x80)
  {
    out += static_cast<char>(cp);
  }
  else if (cp < 0x800)
  {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  else if (cp < 0x10000)
  {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  else
  {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string readString(JNIEnv* env, jstring s)
{
  checkNotNull(env, s, "a string argument");
  jsize n = env->GetStringLength(s);
  std::u16string units(static_cast<size_t>(n), u'\0');
  env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(units.data()));
  checkPending(env);
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i)
  {
    uint32_t u = units[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() &&
        units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
    {
      u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    appendUtf8(out, u);
  }
  return out;
}

jstring newString(JNIEnv* env, const std::string& s)
{
  std::u16string units;
  units.reserve(s.size());
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;)
  {
    uint32_t c = b[i];
    size_t len = c < 0x80             ? 1
                 : (c & 0xE0) == 0xC0 ? 2
                 : (c & 0xF0) == 0xE0 ? 3
                 : (c & 0xF8) == 0xF0 ? 4
                                      : 0;
    uint32_t cp = c;
    bool ok = len > 0 && i + len <= n;
    if (ok && len > 1)
    {
      cp = c & (0x7F >> len);
      for (size_t k = 1; k < len; ++k)
      {
        if ((b[i + k] & 0xC0) != 0x80)
        {
          ok = false;
          break;
        }
        cp = (cp << 6) | (b[i + k] & 0x3F);
      }
      // Overlong forms and values beyond Unicode are no UTF-8.
      static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = ok && cp >= least[len] && cp <= 0x10FFFF;
    }
    if (!ok)
    {
      // A byte that starts no UTF-8 sequence stands for itself.
      cp = c;
      len = 1;
    }
    appendUtf16(units, cp);
    i += len;
  }
  return newString(env, units);
}

void appendUtf16(std::u16string& units, uint32_t cp)
{
  if (cp >= 0x10000)
  {
    cp -= 0x10000;
    units += static_cast<char16_t>(0xD800 + (cp >> 10));
    units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
  else
  {
    units += static_cast<char16_t>(cp);
  }
}

jstring newString(JNIEnv* env, const std::u16string& units)
{
  jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
  if (result == nullptr)
  {
    throw JavaPending();
  }
  return result;
}

jobjectArray newStringArray(JNIEnv* env, const std::vector<std::string>& v)
{
  jclass stringClass = findClass(env, "java/lang/String");
  jobjectArray result =
      env->NewObjectArray(static_cast<jsize>(v.size()), stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  if (result == nullptr)
  {
    throw JavaPending();
  }
  for (size_t i = 0; i < v.size(); ++i)
  {
    jstring s = newString(env, v[i]);
    env->SetObjectArrayElement(result, static_cast<jsize>(i), s);
    env->DeleteLocalRef(s);
  }
  return result;
}

/* ---- Handle arrays ---- */

std::vector<jlong> readLongs(JNIEnv* env, jlongArray a)
{
  checkNotNull(env, a, "an array argument");
  jsize n = env->GetArrayLength(a);
  std::vector<jlong> handles(static_cast<size_t>(n), 0);
  env->GetLongArrayRegion(a, 0, n, handles.data());
  checkPending(env);
  return handles;
}

jlongArray newLongArray(JNIEnv* env, const std::vector<jlong>& handles)
{
  jlongArray result = env->NewLongArray(static_cast<jsize>(handles.size()));
  if (result == nullptr)
  {
    throw JavaPending();
  }
  env->SetLongArrayRegion(result, 0, static_cast<jsize>(handles.size()),
                          handles.data());
  return result;
}

/* ---- Java objects ---- */

jclass findClass(JNIEnv* env, const char* name)
{
  jclass c = env->FindClass(name);
  if (c == nullptr)
  {
    throw JavaPending();
  }
  return c;
}

jmethodID getMethod(JNIEnv* env, jclass cls, const char* name,
                    const char* signature)
{
  jmethodID m = env->GetMethodID(cls, name, signature);
  if (m == nullptr)
  {
    throw JavaPending();
  }
  return m;
}

jobject newObject(JNIEnv* env, const char* cls, const char* signature, ...)
{
  jclass c = findClass(env, cls);
  jmethodID ctor = env->GetMethodID(c, "<init>", signature);
  if (ctor == nullptr)
  {
    env->DeleteLocalRef(c);
    throw JavaPending();
  }
  va_list args;
  va_start(args, signature);
  jobject result = env->NewObjectV(c, ctor, args);
  va_end(args);
  env->DeleteLocalRef(c);
  if (result == nullptr)
  {
    throw JavaPending();
  }
  return result;
}

jobject newJavaLong(JNIEnv* env, jlong v)
{
  return newObject(env, "java/lang/Long", "(J)V", v);
}

jobject newJavaDouble(JNIEnv* env, double v)
{
  return newObject(env, "java/lang/Double", "(D)V", static_cast<jdouble>(v));
}

jobject newJavaBoolean(JNIEnv* env, bool v)
{
  return newObject(env, "java/lang/Boolean", "(Z)V",
                   static_cast<jboolean>(v ? 1 : 0));
}

namespace
{
jobject newBigIntegerFromText(JNIEnv* env, const std::string& text)
{
  jstring s = newString(env, text);
  jobject result =
      newObject(env, "java/math/BigInteger", "(Ljava/lang/String;)V", s);
  env->DeleteLocalRef(s);
  return result;
}
}  // namespace

jobject newJavaBigInteger(JNIEnv* env, int64_t v)
{
  return newBigIntegerFromText(env, std::to_string(v));
}

jobject newJavaBigInteger(JNIEnv* env, uint64_t v)
{
  return newBigIntegerFromText(env, std::to_string(v));
}

jobject newPair(JNIEnv* env, jobject first, jobject second)
{
  return newObject(env, "quzo/Pair", "(Ljava/lang/Object;Ljava/lang/Object;)V",
                   first, second);
}

jobject newTriplet(JNIEnv* env, jobject first, jobject second, jobject third)
{
  return newObject(env, "quzo/Triplet",
                   "(Ljava/lang/Object;Ljava/lang/Object;Ljava/lang/Object;)V",
                   first, second, third);
}

JavaHashMap::JavaHashMap(JNIEnv* env) : d_env(env)
{
  d_map = newObject(env, "java/util/HashMap", "()V");
  jclass c = env->GetObjectClass(d_map);
  d_put = env->GetMethodID(
      c, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  env->DeleteLocalRef(c);
  if (d_put == nullptr)
  {
    throw JavaPending();
  }
}

void JavaHashMap::put(jobject key, jobject value)
{
  jobject old = d_env->CallObjectMethod(d_map, d_put, key, value);
  d_env->DeleteLocalRef(key);
  d_env->DeleteLocalRef(value);
  checkPending(d_env);
  if (old != nullptr)
  {
    d_env->DeleteLocalRef(old);
  }
}

jobject newJavaTerm(JNIEnv* env, const Term& t)
{
  jlong h = newHandle(Term(t));
  try
  {
    return newObject(env, "quzo/Term", "(J)V", h);
  }
  catch (...)
  {
    deleteHandle<Term>(h);
    throw;
  }
}

const Term& readJavaTerm(JNIEnv* env, jobject term)
{
  checkNotNull(env, term, "a Term");
  jclass c = findClass(env, "quzo/Term");
  jmethodID getPointer = env->GetMethodID(c, "getPointer", "()J");
  env->DeleteLocalRef(c);
  if (getPointer == nullptr)
  {
    throw JavaPending();
  }
  jlong h = env->CallLongMethod(term, getPointer);
  checkPending(env);
  return ref<Term>(h);
}

/* ---- Enumeration values from Java ---- */

void checkEnumRange(jint v, int64_t first, int64_t last, const char* name,
                    const char* enumName)
{
  if (v < first || v > last)
  {
    throw QUZOApiException("invalid argument '" + std::to_string(v) +
                           "' for '" + name + "', expected a value of " +
                           enumName);
  }
}

namespace
{
/** The last value of a mode enumeration: the number of its values - 1. */
#define QUZO_API_MODE_VALUE(name, printed) +1
#define QUZO_API_MODE(Enum, values) constexpr int64_t last##Enum = -1 values;
#include "interface/quzo_modes.def"
#undef QUZO_API_MODE
#undef QUZO_API_MODE_VALUE

constexpr int64_t lastRoundingMode = -1
#define QUZO_API_ROUNDING_MODE(name, printed, internalMode) +1
#include "interface/quzo_rounding_mode.def"
#undef QUZO_API_ROUNDING_MODE
    ;
}  // namespace

Kind toKind(jint v)
{
  return toEnum(v, Kind::INTERNAL_KIND, Kind::LAST_KIND, "kind", "Kind");
}

SortKind toSortKind(jint v)
{
  return toEnum(v, SortKind::INTERNAL_SORT_KIND, SortKind::LAST_SORT_KIND,
                "kind", "SortKind");
}

RoundingMode toRoundingMode(jint v)
{
  checkEnumRange(v, 0, lastRoundingMode, "rm", "RoundingMode");
  return static_cast<RoundingMode>(v);
}

SkolemId toSkolemId(jint v)
{
  return toEnum(v, static_cast<SkolemId>(0), SkolemId::NONE, "id", "SkolemId");
}

modes::BlockModelsMode toBlockModelsMode(jint v)
{
  checkEnumRange(v, 0, lastBlockModelsMode, "mode", "BlockModelsMode");
  return static_cast<modes::BlockModelsMode>(v);
}

modes::LearnedLitType toLearnedLitType(jint v)
{
  checkEnumRange(v, 0, static_cast<int64_t>(modes::kLearnedLitTypeCount) - 1,
                 "type", "LearnedLitType");
  return static_cast<modes::LearnedLitType>(v);
}

modes::ProofComponent toProofComponent(jint v)
{
  checkEnumRange(v, 0, lastProofComponent, "component", "ProofComponent");
  return static_cast<modes::ProofComponent>(v);
}

modes::ProofFormat toProofFormat(jint v)
{
  checkEnumRange(v, 0, lastProofFormat, "format", "ProofFormat");
  return static_cast<modes::ProofFormat>(v);
}

modes::FindSynthTarget toFindSynthTarget(jint v)
{
  checkEnumRange(v, 0, lastFindSynthTarget, "fst", "FindSynthTarget");
  return static_cast<modes::FindSynthTarget>(v);
}

modes::InputLanguage toInputLanguage(jint v)
{
  if (v != static_cast<jint>(modes::InputLanguage::SMT_LIB_2_6) &&
      v != static_cast<jint>(modes::InputLanguage::SYGUS_2_1))
  {
    throw QUZOApiException("invalid argument '" + std::to_string(v) +
                           "' for 'lang', expected SMT_LIB_2_6 or SYGUS_2_1");
  }
  return static_cast<modes::InputLanguage>(v);
}

}  // namespace quzo::jni
