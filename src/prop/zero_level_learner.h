/*
 * The zero-level learner watches the literals that hold at SAT decision
 * level zero (unit literals of the preprocessed input, top-level
 * substitutions, theory literals asserted at level zero), classifies them,
 * stores them and prints them under the output tag "learned-lits". It keeps
 * the substitutions that its literals imply for lemma inprocessing, and
 * decides when a deep restart is due: when too many literals were asserted
 * above level zero since a literal of a restart type was last learned.
 */
#ifndef QUZO__PROP__ZERO_LEVEL_LEARNER_H
#define QUZO__PROP__ZERO_LEVEL_LEARNER_H

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "context/cdhashset.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "expr/subs.h"
#include "prop/learned_literal_store.h"
#include "smt/env_obj.h"
#include "theory/trust_substitution_map.h"
#include "util/learned_lit_type.h"

namespace quzo::internal::prop
{

class PropTheoryInterface;

class ZeroLevelLearner : protected EnvObj
{
 public:
  /** @param theoryEngine solves literals into substitutions; not owned */
  ZeroLevelLearner(Env& env, PropTheoryInterface* theoryEngine);
  ~ZeroLevelLearner() override;

  /**
   * Learns the unit literals of the input (type "preprocess") and records
   * the input's atoms, terms and symbols; sets the restart threshold.
   */
  void notifyInputAssertions(const std::vector<Node>& assertions);
  /** Learns lhs = rhs as "preprocess_solved". */
  void notifySubstitution(const Node& lhs, const Node& rhs);
  /**
   * Handles a literal taken from the theory proxy's queue, asserted at the
   * given decision level. False when a deep restart is due.
   */
  bool processAssertedLiteral(const Node& lit, int level);
  /**
   * The type of a level-zero literal; records the substitutions it implies.
   * @throws LogicException when the logic lacks the theory of its atom
   */
  modes::LearnedLitType classifyLiteral(const Node& lit);
  std::vector<Node> getLearnedLiterals(modes::LearnedLitType type) const;
  /** The learned literals of the restart types, type by type. */
  std::vector<Node> getLearnedLiteralsForRestart() const;
  theory::TrustSubstitutionMap& simplificationMap()
  {
    return d_simplificationMap;
  }

 private:
  void learnLiteral(const Node& lit, modes::LearnedLitType type);
  /** Solves lit through the theories; false when it was not solved. */
  bool solveLiteral(const Node& lit, Subs& subs);
  /** Adds x -> t to the simplification map unless x has an entry. */
  void recordSimplification(const Node& x, const Node& t);
  /** The atoms of n below its Boolean connectives, in walk order. */
  static void collectAtoms(TNode n, std::unordered_set<TNode>& visited,
                           std::vector<TNode>& atoms);
  bool hasRestartLiteral() const;
  bool isRestartType(modes::LearnedLitType type) const;

  PropTheoryInterface* d_theoryEngine;
  /** Literals already handled as level-zero facts. */
  context::CDHashSet<Node> d_knownLevelZeroLits;
  LearnedLiteralStore d_store;
  /** Set once a literal above level zero was processed; SAT context. */
  context::CDO<bool> d_aboveLevelZero;
  /** Atoms of the input below their Boolean connectives. */
  context::CDHashSet<Node> d_inputAtoms;
  /** Terms met while collecting the free symbols of the input atoms. */
  context::CDHashSet<Node> d_inputTerms;
  /** Free symbols of the input atoms and unit literals. */
  context::CDHashSet<Node> d_inputSymbols;
  /** Literals asserted above level zero since a restart-type literal. */
  uint64_t d_assertsSinceLearned = 0;
  /** Input atoms times deep-restart-factor. */
  uint64_t d_restartThreshold = 0;
  /** The restart types, from deep-restart. */
  std::vector<modes::LearnedLitType> d_restartTypes;
  /** Substitutions implied by learned literals; user context. */
  theory::TrustSubstitutionMap d_simplificationMap;
};

}  // namespace quzo::internal::prop

#endif
