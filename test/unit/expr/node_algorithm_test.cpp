/* Subterm searches, collections, cached properties and free variables. */
#include "expr/node_algorithm.h"

#include <gtest/gtest.h>

#include <random>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

using expr::collectComponentTypes;
using expr::collectFreeSymbols;
using expr::collectFreeVariables;
using expr::collectFreeVariablesScope;
using expr::collectOperatorsByType;
using expr::collectSubtermsOfKind;
using expr::collectTypes;
using expr::collectVariables;
using expr::findSubtermOfKinds;
using expr::hasAbstractSubterm;
using expr::hasAnySubterm;
using expr::hasBoundVar;
using expr::hasClosure;
using expr::hasFreeOrShadowedVar;
using expr::hasFreeVar;
using expr::hasFreeVariablesScope;
using expr::hasSubterm;
using expr::hasSubtermMulti;
using expr::hasSubtermOfKind;
using expr::hasSubtermOfKinds;
using expr::hasSubtermSummarized;

class NodeAlgorithmTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    d_bool = d_nm->booleanType();
    d_a = d_nm->mkVar("a", d_bool, false);
    d_b = d_nm->mkVar("b", d_bool, false);
    d_c = d_nm->mkVar("c", d_int, false);
    d_P = d_nm->mkVar("P", d_nm->mkPredicateType({d_int, d_int}), false);
    d_Q = d_nm->mkVar("Q", d_nm->mkPredicateType({d_int}), false);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({d_int, d_int}, d_int), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType(d_int, d_int), false);
    d_x = NodeManager::mkBoundVar("x", d_int);
    d_y = NodeManager::mkBoundVar("y", d_int);
  }

  Node app(const Node& f, std::vector<Node> args)
  {
    std::vector<Node> children{f};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm->mkNode(kind::APPLY_UF, children);
  }
  Node binder(Kind k, std::vector<Node> vars, const Node& body)
  {
    Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, vars);
    return d_nm->mkNode(k, {bvl, body});
  }
  Node forall(std::vector<Node> vars, const Node& body)
  {
    return binder(kind::FORALL, vars, body);
  }

  NodeManager* d_nm;
  TypeNode d_int, d_bool;
  Node d_a, d_b, d_c, d_P, d_Q, d_f, d_g, d_x, d_y;
};

TEST_F(NodeAlgorithmTest, HasSubtermFindsOperatorsAndHonoursStrict)
{
  Node t = app(d_Q, {d_c});
  EXPECT_TRUE(hasSubterm(t, t));
  EXPECT_FALSE(hasSubterm(t, t, true));
  /* Q occurs only as the operator of the application. */
  EXPECT_TRUE(hasSubterm(t, d_Q));
  EXPECT_TRUE(hasSubterm(t, d_Q, true));
  EXPECT_TRUE(hasSubterm(d_nm->mkNode(kind::NOT, t), d_c, true));
  EXPECT_FALSE(hasSubterm(t, d_P));
  EXPECT_FALSE(hasAnySubterm(t, {}));
  EXPECT_TRUE(hasAnySubterm(t, {d_P, d_c}));
  EXPECT_FALSE(hasAnySubterm(t, {t}, true));
  /* The null term: a childless term that contains only itself. */
  EXPECT_TRUE(hasSubterm(Node(), Node()));
  EXPECT_FALSE(hasSubterm(Node(), d_c));
}

TEST_F(NodeAlgorithmTest, SummarizedSearchAgreesWithPlainSearch)
{
  /* Terms over leaves made before and after them, few leaves (exact
   * summaries) and many (approximate ones), searched for leaves, operators,
   * their own subterms and other terms, in an order that reuses the
   * summaries of earlier searches. */
  std::mt19937 rng(5);
  std::vector<Node> leaves{d_c};
  std::vector<Node> terms{d_c};
  for (int round = 0; round < 400; ++round)
  {
    if (rng() % 8 == 0)
    {
      leaves.push_back(d_nm->mkVar("l" + std::to_string(leaves.size()), d_int,
                                   false));
    }
    size_t pool = rng() % 3 == 0 ? std::min<size_t>(leaves.size(), 2)
                                 : leaves.size();
    auto pick = [&]() -> Node
    {
      if (rng() % 2 == 0) return leaves[rng() % pool];
      return terms[rng() % terms.size()];
    };
    switch (rng() % 4)
    {
      case 0: terms.push_back(app(d_g, {pick()})); break;
      case 1: terms.push_back(app(d_f, {pick(), pick()})); break;
      case 2:
        terms.push_back(d_nm->mkNode(kind::ADD, pick(), pick()));
        break;
      default: terms.push_back(pick()); break;
    }
    Node n = terms[rng() % terms.size()];
    std::vector<Node> targets{leaves[rng() % leaves.size()],
                              terms[rng() % terms.size()], d_f, d_g, d_P};
    targets.push_back(d_nm->mkNode(kind::ADD, d_c, d_c).getOperator());
    for (const Node& t : targets)
    {
      ASSERT_EQ(hasSubtermSummarized(n, t), hasSubterm(n, t))
          << "round " << round << ": " << t << " in " << n;
    }
  }
}

TEST_F(NodeAlgorithmTest, HasSubtermMultiCountsPositions)
{
  Node t = d_c;
  Node gt = app(d_g, {t});
  struct Case
  {
    Node term;
    bool expected;
  } cases[] = {
      {app(d_f, {t, t}), true},
      {app(d_f, {gt, gt}), true},
      {app(d_g, {app(d_g, {t})}), false},
      {t, false},
      {app(d_f, {t, d_nm->mkConstInt(Rational(1))}), false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(hasSubtermMulti(c.term, t), c.expected) << c.term;
  }
}

TEST_F(NodeAlgorithmTest, KindSearches)
{
  Node inner = d_nm->mkNode(kind::AND, d_a, d_b);
  Node conj = d_nm->mkNode(kind::AND, d_a, inner);
  /* The operator of an AND is the BUILTIN operator term. */
  EXPECT_TRUE(hasSubtermOfKind(kind::BUILTIN, conj));
  EXPECT_FALSE(hasSubtermOfKind(kind::OR, conj));
  EXPECT_FALSE(hasSubtermOfKinds({}, conj));

  Node orab = d_nm->mkNode(kind::OR, d_a, d_b);
  Node mixed = d_nm->mkNode(kind::AND, orab, d_c.eqNode(d_c));
  std::unordered_set<TNode> visited;
  EXPECT_EQ(findSubtermOfKinds({kind::AND, kind::OR}, mixed, visited),
            kind::AND);
  EXPECT_EQ(findSubtermOfKinds({kind::OR}, mixed, visited), kind::OR);
  /* A caller's visited set that holds the root hides everything. */
  std::unordered_set<TNode> seen{mixed};
  EXPECT_EQ(findSubtermOfKinds({kind::AND}, mixed, seen), kind::UNDEFINED_KIND);

  std::unordered_set<Node> top, all;
  collectSubtermsOfKind(conj, kind::AND, true, top);
  collectSubtermsOfKind(conj, kind::AND, false, all);
  EXPECT_EQ(top, (std::unordered_set<Node>{conj}));
  EXPECT_EQ(all, (std::unordered_set<Node>{conj, inner}));
}

TEST_F(NodeAlgorithmTest, SymbolAndVariableCollections)
{
  Node q = forall({d_x}, app(d_P, {d_x, d_c}));
  std::unordered_set<Node> syms;
  collectFreeSymbols(q, syms);
  EXPECT_EQ(syms, (std::unordered_set<Node>{d_P, d_c}));

  std::unordered_set<Node> vars;
  EXPECT_TRUE(collectVariables(q, vars));
  EXPECT_EQ(vars, (std::unordered_set<Node>{d_P, d_c, d_x}));
  /* The answer is whether the set is non-empty, not whether it grew. */
  EXPECT_TRUE(collectVariables(d_nm->mkConst(true), vars));
  std::unordered_set<Node> none;
  EXPECT_FALSE(collectVariables(d_nm->mkConst(true), none));
  collectFreeSymbols(Node(), none);
  EXPECT_TRUE(none.empty());
}

TEST_F(NodeAlgorithmTest, TypeAndOperatorCollections)
{
  Node t = app(d_g, {d_c});
  std::unordered_set<TypeNode> types;
  collectTypes(t, types);
  EXPECT_EQ(types, (std::unordered_set<TypeNode>{d_int}));

  std::map<TypeNode, std::unordered_set<Node>> ops;
  collectOperatorsByType(d_nm->mkNode(kind::ADD, t, d_c), ops);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[d_int],
            (std::unordered_set<Node>{d_g, Node(d_nm->operatorOf(kind::ADD))}));

  TypeNode dt = d_nm->mkTupleType({d_bool});
  TypeNode arr = d_nm->mkArrayType(d_int, dt);
  std::unordered_set<TypeNode> comps;
  collectComponentTypes(arr, comps);
  EXPECT_EQ(comps, (std::unordered_set<TypeNode>{arr, d_int, dt, d_bool}));
}

TEST_F(NodeAlgorithmTest, ConnectivesAndAtoms)
{
  Node ieq = d_c.eqNode(d_c);
  Node beq = d_a.eqNode(d_b);
  Node bite = d_nm->mkNode(kind::ITE, d_a, d_a, d_b);
  Node iite = d_nm->mkNode(kind::ITE, d_a, d_c, d_c);
  Node x = d_nm->mkNode(kind::XOR, d_a, d_b);
  EXPECT_FALSE(expr::isBooleanConnective(ieq));
  EXPECT_TRUE(expr::isBooleanConnective(beq));
  EXPECT_FALSE(expr::isBooleanConnective(iite));
  EXPECT_TRUE(expr::isBooleanConnective(bite));
  EXPECT_TRUE(expr::isBooleanConnective(x));
  EXPECT_TRUE(expr::isTheoryAtom(ieq));
  EXPECT_FALSE(expr::isTheoryAtom(beq));
  EXPECT_FALSE(expr::isTheoryAtom(bite));
  EXPECT_FALSE(expr::isTheoryAtom(iite));
  EXPECT_TRUE(expr::isTheoryAtom(d_nm->mkNode(kind::NOT, d_a)));
}

TEST_F(NodeAlgorithmTest, CachedPropertiesSeeOperators)
{
  Node plain = d_nm->mkNode(kind::AND, d_a, app(d_Q, {d_c}));
  EXPECT_FALSE(hasBoundVar(plain));
  EXPECT_FALSE(hasClosure(plain));
  /* A bound variable used as the function of an application. */
  Node h = NodeManager::mkBoundVar("h", d_nm->mkPredicateType({d_int}));
  EXPECT_TRUE(hasBoundVar(app(h, {d_c})));
  Node q = forall({d_x}, app(d_Q, {d_x}));
  Node lam = binder(kind::LAMBDA, {d_y}, app(d_Q, {d_y}));
  EXPECT_TRUE(hasBoundVar(q));
  EXPECT_TRUE(hasClosure(d_nm->mkNode(kind::AND, d_a, q)));
  /* An application whose operator is a lambda. */
  EXPECT_TRUE(hasClosure(d_nm->mkNode(kind::APPLY_UF, lam, d_c)));
  /* Cached answers stay the same. */
  EXPECT_FALSE(hasBoundVar(plain));
  EXPECT_TRUE(hasBoundVar(q));

  Node abs = d_nm->mkVar("s", d_nm->mkAbstractType(kind::ABSTRACT_TYPE), true);
  EXPECT_FALSE(hasAbstractSubterm(plain));
  EXPECT_TRUE(hasAbstractSubterm(d_nm->mkNode(kind::EQUAL, abs, abs)));
}

TEST_F(NodeAlgorithmTest, DeepTermsDoNotUseTheCallStack)
{
  Node t = d_x;
  for (int i = 0; i < 100000; ++i) t = app(d_g, {t});
  EXPECT_TRUE(hasBoundVar(t));
  EXPECT_TRUE(hasFreeVar(t));
  EXPECT_TRUE(hasSubterm(t, d_x));
  std::unordered_set<Node> fvs;
  EXPECT_TRUE(collectFreeVariables(t, fvs));
}

TEST_F(NodeAlgorithmTest, FreeVariablesWithShadowing)
{
  /* (and (forall x. P(x, y)) (Q x)): the second x is free. */
  Node t = d_nm->mkNode(kind::AND, forall({d_x}, app(d_P, {d_x, d_y})),
                        app(d_Q, {d_x}));
  std::unordered_set<Node> fvs;
  EXPECT_TRUE(collectFreeVariables(t, fvs));
  EXPECT_EQ(fvs, (std::unordered_set<Node>{d_x, d_y}));

  Node q = forall({d_x}, app(d_P, {d_x, d_y}));
  EXPECT_TRUE(hasFreeVar(d_x));
  EXPECT_TRUE(hasFreeVar(app(d_P, {d_x, d_x})));
  EXPECT_FALSE(hasFreeVar(forall({d_x}, app(d_Q, {d_x}))));
  EXPECT_FALSE(hasFreeVar(Node()));

  std::unordered_set<TNode> scope{d_y};
  EXPECT_FALSE(hasFreeVariablesScope(q, scope));
  EXPECT_EQ(scope, (std::unordered_set<TNode>{d_y}));
  std::unordered_set<TNode> empty;
  EXPECT_TRUE(hasFreeVariablesScope(q, empty));
  EXPECT_TRUE(empty.empty());

  /* A variable free only in the pattern list is not reported. */
  Node pats = d_nm->mkNode(kind::INST_PATTERN_LIST,
                           d_nm->mkNode(kind::INST_PATTERN, app(d_Q, {d_y})));
  Node bvl = d_nm->mkNode(kind::BOUND_VAR_LIST, d_x);
  Node qp = d_nm->mkNode(kind::FORALL, {bvl, app(d_Q, {d_x}), pats});
  EXPECT_FALSE(hasFreeVar(qp));
  fvs.clear();
  EXPECT_FALSE(collectFreeVariables(qp, fvs));
}

TEST_F(NodeAlgorithmTest, ShadowDetection)
{
  struct Case
  {
    Node term;
    bool answer;
    bool shadow;
  } cases[] = {
      {forall({d_x}, binder(kind::EXISTS, {d_x}, app(d_Q, {d_x}))), true, true},
      {d_nm->mkNode(kind::AND, forall({d_x}, app(d_Q, {d_x})),
                    forall({d_x}, app(d_Q, {d_x}))),
       false, false},
      {forall({d_x, d_x}, app(d_Q, {d_x})), true, true},
      {forall({d_x}, app(d_P, {d_x, d_y})), true, false},
      {d_x, true, false},
  };
  for (const Case& c : cases)
  {
    bool shadow = false;
    EXPECT_EQ(hasFreeOrShadowedVar(c.term, shadow), c.answer) << c.term;
    EXPECT_EQ(shadow, c.shadow) << c.term;
  }
}

TEST_F(NodeAlgorithmTest, ScopeIsRestoredOnEarlyAnswers)
{
  /* The shadowing binder is nested two levels deep; the outer binders'
   * variables must leave the caller's scope again. */
  Node z = NodeManager::mkBoundVar("z", d_int);
  Node inner = binder(kind::EXISTS, {d_x}, app(d_Q, {d_x}));
  Node t = forall({d_x, z}, forall({d_y}, inner));
  std::unordered_set<Node> fvs;
  std::unordered_set<TNode> scope{d_c};
  bool shadow = false;
  EXPECT_TRUE(expr::scanFreeVariables(t, fvs, scope, shadow, false, true));
  EXPECT_TRUE(shadow);
  EXPECT_EQ(scope, (std::unordered_set<TNode>{d_c}));

  /* An early answer for a free variable inside nested binders. */
  Node free = forall({d_x}, forall({z}, app(d_P, {d_x, d_y})));
  EXPECT_TRUE(collectFreeVariablesScope(free, fvs, scope, false));
  EXPECT_TRUE(fvs.empty());
  EXPECT_EQ(scope, (std::unordered_set<TNode>{d_c}));
}

}  // namespace
}  // namespace quzo::internal
