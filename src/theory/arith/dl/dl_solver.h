/*
 * The difference-logic procedure of the arithmetic theory, used in place
 * of the simplex when every arithmetic atom compares a difference of two
 * variables, or one variable, with a constant (x - y <= c, x < c, x - y = c
 * and their negations, after moving terms to one side).
 *
 * Every variable is a vertex of a constraint graph, with one extra vertex
 * per type that stands for zero; an asserted literal becomes one or two
 * edges (an equality two, a bound one; an integer bound is rounded, a
 * strict real bound gets a negative delta part). A negative cycle is a
 * conflict made of its edges' literals. After each new edge, registered
 * atoms that a path through the edge implies are propagated, with the path
 * as explanation. A negated equality is no edge: one whose equality the
 * graph forces (paths both ways) is a conflict at once, and at full effort
 * one that the current solution violates is split by a lemma. The graph's
 * potentials are the model (a value for delta is chosen for reals).
 *
 * Difference mode ends for good when an atom of another shape is
 * registered or asserted; the owner then gives every fact of the current
 * context to the simplex (see simplexSynced) and uses it from then on.
 */
#ifndef QUZO__THEORY__ARITH__DL__DL_SOLVER_H
#define QUZO__THEORY__ARITH__DL__DL_SOLVER_H

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "proof/trust_node.h"
#include "smt/env_obj.h"
#include "theory/arith/delta_rational.h"
#include "theory/theory.h"
#include "theory/valuation.h"
#include "util/statistics_stats.h"

namespace quzo::internal
{
class LogicInfo;
}

namespace quzo::internal::theory
{
class TheoryInferenceManager;

namespace arith::dl
{

class DlSolver : protected EnvObj
{
 public:
  /**
   * The procedure for a logic, with the fastest weights that its atoms can
   * have (weights.h): an atom that its weights cannot represent ends
   * difference mode.
   */
  static std::unique_ptr<DlSolver> create(Env& env, TheoryInferenceManager& im,
                                          Valuation valuation,
                                          const LogicInfo& logic);
  ~DlSolver() override;

  /** Whether the procedure still decides the problem. */
  bool isActive() const { return d_active; }
  /** Registers an arithmetic term; an atom that is no difference atom ends
   * difference mode. */
  void preRegisterTerm(TNode n);
  /** Records the fact and, in difference mode, asserts it: a conflict or
   * propagations leave through the inference manager at once. */
  void assertFact(TNode fact);
  /** @return whether a conflict or a lemma ended this check */
  bool postCheck(Theory::Effort level);
  /** The explanation of a literal this procedure propagated, else null. */
  TrustNode explain(TNode lit);
  /** 1 when the current solution satisfies the atom, 0 when not, -1 for an
   * atom this procedure does not know. */
  int preferredPhase(TNode atom);
  /** The values of the variables in termSet. */
  virtual void collectModelValues(const std::set<Node>& termSet,
                                  std::map<Node, Node>& model) = 0;

  /* Handing over to the simplex after difference mode ended. */

  /** The facts asserted in the current context, in order. */
  const context::CDList<Node>& facts() const { return d_facts; }
  /** Whether the simplex has received every fact of facts(); it turns false
   * again when the context is popped below the point where it was set. */
  bool simplexSynced() const { return d_simplexSynced.get(); }
  void setSimplexSynced() { d_simplexSynced = true; }

 protected:
  using Vertex = uint32_t;
  static constexpr Vertex kNoVertex = UINT32_MAX;

  /** An atom read as x - y <= c, x - y < c or x - y = c. */
  struct AtomInfo
  {
    Vertex d_x;
    Vertex d_y;
    Rational d_c;
    bool d_strict = false;
    bool d_isEquality = false;
    bool d_isInteger = false;
  };

  DlSolver(Env& env, TheoryInferenceManager& im, Valuation valuation);

  /* What the graph of a weight type does. */

  virtual Vertex newVertex() = 0;
  /** Watches the literals of a new atom; false when its weights cannot be
   * represented. */
  virtual bool watchAtom(const AtomInfo& info, TNode atom) = 0;
  /** Adds the edges of a literal; false when a conflict was raised. */
  virtual bool assertEdges(const AtomInfo& info, bool polarity,
                           TNode fact) = 0;
  /** Raises a conflict when the graph forces the equality of an asserted
   * negated equality; false then. */
  virtual bool checkDisequality(const AtomInfo& info, TNode fact) = 0;
  /** Drops the edges of popped contexts. */
  virtual void syncGraph() = 0;
  /** Whether the current solution satisfies the literal. */
  virtual bool satisfies(const AtomInfo& info, bool polarity) const = 0;

  /** The weight of x - y <= c (or < c when strict). */
  static DeltaRational weightOf(const Rational& c, bool strict,
                                bool isInteger);
  /** Whether the atom's negation is asserted (not propagated here). */
  bool negationAsserted(uint32_t atom) const
  {
    return d_atomAssigned[atom] == kFalse
           && d_paths[d_trailIndex[atom]].empty();
  }
  /** Whether the literal of the atom may be propagated: the atom is a SAT
   * literal without a value. */
  bool mayPropagate(uint32_t atom, TNode lit);
  /** Records the path of edges that implies a literal about to be
   * propagated (the explanation is built when asked for). */
  void recordPropagation(uint32_t atom, bool polarity,
                         std::vector<uint32_t>& path);
  /** The literals of edges, each once, appended to lits. */
  void reasonsOf(const std::vector<uint32_t>& edges,
                 std::vector<Node>& lits) const;
  void raiseConflict(const std::vector<Node>& lits);

  TheoryInferenceManager& d_im;
  Valuation d_valuation;
  /** The variable of each vertex (null for the zero vertices). */
  std::vector<Node> d_varOf;
  Vertex d_zero[2] = {kNoVertex, kNoVertex};
  std::vector<AtomInfo> d_atoms;
  std::vector<Node> d_atomNodes;
  /** The asserted negated equalities, by atom index. */
  context::CDList<uint32_t> d_disequalities;

  /** The literal of each edge of the graph. */
  std::vector<Node> d_edgeReasons;

  struct Statistics
  {
    explicit Statistics(StatisticsRegistry& sr);
    StatisticInt d_conflicts;
    StatisticInt d_propagations;
    StatisticInt d_splits;
    StatisticInt d_edges;
  } d_stats;

 private:
  /**
   * Reads atom as a difference atom; false when it is not one (more or
   * other variables, other coefficients, variables of both types,
   * non-linear terms).
   */
  bool readAtom(TNode atom, AtomInfo& info);
  /** The vertex of a variable, made on first use. */
  Vertex vertexOf(TNode var);
  Vertex zeroVertex(bool isInteger);
  /** The atom's index, registering it first; false when it is no
   * difference atom (difference mode is then over). */
  bool lookupAtom(TNode atom, uint32_t& index);
  /** Splits each violated asserted negated equality; whether a lemma was
   * sent. */
  bool splitDisequalities();
  /** Sends x - y = c or x - y < c or x - y > c for atom index; false when
   * it was sent before. */
  bool split(uint32_t index);
  /** Marks the atom as asserted or propagated in the current context. */
  void markAssigned(uint32_t atom, bool polarity);
  /** Clears the marks of popped contexts. */
  void syncAssigned();

  bool d_active = true;
  /**
   * The atoms asserted or propagated in the current context: a mark per
   * atom (its value), and the trail of marked atoms with, for a propagated
   * one, its implying path (empty for an asserted one). d_trailIndex gives
   * an atom's place on the trail while it is marked.
   */
  enum Mark : char
  {
    kUnassigned,
    kTrue,
    kFalse
  };
  std::vector<Mark> d_atomAssigned;
  std::vector<uint32_t> d_trailIndex;
  std::vector<uint32_t> d_assignedTrail;
  std::vector<std::vector<uint32_t>> d_paths;
  context::CDO<size_t> d_assignedCount;
  std::unordered_map<Node, Vertex> d_vertexOf;
  std::unordered_map<Node, uint32_t> d_atomIndex;
  context::CDList<Node> d_facts;
  context::CDO<bool> d_simplexSynced;
};

}  // namespace arith::dl
}  // namespace quzo::internal::theory

#endif
