/*
 * The checker of the proof rules that belong to no particular theory:
 * assumptions and scopes, substitution, rewriting and evaluation, the macro
 * rules that combine substitution and rewriting by a method, normalisation
 * modulo associativity and commutativity, absorption, rules of the
 * rewrite-rule database, theory rewrites named by a rule identifier,
 * if-then-else axioms and trusted steps. It also owns the encoding of
 * methods as proof arguments and the substitution of premises into terms,
 * which proof post-processing uses as well.
 *
 * A method is written into a step as the integer constant of its MethodId:
 * substitution methods SB_DEFAULT (a premise (= x t) stands for x by t, a
 * conjunction of equalities for all of them), SB_LITERAL ((not a) gives a by
 * false, any other p gives p by true) and SB_FORMULA (p by true); application
 * methods SBA_SEQUENTIAL (last premise first, one after the other),
 * SBA_SIMUL (at once) and SBA_FIXPOINT (to a fixpoint); rewrite methods from
 * RW_REWRITE to RW_IDENTITY. Missing trailing methods are the defaults
 * SB_DEFAULT, SBA_SEQUENTIAL and RW_REWRITE.
 */
#ifndef QUZO__THEORY__BUILTIN__BUILTIN_PROOF_RULE_CHECKER_H
#define QUZO__THEORY__BUILTIN__BUILTIN_PROOF_RULE_CHECKER_H

#include <vector>

#include "expr/node.h"
#include "proof/method_id.h"
#include "proof/proof_checker.h"

namespace quzo::internal
{

class Env;

namespace rewriter
{
class RewriteDb;
}

namespace theory
{
class Rewriter;

namespace builtin
{

/**
 * Reads a method from an integer constant from 0 to 4294967295 (whether it
 * names a MethodId is not tested); false, with id unchanged, otherwise. The
 * function of the proof core itself, so that calls never become ambiguous.
 */
using quzo::internal::getMethodId;

class BuiltinProofRuleChecker : public ProofRuleChecker
{
 public:
  BuiltinProofRuleChecker(NodeManager* nm, Rewriter* rewriter, Env& env);

  /**
   * Registers the rules of this checker; the macro rules and
   * TRUST_THEORY_REWRITE are trusted at pedantic level 4, TRUST at level 1.
   * Keeps the rewrite-rule database of pc.
   */
  void registerTo(ProofChecker* pc) override;

  /**
   * The variable and replacement that one premise stands for under the
   * substitution method ids; false when it stands for none. The results
   * are owning nodes: a replacement may be a constant made here.
   */
  static bool substitutionFromLiteral(Node exp, Node& var, Node& subs,
                                      MethodId ids);
  /**
   * Appends the substitution pairs of one premise, and for each pair the
   * formula it came from; false when the premise gives none (pairs of
   * earlier conjuncts stay).
   */
  static bool substitutionsFromPremise(Node exp, std::vector<Node>& vars,
                                       std::vector<Node>& subs,
                                       std::vector<Node>& from, MethodId ids);
  /**
   * n with the substitutions of the premises applied by method ida; the null
   * node when a premise gives none, or when a fixpoint is asked of
   * substitutions that have none (a cycle, or a key that is not a leaf).
   */
  static Node substituteByPremises(Node n, const std::vector<Node>& exp,
                                   MethodId ids = MethodId::SB_DEFAULT,
                                   MethodId ida = MethodId::SBA_SEQUENTIAL);
  static Node substituteByPremises(Node n, Node exp,
                                   MethodId ids = MethodId::SB_DEFAULT,
                                   MethodId ida = MethodId::SBA_SEQUENTIAL);
  /**
   * One step of the encoding of the rewrite-rule database on t. The
   * database's encoding is not built yet: the null node.
   */
  static Node encodeForRewriteDb(NodeManager* nm, const Node& t);

  /**
   * The substitution of the premises into n, rewritten by method idr; the
   * null node when the substitution fails or idr names no rewrite method.
   */
  Node substituteAndRewrite(Node n, const std::vector<Node>& exp,
                            MethodId ids = MethodId::SB_DEFAULT,
                            MethodId ida = MethodId::SBA_SEQUENTIAL,
                            MethodId idr = MethodId::RW_REWRITE);

 protected:
  Node checkInternal(ProofRule id, const std::vector<Node>& children,
                     const std::vector<Node>& args) override;

 private:
  /** n rewritten by idr, or the null node when idr names no rewrite
   * method. */
  Node rewriteVia(TNode n, MethodId idr);

  Rewriter* d_rewriter;
  Env& d_env;
  /** Null until registerTo, and while no database exists. */
  rewriter::RewriteDb* d_rdb = nullptr;
};

}  // namespace builtin
}  // namespace theory
}  // namespace quzo::internal

#endif
