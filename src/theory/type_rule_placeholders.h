/*
 * Placeholders for the type rules of theories whose rules are not built yet.
 * Each raises TypeCheckingExceptionPrivate naming the kind when a type must
 * be computed (see PlaceholderTypeRule). A theory that builds its rules
 * removes its names from this list and provides the classes in its own
 * header, which theory/type_rules.cpp then includes.
 */
#ifndef QUZO__THEORY__TYPE_RULE_PLACEHOLDERS_H
#define QUZO__THEORY__TYPE_RULE_PLACEHOLDERS_H

#include "expr/type_rules.h"

namespace quzo::internal::theory
{

class ArrayEqRangeTypeRule : public PlaceholderTypeRule
{
};
class ArrayLambdaTypeRule : public PlaceholderTypeRule
{
};
class ArraySelectTypeRule : public PlaceholderTypeRule
{
};
class BagBinaryOperatorTypeRule : public PlaceholderTypeRule
{
};
class BagCardTypeRule : public PlaceholderTypeRule
{
};
class BagChooseTypeRule : public PlaceholderTypeRule
{
};
class BagCountTypeRule : public PlaceholderTypeRule
{
};
class BagFilterTypeRule : public PlaceholderTypeRule
{
};
class BagFoldTypeRule : public PlaceholderTypeRule
{
};
class BagMakeTypeRule : public PlaceholderTypeRule
{
};
class BagMapTypeRule : public PlaceholderTypeRule
{
};
class BagMemberTypeRule : public PlaceholderTypeRule
{
};
class BagPartitionTypeRule : public PlaceholderTypeRule
{
};
class BagSetofTypeRule : public PlaceholderTypeRule
{
};
class BagSubbagTypeRule : public PlaceholderTypeRule
{
};
class CodatatypeBoundVariableTypeRule : public PlaceholderTypeRule
{
};
class DatatypeUpdaterTypeRule : public PlaceholderTypeRule
{
};
class DtBoundTypeRule : public PlaceholderTypeRule
{
};
class DtSizeTypeRule : public PlaceholderTypeRule
{
};
class DtSygusEvalTypeRule : public PlaceholderTypeRule
{
};
class FiniteFieldFixedFieldTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointComponentBitTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointComponentExponentTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointComponentSignificandTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointFPTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointOperationTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointPartialOperationTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointRoundingOperationTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointTestTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToFPFloatingPointTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToFPIEEEBitVectorTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToFPRealTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToFPSignedBitVectorTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToFPUnsignedBitVectorTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToRealTotalTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToRealTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToSBVTotalTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToSBVTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToUBVTotalTypeRule : public PlaceholderTypeRule
{
};
class FloatingPointToUBVTypeRule : public PlaceholderTypeRule
{
};
class MatchBindCaseTypeRule : public PlaceholderTypeRule
{
};
class MatchCaseTypeRule : public PlaceholderTypeRule
{
};
class MatchTypeRule : public PlaceholderTypeRule
{
};
class NullableLiftTypeRule : public PlaceholderTypeRule
{
};
class RegExpRangeTypeRule : public PlaceholderTypeRule
{
};
class RelationAggregateTypeRule : public PlaceholderTypeRule
{
};
class RelationBinaryOperatorTypeRule : public PlaceholderTypeRule
{
};
class RelationGroupTypeRule : public PlaceholderTypeRule
{
};
class RelationIdenTypeRule : public PlaceholderTypeRule
{
};
class RelationJoinImageTypeRule : public PlaceholderTypeRule
{
};
class RelationProjectTypeRule : public PlaceholderTypeRule
{
};
class RelationTClosureTypeRule : public PlaceholderTypeRule
{
};
class RelationTableJoinTypeRule : public PlaceholderTypeRule
{
};
class RelationTransposeTypeRule : public PlaceholderTypeRule
{
};
class RoundingModeBitBlastTypeRule : public PlaceholderTypeRule
{
};
class SepLabelTypeRule : public PlaceholderTypeRule
{
};
class SepPtoTypeRule : public PlaceholderTypeRule
{
};
class SepStarTypeRule : public PlaceholderTypeRule
{
};
class SepWandTypeRule : public PlaceholderTypeRule
{
};
class SeqEmptyOfTypeTypeRule : public PlaceholderTypeRule
{
};
class SeqNthTypeRule : public PlaceholderTypeRule
{
};
class SeqUnitTypeRule : public PlaceholderTypeRule
{
};
class SetAllSomeTypeRule : public PlaceholderTypeRule
{
};
class SetBinaryOperatorTypeRule : public PlaceholderTypeRule
{
};
class SetCardTypeRule : public PlaceholderTypeRule
{
};
class SetChooseTypeRule : public PlaceholderTypeRule
{
};
class SetComplementTypeRule : public PlaceholderTypeRule
{
};
class SetComprehensionTypeRule : public PlaceholderTypeRule
{
};
class SetEmptyOfTypeTypeRule : public PlaceholderTypeRule
{
};
class SetFilterTypeRule : public PlaceholderTypeRule
{
};
class SetFoldTypeRule : public PlaceholderTypeRule
{
};
class SetInsertTypeRule : public PlaceholderTypeRule
{
};
class SetIsPredicateTypeRule : public PlaceholderTypeRule
{
};
class SetMapTypeRule : public PlaceholderTypeRule
{
};
class SetMemberTypeRule : public PlaceholderTypeRule
{
};
class SetSingletonTypeRule : public PlaceholderTypeRule
{
};
class SetSubsetTypeRule : public PlaceholderTypeRule
{
};
class StringCharAtTypeRule : public PlaceholderTypeRule
{
};
class StringConcatTypeRule : public PlaceholderTypeRule
{
};
class StringContainsTypeRule : public PlaceholderTypeRule
{
};
class StringIndexOfTypeRule : public PlaceholderTypeRule
{
};
class StringLengthTypeRule : public PlaceholderTypeRule
{
};
class StringPrefixSuffixTypeRule : public PlaceholderTypeRule
{
};
class StringReplaceTypeRule : public PlaceholderTypeRule
{
};
class StringRevTypeRule : public PlaceholderTypeRule
{
};
class StringSubstrTypeRule : public PlaceholderTypeRule
{
};
class StringToRegExpTypeRule : public PlaceholderTypeRule
{
};
class StringUpdateTypeRule : public PlaceholderTypeRule
{
};
class TableAggregateTypeRule : public PlaceholderTypeRule
{
};
class TableGroupTypeRule : public PlaceholderTypeRule
{
};
class TableJoinTypeRule : public PlaceholderTypeRule
{
};
class TableProductTypeRule : public PlaceholderTypeRule
{
};
class TableProjectTypeRule : public PlaceholderTypeRule
{
};
class TupleProjectTypeRule : public PlaceholderTypeRule
{
};

}  // namespace quzo::internal::theory

#endif
