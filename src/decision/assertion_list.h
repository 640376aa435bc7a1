/*
 * A list of formulas that the justification strategy visits in order, with
 * an optional promoted order: formulas that needed decisions, or during
 * whose justification the search backtracked, are visited first in later
 * checks.
 */
#ifndef QUZO__DECISION__ASSERTION_LIST_H
#define QUZO__DECISION__ASSERTION_LIST_H

#include <cstdint>
#include <iosfwd>
#include <unordered_set>
#include <vector>

#include "context/cdlist.h"
#include "context/cdo.h"
#include "expr/node.h"

namespace quzo::internal::decision
{

enum class DecisionStatus : uint32_t
{
#define QUZO_DECISION_STATUS(id, value) id = value,
#include "decision/decision_status.def"
#undef QUZO_DECISION_STATUS
};

/** The printed name ("NO_DECISION"); "?" outside the enumeration. */
const char* toString(DecisionStatus s);
std::ostream& operator<<(std::ostream& out, DecisionStatus s);

class AssertionList
{
 public:
  /**
   * @param listContext follows the formulas (added ones go on its pop)
   * @param indexContext follows the visiting positions
   * @param dynamic whether reported formulas are promoted
   */
  AssertionList(context::Context* listContext, context::Context* indexContext,
                bool dynamic);
  virtual ~AssertionList() = default;
  AssertionList(const AssertionList&) = delete;
  AssertionList& operator=(const AssertionList&) = delete;

  /** Starts visiting from the first formula; forgets this check's
   * promotions (a formula is promoted at most once in the list's life). */
  void presolve();
  void add(TNode formula);
  size_t size() const { return d_list.size(); }
  /**
   * The next formula to visit: a promoted one first (dynamic lists), else
   * the one at the position; the null node at the end.
   */
  TNode next();
  /** Promotes the formula by its status; see the class comment. */
  void reportStatus(TNode formula, DecisionStatus status);

 private:
  context::CDList<Node> d_list;
  context::CDO<uint64_t> d_index;
  bool d_dynamic;
  /** Promoted formulas, visited before the rest; emptied by presolve. */
  std::vector<Node> d_promoted;
  /** Every formula ever promoted. Both hold references, since the
   * formulas may leave d_list with a user pop. */
  std::unordered_set<Node> d_promotedSet;
  context::CDO<uint64_t> d_promotedIndex;
};

}  // namespace quzo::internal::decision

#endif
