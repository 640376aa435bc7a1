/*
 * The literals that the zero-level learner learned, one context-dependent
 * set per learned-literal type ("internal" and "unknown" share one set).
 */
#ifndef QUZO__PROP__LEARNED_LITERAL_STORE_H
#define QUZO__PROP__LEARNED_LITERAL_STORE_H

#include <string>
#include <vector>

#include "context/cdhashset.h"
#include "expr/node.h"
#include "util/learned_lit_type.h"

namespace quzo::internal::prop
{

class LearnedLiteralStore
{
 public:
  using LiteralSet = context::CDHashSet<Node>;

  explicit LearnedLiteralStore(context::Context* c);
  LearnedLiteralStore(const LearnedLiteralStore&) = delete;
  LearnedLiteralStore& operator=(const LearnedLiteralStore&) = delete;

  /** Adds the literal to its type's set; no effect when present. */
  void addLiteral(const Node& lit, modes::LearnedLitType type);
  size_t size(modes::LearnedLitType type) const;
  /** The members of the type's set, in the set's order (insertion). */
  std::vector<Node> literals(modes::LearnedLitType type) const;
  const LiteralSet& setFor(modes::LearnedLitType type) const;
  LiteralSet& setFor(modes::LearnedLitType type);
  /**
   * "#Learned literals (<type>) = <size>" and an end of line, or the empty
   * string when the type has no literals.
   */
  std::string toStringFor(modes::LearnedLitType type) const;
  /** The lines of the types "preprocess_solved" to "internal", in order. */
  std::string toString() const;

 private:
  LiteralSet d_preprocessSolved;
  LiteralSet d_preprocess;
  LiteralSet d_input;
  LiteralSet d_solvable;
  LiteralSet d_constantProp;
  /** "internal" and every later type, "unknown" included. */
  LiteralSet d_internal;
};

}  // namespace quzo::internal::prop

#endif
