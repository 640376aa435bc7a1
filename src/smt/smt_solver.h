/*
 * The SMT solver: the machinery of satisfiability checking inside one solver
 * engine. It owns the preprocessor, the assertion store, the theory engine
 * and the propositional engine, and offers the three steps of one check in
 * the order the drivers call them: preprocess, assertToInternal,
 * checkSatInternal. Its initialisation may run again (deep restarts): each
 * run replaces both engines and every preprocessing pass, while the
 * user-context lists of input and of preprocessed assertions survive.
 */
#ifndef QUZO__SMT__SMT_SOLVER_H
#define QUZO__SMT__SMT_SOLVER_H

#include <memory>
#include <unordered_set>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "expr/kind.h"
#include "expr/node.h"
#include "smt/assertions.h"
#include "smt/env_obj.h"
#include "smt/preprocessor.h"
#include "util/result.h"

namespace quzo::internal
{

namespace preprocessing
{
class AssertionPipeline;
}

namespace prop
{
class PropEngine;
class TheoryEngineAdapter;
}  // namespace prop

namespace theory
{
class QuantifiersEngine;
class TheoryEngine;
}  // namespace theory

namespace smt
{

struct SolverEngineStatistics;

class SmtSolver : protected EnvObj
{
 public:
  SmtSolver(Env& env, SolverEngineStatistics& stats);
  ~SmtSolver() override;
  SmtSolver(const SmtSolver&) = delete;
  SmtSolver& operator=(const SmtSolver&) = delete;

  /**
   * Builds a theory engine with every theory and a propositional engine
   * over it, replacing earlier ones, and re-initialises the preprocessor.
   * The assertion lists survive.
   */
  void finishInit();
  /** Replaces the propositional engine only; re-initialises the
   * preprocessor. */
  void resetAssertions();
  /** Interrupts the propositional engine, then the theory engine (those
   * that exist). */
  void interrupt();
  /**
   * Preprocesses ap.
   * @throws LogicException when an assertion has a term of a kind that this
   *         configuration cannot handle (before any pass runs)
   */
  void preprocess(preprocessing::AssertionPipeline& ap);
  /** Hands ap's assertions and skolem definitions to the propositional
   * engine, recording them when tracking is on. */
  void assertToInternal(preprocessing::AssertionPipeline& ap);
  /** The propositional engine's answer on what was asserted. */
  Result checkSatInternal();
  void pushPropContext();
  void popPropContext();
  /** Resets the propositional engine's trail after a check. */
  void postsolve();
  /** See Preprocessor::finishInit. */
  void finishInitPreprocessor();

  theory::TheoryEngine* getTheoryEngine() const { return d_theoryEngine.get(); }
  prop::PropEngine* getPropEngine() const { return d_propEngine.get(); }
  /** Valid after finishInit. */
  theory::QuantifiersEngine* getQuantifiersEngine() const;
  Preprocessor* getPreprocessor() { return &d_pp; }
  Assertions& getAssertions() { return d_asserts; }
  /** The preprocessed assertions of this user scope; kept only while
   * tracking is on (deep restarts or proofs). */
  const context::CDList<Node>& getPreprocessedAssertions() const
  {
    return d_ppAssertions;
  }
  const context::CDHashMap<size_t, Node>& getPreprocessedSkolemMap() const
  {
    return d_ppSkolemMap;
  }

 private:
  /** Deep restarts or proofs: the preprocessed assertions are kept. */
  bool trackPreprocessedAssertions() const;
  /** Makes a propositional engine over the theory engine and links them. */
  void makePropEngine();

  Preprocessor d_pp;
  Assertions d_asserts;
  std::unordered_set<Kind> d_illegalKinds;
  SolverEngineStatistics& d_stats;
  std::unique_ptr<theory::TheoryEngine> d_theoryEngine;
  /** The theory engine as the propositional engine sees it (with the
   * theory preprocessor); made with the theory engine. */
  std::unique_ptr<prop::TheoryEngineAdapter> d_teAdapter;
  std::unique_ptr<prop::PropEngine> d_propEngine;
  context::CDList<Node> d_ppAssertions;
  context::CDHashMap<size_t, Node> d_ppSkolemMap;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
