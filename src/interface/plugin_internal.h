/*
 * PluginInternal: the engine-side face of a client's Plugin (internal to
 * the library). The engine calls it with nodes; it wraps them as terms of
 * the plug-in's term manager, forwards every call to the client's object and
 * turns returned terms back into nodes. It translates nothing: the client's
 * exceptions reach the engine as they were thrown. The lemmas returned by
 * the client's check are refused (QUZOApiException) when one is null, of
 * another term manager's node manager, or not a Boolean term.
 */
#ifndef QUZO__INTERFACE__PLUGIN_INTERNAL_H
#define QUZO__INTERFACE__PLUGIN_INTERNAL_H

#include <string>
#include <vector>

#include "expr/plugin.h"
#include "interface/quzo_plugin.h"

namespace quzo
{

class PluginInternal : public internal::Plugin
{
 public:
  PluginInternal(internal::NodeManager* nm, TermManager& tm, quzo::Plugin& p);
  ~PluginInternal() override;

  std::vector<internal::Node> check() override;
  void notifySatClause(const internal::Node& cl) override;
  void notifyTheoryLemma(const internal::Node& lem) override;
  std::string getName() override;

 private:
  /** The term manager of the wrapped terms; not owned. */
  TermManager& d_tm;
  /** The client's plug-in; not owned. */
  quzo::Plugin& d_plugin;
};

}  // namespace quzo

#endif
