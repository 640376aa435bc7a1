/*
 * The public kinds and sort kinds: their tables, names and hashes, and the
 * conversion of rounding modes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/kind.h"
#include "interface/kind_tables.h"
#include "interface/check.h"
#include "interface_test.h"

namespace quzo::test
{
namespace
{

namespace ikind = internal::kind;
using internal::toInterfaceKind;
using internal::toInterfaceSortKind;
using internal::toInternalKind;
using internal::toInternalSortKind;

using internal::streamed;

bool isSharedSequenceKind(Kind k)
{
  return k >= Kind::SEQ_CONCAT && k <= Kind::SEQ_SUFFIX;
}

/* Every public kind converts to an internal kind and back, except the kinds
 * that share an internal kind with another public kind and the two that
 * the interface accepts but never reports. */
TEST(KindTableTest, EveryPublicKindRoundTrips)
{
  int checked = 0;
  for (int32_t v = -2; v <= 288; ++v)
  {
    Kind k = static_cast<Kind>(v);
    internal::Kind ik = toInternalKind(k);
    Kind back = toInterfaceKind(ik);
    if (k == Kind::INTERNAL_KIND)
    {
      EXPECT_EQ(ik, ikind::UNDEFINED_KIND);
      EXPECT_EQ(back, Kind::UNDEFINED_KIND);
    }
    else if (isSharedSequenceKind(k))
    {
      EXPECT_EQ(ik, toInternalKind(back)) << std::to_string(k);
      EXPECT_EQ(std::to_string(back).substr(0, 7), "STRING_");
    }
    else if (k == Kind::BITVECTOR_NEGO || k == Kind::EQ_RANGE)
    {
      EXPECT_EQ(back, Kind::INTERNAL_KIND) << std::to_string(k);
    }
    else
    {
      EXPECT_EQ(back, k) << std::to_string(k);
    }
    EXPECT_EQ(kindToString(k), std::to_string(k));
    EXPECT_EQ(streamed(k), std::to_string(k));
    EXPECT_EQ(std::hash<Kind>()(k), static_cast<size_t>(int64_t{v}));
    ++checked;
  }
  EXPECT_EQ(checked, 291);
}

TEST(KindTableTest, NamesAndFallbacks)
{
  EXPECT_EQ(std::to_string(Kind::EQUAL), "EQUAL");
  EXPECT_EQ(kindToString(Kind::INTERNAL_KIND), "INTERNAL_KIND");
  EXPECT_EQ(kindToString(Kind::UNDEFINED_KIND), "UNDEFINED_KIND");
  EXPECT_EQ(kindToString(Kind::LAST_KIND), "LAST_KIND");
  EXPECT_EQ(kindToString(Kind::NULL_TERM), "NULL_TERM");
  EXPECT_EQ(kindToString(Kind::SEQ_EXTRACT), "SEQ_EXTRACT");
  for (int32_t v : {289, -3, 100000})
  {
    Kind k = static_cast<Kind>(v);
    EXPECT_EQ(kindToString(k), "Kind::UNDEFINED_KIND");
    EXPECT_EQ(std::to_string(k), "UNDEFINED_KIND");
    EXPECT_EQ(streamed(k), "UNDEFINED_KIND");
    EXPECT_EQ(toInternalKind(k), ikind::UNDEFINED_KIND);
  }
  EXPECT_EQ(std::hash<Kind>()(Kind::EQUAL), 2u);
  EXPECT_EQ(std::hash<Kind>()(Kind::UNDEFINED_KIND), ~size_t{0});
  EXPECT_EQ(std::hash<Kind>()(Kind::INTERNAL_KIND), ~size_t{0} - 1);

  SortKind outside = static_cast<SortKind>(21);
  EXPECT_EQ(sortKindToString(outside), "Kind::UNDEFINED_SORT_KIND");
  EXPECT_EQ(std::to_string(outside), "UNDEFINED_SORT_KIND");
  EXPECT_EQ(streamed(outside), "UNDEFINED_SORT_KIND");
  EXPECT_EQ(sortKindToString(SortKind::LAST_SORT_KIND), "LAST_SORT_KIND");
  EXPECT_EQ(std::to_string(SortKind::BOOLEAN_SORT), "BOOLEAN_SORT");
  EXPECT_EQ(std::hash<SortKind>()(SortKind::INTERNAL_SORT_KIND),
            ~size_t{0} - 1);
}

/* The rows where public and internal identifiers differ, both ways. */
TEST(KindTableTest, RenamedAndSharedKinds)
{
  struct Row
  {
    Kind pub;
    internal::Kind internal;
    Kind reported;
  };
  const Row rows[] = {
      {Kind::NULL_TERM, ikind::NULL_KIND, Kind::NULL_TERM},
      {Kind::CONSTANT, ikind::VARIABLE, Kind::CONSTANT},
      {Kind::VARIABLE, ikind::BOUND_VARIABLE, Kind::VARIABLE},
      {Kind::CONST_ARRAY, ikind::STORE_ALL, Kind::CONST_ARRAY},
      {Kind::STRING_FROM_INT, ikind::STRING_ITOS, Kind::STRING_FROM_INT},
      {Kind::STRING_TO_INT, ikind::STRING_STOI, Kind::STRING_TO_INT},
      {Kind::VARIABLE_LIST, ikind::BOUND_VAR_LIST, Kind::VARIABLE_LIST},
      {Kind::SEQ_CONCAT, ikind::STRING_CONCAT, Kind::STRING_CONCAT},
      {Kind::SEQ_EXTRACT, ikind::STRING_SUBSTR, Kind::STRING_SUBSTR},
      {Kind::SEQ_AT, ikind::STRING_CHARAT, Kind::STRING_CHARAT},
      {Kind::LAST_KIND, ikind::LAST_KIND, Kind::LAST_KIND},
      {Kind::UNDEFINED_KIND, ikind::UNDEFINED_KIND, Kind::UNDEFINED_KIND},
  };
  for (const Row& r : rows)
  {
    EXPECT_EQ(toInternalKind(r.pub), r.internal) << std::to_string(r.pub);
    EXPECT_EQ(toInterfaceKind(r.internal), r.reported)
        << std::to_string(r.pub);
  }
  /* Internal kinds without a public counterpart, and the explicit ones. */
  EXPECT_EQ(toInterfaceKind(ikind::NONLINEAR_MULT), Kind::MULT);
  for (internal::Kind k : {ikind::FLOATINGPOINT_TO_UBV_TOTAL,
                           ikind::FLOATINGPOINT_TO_SBV_TOTAL_OP,
                           ikind::FLOATINGPOINT_MIN_TOTAL,
                           ikind::DUMMY_SKOLEM,
                           ikind::INST_CONSTANT,
                           ikind::BITVECTOR_TYPE,
                           ikind::REAL_ALGEBRAIC_NUMBER,
                           ikind::CARDINALITY_CONSTRAINT_OP,
                           ikind::STRING_UNIT})
  {
    EXPECT_EQ(toInterfaceKind(k), Kind::INTERNAL_KIND) << k;
  }
  /* Operator constants report the kind of their applications. */
  EXPECT_EQ(toInterfaceKind(ikind::BITVECTOR_EXTRACT_OP),
            Kind::BITVECTOR_EXTRACT);
  EXPECT_EQ(toInterfaceKind(ikind::RELATION_GROUP_OP), Kind::RELATION_GROUP);
  EXPECT_EQ(toInterfaceKind(ikind::REGEXP_LOOP_OP), Kind::REGEXP_LOOP);
}

TEST(KindTableTest, IndexedKinds)
{
  int indexed = 0, integerIndexed = 0;
  for (int32_t v = 0; v < 288; ++v)
  {
    Kind k = static_cast<Kind>(v);
    if (!internal::isIndexedKind(k))
    {
      EXPECT_EQ(internal::numIndicesOfKind(k), 0);
      EXPECT_FALSE(internal::isIntegerIndexedKind(k));
      continue;
    }
    ++indexed;
    integerIndexed += internal::isIntegerIndexedKind(k);
    /* The operator constant converts back to the indexed kind. */
    EXPECT_EQ(toInterfaceKind(internal::toInternalOperatorKind(k)), k);
  }
  EXPECT_EQ(indexed, 28);
  EXPECT_EQ(integerIndexed, 17);
  EXPECT_EQ(internal::numIndicesOfKind(Kind::BITVECTOR_EXTRACT), 2);
  EXPECT_EQ(internal::numIndicesOfKind(Kind::TABLE_GROUP), -1);
  EXPECT_FALSE(internal::isIntegerIndexedKind(Kind::REGEXP_LOOP));
  EXPECT_API_ERROR(internal::toInternalOperatorKind(Kind::AND),
                   "invalid kind 'AND', expected a kind of indexed operators");
}

TEST(KindTableTest, SortKinds)
{
  for (int32_t v = -2; v <= 20; ++v)
  {
    SortKind k = static_cast<SortKind>(v);
    internal::Kind ik = toInternalSortKind(k);
    if (ik == ikind::TYPE_CONSTANT || ik == ikind::LAST_KIND ||
        k == SortKind::INTERNAL_SORT_KIND)
    {
      continue;
    }
    EXPECT_EQ(toInterfaceSortKind(ik), k) << std::to_string(k);
  }
  EXPECT_EQ(toInternalSortKind(SortKind::STRING_SORT), ikind::TYPE_CONSTANT);
  EXPECT_EQ(toInternalSortKind(SortKind::INTERNAL_SORT_KIND),
            ikind::UNDEFINED_KIND);
  EXPECT_EQ(toInternalSortKind(SortKind::LAST_SORT_KIND), ikind::LAST_KIND);
  EXPECT_EQ(toInterfaceSortKind(ikind::TYPE_CONSTANT),
            SortKind::INTERNAL_SORT_KIND);
  EXPECT_EQ(toInterfaceSortKind(ikind::PARAMETRIC_DATATYPE),
            SortKind::INTERNAL_SORT_KIND);
  EXPECT_EQ(toInterfaceSortKind(ikind::LAST_KIND),
            SortKind::INTERNAL_SORT_KIND);
}

TEST(KindTableTest, RoundingModes)
{
  using internal::RoundingMode;
  const std::pair<quzo::RoundingMode, RoundingMode> rows[] = {
      {quzo::RoundingMode::ROUND_NEAREST_TIES_TO_EVEN,
       RoundingMode::ROUND_NEAREST_TIES_TO_EVEN},
      {quzo::RoundingMode::ROUND_TOWARD_POSITIVE,
       RoundingMode::ROUND_TOWARD_POSITIVE},
      {quzo::RoundingMode::ROUND_TOWARD_NEGATIVE,
       RoundingMode::ROUND_TOWARD_NEGATIVE},
      {quzo::RoundingMode::ROUND_TOWARD_ZERO, RoundingMode::ROUND_TOWARD_ZERO},
      {quzo::RoundingMode::ROUND_NEAREST_TIES_TO_AWAY,
       RoundingMode::ROUND_NEAREST_TIES_TO_AWAY},
  };
  for (const auto& [pub, internal] : rows)
  {
    EXPECT_EQ(internal::toInternalRoundingMode(pub), internal);
    EXPECT_EQ(internal::toInterfaceRoundingMode(internal), pub);
  }
  EXPECT_EQ(static_cast<uint32_t>(internal::toInternalRoundingMode(
                quzo::RoundingMode::ROUND_TOWARD_POSITIVE)),
            2048u);
  EXPECT_API_ERROR(
      internal::toInternalRoundingMode(static_cast<quzo::RoundingMode>(5)),
      "unhandled enum value '5' encountered");
}

}  // namespace
}  // namespace quzo::test
