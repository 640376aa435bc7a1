/* The pass context: engines, substitutions, resources, learned literals and
 * assertion symbols shared by the preprocessing passes. */
#include "preprocessing/preprocessing_pass_context.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "expr/node_algorithm.h"
#include "prop/prop_engine.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::preprocessing
{

PreprocessingPassContext::PreprocessingPassContext(
    Env& env, theory::TheoryEngine* te, prop::PropEngine* pe,
    theory::booleans::CircuitPropagator* cp)
    : EnvObj(env),
      d_theoryEngine(te),
      d_propEngine(pe),
      d_circuitPropagator(cp),
      d_llm(env),
      d_symsInAssertions(env.getUserContext())
{
}

PreprocessingPassContext::~PreprocessingPassContext() {}

theory::TrustSubstitutionMap&
PreprocessingPassContext::getTopLevelSubstitutions() const
{
  theory::TrustSubstitutionMap* tls = d_env.getTopLevelSubstitutions();
  AlwaysAssert(tls != nullptr)
      << "the pass context is used before the environment made its "
         "top-level substitutions";
  return *tls;
}

void PreprocessingPassContext::spendResource(Resource r)
{
  resourceManager()->spendResource(r);
}

void PreprocessingPassContext::notifyLearnedLiteral(TNode lit)
{
  d_llm.notifyLearnedLiteral(lit);
}

std::vector<Node> PreprocessingPassContext::getLearnedLiterals() const
{
  return d_llm.getLearnedLiterals();
}

void PreprocessingPassContext::addSubstitution(const Node& lhs, const Node& rhs,
                                               ProofGenerator* pg)
{
  if (d_propEngine != nullptr)
  {
    d_propEngine->notifySubstitution(lhs, rhs);
  }
  getTopLevelSubstitutions().addSubstitution(lhs, rhs, pg);
}

void PreprocessingPassContext::addSubstitution(const Node& lhs, const Node& rhs,
                                               ProofRule id,
                                               const std::vector<Node>& args)
{
  if (d_propEngine != nullptr)
  {
    d_propEngine->notifySubstitution(lhs, rhs);
  }
  getTopLevelSubstitutions().addSubstitution(lhs, rhs, id, {}, args);
}

void PreprocessingPassContext::addSubstitutions(
    theory::TrustSubstitutionMap& tm)
{
  if (d_propEngine != nullptr)
  {
    // The map is hashed; the engine hears of the pairs by the node id of
    // their terms so that what it prints does not depend on hashing.
    std::unordered_map<Node, Node> subs = tm.get().getSubstitutions();
    std::vector<std::pair<Node, Node>> sorted(subs.begin(), subs.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lhs, rhs] : sorted)
    {
      d_propEngine->notifySubstitution(lhs, rhs);
    }
  }
  getTopLevelSubstitutions().addSubstitutions(tm);
}

void PreprocessingPassContext::recordAssertionSymbols(
    const std::vector<Node>& assertions)
{
  std::unordered_set<Node> syms;
  std::unordered_set<TNode> visited;
  for (const Node& a : assertions)
  {
    expr::collectFreeSymbolsWithVisited(a, syms, visited);
  }
  // Inserted by node id, so that the set's order does not depend on
  // hashing.
  std::vector<Node> sorted(syms.begin(), syms.end());
  std::sort(sorted.begin(), sorted.end());
  for (const Node& s : sorted)
  {
    d_symsInAssertions.insert(s);
  }
}

}  // namespace quzo::internal::preprocessing
