/*
 * The module through which a user plug-in follows the theory engine. Not
 * built yet: the engine creates one per registered plug-in, and constructing
 * it raises an exception saying so.
 */
#ifndef QUZO__THEORY__PLUGIN_MODULE_H
#define QUZO__THEORY__PLUGIN_MODULE_H

#include "theory/theory_engine_module.h"

namespace quzo::internal
{
class Plugin;
}

namespace quzo::internal::theory
{

class PluginModule : public TheoryEngineModule
{
 public:
  /** @throws Exception until plug-in modules are built */
  PluginModule(Env& env, TheoryEngineInterface* engine, Plugin* p);
};

}  // namespace quzo::internal::theory

#endif
