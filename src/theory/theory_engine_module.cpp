/* The base of the theory engine's modules. */
#include "theory/theory_engine_module.h"

#include <atomic>

#include "smt/env.h"

namespace quzo::internal::theory
{

namespace
{
/** Modules constructed in the process so far; never reset. */
std::atomic<uint32_t> s_numModules{0};
}  // namespace

TheoryEngineModule::TheoryEngineModule(Env& env, TheoryEngineInterface* engine,
                                       const std::string& name)
    : EnvObj(env),
      d_out(env.getStatisticsRegistry(), engine, name, s_numModules++)
{
}

TheoryEngineModule::~TheoryEngineModule() = default;

void TheoryEngineModule::notifyLemma(TNode n, InferenceId id, LemmaFlag p,
                                     const std::vector<Node>& skAsserts,
                                     const std::vector<Node>& sks)
{
  (void)n;
  (void)id;
  (void)p;
  (void)skAsserts;
  (void)sks;
}

}  // namespace quzo::internal::theory
