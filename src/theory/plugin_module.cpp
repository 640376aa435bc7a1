/* Placeholder of the plug-in module: it is not built yet. */
#include "theory/plugin_module.h"

#include "support/exception.h"

namespace quzo::internal::theory
{

PluginModule::PluginModule(Env& env, TheoryEngineInterface* engine, Plugin*)
    : TheoryEngineModule(env, engine, "Plugin")
{
  throw Exception("plug-ins are not available yet");
}

}  // namespace quzo::internal::theory
