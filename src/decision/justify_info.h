/*
 * One frame of the justification walk: a formula, the value it should
 * take, and the next child to visit. All three follow the SAT context.
 */
#ifndef QUZO__DECISION__JUSTIFY_INFO_H
#define QUZO__DECISION__JUSTIFY_INFO_H

#include <cstdint>
#include <utility>

#include "context/cdo.h"
#include "expr/node.h"
#include "prop/sat_solver_types.h"

namespace quzo::internal::decision
{

/** A formula with a desired value; a null formula means no further child. */
using JustifyTarget = std::pair<TNode, prop::SatValue>;

class JustifyInfo
{
 public:
  explicit JustifyInfo(context::Context* c);
  JustifyInfo(const JustifyInfo&) = delete;
  JustifyInfo& operator=(const JustifyInfo&) = delete;

  /** Sets the formula and its desired value; the child index goes to 0. */
  void set(TNode n, prop::SatValue desired);
  JustifyTarget getTarget() const;
  /** The current child index; the stored index advances by one. */
  uint64_t nextChildIndex();
  /** Steps the child index back by one. */
  void revertChildIndex();

 private:
  context::CDO<TNode> d_node;
  context::CDO<prop::SatValue> d_desiredValue;
  context::CDO<uint64_t> d_childIndex;
};

}  // namespace quzo::internal::decision

#endif
