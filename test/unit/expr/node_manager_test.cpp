/*
 * The node manager: per-thread instances, ids, zombie reclamation, pinned
 * values, teardown, and the construction forms.
 */
#include <gtest/gtest.h>

#include <thread>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

/** Runs f on a new thread, so that it gets a fresh node manager. */
template <class F>
void onFreshThread(F&& f)
{
  std::thread t(std::forward<F>(f));
  t.join();
}

TEST(NodeManagerThreads, OnePerThreadWithOperatorsFirst)
{
  NodeManager* main = NodeManager::currentNodeManager();
  EXPECT_EQ(main, NodeManager::currentNodeManager());
  onFreshThread(
      [main]
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        EXPECT_NE(nm, main);
        /* The operator nodes are made first, in kind order, from id 1 (the
         * null value alone has id 0). */
        EXPECT_EQ(nm->operatorOf(kind::INSTANTIATED_SORT_TYPE).getId(), 1u);
        EXPECT_EQ(nm->operatorOf(kind::EQUAL).getId(), 2u);
        EXPECT_TRUE(nm->operatorOf(kind::NULL_KIND).isNull());
        EXPECT_TRUE(nm->operatorOf(kind::SORT_TYPE).isNull());
        EXPECT_TRUE(nm->operatorOf(kind::VARIABLE).isNull());
        EXPECT_TRUE(nm->operatorOf(kind::CONST_RATIONAL).isNull());
        TNode uf = nm->operatorOf(kind::APPLY_UF);
        EXPECT_EQ(uf.getKind(), kind::BUILTIN);
        EXPECT_EQ(uf.getConst<Kind>(), kind::APPLY_UF);
        EXPECT_EQ(nm->nextId(), 307u);
        EXPECT_TRUE(NodeManager::hasOperator(kind::ADD));
        EXPECT_FALSE(NodeManager::hasOperator(kind::PI));
        EXPECT_FALSE(NodeManager::hasOperator(kind::CONST_BOOLEAN));
        EXPECT_FALSE(NodeManager::hasOperator(kind::UNDEFINED_KIND));
      });
}

/** Counts and reclamation, on a fresh manager. */
TEST(NodeManagerZombies, TheThresholdTriggersReclamation)
{
  onFreshThread(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        TypeNode boolean = nm->booleanType();
        Node x = nm->mkVar("x", boolean, false);
        std::vector<Node> held;
        for (int i = 0; i < 5001; ++i)
        {
          held.push_back(nm->mkNode(kind::NOT, nm->mkVar(boolean)));
        }
        size_t live = nm->liveValueCount();
        /* Releasing 2500 NOTs makes 2500 zombies (their variables are still
         * held by them). */
        held.resize(2501);
        EXPECT_EQ(nm->zombieCount(), 2500u);
        EXPECT_EQ(nm->liveValueCount(), live);
        /* 2500 more: 5000 zombies, still nothing freed. */
        held.resize(1);
        EXPECT_EQ(nm->zombieCount(), 5000u);
        EXPECT_EQ(nm->liveValueCount(), live);
        /* The 5001st zombie frees the 5001 NOTs; their variables become the
         * next batch of zombies (one level per pass). */
        held.clear();
        EXPECT_EQ(nm->liveValueCount(), live - 5001);
        EXPECT_EQ(nm->zombieCount(), 5001u);
        nm->reclaimZombies();
        EXPECT_EQ(nm->liveValueCount(), live - 2 * 5001);
      });
}

TEST(NodeManagerZombies, ARevivedZombieKeepsItsIdAndSurvives)
{
  onFreshThread(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        Node x = nm->mkVar("x", nm->booleanType(), false);
        uint64_t id;
        {
          Node n = nm->mkNode(kind::NOT, x);
          id = n.getId();
        }
        EXPECT_EQ(nm->zombieCount(), 1u);
        Node again = nm->mkNode(kind::NOT, x);
        EXPECT_EQ(again.getId(), id);
        nm->reclaimZombies();
        EXPECT_EQ(nm->zombieCount(), 0u);
        EXPECT_EQ(again.getNodeValue()->getRefCount(), 1u);
        EXPECT_EQ(nm->mkNode(kind::NOT, x).getId(), id);
        /* Dropped and reclaimed: the same content gets a new id. */
        again = Node();
        nm->reclaimZombies();
        EXPECT_NE(nm->mkNode(kind::NOT, x).getId(), id);
      });
}

TEST(NodeManagerZombies, ConstantsAreRevivedUntilReclaimed)
{
  onFreshThread(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        uint64_t id = nm->mkConstInt(Rational(12345)).getId();
        EXPECT_EQ(nm->mkConstInt(Rational(12345)).getId(), id);
        nm->reclaimZombies();
        EXPECT_NE(nm->mkConstInt(Rational(12345)).getId(), id);
      });
}

TEST(NodeManagerZombies, ReclaimingAnApplicationReleasesEveryArgument)
{
  /* Parameterized values hold their operator and every argument; freeing
   * one releases all of them, the last argument included. */
  onFreshThread(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        TypeNode u = nm->mkSort("U");
        Node f = nm->mkVar("f", nm->mkFunctionType({u, u}, u), true);
        Node x = nm->mkVar(u);
        Node y = NodeManager::mkBoundVar("y", u);
        size_t live = nm->liveValueCount();
        {
          Node fxy = nm->mkNode(kind::APPLY_UF, {f, x, y});
          Node fyx = nm->mkNode(kind::APPLY_UF, {f, y, fxy});
          EXPECT_EQ(y.getNodeValue()->getRefCount(), 3u);
        }
        while (nm->zombieCount() > 0) nm->reclaimZombies();
        EXPECT_EQ(nm->liveValueCount(), live);
        for (const Node* n : {&f, &x, &y})
        {
          EXPECT_EQ(n->getNodeValue()->getRefCount(), 1u) << *n;
        }
      });
}

TEST(NodeManagerPinned, TheMaximumCountSticks)
{
  onFreshThread(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        Node x = nm->mkVar("x", nm->booleanType(), false);
        Node n = nm->mkNode(kind::NOT, x);
        expr::NodeValue* nv = n.getNodeValue();
        std::vector<TNode> views;
        while (nv->getRefCount() < expr::NodeValue::MAX_RC - 1) nv->incRefCount();
        EXPECT_EQ(nm->maxedOutCount(), 0u);
        nv->incRefCount();
        EXPECT_EQ(nv->getRefCount(), expr::NodeValue::MAX_RC);
        EXPECT_EQ(nm->maxedOutCount(), 1u);
        nv->incRefCount();
        nv->decRefCount();
        nv->decRefCount();
        EXPECT_EQ(nv->getRefCount(), expr::NodeValue::MAX_RC);
        EXPECT_EQ(nm->maxedOutCount(), 1u);
        /* The null value never counts. */
        expr::NodeValue* null = expr::NodeValue::getNullNodeValue();
        null->incRefCount();
        null->decRefCount();
        EXPECT_EQ(null->getRefCount(), expr::NodeValue::MAX_RC);
      });
}

/** Pins a value by counting it up to the maximum. */
void pin(const Node& n)
{
  expr::NodeValue* nv = n.getNodeValue();
  while (nv->getRefCount() < expr::NodeValue::MAX_RC) nv->incRefCount();
}

TEST(NodeManagerTeardown, AThreadEndsLeakFreeWithPinnedChains)
{
  /* Run under the address sanitizer, this fails on any leak or
   * use-after-free of the teardown. Pinned values hold each other (a
   * pinned application over a pinned argument, pinned in the reverse
   * order, and a pinned operator of a pinned application). */
  onFreshThread(
      []
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        TypeNode u = nm->mkSort("U");
        Node f = nm->mkVar("f", nm->mkFunctionType(u, u), false);
        Node lam;
        {
          Node y = NodeManager::mkBoundVar("y", u);
          lam = NodeManager::mkNode(
              kind::LAMBDA, NodeManager::mkNode(kind::BOUND_VAR_LIST, y), y);
        }
        Node x = nm->mkVar("x", u, false);
        Node fx = nm->mkNode(kind::APPLY_UF, f, x);
        Node ffx = nm->mkNode(kind::APPLY_UF, f, fx);
        Node lx = nm->mkNode(kind::APPLY_UF, lam, x);
        pin(ffx);
        pin(fx);
        pin(lx);
        pin(lam);
        pin(nm->booleanType().toNode());
        Node zombie = nm->mkNode(kind::EQUAL, x, fx);
        zombie = Node();
        EXPECT_EQ(nm->maxedOutCount(), 5u);
      });
}

TEST(NodeManagerTeardown, HandlesOutlivingTheirThreadStayValid)
{
  /* The handle taken out of the thread keeps its value (and the orphaned
   * manager) until it is released; releasing it frees everything, which
   * the sanitizer checks. */
  Node survivor;
  std::string text;
  onFreshThread(
      [&survivor]
      {
        NodeManager* nm = NodeManager::currentNodeManager();
        TypeNode u = nm->mkSort("U");
        Node x = nm->mkVar("x", u, false);
        Node y = nm->mkVar("y", u, false);
        survivor = nm->mkNode(kind::EQUAL, x, y);
        pin(nm->booleanType().toNode());
      });
  /* Structure survives; attributes (names, types) went with the
   * manager's teardown. */
  EXPECT_EQ(survivor.getKind(), kind::EQUAL);
  EXPECT_EQ(survivor[0].getKind(), kind::VARIABLE);
  EXPECT_FALSE(survivor[0].hasName());
  EXPECT_EQ(survivor.toString(),
            "(= var_" + std::to_string(survivor[0].getId()) + " var_" +
                std::to_string(survivor[1].getId()) + ")");
  Node copy = survivor;
  survivor = Node();
  EXPECT_EQ(copy.getNumChildren(), 2u);
  copy = Node();
}

TEST(NodeManagerConstruction, BooleanListsAndFolds)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode boolean = nm->booleanType();
  TypeNode integer = nm->integerType();
  Node a = nm->mkVar("a", boolean, false);
  Node b = nm->mkVar("b", boolean, false);
  Node c = nm->mkVar("c", boolean, false);
  EXPECT_EQ(nm->mkAnd(std::vector<Node>{}), nm->mkConst(true));
  EXPECT_EQ(nm->mkOr(std::vector<Node>{}), nm->mkConst(false));
  EXPECT_EQ(nm->mkAnd(std::vector<Node>{a}), a);
  EXPECT_EQ(nm->mkOr(std::vector<TNode>{a, b}), nm->mkNode(kind::OR, a, b));
  EXPECT_EQ(nm->mkAssociative(kind::AND, {a, b, c}).getNumChildren(), 3u);
  Node i = nm->mkVar("i", integer, false);
  Node j = nm->mkVar("j", integer, false);
  Node k = nm->mkVar("k", integer, false);
  EXPECT_EQ(nm->mkLeftAssociative(kind::SUB, {i, j, k}),
            nm->mkNode(kind::SUB, nm->mkNode(kind::SUB, i, j), k));
  EXPECT_EQ(nm->mkRightAssociative(kind::SUB, {i, j, k}),
            nm->mkNode(kind::SUB, i, nm->mkNode(kind::SUB, j, k)));
  EXPECT_EQ(nm->mkLeftAssociative(kind::SUB, {i}), i);
  EXPECT_EQ(nm->mkChain(kind::LT, {i, j}), nm->mkNode(kind::LT, i, j));
  EXPECT_EQ(nm->mkChain(kind::LT, {i, j, k}),
            nm->mkNode(kind::AND, nm->mkNode(kind::LT, i, j),
                       nm->mkNode(kind::LT, j, k)));
  EXPECT_EQ(nm->mkNode(kind::REGEXP_NONE).getNumChildren(), 0u);
  EXPECT_EQ(nm->mkNode(kind::REGEXP_NONE), nm->mkNode(kind::REGEXP_NONE));
}

TEST(NodeManagerConstructionDeathTest, AssociativeNeedsAnAssociativeKind)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node a = nm->mkVar("a", nm->booleanType(), false);
  EXPECT_DEATH(nm->mkAssociative(kind::EQUAL, {a, a}),
               "Illegal kind in mkAssociative");
}

TEST(NodeManagerConstruction, SortsVariablesAndNullaryOperators)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  EXPECT_NE(nm->mkSort(), nm->mkSort());
  TypeNode s = nm->mkSort("S");
  EXPECT_EQ(s, nm->mkSort("S"));
  EXPECT_NE(s, nm->mkSort("S", true));
  EXPECT_EQ(s, nm->mkSort("S"));
  EXPECT_EQ(s.getName(), "S");
  TypeNode sc = nm->mkSortInternal("S", 2, false);
  EXPECT_NE(s, sc);
  EXPECT_TRUE(s.isUninterpretedSort());
  EXPECT_TRUE(sc.isUninterpretedSortConstructor());
  EXPECT_EQ(sc.getUninterpretedSortConstructorArity(), 2u);
  EXPECT_EQ(s.getUninterpretedSortConstructorArity(), 0u);
  TypeNode inst = nm->mkInstantiatedSort(sc, {s, s});
  EXPECT_TRUE(inst.isUninterpretedSort());
  EXPECT_FALSE(inst.isUninterpretedSortConstructor());
  TypeNode p1 = nm->mkUnresolvedDatatypeSort("D");
  TypeNode p2 = nm->mkUnresolvedDatatypeSort("D");
  EXPECT_NE(p1, p2);
  EXPECT_TRUE(p1.isUnresolvedDatatype());
  EXPECT_EQ(p2.getName(), "D");

  TypeNode integer = nm->integerType();
  Node v = nm->mkVar("v", integer, false);
  EXPECT_EQ(v, nm->mkVar("v", integer, false));
  EXPECT_NE(v, nm->mkVar("v", integer, true));
  EXPECT_NE(v, nm->mkVar("v", nm->realType(), false));
  EXPECT_FALSE(NodeManager::mkBoundVar(integer).hasName());
  EXPECT_FALSE(NodeManager::mkInstConstant(integer).hasName());
  EXPECT_EQ(NodeManager::mkRawSymbol("r", integer).getName(), "r");

  Node nil = nm->mkNullaryOperator(integer, kind::SEP_NIL);
  EXPECT_EQ(nil, nm->mkNullaryOperator(integer, kind::SEP_NIL));
  Node nilB = nm->mkNullaryOperator(nm->booleanType(), kind::SEP_NIL);
  EXPECT_NE(nil, nilB);
  EXPECT_FALSE(NodeManager::getAttribute(nil, expr::TypeCheckedAttr()));
  EXPECT_EQ(nil.getType(), integer);
  EXPECT_EQ(nilB.getType(), nm->booleanType());
}

TEST(NodeManagerConstruction, FunctionTypesFlattenTheirRange)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode t1 = nm->mkSort("T1"), t2 = nm->mkSort("T2"), t3 = nm->mkSort("T3"),
           t4 = nm->mkSort("T4");
  TypeNode f = nm->mkFunctionType(t1, t2);
  EXPECT_EQ(f, nm->mkFunctionType(t1, t2));
  TypeNode nested = nm->mkFunctionType(
      t1, nm->mkFunctionType({t2}, nm->mkFunctionType(t3, t4)));
  EXPECT_EQ(nested, nm->mkFunctionType({t1, t2, t3, t4}));
  EXPECT_EQ(nm->mkPredicateType({t1}),
            nm->mkFunctionType(t1, nm->booleanType()));
  TypeNode ft = nm->mkFunctionType({nm->integerType(), nm->booleanType()},
                                   nm->realType());
  Node bvl = NodeManager::getFunctionTypeBoundVarList(ft);
  EXPECT_EQ(bvl.getKind(), kind::BOUND_VAR_LIST);
  ASSERT_EQ(bvl.getNumChildren(), 2u);
  EXPECT_EQ(bvl[0].getType(), nm->integerType());
  EXPECT_EQ(bvl[1].getType(), nm->booleanType());
  EXPECT_EQ(NodeManager::getFunctionTypeBoundVarList(ft), bvl);
  Node fun = nm->mkVar("fun", ft, false);
  EXPECT_EQ(NodeManager::getKindForFunction(fun), kind::APPLY_UF);
  EXPECT_EQ(NodeManager::getKindForFunction(nm->mkConstInt(Rational(1))),
            kind::UNDEFINED_KIND);
  EXPECT_EQ(nm->mkSetType(t1), nm->mkSetType(t1));
}

TEST(NodeManagerConstruction, AbstractTypes)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  TypeNode a = nm->mkAbstractType(kind::ABSTRACT_TYPE);
  EXPECT_TRUE(a.isFullyAbstract());
  TypeNode arr = nm->mkAbstractType(kind::ARRAY_TYPE);
  EXPECT_EQ(arr.getKind(), kind::ARRAY_TYPE);
  EXPECT_EQ(arr[0], a);
  EXPECT_EQ(arr[1], a);
  EXPECT_EQ(nm->mkAbstractType(kind::SET_TYPE), nm->mkSetType(a));
  TypeNode bv = nm->mkAbstractType(kind::BITVECTOR_TYPE);
  EXPECT_EQ(bv.getKind(), kind::ABSTRACT_TYPE);
  EXPECT_EQ(bv.getAbstractedKind(), kind::BITVECTOR_TYPE);
  EXPECT_TRUE(NodeManager::isAbstractableTypeKind(kind::TUPLE_TYPE));
  EXPECT_FALSE(NodeManager::isAbstractableTypeKind(kind::DATATYPE_TYPE));
}

}  // namespace
}  // namespace quzo::internal
