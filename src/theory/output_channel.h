/*
 * The path from one theory, or one module of the theory engine, to the
 * theory engine: conflicts, propagations, lemmas, phase preferences and notes
 * of unsoundness, resource spending and interruption checks. The channel
 * counts what passes in six statistics named after its sender (a second
 * channel with the same prefix counts into the same statistics) and tags
 * everything with the sender's id.
 */
#ifndef QUZO__THEORY__OUTPUT_CHANNEL_H
#define QUZO__THEORY__OUTPUT_CHANNEL_H

#include <string>

#include "expr/node.h"
#include "expr/theory_id.h"
#include "proof/trust_node.h"
#include "support/exception.h"
#include "theory/incomplete_id.h"
#include "theory/inference_id.h"
#include "theory/lemma_flag.h"
#include "util/resource_manager.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{

class StatisticsRegistry;

namespace theory
{

class TheoryEngineInterface;

/** Raised at a safe point when the engine has been interrupted. */
class Interrupted : public quzo::internal::Interrupted
{
 public:
  Interrupted() { setMessage("Unknown exception"); }
};

class OutputChannel
{
 public:
  /** The channel of a theory; statistics under the theory's prefix. */
  OutputChannel(StatisticsRegistry& sr, TheoryEngineInterface* engine,
                TheoryId tid);
  /** The channel of an engine module: id 15 + index, statistics under the
   * name followed by "::". */
  OutputChannel(StatisticsRegistry& sr, TheoryEngineInterface* engine,
                const std::string& name, uint32_t index);
  virtual ~OutputChannel();
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  /**
   * Spends the resource; then raises Interrupted when the engine has been
   * interrupted.
   */
  virtual void safePoint(Resource r);
  /** Sends a conflict without proof generator. */
  virtual void conflict(TNode conf, InferenceId id);
  /** Sends a propagated literal; false when the engine is in conflict. */
  virtual bool propagate(TNode literal);
  /** Sends a lemma without proof generator (through trustedLemma). */
  virtual void lemma(TNode lemma, InferenceId id,
                     LemmaFlag p = LemmaFlag::NONE);
  virtual void preferPhase(TNode literal, bool phase);
  virtual void setModelUnsound(IncompleteId id);
  virtual void setRefutationUnsound(IncompleteId id);
  virtual void spendResource(Resource r);
  virtual void trustedConflict(TrustNode pconf, InferenceId id);
  virtual void trustedLemma(TrustNode plem, InferenceId id,
                            LemmaFlag p = LemmaFlag::NONE);

  TheoryId getId() const { return d_tid; }
  const std::string& getName() const { return d_name; }

 private:
  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, const std::string& prefix);
    StatisticInt d_conflicts;
    StatisticInt d_propagations;
    StatisticInt d_lemmas;
    StatisticInt d_preferPhase;
    StatisticInt d_trustedConflicts;
    StatisticInt d_trustedLemmas;
  };

  TheoryEngineInterface* d_engine;
  std::string d_name;
  Statistics d_statistics;
  TheoryId d_tid;
};

}  // namespace theory
}  // namespace quzo::internal

#endif
