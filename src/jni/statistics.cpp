/*
 * Natives of the Java classes quzo.Stat and quzo.Statistics: a snapshot of
 * statistics, its values, and iterators over its visible entries.
 */
#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

namespace
{
const Stat& stat(jlong h)
{
  return ref<Stat>(h);
}
Statistics& stats(jlong h)
{
  return ref<Statistics>(h);
}
using Iterator = Statistics::iterator;
Iterator& iter(jlong h)
{
  return ref<Iterator>(h);
}
}  // namespace

/* ---- Stat ---- */

QUZO_JNI(void, Stat, deletePointer, jlong h)
{
  deleteHandle<Stat>(h);
}

#define QUZO_JNI_STAT_BOOL(name)                                              \
  QUZO_JNI(jboolean, Stat, name, jlong h)                                     \
  {                                                                           \
    return frame(env, [&] { return static_cast<jboolean>(stat(h).name()); }); \
  }
QUZO_JNI_STAT_BOOL(isInternal)
QUZO_JNI_STAT_BOOL(isDefault)
QUZO_JNI_STAT_BOOL(isInt)
QUZO_JNI_STAT_BOOL(isDouble)
QUZO_JNI_STAT_BOOL(isString)
QUZO_JNI_STAT_BOOL(isHistogram)
#undef QUZO_JNI_STAT_BOOL

QUZO_JNI(jlong, Stat, getInt, jlong h)
{
  return frame(env, [&] { return static_cast<jlong>(stat(h).getInt()); });
}

QUZO_JNI(jdouble, Stat, getDouble, jlong h)
{
  return frame(env, [&] { return static_cast<jdouble>(stat(h).getDouble()); });
}

QUZO_JNI(jstring, Stat, getString, jlong h)
{
  return frame(env, [&] { return newString(env, stat(h).getString()); });
}

QUZO_JNI(jobject, Stat, getHistogram, jlong h)
{
  return frame(env,
               [&]
               {
                 JavaHashMap map(env);
                 for (const auto& [name, count] : stat(h).getHistogram())
                 {
                   jobject key = newString(env, name);
                   jobject value = nullptr;
                   try
                   {
                     value = newJavaLong(env, static_cast<jlong>(count));
                   }
                   catch (...)
                   {
                     env->DeleteLocalRef(key);
                     throw;
                   }
                   map.put(key, value);
                 }
                 return map.get();
               });
}

QUZO_JNI(jstring, Stat, toString, jlong h)
{
  return frame(env, [&] { return newString(env, stat(h).toString()); });
}

/* ---- Statistics ---- */

QUZO_JNI(void, Statistics, deletePointer, jlong h)
{
  deleteHandle<Statistics>(h);
}

QUZO_JNI(jlong, Statistics, get, jlong h, jstring name)
{
  return frame(
      env,
      [&] { return newHandle(Stat(stats(h).get(readString(env, name)))); });
}

QUZO_JNI(jlong, Statistics, getIterator, jlong h)
{
  return frame(env, [&] { return newHandle(stats(h).begin(true, true)); });
}

QUZO_JNI(jlong, Statistics, getIteratorOpts, jlong h, jboolean internal,
         jboolean defaulted)
{
  return frame(
      env,
      [&] { return newHandle(stats(h).begin(internal != 0, defaulted != 0)); });
}

QUZO_JNI(jboolean, Statistics, hasNext, jlong h, jlong it)
{
  return frame(
      env, [&] { return static_cast<jboolean>(iter(it) != stats(h).end()); });
}

QUZO_JNI(jobject, Statistics, getNext, jlong h, jlong it)
{
  return frame(
      env,
      [&]
      {
        if (iter(it) == stats(h).end())
        {
          throw QUZOApiException("Reached the end of Statistics::iterator");
        }
        const auto& [name, value] = *iter(it);
        jstring first = newString(env, name);
        return newPair(env, first, newBoxedHandle(env, Stat(value)));
      });
}

QUZO_JNI(jlong, Statistics, increment, jlong h, jlong it)
{
  return frame(
      env,
      [&]
      {
        Iterator next = iter(it);
        if (next == stats(h).end())
        {
          deleteHandle<Iterator>(it);
          throw QUZOApiException("Reached the end of Statistics::iterator");
        }
        ++next;
        jlong result = newHandle(std::move(next));
        deleteHandle<Iterator>(it);
        return result;
      });
}

QUZO_JNI(void, Statistics, deleteIteratorPointer, jlong, jlong it)
{
  deleteHandle<Iterator>(it);
}

QUZO_JNI(jstring, Statistics, toString, jlong h)
{
  return frame(env, [&] { return newString(env, stats(h).toString()); });
}
