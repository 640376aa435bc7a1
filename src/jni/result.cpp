/*
 * Natives of the Java classes quzo.Result, quzo.SynthResult and quzo.Proof.
 */
#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

namespace
{
const Result& result(jlong h)
{
  return ref<Result>(h);
}
const SynthResult& synth(jlong h)
{
  return ref<SynthResult>(h);
}
const Proof& proof(jlong h)
{
  return ref<Proof>(h);
}
}  // namespace

/* ---- Result ---- */

QUZO_JNI_OBJECT_PROTOCOL(Result)
QUZO_JNI_TO_STRING(Result)

QUZO_JNI(jlong, Result, getNullResult)
{
  return frame(env, [&] { return newHandle(Result()); });
}

#define QUZO_JNI_RESULT_BOOL(cls, get, name)                                 \
  QUZO_JNI(jboolean, cls, name, jlong h)                                     \
  {                                                                          \
    return frame(env, [&] { return static_cast<jboolean>(get(h).name()); }); \
  }
QUZO_JNI_RESULT_BOOL(Result, result, isNull)
QUZO_JNI_RESULT_BOOL(Result, result, isSat)
QUZO_JNI_RESULT_BOOL(Result, result, isUnsat)
QUZO_JNI_RESULT_BOOL(Result, result, isUnknown)
QUZO_JNI_RESULT_BOOL(SynthResult, synth, isNull)
QUZO_JNI_RESULT_BOOL(SynthResult, synth, hasSolution)
QUZO_JNI_RESULT_BOOL(SynthResult, synth, hasNoSolution)
QUZO_JNI_RESULT_BOOL(SynthResult, synth, isUnknown)
#undef QUZO_JNI_RESULT_BOOL

QUZO_JNI(jint, Result, getUnknownExplanation, jlong h)
{
  return frame(
      env,
      [&] { return static_cast<jint>(result(h).getUnknownExplanation()); });
}

/* ---- SynthResult ---- */

QUZO_JNI_OBJECT_PROTOCOL(SynthResult)
QUZO_JNI_TO_STRING(SynthResult)

QUZO_JNI(jlong, SynthResult, getNullSynthResult)
{
  return frame(env, [&] { return newHandle(SynthResult()); });
}

/* ---- Proof ---- */

QUZO_JNI_OBJECT_PROTOCOL(Proof)

QUZO_JNI(jlong, Proof, getNullProof)
{
  return frame(env, [&] { return newHandle(Proof()); });
}

QUZO_JNI(jint, Proof, getRule, jlong h)
{
  return frame(env, [&] { return static_cast<jint>(proof(h).getRule()); });
}

QUZO_JNI(jint, Proof, getRewriteRule, jlong h)
{
  return frame(env,
               [&] { return static_cast<jint>(proof(h).getRewriteRule()); });
}

QUZO_JNI(jlong, Proof, getResult, jlong h)
{
  return frame(env, [&] { return newHandle(proof(h).getResult()); });
}

QUZO_JNI(jlongArray, Proof, getChildren, jlong h)
{
  return frame(env,
               [&] { return newHandleArray(env, proof(h).getChildren()); });
}

QUZO_JNI(jlongArray, Proof, getArguments, jlong h)
{
  return frame(env,
               [&] { return newHandleArray(env, proof(h).getArguments()); });
}
