/*
 * Natives of the Java class quzo.Sort: a quzo::Sort behind a handle.
 */
#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

QUZO_JNI(jlong, Sort, getNullSort)
{
  return frame(env, [&] { return newHandle(Sort()); });
}

QUZO_JNI_OBJECT_PROTOCOL(Sort)
QUZO_JNI_TO_STRING(Sort)
QUZO_JNI_COMPARE_TO(Sort)

#define QUZO_JNI_SORT_BOOL(name)                                              \
  QUZO_JNI(jboolean, Sort, name, jlong h)                                     \
  {                                                                           \
    return frame(env, [&] { return static_cast<jboolean>(sort(h).name()); }); \
  }
QUZO_JNI_SORT_BOOL(hasSymbol)
QUZO_JNI_SORT_BOOL(isNull)
QUZO_JNI_SORT_BOOL(isBoolean)
QUZO_JNI_SORT_BOOL(isInteger)
QUZO_JNI_SORT_BOOL(isReal)
QUZO_JNI_SORT_BOOL(isString)
QUZO_JNI_SORT_BOOL(isRegExp)
QUZO_JNI_SORT_BOOL(isRoundingMode)
QUZO_JNI_SORT_BOOL(isBitVector)
QUZO_JNI_SORT_BOOL(isFiniteField)
QUZO_JNI_SORT_BOOL(isFloatingPoint)
QUZO_JNI_SORT_BOOL(isDatatype)
QUZO_JNI_SORT_BOOL(isDatatypeConstructor)
QUZO_JNI_SORT_BOOL(isDatatypeSelector)
QUZO_JNI_SORT_BOOL(isDatatypeTester)
QUZO_JNI_SORT_BOOL(isDatatypeUpdater)
QUZO_JNI_SORT_BOOL(isFunction)
QUZO_JNI_SORT_BOOL(isPredicate)
QUZO_JNI_SORT_BOOL(isTuple)
QUZO_JNI_SORT_BOOL(isNullable)
QUZO_JNI_SORT_BOOL(isRecord)
QUZO_JNI_SORT_BOOL(isArray)
QUZO_JNI_SORT_BOOL(isSet)
QUZO_JNI_SORT_BOOL(isBag)
QUZO_JNI_SORT_BOOL(isSequence)
QUZO_JNI_SORT_BOOL(isAbstract)
QUZO_JNI_SORT_BOOL(isUninterpretedSort)
QUZO_JNI_SORT_BOOL(isUninterpretedSortConstructor)
QUZO_JNI_SORT_BOOL(isInstantiated)
#undef QUZO_JNI_SORT_BOOL

#define QUZO_JNI_SORT_INT(name)                                           \
  QUZO_JNI(jint, Sort, name, jlong h)                                     \
  {                                                                       \
    return frame(env, [&] { return static_cast<jint>(sort(h).name()); }); \
  }
QUZO_JNI_SORT_INT(getKind)
QUZO_JNI_SORT_INT(getAbstractedKind)
QUZO_JNI_SORT_INT(getDatatypeConstructorArity)
QUZO_JNI_SORT_INT(getFunctionArity)
QUZO_JNI_SORT_INT(getUninterpretedSortConstructorArity)
QUZO_JNI_SORT_INT(getDatatypeArity)
QUZO_JNI_SORT_INT(getTupleLength)
QUZO_JNI_SORT_INT(getBitVectorSize)
QUZO_JNI_SORT_INT(getFloatingPointExponentSize)
QUZO_JNI_SORT_INT(getFloatingPointSignificandSize)
#undef QUZO_JNI_SORT_INT

#define QUZO_JNI_SORT_SORT(name)                                  \
  QUZO_JNI(jlong, Sort, name, jlong h)                            \
  {                                                               \
    return frame(env, [&] { return newHandle(sort(h).name()); }); \
  }
QUZO_JNI_SORT_SORT(getUninterpretedSortConstructor)
QUZO_JNI_SORT_SORT(getDatatypeConstructorCodomainSort)
QUZO_JNI_SORT_SORT(getDatatypeSelectorDomainSort)
QUZO_JNI_SORT_SORT(getDatatypeSelectorCodomainSort)
QUZO_JNI_SORT_SORT(getDatatypeTesterDomainSort)
QUZO_JNI_SORT_SORT(getDatatypeTesterCodomainSort)
QUZO_JNI_SORT_SORT(getFunctionCodomainSort)
QUZO_JNI_SORT_SORT(getArrayIndexSort)
QUZO_JNI_SORT_SORT(getArrayElementSort)
QUZO_JNI_SORT_SORT(getSetElementSort)
QUZO_JNI_SORT_SORT(getBagElementSort)
QUZO_JNI_SORT_SORT(getSequenceElementSort)
QUZO_JNI_SORT_SORT(getNullableElementSort)
QUZO_JNI_SORT_SORT(getDatatype)
#undef QUZO_JNI_SORT_SORT

#define QUZO_JNI_SORT_STRING(name)                                     \
  QUZO_JNI(jstring, Sort, name, jlong h)                               \
  {                                                                    \
    return frame(env, [&] { return newString(env, sort(h).name()); }); \
  }
QUZO_JNI_SORT_STRING(getSymbol)
QUZO_JNI_SORT_STRING(getFiniteFieldSize)
#undef QUZO_JNI_SORT_STRING

#define QUZO_JNI_SORT_SORTS(name)                                           \
  QUZO_JNI(jlongArray, Sort, name, jlong h)                                 \
  {                                                                         \
    return frame(env, [&] { return newHandleArray(env, sort(h).name()); }); \
  }
QUZO_JNI_SORT_SORTS(getInstantiatedParameters)
QUZO_JNI_SORT_SORTS(getDatatypeConstructorDomainSorts)
QUZO_JNI_SORT_SORTS(getFunctionDomainSorts)
QUZO_JNI_SORT_SORTS(getTupleSorts)
#undef QUZO_JNI_SORT_SORTS

QUZO_JNI(jlong, Sort, instantiate, jlong h, jlongArray params)
{
  return frame(
      env,
      [&] {
        return newHandle(sort(h).instantiate(readHandles<Sort>(env, params)));
      });
}

QUZO_JNI(jlong, Sort, substitute__JJJ, jlong h, jlong s, jlong replacement)
{
  return frame(
      env, [&]
      { return newHandle(sort(h).substitute(sort(s), sort(replacement))); });
}

QUZO_JNI(jlong, Sort, substitute__J_3J_3J, jlong h, jlongArray sorts,
         jlongArray replacements)
{
  return frame(env,
               [&]
               {
                 std::vector<Sort> ss = readHandles<Sort>(env, sorts);
                 std::vector<Sort> rs = readHandles<Sort>(env, replacements);
                 if (ss.size() != rs.size())
                 {
                   throw QUZOApiException(
                       "expected vectors of the same arity in substitute");
                 }
                 return newHandle(sort(h).substitute(ss, rs));
               });
}
