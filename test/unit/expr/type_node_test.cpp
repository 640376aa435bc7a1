/* Type nodes: kind tests, accessors, printing, the type relations
 * (unification with abstract types, instantiation, substitution), ground
 * terms, and the widths that no theory can hold. */
#include "expr/type_node.h"

#include <gtest/gtest.h>

#include <sstream>

#include "expr/abstract_type.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/io_utils.h"
#include "support/exception.h"
#include "util/cardinality.h"
#include "util/integer.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

class TypeNodeTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    d_real = d_nm->realType();
    d_bool = d_nm->booleanType();
    d_string = d_nm->stringType();
    d_abs = d_nm->mkAbstractType(kind::ABSTRACT_TYPE);
    d_sort = d_nm->mkSort("U", true);
  }

  NodeManager* d_nm;
  TypeNode d_int, d_real, d_bool, d_string, d_abs, d_sort;
};

TEST_F(TypeNodeTest, KindTests)
{
  TypeNode seqInt = d_nm->mkSequenceType(d_int);
  TypeNode tup = d_nm->mkTupleType({d_int, d_bool});
  TypeNode rec = d_nm->mkRecordType({{"f", d_int}});
  /* Abstract types over a kind, made directly (the node manager's maker
   * gives the array type of abstract components instead). */
  TypeNode absArr =
      d_nm->mkTypeConst<AbstractType>(AbstractType(kind::ARRAY_TYPE));
  TypeNode absSet =
      d_nm->mkTypeConst<AbstractType>(AbstractType(kind::SET_TYPE));
  TypeNode arr = d_nm->mkArrayType(d_int, d_int);
  TypeNode ctor = d_nm->mkSortConstructor("C", 1, true);
  TypeNode inst = d_nm->mkInstantiatedSort(ctor, {d_int});

  EXPECT_TRUE(d_string.isStringLike());
  EXPECT_TRUE(seqInt.isStringLike());
  EXPECT_TRUE(d_nm->mkSequenceType(d_abs).isStringLike());
  EXPECT_FALSE(d_int.isStringLike());
  EXPECT_TRUE(d_nm->mkSetType(tup).isRelation());
  EXPECT_FALSE(d_nm->mkSetType(rec).isRelation());
  EXPECT_TRUE(arr.isMaybeKind(kind::ARRAY_TYPE));
  EXPECT_TRUE(absArr.isMaybeKind(kind::ARRAY_TYPE));
  EXPECT_TRUE(d_abs.isMaybeKind(kind::ARRAY_TYPE));
  EXPECT_FALSE(absSet.isMaybeKind(kind::ARRAY_TYPE));
  EXPECT_TRUE(d_abs.isFullyAbstract());
  EXPECT_FALSE(absArr.isFullyAbstract());
  EXPECT_EQ(absArr.getAbstractedKind(), kind::ARRAY_TYPE);
  EXPECT_FALSE(d_nm->regExpType().isFirstClass());
  EXPECT_FALSE(d_nm->sExprType().isFirstClass());
  EXPECT_FALSE(d_abs.isFirstClass());
  EXPECT_TRUE(d_nm->boundVarListType().isFirstClass());
  EXPECT_TRUE(arr.isFirstClass());
  EXPECT_TRUE(inst.isUninterpretedSort());
  EXPECT_FALSE(inst.isUninterpretedSortConstructor());
  EXPECT_FALSE(ctor.isUninterpretedSort());
  EXPECT_TRUE(ctor.isUninterpretedSortConstructor());
  EXPECT_EQ(ctor.getUninterpretedSortConstructorArity(), 1u);
  EXPECT_EQ(d_sort.getUninterpretedSortConstructorArity(), 0u);
  EXPECT_EQ(inst.getUninterpretedSortConstructor(), ctor);
  EXPECT_TRUE(tup.isDatatype());
  EXPECT_TRUE(tup.isTuple());
  EXPECT_TRUE(d_nm->mkNullableType(d_int).isNullable());
  EXPECT_TRUE(d_nm->mkBitVectorType(8).isBitVector(8));
  EXPECT_FALSE(d_nm->mkBitVectorType(8).isBitVector(9));
  EXPECT_TRUE(d_nm->mkFloatingPointType(5, 11).isFloatingPoint(5, 11));
  EXPECT_FALSE(d_nm->mkFloatingPointType(5, 11).isFloatingPoint(11, 5));
  EXPECT_EQ(d_nm->mkFiniteFieldType(Integer(7)).getFfSize(), Integer(7));

  /* The null type: every test is false, the readers do not fail. */
  TypeNode null;
  EXPECT_FALSE(null.isInteger() || null.isDatatype() || null.isAbstract() ||
               null.isUninterpretedSort() || null.isUnresolvedDatatype() ||
               null.hasName());
  EXPECT_EQ(null.getName(), "");
  EXPECT_TRUE(d_nm->mkSort().getName().empty());
  EXPECT_FALSE(d_nm->mkSort().hasName());
  EXPECT_EQ(d_sort.getName(), "U");
}

TEST_F(TypeNodeTest, WidthsThatNoTheoryCanHoldAreRefused)
{
  const uint32_t max = NodeManager::kMaxBitWidth;
  for (uint32_t w : {max + 1, UINT32_MAX})
  {
    EXPECT_THROW(d_nm->mkBitVectorType(w), IllegalArgumentException) << w;
  }
  // The widest type is made, and its cardinality computed.
  TypeNode wide = d_nm->mkBitVectorType(max);
  Cardinality c = wide.getCardinality();
  EXPECT_TRUE(c.isFinite());
  EXPECT_EQ(c.getFiniteCardinality().length(), size_t(max) + 1);
  const uint32_t sizes[][2] = {{0, 0}, {1, 24}, {8, 1}, {max + 1, 8},
                               {8, max + 1}, {UINT32_MAX, UINT32_MAX}};
  for (const auto& s : sizes)
  {
    EXPECT_THROW(d_nm->mkFloatingPointType(s[0], s[1]),
                 IllegalArgumentException)
        << s[0] << " " << s[1];
  }
  EXPECT_EQ(d_nm->mkFloatingPointType(2, 2).getFloatingPointSignificandSize(),
            2u);
}

TEST(TypeGroundTerms, OfTheSimpleTypes)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  EXPECT_EQ(nm->mkGroundTerm(nm->booleanType()), nm->mkConst(false));
  EXPECT_EQ(nm->mkGroundTerm(nm->integerType()), nm->mkConstInt(Rational(0)));
  Node r = nm->mkGroundTerm(nm->realType());
  EXPECT_EQ(r.getKind(), kind::CONST_RATIONAL);
  EXPECT_EQ(nm->mkGroundTerm(nm->regExpType()), nm->mkNode(kind::REGEXP_NONE));
  EXPECT_EQ(nm->mkGroundTerm(nm->stringType()).getKind(), kind::CONST_STRING);
  EXPECT_EQ(nm->mkGroundTerm(nm->mkBitVectorType(4)).toString(), "#b0000");
  TypeNode u = nm->mkSort("GU");
  Node g = nm->mkGroundTerm(u);
  EXPECT_EQ(g, nm->mkGroundTerm(u));
  EXPECT_EQ(g.getSkolemId(), SkolemId::GROUND_TERM);
  EXPECT_EQ(g.getType(), u);
  TypeNode ia = nm->mkArrayType(nm->integerType(), nm->integerType());
  EXPECT_EQ(nm->mkGroundTerm(ia).getKind(), kind::STORE_ALL);
  TypeNode ua = nm->mkArrayType(nm->integerType(), u);
  EXPECT_EQ(nm->mkGroundTerm(ua).getKind(), kind::SKOLEM);
  TypeNode f = nm->mkFunctionType(nm->integerType(), nm->booleanType());
  Node lam = nm->mkGroundTerm(f);
  EXPECT_EQ(lam.getKind(), kind::LAMBDA);
  EXPECT_EQ(lam[1], nm->mkConst(false));
  EXPECT_EQ(lam, nm->mkGroundTerm(f));
  EXPECT_EQ(lam.getType(true), f);
  EXPECT_EQ(nm->mkGroundTerm(nm->mkSetType(u)).getKind(), kind::SET_EMPTY);
  EXPECT_EQ(nm->mkGroundTerm(nm->mkSequenceType(u)).getKind(),
            kind::CONST_SEQUENCE);
  EXPECT_THROW(nm->mkGroundTerm(nm->sExprType()), Exception);
  EXPECT_THROW(nm->mkGroundTerm(nm->mkAbstractType(kind::ABSTRACT_TYPE)),
               Exception);
}

TEST_F(TypeNodeTest, ArgumentAndRangeTypes)
{
  TypeNode dt = d_nm->mkTupleType({d_int});
  TypeNode tester = d_nm->mkTesterType(dt);
  EXPECT_EQ(tester.getRangeType(), d_bool);
  EXPECT_EQ(tester.getArgTypes(), std::vector<TypeNode>{dt});
  EXPECT_EQ(tester.getDatatypeTesterDomainType(), dt);
  TypeNode nullary = d_nm->mkConstructorType({}, dt);
  EXPECT_TRUE(nullary.getArgTypes().empty());
  EXPECT_EQ(nullary.getRangeType(), dt);
  TypeNode fn = d_nm->mkFunctionType({d_int, d_bool}, d_real);
  EXPECT_EQ(fn.getArgTypes(), (std::vector<TypeNode>{d_int, d_bool}));
  EXPECT_EQ(fn.getRangeType(), d_real);
  EXPECT_EQ(dt.getTupleTypes(), std::vector<TypeNode>{d_int});
}

TEST_F(TypeNodeTest, PrintingNeverLetBindsAndRestoresTheStream)
{
  TypeNode inner = d_nm->mkArrayType(d_int, d_nm->mkArrayType(d_int, d_int));
  TypeNode t = d_nm->mkFunctionType({inner, inner, inner}, inner);
  std::stringstream ss;
  options::ioutils::applyDagThresh(ss, 1);
  ss << t;
  EXPECT_EQ(ss.str().find("let"), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("Array"), std::string::npos) << ss.str();
  EXPECT_EQ(options::ioutils::getDagThresh(ss), 1);
  EXPECT_EQ(t.toString(), ss.str());
}

TEST_F(TypeNodeTest, HashIsTheLowBitsOfTheId)
{
  EXPECT_EQ(std::hash<TypeNode>()(d_int), static_cast<uint32_t>(d_int.getId()));
}

TEST_F(TypeNodeTest, UnificationTable)
{
  TypeNode bv8 = d_nm->mkBitVectorType(8);
  TypeNode bv16 = d_nm->mkBitVectorType(16);
  TypeNode absBv = d_nm->mkAbstractType(kind::BITVECTOR_TYPE);
  TypeNode seqAbs = d_nm->mkSequenceType(d_abs);
  TypeNode seqInt = d_nm->mkSequenceType(d_int);
  TypeNode arrAI = d_nm->mkArrayType(d_abs, d_int);
  TypeNode arrBA = d_nm->mkArrayType(d_bool, d_abs);
  TypeNode arrBI = d_nm->mkArrayType(d_bool, d_int);
  TypeNode arrAA = d_nm->mkArrayType(d_abs, d_abs);
  TypeNode arrII = d_nm->mkArrayType(d_int, d_int);
  TypeNode f1 = d_nm->mkFunctionType(d_int, d_bool);
  TypeNode f2 = d_nm->mkFunctionType({d_int, d_int}, d_bool);
  TypeNode fAbs = d_nm->mkFunctionType(d_abs, d_bool);
  TypeNode s2 = d_nm->mkSort("V", true);
  TypeNode dt1 = d_nm->mkTupleType({d_int});
  TypeNode dt2 = d_nm->mkTupleType({d_bool});
  TypeNode null;
  struct Case
  {
    TypeNode a, b, lub, glb;
  } cases[] = {
      {d_int, d_int, d_int, d_int},
      {d_int, d_real, null, null},
      {d_real, d_int, null, null},
      {d_int, d_abs, d_int, d_abs},
      {d_abs, d_int, d_int, d_abs},
      {arrII, d_abs, arrII, d_abs},
      {absBv, bv8, bv8, absBv},
      {bv8, absBv, bv8, absBv},
      {bv8, bv16, null, null},
      {d_string, seqAbs, d_string, seqAbs},
      {seqAbs, d_string, d_string, seqAbs},
      {d_string, seqInt, null, null},
      {seqInt, d_string, null, null},
      {arrAI, arrBA, arrBI, arrAA},
      {f1, f2, null, null},
      {f1, fAbs, f1, fAbs},
      {d_sort, s2, null, null},
      {dt1, dt2, null, null},
      {absBv, d_nm->mkTypeConst<AbstractType>(AbstractType(kind::ARRAY_TYPE)),
       null, null},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.a.leastUpperBound(c.b), c.lub) << c.a << " " << c.b;
    EXPECT_EQ(c.a.greatestLowerBound(c.b), c.glb) << c.a << " " << c.b;
    EXPECT_EQ(c.a.isComparableTo(c.b), !c.lub.isNull()) << c.a << " " << c.b;
  }
  EXPECT_TRUE(arrII.isInstanceOf(arrAA));
  EXPECT_FALSE(arrAA.isInstanceOf(arrII));
}

TEST_F(TypeNodeTest, InstantiateAndParameters)
{
  TypeNode ctor = d_nm->mkSortConstructor("L", 2, true);
  TypeNode inst = ctor.instantiate({d_int, d_bool});
  EXPECT_TRUE(inst.isInstantiatedUninterpretedSort());
  EXPECT_EQ(inst.getInstantiatedParamTypes(),
            (std::vector<TypeNode>{d_int, d_bool}));
  EXPECT_EQ(ctor.instantiate({d_int, d_bool}), inst);
}

TEST_F(TypeNodeTest, SubstituteCachesOnlyTheTopLevel)
{
  TypeNode w = d_nm->mkSort("W", true);
  TypeNode f =
      d_nm->mkFunctionType({d_int, d_nm->mkArrayType(d_sort, d_int)}, d_sort);
  std::unordered_map<TypeNode, TypeNode> cache;
  TypeNode r = f.substitute(d_sort, w, cache);
  EXPECT_EQ(r, d_nm->mkFunctionType({d_int, d_nm->mkArrayType(w, d_int)}, w));
  ASSERT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.at(f), r);
  /* The cache answers first. */
  cache[f] = d_bool;
  EXPECT_EQ(f.substitute(d_sort, w, cache), d_bool);
  /* Absent replaced type: the same node, with no cache entry for leaves. */
  std::unordered_map<TypeNode, TypeNode> c2;
  EXPECT_EQ(d_int.substitute(d_sort, w, c2), d_int);
  EXPECT_TRUE(c2.empty());
  EXPECT_EQ(d_sort.substitute(d_sort, w, c2), w);
  EXPECT_TRUE(c2.empty());

  /* The list form is simultaneous. */
  std::unordered_map<TypeNode, TypeNode> c3;
  TypeNode g = d_nm->mkFunctionType(d_sort, w);
  EXPECT_EQ(g.substitute({d_sort, w}, {w, d_sort}, c3),
            d_nm->mkFunctionType(w, d_sort));
}

}  // namespace
}  // namespace quzo::internal
