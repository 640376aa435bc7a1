/*
 * Type rules of the quantifier kinds: quantified formulas, bound variable
 * lists, instantiation patterns and the other annotations, annotation lists
 * and the oracle formula generator.
 */
#ifndef QUZO__THEORY__QUANTIFIERS__THEORY_QUANTIFIERS_TYPE_RULES_H
#define QUZO__THEORY__QUANTIFIERS__THEORY_QUANTIFIERS_TYPE_RULES_H

#include <iosfwd>

#include "expr/node.h"
#include "expr/type_node.h"
#include "theory/type_rule_decl.h"

namespace quzo::internal
{
class NodeManager;
namespace theory::quantifiers
{

/** FORALL, EXISTS. */
QUZO_DECLARE_TYPE_RULE(QuantifiedFormulaTypeRule)
/** BOUND_VAR_LIST. */
QUZO_DECLARE_TYPE_RULE(BoundVarListTypeRule)
/** INST_PATTERN. */
QUZO_DECLARE_TYPE_RULE(InstPatternTypeRule)
/** INST_NO_PATTERN, INST_ATTRIBUTE, INST_POOL, INST_ADD_TO_POOL,
 * SKOLEM_ADD_TO_POOL. */
QUZO_DECLARE_TYPE_RULE(InstAnnotationTypeRule)
/** INST_PATTERN_LIST. */
QUZO_DECLARE_TYPE_RULE(InstPatternListTypeRule)
/** ORACLE_FORMULA_GEN. */
QUZO_DECLARE_TYPE_RULE(OracleFormulaGenTypeRule)

}  // namespace theory::quantifiers
}  // namespace quzo::internal

#endif
