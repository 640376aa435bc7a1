/*
 * The SMT solver's front to preprocessing. It owns what the passes share
 * across checks (the circuit propagator and the pass context) and the
 * assertion processing, decides per pipeline whether substitutions are
 * stored as assertions, records the symbols of processed assertions in
 * incremental use, and applies the top-level substitutions to terms for the
 * solver engine.
 */
#ifndef QUZO__SMT__PREPROCESSOR_H
#define QUZO__SMT__PREPROCESSOR_H

#include <memory>
#include <vector>

#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "smt/process_assertions.h"
#include "theory/booleans/circuit_propagator.h"

namespace quzo::internal
{

namespace preprocessing
{
class AssertionPipeline;
class PreprocessingPassContext;
}  // namespace preprocessing

namespace prop
{
class PropEngine;
}

namespace theory
{
class TheoryEngine;
}

namespace smt
{

class PreprocessProofGenerator;
struct SolverEngineStatistics;

class Preprocessor : protected EnvObj
{
 public:
  Preprocessor(Env& env, SolverEngineStatistics& stats);
  ~Preprocessor() override;
  Preprocessor(const Preprocessor&) = delete;
  Preprocessor& operator=(const Preprocessor&) = delete;

  /**
   * Makes a fresh pass context over the engines and the circuit propagator
   * and a fresh set of passes for it. The circuit propagator, the learned
   * literals and the processed flag survive.
   * @throws Exception when a proof generator is given: proofs of
   *         preprocessing are not available yet
   */
  void finishInit(theory::TheoryEngine* te, prop::PropEngine* pe,
                  PreprocessProofGenerator* pppg);
  /**
   * Runs the assertion processing over ap; true when no conflict was found
   * in simplification. An empty pipeline is left alone.
   */
  bool process(preprocessing::AssertionPipeline& ap);
  /** The literals learned while preprocessing; empty before finishInit. */
  std::vector<Node> getLearnedLiterals() const;
  /** Forgets the circuit propagator's learned literals. */
  void clearLearnedLiterals();
  /** Destroys every pass; used on the way to destruction. */
  void cleanup();
  /** n under the top-level substitutions, not rewritten. */
  Node applySubstitutions(TNode n);
  /** applySubstitutions on every element, in index order. */
  void applySubstitutions(std::vector<Node>& ns);
  PreprocessProofGenerator* getPreprocessProofGenerator() const
  {
    return d_pppg;
  }

 private:
  /** Not owned; always null while proofs of preprocessing are missing. */
  PreprocessProofGenerator* d_pppg;
  theory::booleans::CircuitPropagator d_propagator;
  /** Whether a non-empty pipeline was processed in this user scope. */
  context::CDO<bool> d_assertionsProcessed;
  std::unique_ptr<preprocessing::PreprocessingPassContext> d_ppContext;
  ProcessAssertions d_processor;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
