/*
 * Natives of the Java class quzo.TermManager that make terms, operators,
 * values, constants, variables, skolems and datatype declarations.
 */
#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

namespace
{
const Op& op(jlong h)
{
  return ref<Op>(h);
}
}  // namespace

/* ---- Families ---- */

#define QUZO_JNI_TERM_GETTER(name)                                       \
  QUZO_JNI(jlong, TermManager, name, jlong h)                            \
  {                                                                      \
    return frame(env, [&] { return newHandle(termManager(h).name()); }); \
  }
QUZO_JNI_TERM_GETTER(mkTrue)
QUZO_JNI_TERM_GETTER(mkFalse)
QUZO_JNI_TERM_GETTER(mkPi)
QUZO_JNI_TERM_GETTER(mkRegexpNone)
QUZO_JNI_TERM_GETTER(mkRegexpAll)
QUZO_JNI_TERM_GETTER(mkRegexpAllchar)
QUZO_JNI_TERM_GETTER(mkSepEmp)
#undef QUZO_JNI_TERM_GETTER

#define QUZO_JNI_TERM_OF_SORT(name)                                        \
  QUZO_JNI(jlong, TermManager, name, jlong h, jlong s)                     \
  {                                                                        \
    return frame(env,                                                      \
                 [&] { return newHandle(termManager(h).name(sort(s))); }); \
  }
QUZO_JNI_TERM_OF_SORT(mkEmptySet)
QUZO_JNI_TERM_OF_SORT(mkEmptyBag)
QUZO_JNI_TERM_OF_SORT(mkSepNil)
QUZO_JNI_TERM_OF_SORT(mkEmptySequence)
QUZO_JNI_TERM_OF_SORT(mkUniverseSet)
QUZO_JNI_TERM_OF_SORT(mkNullableNull)
#undef QUZO_JNI_TERM_OF_SORT

#define QUZO_JNI_TERM_OF_TERM(name)                                        \
  QUZO_JNI(jlong, TermManager, name, jlong h, jlong t)                     \
  {                                                                        \
    return frame(env,                                                      \
                 [&] { return newHandle(termManager(h).name(term(t))); }); \
  }
QUZO_JNI_TERM_OF_TERM(mkNullableSome)
QUZO_JNI_TERM_OF_TERM(mkNullableVal)
QUZO_JNI_TERM_OF_TERM(mkNullableIsNull)
QUZO_JNI_TERM_OF_TERM(mkNullableIsSome)
#undef QUZO_JNI_TERM_OF_TERM

#define QUZO_JNI_FP_SPECIAL(name)                                            \
  QUZO_JNI(jlong, TermManager, name, jlong h, jint exp, jint sig)            \
  {                                                                          \
    return frame(env,                                                        \
                 [&]                                                         \
                 {                                                           \
                   return newHandle(termManager(h).name(toUnsigned32(exp),   \
                                                        toUnsigned32(sig))); \
                 });                                                         \
  }
QUZO_JNI_FP_SPECIAL(mkFloatingPointPosInf)
QUZO_JNI_FP_SPECIAL(mkFloatingPointNegInf)
QUZO_JNI_FP_SPECIAL(mkFloatingPointNaN)
QUZO_JNI_FP_SPECIAL(mkFloatingPointPosZero)
QUZO_JNI_FP_SPECIAL(mkFloatingPointNegZero)
#undef QUZO_JNI_FP_SPECIAL

/* ---- Values ---- */

QUZO_JNI(jlong, TermManager, mkBoolean, jlong h, jboolean value)
{
  return frame(env,
               [&] { return newHandle(termManager(h).mkBoolean(value != 0)); });
}

QUZO_JNI(jlong, TermManager, mkInteger__JLjava_lang_String_2, jlong h,
         jstring text)
{
  return frame(
      env, [&]
      { return newHandle(termManager(h).mkInteger(readString(env, text))); });
}

QUZO_JNI(jlong, TermManager, mkInteger__JJ, jlong h, jlong value)
{
  return frame(
      env,
      [&] {
        return newHandle(termManager(h).mkInteger(static_cast<int64_t>(value)));
      });
}

QUZO_JNI(jlong, TermManager, mkReal__JLjava_lang_String_2, jlong h,
         jstring text)
{
  return frame(
      env,
      [&] { return newHandle(termManager(h).mkReal(readString(env, text))); });
}

QUZO_JNI(jlong, TermManager, mkRealValue, jlong h, jlong value)
{
  return frame(
      env,
      [&] {
        return newHandle(termManager(h).mkReal(static_cast<int64_t>(value)));
      });
}

QUZO_JNI(jlong, TermManager, mkReal__JJJ, jlong h, jlong num, jlong den)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkReal(
                     static_cast<int64_t>(num), static_cast<int64_t>(den)));
               });
}

QUZO_JNI(jlong, TermManager, mkString__JLjava_lang_String_2Z, jlong h,
         jstring text, jboolean useEscSequences)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkString(
                     readString(env, text), useEscSequences != 0));
               });
}

QUZO_JNI(jlong, TermManager, mkBitVector__JIJ, jlong h, jint size, jlong value)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkBitVector(
                     toUnsigned32(size), static_cast<uint64_t>(value)));
               });
}

QUZO_JNI(jlong, TermManager, mkBitVector__JILjava_lang_String_2I, jlong h,
         jint size, jstring digits, jint base)
{
  return frame(
      env,
      [&]
      {
        return newHandle(termManager(h).mkBitVector(
            toUnsigned32(size), readString(env, digits), toUnsigned32(base)));
      });
}

QUZO_JNI(jlong, TermManager, mkFiniteFieldElem, jlong h, jstring digits,
         jlong s, jint base)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkFiniteFieldElem(
                     readString(env, digits), sort(s), toUnsigned32(base)));
               });
}

QUZO_JNI(jlong, TermManager, mkConstArray, jlong h, jlong s, jlong value)
{
  return frame(
      env, [&]
      { return newHandle(termManager(h).mkConstArray(sort(s), term(value))); });
}

QUZO_JNI(jlong, TermManager, mkRoundingMode, jlong h, jint rm)
{
  return frame(
      env, [&]
      { return newHandle(termManager(h).mkRoundingMode(toRoundingMode(rm))); });
}

QUZO_JNI(jlong, TermManager, mkFloatingPoint, jlong h, jint exp, jint sig,
         jlong value)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkFloatingPoint(
                     toUnsigned32(exp), toUnsigned32(sig), term(value)));
               });
}

QUZO_JNI(jlong, TermManager, mkFloatingPointX, jlong h, jlong sign, jlong exp,
         jlong sig)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkFloatingPoint(
                     term(sign), term(exp), term(sig)));
               });
}

QUZO_JNI(jlong, TermManager, mkCardinalityConstraint, jlong h, jlong s,
         jint upperBound)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkCardinalityConstraint(
                     sort(s), toUnsigned32(upperBound)));
               });
}

/* ---- Symbols ---- */

QUZO_JNI(jlong, TermManager, mkConst__JJLjava_lang_String_2, jlong h, jlong s,
         jstring symbol)
{
  return frame(env,
               [&]
               {
                 return newHandle(
                     termManager(h).mkConst(sort(s), readString(env, symbol)));
               });
}

QUZO_JNI(jlong, TermManager, mkConst__JJ, jlong h, jlong s)
{
  return frame(
      env,
      [&] { return newHandle(termManager(h).mkConst(sort(s), std::nullopt)); });
}

QUZO_JNI(jlong, TermManager, mkVar, jlong h, jlong s, jstring symbol)
{
  return frame(env,
               [&] {
                 return newHandle(
                     termManager(h).mkVar(sort(s), readString(env, symbol)));
               });
}

QUZO_JNI(jint, TermManager, getNumIndicesForSkolemId, jlong h, jint id)
{
  return frame(env,
               [&]
               {
                 return static_cast<jint>(
                     termManager(h).getNumIndicesForSkolemId(toSkolemId(id)));
               });
}

QUZO_JNI(jlong, TermManager, mkSkolem, jlong h, jint id, jlongArray indices)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkSkolem(
                     toSkolemId(id), readHandles<Term>(env, indices)));
               });
}

/* ---- Datatype declarations ---- */

QUZO_JNI(jlong, TermManager, mkDatatypeConstructorDecl, jlong h, jstring name)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkDatatypeConstructorDecl(
                     readString(env, name)));
               });
}

QUZO_JNI(jlong, TermManager, mkDatatypeDecl__JLjava_lang_String_2Z, jlong h,
         jstring name, jboolean isCoDatatype)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkDatatypeDecl(
                     readString(env, name), isCoDatatype != 0));
               });
}

QUZO_JNI(jlong, TermManager, mkDatatypeDecl__JLjava_lang_String_2_3JZ, jlong h,
         jstring name, jlongArray params, jboolean isCoDatatype)
{
  return frame(env,
               [&]
               {
                 std::string n = readString(env, name);
                 return newHandle(termManager(h).mkDatatypeDecl(
                     n, readHandles<Sort>(env, params), isCoDatatype != 0));
               });
}

/* ---- Terms and operators ---- */

QUZO_JNI(jlong, TermManager, mkTuple, jlong h, jlongArray terms)
{
  return frame(
      env,
      [&] {
        return newHandle(termManager(h).mkTuple(readHandles<Term>(env, terms)));
      });
}

QUZO_JNI(jlong, TermManager, mkNullableLift, jlong h, jint kind,
         jlongArray args)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkNullableLift(
                     toKind(kind), readHandles<Term>(env, args)));
               });
}

QUZO_JNI(jlong, TermManager, mkOp__JI, jlong h, jint kind)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkOp(toKind(kind),
                                                      std::vector<uint32_t>{}));
               });
}

QUZO_JNI(jlong, TermManager, mkOp__JILjava_lang_String_2, jlong h, jint kind,
         jstring arg)
{
  return frame(env,
               [&] {
                 return newHandle(
                     termManager(h).mkOp(toKind(kind), readString(env, arg)));
               });
}

QUZO_JNI(jlong, TermManager, mkOp__JII, jlong h, jint kind, jint index)
{
  return frame(env,
               [&]
               {
                 return newHandle(
                     termManager(h).mkOp(toKind(kind), {toUnsigned32(index)}));
               });
}

QUZO_JNI(jlong, TermManager, mkOp__JIII, jlong h, jint kind, jint first,
         jint second)
{
  return frame(
      env,
      [&]
      {
        return newHandle(termManager(h).mkOp(
            toKind(kind), {toUnsigned32(first), toUnsigned32(second)}));
      });
}

QUZO_JNI(jlong, TermManager, mkOp__JI_3I, jlong h, jint kind, jintArray indices)
{
  return frame(env,
               [&]
               {
                 if (indices == nullptr)
                 {
                   raise(env, "java/lang/NullPointerException",
                         "indices is null");
                   throw JavaPending();
                 }
                 jsize n = env->GetArrayLength(indices);
                 std::vector<jint> raw(static_cast<size_t>(n));
                 env->GetIntArrayRegion(indices, 0, n, raw.data());
                 checkPending(env);
                 std::vector<uint32_t> args(raw.begin(), raw.end());
                 return newHandle(termManager(h).mkOp(toKind(kind), args));
               });
}

QUZO_JNI(jlong, TermManager, mkTerm__JI, jlong h, jint kind)
{
  return frame(env,
               [&]
               {
                 return newHandle(
                     termManager(h).mkTerm(toKind(kind), std::vector<Term>{}));
               });
}

QUZO_JNI(jlong, TermManager, mkTerm__JIJ, jlong h, jint kind, jlong a)
{
  return frame(
      env, [&]
      { return newHandle(termManager(h).mkTerm(toKind(kind), {term(a)})); });
}

QUZO_JNI(jlong, TermManager, mkTerm__JIJJ, jlong h, jint kind, jlong a, jlong b)
{
  return frame(env,
               [&] {
                 return newHandle(
                     termManager(h).mkTerm(toKind(kind), {term(a), term(b)}));
               });
}

QUZO_JNI(jlong, TermManager, mkTerm__JIJJJ, jlong h, jint kind, jlong a,
         jlong b, jlong c)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkTerm(
                     toKind(kind), {term(a), term(b), term(c)}));
               });
}

QUZO_JNI(jlong, TermManager, mkTerm__JI_3J, jlong h, jint kind,
         jlongArray children)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkTerm(
                     toKind(kind), readHandles<Term>(env, children)));
               });
}

QUZO_JNI(jlong, TermManager, mkTerm__JJ, jlong h, jlong o)
{
  return frame(
      env, [&]
      { return newHandle(termManager(h).mkTerm(op(o), std::vector<Term>{})); });
}

QUZO_JNI(jlong, TermManager, mkTerm__JJJ, jlong h, jlong o, jlong a)
{
  return frame(
      env, [&] { return newHandle(termManager(h).mkTerm(op(o), {term(a)})); });
}

QUZO_JNI(jlong, TermManager, mkTerm__JJJJ, jlong h, jlong o, jlong a, jlong b)
{
  return frame(
      env,
      [&] {
        return newHandle(termManager(h).mkTerm(op(o), {term(a), term(b)}));
      });
}

QUZO_JNI(jlong, TermManager, mkTerm__JJJJJ, jlong h, jlong o, jlong a, jlong b,
         jlong c)
{
  return frame(env,
               [&]
               {
                 return newHandle(
                     termManager(h).mkTerm(op(o), {term(a), term(b), term(c)}));
               });
}

QUZO_JNI(jlong, TermManager, mkTerm__JJ_3J, jlong h, jlong o,
         jlongArray children)
{
  return frame(env,
               [&]
               {
                 return newHandle(termManager(h).mkTerm(
                     op(o), readHandles<Term>(env, children)));
               });
}
