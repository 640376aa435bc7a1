/*
 * What the user has asserted to one solver engine: the formulas of assert,
 * the function definitions and the assumptions of the current check. Each
 * input formula is checked as it arrives; a definition that equates a free
 * symbol with a term becomes a top-level substitution (and stays in the
 * assertion list); global definitions are kept so that they are asserted
 * again in every user scope. The lists follow the user context.
 */
#ifndef QUZO__SMT__ASSERTIONS_H
#define QUZO__SMT__ASSERTIONS_H

#include <memory>
#include <unordered_set>
#include <vector>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal
{

class LazyCDProof;

namespace smt
{

class Assertions : protected EnvObj
{
 public:
  explicit Assertions(Env& env);
  ~Assertions() override;
  Assertions(const Assertions&) = delete;
  Assertions& operator=(const Assertions&) = delete;

  /**
   * Asserts a formula: ensureBoolean, then addFormula as an ordinary
   * assertion; free variables are refused only under SyGuS input.
   * @throws TypeCheckingExceptionPrivate when n is not Boolean
   * @throws ModalException for a free variable under SyGuS input
   */
  void assertFormula(const Node& n);
  /**
   * Adds a definition formula. A global one is only recorded, to be
   * asserted by the next refresh (and again after each pop); another goes
   * through addFormula as a definition. No Boolean check is made.
   */
  void addDefineFunDefinition(Node def, bool global);
  /**
   * Replaces the assumptions of the current check and adds each to the
   * assertion list after its Boolean check.
   */
  void setAssumptions(const std::vector<Node>& assumptions);
  /** Asserts the global definitions not yet asserted in this user scope. */
  void refresh();
  /**
   * @throws TypeCheckingExceptionPrivate when n is not of Boolean type (or
   *         ill-typed under type checking)
   */
  void ensureBoolean(const Node& n);
  /**
   * Appends n to the assertion list (and to the definitions when
   * isDefinition) first of all; a definition (= v t) with v of variable
   * metakind then becomes the top-level substitution v -> t, the body of a
   * lambda t first substituted and rewritten.
   * @throws ModalException when maybeHasFreeVariables and n has a free
   *         variable (n stays in the lists)
   */
  void addFormula(TNode n, bool isDefinition, bool maybeHasFreeVariables);

  const context::CDList<Node>& getAssertionList() const
  {
    return d_assertionList;
  }
  const context::CDList<Node>& getAssertionListDefinitions() const
  {
    return d_assertionListDefs;
  }
  const std::vector<Node>& getAssumptions() const { return d_assumptions; }
  /** The definitions of the assertion list as a set. */
  std::unordered_set<Node> getCurrentAssertionListDefinitions() const;

 private:
  /** Whether the input language is SyGuS. */
  bool isSygusInput() const;

  context::CDList<Node> d_assertionList;
  context::CDList<Node> d_assertionListDefs;
  /** Every global definition ever added; never shrinks. */
  std::vector<Node> d_globalDefineFunLemmas;
  /** How many global definitions are asserted in the current user scope. */
  context::CDO<size_t> d_globalDefineFunLemmasIndex;
  std::vector<Node> d_assumptions;
  /** Justifies the substitutions of definitions; made on first use, with
   * proofs on only. */
  std::shared_ptr<LazyCDProof> d_defFunProof;
};

}  // namespace smt
}  // namespace quzo::internal

#endif
