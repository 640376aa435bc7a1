/*
 * The base of every internal component that uses its solver's environment:
 * it keeps a reference to the Env and forwards short accessors to it.
 */
#ifndef QUZO__SMT__ENV_OBJ_H
#define QUZO__SMT__ENV_OBJ_H

#include <iosfwd>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "options/modes.h"

namespace quzo::context
{
class Context;
}

namespace quzo::internal
{

class Env;
class LogicInfo;
class NodeManager;
class Options;
class ResourceManager;
class StatisticsRegistry;

class EnvObj
{
 public:
  explicit EnvObj(Env& env) : d_env(env) {}
  virtual ~EnvObj();

 protected:
  NodeManager* nodeManager() const;
  const Options& options() const;
  /** The logic in force. */
  const LogicInfo& logicInfo() const;
  /** The SAT context. */
  context::Context* context() const;
  context::Context* userContext() const;
  ResourceManager* resourceManager() const;
  StatisticsRegistry& statisticsRegistry() const;
  /** n rewritten by the environment's rewriter. */
  Node rewrite(TNode n) const;
  Node rewriteEqualityExt(TNode n) const;
  Node extendedRewrite(TNode n, bool aggr = true) const;
  Node evaluate(TNode n, const std::vector<Node>& args,
                const std::vector<Node>& vals, bool useRewriter = true) const;
  /** The same, sharing the caller's cache of evaluated subterms. */
  Node evaluate(TNode n, const std::vector<Node>& args,
                const std::vector<Node>& vals,
                const std::unordered_map<Node, Node>& visited,
                bool useRewriter = true) const;
  bool isOutputOn(options::OutputTag tag) const;
  std::ostream& output(options::OutputTag tag) const;
  bool isVerboseOn(int64_t level) const;
  std::ostream& verbose(int64_t level) const;
  std::ostream& warning() const;

  /** The environment; never changes. */
  Env& d_env;
};

}  // namespace quzo::internal

#endif
