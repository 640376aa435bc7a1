/*
 * The per-kind table of the theory computations of type cardinality and
 * well-foundedness, read by the node kernel's type queries.
 */
#include <array>

#include "expr/type_properties.h"
#include "theory/arrays/array_type_properties.h"
#include "theory/bags/bag_type_properties.h"
#include "theory/bv/bitvector_type_properties.h"
#include "theory/datatypes/constructor_type_properties.h"
#include "theory/ff/finite_field_type_properties.h"
#include "theory/fp/floatingpoint_type_properties.h"
#include "theory/sets/set_type_properties.h"
#include "theory/strings/sequence_type_properties.h"
#include "theory/uf/function_type_properties.h"

namespace quzo::internal::expr
{

namespace
{

using namespace ::quzo::internal::theory;

constexpr std::array<TypePropertiesEntry, kind::LAST_KIND> makeTable()
{
  std::array<TypePropertiesEntry, kind::LAST_KIND> t{};
  using uf::FunctionTypeProperties;
  t[kind::FUNCTION_TYPE] = {&FunctionTypeProperties::computeCardinality,
                            &FunctionTypeProperties::isWellFounded};
  /* Operator types have a cardinality but are never asked to be built. */
  t[kind::SELECTOR_TYPE] = {&FunctionTypeProperties::computeCardinality,
                            nullptr};
  t[kind::TESTER_TYPE] = {&FunctionTypeProperties::computeCardinality, nullptr};
  t[kind::UPDATER_TYPE] = {&FunctionTypeProperties::computeCardinality,
                           nullptr};
  t[kind::CONSTRUCTOR_TYPE] = {&datatypes::constructorTypeCardinality, nullptr};
  t[kind::BITVECTOR_TYPE] = {&bv::bitVectorTypeCardinality, nullptr};
  t[kind::FLOATINGPOINT_TYPE] = {&fp::floatingPointTypeCardinality, nullptr};
  t[kind::FINITE_FIELD_TYPE] = {&ff::finiteFieldTypeCardinality, nullptr};
  t[kind::ARRAY_TYPE] = {&arrays::ArrayTypeProperties::computeCardinality,
                         &arrays::ArrayTypeProperties::isWellFounded};
  t[kind::SET_TYPE] = {&sets::SetTypeProperties::computeCardinality,
                       &sets::SetTypeProperties::isWellFounded};
  t[kind::BAG_TYPE] = {&bags::BagTypeProperties::computeCardinality,
                       &bags::BagTypeProperties::isWellFounded};
  t[kind::SEQUENCE_TYPE] = {
      &strings::SequenceTypeProperties::computeCardinality,
      &strings::SequenceTypeProperties::isWellFounded};
  return t;
}

constexpr std::array<TypePropertiesEntry, kind::LAST_KIND> s_table =
    makeTable();

}  // namespace

/* Entry 0 is the null kind, which has no properties. */
const TypePropertiesEntry s_typeProperties[kind::LAST_KIND] = {
    s_table[0],
#define QUZO_KIND(NAME, THEORY, MK, MIN, MAX, APPLIES, PAYLOAD, SMT, ...) \
  s_table[kind::NAME],
#include "expr/kinds.def"
};

}  // namespace quzo::internal::expr
