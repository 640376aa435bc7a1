/*
 * PluginModule: the theory-engine module through which one user plug-in
 * follows the search. At every engine check it asks the plug-in for lemmas
 * and sends them (with the top-level substitutions applied) as its own; it
 * tells the plug-in of the lemmas of everyone else, in their sharable form.
 * One module per registered plug-in, named "Plugin::" and the plug-in's
 * name. Exceptions of the plug-in pass to the caller of the engine.
 *
 * A lemma already sent in the current user context is not sent again: a
 * plug-in that proposes the same lemma at every check would otherwise keep
 * the search from ever finishing a check.
 */
#ifndef QUZO__THEORY__PLUGIN_MODULE_H
#define QUZO__THEORY__PLUGIN_MODULE_H

#include "context/cdhashset.h"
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
  /** @param p the plug-in (not owned; it outlives the engine) */
  PluginModule(Env& env, TheoryEngineInterface* engine, Plugin* p);

  /** Sends the plug-in's lemmas, whatever the effort. */
  void check(Theory::Effort e) override;
  /** Forwards the lemma, then each skolem lemma, when sharable. */
  void notifyLemma(TNode n, InferenceId id, LemmaFlag p,
                   const std::vector<Node>& skAsserts,
                   const std::vector<Node>& sks) override;

 private:
  void notifyPluginLemma(const Node& lem);

  Plugin* d_plugin;
  /** The lemmas sent so far (after substitution); user context. */
  context::CDHashSet<Node> d_sentLemmas;
};

}  // namespace quzo::internal::theory

#endif
