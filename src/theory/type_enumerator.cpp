/* The factory of type enumerators and the placeholder enumerators. */
#include "theory/type_enumerator.h"

#include <sstream>

#include "support/check.h"
#include "theory/arith/type_enumerator.h"
#include "theory/booleans/boolean_enumerator.h"
#include "theory/builtin/uninterpreted_sort_enumerator.h"

namespace quzo::internal::theory
{

namespace
{

std::string noMoreValuesMessage(const TypeNode& type)
{
  std::stringstream ss;
  ss << "No more values for type `" << type << "'";
  return ss.str();
}

/** The enumerator classes, from the table. */
enum class EnumeratorClass
{
#define QUZO_TYPE_ENUMERATOR_BUILT(NAME) NAME,
#define QUZO_TYPE_ENUMERATOR_PLACEHOLDER(NAME) NAME,
#include "theory/type_enumerator.def"
#undef QUZO_TYPE_ENUMERATOR_BUILT
#undef QUZO_TYPE_ENUMERATOR_PLACEHOLDER
  COUNT
};

/** The enumerator of class c for type. */
TypeEnumeratorInterface* make(EnumeratorClass c, const TypeNode& type,
                              TypeEnumeratorProperties* tep)
{
  switch (c)
  {
    case EnumeratorClass::UninterpretedSortEnumerator:
      return new builtin::UninterpretedSortEnumerator(type, tep);
    case EnumeratorClass::BooleanEnumerator:
      return new booleans::BooleanEnumerator(type);
    case EnumeratorClass::RationalEnumerator:
      return new arith::RationalEnumerator(type);
    case EnumeratorClass::IntegerEnumerator:
      return new arith::IntegerEnumerator(type);
#define QUZO_TYPE_ENUMERATOR_BUILT(NAME)
#define QUZO_TYPE_ENUMERATOR_PLACEHOLDER(NAME) \
  case EnumeratorClass::NAME:                  \
    return new PlaceholderTypeEnumerator(type, #NAME);
#include "theory/type_enumerator.def"
#undef QUZO_TYPE_ENUMERATOR_BUILT
#undef QUZO_TYPE_ENUMERATOR_PLACEHOLDER
    case EnumeratorClass::COUNT:
      break;
  }
  Unreachable();
}

}  // namespace

NoMoreValuesException::NoMoreValuesException(const TypeNode& type)
    : Exception(noMoreValuesMessage(type))
{
}

void PlaceholderTypeEnumerator::unavailable() const
{
  std::stringstream ss;
  ss << "the enumerator of the values of type `" << getType() << "' ("
     << d_className << ") is not supported yet";
  throw Exception(ss.str());
}

Node PlaceholderTypeEnumerator::operator*()
{
  unavailable();
}

TypeEnumeratorInterface& PlaceholderTypeEnumerator::operator++()
{
  unavailable();
}

TypeEnumeratorInterface* TypeEnumerator::mkTypeEnumerator(
    const TypeNode& type, TypeEnumeratorProperties* tep)
{
  using C = EnumeratorClass;
  switch (type.getKind())
  {
    case kind::SORT_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
      return make(C::UninterpretedSortEnumerator, type, tep);
    case kind::TYPE_CONSTANT:
      switch (type.getConst<TypeConstant>())
      {
        case BOOLEAN_TYPE:
          return make(C::BooleanEnumerator, type, tep);
        case REAL_TYPE:
          return make(C::RationalEnumerator, type, tep);
        case INTEGER_TYPE:
          return make(C::IntegerEnumerator, type, tep);
        case ROUNDINGMODE_TYPE:
          return make(C::RoundingModeEnumerator, type, tep);
        case STRING_TYPE:
          return make(C::StringEnumerator, type, tep);
        case REGEXP_TYPE:
          return make(C::RegExpEnumerator, type, tep);
        case BUILTIN_OPERATOR_TYPE:
        case SEXPR_TYPE:
        case BOUND_VAR_LIST_TYPE:
        case INST_PATTERN_TYPE:
        case INST_PATTERN_LIST_TYPE:
        case LAST_TYPE:
          break;
      }
      break;
    case kind::FUNCTION_TYPE:
      return make(C::FunctionEnumerator, type, tep);
    case kind::BITVECTOR_TYPE:
      return make(C::BitVectorEnumerator, type, tep);
    case kind::FINITE_FIELD_TYPE:
      return make(C::FiniteFieldEnumerator, type, tep);
    case kind::FLOATINGPOINT_TYPE:
      return make(C::FloatingPointEnumerator, type, tep);
    case kind::ARRAY_TYPE:
      return make(C::ArrayEnumerator, type, tep);
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
      return make(C::DatatypesEnumerator, type, tep);
    case kind::SET_TYPE:
      return make(C::SetEnumerator, type, tep);
    case kind::BAG_TYPE:
      return make(C::BagEnumerator, type, tep);
    case kind::SEQUENCE_TYPE:
      return make(C::SequenceEnumerator, type, tep);
    default:
      break;
  }
  std::stringstream ss;
  ss << "No type enumerator for type `" << type << "'";
  throw Exception(ss.str());
}

}  // namespace quzo::internal::theory
