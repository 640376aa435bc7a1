/*
 * Natives of the Java class quzo.Term: a quzo::Term behind a handle.
 */
#include <sstream>

#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

QUZO_JNI(jlong, Term, getNullTerm)
{
  return frame(env, [&] { return newHandle(Term()); });
}

QUZO_JNI_OBJECT_PROTOCOL(Term)
QUZO_JNI_TO_STRING(Term)
QUZO_JNI_COMPARE_TO(Term)

/* ---- Predicates ---- */

#define QUZO_JNI_TERM_BOOL(name)                                              \
  QUZO_JNI(jboolean, Term, name, jlong h)                                     \
  {                                                                           \
    return frame(env, [&] { return static_cast<jboolean>(term(h).name()); }); \
  }
QUZO_JNI_TERM_BOOL(hasOp)
QUZO_JNI_TERM_BOOL(hasSymbol)
QUZO_JNI_TERM_BOOL(isNull)
QUZO_JNI_TERM_BOOL(isConstArray)
QUZO_JNI_TERM_BOOL(isIntegerValue)
QUZO_JNI_TERM_BOOL(isStringValue)
QUZO_JNI_TERM_BOOL(isRealValue)
QUZO_JNI_TERM_BOOL(isBooleanValue)
QUZO_JNI_TERM_BOOL(getBooleanValue)
QUZO_JNI_TERM_BOOL(isBitVectorValue)
QUZO_JNI_TERM_BOOL(isFiniteFieldValue)
QUZO_JNI_TERM_BOOL(isUninterpretedSortValue)
QUZO_JNI_TERM_BOOL(isRoundingModeValue)
QUZO_JNI_TERM_BOOL(isTupleValue)
QUZO_JNI_TERM_BOOL(isFloatingPointPosZero)
QUZO_JNI_TERM_BOOL(isFloatingPointNegZero)
QUZO_JNI_TERM_BOOL(isFloatingPointPosInf)
QUZO_JNI_TERM_BOOL(isFloatingPointNegInf)
QUZO_JNI_TERM_BOOL(isFloatingPointNaN)
QUZO_JNI_TERM_BOOL(isFloatingPointValue)
QUZO_JNI_TERM_BOOL(isSetValue)
QUZO_JNI_TERM_BOOL(isSequenceValue)
QUZO_JNI_TERM_BOOL(isCardinalityConstraint)
QUZO_JNI_TERM_BOOL(isRealAlgebraicNumber)
QUZO_JNI_TERM_BOOL(isSkolem)
#undef QUZO_JNI_TERM_BOOL

/* ---- Numbers ---- */

QUZO_JNI(jint, Term, getNumChildren, jlong h)
{
  return frame(env,
               [&] { return static_cast<jint>(term(h).getNumChildren()); });
}

QUZO_JNI(jlong, Term, getId, jlong h)
{
  return frame(env, [&] { return static_cast<jlong>(term(h).getId()); });
}

QUZO_JNI(jint, Term, getKind, jlong h)
{
  return frame(env, [&] { return static_cast<jint>(term(h).getKind()); });
}

QUZO_JNI(jint, Term, getRealOrIntegerValueSign, jlong h)
{
  return frame(
      env,
      [&] { return static_cast<jint>(term(h).getRealOrIntegerValueSign()); });
}

QUZO_JNI(jint, Term, getRoundingModeValue, jlong h)
{
  return frame(
      env, [&] { return static_cast<jint>(term(h).getRoundingModeValue()); });
}

QUZO_JNI(jint, Term, getSkolemId, jlong h)
{
  return frame(env, [&] { return static_cast<jint>(term(h).getSkolemId()); });
}

/* ---- Terms ---- */

#define QUZO_JNI_TERM_TERM(name)                                  \
  QUZO_JNI(jlong, Term, name, jlong h)                            \
  {                                                               \
    return frame(env, [&] { return newHandle(term(h).name()); }); \
  }
QUZO_JNI_TERM_TERM(getConstArrayBase)
QUZO_JNI_TERM_TERM(notTerm)
QUZO_JNI_TERM_TERM(getRealAlgebraicNumberLowerBound)
QUZO_JNI_TERM_TERM(getRealAlgebraicNumberUpperBound)
QUZO_JNI_TERM_TERM(getSort)
QUZO_JNI_TERM_TERM(getOp)
#undef QUZO_JNI_TERM_TERM

#define QUZO_JNI_TERM_TERM_OF(name)                                      \
  QUZO_JNI(jlong, Term, name, jlong h, jlong t)                          \
  {                                                                      \
    return frame(env, [&] { return newHandle(term(h).name(term(t))); }); \
  }
QUZO_JNI_TERM_TERM_OF(andTerm)
QUZO_JNI_TERM_TERM_OF(orTerm)
QUZO_JNI_TERM_TERM_OF(xorTerm)
QUZO_JNI_TERM_TERM_OF(eqTerm)
QUZO_JNI_TERM_TERM_OF(impTerm)
QUZO_JNI_TERM_TERM_OF(getRealAlgebraicNumberDefiningPolynomial)
#undef QUZO_JNI_TERM_TERM_OF

QUZO_JNI(jlong, Term, iteTerm, jlong h, jlong thenTerm, jlong elseTerm)
{
  return frame(
      env, [&]
      { return newHandle(term(h).iteTerm(term(thenTerm), term(elseTerm))); });
}

QUZO_JNI(jlong, Term, getChild, jlong h, jint index)
{
  return frame(env, [&] { return newHandle(term(h)[toSize(index)]); });
}

QUZO_JNI(jlong, Term, substitute__JJJ, jlong h, jlong t, jlong replacement)
{
  return frame(
      env, [&]
      { return newHandle(term(h).substitute(term(t), term(replacement))); });
}

QUZO_JNI(jlong, Term, substitute__J_3J_3J, jlong h, jlongArray terms,
         jlongArray replacements)
{
  return frame(env,
               [&]
               {
                 std::vector<Term> ts = readHandles<Term>(env, terms);
                 return newHandle(term(h).substitute(
                     ts, readHandles<Term>(env, replacements)));
               });
}

/* ---- Strings ---- */

#define QUZO_JNI_TERM_STRING(name)                                     \
  QUZO_JNI(jstring, Term, name, jlong h)                               \
  {                                                                    \
    return frame(env, [&] { return newString(env, term(h).name()); }); \
  }
QUZO_JNI_TERM_STRING(getSymbol)
QUZO_JNI_TERM_STRING(getIntegerValue)
QUZO_JNI_TERM_STRING(getRealValue)
QUZO_JNI_TERM_STRING(getFiniteFieldValue)
QUZO_JNI_TERM_STRING(getUninterpretedSortValue)
#undef QUZO_JNI_TERM_STRING

QUZO_JNI(jstring, Term, getBitVectorValue, jlong h, jint base)
{
  return frame(env,
               [&] {
                 return newString(
                     env, term(h).getBitVectorValue(toUnsigned32(base)));
               });
}

QUZO_JNI(jstring, Term, getStringValue, jlong h)
{
  return frame(env,
               [&]
               {
                 std::wstring value = term(h).getStringValue();
                 // One code point per wide character.
                 std::u16string units;
                 units.reserve(value.size());
                 for (wchar_t wc : value)
                 {
                   appendUtf16(units, static_cast<uint32_t>(wc));
                 }
                 return newString(env, units);
               });
}

/* ---- Arrays and objects ---- */

QUZO_JNI(jlongArray, Term, getSetValue, jlong h)
{
  return frame(env, [&] { return newHandleArray(env, term(h).getSetValue()); });
}

QUZO_JNI(jlongArray, Term, getTupleValue, jlong h)
{
  return frame(env,
               [&] { return newHandleArray(env, term(h).getTupleValue()); });
}

QUZO_JNI(jlongArray, Term, getSequenceValue, jlong h)
{
  return frame(env,
               [&] { return newHandleArray(env, term(h).getSequenceValue()); });
}

QUZO_JNI(jlongArray, Term, getSkolemIndices, jlong h)
{
  return frame(env,
               [&] { return newHandleArray(env, term(h).getSkolemIndices()); });
}

QUZO_JNI(jobject, Term, getFloatingPointValue, jlong h)
{
  return frame(env,
               [&]
               {
                 auto [exp, sig, value] = term(h).getFloatingPointValue();
                 jstring e = newString(env, std::to_string(exp));
                 jstring s = newString(env, std::to_string(sig));
                 return newTriplet(env, e, s, newBoxedHandle(env, Term(value)));
               });
}

QUZO_JNI(jobject, Term, getCardinalityConstraint, jlong h)
{
  return frame(env,
               [&]
               {
                 auto [s, bound] = term(h).getCardinalityConstraint();
                 jobject upper =
                     newJavaBigInteger(env, static_cast<uint64_t>(bound));
                 return newPair(env, newBoxedHandle(env, Sort(s)), upper);
               });
}
