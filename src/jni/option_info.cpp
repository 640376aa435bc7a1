/*
 * Natives of the Java class quzo.OptionInfo: the description of one option,
 * with its value description turned into one of the inner classes VoidInfo,
 * ValueInfo, NumberInfo and ModeInfo.
 */
#include <sstream>
#include <variant>

#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

namespace
{

const OptionInfo& info(jlong h)
{
  return ref<OptionInfo>(h);
}

jobject boxed(JNIEnv* env, int64_t v)
{
  return newJavaBigInteger(env, v);
}
jobject boxed(JNIEnv* env, uint64_t v)
{
  return newJavaBigInteger(env, v);
}
jobject boxed(JNIEnv* env, double v)
{
  return newJavaDouble(env, v);
}

template <class T>
jobject boxedOrNull(JNIEnv* env, const std::optional<T>& v)
{
  return v ? boxed(env, *v) : nullptr;
}

}  // namespace

QUZO_JNI(void, OptionInfo, deletePointer, jlong h)
{
  deleteHandle<OptionInfo>(h);
}

QUZO_JNI(jstring, OptionInfo, getName, jlong h)
{
  return frame(env, [&] { return newString(env, info(h).name); });
}

QUZO_JNI(jobjectArray, OptionInfo, getAliases, jlong h)
{
  return frame(env, [&] { return newStringArray(env, info(h).aliases); });
}

QUZO_JNI(jboolean, OptionInfo, getSetByUser, jlong h)
{
  return static_cast<jboolean>(info(h).setByUser);
}

QUZO_JNI(jboolean, OptionInfo, booleanValue, jlong h)
{
  return frame(env, [&] { return static_cast<jboolean>(info(h).boolValue()); });
}

QUZO_JNI(jstring, OptionInfo, stringValue, jlong h)
{
  return frame(env, [&] { return newString(env, info(h).stringValue()); });
}

QUZO_JNI(jdouble, OptionInfo, doubleValue, jlong h)
{
  return frame(env,
               [&] { return static_cast<jdouble>(info(h).doubleValue()); });
}

QUZO_JNI(jobject, OptionInfo, intValue, jlong h)
{
  return frame(
      env,
      [&]
      {
        const auto& v = info(h).valueInfo;
        if (std::holds_alternative<OptionInfo::NumberInfo<uint64_t>>(v))
        {
          return newJavaBigInteger(env, info(h).uintValue());
        }
        if (std::holds_alternative<OptionInfo::NumberInfo<int64_t>>(v))
        {
          return newJavaBigInteger(env, info(h).intValue());
        }
        throw QUZOApiRecoverableException(
            "Option is neither int64_t nor uint64_t");
      });
}

QUZO_JNI(jstring, OptionInfo, toString, jlong h)
{
  return frame(env,
               [&]
               {
                 std::stringstream out;
                 out << info(h);
                 return newString(env, out.str());
               });
}

extern "C" JNIEXPORT jobject JNICALL
Java_quzo_OptionInfo_getBaseInfo(JNIEnv* env, jobject self, jlong h)
{
  return frame(
      env,
      [&]
      {
        return std::visit(
            [&](const auto& vi) -> jobject
            {
              using V = std::decay_t<decltype(vi)>;
              if constexpr (std::is_same_v<V, OptionInfo::VoidInfo>)
              {
                return newObject(env, "quzo/OptionInfo$VoidInfo",
                                 "(Lquzo/OptionInfo;)V", self);
              }
              else if constexpr (std::is_same_v<V, OptionInfo::ValueInfo<bool>>)
              {
                return newObject(
                    env, "quzo/OptionInfo$ValueInfo",
                    "(Lquzo/OptionInfo;Ljava/lang/Object;Ljava/lang/Object;)V",
                    self, newJavaBoolean(env, vi.defaultValue),
                    newJavaBoolean(env, vi.currentValue));
              }
              else if constexpr (std::is_same_v<
                                     V, OptionInfo::ValueInfo<std::string>>)
              {
                return newObject(
                    env, "quzo/OptionInfo$ValueInfo",
                    "(Lquzo/OptionInfo;Ljava/lang/Object;Ljava/lang/Object;)V",
                    self, newString(env, vi.defaultValue),
                    newString(env, vi.currentValue));
              }
              else if constexpr (std::is_same_v<V, OptionInfo::ModeInfo>)
              {
                return newObject(env, "quzo/OptionInfo$ModeInfo",
                                 "(Lquzo/OptionInfo;Ljava/lang/String;"
                                 "Ljava/lang/String;[Ljava/lang/String;)V",
                                 self, newString(env, vi.defaultValue),
                                 newString(env, vi.currentValue),
                                 newStringArray(env, vi.modes));
              }
              else
              {
                // The three number descriptions.
                return newObject(env, "quzo/OptionInfo$NumberInfo",
                                 "(Lquzo/OptionInfo;Ljava/lang/Object;"
                                 "Ljava/lang/Object;Ljava/lang/Object;"
                                 "Ljava/lang/Object;)V",
                                 self, boxed(env, vi.defaultValue),
                                 boxed(env, vi.currentValue),
                                 boxedOrNull(env, vi.minimum),
                                 boxedOrNull(env, vi.maximum));
              }
            },
            info(h).valueInfo);
      });
}
