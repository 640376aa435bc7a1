/*
 * Calls from the solver back into Java: the bridge that makes a Java
 * plug-in object a quzo::Plugin, the function object that asks a Java
 * oracle for the value of an application, and the registry that keeps the
 * Java global references and the bridges until the solver (or term manager)
 * handle they were made for is deleted.
 *
 * A bridge finds the JNI environment of the calling thread through the
 * virtual machine at every call. After each call into Java it checks for a
 * pending Java exception and turns it into QUZOApiException, which ends the
 * solver's current operation; a null result is refused the same way.
 */
#ifndef QUZO__JNI__JNI_CALLBACKS_H
#define QUZO__JNI__JNI_CALLBACKS_H

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "interface/quzo.h"

namespace quzo::jni
{

/**
 * A quzo::Plugin that forwards to a Java object with the methods
 * "check" "()[Lquzo/Term;", "notifySatClause" "(Lquzo/Term;)V",
 * "notifyTheoryLemma" "(Lquzo/Term;)V" and "getName" "()Ljava/lang/String;".
 * The global reference to that object belongs to the registry.
 */
class ApiPlugin : public Plugin
{
 public:
  ApiPlugin(TermManager& tm, JavaVM* vm, jobject plugin);
  ~ApiPlugin() override;

  std::vector<Term> check() override;
  void notifySatClause(const Term& clause) override;
  void notifyTheoryLemma(const Term& lemma) override;
  std::string getName() override;

 private:
  /** Calls the void method name of the plug-in with a new Java Term of t. */
  void notify(const char* name, const Term& t);

  JavaVM* d_vm;
  jobject d_plugin;
};

/**
 * The function of an oracle: calls "apply" "([Lquzo/Term;)Lquzo/Term;" of
 * a Java object (a global reference that the registry owns).
 */
std::function<Term(const std::vector<Term>&)> javaOracle(JavaVM* vm,
                                                         jobject oracle);

/**
 * The Java global references and plug-in bridges made for each solver
 * handle, released when that handle is deleted. One registry serves the
 * process; it lives until the process ends and then releases nothing.
 */
class SolverReferenceRegistry
{
 public:
  static SolverReferenceRegistry& instance();

  /** A new global reference to obj, kept under handle. */
  jobject addGlobalReference(JNIEnv* env, jlong handle, jobject obj);
  /** Keeps the bridge under handle. */
  void addPlugin(jlong handle, std::unique_ptr<ApiPlugin> plugin);
  /**
   * Deletes the global references kept under handle, in order, then the
   * bridges, and forgets the handle.
   */
  void releaseReferences(JNIEnv* env, jlong handle);

 private:
  SolverReferenceRegistry() = default;

  /** Natives of solvers of several threads may run at once. */
  std::mutex d_mutex;
  std::map<jlong, std::vector<jobject>> d_globalRefs;
  std::map<jlong, std::vector<std::unique_ptr<ApiPlugin>>> d_plugins;
};

}  // namespace quzo::jni

#endif
