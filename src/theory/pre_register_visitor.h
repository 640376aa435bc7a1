/*
 * The pre-registration visitor: tells every theory with a stake in a
 * subterm of an atom to pre-register it. A subterm is told to its own
 * theory, to its parent's theory and, unless it belongs to its parent's
 * theory and has an infinite type, to the theory of its type. Used when the
 * logic does not combine theories; its memory lives in the SAT context, so a
 * term is told at most once per SAT context per theory.
 *
 * The static helpers are shared with the shared-terms visitor. Neither
 * visitor checks the logic: the theory engine's checks apply to what reaches
 * the theories.
 */
#ifndef QUZO__THEORY__PRE_REGISTER_VISITOR_H
#define QUZO__THEORY__PRE_REGISTER_VISITOR_H

#include <string>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/theory_id_set.h"

namespace quzo::internal::theory
{

class TheoryEngine;

class PreRegisterVisitor : protected EnvObj
{
 public:
  PreRegisterVisitor(Env& env, TheoryEngine* engine);
  ~PreRegisterVisitor() override;

  void start(TNode) {}
  bool alreadyVisited(TNode current, TNode parent);
  void visit(TNode current, TNode parent);
  void done(TNode) {}
  /** One line per visited term: the term and its theories. */
  std::string toString() const;

  /**
   * Tells the theories with a stake in current (reached from parent) that
   * are not in visited; those in preregistered are not told again.
   */
  static void preRegister(Env& env, TheoryEngine* te, TheoryIdSet& visited,
                          TNode current, TNode parent,
                          TheoryIdSet preregistered);
  static void preRegisterWithTheory(TheoryEngine* te, TheoryIdSet& visited,
                                    TheoryId id, TNode current, TNode parent,
                                    TheoryIdSet preregistered);
  /** Whether visited covers every theory that preRegister would tell. */
  static bool isAlreadyVisited(Env& env, TheoryIdSet visited, TNode current,
                               TNode parent);
  /**
   * Whether the parent's kind stops the walk at current: binders, separating
   * conjunctions and magic wands hide their arguments, labels their
   * Boolean arguments.
   */
  static bool isHiddenBelow(TNode current, TNode parent);

 private:
  TheoryEngine* d_engine;
  /** The theories asked to pre-register each term; SAT context. */
  context::CDHashMap<Node, TheoryIdSet> d_visited;
};

}  // namespace quzo::internal::theory

#endif
