/* The output channel of a theory or of an engine module. */
#include "theory/output_channel.h"

#include "theory/theory_engine_interface.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory
{

TheoryEngineInterface::~TheoryEngineInterface() = default;

OutputChannel::Statistics::Statistics(StatisticsRegistry& sr,
                                      const std::string& prefix)
    : d_conflicts(sr.registerInt(prefix + "conflicts", true)),
      d_propagations(sr.registerInt(prefix + "propagations", true)),
      d_lemmas(sr.registerInt(prefix + "lemmas", true)),
      d_preferPhase(sr.registerInt(prefix + "preferPhase", true)),
      d_trustedConflicts(sr.registerInt(prefix + "trustedConflicts", true)),
      d_trustedLemmas(sr.registerInt(prefix + "trustedLemmas", true))
{
}

OutputChannel::OutputChannel(StatisticsRegistry& sr,
                             TheoryEngineInterface* engine, TheoryId tid)
    : d_engine(engine),
      d_name(toString(tid)),
      d_statistics(sr, getStatsPrefix(tid)),
      d_tid(tid)
{
}

OutputChannel::OutputChannel(StatisticsRegistry& sr,
                             TheoryEngineInterface* engine,
                             const std::string& name, uint32_t index)
    : d_engine(engine),
      d_name(name),
      d_statistics(sr, name + "::"),
      d_tid(static_cast<TheoryId>(15 + index))
{
}

OutputChannel::~OutputChannel() = default;

void OutputChannel::safePoint(Resource r)
{
  spendResource(r);
  if (d_engine->isInterrupted()) throw Interrupted();
}

void OutputChannel::conflict(TNode conf, InferenceId id)
{
  ++d_statistics.d_conflicts;
  d_engine->markOutputChannelUsed();
  d_engine->conflict(TrustNode::mkTrustConflict(conf, nullptr), id, d_tid);
}

bool OutputChannel::propagate(TNode literal)
{
  ++d_statistics.d_propagations;
  d_engine->markOutputChannelUsed();
  return d_engine->propagate(literal, d_tid);
}

void OutputChannel::lemma(TNode lemma, InferenceId id, LemmaFlag p)
{
  trustedLemma(TrustNode::mkTrustLemma(lemma, nullptr), id, p);
}

void OutputChannel::preferPhase(TNode literal, bool phase)
{
  ++d_statistics.d_preferPhase;
  d_engine->preferPhase(literal, phase);
}

void OutputChannel::setModelUnsound(IncompleteId id)
{
  d_engine->setModelUnsound(d_tid, id);
}

void OutputChannel::setRefutationUnsound(IncompleteId id)
{
  d_engine->setRefutationUnsound(d_tid, id);
}

void OutputChannel::spendResource(Resource r)
{
  d_engine->spendResource(r);
}

void OutputChannel::trustedConflict(TrustNode pconf, InferenceId id)
{
  if (pconf.getGenerator() != nullptr) ++d_statistics.d_trustedConflicts;
  ++d_statistics.d_conflicts;
  d_engine->markOutputChannelUsed();
  d_engine->conflict(pconf, id, d_tid);
}

void OutputChannel::trustedLemma(TrustNode plem, InferenceId id, LemmaFlag p)
{
  if (plem.getGenerator() != nullptr) ++d_statistics.d_trustedLemmas;
  ++d_statistics.d_lemmas;
  d_engine->markOutputChannelUsed();
  if (isLemmaFlagSendAtoms(p))
  {
    d_engine->requestLemmaAtoms(plem.getNode(), d_tid);
  }
  d_engine->lemma(plem, id, p, d_tid);
}

}  // namespace quzo::internal::theory
