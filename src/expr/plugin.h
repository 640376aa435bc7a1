/*
 * Plugin: the base through which the engine talks to a client's plug-in in
 * terms of nodes: it asks for lemmas and reports clauses and lemmas.
 */
#ifndef QUZO__EXPR__PLUGIN_H
#define QUZO__EXPR__PLUGIN_H

#include <string>
#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

class NodeManager;

class Plugin
{
 public:
  explicit Plugin(NodeManager* nm) : d_nm(nm) {}
  virtual ~Plugin() {}
  /** The lemmas to add now; empty asks for nothing. */
  virtual std::vector<Node> check() = 0;
  /** A clause of the SAT search. */
  virtual void notifySatClause(const Node& cl) = 0;
  /** A lemma of the theory engine. */
  virtual void notifyTheoryLemma(const Node& lem) = 0;
  /** The name by which the engine identifies the plug-in. */
  virtual std::string getName() = 0;

 protected:
  /** The node manager in which the plug-in's nodes live (not owned). */
  NodeManager* d_nm;
};

}  // namespace quzo::internal

#endif
