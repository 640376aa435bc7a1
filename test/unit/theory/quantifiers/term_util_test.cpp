/* The algebraic properties of kinds in the quantifier term utilities. */
#include <gtest/gtest.h>

#include "theory/quantifiers/term_util.h"

namespace quzo::internal::theory::quantifiers
{
namespace
{

TEST(TermUtilTest, AssociativeAndCommutativeKinds)
{
  struct Case
  {
    Kind k;
    bool assocNary, assoc, commNary, comm;
  };
  const Case cases[] = {
      {kind::ADD, true, true, true, true},
      {kind::EQUAL, false, false, true, true},
      {kind::BITVECTOR_CONCAT, true, true, false, false},
      {kind::SET_UNION, false, true, false, true},
      {kind::SET_INTER, false, true, false, true},
      {kind::RELATION_JOIN, true, true, false, false},
      {kind::STRING_CONCAT, true, true, false, false},
      {kind::SUB, false, false, false, false},
      {kind::IMPLIES, false, false, false, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(TermUtil::isAssociativeKind(c.k, true), c.assocNary) << c.k;
    EXPECT_EQ(TermUtil::isAssociativeKind(c.k, false), c.assoc) << c.k;
    EXPECT_EQ(TermUtil::isCommutativeKind(c.k, true), c.commNary) << c.k;
    EXPECT_EQ(TermUtil::isCommutativeKind(c.k, false), c.comm) << c.k;
  }
}

}  // namespace
}  // namespace quzo::internal::theory::quantifiers
