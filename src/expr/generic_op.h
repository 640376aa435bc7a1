/*
 * GenericOp: the payload of the operator of an indexed application whose
 * indices are terms (APPLY_INDEXED_SYMBOLIC): the kind of the indexed
 * operator. The static operations convert between the concrete operators of
 * the indexed kinds and lists of index terms, and turn a symbolic application
 * into the concrete one; they belong to the built-in theory and are defined
 * in theory/builtin/generic_op.cpp.
 */
#ifndef QUZO__EXPR__GENERIC_OP_H
#define QUZO__EXPR__GENERIC_OP_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"

namespace quzo::internal
{

class GenericOp
{
 public:
  explicit GenericOp(Kind k) : d_kind(k) {}
  Kind getKind() const { return d_kind; }
  bool operator==(const GenericOp& op) const { return d_kind == op.d_kind; }
  bool operator!=(const GenericOp& op) const { return d_kind != op.d_kind; }

  /* theory/builtin/generic_op.cpp */
  /** True for the 30 application kinds whose operators carry indices. */
  static bool takesIndices(Kind k);
  /** True for the indexed kinds whose indices are numerals (all but
   * APPLY_TESTER and APPLY_UPDATER). */
  static bool takesNumeralIndices(Kind k);
  /**
   * The index terms of the concrete operator op of an application of kind
   * k, in the order of the kind's indices: integer constants for the
   * numeral kinds, the constructor or selector term for APPLY_TESTER and
   * APPLY_UPDATER. A kind outside the table is an internal error.
   */
  static std::vector<Node> getIndicesForOperator(Kind k, Node op);
  /**
   * The concrete operator of kind k for the index terms, or the null node
   * when they do not read as indices (numeral indices must evaluate to
   * integers from 0 to 4294967295) or are too few. A kind outside the table
   * is an internal error.
   */
  static Node getOperatorForIndices(NodeManager* nm, Kind k,
                                    const std::vector<Node>& indices);
  /**
   * The concrete application that app, an APPLY_INDEXED_SYMBOLIC node,
   * stands for: its first children are the index terms and its last ones
   * (as many as the kind's minimum arity) the arguments. app itself when
   * the indices give no operator, the kind takes no indices or the concrete
   * application is ill-typed.
   */
  static Node toConcreteApplication(const Node& app);
  /**
   * Reads every index term as an unsigned 32-bit number into out,
   * evaluating terms that are not integer constants; false when one does
   * not read.
   */
  static bool readNumeralIndices(const std::vector<Node>& indices,
                                 std::vector<uint32_t>& out);

 private:
  Kind d_kind;
};

struct GenericOpHashFunction
{
  size_t operator()(const GenericOp& op) const
  {
    return static_cast<size_t>(op.getKind());
  }
};

/** "(GenericOp ", the kind, ")". */
std::ostream& operator<<(std::ostream& out, const GenericOp& op);

}  // namespace quzo::internal

#endif
