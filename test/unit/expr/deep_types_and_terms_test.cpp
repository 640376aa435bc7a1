/*
 * Walks over types and terms whose depth follows their input run on a
 * thread with a 1 MiB stack, as a JVM thread gets: the properties of sorts
 * nested 100,000 deep, the constness of a list constant of 100,000
 * elements, the type of 100,000 nested applied lambdas, and the teardown
 * of wide record and tuple types.
 */
#include <gtest/gtest.h>

#include "common/small_stack.h"
#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/node_manager.h"
#include "util/cardinality.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

constexpr int kDepth = 100000;

TEST(DeepTypesAndTerms, PropertiesOfDeeplyNestedSorts)
{
  runWithStack(kJvmStack, []() {
    NodeManager* nm = NodeManager::currentNodeManager();
    TypeNode intType = nm->integerType();
    for (int k = 0; k < 3; ++k)
    {
      TypeNode t = intType;
      for (int i = 0; i < kDepth; ++i)
      {
        t = k == 0   ? nm->mkSetType(t)
            : k == 1 ? nm->mkArrayType(intType, t)
                     : nm->mkSequenceType(t);
      }
      SCOPED_TRACE(k);
      EXPECT_FALSE(t.getCardinality().isFinite());
      EXPECT_TRUE(t.isWellFounded());
      EXPECT_EQ(t.isClosedEnumerable(), k != 1);
      EXPECT_EQ(t.getCardinalityClass(), CardinalityClass::INFINITE);
      Node g = nm->mkGroundTerm(t);
      EXPECT_EQ(g.getType(), t);
    }
  });
}

TEST(DeepTypesAndTerms, ConstnessOfALongListConstant)
{
  runWithStack(kJvmStack, []() {
    NodeManager* nm = NodeManager::currentNodeManager();
    DType decl("list");
    decl.addConstructor(std::make_shared<DTypeConstructor>("nil"));
    auto cons = std::make_shared<DTypeConstructor>("cons");
    cons->addSelector("head", nm->integerType());
    cons->addSelector("tail", nm->mkUnresolvedDatatypeSort("list"));
    decl.addConstructor(cons);
    TypeNode list = nm->mkDatatypeType(decl);
    const DType& dt = list.getDType();
    Node l = nm->mkNode(kind::APPLY_CONSTRUCTOR, dt[0].getConstructor());
    for (int i = 0; i < kDepth; ++i)
    {
      l = nm->mkNode(kind::APPLY_CONSTRUCTOR, dt[1].getConstructor(),
                     nm->mkConstInt(Rational(i)), l);
    }
    EXPECT_TRUE(l.isConst());
    // A variable at the bottom makes no constant.
    Node v = nm->mkNode(kind::APPLY_CONSTRUCTOR, dt[1].getConstructor(),
                        nm->mkConstInt(Rational(0)), nm->mkVar("x", list, true));
    for (int i = 0; i < kDepth; ++i)
    {
      v = nm->mkNode(kind::APPLY_CONSTRUCTOR, dt[1].getConstructor(),
                     nm->mkConstInt(Rational(i)), v);
    }
    EXPECT_FALSE(v.isConst());
  });
}

TEST(DeepTypesAndTerms, TypeOfNestedAppliedLambdas)
{
  // (lambda v. (lambda v. ... v) v) p: the operators hold the depth.
  for (bool check : {false, true})
  {
    runWithStack(kJvmStack, [check]() {
      NodeManager* nm = NodeManager::currentNodeManager();
      TypeNode u = nm->mkSort("U");
      Node v = nm->mkBoundVar("v", u);
      Node bvl = nm->mkNode(kind::BOUND_VAR_LIST, v);
      Node body = v;
      for (int i = 0; i < kDepth; ++i)
      {
        Node lambda = nm->mkNode(kind::LAMBDA, bvl, body);
        body = nm->mkNode(kind::APPLY_UF, lambda, v);
      }
      Node p = nm->mkVar("p", u, true);
      Node top =
          nm->mkNode(kind::APPLY_UF, nm->mkNode(kind::LAMBDA, bvl, body), p);
      EXPECT_EQ(top.getType(check), u) << check;
    });
  }
}

TEST(DeepTypesAndTerms, WideRecordAndTupleTypesComeAndGo)
{
  // The tables of record and tuple types are as deep as the widest type;
  // 30,000 fields on a quarter of the stack stand for 120,000 on a whole.
  const int kWide = 30000;
  runWithStack(kJvmStack / 4, [kWide]() {
    // The thread's node manager, and with it the tables of record and
    // tuple types, goes when the thread ends.
    NodeManager* nm = NodeManager::currentNodeManager();
    std::vector<std::pair<std::string, TypeNode>> fields;
    std::vector<TypeNode> components;
    for (int i = 0; i < kWide; ++i)
    {
      fields.emplace_back("f" + std::to_string(i), nm->booleanType());
      components.push_back(nm->booleanType());
    }
    EXPECT_EQ(nm->mkRecordType(fields).getDType().getNumConstructors(), 1u);
    EXPECT_EQ(nm->mkTupleType(components).getNumChildren(),
              size_t(kWide));
  });
}

}  // namespace
}  // namespace quzo::internal::test
