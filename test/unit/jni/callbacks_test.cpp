/*
 * The bridges that call Java plug-ins and oracles, run against a Java
 * virtual machine made in the test process (under -Xcheck:jni, whose
 * reports fail the test): what crosses in each direction, null results and
 * Java exceptions, which become interface exceptions and leave nothing
 * pending.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "interface/quzo.h"
#include "jni/jni_callbacks.h"

namespace quzo::jni
{
namespace
{

/** What the virtual machine printed (its -Xcheck:jni reports). */
std::string vmOutput;

jint JNICALL captureVmOutput(FILE*, const char* format, va_list args)
{
  char buffer[2048];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  vmOutput += buffer;
  return n;
}

/** One virtual machine for the process; it cannot be made twice. */
JNIEnv* javaEnv()
{
  static JNIEnv* env = []
  {
    std::string classPath =
        std::string("-Djava.class.path=") + QUZO_JAVA_CLASSPATH;
    std::string libraryPath = std::string("-Dquzo.library=") + QUZO_JNI_LIBRARY;
    JavaVMOption options[4];
    options[0].optionString = const_cast<char*>(classPath.c_str());
    options[1].optionString = const_cast<char*>(libraryPath.c_str());
    options[2].optionString = const_cast<char*>("-Xcheck:jni");
    options[3].optionString = const_cast<char*>("vfprintf");
    options[3].extraInfo = reinterpret_cast<void*>(&captureVmOutput);
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = 4;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* e = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK)
    {
      return static_cast<JNIEnv*>(nullptr);
    }
    return e;
  }();
  return env;
}

class CallbacksTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_env = javaEnv();
    ASSERT_NE(d_env, nullptr) << "no Java virtual machine";
    ASSERT_EQ(d_env->GetJavaVM(&d_vm), JNI_OK);
    ASSERT_EQ(d_env->PushLocalFrame(64), 0);
    jclass c = d_env->FindClass("quzo/FixtureCallbacks");
    ASSERT_NE(c, nullptr);
    d_class = c;
    jmethodID ctor = d_env->GetMethodID(c, "<init>", "()V");
    jobject fixture = d_env->NewObject(c, ctor);
    ASSERT_FALSE(d_env->ExceptionCheck());
    d_fixture = d_env->NewGlobalRef(fixture);
    vmOutput.clear();
  }

  void TearDown() override
  {
    if (d_fixture != nullptr)
    {
      call("closeAll", "()V");
      d_env->DeleteGlobalRef(d_fixture);
    }
    d_env->PopLocalFrame(nullptr);
    EXPECT_FALSE(d_env->ExceptionCheck());
    EXPECT_EQ(vmOutput.find("WARNING"), std::string::npos) << vmOutput;
    EXPECT_EQ(vmOutput.find("FATAL"), std::string::npos) << vmOutput;
  }

  /** A Java Term that owns a copy of t (as the library makes them); the
   * fixture frees it at the end of the test. */
  jobject javaTerm(const Term& t)
  {
    jclass c = d_env->FindClass("quzo/Term");
    jmethodID ctor = d_env->GetMethodID(c, "<init>", "(J)V");
    jobject result =
        d_env->NewObject(c, ctor, reinterpret_cast<jlong>(new Term(t)));
    EXPECT_FALSE(d_env->ExceptionCheck());
    jmethodID own = d_env->GetMethodID(d_class, "own", "(Lquzo/Term;)V");
    d_env->CallVoidMethod(d_fixture, own, result);
    EXPECT_FALSE(d_env->ExceptionCheck());
    return result;
  }

  void setField(const char* name, const char* type, jobject value)
  {
    jfieldID f = d_env->GetFieldID(d_class, name, type);
    d_env->SetObjectField(d_fixture, f, value);
  }

  void setLemmas(const std::vector<Term>& lemmas, int nullAt = -1)
  {
    jclass c = d_env->FindClass("quzo/Term");
    jobjectArray a =
        d_env->NewObjectArray(static_cast<jsize>(lemmas.size()), c, nullptr);
    for (size_t i = 0; i < lemmas.size(); ++i)
    {
      if (static_cast<int>(i) != nullAt)
      {
        d_env->SetObjectArrayElement(a, static_cast<jsize>(i),
                                     javaTerm(lemmas[i]));
      }
    }
    setField("lemmas", "[Lquzo/Term;", a);
  }

  void setFailure(const char* message)
  {
    jclass c = d_env->FindClass("java/lang/IllegalStateException");
    jmethodID ctor = d_env->GetMethodID(c, "<init>", "(Ljava/lang/String;)V");
    jobject failure = d_env->NewObject(c, ctor, d_env->NewStringUTF(message));
    ASSERT_FALSE(d_env->ExceptionCheck());
    setField("failure", "Ljava/lang/RuntimeException;", failure);
  }

  jlong callLong(const char* name, const char* sig, jint a = 0, jint b = 0)
  {
    jmethodID m = d_env->GetMethodID(d_class, name, sig);
    jlong result = std::string(sig).find("II") != std::string::npos
                       ? d_env->CallLongMethod(d_fixture, m, a, b)
                       : d_env->CallLongMethod(d_fixture, m, a);
    EXPECT_FALSE(d_env->ExceptionCheck()) << name;
    return result;
  }

  jint callInt(const char* name, const char* sig, jint a = 0)
  {
    jmethodID m = d_env->GetMethodID(d_class, name, sig);
    jint result = d_env->CallIntMethod(d_fixture, m, a);
    EXPECT_FALSE(d_env->ExceptionCheck()) << name;
    return result;
  }

  void call(const char* name, const char* sig)
  {
    jmethodID m = d_env->GetMethodID(d_class, name, sig);
    d_env->CallVoidMethod(d_fixture, m);
    EXPECT_FALSE(d_env->ExceptionCheck()) << name;
  }

  JNIEnv* d_env = nullptr;
  JavaVM* d_vm = nullptr;
  jclass d_class = nullptr;
  jobject d_fixture = nullptr;
  TermManager d_tm;
};

TEST_F(CallbacksTest, CheckReturnsTheLemmasInOrder)
{
  ApiPlugin plugin(d_tm, d_vm, d_fixture);
  EXPECT_TRUE(plugin.check().empty());
  Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  Term q = d_tm.mkConst(d_tm.getBooleanSort(), "q");
  setLemmas({p, q, p.notTerm()});
  EXPECT_EQ(plugin.check(), (std::vector<Term>{p, q, p.notTerm()}));
  setField("lemmas", "[Lquzo/Term;", nullptr);
  EXPECT_TRUE(plugin.check().empty());
}

TEST_F(CallbacksTest, NullLemmaIsRefused)
{
  ApiPlugin plugin(d_tm, d_vm, d_fixture);
  Term p = d_tm.mkConst(d_tm.getBooleanSort(), "p");
  setLemmas({p, p}, 1);
  try
  {
    plugin.check();
    FAIL() << "a null lemma was accepted";
  }
  catch (const QUZOApiException& e)
  {
    EXPECT_STREQ(e.what(),
                 "Java plug-in's check returned a null Term at index 1");
  }
}

TEST_F(CallbacksTest, NotificationsHandOverTermsOfTheirOwn)
{
  ApiPlugin plugin(d_tm, d_vm, d_fixture);
  Term clause = d_tm.mkConst(d_tm.getBooleanSort(), "c");
  Term lemma = clause.notTerm();
  // Many notifications in one call into the library: each callback frees
  // the local references it makes.
  for (int i = 0; i < 2000; ++i)
  {
    plugin.notifySatClause(clause);
  }
  plugin.notifyTheoryLemma(lemma);
  jlong first = callLong("clause", "(I)J", 0);
  jlong last = callLong("clause", "(I)J", 1999);
  EXPECT_NE(first, last);
  EXPECT_EQ(*reinterpret_cast<Term*>(first), clause);
  EXPECT_EQ(*reinterpret_cast<Term*>(last), clause);
  EXPECT_EQ(*reinterpret_cast<Term*>(callLong("theoryLemma", "(I)J", 0)),
            lemma);
}

TEST_F(CallbacksTest, NameCrossesAsText)
{
  ApiPlugin plugin(d_tm, d_vm, d_fixture);
  EXPECT_EQ(plugin.getName(), "fixture");
  setField("name", "Ljava/lang/String;", d_env->NewStringUTF("caf\xc3\xa9"));
  EXPECT_EQ(plugin.getName(), "caf\xc3\xa9");
  setField("name", "Ljava/lang/String;", nullptr);
  EXPECT_THROW(plugin.getName(), QUZOApiException);
}

TEST_F(CallbacksTest, JavaExceptionsBecomeInterfaceExceptions)
{
  ApiPlugin plugin(d_tm, d_vm, d_fixture);
  auto oracle = javaOracle(d_vm, d_fixture);
  setFailure("boom");
  Term t = d_tm.mkTrue();
  std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"Java plug-in's check", [&] { plugin.check(); }},
      {"Java plug-in's notification", [&] { plugin.notifySatClause(t); }},
      {"Java plug-in's notification", [&] { plugin.notifyTheoryLemma(t); }},
      {"Java plug-in's getName", [&] { plugin.getName(); }},
      {"Java oracle", [&] { oracle({t}); }},
  };
  for (const auto& [what, f] : calls)
  {
    try
    {
      f();
      ADD_FAILURE() << what << ": nothing raised";
    }
    catch (const QUZOApiException& e)
    {
      EXPECT_EQ(e.getMessage(),
                std::string(what) + ": java.lang.IllegalStateException: boom");
    }
    // The Java exception is turned, not left pending.
    EXPECT_FALSE(d_env->ExceptionCheck()) << what;
  }
}

TEST_F(CallbacksTest, OracleGetsTheArgumentsAndGivesTheValue)
{
  auto oracle = javaOracle(d_vm, d_fixture);
  Term a = d_tm.mkInteger(3);
  Term b = d_tm.mkInteger(4);
  Term seven = d_tm.mkInteger(7);
  setField("value", "Lquzo/Term;", javaTerm(seven));
  EXPECT_EQ(oracle({a, b}), seven);
  EXPECT_EQ(oracle({}), seven);
  ASSERT_EQ(callInt("numApplications", "()I"), 2);
  ASSERT_EQ(callInt("numArguments", "(I)I", 0), 2);
  EXPECT_EQ(*reinterpret_cast<Term*>(callLong("argument", "(II)J", 0, 0)), a);
  EXPECT_EQ(*reinterpret_cast<Term*>(callLong("argument", "(II)J", 0, 1)), b);
  EXPECT_EQ(callInt("numArguments", "(I)I", 1), 0);
  setField("value", "Lquzo/Term;", nullptr);
  try
  {
    oracle({a});
    FAIL() << "a null value was accepted";
  }
  catch (const QUZOApiException& e)
  {
    EXPECT_STREQ(e.what(), "Java oracle returned null");
  }
}

}  // namespace
}  // namespace quzo::jni
