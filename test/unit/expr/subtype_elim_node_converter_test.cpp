/* Explicit casts of integers used as reals. */
#include "expr/subtype_elim_node_converter.h"

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

TEST(SubtypeElimNodeConverter, CastsIntegerArgumentsOfRealOperators)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node y = nm->mkVar("y", nm->realType(), true);
  Node two = nm->mkConstInt(Rational(2));
  Node xr = nm->mkNode(kind::TO_REAL, x);
  struct Case
  {
    Node d_in;
    Node d_out;
  };
  const Case cases[] = {
      // Real-typed sums cast their integer summands; constants become real.
      {nm->mkNode(kind::ADD, x, y, two),
       nm->mkNode(kind::ADD, xr, y, nm->mkConstReal(Rational(2)))},
      // Integer sums stay.
      {nm->mkNode(kind::ADD, x, two), nm->mkNode(kind::ADD, x, two)},
      // Division and to_int always cast.
      {nm->mkNode(kind::DIVISION, x, x), nm->mkNode(kind::DIVISION, xr, xr)},
      {nm->mkNode(kind::TO_INTEGER, x), nm->mkNode(kind::TO_INTEGER, xr)},
      // A comparison with one real side casts the other.
      {nm->mkNode(kind::LEQ, y, x), nm->mkNode(kind::LEQ, y, xr)},
      {nm->mkNode(kind::LEQ, x, two), nm->mkNode(kind::LEQ, x, two)},
      // Equalities are left alone.
      {x.eqNode(two), x.eqNode(two)},
  };
  for (const Case& c : cases)
  {
    SubtypeElimNodeConverter sec(nm);
    EXPECT_EQ(sec.convert(c.d_in), c.d_out) << c.d_in;
  }
}

TEST(SubtypeElimNodeConverter, RemakesSkolemsWhoseIndexChanges)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node x = nm->mkVar("x", nm->integerType(), true);
  Node y = nm->mkVar("y", nm->realType(), true);
  Node sum = nm->mkNode(kind::ADD, x, y);
  Node k = SkolemManager::mkPurifySkolem(sum);
  SubtypeElimNodeConverter sec(nm);
  Node converted = sec.convert(k);
  ASSERT_NE(converted, k);
  EXPECT_EQ(SkolemManager::getSkolemId(converted), SkolemManager::getSkolemId(k));
  EXPECT_EQ(SkolemManager::getSkolemIndices(converted).front(),
            nm->mkNode(kind::ADD, nm->mkNode(kind::TO_REAL, x), y));
  Node plain = SkolemManager::mkPurifySkolem(y);
  EXPECT_EQ(sec.convert(plain), plain);
}

}  // namespace
}  // namespace quzo::internal::test
