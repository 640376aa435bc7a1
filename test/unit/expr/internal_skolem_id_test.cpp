/* Internal skolem identifiers: their names, and the internal skolems that
 * the manager makes, caches and names. */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "expr/internal_skolem_id.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

TEST(InternalSkolemIds, Names)
{
  EXPECT_STREQ(toString(InternalSkolemId::SEQ_MODEL_BASE_ELEMENT),
               "SEQ_MODEL_BASE_ELEMENT");
  EXPECT_STREQ(toString(static_cast<InternalSkolemId>(10)),
               "QUANTIFIERS_ATTRIBUTE_INTERNAL");
  for (uint32_t v : {0u, 11u, 4294967295u})
  {
    EXPECT_STREQ(toString(static_cast<InternalSkolemId>(v)), "?");
  }
  std::stringstream ss;
  std::ostream& r = ss << InternalSkolemId::ABSTRACT_VALUE;
  EXPECT_EQ(&r, &ss);
  EXPECT_EQ(ss.str().size(), 14u);
  EXPECT_EQ(numIndicesForSkolemId(SkolemId::BAGS_MAP_INDEX), 5);
  EXPECT_TRUE(isCommutativeSkolemId(SkolemId::ARRAY_DEQ_DIFF));
  EXPECT_FALSE(isCommutativeSkolemId(SkolemId::NONE));
  EXPECT_EQ(std::to_string(SkolemId::GROUND_TERM), "ground_term");
}

TEST(Skolems, InternalSkolemsAreCachedAndNamed)
{
  std::thread t(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        SkolemManager* sm = nm->getSkolemManager();
        TypeNode b = nm->booleanType();
        Node k1 = sm->mkInternalSkolem(InternalSkolemId::ABSTRACT_VALUE, b);
        Node k2 = sm->mkInternalSkolem(InternalSkolemId::ABSTRACT_VALUE, b);
        EXPECT_EQ(k1, k2);
        EXPECT_EQ(k1.getName(), "@ABSTRACT_VALUE_1");
        EXPECT_EQ(k1.getSkolemId(), SkolemId::INTERNAL);
        EXPECT_EQ(k1.getInternalSkolemId(), InternalSkolemId::ABSTRACT_VALUE);
        EXPECT_TRUE(SkolemManager::isAbstractValueSkolem(k1));
        EXPECT_EQ(k1.getType(), b);
        ASSERT_EQ(k1.getSkolemIndices().size(), 1u);
        EXPECT_EQ(k1.getSkolemIndices()[0], nm->mkConstInt(Rational(8)));
        Node k3 = sm->mkInternalSkolem(InternalSkolemId::HO_TYPE_MATCH_PRED, b,
                                       {nm->mkConst(true)});
        EXPECT_EQ(k3.getInternalSkolemId(),
                  InternalSkolemId::HO_TYPE_MATCH_PRED);
        EXPECT_EQ(k3.getName(), "@HO_TYPE_MATCH_PRED_2");
        EXPECT_NE(sm->mkInternalSkolem(InternalSkolemId::ABSTRACT_VALUE,
                                       nm->integerType()),
                  k1);
        Node v = nm->mkVar("v", b, false);
        EXPECT_EQ(v.getSkolemId(), SkolemId::NONE);
        EXPECT_EQ(v.getInternalSkolemId(), InternalSkolemId::NONE);
        EXPECT_TRUE(v.getSkolemIndices().empty());
        Node d1 = nm->mkDummySkolem("d", b, "", 1);
        Node d2 = nm->mkDummySkolem("d", b, "", 1);
        EXPECT_NE(d1, d2);
        EXPECT_EQ(d2.getName(), "d");
        EXPECT_EQ(nm->mkDummySkolem("d", b).getName(), "d_4");
        EXPECT_EQ(d1.getSkolemId(), SkolemId::NONE);
      });
  t.join();
}

}  // namespace
}  // namespace quzo::internal
