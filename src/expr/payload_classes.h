/*
 * Every constant payload class, for the code that dispatches on them by kind
 * (the payload operations, the constant makers of the node manager). Kept
 * out of the widely included headers.
 */
#ifndef QUZO__EXPR__PAYLOAD_CLASSES_H
#define QUZO__EXPR__PAYLOAD_CLASSES_H

#include "expr/abstract_type.h"
#include "expr/array_store_all.h"
#include "expr/ascription_type.h"
#include "expr/cardinality_constraint.h"
#include "expr/codatatype_bound_variable.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/function_array_const.h"
#include "expr/generic_op.h"
#include "expr/kind.h"
#include "expr/node_value.h"
#include "expr/project_op.h"
#include "expr/sequence.h"
#include "expr/sort_to_term.h"
#include "expr/uninterpreted_sort_value.h"
#include "util/bitvector.h"
#include "util/divisible.h"
#include "util/finite_field_value.h"
#include "util/floatingpoint.h"
#include "util/floatingpoint_size.h"
#include "util/iand.h"
#include "util/indexed_root_predicate.h"
#include "util/rational.h"
#include "util/real_algebraic_number.h"
#include "util/regexp.h"
#include "util/roundingmode.h"
#include "util/string.h"

#endif
