/* The module of a user plug-in. */
#include "theory/plugin_module.h"

#include "context/context.h"
#include "expr/plugin.h"
#include "smt/env.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::theory
{

PluginModule::PluginModule(Env& env, TheoryEngineInterface* engine, Plugin* p)
    : TheoryEngineModule(env, engine, "Plugin::" + p->getName()),
      d_plugin(p),
      d_sentLemmas(env.getUserContext())
{
}

void PluginModule::check(Theory::Effort)
{
  std::vector<Node> lemmas = d_plugin->check();
  for (const Node& lem : lemmas)
  {
    // Eliminated variables are replaced; the result is not rewritten.
    Node slem = d_env.getTopLevelSubstitutions()->apply(lem);
    if (!d_sentLemmas.insert(slem)) continue;
    d_out.lemma(slem, InferenceId::PLUGIN_LEMMA, LemmaFlag::NONE);
  }
}

void PluginModule::notifyLemma(TNode n, InferenceId, LemmaFlag,
                               const std::vector<Node>& skAsserts,
                               const std::vector<Node>&)
{
  notifyPluginLemma(n);
  for (const Node& lem : skAsserts)
  {
    notifyPluginLemma(lem);
  }
}

void PluginModule::notifyPluginLemma(const Node& lem)
{
  Node slem = d_env.getShareableForm(lem);
  if (!slem.isNull()) d_plugin->notifyTheoryLemma(slem);
}

}  // namespace quzo::internal::theory
