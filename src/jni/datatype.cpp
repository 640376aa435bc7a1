/*
 * Natives of the Java classes quzo.Datatype, quzo.DatatypeConstructor,
 * quzo.DatatypeSelector, quzo.DatatypeDecl and quzo.DatatypeConstructorDecl.
 */
#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

/* What all five classes have: deletePointer, equals, hashCode, toString and
 * isNull. */
#define QUZO_JNI_DATATYPE_COMMON(Cls)                                          \
  QUZO_JNI_OBJECT_PROTOCOL(Cls)                                                \
  QUZO_JNI_TO_STRING(Cls)                                                      \
  QUZO_JNI(jboolean, Cls, isNull, jlong h)                                     \
  {                                                                            \
    return frame(env,                                                          \
                 [&] { return static_cast<jboolean>(ref<Cls>(h).isNull()); }); \
  }
QUZO_JNI_DATATYPE_COMMON(Datatype)
QUZO_JNI_DATATYPE_COMMON(DatatypeConstructor)
QUZO_JNI_DATATYPE_COMMON(DatatypeSelector)
QUZO_JNI_DATATYPE_COMMON(DatatypeDecl)
QUZO_JNI_DATATYPE_COMMON(DatatypeConstructorDecl)
#undef QUZO_JNI_DATATYPE_COMMON

/* Members without arguments, by how their result reaches Java. */
#define QUZO_JNI_DT_BOOL(Cls, name)                                          \
  QUZO_JNI(jboolean, Cls, name, jlong h)                                     \
  {                                                                          \
    return frame(env,                                                        \
                 [&] { return static_cast<jboolean>(ref<Cls>(h).name()); }); \
  }
#define QUZO_JNI_DT_INT(Cls, name)                                            \
  QUZO_JNI(jint, Cls, name, jlong h)                                          \
  {                                                                           \
    return frame(env, [&] { return static_cast<jint>(ref<Cls>(h).name()); }); \
  }
#define QUZO_JNI_DT_STRING(Cls, name)                                      \
  QUZO_JNI(jstring, Cls, name, jlong h)                                    \
  {                                                                        \
    return frame(env, [&] { return newString(env, ref<Cls>(h).name()); }); \
  }
#define QUZO_JNI_DT_HANDLE(Cls, name)                                 \
  QUZO_JNI(jlong, Cls, name, jlong h)                                 \
  {                                                                   \
    return frame(env, [&] { return newHandle(ref<Cls>(h).name()); }); \
  }

/* ---- Datatype ---- */

QUZO_JNI(jlong, Datatype, getConstructor__JI, jlong h, jint index)
{
  return frame(env, [&] { return newHandle(ref<Datatype>(h)[toSize(index)]); });
}

QUZO_JNI(jlong, Datatype, getConstructor__JLjava_lang_String_2, jlong h,
         jstring name)
{
  return frame(
      env, [&] { return newHandle(ref<Datatype>(h)[readString(env, name)]); });
}

QUZO_JNI_DT_STRING(Datatype, getName)
QUZO_JNI_DT_INT(Datatype, getNumConstructors)
QUZO_JNI_DT_BOOL(Datatype, isParametric)
QUZO_JNI_DT_BOOL(Datatype, isCodatatype)
QUZO_JNI_DT_BOOL(Datatype, isTuple)
QUZO_JNI_DT_BOOL(Datatype, isRecord)
QUZO_JNI_DT_BOOL(Datatype, isFinite)
QUZO_JNI_DT_BOOL(Datatype, isWellFounded)

QUZO_JNI(jlongArray, Datatype, getParameters, jlong h)
{
  return frame(
      env,
      [&] { return newHandleArray(env, ref<Datatype>(h).getParameters()); });
}

/* ---- DatatypeConstructor ---- */

QUZO_JNI_DT_STRING(DatatypeConstructor, getName)
QUZO_JNI_DT_HANDLE(DatatypeConstructor, getTerm)
QUZO_JNI_DT_HANDLE(DatatypeConstructor, getTesterTerm)
QUZO_JNI_DT_INT(DatatypeConstructor, getNumSelectors)

QUZO_JNI(jlong, DatatypeConstructor, getInstantiatedTerm, jlong h, jlong s)
{
  return frame(
      env,
      [&]
      {
        return newHandle(
            ref<DatatypeConstructor>(h).getInstantiatedTerm(ref<Sort>(s)));
      });
}

QUZO_JNI(jlong, DatatypeConstructor, getSelector__JI, jlong h, jint index)
{
  return frame(
      env,
      [&] { return newHandle(ref<DatatypeConstructor>(h)[toSize(index)]); });
}

QUZO_JNI(jlong, DatatypeConstructor, getSelector__JLjava_lang_String_2, jlong h,
         jstring name)
{
  return frame(
      env,
      [&] {
        return newHandle(ref<DatatypeConstructor>(h)[readString(env, name)]);
      });
}

/* ---- DatatypeSelector ---- */

QUZO_JNI_DT_STRING(DatatypeSelector, getName)
QUZO_JNI_DT_HANDLE(DatatypeSelector, getTerm)
QUZO_JNI_DT_HANDLE(DatatypeSelector, getUpdaterTerm)
QUZO_JNI_DT_HANDLE(DatatypeSelector, getCodomainSort)

/* ---- DatatypeDecl ---- */

QUZO_JNI(jlong, DatatypeDecl, getNullDatatypeDecl)
{
  return frame(env, [&] { return newHandle(DatatypeDecl()); });
}

QUZO_JNI(void, DatatypeDecl, addConstructor, jlong h, jlong ctor)
{
  frame(
      env,
      [&] {
        ref<DatatypeDecl>(h).addConstructor(ref<DatatypeConstructorDecl>(ctor));
      });
}

QUZO_JNI_DT_INT(DatatypeDecl, getNumConstructors)
QUZO_JNI_DT_BOOL(DatatypeDecl, isParametric)
QUZO_JNI_DT_STRING(DatatypeDecl, getName)

/* ---- DatatypeConstructorDecl ---- */

QUZO_JNI(void, DatatypeConstructorDecl, addSelector, jlong h, jstring name,
         jlong s)
{
  frame(env,
        [&]
        {
          ref<DatatypeConstructorDecl>(h).addSelector(readString(env, name),
                                                      ref<Sort>(s));
        });
}

QUZO_JNI(void, DatatypeConstructorDecl, addSelectorSelf, jlong h, jstring name)
{
  frame(
      env,
      [&] {
        ref<DatatypeConstructorDecl>(h).addSelectorSelf(readString(env, name));
      });
}

QUZO_JNI(void, DatatypeConstructorDecl, addSelectorUnresolved, jlong h,
         jstring name, jstring datatypeName)
{
  frame(env,
        [&]
        {
          std::string n = readString(env, name);
          ref<DatatypeConstructorDecl>(h).addSelectorUnresolved(
              n, readString(env, datatypeName));
        });
}

#undef QUZO_JNI_DT_BOOL
#undef QUZO_JNI_DT_INT
#undef QUZO_JNI_DT_STRING
#undef QUZO_JNI_DT_HANDLE
