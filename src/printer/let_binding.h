/*
 * LetBinding: numbers the subterms of a term that occur at least a threshold
 * number of times, so that a printer can write each shared subterm once, as
 * a let definition, and refer to it by its let variable afterwards.
 *
 * Counting is incremental and scoped: the binding owns a context of its own
 * and every container lives in it, so one pop forgets the counts and
 * identifiers of a whole printing job. Typical use:
 *
 *   LetBinding lb("_let_", dagThresh + 1);
 *   std::vector<Node> letList;
 *   lb.letify(n, letList);              // opens a scope
 *   ... print letList in order, then n, through convert or getId ...
 *   lb.popScope();
 *
 * Counting and conversion walk terms with explicit stacks, so deep terms
 * need no deep call stack.
 */
#ifndef QUZO__PRINTER__LET_BINDING_H
#define QUZO__PRINTER__LET_BINDING_H

#include <cstdint>
#include <string>
#include <vector>

#include "context/cdhashmap.h"
#include "context/cdlist.h"
#include "context/context.h"
#include "expr/node.h"

namespace quzo::internal
{

class LetBinding
{
 public:
  /**
   * @param prefix the name prefix of let variables ("_let_")
   * @param thresh a term is let-bound when it occurs at least this many
   * times; 0 disables let binding
   * @param traverseBinders whether counting descends into binders
   * @param traverseSkolems whether counting descends into the terms that
   * skolems stand for
   */
  LetBinding(const std::string& prefix,
             uint32_t thresh,
             bool traverseBinders = false,
             bool traverseSkolems = false);
  LetBinding(const LetBinding&) = delete;
  LetBinding& operator=(const LetBinding&) = delete;

  /**
   * The prefix of let variables for printing n: prefix itself, or prefix
   * after as many underscores as it takes for no symbol of n (bound ones
   * and those inside binders included) to have a name that begins with it.
   * A let variable named like a symbol of the term would capture it.
   */
  static std::string prefixAvoidingSymbolsOf(const std::string& prefix,
                                             TNode n);

  uint32_t getThreshold() const { return d_thresh; }
  const std::string& getPrefix() const { return d_prefix; }

  /** Opens a scope; popScope undoes every count and identifier since. */
  void pushScope();
  void popScope();

  /** Counts the subterms of n (nothing for null or with threshold 0). */
  void process(TNode n);
  /**
   * pushScope, process(n), then letify(letList). The caller pops the scope
   * when it has finished printing.
   */
  void letify(TNode n, std::vector<Node>& letList);
  /**
   * Gives identifiers to the counted terms that reach the threshold and
   * appends the newly bound ones to letList, in identifier order (a term
   * after its let-bound subterms).
   */
  void letify(std::vector<Node>& letList);

  /** The let identifier of n (1, 2, ...), or 0 when it has none. */
  uint32_t getId(TNode n) const;

  /**
   * n with its let-bound subterms replaced by bound variables named after
   * their let variables. With letTop false n itself is kept even when it is
   * let-bound, so a printer can write the definition of a let-bound term in
   * terms of the earlier let variables. Nothing inside a binder is replaced.
   */
  Node convert(Node n, bool letTop = true) const;

 private:
  /** Counts the occurrences of the subterms of n (post-order visit list). */
  void updateCounts(TNode n);
  /** Binds, in visit order, the counted terms that reach the threshold. */
  void convertCountToLet();

  std::string d_prefix;
  uint32_t d_thresh;
  bool d_traverseBinders;
  bool d_traverseSkolems;
  /** The binding's own context; the containers below belong to it. */
  context::Context d_context;
  /** Every counted term, in the order in which its counting finished. */
  context::CDList<Node> d_visitList;
  /** The number of references to each counted term in the shared graph. */
  context::CDHashMap<Node, uint32_t> d_count;
  /** The let-bound terms in identifier order (identifier = position + 1). */
  context::CDList<Node> d_letList;
  /** The identifier of each let-bound term. */
  context::CDHashMap<Node, uint32_t> d_letMap;
};

}  // namespace quzo::internal

#endif
