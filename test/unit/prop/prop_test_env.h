/*
 * A solver environment for the propositional engine's tests, with Boolean
 * and integer variables and uninterpreted predicates at hand.
 */
#ifndef QUZO__TEST__UNIT__PROP__PROP_TEST_ENV_H
#define QUZO__TEST__UNIT__PROP__PROP_TEST_ENV_H

#include <functional>
#include <memory>
#include <string>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"

namespace quzo::internal::prop::test
{

class PropTestEnv
{
 public:
  /** The options may be adjusted by setOptions before the environment is
   * made. */
  explicit PropTestEnv(const std::function<void(Options&)>& setOptions = {})
      : d_nm(NodeManager::currentNodeManager())
  {
    Options opts;
    if (setOptions)
    {
      setOptions(opts);
    }
    d_env = std::make_unique<Env>(d_nm, &opts);
  }
  Env& env() { return *d_env; }
  NodeManager* nm() { return d_nm; }
  Node boolVar(const std::string& name)
  {
    return d_nm->mkVar(name, d_nm->booleanType(), true);
  }
  Node intVar(const std::string& name)
  {
    return d_nm->mkVar(name, d_nm->integerType(), true);
  }
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm->mkNode(k, children);
  }

 private:
  NodeManager* d_nm;
  std::unique_ptr<Env> d_env;
};

}  // namespace quzo::internal::prop::test

#endif
