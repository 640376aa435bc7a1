/*
 * Plugin: a client's participant in a solver's search. It hears of clauses
 * that the SAT solver learns and of lemmas that the theories send, and at
 * every check of the theory engine it may return lemmas of its own. A
 * client derives from Plugin, defines getName (and what else it needs), and
 * registers the object with Solver::addPlugin before the solver is fully
 * initialised. The solver keeps a plain pointer to the plug-in's adapter:
 * a registered plug-in, and its term manager, must outlive the solvers it
 * was added to.
 */
#ifndef QUZO__INTERFACE__QUZO_PLUGIN_H
#define QUZO__INTERFACE__QUZO_PLUGIN_H

#include <memory>
#include <string>
#include <vector>

#include "interface/quzo_term.h"

namespace quzo
{

class PluginInternal;

class Plugin
{
  friend class Solver;

 public:
  /** A plug-in for solvers whose terms belong to tm. */
  Plugin(TermManager& tm);
  virtual ~Plugin();
  /** The lemmas to add now; by default none. */
  virtual std::vector<Term> check();
  /** A clause learned by the SAT solver; ignored by default. */
  virtual void notifySatClause(const Term& clause);
  /** A lemma sent by a theory; ignored by default. */
  virtual void notifyTheoryLemma(const Term& lemma);
  /** The name of the plug-in, which also names its engine module. */
  virtual std::string getName() = 0;

  /* For the library's own code. */
  /** The engine-side adapter that forwards to this plug-in. */
  PluginInternal* getPluginInternal() const;

 private:
  std::shared_ptr<PluginInternal> d_pExtToInt;
};

}  // namespace quzo

#endif
