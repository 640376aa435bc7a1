/*
 * The checker of the rules of propositional reasoning: resolution in its
 * three forms, factoring, reordering, the refutation rules of the SAT solver,
 * and the introduction, elimination and clausal-form (CNF) rules of every
 * connective. Given a rule, the conclusions of the premises and the
 * arguments, it answers the formula that the step proves, or the null node
 * when the step is not an instance of the rule. It never throws.
 *
 * Clauses are formulas: a clause of two or more literals is the OR of its
 * literals in order, one literal is the literal itself, the empty clause is
 * false. Literals are compared by identity.
 *
 * Methods by file: bool_proof_rule_checker.cpp (registration, dispatch and
 * the clause rules), bool_proof_rule_checker_connectives.cpp (the rules of
 * the single connectives and the CNF rules).
 */
#ifndef QUZO__THEORY__BOOLEANS__BOOL_PROOF_RULE_CHECKER_H
#define QUZO__THEORY__BOOLEANS__BOOL_PROOF_RULE_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/proof_checker.h"

namespace quzo::internal::theory::booleans
{

class BoolProofRuleChecker : public ProofRuleChecker
{
 public:
  explicit BoolProofRuleChecker(NodeManager* nm);

  /**
   * Registers the rules of this checker: MACRO_RESOLUTION_TRUST trusted at
   * pedantic level 3, the three SAT refutation rules trusted at level 1,
   * every other rule as an ordinary one.
   */
  void registerTo(ProofChecker* pc) override;

 protected:
  Node checkInternal(ProofRule id, const std::vector<Node>& children,
                     const std::vector<Node>& args) override;

 private:
  /* bool_proof_rule_checker.cpp */
  Node checkResolution(const std::vector<Node>& children,
                       const std::vector<Node>& args);
  Node checkChainResolution(const std::vector<Node>& children,
                            const std::vector<Node>& args);
  Node checkMacroResolution(const std::vector<Node>& children,
                            const std::vector<Node>& args);
  Node checkFactoring(const std::vector<Node>& children);
  Node checkReordering(const std::vector<Node>& children,
                       const std::vector<Node>& args);

  /* bool_proof_rule_checker_connectives.cpp */
  /** The rules whose conclusion follows from the shape of their premises,
   * and SPLIT. */
  Node checkConnective(ProofRule id, const std::vector<Node>& children,
                       const std::vector<Node>& args);
  /** The clausal-form rules CNF_AND_POS to CNF_ITE_NEG3. */
  Node checkCnf(ProofRule id, const std::vector<Node>& children,
                const std::vector<Node>& args);

  /**
   * The clause of the literals as a formula: false for none, the literal for
   * one, their OR in order otherwise.
   */
  Node mkClause(const std::vector<Node>& lits) const;

  Node d_true;
  Node d_false;
};

}  // namespace quzo::internal::theory::booleans

#endif
