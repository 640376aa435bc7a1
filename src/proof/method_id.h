/*
 * MethodId: how a macro proof step computed its conclusion. Steps such as
 * MACRO_SR_PRED_INTRO state that substitutions taken from explanations were
 * applied to a term and the result rewritten; the methods of substitution,
 * application and rewriting travel as integer constants among the step's
 * arguments, after its leading terms and with trailing defaults left out.
 *
 *   substitution method:  SB_DEFAULT (x = t gives x by t; AND of equalities
 *                         one per conjunct), SB_LITERAL (NOT a gives a by
 *                         false, l gives l by true), SB_FORMULA (f by true)
 *   application method:   SBA_SEQUENTIAL (last collected first, each on the
 *                         result of the one before), SBA_SIMUL (at once),
 *                         SBA_FIXPOINT (through a substitution map)
 *   rewrite method:       RW_REWRITE (the rewriter), RW_EXT_REWRITE and
 *                         RW_EXT_REWRITE_AGG (the extended rewriter, both
 *                         aggressive), RW_REWRITE_EQ_EXT, RW_EVALUATE,
 *                         RW_IDENTITY; RW_REWRITE_THEORY_PRE/POST only tag
 *                         TRUST_THEORY_REWRITE steps made by theory rewriters.
 */
#ifndef QUZO__PROOF__METHOD_ID_H
#define QUZO__PROOF__METHOD_ID_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

class NodeManager;

enum class MethodId : uint32_t
{
#define QUZO_METHOD_ID(id) id,
#include "proof/method_id.def"
#undef QUZO_METHOD_ID
};

/** The name of the method ("RW_REWRITE"); "MethodId::Unknown" outside. */
const char* toString(MethodId id);
std::ostream& operator<<(std::ostream& out, MethodId id);

/** The integer constant whose value is the method's number. */
Node mkMethodId(NodeManager* nm, MethodId id);

/**
 * Reads a method back from an integer constant in the range of unsigned
 * 32-bit values, without a test against the enumeration. False, with id
 * untouched, for any other term.
 */
bool getMethodId(TNode n, MethodId& id);

/**
 * Reads the substitution, application and rewrite methods of a step from
 * args at positions index, index + 1 and index + 2, as far as they exist;
 * absent ones keep their defaults (SB_DEFAULT, SBA_SEQUENTIAL, RW_REWRITE).
 * False when a present one does not read back (those read before it keep
 * their values). Elements after index + 2 are ignored.
 */
bool getMethodIds(const std::vector<Node>& args, MethodId& ids, MethodId& ida,
                  MethodId& idr, size_t index);

/**
 * Appends the terms of the three methods to args, leaving out trailing ones
 * that equal their defaults.
 */
void addMethodIds(NodeManager* nm, std::vector<Node>& args, MethodId ids,
                  MethodId ida, MethodId idr);

}  // namespace quzo::internal

#endif
