/*
 * Natives of the Java classes quzo.InputParser, quzo.SymbolManager and
 * quzo.Command: the parser library's front behind handles.
 */
#include <sstream>

#include "jni/jni_support.h"
#include "parser/quzo_parser.h"

using namespace quzo;
using namespace quzo::jni;
using quzo::parser::Command;
using quzo::parser::InputParser;
using quzo::parser::SymbolManager;

namespace
{
InputParser& inputParser(jlong h)
{
  return ref<InputParser>(h);
}
SymbolManager& symbolManager(jlong h)
{
  return ref<SymbolManager>(h);
}
Command& command(jlong h)
{
  return ref<Command>(h);
}
}  // namespace

/* ---- InputParser ---- */

QUZO_JNI(jlong, InputParser, newInputParser__JJ, jlong solver, jlong sm)
{
  return frame(env,
               [&]
               {
                 return reinterpret_cast<jlong>(
                     new InputParser(&ref<Solver>(solver), &symbolManager(sm)));
               });
}

QUZO_JNI(jlong, InputParser, newInputParser__J, jlong solver)
{
  return frame(
      env,
      [&] {
        return reinterpret_cast<jlong>(new InputParser(&ref<Solver>(solver)));
      });
}

QUZO_JNI(void, InputParser, deletePointer, jlong h)
{
  deleteHandle<InputParser>(h);
}

QUZO_JNI(jlong, InputParser, getSolver, jlong h)
{
  return frame(
      env, [&] { return reinterpret_cast<jlong>(inputParser(h).getSolver()); });
}

QUZO_JNI(jlong, InputParser, getSymbolManager, jlong h)
{
  return frame(
      env, [&]
      { return reinterpret_cast<jlong>(inputParser(h).getSymbolManager()); });
}

QUZO_JNI(void, InputParser, setFileInput, jlong h, jint lang, jstring fileName)
{
  frame(env,
        [&]
        {
          modes::InputLanguage l = toInputLanguage(lang);
          inputParser(h).setFileInput(l, readString(env, fileName));
        });
}

QUZO_JNI(void, InputParser, setStringInput, jlong h, jint lang, jstring input,
         jstring name)
{
  frame(env,
        [&]
        {
          modes::InputLanguage l = toInputLanguage(lang);
          std::string text = readString(env, input);
          inputParser(h).setStringInput(l, text, readString(env, name));
        });
}

QUZO_JNI(void, InputParser, setIncrementalStringInput, jlong h, jint lang,
         jstring name)
{
  frame(env,
        [&]
        {
          modes::InputLanguage l = toInputLanguage(lang);
          inputParser(h).setIncrementalStringInput(l, readString(env, name));
        });
}

QUZO_JNI(void, InputParser, appendIncrementalStringInput, jlong h,
         jstring input)
{
  frame(
      env, [&]
      { inputParser(h).appendIncrementalStringInput(readString(env, input)); });
}

QUZO_JNI(jlong, InputParser, nextCommand, jlong h)
{
  return frame(env, [&] { return newHandle(inputParser(h).nextCommand()); });
}

QUZO_JNI(jlong, InputParser, nextTerm, jlong h)
{
  return frame(env, [&] { return newHandle(inputParser(h).nextTerm()); });
}

QUZO_JNI(jboolean, InputParser, done, jlong h)
{
  return frame(env,
               [&] { return static_cast<jboolean>(inputParser(h).done()); });
}

/* ---- SymbolManager ---- */

QUZO_JNI(jlong, SymbolManager, newSymbolManager, jlong tm)
{
  return frame(
      env,
      [&] {
        return reinterpret_cast<jlong>(new SymbolManager(ref<TermManager>(tm)));
      });
}

QUZO_JNI(void, SymbolManager, deletePointer, jlong h)
{
  deleteHandle<SymbolManager>(h);
}

QUZO_JNI(jboolean, SymbolManager, isLogicSet, jlong h)
{
  return frame(
      env,
      [&] { return static_cast<jboolean>(symbolManager(h).isLogicSet()); });
}

QUZO_JNI(jstring, SymbolManager, getLogic, jlong h)
{
  return frame(env,
               [&] { return newString(env, symbolManager(h).getLogic()); });
}

QUZO_JNI(jobject, SymbolManager, getNamedTerms, jlong h)
{
  return frame(env,
               [&]
               {
                 std::map<Term, std::string> named =
                     symbolManager(h).getNamedTerms();
                 JavaHashMap map(env);
                 for (const auto& [t, name] : named)
                 {
                   jobject key = newBoxedHandle(env, Term(t));
                   map.put(key, newString(env, name));
                 }
                 return map.get();
               });
}

QUZO_JNI(jlongArray, SymbolManager, getDeclaredSorts, jlong h)
{
  return frame(
      env,
      [&] { return newHandleArray(env, symbolManager(h).getDeclaredSorts()); });
}

QUZO_JNI(jlongArray, SymbolManager, getDeclaredTerms, jlong h)
{
  return frame(
      env,
      [&] { return newHandleArray(env, symbolManager(h).getDeclaredTerms()); });
}

/* ---- Command ---- */

QUZO_JNI(void, Command, deletePointer, jlong h)
{
  deleteHandle<Command>(h);
}

QUZO_JNI(jstring, Command, toString, jlong h)
{
  return frame(env, [&] { return newString(env, command(h).toString()); });
}

QUZO_JNI(jstring, Command, getCommandName, jlong h)
{
  return frame(env,
               [&] { return newString(env, command(h).getCommandName()); });
}

QUZO_JNI(jboolean, Command, isNull, jlong h)
{
  return frame(env, [&] { return static_cast<jboolean>(command(h).isNull()); });
}

QUZO_JNI(jstring, Command, invoke, jlong h, jlong solver, jlong sm)
{
  return frame(env,
               [&]
               {
                 std::stringstream out;
                 command(h).invoke(&ref<Solver>(solver), &symbolManager(sm),
                                   out);
                 return newString(env, out.str());
               });
}
