/* Ground terms, ground values, cardinalities and well-foundedness of types. */
#include "expr/type_properties.h"

#include <sstream>

#include "expr/array_store_all.h"
#include "expr/dtype.h"
#include "expr/emptybag.h"
#include "expr/emptyset.h"
#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "expr/skolem_manager.h"
#include "expr/sort_to_term.h"
#include "support/check.h"
#include "support/exception.h"
#include "util/bitvector.h"
#include "util/finite_field_value.h"
#include "util/floatingpoint.h"
#include "util/rational.h"
#include "util/roundingmode.h"
#include "util/string.h"

namespace quzo::internal::kind
{

namespace
{

/** The skolem standing for a ground term of the sort (built-in theory). */
Node sortGroundTerm(const TypeNode& tn)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node k = nm->mkConst(SortToTerm(tn));
  return nm->getSkolemManager()->mkSkolem(SkolemId::GROUND_TERM, {k});
}

}  // namespace

Node mkGroundTerm(TypeConstant tc)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  switch (tc)
  {
    case BOOLEAN_TYPE:
      return nm->mkConst(false);
    case REAL_TYPE:
      return nm->mkConstReal(Rational(0));
    case INTEGER_TYPE:
      return nm->mkConstInt(Rational(0));
    case ROUNDINGMODE_TYPE:
      return nm->mkConst(RoundingMode::ROUND_NEAREST_TIES_TO_EVEN);
    case STRING_TYPE:
      return nm->mkConst(String(""));
    case REGEXP_TYPE:
      return nm->mkNode(kind::REGEXP_NONE);
    case BUILTIN_OPERATOR_TYPE:
    case SEXPR_TYPE:
    case BOUND_VAR_LIST_TYPE:
    case INST_PATTERN_TYPE:
    case INST_PATTERN_LIST_TYPE:
    case LAST_TYPE:
      break;
  }
  /* A type without ground term: a caller's request, so an exception rather
   * than the end of the process. */
  std::stringstream ss;
  ss << "No ground term known for type constant: " << kind::toString(tc);
  throw Exception(ss.str());
}

Node mkGroundTerm(TypeNode tn)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  switch (tn.getKind())
  {
    case kind::TYPE_CONSTANT:
      return mkGroundTerm(tn.getConst<TypeConstant>());
    case kind::SORT_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
      return sortGroundTerm(tn);
    case kind::FUNCTION_TYPE:
    {
      Node bvl = NodeManager::getFunctionTypeBoundVarList(tn);
      Node body = nm->mkGroundTerm(tn.getRangeType());
      return NodeManager::mkNode(kind::LAMBDA, bvl, body);
    }
    case kind::ARRAY_TYPE:
    {
      Node g = nm->mkGroundTerm(tn.getArrayConstituentType());
      if (g.isConst()) return nm->mkConst(ArrayStoreAll(tn, g));
      return sortGroundTerm(tn);
    }
    case kind::BITVECTOR_TYPE:
    case kind::FINITE_FIELD_TYPE:
    case kind::FLOATINGPOINT_TYPE:
      return mkGroundValue(tn);
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
      return tn.getDType().mkGroundTerm(tn);
    case kind::SET_TYPE:
      return nm->mkConst(EmptySet(tn));
    case kind::BAG_TYPE:
      return nm->mkConst(EmptyBag(tn));
    case kind::SEQUENCE_TYPE:
      return tn.getNodeManager()->mkConst(
          Sequence(tn.getSequenceElementType(), {}));
    default:
      break;
  }
  std::stringstream ss;
  ss << "A theory kinds file did not provide a ground term "
     << "or ground term computer for type:\n";
  tn.toStream(ss);
  ss << "\nof kind " << tn.getKind();
  throw Exception(ss.str());
}

Node mkGroundValue(TypeNode tn)
{
  NodeManager* nm = tn.getNodeManager();
  /* The first values of the enumerators of the types that the node kernel
   * knows; the enumerators themselves come with the theories. */
  switch (tn.getKind())
  {
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
      return tn.getDType().mkGroundValue(tn);
    case kind::BITVECTOR_TYPE:
      return nm->mkConst(BitVector(tn.getBitVectorSize()));
    case kind::FINITE_FIELD_TYPE:
      return nm->mkConst(FiniteFieldValue(Integer(0), tn.getFfSize()));
    case kind::FLOATINGPOINT_TYPE:
      return nm->mkConst(FloatingPoint::makeZero(
          FloatingPointSize(tn.getFloatingPointExponentSize(),
                            tn.getFloatingPointSignificandSize()),
          false));
    default:
      break;
  }
  std::stringstream ss;
  ss << "the enumerator of values of the type ";
  tn.toStream(ss);
  ss << " is not available yet";
  throw Exception(ss.str());
}

Cardinality getCardinality(TypeConstant tc)
{
  switch (tc)
  {
    case BOOLEAN_TYPE:
      return Cardinality(2);
    case ROUNDINGMODE_TYPE:
      return Cardinality(5);
    case REAL_TYPE:
      return Cardinality::BETH_ONE;
    case BUILTIN_OPERATOR_TYPE:
    case SEXPR_TYPE:
    case INTEGER_TYPE:
    case STRING_TYPE:
    case REGEXP_TYPE:
    case BOUND_VAR_LIST_TYPE:
    case INST_PATTERN_TYPE:
    case INST_PATTERN_LIST_TYPE:
      return Cardinality::BETH_ZERO;
    case LAST_TYPE:
      break;
  }
  /* Only the node manager makes type constants: a broken invariant. */
  InternalError() << "No cardinality known for type constant " << tc;
  return Cardinality::mkUnknown();
}

Cardinality getCardinality(TypeNode tn)
{
  switch (tn.getKind())
  {
    case kind::TYPE_CONSTANT:
      return getCardinality(tn.getConst<TypeConstant>());
    case kind::SORT_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
    case kind::ABSTRACT_TYPE:
      return Cardinality::BETH_ZERO;
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
      return tn.getDType().getCardinality(tn);
    default:
      break;
  }
  Kind k = tn.getKind();
  if (k >= 0 && k < kind::LAST_KIND &&
      expr::s_typeProperties[k].d_cardinality != nullptr)
  {
    return expr::s_typeProperties[k].d_cardinality(tn);
  }
  std::stringstream ss;
  ss << "A theory kinds file did not provide a cardinality "
     << "or cardinality computer for type:\n";
  tn.toStream(ss);
  ss << "\nof kind " << kind::kindToString(k);
  throw Exception(ss.str());
}

bool isWellFounded(TypeConstant tc)
{
  switch (tc)
  {
    case BOOLEAN_TYPE:
    case REAL_TYPE:
    case INTEGER_TYPE:
    case ROUNDINGMODE_TYPE:
    case STRING_TYPE:
    case REGEXP_TYPE:
      return true;
    case BUILTIN_OPERATOR_TYPE:
    case SEXPR_TYPE:
    case BOUND_VAR_LIST_TYPE:
    case INST_PATTERN_TYPE:
    case INST_PATTERN_LIST_TYPE:
      return false;
    case LAST_TYPE:
      break;
  }
  InternalError() << "No well-foundedness status known for type constant: "
                  << tc;
  return false;
}

bool isWellFounded(TypeNode tn)
{
  switch (tn.getKind())
  {
    case kind::TYPE_CONSTANT:
      return isWellFounded(tn.getConst<TypeConstant>());
    case kind::SORT_TYPE:
    case kind::INSTANTIATED_SORT_TYPE:
    case kind::BITVECTOR_TYPE:
    case kind::FLOATINGPOINT_TYPE:
    case kind::FINITE_FIELD_TYPE:
      return true;
    case kind::DATATYPE_TYPE:
    case kind::PARAMETRIC_DATATYPE:
    case kind::TUPLE_TYPE:
    case kind::NULLABLE_TYPE:
      return tn.getDType().isWellFounded();
    default:
      break;
  }
  Kind k = tn.getKind();
  if (k >= 0 && k < kind::LAST_KIND &&
      expr::s_typeProperties[k].d_isWellFounded != nullptr)
  {
    return expr::s_typeProperties[k].d_isWellFounded(tn);
  }
  std::stringstream ss;
  ss << "A theory kinds file did not provide a well-foundedness "
     << "or well-foundedness computer for type:\n";
  tn.toStream(ss);
  ss << "\nof kind " << kind::kindToString(k);
  throw Exception(ss.str());
}

}  // namespace quzo::internal::kind
