/*
 * A component of the theory engine that is not a theory but follows its
 * search: it hears when a satisfiability check starts and ends, when each
 * engine check starts and ends, of every lemma the engine sends, and (on
 * request) of the candidate model at the last-call stage. A module sends
 * lemmas through an output channel of its own, under an identifier above
 * THEORY_SAT_SOLVER: 15 plus the number of modules constructed before it in
 * the process.
 */
#ifndef QUZO__THEORY__THEORY_ENGINE_MODULE_H
#define QUZO__THEORY__THEORY_ENGINE_MODULE_H

#include <cstdint>
#include <string>
#include <vector>

#include "expr/node.h"
#include "expr/theory_id.h"
#include "smt/env_obj.h"
#include "theory/inference_id.h"
#include "theory/lemma_flag.h"
#include "theory/output_channel.h"
#include "theory/theory.h"

namespace quzo::internal::theory
{

class TheoryModel;

class TheoryEngineModule : protected EnvObj
{
 public:
  /** Builds the output channel under the next process-wide identifier. */
  TheoryEngineModule(Env& env, TheoryEngineInterface* engine,
                     const std::string& name);
  ~TheoryEngineModule() override;
  TheoryEngineModule(const TheoryEngineModule&) = delete;
  TheoryEngineModule& operator=(const TheoryEngineModule&) = delete;

  /** The identifier under which the module's lemmas reach the engine. */
  TheoryId getId() const { return d_out.getId(); }

  virtual void presolve() {}
  /** @param result the SAT solver's answer: 0 none, 1 true, 2 false */
  virtual void postsolve(uint32_t result) { (void)result; }
  virtual void check(Theory::Effort e) { (void)e; }
  virtual void postCheck(Theory::Effort e) { (void)e; }
  virtual void notifyLemma(TNode n, InferenceId id, LemmaFlag p,
                           const std::vector<Node>& skAsserts,
                           const std::vector<Node>& sks);
  virtual bool needsCandidateModel() { return false; }
  virtual void notifyCandidateModel(TheoryModel* m) { (void)m; }

 protected:
  OutputChannel d_out;
};

}  // namespace quzo::internal::theory

#endif
