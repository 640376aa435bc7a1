/*
 * The shared-terms visitor: pre-registers exactly as the pre-registration
 * visitor does and, in addition, reports to the shared terms database every
 * subterm that a theory other than its own was asked to pre-register in
 * this walk, with the atom of the walk. Used when the logic combines
 * theories. Each atom is walked afresh (the per-walk map), while the
 * SAT-context map makes a theory pre-register a term at most once per SAT
 * context.
 */
#ifndef QUZO__THEORY__SHARED_TERMS_VISITOR_H
#define QUZO__THEORY__SHARED_TERMS_VISITOR_H

#include <string>
#include <unordered_map>

#include "context/cdhashmap.h"
#include "expr/node.h"
#include "smt/env_obj.h"
#include "theory/theory_id_set.h"

namespace quzo::internal::theory
{

class SharedTermsDatabase;
class TheoryEngine;

class SharedTermsVisitor : protected EnvObj
{
 public:
  SharedTermsVisitor(Env& env, TheoryEngine* te,
                     SharedTermsDatabase& sharedTerms);
  ~SharedTermsVisitor() override;

  void start(TNode atom);
  bool alreadyVisited(TNode current, TNode parent);
  void visit(TNode current, TNode parent);
  void done(TNode atom);
  /** Ends a walk: forgets the atom and the per-walk map. */
  void clear();
  /** One line per term of the per-walk map: the term and its theories. */
  std::string toString() const;

 private:
  /** The atom of the walk in progress; null outside a walk. */
  Node d_atom;
  TheoryEngine* d_engine;
  SharedTermsDatabase& d_sharedTerms;
  /** The theories asked about each term in this walk. */
  std::unordered_map<TNode, TheoryIdSet> d_visited;
  /** The theories that pre-registered each term; SAT context. */
  context::CDHashMap<Node, TheoryIdSet> d_preregistered;
};

}  // namespace quzo::internal::theory

#endif
