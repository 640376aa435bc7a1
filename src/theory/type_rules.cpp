/*
 * The type-checker dispatch table: for every kind, its rule's entry points,
 * generated from the kind table. Kinds outside the typed range (NULL_KIND)
 * use NoTypeRule.
 */
#include <type_traits>

#include "expr/node_manager.h"
#include "expr/type_checker.h"
#include "expr/type_rules.h"
#include "theory/arith/theory_arith_type_rules.h"
#include "theory/arrays/theory_arrays_type_rules.h"
#include "theory/bags/theory_bags_type_rules.h"
#include "theory/booleans/theory_bool_type_rules.h"
#include "theory/builtin/theory_builtin_type_rules.h"
#include "theory/bv/theory_bv_type_rules.h"
#include "theory/datatypes/theory_datatypes_type_rules.h"
#include "theory/ff/theory_ff_type_rules.h"
#include "theory/fp/theory_fp_type_rules.h"
#include "theory/quantifiers/theory_quantifiers_type_rules.h"
#include "theory/sep/theory_sep_type_rules.h"
#include "theory/sets/theory_sets_type_rules.h"
#include "theory/strings/theory_strings_type_rules.h"
#include "theory/type_rule_placeholders.h"
#include "theory/uf/theory_uf_type_rules.h"

namespace quzo::internal::expr
{

namespace
{

using namespace ::quzo::internal::theory;
using namespace ::quzo::internal::theory::arith;
using namespace ::quzo::internal::theory::arrays;
using namespace ::quzo::internal::theory::bags;
using namespace ::quzo::internal::theory::booleans;
using namespace ::quzo::internal::theory::builtin;
using namespace ::quzo::internal::theory::bv;
using namespace ::quzo::internal::theory::datatypes;
using namespace ::quzo::internal::theory::ff;
using namespace ::quzo::internal::theory::fp;
using namespace ::quzo::internal::theory::quantifiers;
using namespace ::quzo::internal::theory::sep;
using namespace ::quzo::internal::theory::sets;
using namespace ::quzo::internal::theory::strings;
using namespace ::quzo::internal::theory::uf;

template <class Rule>
constexpr TypeRuleEntry entryOf()
{
  bool (*isConst)(NodeManager*, TNode) = nullptr;
  if constexpr (requires(NodeManager * nm, TNode n) {
                  Rule::computeIsConst(nm, n);
                })
  {
    isConst = &Rule::computeIsConst;
  }
  return TypeRuleEntry{&Rule::preComputeType, &Rule::computeType, isConst};
}

}  // namespace

const TypeRuleEntry s_typeRules[kind::LAST_KIND] = {
    entryOf<NoTypeRule>(),
#define QUZO_KIND(NAME, THEORY, MK, MIN, MAX, APPLIES, PAYLOAD, SMT, ...) \
  entryOf<__VA_ARGS__>(),
#include "expr/kinds.def"
};

}  // namespace quzo::internal::expr
