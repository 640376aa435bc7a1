/*
 * Term-ITE detection: whether a formula contains an if-then-else whose
 * value is not Boolean. The detector memoises its answers on the shared
 * DAG, so that the preprocessing passes and the arithmetic utilities that
 * share one detector pay for each sub-DAG once.
 */
#ifndef QUZO__PREPROCESSING__UTIL__TERM_ITE_DETECTOR_H
#define QUZO__PREPROCESSING__UTIL__TERM_ITE_DETECTOR_H

#include <unordered_map>

#include "expr/node.h"

namespace quzo::internal::preprocessing::util
{

/** An ITE node whose type is not the Boolean type. */
bool isTermIte(TNode n);

class TermIteDetector
{
 public:
  TermIteDetector() = default;
  TermIteDetector(const TermIteDetector&) = delete;
  TermIteDetector& operator=(const TermIteDetector&) = delete;

  /**
   * Whether e contains a term ITE. A leading NOT is looked through.
   * Constants and variables answer false without entering the cache; every
   * other node is searched depth-first, left to right, stopping at the
   * first term ITE. Fully explored nodes are cached false, the nodes on the
   * path to a term ITE cached true.
   *
   * The root itself counts: a root that is a term ITE answers true, so that
   * the answer for a node never depends on which nodes were asked before.
   */
  bool containsTermITE(TNode e);

 private:
  /** Answers per node; cached nodes stay alive. */
  std::unordered_map<Node, bool> d_cache;
};

}  // namespace quzo::internal::preprocessing::util

#endif
