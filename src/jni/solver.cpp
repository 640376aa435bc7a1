/*
 * Natives of the Java class quzo.Solver: a quzo::Solver behind a handle.
 */
#include <map>

#include "jni/jni_callbacks.h"
#include "jni/jni_support.h"

using namespace quzo;
using namespace quzo::jni;

namespace
{

Solver& solver(jlong h)
{
  return ref<Solver>(h);
}

JavaVM* javaVM(JNIEnv* env)
{
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) != 0)
  {
    throw JavaPending();
  }
  return vm;
}

/** A Pair of the boxed handle of the result and a long[] of the terms. */
jobject timeoutCorePair(JNIEnv* env,
                        const std::pair<Result, std::vector<Term>>& core)
{
  jobject result = newBoxedHandle(env, Result(core.first));
  return newPair(env, result, newHandleArray(env, core.second));
}

/**
 * defineFun or defineFunRec (define) of a function named by symbol, over
 * bound variables, with a codomain and a body.
 */
template <class Define>
jlong defineBySymbol(JNIEnv* env, jstring symbol, jlongArray vars,
                     jlong codomain, jlong body, jboolean global, Define define)
{
  return frame(
      env,
      [&]
      {
        std::string name = readString(env, symbol);
        return newHandle(define(name, readHandles<Term>(env, vars),
                                sort(codomain), term(body), global != 0));
      });
}

}  // namespace

/* ---- Life cycle and access ---- */

QUZO_JNI(jlong, Solver, newSolver, jlong tm)
{
  return frame(
      env, [&]
      { return reinterpret_cast<jlong>(new Solver(ref<TermManager>(tm))); });
}

QUZO_JNI(void, Solver, deletePointer, jlong s)
{
  try
  {
    SolverReferenceRegistry::instance().releaseReferences(env, s);
    deleteHandle<Solver>(s);
  }
  catch (...)
  {
    raiseCurrentException(env);
  }
}

QUZO_JNI(jlong, Solver, getTermManager, jlong s)
{
  return frame(
      env,
      [&] { return reinterpret_cast<jlong>(&solver(s).getTermManager()); });
}

QUZO_JNI(jstring, Solver, getVersion, jlong s)
{
  return frame(env, [&] { return newString(env, solver(s).getVersion()); });
}

QUZO_JNI(jlong, Solver, getStatistics, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).getStatistics()); });
}

QUZO_JNI(jlong, Solver, getDriverOptions, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).getDriverOptions()); });
}

QUZO_JNI(void, DriverOptions, deletePointer, jlong h)
{
  deleteHandle<DriverOptions>(h);
}

QUZO_JNI(void, Solver, addPlugin, jlong s, jlong, jobject plugin)
{
  frame(env,
        [&]
        {
          if (plugin == nullptr)
          {
            raise(env, "java/lang/NullPointerException", "plugin is null");
            throw JavaPending();
          }
          auto& registry = SolverReferenceRegistry::instance();
          jobject ref = registry.addGlobalReference(env, s, plugin);
          auto bridge = std::make_unique<ApiPlugin>(solver(s).getTermManager(),
                                                    javaVM(env), ref);
          ApiPlugin* p = bridge.get();
          registry.addPlugin(s, std::move(bridge));
          solver(s).addPlugin(*p);
        });
}

/* ---- Options, information, logic ---- */

QUZO_JNI(void, Solver, setOption, jlong s, jstring name, jstring value)
{
  frame(env,
        [&]
        {
          std::string n = readString(env, name);
          solver(s).setOption(n, readString(env, value));
        });
}

QUZO_JNI(jstring, Solver, getOption, jlong s, jstring name)
{
  return frame(
      env, [&]
      { return newString(env, solver(s).getOption(readString(env, name))); });
}

QUZO_JNI(jobjectArray, Solver, getOptionNames, jlong s)
{
  return frame(env,
               [&] { return newStringArray(env, solver(s).getOptionNames()); });
}

QUZO_JNI(jlong, Solver, getOptionInfo, jlong s, jstring name)
{
  return frame(
      env, [&]
      { return newHandle(solver(s).getOptionInfo(readString(env, name))); });
}

QUZO_JNI(void, Solver, setInfo, jlong s, jstring keyword, jstring value)
{
  frame(env,
        [&]
        {
          std::string k = readString(env, keyword);
          solver(s).setInfo(k, readString(env, value));
        });
}

QUZO_JNI(jstring, Solver, getInfo, jlong s, jstring flag)
{
  return frame(
      env,
      [&] { return newString(env, solver(s).getInfo(readString(env, flag))); });
}

QUZO_JNI(void, Solver, setLogic, jlong s, jstring logic)
{
  frame(env, [&] { solver(s).setLogic(readString(env, logic)); });
}

QUZO_JNI(jboolean, Solver, isLogicSet, jlong s)
{
  return frame(env,
               [&] { return static_cast<jboolean>(solver(s).isLogicSet()); });
}

QUZO_JNI(jstring, Solver, getLogic, jlong s)
{
  return frame(env, [&] { return newString(env, solver(s).getLogic()); });
}

/* ---- Declarations and definitions ---- */

QUZO_JNI(jlong, Solver, declareSort__JLjava_lang_String_2I, jlong s,
         jstring symbol, jint arity)
{
  return frame(env,
               [&]
               {
                 return newHandle(solver(s).declareSort(
                     readString(env, symbol), toUnsigned32(arity), true));
               });
}

QUZO_JNI(jlong, Solver, declareSort__JLjava_lang_String_2IZ, jlong s,
         jstring symbol, jint arity, jboolean fresh)
{
  return frame(env,
               [&]
               {
                 return newHandle(solver(s).declareSort(
                     readString(env, symbol), toUnsigned32(arity), fresh));
               });
}

QUZO_JNI(jlong, Solver, declareFun__JLjava_lang_String_2_3JJ, jlong s,
         jstring symbol, jlongArray domain, jlong codomain)
{
  return frame(
      env,
      [&]
      {
        std::string name = readString(env, symbol);
        return newHandle(solver(s).declareFun(
            name, readHandles<Sort>(env, domain), sort(codomain), true));
      });
}

QUZO_JNI(jlong, Solver, declareFun__JLjava_lang_String_2_3JJZ, jlong s,
         jstring symbol, jlongArray domain, jlong codomain, jboolean fresh)
{
  return frame(
      env,
      [&]
      {
        std::string name = readString(env, symbol);
        return newHandle(solver(s).declareFun(
            name, readHandles<Sort>(env, domain), sort(codomain), fresh));
      });
}

QUZO_JNI(jlong, Solver, declareDatatype, jlong s, jstring symbol,
         jlongArray ctors)
{
  return frame(env,
               [&]
               {
                 std::string name = readString(env, symbol);
                 return newHandle(solver(s).declareDatatype(
                     name, readHandles<DatatypeConstructorDecl>(env, ctors)));
               });
}

QUZO_JNI(jlong, Solver, declarePool, jlong s, jstring symbol, jlong sortHandle,
         jlongArray initValue)
{
  return frame(
      env,
      [&]
      {
        std::string name = readString(env, symbol);
        return newHandle(solver(s).declarePool(
            name, sort(sortHandle), readHandles<Term>(env, initValue)));
      });
}

QUZO_JNI(jlong, Solver, declareOracleFun, jlong s, jstring symbol,
         jlongArray domain, jlong codomain, jobject oracle)
{
  return frame(
      env,
      [&]
      {
        if (oracle == nullptr)
        {
          raise(env, "java/lang/NullPointerException", "oracle is null");
          throw JavaPending();
        }
        jobject ref = SolverReferenceRegistry::instance().addGlobalReference(
            env, s, oracle);
        std::string name = readString(env, symbol);
        std::vector<Sort> sorts = readHandles<Sort>(env, domain);
        return newHandle(solver(s).declareOracleFun(
            name, sorts, sort(codomain), javaOracle(javaVM(env), ref)));
      });
}

QUZO_JNI(void, Solver, declareSepHeap, jlong s, jlong loc, jlong data)
{
  frame(env, [&] { solver(s).declareSepHeap(sort(loc), sort(data)); });
}

QUZO_JNI(jlong, Solver, defineFun, jlong s, jstring symbol, jlongArray vars,
         jlong codomain, jlong body, jboolean global)
{
  return defineBySymbol(env, symbol, vars, codomain, body, global,
                        [&](auto&&... args)
                        { return solver(s).defineFun(args...); });
}

QUZO_JNI(jlong, Solver, defineFunRec__JLjava_lang_String_2_3JJJZ, jlong s,
         jstring symbol, jlongArray vars, jlong codomain, jlong body,
         jboolean global)
{
  return defineBySymbol(env, symbol, vars, codomain, body, global,
                        [&](auto&&... args)
                        { return solver(s).defineFunRec(args...); });
}

QUZO_JNI(jlong, Solver, defineFunRec__JJ_3JJZ, jlong s, jlong fun,
         jlongArray vars, jlong body, jboolean global)
{
  return frame(
      env,
      [&]
      {
        return newHandle(solver(s).defineFunRec(
            term(fun), readHandles<Term>(env, vars), term(body), global));
      });
}

QUZO_JNI(void, Solver, defineFunsRec, jlong s, jlongArray funs,
         jobjectArray vars, jlongArray bodies, jboolean global)
{
  frame(env,
        [&]
        {
          std::vector<Term> fs = readHandles<Term>(env, funs);
          if (vars == nullptr)
          {
            raise(env, "java/lang/NullPointerException",
                  "an array argument is null");
            throw JavaPending();
          }
          std::vector<std::vector<Term>> boundVars;
          jsize n = env->GetArrayLength(vars);
          for (jsize i = 0; i < n; ++i)
          {
            auto inner =
                static_cast<jlongArray>(env->GetObjectArrayElement(vars, i));
            checkPending(env);
            boundVars.push_back(readHandles<Term>(env, inner));
            env->DeleteLocalRef(inner);
          }
          solver(s).defineFunsRec(fs, boundVars, readHandles<Term>(env, bodies),
                                  global);
        });
}

/* ---- Assertions and checks ---- */

QUZO_JNI(void, Solver, assertFormula, jlong s, jlong t)
{
  frame(env, [&] { solver(s).assertFormula(term(t)); });
}

QUZO_JNI(jlong, Solver, checkSat, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).checkSat()); });
}

QUZO_JNI(jlong, Solver, checkSatAssuming__JJ, jlong s, jlong t)
{
  return frame(env,
               [&] { return newHandle(solver(s).checkSatAssuming(term(t))); });
}

QUZO_JNI(jlong, Solver, checkSatAssuming__J_3J, jlong s, jlongArray ts)
{
  return frame(env,
               [&] {
                 return newHandle(
                     solver(s).checkSatAssuming(readHandles<Term>(env, ts)));
               });
}

QUZO_JNI(void, Solver, push, jlong s, jint n)
{
  frame(env, [&] { solver(s).push(toUnsigned32(n)); });
}

QUZO_JNI(void, Solver, pop, jlong s, jint n)
{
  frame(env, [&] { solver(s).pop(toUnsigned32(n)); });
}

QUZO_JNI(void, Solver, resetAssertions, jlong s)
{
  frame(env, [&] { solver(s).resetAssertions(); });
}

QUZO_JNI(jlong, Solver, simplify__JJ, jlong s, jlong t)
{
  return frame(env,
               [&] { return newHandle(solver(s).simplify(term(t), false)); });
}

QUZO_JNI(jlong, Solver, simplify__JJZ, jlong s, jlong t, jboolean applySubs)
{
  return frame(
      env, [&] { return newHandle(solver(s).simplify(term(t), applySubs)); });
}

/* ---- Models and values ---- */

QUZO_JNI(jlong, Solver, getValue__JJ, jlong s, jlong t)
{
  return frame(env, [&] { return newHandle(solver(s).getValue(term(t))); });
}

QUZO_JNI(jlongArray, Solver, getValue__J_3J, jlong s, jlongArray ts)
{
  return frame(env,
               [&]
               {
                 return newHandleArray(
                     env, solver(s).getValue(readHandles<Term>(env, ts)));
               });
}

QUZO_JNI(jstring, Solver, getModel, jlong s, jlongArray sorts,
         jlongArray consts)
{
  return frame(env,
               [&]
               {
                 std::vector<Sort> ss = readHandles<Sort>(env, sorts);
                 return newString(env, solver(s).getModel(
                                           ss, readHandles<Term>(env, consts)));
               });
}

QUZO_JNI(jlongArray, Solver, getModelDomainElements, jlong s, jlong so)
{
  return frame(env,
               [&] {
                 return newHandleArray(
                     env, solver(s).getModelDomainElements(sort(so)));
               });
}

QUZO_JNI(jboolean, Solver, isModelCoreSymbol, jlong s, jlong t)
{
  return frame(
      env, [&]
      { return static_cast<jboolean>(solver(s).isModelCoreSymbol(term(t))); });
}

QUZO_JNI(void, Solver, blockModel, jlong s, jint mode)
{
  frame(env, [&] { solver(s).blockModel(toBlockModelsMode(mode)); });
}

QUZO_JNI(void, Solver, blockModelValues, jlong s, jlongArray ts)
{
  frame(env, [&] { solver(s).blockModelValues(readHandles<Term>(env, ts)); });
}

QUZO_JNI(jlong, Solver, getValueSepHeap, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).getValueSepHeap()); });
}

QUZO_JNI(jlong, Solver, getValueSepNil, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).getValueSepNil()); });
}

/* ---- Cores, proofs and diagnostics ---- */

QUZO_JNI(jlongArray, Solver, getAssertions, jlong s)
{
  return frame(env,
               [&] { return newHandleArray(env, solver(s).getAssertions()); });
}

QUZO_JNI(jlongArray, Solver, getUnsatAssumptions, jlong s)
{
  return frame(
      env,
      [&] { return newHandleArray(env, solver(s).getUnsatAssumptions()); });
}

QUZO_JNI(jlongArray, Solver, getUnsatCore, jlong s)
{
  return frame(env,
               [&] { return newHandleArray(env, solver(s).getUnsatCore()); });
}

QUZO_JNI(jlongArray, Solver, getUnsatCoreLemmas, jlong s)
{
  return frame(
      env, [&] { return newHandleArray(env, solver(s).getUnsatCoreLemmas()); });
}

QUZO_JNI(jobject, Solver, getTimeoutCore, jlong s)
{
  return frame(
      env, [&] { return timeoutCorePair(env, solver(s).getTimeoutCore()); });
}

QUZO_JNI(jobject, Solver, getTimeoutCoreAssuming, jlong s,
         jlongArray assumptions)
{
  return frame(env,
               [&]
               {
                 return timeoutCorePair(
                     env, solver(s).getTimeoutCoreAssuming(
                              readHandles<Term>(env, assumptions)));
               });
}

QUZO_JNI(jobject, Solver, getDifficulty, jlong s)
{
  return frame(env,
               [&]
               {
                 std::map<Term, Term> difficulty = solver(s).getDifficulty();
                 JavaHashMap map(env);
                 for (const auto& [key, value] : difficulty)
                 {
                   jobject boxedKey = newBoxedHandle(env, Term(key));
                   map.put(boxedKey, newBoxedHandle(env, Term(value)));
                 }
                 return map.get();
               });
}

QUZO_JNI(jlongArray, Solver, getLearnedLiterals__J, jlong s)
{
  return frame(env,
               [&]
               {
                 return newHandleArray(env, solver(s).getLearnedLiterals(
                                                modes::LearnedLitType::INPUT));
               });
}

QUZO_JNI(jlongArray, Solver, getLearnedLiterals__JI, jlong s, jint type)
{
  return frame(env,
               [&]
               {
                 return newHandleArray(
                     env, solver(s).getLearnedLiterals(toLearnedLitType(type)));
               });
}

QUZO_JNI(jlongArray, Solver, getProof__J, jlong s)
{
  return frame(env,
               [&]
               {
                 return newHandleArray(
                     env, solver(s).getProof(modes::ProofComponent::FULL));
               });
}

QUZO_JNI(jlongArray, Solver, getProof__JI, jlong s, jint component)
{
  return frame(env,
               [&]
               {
                 return newHandleArray(
                     env, solver(s).getProof(toProofComponent(component)));
               });
}

QUZO_JNI(jstring, Solver, proofToString__JJ, jlong s, jlong proof)
{
  return frame(env,
               [&]
               {
                 return newString(
                     env, solver(s).proofToString(ref<Proof>(proof),
                                                  modes::ProofFormat::DEFAULT));
               });
}

QUZO_JNI(jstring, Solver, proofToString__JJI, jlong s, jlong proof, jint format)
{
  return frame(env,
               [&]
               {
                 return newString(
                     env, solver(s).proofToString(ref<Proof>(proof),
                                                  toProofFormat(format)));
               });
}

QUZO_JNI(jstring, Solver, proofToString__JJILjava_util_Map_2, jlong s,
         jlong proof, jint format, jobject names)
{
  return frame(
      env,
      [&]
      {
        if (names == nullptr)
        {
          raise(env, "java/lang/NullPointerException", "the map is null");
          throw JavaPending();
        }
        // Read the map first: a term named twice keeps its first name.
        std::map<Term, std::string> assertionNames;
        jclass mapClass = findClass(env, "java/util/Map");
        jmethodID entrySet =
            getMethod(env, mapClass, "entrySet", "()Ljava/util/Set;");
        env->DeleteLocalRef(mapClass);
        jclass setClass = findClass(env, "java/util/Set");
        jmethodID iteratorOf =
            getMethod(env, setClass, "iterator", "()Ljava/util/Iterator;");
        env->DeleteLocalRef(setClass);
        jclass iterClass = findClass(env, "java/util/Iterator");
        jmethodID hasNext = getMethod(env, iterClass, "hasNext", "()Z");
        jmethodID next =
            getMethod(env, iterClass, "next", "()Ljava/lang/Object;");
        env->DeleteLocalRef(iterClass);
        jclass entryClass = findClass(env, "java/util/Map$Entry");
        jmethodID getKey =
            getMethod(env, entryClass, "getKey", "()Ljava/lang/Object;");
        jmethodID getValue =
            getMethod(env, entryClass, "getValue", "()Ljava/lang/Object;");
        env->DeleteLocalRef(entryClass);

        jobject set = env->CallObjectMethod(names, entrySet);
        checkPending(env);
        jobject it = env->CallObjectMethod(set, iteratorOf);
        checkPending(env);
        while (true)
        {
          jboolean more = env->CallBooleanMethod(it, hasNext);
          checkPending(env);
          if (!more) break;
          jobject entry = env->CallObjectMethod(it, next);
          checkPending(env);
          jobject key = env->CallObjectMethod(entry, getKey);
          checkPending(env);
          auto value =
              static_cast<jstring>(env->CallObjectMethod(entry, getValue));
          checkPending(env);
          const Term& t = readJavaTerm(env, key);
          assertionNames.emplace(t, readString(env, value));
          env->DeleteLocalRef(value);
          env->DeleteLocalRef(key);
          env->DeleteLocalRef(entry);
        }
        return newString(
            env, solver(s).proofToString(
                     ref<Proof>(proof), toProofFormat(format), assertionNames));
      });
}

QUZO_JNI(jstring, Solver, getInstantiations, jlong s)
{
  return frame(env,
               [&] { return newString(env, solver(s).getInstantiations()); });
}

/* ---- Reasoning services ---- */

QUZO_JNI(jlong, Solver, getQuantifierElimination, jlong s, jlong q)
{
  return frame(
      env,
      [&] { return newHandle(solver(s).getQuantifierElimination(term(q))); });
}

QUZO_JNI(jlong, Solver, getQuantifierEliminationDisjunct, jlong s, jlong q)
{
  return frame(
      env,
      [&] {
        return newHandle(solver(s).getQuantifierEliminationDisjunct(term(q)));
      });
}

QUZO_JNI(jlong, Solver, getInterpolant__JJ, jlong s, jlong conj)
{
  return frame(env,
               [&] { return newHandle(solver(s).getInterpolant(term(conj))); });
}

QUZO_JNI(jlong, Solver, getInterpolant__JJJ, jlong s, jlong conj, jlong g)
{
  return frame(
      env,
      [&] {
        return newHandle(solver(s).getInterpolant(term(conj), ref<Grammar>(g)));
      });
}

QUZO_JNI(jlong, Solver, getInterpolantNext, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).getInterpolantNext()); });
}

QUZO_JNI(jlong, Solver, getAbduct__JJ, jlong s, jlong conj)
{
  return frame(env, [&] { return newHandle(solver(s).getAbduct(term(conj))); });
}

QUZO_JNI(jlong, Solver, getAbduct__JJJ, jlong s, jlong conj, jlong g)
{
  return frame(
      env, [&]
      { return newHandle(solver(s).getAbduct(term(conj), ref<Grammar>(g))); });
}

QUZO_JNI(jlong, Solver, getAbductNext, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).getAbductNext()); });
}

/* ---- Synthesis ---- */

QUZO_JNI(jlong, Solver, declareSygusVar, jlong s, jstring symbol, jlong so)
{
  return frame(env,
               [&]
               {
                 return newHandle(solver(s).declareSygusVar(
                     readString(env, symbol), sort(so)));
               });
}

QUZO_JNI(jlong, Solver, mkGrammar, jlong s, jlongArray boundVars,
         jlongArray ntSymbols)
{
  return frame(env,
               [&]
               {
                 std::vector<Term> vars = readHandles<Term>(env, boundVars);
                 return newHandle(solver(s).mkGrammar(
                     vars, readHandles<Term>(env, ntSymbols)));
               });
}

QUZO_JNI(jlong, Solver, synthFun__JLjava_lang_String_2_3JJ, jlong s,
         jstring symbol, jlongArray vars, jlong so)
{
  return frame(env,
               [&]
               {
                 std::string name = readString(env, symbol);
                 return newHandle(solver(s).synthFun(
                     name, readHandles<Term>(env, vars), sort(so)));
               });
}

QUZO_JNI(jlong, Solver, synthFun__JLjava_lang_String_2_3JJJ, jlong s,
         jstring symbol, jlongArray vars, jlong so, jlong g)
{
  return frame(
      env,
      [&]
      {
        std::string name = readString(env, symbol);
        return newHandle(solver(s).synthFun(name, readHandles<Term>(env, vars),
                                            sort(so), ref<Grammar>(g)));
      });
}

QUZO_JNI(void, Solver, addSygusConstraint, jlong s, jlong t)
{
  frame(env, [&] { solver(s).addSygusConstraint(term(t)); });
}

QUZO_JNI(void, Solver, addSygusAssume, jlong s, jlong t)
{
  frame(env, [&] { solver(s).addSygusAssume(term(t)); });
}

QUZO_JNI(void, Solver, addSygusInvConstraint, jlong s, jlong inv, jlong pre,
         jlong trans, jlong post)
{
  frame(env,
        [&]
        {
          solver(s).addSygusInvConstraint(term(inv), term(pre), term(trans),
                                          term(post));
        });
}

QUZO_JNI(jlongArray, Solver, getSygusConstraints, jlong s)
{
  return frame(
      env,
      [&] { return newHandleArray(env, solver(s).getSygusConstraints()); });
}

QUZO_JNI(jlongArray, Solver, getSygusAssumptions, jlong s)
{
  return frame(
      env,
      [&] { return newHandleArray(env, solver(s).getSygusAssumptions()); });
}

QUZO_JNI(jlong, Solver, checkSynth, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).checkSynth()); });
}

QUZO_JNI(jlong, Solver, checkSynthNext, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).checkSynthNext()); });
}

QUZO_JNI(jlong, Solver, getSynthSolution, jlong s, jlong t)
{
  return frame(env,
               [&] { return newHandle(solver(s).getSynthSolution(term(t))); });
}

QUZO_JNI(jlongArray, Solver, getSynthSolutions, jlong s, jlongArray ts)
{
  return frame(env,
               [&]
               {
                 return newHandleArray(env, solver(s).getSynthSolutions(
                                                readHandles<Term>(env, ts)));
               });
}

QUZO_JNI(jlong, Solver, findSynth__JI, jlong s, jint target)
{
  return frame(
      env, [&]
      { return newHandle(solver(s).findSynth(toFindSynthTarget(target))); });
}

QUZO_JNI(jlong, Solver, findSynth__JIJ, jlong s, jint target, jlong g)
{
  return frame(env,
               [&]
               {
                 return newHandle(solver(s).findSynth(toFindSynthTarget(target),
                                                      ref<Grammar>(g)));
               });
}

QUZO_JNI(jlong, Solver, findSynthNext, jlong s)
{
  return frame(env, [&] { return newHandle(solver(s).findSynthNext()); });
}
