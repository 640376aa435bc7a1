/*
 * ConflictProcessor: shortens lemmas and conflicts before they leave the
 * theory engine. The disequalities NOT (x = t) of a clause, x a variable,
 * are read as substitutions x := t; the other literals are evaluated under
 * them. Literals made false, or repeating a kept literal, are dropped; a
 * literal made true, or a pair made complementary, remains alone with the
 * disequalities, and disequalities that a true literal does not need are
 * dropped too. The new clause is implied by the given one.
 *
 * Created by the engine under "conflict-process" "min". The "min-ext" mode
 * evaluates with the extended rewriter, which is not built yet: asking for
 * it raises an exception.
 */
#ifndef QUZO__THEORY__CONFLICT_PROCESSOR_H
#define QUZO__THEORY__CONFLICT_PROCESSOR_H

#include <map>
#include <vector>

#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory
{

class SubstitutionMap;

class ConflictProcessor : protected EnvObj
{
 public:
  /** @throws Exception with useExtRewriter: the extended rewriter is not
   * built yet */
  ConflictProcessor(Env& env, bool useExtRewriter);
  ~ConflictProcessor() override;

  /**
   * The processed lemma (a lemma trust node without generator), or the
   * null trust node when the lemma stays as it is.
   */
  TrustNode processLemma(const TrustNode& lem);

 private:
  /**
   * Splits the lemma into substitutions (recorded in varToExp under their
   * variable) and target literals, visiting disjuncts from last to first.
   */
  void decomposeLemma(const Node& lem, SubstitutionMap& s,
                      std::map<Node, Node>& varToExp,
                      std::vector<Node>& tgtLits) const;
  /** Whether the equality reads as v := c under the current substitutions. */
  bool isAssignEq(const SubstitutionMap& s, const Node& eq, Node& v,
                  Node& c) const;
  /** The value of lit under s: true, false, a literal, or null. */
  Node evaluateSubstitutionLit(SubstitutionMap& s, const Node& lit) const;
  /** t with s applied, rewritten. */
  Node evaluateSubstitution(SubstitutionMap& s, const Node& t) const;

  Node d_true;
  Node d_false;
  bool d_useExtRewriter;
  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    /** Every lemma or conflict offered. */
    StatisticInt d_initLemmas;
    /** Those with at least one substitution. */
    StatisticInt d_lemmas;
    /** Those replaced by a new lemma. */
    StatisticInt d_minLemmas;
  };
  Statistics d_stats;
};

}  // namespace quzo::internal::theory

#endif
