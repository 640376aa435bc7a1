/*
 * RelevanceManager: for the current assignment of the propositional engine,
 * which atoms are needed to make the watched formulas true. The watched
 * formulas are the preprocessed input assertions and, with
 * "relevance-filter", the lemmas marked NEEDS_JUSTIFY with their skolem
 * definitions. Each formula is walked from the top under a polarity
 * (positive at the root), stopping at a connective as soon as its value is
 * decided; the atoms reached whose value agrees with their polarity (or
 * that have no polarity) are relevant.
 *
 * A theory engine module, created under "relevance-filter" or
 * "produce-difficulty"; with the latter it owns the difficulty manager and
 * records which watched formula made each atom relevant.
 *
 * Contexts: the watched formulas and their atom index follow the user
 * context; the relevant set, the sources and the justification cache follow
 * the SAT context, so every answer refers to the current assignment.
 *
 * A watched formula found false during a full check is a failed
 * justification: until the next full check opens, every literal counts as
 * relevant, and the set of relevant literals is reported as not computed.
 */
#ifndef QUZO__THEORY__RELEVANCE_MANAGER_H
#define QUZO__THEORY__RELEVANCE_MANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdhashset.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "expr/term_context.h"
#include "theory/theory_engine_module.h"
#include "theory/valuation.h"

namespace quzo::internal::theory
{

class DifficultyManager;

class RelevanceManager : public TheoryEngineModule
{
 public:
  RelevanceManager(Env& env, TheoryEngineInterface* engine);
  ~RelevanceManager() override;

  /* ---- Module slots ---- */

  /** A full-effort check opens a full check. */
  void check(Theory::Effort effort) override;
  /** Closes the full check, whatever the effort. */
  void postCheck(Theory::Effort effort) override;
  /** Watches NEEDS_JUSTIFY lemmas (with relevance-filter); tells the
   * difficulty manager of every lemma. */
  void notifyLemma(TNode n, InferenceId id, LemmaFlag p,
                   const std::vector<Node>& skAsserts,
                   const std::vector<Node>& sks) override;
  bool needsCandidateModel() override;
  void notifyCandidateModel(TheoryModel* m) override;

  /* ---- Services ---- */

  /**
   * Watches the formulas (top-level conjunctions split unless difficulty is
   * produced); input batches also go to the difficulty manager, unsplit.
   */
  void registerAssertions(const std::vector<Node>& assertions, bool isInput);
  void registerAssertion(const Node& assertion, bool isInput);
  /** Whether the atom of lit is relevant; true when relevance failed. */
  bool isLiteralRelevant(TNode lit);
  /**
   * The relevant atoms, computed in a full check of its own; success is
   * false (and the set empty) when a watched formula is false.
   */
  std::unordered_set<TNode> getRelevantLiterals(bool& success);
  /**
   * The watched formula whose justification made the atom of lit relevant,
   * justifying the formulas that contain it as needed; null when none.
   */
  Node findRelevanceSource(TNode lit);
  /** The difficulty counts (nothing without produce-difficulty). */
  void getDifficultyMap(std::map<Node, Node>& dmap, bool includeLemmas);

 private:
  /** A (term, polarity) pair and its hash. */
  using TermPol = std::pair<Node, uint32_t>;
  struct TermPolHash
  {
    size_t operator()(const TermPol& p) const;
  };
  using FormulaList = context::CDList<Node>;

  void indexAtomsOf(const Node& formula);
  /** The list of formulas containing atom, or null when none and !create. */
  std::shared_ptr<FormulaList> getFormulasContaining(TNode atom, bool create);
  /** The justified value of n under positive polarity: 1, -1 or 0. */
  int32_t justifyFormula(const Node& n);
  /**
   * Folds the value u of child k into the in-progress parent (t, p); true
   * when the parent asks for another child (its index is vec.size()).
   */
  bool combineChildValue(const TermPol& parent, std::vector<int32_t>& vec,
                         size_t k, int32_t u);
  void computeRelevance();
  /** False when the formula fails its justification in a full check. */
  bool computeRelevanceOf(const Node& formula);

  Valuation d_valuation;
  /** Every watched formula, in registration order; user context. */
  context::CDList<Node> d_formulas;
  /** Atom to the watched formulas that contain it; user context. */
  context::CDHashMap<Node, std::shared_ptr<FormulaList>> d_atomIndex;
  /** The relevant atoms; SAT context. */
  context::CDHashSet<Node> d_relevantLiterals;
  bool d_inFullCheck;
  bool d_fullCheckFailed;
  bool d_lastSucceeded;
  /** Fill d_relevanceSource (with difficulty). */
  bool d_trackSources;
  /** Split top-level conjunctions (without difficulty). */
  bool d_splitConjunctions;
  /** Relevant atom to the formula that made it so; SAT context. */
  context::CDHashMap<Node, Node> d_relevanceSource;
  PolarityTermContext d_polarityContext;
  /** Justified value per (term, polarity); SAT context. */
  context::CDHashMap<TermPol, int32_t, TermPolHash> d_justifyCache;
  std::unique_ptr<DifficultyManager> d_difficultyManager;
};

}  // namespace quzo::internal::theory

#endif
