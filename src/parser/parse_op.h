/*
 * ParseOp: what the term parser has learned about the head of an open
 * application, handed with the argument terms to Smt2State::applyParseOp.
 */
#ifndef QUZO__PARSER__PARSE_OP_H
#define QUZO__PARSER__PARSE_OP_H

#include <cstdint>
#include <string>
#include <vector>

#include "interface/quzo_term.h"

namespace quzo::parser
{

struct ParseOp
{
  explicit ParseOp(Kind k = Kind::NULL_TERM) : d_kind(k) {}

  /**
   * NULL_TERM: the name or the expression tells what to apply.
   * UNDEFINED_KIND: an indexed operator with numeral indices, resolved when
   * applied. INTERNAL_KIND: the constant-array head of (as const S) (the
   * expression is a placeholder constant of S), and the mark of an open
   * match while its cases are read. APPLY_TESTER, APPLY_UPDATER,
   * NULLABLE_LIFT: (_ is c), (_ update s), (_ nullable.lift f), the name
   * being c, s, f. Any other kind: that kind.
   */
  Kind d_kind;
  /** The head symbol; empty when the expression is the head. */
  std::string d_name;
  /** A term that stands for the head, or the null term. */
  Term d_expr;
  /** The numerals of an indexed head (_ name i1 ... ik). */
  std::vector<uint32_t> d_indices;
};

}  // namespace quzo::parser

#endif
