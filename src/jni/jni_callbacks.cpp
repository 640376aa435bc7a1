/*
 * Java plug-ins, Java oracles and the registry of their references.
 */
#include "jni/jni_callbacks.h"

#include "jni/jni_support.h"

namespace quzo::jni
{

namespace
{

/** The JNI environment of the calling thread. */
JNIEnv* currentEnv(JavaVM* vm)
{
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_8) != JNI_OK || env == nullptr)
  {
    throw QUZOApiException(
        "a Java plug-in or oracle was called on a thread that the Java "
        "virtual machine does not know");
  }
  return static_cast<JNIEnv*>(env);
}

/**
 * A frame of local references for one call into Java, so that a long check
 * with many callbacks does not pile up references.
 */
class LocalFrame
{
 public:
  explicit LocalFrame(JNIEnv* env) : d_env(env)
  {
    if (env->PushLocalFrame(16) != 0)
    {
      rethrowJavaException(env, "cannot call into Java");
    }
  }
  ~LocalFrame() { d_env->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* d_env;
};

/** The method of obj's own class; a missing one raises QUZOApiException. */
jmethodID methodOf(JNIEnv* env, jobject obj, const char* name,
                   const char* signature)
{
  jclass c = env->GetObjectClass(obj);
  jmethodID m = env->GetMethodID(c, name, signature);
  env->DeleteLocalRef(c);
  if (m == nullptr)
  {
    rethrowJavaException(env, "Java callback object");
  }
  return m;
}

/** Runs f; a Java exception pending afterwards becomes QUZOApiException. */
template <class F>
auto callJava(JNIEnv* env, const char* what, F&& f)
{
  try
  {
    return f();
  }
  catch (const JavaPending&)
  {
    rethrowJavaException(env, what);
    throw QUZOApiException(std::string(what) + ": a call into Java failed");
  }
}

}  // namespace

/* ---- ApiPlugin ---- */

ApiPlugin::ApiPlugin(TermManager& tm, JavaVM* vm, jobject plugin)
    : Plugin(tm), d_vm(vm), d_plugin(plugin)
{
}

ApiPlugin::~ApiPlugin() {}

std::vector<Term> ApiPlugin::check()
{
  JNIEnv* env = currentEnv(d_vm);
  LocalFrame frame(env);
  const char* what = "Java plug-in's check";
  return callJava(
      env, what,
      [&]
      {
        jmethodID m = methodOf(env, d_plugin, "check", "()[Lquzo/Term;");
        auto lemmas =
            static_cast<jobjectArray>(env->CallObjectMethod(d_plugin, m));
        checkPending(env);
        std::vector<Term> result;
        if (lemmas == nullptr)
        {
          return result;
        }
        jsize n = env->GetArrayLength(lemmas);
        for (jsize i = 0; i < n; ++i)
        {
          jobject t = env->GetObjectArrayElement(lemmas, i);
          checkPending(env);
          if (t == nullptr)
          {
            throw QUZOApiException(std::string(what) +
                                   " returned a null Term at index " +
                                   std::to_string(i));
          }
          result.push_back(readJavaTerm(env, t));
          env->DeleteLocalRef(t);
        }
        return result;
      });
}

void ApiPlugin::notify(const char* name, const Term& t)
{
  JNIEnv* env = currentEnv(d_vm);
  LocalFrame frame(env);
  callJava(env, "Java plug-in's notification",
           [&]
           {
             jmethodID m = methodOf(env, d_plugin, name, "(Lquzo/Term;)V");
             jobject term = newJavaTerm(env, t);
             env->CallVoidMethod(d_plugin, m, term);
             checkPending(env);
           });
}

void ApiPlugin::notifySatClause(const Term& clause)
{
  notify("notifySatClause", clause);
}

void ApiPlugin::notifyTheoryLemma(const Term& lemma)
{
  notify("notifyTheoryLemma", lemma);
}

std::string ApiPlugin::getName()
{
  JNIEnv* env = currentEnv(d_vm);
  LocalFrame frame(env);
  const char* what = "Java plug-in's getName";
  return callJava(
      env, what,
      [&]
      {
        jmethodID m =
            methodOf(env, d_plugin, "getName", "()Ljava/lang/String;");
        auto name = static_cast<jstring>(env->CallObjectMethod(d_plugin, m));
        checkPending(env);
        if (name == nullptr)
        {
          throw QUZOApiException(std::string(what) + " returned null");
        }
        return readString(env, name);
      });
}

/* ---- Oracles ---- */

std::function<Term(const std::vector<Term>&)> javaOracle(JavaVM* vm,
                                                         jobject oracle)
{
  return [vm, oracle](const std::vector<Term>& args)
  {
    JNIEnv* env = currentEnv(vm);
    LocalFrame frame(env);
    const char* what = "Java oracle";
    return callJava(
        env, what,
        [&]
        {
          jclass termClass = findClass(env, "quzo/Term");
          jobjectArray jargs = env->NewObjectArray(
              static_cast<jsize>(args.size()), termClass, nullptr);
          env->DeleteLocalRef(termClass);
          checkPending(env);
          for (size_t i = 0; i < args.size(); ++i)
          {
            jobject t = newJavaTerm(env, args[i]);
            env->SetObjectArrayElement(jargs, static_cast<jsize>(i), t);
            env->DeleteLocalRef(t);
          }
          jmethodID m =
              methodOf(env, oracle, "apply", "([Lquzo/Term;)Lquzo/Term;");
          jobject result = env->CallObjectMethod(oracle, m, jargs);
          checkPending(env);
          if (result == nullptr)
          {
            throw QUZOApiException(std::string(what) + " returned null");
          }
          return Term(readJavaTerm(env, result));
        });
  };
}

/* ---- The registry ---- */

SolverReferenceRegistry& SolverReferenceRegistry::instance()
{
  // Never destroyed: at process exit the bridges' solvers may be gone.
  static SolverReferenceRegistry* registry = new SolverReferenceRegistry();
  return *registry;
}

jobject SolverReferenceRegistry::addGlobalReference(JNIEnv* env, jlong handle,
                                                    jobject obj)
{
  jobject ref = env->NewGlobalRef(obj);
  if (ref == nullptr)
  {
    throw JavaPending();
  }
  std::lock_guard<std::mutex> lock(d_mutex);
  d_globalRefs[handle].push_back(ref);
  return ref;
}

void SolverReferenceRegistry::addPlugin(jlong handle,
                                        std::unique_ptr<ApiPlugin> plugin)
{
  std::lock_guard<std::mutex> lock(d_mutex);
  d_plugins[handle].push_back(std::move(plugin));
}

void SolverReferenceRegistry::releaseReferences(JNIEnv* env, jlong handle)
{
  std::vector<jobject> refs;
  std::vector<std::unique_ptr<ApiPlugin>> plugins;
  {
    std::lock_guard<std::mutex> lock(d_mutex);
    auto r = d_globalRefs.find(handle);
    if (r != d_globalRefs.end())
    {
      refs = std::move(r->second);
      d_globalRefs.erase(r);
    }
    auto p = d_plugins.find(handle);
    if (p != d_plugins.end())
    {
      plugins = std::move(p->second);
      d_plugins.erase(p);
    }
  }
  for (jobject ref : refs)
  {
    env->DeleteGlobalRef(ref);
  }
  plugins.clear();
}

}  // namespace quzo::jni
