/*
 * The services that all preprocessing passes of one solver share: the
 * theory engine, the propositional engine and the circuit propagator (none
 * owned), the top-level substitutions (which the propositional engine hears
 * of first), resource spending, the learned literals and the set of symbols
 * of the assertions preprocessed so far.
 */
#ifndef QUZO__PREPROCESSING__PREPROCESSING_PASS_CONTEXT_H
#define QUZO__PREPROCESSING__PREPROCESSING_PASS_CONTEXT_H

#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "preprocessing/learned_literal_manager.h"
#include "proof/proof_rule.h"
#include "smt/env_obj.h"
#include "util/resource_manager.h"

namespace quzo::internal
{

class ProofGenerator;

namespace prop
{
class PropEngine;
}

namespace theory
{
class TheoryEngine;
class TrustSubstitutionMap;
namespace booleans
{
class CircuitPropagator;
}
}  // namespace theory

namespace preprocessing
{

class PreprocessingPassContext : protected EnvObj
{
 public:
  /**
   * @param env the solver's environment, whose top-level substitutions
   *        exist already
   * @param te, pe, cp the solver's engines and circuit propagator; not
   *        owned, null where the solver has none (tests)
   */
  PreprocessingPassContext(Env& env, theory::TheoryEngine* te,
                           prop::PropEngine* pe,
                           theory::booleans::CircuitPropagator* cp);
  ~PreprocessingPassContext() override;
  PreprocessingPassContext(const PreprocessingPassContext&) = delete;
  PreprocessingPassContext& operator=(const PreprocessingPassContext&) = delete;

  Env& getEnv() const { return d_env; }
  theory::TheoryEngine* getTheoryEngine() const { return d_theoryEngine; }
  prop::PropEngine* getPropEngine() const { return d_propEngine; }
  theory::booleans::CircuitPropagator* getCircuitPropagator() const
  {
    return d_circuitPropagator;
  }
  /** The environment's top-level substitutions. */
  theory::TrustSubstitutionMap& getTopLevelSubstitutions() const;

  /** Spends one step of r; the resource manager may end the check. */
  void spendResource(Resource r);

  void notifyLearnedLiteral(TNode lit);
  /** See LearnedLiteralManager::getLearnedLiterals. */
  std::vector<Node> getLearnedLiterals() const;

  /**
   * Tells the propositional engine of lhs -> rhs, then adds it to the
   * top-level substitutions, proved by pg when given.
   */
  void addSubstitution(const Node& lhs, const Node& rhs,
                       ProofGenerator* pg = nullptr);
  /**
   * The same, justified by one step of rule id with no premises and the
   * given arguments.
   */
  void addSubstitution(const Node& lhs, const Node& rhs, ProofRule id,
                       const std::vector<Node>& args);
  /**
   * Tells the propositional engine of each substitution of tm, in the order
   * of tm's terms by node id, then adds all of tm to the top-level
   * substitutions with tm's justifications.
   */
  void addSubstitutions(theory::TrustSubstitutionMap& tm);

  /**
   * Adds the free symbols of the assertions to the assertion symbols, in
   * the order of their node ids; symbols present already stay.
   */
  void recordAssertionSymbols(const std::vector<Node>& assertions);
  /** Every free symbol recorded at the current or an enclosing user level. */
  const context::CDHashSet<Node>& getAssertionSymbols() const
  {
    return d_symsInAssertions;
  }

 private:
  theory::TheoryEngine* d_theoryEngine;
  prop::PropEngine* d_propEngine;
  theory::booleans::CircuitPropagator* d_circuitPropagator;
  LearnedLiteralManager d_llm;
  /** On the user context: forgotten when the user pops. */
  context::CDHashSet<Node> d_symsInAssertions;
};

}  // namespace preprocessing
}  // namespace quzo::internal

#endif
