/*
 * Natives of the Java class quzo.TermManager: the term manager's life cycle,
 * its statistics and its sorts.
 */
#include "jni/jni_callbacks.h"
#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

QUZO_JNI(jlong, TermManager, newTermManager)
{
  return frame(env, [&] { return reinterpret_cast<jlong>(new TermManager()); });
}

QUZO_JNI(void, TermManager, deletePointer, jlong h)
{
  try
  {
    SolverReferenceRegistry::instance().releaseReferences(env, h);
    deleteHandle<TermManager>(h);
  }
  catch (...)
  {
    raiseCurrentException(env);
  }
}

QUZO_JNI(jlong, TermManager, getStatistics, jlong h)
{
  return frame(env, [&] { return newHandle(termManager(h).getStatistics()); });
}

/* The sorts without arguments. */
#define QUZO_JNI_SORT_GETTER(name)                                       \
  QUZO_JNI(jlong, TermManager, name, jlong h)                            \
  {                                                                      \
    return frame(env, [&] { return newHandle(termManager(h).name()); }); \
  }
QUZO_JNI_SORT_GETTER(getBooleanSort)
QUZO_JNI_SORT_GETTER(getIntegerSort)
QUZO_JNI_SORT_GETTER(getRealSort)
QUZO_JNI_SORT_GETTER(getRegExpSort)
QUZO_JNI_SORT_GETTER(getRoundingModeSort)
QUZO_JNI_SORT_GETTER(getStringSort)
#undef QUZO_JNI_SORT_GETTER

/* The sorts over one element sort. */
#define QUZO_JNI_SORT_OF_SORT(name)                                           \
  QUZO_JNI(jlong, TermManager, name, jlong h, jlong elem)                     \
  {                                                                           \
    return frame(env,                                                         \
                 [&] { return newHandle(termManager(h).name(sort(elem))); }); \
  }
QUZO_JNI_SORT_OF_SORT(mkSetSort)
QUZO_JNI_SORT_OF_SORT(mkBagSort)
QUZO_JNI_SORT_OF_SORT(mkSequenceSort)
QUZO_JNI_SORT_OF_SORT(mkNullableSort)
#undef QUZO_JNI_SORT_OF_SORT

QUZO_JNI(jlong, TermManager, mkArraySort, jlong h, jlong index, jlong elem)
{
  return frame(
      env,
      [&] {
        return newHandle(termManager(h).mkArraySort(sort(index), sort(elem)));
      });
}

QUZO_JNI(jlong, TermManager, mkBitVectorSort, jlong h, jint size)
{
  return frame(
      env,
      [&] {
        return newHandle(termManager(h).mkBitVectorSort(toUnsigned32(size)));
      });
}

QUZO_JNI(jlong, TermManager, mkFiniteFieldSort, jlong h, jstring modulus,
         jint base)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkFiniteFieldSort(
                     readString(env, modulus), toUnsigned32(base)));
               });
}

QUZO_JNI(jlong, TermManager, mkFloatingPointSort, jlong h, jint exp, jint sig)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkFloatingPointSort(
                     toUnsigned32(exp), toUnsigned32(sig)));
               });
}

QUZO_JNI(jlong, TermManager, mkAbstractSort, jlong h, jint kind)
{
  return frame(
      env, [&]
      { return newHandle(termManager(h).mkAbstractSort(toSortKind(kind))); });
}

QUZO_JNI(jlong, TermManager, mkDatatypeSort, jlong h, jlong decl)
{
  return frame(env,
               [&] {
                 return newHandle(
                     termManager(h).mkDatatypeSort(ref<DatatypeDecl>(decl)));
               });
}

QUZO_JNI(jlongArray, TermManager, mkDatatypeSorts, jlong h, jlongArray decls)
{
  return frame(env,
               [&]
               {
                 return newHandleArray(
                     env, termManager(h).mkDatatypeSorts(
                              readHandles<DatatypeDecl>(env, decls)));
               });
}

QUZO_JNI(jlong, TermManager, mkParamSort__JLjava_lang_String_2, jlong h,
         jstring symbol)
{
  return frame(
      env,
      [&] {
        return newHandle(termManager(h).mkParamSort(readString(env, symbol)));
      });
}

QUZO_JNI(jlong, TermManager, mkParamSort__J, jlong h)
{
  return frame(
      env, [&] { return newHandle(termManager(h).mkParamSort(std::nullopt)); });
}

QUZO_JNI(jlong, TermManager, mkUninterpretedSort__JLjava_lang_String_2, jlong h,
         jstring symbol)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkUninterpretedSort(
                     readString(env, symbol)));
               });
}

QUZO_JNI(jlong, TermManager, mkUninterpretedSort__J, jlong h)
{
  return frame(
      env, [&]
      { return newHandle(termManager(h).mkUninterpretedSort(std::nullopt)); });
}

QUZO_JNI(jlong, TermManager, mkUnresolvedDatatypeSort, jlong h, jstring symbol,
         jint arity)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkUnresolvedDatatypeSort(
                     readString(env, symbol), toSize(arity)));
               });
}

QUZO_JNI(jlong, TermManager,
         mkUninterpretedSortConstructorSort__JILjava_lang_String_2, jlong h,
         jint arity, jstring symbol)
{
  return frame(
      env,
      [&]
      {
        return newHandle(termManager(h).mkUninterpretedSortConstructorSort(
            toSize(arity), readString(env, symbol)));
      });
}

QUZO_JNI(jlong, TermManager, mkUninterpretedSortConstructorSort__JI, jlong h,
         jint arity)
{
  return frame(
      env,
      [&]
      {
        return newHandle(termManager(h).mkUninterpretedSortConstructorSort(
            toSize(arity), std::nullopt));
      });
}

QUZO_JNI(jlong, TermManager, mkFunctionSort, jlong h, jlongArray domain,
         jlong codomain)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkFunctionSort(
                     readHandles<Sort>(env, domain), sort(codomain)));
               });
}

QUZO_JNI(jlong, TermManager, mkPredicateSort, jlong h, jlongArray domain)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkPredicateSort(
                     readHandles<Sort>(env, domain)));
               });
}

QUZO_JNI(jlong, TermManager, mkTupleSort, jlong h, jlongArray sorts)
{
  return frame(env,
               [&]
               {
                 return newHandle(
                     termManager(h).mkTupleSort(readHandles<Sort>(env, sorts)));
               });
}

QUZO_JNI(jlong, TermManager, mkRecordSort, jlong h, jobjectArray fields)
{
  return frame(
      env,
      [&]
      {
        if (fields == nullptr)
        {
          raise(env, "java/lang/NullPointerException", "fields is null");
          throw JavaPending();
        }
        jclass pairClass = findClass(env, "quzo/Pair");
        jfieldID first =
            env->GetFieldID(pairClass, "first", "Ljava/lang/Object;");
        jfieldID second =
            env->GetFieldID(pairClass, "second", "Ljava/lang/Object;");
        env->DeleteLocalRef(pairClass);
        checkPending(env);
        jclass longClass = findClass(env, "java/lang/Long");
        jmethodID longValue = getMethod(env, longClass, "longValue", "()J");
        env->DeleteLocalRef(longClass);

        std::vector<std::pair<std::string, Sort>> fs;
        jsize n = env->GetArrayLength(fields);
        for (jsize i = 0; i < n; ++i)
        {
          jobject pair = env->GetObjectArrayElement(fields, i);
          checkPending(env);
          if (pair == nullptr)
          {
            raise(env, "java/lang/NullPointerException", "a field is null");
            throw JavaPending();
          }
          auto name = static_cast<jstring>(env->GetObjectField(pair, first));
          jobject boxed = env->GetObjectField(pair, second);
          if (boxed == nullptr)
          {
            raise(env, "java/lang/NullPointerException",
                  "a field's sort is null");
            throw JavaPending();
          }
          jlong sortHandle = env->CallLongMethod(boxed, longValue);
          checkPending(env);
          fs.emplace_back(readString(env, name), sort(sortHandle));
          env->DeleteLocalRef(boxed);
          env->DeleteLocalRef(name);
          env->DeleteLocalRef(pair);
        }
        return newHandle(termManager(h).mkRecordSort(fs));
      });
}
