/*
 * SymmetryBreaker: finds sets of terms that can be permuted among
 * themselves without changing the asserted formulas, and produces formulas
 * that keep only some of the symmetric assignments (after Deharbe, Fontaine,
 * Merz and Woltzenlogel Paleo, "Exploiting symmetry in SMT problems",
 * CADE 2011).
 *
 * Gathering (addAssertion) records each formula and harvests candidate sets,
 * the permutation sets, from structural likeness: the disjuncts of a
 * disjunction matched against its first disjunct, and runs of consecutive
 * formulas matched against the first formula of the run (the shape
 * template). Breaking (breakSymmetries) brings every formula to a normal
 * form, tests each permutation set for invariance (swapping its two
 * smallest members and shifting all members cyclically must map the normal
 * forms into themselves), and for each invariant set emits, for terms
 * equated only with members of the set, formulas saying that the term
 * equals one of the members used so far.
 *
 * Every walk over a formula is iterative.
 */
#ifndef QUZO__THEORY__UF__SYMMETRY_BREAKER_H
#define QUZO__THEORY__UF__SYMMETRY_BREAKER_H

#include <deque>
#include <iosfwd>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace quzo::internal::theory::uf
{

class SymmetryBreaker : protected EnvObj, public context::ContextNotifyObj
{
 public:
  /** Terms ordered by ascending node id. */
  using PermutationSet = std::set<TNode>;

  /**
   * Matches formulas against one shape, position by position; where the
   * shape and a formula hold different variables at the same leaf, the two
   * are put into one class (union-find with path compression).
   */
  class ShapeTemplate
  {
   public:
    /** Makes n the shape when there is none; otherwise matches it. */
    bool match(TNode n);
    /** The structural match of the shape t against n. */
    bool matchShapes(TNode t, TNode n);
    /** The representative of n, compressing the path. */
    TNode find(TNode n);
    void reset();
    /** Representative to the other members of its class. */
    std::unordered_map<TNode, std::set<TNode>>& partitions()
    {
      return d_classes;
    }

   private:
    Node d_shape;
    std::unordered_map<TNode, std::set<TNode>> d_classes;
    std::unordered_map<TNode, TNode> d_parent;
  };

  /** Statistics are named by the instance name followed by
   * "theory::uf::symmetry_breaker::". */
  SymmetryBreaker(Env& env, const std::string& name = "");

  /** Records a formula and harvests permutation sets. */
  void addAssertion(TNode phi);
  /** Appends the symmetry-breaking formulas to out, then resets the
   * working state. */
  void breakSymmetries(std::vector<Node>& out);
  /** Empties the working state; the recorded formulas stay. */
  void reset();

 protected:
  /** After a user pop: the working state is rebuilt from what survived. */
  void contextNotifyPop() override { reset(); }

 private:
  void replayAssertionsIfNeeded();
  Node normalize(TNode n);
  Node normalizeAt(TNode n, unsigned level);
  /** The cases of normalizeAt that need no walk: DISTINCT, EQUAL, XOR,
   * cached conjunctions and disjunctions, other terms. Sets walk when n is
   * a conjunction or disjunction still to be normalised. */
  Node normalizeDirect(TNode n, unsigned level, bool& walk);
  void recordPartners(TNode a, TNode b, bool top);
  bool invariantByPermutations(const PermutationSet& p);
  bool invariantUnder(const std::vector<Node>& from,
                      const std::vector<Node>& to);
  void selectTerms(const PermutationSet& p);
  void collectUsedMembers(TNode t, const PermutationSet& p, std::set<Node>& u);

  struct Statistics
  {
    Statistics(StatisticsRegistry& sr, const std::string& prefix);
    StatisticInt d_clauses;
    StatisticInt d_units;
    StatisticInt d_permutationSetsConsidered;
    StatisticInt d_permutationSetsInvariant;
    StatisticTimer d_invariantByPermutationsTimer;
    StatisticTimer d_selectTermsTimer;
    StatisticTimer d_initNormalizationTimer;
  };

  /** Every formula given outside a replay; survives reset, follows the user
   * context. */
  context::CDList<Node> d_assertedFormulas;
  bool d_replaying = false;
  std::vector<Node> d_formulas;
  std::set<TNode> d_normalFormSet;
  std::set<PermutationSet> d_permutationSets;
  std::deque<TNode> d_selectedTerms;
  ShapeTemplate d_shapeTemplate;
  std::unordered_map<Node, Node> d_normalFormCache;
  std::unordered_map<TNode, std::set<TNode>> d_eqPartners;
  std::unordered_map<TNode, std::set<TNode>> d_topEqPartners;
  std::string d_name;
  Statistics d_stats;
};

/** "{", the members separated by ",", "}". */
std::ostream& operator<<(std::ostream& out,
                         const SymmetryBreaker::PermutationSet& p);

}  // namespace quzo::internal::theory::uf

#endif
