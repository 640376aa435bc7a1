/*
 * Plugin and its engine-side adapter.
 */
#include "interface/quzo_plugin.h"

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "interface/check.h"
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
  std::vector<Term> lemmas = d_plugin.check();
  /* The engine adds the lemmas to its clauses: a null term, a term of
   * another node manager or a term that is no formula would break it. */
  for (size_t i = 0, n = lemmas.size(); i < n; ++i)
  {
    const internal::Node& lem = lemmas[i].getNode();
    QUZO_API_CHECK(!lem.isNull())
        << "invalid null term in the lemmas of plug-in '"
        << d_plugin.getName() << "' at index " << i;
    QUZO_API_CHECK(lem.getNodeManager() == d_tm.getNodeManager())
        << "invalid term in the lemmas of plug-in '" << d_plugin.getName()
        << "' at index " << i
        << ", expected a term associated with the term manager of the "
           "plug-in";
    QUZO_API_CHECK(lem.getType().isBoolean())
        << "invalid term in the lemmas of plug-in '" << d_plugin.getName()
        << "' at index " << i << ", expected a Boolean term";
  }
  return Term::termVectorToNodes(lemmas);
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
