/* Skolems: identity per key, names and counters, identification, the type
 * rules, purification and expansion. */
#include "expr/skolem_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "expr/node_manager.h"
#include "expr/sort_to_term.h"
#include "support/exception.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

class SkolemManagerTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_sm = d_nm->getSkolemManager();
    d_int = d_nm->integerType();
    d_a = d_nm->mkVar("a", d_int, true);
    d_b = d_nm->mkVar("b", d_int, true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({d_int, d_int}, d_int), true);
  }

  /** The number at the end of a generated name. */
  static uint64_t counterOf(const Node& k)
  {
    std::string name = k.getName();
    return std::stoull(name.substr(name.rfind('_') + 1));
  }
  Node sortTerm(const TypeNode& t) { return d_nm->mkConst(SortToTerm(t)); }

  NodeManager* d_nm;
  SkolemManager* d_sm;
  TypeNode d_int;
  Node d_a, d_b, d_f;
};

TEST_F(SkolemManagerTest, SameKeySameSkolemOneCounterStep)
{
  Node t = d_nm->mkNode(kind::ADD, d_a, d_b);
  Node k1 = d_sm->mkSkolem(SkolemId::PURIFY, {t});
  Node k2 = d_sm->mkSkolem(SkolemId::PURIFY, {t});
  EXPECT_EQ(k1, k2);
  EXPECT_EQ(k1.getKind(), kind::SKOLEM);
  EXPECT_EQ(k1.getType(), d_int);
  EXPECT_EQ(k1.getName().rfind("@purify_", 0), 0u) << k1.getName();
  /* The next name takes the next counter value: the repeated request did
   * not advance it. */
  Node d = d_sm->mkDummySkolem("d", d_int);
  EXPECT_EQ(counterOf(d), counterOf(k1) + 1);
  EXPECT_EQ(d.getName(), "d_" + std::to_string(counterOf(k1) + 1));

  /* Same identifier and indices but another type: another skolem. */
  Node r = d_sm->mkTypedSkolem(SkolemId::PURIFY, d_nm->realType(), {t});
  EXPECT_NE(r, k1);
}

TEST_F(SkolemManagerTest, NamesCountPerManagerFromOne)
{
  /* Every thread has its own node manager, hence a fresh counter. */
  std::vector<std::string> names;
  std::thread worker(
      [&names]()
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        SkolemManager* sm = nm->getSkolemManager();
        Node a = nm->mkVar("a", nm->integerType(), true);
        Node k = SkolemManager::mkPurifySkolem(a);
        names.push_back(k.getName());
        names.push_back(SkolemManager::mkPurifySkolem(a).getName());
        names.push_back(sm->mkDummySkolem("e", a.getType(), "", 1).getName());
        names.push_back(sm->mkDummySkolem("d", a.getType()).getName());
        names.push_back(sm->mkSkolem(SkolemId::DIV_BY_ZERO, {}).getName());
      });
  worker.join();
  EXPECT_EQ(names, (std::vector<std::string>{"@purify_1", "@purify_1", "e",
                                             "d_2", "@div_by_zero_3"}));
}

TEST_F(SkolemManagerTest, IndexPackingIsTransparent)
{
  Node ab = d_nm->mkNode(kind::SEXPR, d_a, d_b);
  TypeNode arrType = d_nm->mkArrayType(d_int, d_int);
  Node x = d_nm->mkVar("x", arrType, true);
  Node y = d_nm->mkVar("y", arrType, true);
  EXPECT_EQ(d_sm->mkSkolemWithIndex(SkolemId::ARRAY_DEQ_DIFF,
                                    d_nm->mkNode(kind::SEXPR, x, y)),
            d_sm->mkSkolem(SkolemId::ARRAY_DEQ_DIFF, {x, y}));
  EXPECT_EQ(d_sm->mkSkolemWithIndex(SkolemId::DIV_BY_ZERO, Node()),
            d_sm->mkSkolem(SkolemId::DIV_BY_ZERO, {}));
  Node single = d_nm->mkNode(kind::SEXPR, {d_a});
  Node k = d_sm->mkSkolemWithIndex(SkolemId::PURIFY, single);
  EXPECT_EQ(k, d_sm->mkSkolem(SkolemId::PURIFY, {d_a}));
  /* A single index term that is an SEXPR reads back as its children. */
  Node s = d_sm->mkTypedSkolem(SkolemId::GROUND_TERM, d_int, {ab});
  EXPECT_EQ(s.getSkolemIndices(), (std::vector<Node>{d_a, d_b}));
  EXPECT_EQ(s.getSkolemId(), SkolemId::GROUND_TERM);
}

TEST_F(SkolemManagerTest, NonSkolemsAreNotIdentified)
{
  Node dummy = d_sm->mkDummySkolem("dd", d_int);
  Node bv = NodeManager::mkBoundVar(d_int);
  for (const Node& n : {dummy, d_a, bv, d_nm->mkConstInt(Rational(3))})
  {
    EXPECT_EQ(n.getSkolemId(), SkolemId::NONE) << n;
    EXPECT_TRUE(n.getSkolemIndices().empty());
    EXPECT_EQ(n.getInternalSkolemId(), InternalSkolemId::NONE);
    SkolemId id = SkolemId::BV_EMPTY;
    Node index = d_a;
    EXPECT_FALSE(SkolemManager::isSkolem(n, id, index));
    EXPECT_EQ(id, SkolemId::BV_EMPTY);
    EXPECT_EQ(index, d_a);
  }
}

TEST_F(SkolemManagerTest, ExactNamesDoNotCount)
{
  Node before = d_sm->mkDummySkolem("p", d_int);
  Node e1 = d_sm->mkDummySkolem("exact", d_int, "", 1);
  Node e2 = d_sm->mkDummySkolem("exact", d_int, "", 1);
  Node after = d_sm->mkDummySkolem("p", d_int);
  EXPECT_EQ(e1.getName(), "exact");
  EXPECT_EQ(e2.getName(), "exact");
  EXPECT_NE(e1, e2);
  EXPECT_EQ(e1.getKind(), kind::DUMMY_SKOLEM);
  EXPECT_EQ(counterOf(after), counterOf(before) + 1);
}

TEST_F(SkolemManagerTest, InternalSkolems)
{
  Node av = d_sm->mkInternalSkolem(InternalSkolemId::ABSTRACT_VALUE, d_int);
  EXPECT_EQ(av.getSkolemId(), SkolemId::INTERNAL);
  EXPECT_EQ(av.getInternalSkolemId(), InternalSkolemId::ABSTRACT_VALUE);
  EXPECT_TRUE(SkolemManager::isAbstractValueSkolem(av));
  EXPECT_EQ(av.getSkolemIndices(),
            (std::vector<Node>{d_nm->mkConstInt(Rational(8))}));
  EXPECT_EQ(av.getName().rfind("@ABSTRACT_VALUE_", 0), 0u) << av.getName();
  Node other =
      d_sm->mkInternalSkolem(InternalSkolemId::MBQI_INPUT, d_int, {d_a});
  EXPECT_EQ(other.getInternalSkolemId(), InternalSkolemId::MBQI_INPUT);
  EXPECT_FALSE(SkolemManager::isAbstractValueSkolem(other));
  Node purify = SkolemManager::mkPurifySkolem(d_a);
  EXPECT_EQ(purify.getInternalSkolemId(), InternalSkolemId::NONE);
  EXPECT_FALSE(SkolemManager::isAbstractValueSkolem(purify));
}

TEST_F(SkolemManagerTest, IndexCountsAndRefusals)
{
  EXPECT_EQ(d_sm->getNumIndicesForSkolemId(SkolemId::BAGS_MAP_INDEX), 5u);
  EXPECT_EQ(d_sm->getNumIndicesForSkolemId(SkolemId::DIV_BY_ZERO), 0u);
  EXPECT_EQ(d_sm->getNumIndicesForSkolemId(SkolemId::SHARED_SELECTOR), 3u);
  for (SkolemId id :
       {SkolemId::NONE, SkolemId::INTERNAL, SkolemId::ARITH_VTS_DELTA,
        SkolemId::HO_DEQ_DIFF, static_cast<SkolemId>(90)})
  {
    try
    {
      d_sm->getNumIndicesForSkolemId(id);
      ADD_FAILURE() << "no refusal for " << id;
    }
    catch (const Exception& e)
    {
      EXPECT_EQ(e.getMessage(),
                std::string("Unknown skolem kind ") + std::to_string(id));
    }
  }
  EXPECT_TRUE(isCommutativeSkolemId(SkolemId::SETS_DEQ_DIFF));
  EXPECT_FALSE(isCommutativeSkolemId(SkolemId::NONE));
  EXPECT_FALSE(isCommutativeSkolemId(SkolemId::SETS_FOLD_CARD));
}

TEST_F(SkolemManagerTest, TypeRules)
{
  TypeNode bv8 = d_nm->mkBitVectorType(8);
  TypeNode bool_ = d_nm->booleanType();
  TypeNode real = d_nm->realType();
  Node h = d_nm->mkVar("h", d_nm->mkFunctionType({bv8, bool_}, bv8), true);
  Node arr = d_nm->mkVar("arr", d_nm->mkArrayType(d_int, real), true);
  Node set = d_nm->mkVar("set", d_nm->mkSetType(bool_), true);
  TypeNode fp = d_nm->mkFloatingPointType(5, 11);
  struct Case
  {
    SkolemId id;
    std::vector<Node> indices;
    TypeNode expected;
  } cases[] = {
      {SkolemId::NONE, {}, TypeNode()},
      {SkolemId::BV_EMPTY, {}, d_nm->mkBitVectorType(0)},
      {SkolemId::BV_TO_INT_UF,
       {h},
       d_nm->mkFunctionType({d_int, bool_}, d_int)},
      {SkolemId::ARRAY_DEQ_DIFF, {arr, arr}, d_int},
      {SkolemId::DIV_BY_ZERO, {}, d_nm->mkFunctionType(real, real)},
      {SkolemId::GROUND_TERM, {sortTerm(bv8)}, bv8},
      {SkolemId::SHARED_SELECTOR,
       {sortTerm(bv8), sortTerm(d_int), d_nm->mkConstInt(Rational(0))},
       d_nm->mkSelectorType(bv8, d_int)},
      {SkolemId::HO_DEQ_DIFF, {d_f, d_f, d_nm->mkConstInt(Rational(1))}, d_int},
      {SkolemId::SETS_CHOOSE,
       {set},
       d_nm->mkFunctionType(set.getType(), bool_)},
      {SkolemId::SETS_DEQ_DIFF, {set, set}, bool_},
      {SkolemId::FP_TO_UBV,
       {sortTerm(fp), sortTerm(bv8)},
       d_nm->mkFunctionType({d_nm->roundingModeType(), fp}, bv8)},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(SkolemManager::getTypeForSkolemId(c.id, c.indices), c.expected)
        << c.id;
  }
}

TEST_F(SkolemManagerTest, MalformedIndexTermsAreRefused)
{
  /* A client can name any identifier with any terms: a wrong shape is an
   * exception, never a crash. */
  EXPECT_THROW(d_sm->mkSkolem(SkolemId::PURIFY, {}), Exception);
  EXPECT_THROW(d_sm->mkSkolem(SkolemId::GROUND_TERM, {d_a}), Exception);
  EXPECT_THROW(d_sm->mkSkolem(SkolemId::ARRAY_DEQ_DIFF, {d_a, d_b}), Exception);
  EXPECT_THROW(d_sm->mkSkolem(SkolemId::HO_DEQ_DIFF, {d_f, d_f, d_a}),
               Exception);
  EXPECT_THROW(d_sm->mkSkolem(SkolemId::HO_DEQ_DIFF,
                              {d_f, d_f, d_nm->mkConstInt(Rational(2))}),
               Exception);
}

TEST_F(SkolemManagerTest, PurificationAndExpansion)
{
  Node c = d_nm->mkVar("c", d_int, true);
  Node g = d_nm->mkVar("g", d_nm->mkFunctionType({d_int, d_int}, d_int), true);
  Node t = d_nm->mkNode(kind::APPLY_UF, {d_f, d_a, d_b});
  Node k = SkolemManager::mkPurifySkolem(t);
  EXPECT_EQ(k.getSkolemIndices(), (std::vector<Node>{t}));
  EXPECT_EQ(SkolemManager::lookupSkolemOrigin(k), t);
  Node gk = d_nm->mkNode(kind::APPLY_UF, {g, k, c});
  Node expected = d_nm->mkNode(kind::APPLY_UF, {g, t, c});
  EXPECT_EQ(SkolemManager::expandSkolems(gk), expected);
  EXPECT_EQ(SkolemManager::expandSkolems(k), t);
  /* The second expansion answers from the cache, with the same result. */
  EXPECT_EQ(SkolemManager::expandSkolems(gk), expected);

  /* Nested purification expands through both steps. */
  Node k2 = SkolemManager::mkPurifySkolem(k);
  EXPECT_NE(k2, k);
  EXPECT_EQ(k2.getSkolemIndices(), (std::vector<Node>{k}));
  EXPECT_EQ(SkolemManager::lookupSkolemOrigin(k2), k);
  EXPECT_EQ(SkolemManager::expandSkolems(k2), t);

  /* Purifying an SEXPR keeps its type and expands back to it. */
  Node sx = d_nm->mkNode(kind::SEXPR, d_a, d_nm->mkConst(true));
  Node ks = SkolemManager::mkPurifySkolem(sx);
  EXPECT_EQ(ks.getType(), sx.getType());
  EXPECT_EQ(SkolemManager::expandSkolems(ks), sx);
  EXPECT_EQ(SkolemManager::mkPurifySkolem(d_a),
            d_sm->mkSkolemWithIndex(SkolemId::PURIFY, d_a));

  /* Terms without purification skolems come back unchanged. */
  EXPECT_EQ(SkolemManager::expandSkolems(t), t);
  EXPECT_EQ(SkolemManager::expandSkolems(Node()), Node());
  Node gt = d_sm->mkSkolem(SkolemId::GROUND_TERM, {sortTerm(d_int)});
  EXPECT_EQ(SkolemManager::lookupSkolemOrigin(gt), gt);
  EXPECT_EQ(SkolemManager::lookupSkolemOrigin(d_a), d_a);
}

TEST_F(SkolemManagerTest, ExpansionDoesNotKeepTermsAlive)
{
  /* Expanding a term stores its expanded form on every node; a node whose
   * expanded form is itself must not hold a reference on itself. */
  auto reclaimAll = [this]()
  {
    size_t before;
    do
    {
      before = d_nm->liveValueCount();
      d_nm->reclaimZombies();
    } while (d_nm->liveValueCount() != before);
  };
  reclaimAll();
  size_t live = d_nm->liveValueCount();
  {
    Node t = d_nm->mkNode(kind::ADD, d_a, d_nm->mkConstInt(Rational(123457)));
    Node e = SkolemManager::expandSkolems(t);
    EXPECT_EQ(e, t);
  }
  reclaimAll();
  EXPECT_EQ(d_nm->liveValueCount(), live);
}

}  // namespace
}  // namespace quzo::internal
