/*
 * The theory preregistrar decides when the theory atoms that have SAT
 * literals are pre-registered with the theories: at once when the CNF stream
 * creates their literals, and again after a SAT backtrack below the level
 * of that registration (preregister-mode "eager"), or every time one of
 * their literals is asserted ("lazy"). Either way an atom is pre-registered
 * before the theories receive a literal of it as a fact.
 */
#ifndef QUZO__PROP__THEORY_PREREGISTRAR_H
#define QUZO__PROP__THEORY_PREREGISTRAR_H

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "context/context.h"
#include "expr/node.h"
#include "smt/env_obj.h"

namespace quzo::internal::prop
{

class PropTheoryInterface;
class TheoryPreregistrar;

/** Empties the preregistrar's record after each user-context pop. */
class TheoryPreregistrarNotify : public context::ContextNotifyObj
{
 public:
  TheoryPreregistrarNotify(context::Context* userContext,
                           TheoryPreregistrar* owner);

 protected:
  void contextNotifyPop() override;

 private:
  TheoryPreregistrar* d_owner;
};

class TheoryPreregistrar : protected EnvObj
{
 public:
  /** @param theoryEngine receives the pre-registrations; not owned */
  TheoryPreregistrar(Env& env, PropTheoryInterface* theoryEngine);
  ~TheoryPreregistrar() override;
  TheoryPreregistrar(const TheoryPreregistrar&) = delete;
  TheoryPreregistrar& operator=(const TheoryPreregistrar&) = delete;

  /** The CNF stream created the literal of a theory atom. */
  void addLiteralNode(TNode atom);
  /**
   * A literal is about to be asserted to the theories; always true (the
   * fact is never withheld).
   */
  bool notifyAssertedLiteral(TNode literal);
  /** The SAT search backtracked; re-registers atoms of popped levels. */
  void notifyBacktrack();
  void notifyCheck() {}
  void notifyNewAssertion(TNode, TNode, bool) {}
  void notifyActivatedDefinitions(const std::vector<TNode>&) {}
  bool needsActiveSkolemDefinitions() const { return false; }
  /** Pre-registers each node, in order. */
  void preregisterAll(const std::vector<TNode>& nodes);

  /** The eagerly registered atoms with their levels, oldest first. */
  const std::vector<std::pair<Node, uint32_t>>& getPreregisteredAtoms() const
  {
    return d_preregisteredAtoms;
  }

 private:
  friend class TheoryPreregistrarNotify;

  PropTheoryInterface* d_theoryEngine;
  /**
   * Atoms registered in eager mode, in order, each with the SAT level of its
   * last registration. The levels never decrease from oldest to newest, as
   * long as every backtrack is reported before new literals are created.
   */
  std::vector<std::pair<Node, uint32_t>> d_preregisteredAtoms;
  std::unique_ptr<TheoryPreregistrarNotify> d_popNotify;
};

}  // namespace quzo::internal::prop

#endif
