/*
 * The builtin term that a sygus operator denotes when applied to argument
 * terms: the reading of a sygus datatype constructor as a production of a
 * grammar. The grammars, their printing and the synthesis engine share it.
 */
#ifndef QUZO__EXPR__SYGUS_OPERATOR_H
#define QUZO__EXPR__SYGUS_OPERATOR_H

#include <vector>

#include "expr/node.h"

namespace quzo::internal::expr
{

/**
 * The operator itself when there are no arguments; the term of the kind of
 * a BUILTIN operator over the arguments; the body of a LAMBDA with the
 * arguments in place of its variables (with doBetaReduction); otherwise
 * the application of the operator to the arguments.
 */
Node applySygusOperator(const Node& op, const std::vector<Node>& args,
                        bool doBetaReduction = true);

}  // namespace quzo::internal::expr

#endif
