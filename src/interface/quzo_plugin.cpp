/*
 * Plugin and its engine-side adapter.
 */
#include "interface/quzo_plugin.h"

#include "interface/plugin_internal.h"
#include "interface/quzo_term_manager.h"

namespace quzo
{

/* ---- Plugin ---- */

Plugin::Plugin(TermManager& tm)
    : d_pExtToInt(
          std::make_shared<PluginInternal>(tm.getNodeManager(), tm, *this))
{
}

Plugin::~Plugin() = default;

std::vector<Term> Plugin::check() { return {}; }

void Plugin::notifySatClause(const Term&) {}

void Plugin::notifyTheoryLemma(const Term&) {}

PluginInternal* Plugin::getPluginInternal() const { return d_pExtToInt.get(); }

/* ---- PluginInternal ---- */

PluginInternal::PluginInternal(internal::NodeManager* nm,
                               TermManager& tm,
                               quzo::Plugin& p)
    : internal::Plugin(nm), d_tm(tm), d_plugin(p)
{
}

PluginInternal::~PluginInternal() = default;

std::vector<internal::Node> PluginInternal::check()
{
  return Term::termVectorToNodes(d_plugin.check());
}

void PluginInternal::notifySatClause(const internal::Node& cl)
{
  d_plugin.notifySatClause(Term(&d_tm, cl));
}

void PluginInternal::notifyTheoryLemma(const internal::Node& lem)
{
  d_plugin.notifyTheoryLemma(Term(&d_tm, lem));
}

std::string PluginInternal::getName() { return d_plugin.getName(); }

}  // namespace quzo
