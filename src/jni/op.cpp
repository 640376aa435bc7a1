/*
 * Natives of the Java class quzo.Op: a quzo::Op behind a handle.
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

QUZO_JNI(jlong, Op, getNullOp)
{
  return frame(env, [&] { return newHandle(Op()); });
}

QUZO_JNI_OBJECT_PROTOCOL(Op)
QUZO_JNI_TO_STRING(Op)

QUZO_JNI(jint, Op, getKind, jlong h)
{
  return frame(env, [&] { return static_cast<jint>(op(h).getKind()); });
}

QUZO_JNI(jboolean, Op, isNull, jlong h)
{
  return frame(env, [&] { return static_cast<jboolean>(op(h).isNull()); });
}

QUZO_JNI(jboolean, Op, isIndexed, jlong h)
{
  return frame(env, [&] { return static_cast<jboolean>(op(h).isIndexed()); });
}

QUZO_JNI(jint, Op, getNumIndices, jlong h)
{
  return frame(env, [&] { return static_cast<jint>(op(h).getNumIndices()); });
}

QUZO_JNI(jlong, Op, get, jlong h, jint index)
{
  return frame(env, [&] { return newHandle(op(h)[toSize(index)]); });
}
