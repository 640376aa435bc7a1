/*
 * Natives of the Java class quzo.Grammar: a quzo::Grammar behind a handle.
 */
#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

namespace
{
Grammar& grammar(jlong h)
{
  return ref<Grammar>(h);
}
}  // namespace

QUZO_JNI(jlong, Grammar, copyGrammar, jlong h)
{
  return frame(env, [&] { return newHandle(Grammar(grammar(h))); });
}

QUZO_JNI_OBJECT_PROTOCOL(Grammar)
QUZO_JNI_TO_STRING(Grammar)

QUZO_JNI(jboolean, Grammar, isNull, jlong h)
{
  return frame(env, [&] { return static_cast<jboolean>(grammar(h).isNull()); });
}

QUZO_JNI(void, Grammar, addRule, jlong h, jlong symbol, jlong rule)
{
  frame(env, [&] { grammar(h).addRule(term(symbol), term(rule)); });
}

QUZO_JNI(void, Grammar, addRules, jlong h, jlong symbol, jlongArray rules)
{
  frame(env, [&]
        { grammar(h).addRules(term(symbol), readHandles<Term>(env, rules)); });
}

QUZO_JNI(void, Grammar, addAnyConstant, jlong h, jlong symbol)
{
  frame(env, [&] { grammar(h).addAnyConstant(term(symbol)); });
}

QUZO_JNI(void, Grammar, addAnyVariable, jlong h, jlong symbol)
{
  frame(env, [&] { grammar(h).addAnyVariable(term(symbol)); });
}
