/*
 * The CNF stream: converts Boolean formulas into clauses of a SAT solver and
 * keeps the maps between nodes and the SAT literals that stand for them.
 *
 * The clause-producing conversions (addFormula, encodeFormula and the rules
 * per connective) and the DIMACS writer are in 'cnf_conversion.cpp'; the
 * literal bookkeeping, lookups and clause emission in 'cnf_stream.cpp'.
 */
#ifndef QUZO__PROP__CNF_STREAM_H
#define QUZO__PROP__CNF_STREAM_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "context/cdhashset.h"
#include "context/cdinsert_hashmap.h"
#include "context/cdlist.h"
#include "expr/node.h"
#include "prop/registrar.h"
#include "prop/sat_solver.h"
#include "smt/env_obj.h"
#include "util/statistics_stats.h"

namespace quzo::internal::prop
{

/**
 * Which literals become theory-notified SAT variables and which get entries
 * in the literal-to-node map (the SAT solver reports the assignments of
 * theory-notified variables to the theory side).
 */
enum CnfLiteralPolicy : int32_t
{
  /** Every literal is notified, connectives included. */
  NOTIFY_ALL = 0,
  /** Theory atoms and Boolean variables are notified; all are mapped. */
  NOTIFY_VARIABLES = 1,
  /** Theory atoms are notified; every literal is mapped. */
  MAP_ALL = 2,
  /** Theory atoms are notified, and only they are mapped. */
  MAP_ATOMS = 3,
};

class CnfStream : protected EnvObj
{
 public:
  using NodeToLiteralMap = context::CDInsertHashMap<Node, SatLiteral>;
  using LiteralToNodeMap =
      context::CDInsertHashMap<SatLiteral, Node, SatLiteralHashFunction>;

  /**
   * @param satSolver receives variables and clauses; not owned
   * @param registrar told of new theory atoms; not owned
   * @param context the context that backtracks the maps and lists
   * @param policy which literals are notified and mapped
   * @param name prefix of the statistics ("prop" for the propositional
   *        engine's stream)
   */
  CnfStream(Env& env, SatSolver* satSolver, Registrar* registrar,
            context::Context* context, CnfLiteralPolicy policy,
            const std::string& name);
  ~CnfStream() override;
  CnfStream(const CnfStream&) = delete;
  CnfStream& operator=(const CnfStream&) = delete;

  // ---- Conversion and printing, in 'cnf_conversion.cpp' ----

  /**
   * Asserts the formula (its negation when negated) as clauses. Polarity is
   * pushed inward through NOT, positive AND and negative OR, and the
   * asserted connectives get no literal of their own. Every clause carries
   * the removable flag, which stays set until the next call.
   */
  void addFormula(TNode formula, bool removable, bool negated);
  /**
   * The literal of the formula (flipped when negated); every connective met
   * on the way gets a fresh literal with clauses that define it. Iterative:
   * the depth of the formula does not reach the call stack.
   */
  SatLiteral encodeFormula(TNode formula, bool negated);
  /**
   * Writes the clauses in DIMACS form: the header "p cnf <max var> <count>"
   * and one line per node. A clause node of kind OR gives its children as
   * literals; any other node is one literal. Every atom needs a literal.
   */
  void writeDimacs(std::ostream& out, const std::vector<Node>& clauses,
                   const std::vector<Node>& units = {});

  // ---- Literals and maps, in 'cnf_stream.cpp' ----

  /**
   * Makes sure n has a literal and a literal-to-node entry, converting a
   * Boolean connective (through one NOT) as a definition.
   * @throws AssertArgumentException when n has no literal and is not Boolean
   */
  void ensureLiteral(TNode n);
  bool hasLiteral(TNode n) const;
  /** The literal of n, which must have one. */
  SatLiteral getLiteral(TNode n) const;
  /** Stores n's literal in l and returns true, or returns false. */
  bool findLiteral(TNode n, SatLiteral& l) const;
  /** The node of the literal, which must have an entry. */
  TNode getNode(SatLiteral l) const;
  /** Appends the Boolean variables met so far, in order of conversion. */
  void collectBooleanVariables(std::vector<TNode>& out) const;
  const NodeToLiteralMap& getNodeToLiteralMap() const
  {
    return d_literalOfNode;
  }
  const LiteralToNodeMap& getLiteralToNodeMap() const
  {
    return d_nodeOfLiteral;
  }
  bool isNotifiedFormula(TNode n) const;

  /**
   * The literal of node, created when absent. theoryAtom makes it a
   * theory-notified variable (under NOTIFY_ALL every call counts as one);
   * preRegister tells the registrar; canEliminate lets the SAT solver
   * eliminate the variable.
   */
  SatLiteral createLiteral(TNode node, bool theoryAtom, bool preRegister,
                           bool canEliminate);
  /** The literal of a leaf of the Boolean structure. */
  SatLiteral registerAtom(TNode node);
  /** Adds missing literal-to-node entries for n, which has a literal. */
  void ensureLiteralMapping(TNode n);
  /**
   * Hands the clause to the SAT solver with the removable flag; false when
   * the solver refused it (already unsatisfiable).
   */
  bool emitClause(SatClause& clause);
  bool emitClause(SatLiteral a);
  bool emitClause(SatLiteral a, SatLiteral b);
  bool emitClause(SatLiteral a, SatLiteral b, SatLiteral c);

  /** The number of SAT variables the stream has created. */
  int64_t atomCount() const { return d_atomCount.get(); }

 private:
  // ---- In 'cnf_conversion.cpp' ----
  void assertNode(TNode node, bool negated);
  void assertAnd(TNode node, bool negated);
  void assertOr(TNode node, bool negated);
  void assertImplication(TNode node, bool negated);
  void assertXor(TNode node, bool negated);
  void assertEquivalence(TNode node, bool negated);
  void assertIte(TNode node, bool negated);
  void defineAnd(TNode node);
  void defineOr(TNode node);
  void defineImplication(TNode node);
  void defineXor(TNode node);
  void defineEquivalence(TNode node);
  void defineIte(TNode node);
  /** Whether the conversion looks inside n (a Boolean connective). */
  static bool isStructural(TNode n);
  /** The literal of a freshly defined connective. */
  SatLiteral defineLiteral(TNode node);
  /**
   * Inserts (l, n) and (~l, NOT n) into the literal-to-node map, each when
   * absent; negation is NOT n when the caller has it, else null.
   */
  void mapLiteral(SatLiteral l, TNode n, TNode negation = TNode::null());

  /** Receives variables and clauses; not owned. */
  SatSolver* d_satSolver;
  /** Boolean variables in order of first conversion. */
  context::CDList<Node> d_booleanVariableList;
  /** Non-atoms whose literals are notified (NOTIFY_ALL only). */
  context::CDHashSet<Node> d_notifiedFormulas;
  /**
   * Node to literal; insert-only. Whenever n gets l, NOT(n) gets ~l in the
   * same step. An entry is never replaced.
   */
  NodeToLiteralMap d_literalOfNode;
  /**
   * Literal to node, by the policy; insert-only. Holds owning handles, so a
   * double negation entered for a NOT node stays alive.
   */
  LiteralToNodeMap d_nodeOfLiteral;
  CnfLiteralPolicy d_literalPolicy;
  /** Told of new theory atoms; not owned. */
  Registrar* d_atomRegistrar;
  std::string d_streamName;
  /** The removable flag handed with every clause. */
  bool d_clausesRemovable = false;
  StatisticTimer d_conversionTimer;
  StatisticInt d_atomCount;
};

}  // namespace quzo::internal::prop

#endif
