/*
 * Term-ITE detection: fixed cases, independence from the order of queries,
 * and agreement with a plain recursive definition on random shared DAGs
 * queried in random order through one detector.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <unordered_map>
#include <vector>

#include "expr/node_manager.h"
#include "options/options.h"
#include "preprocessing/util/ite_utilities.h"
#include "preprocessing/util/term_ite_detector.h"
#include "smt/env.h"
#include "support/exception.h"
#include "util/rational.h"

namespace quzo::internal::preprocessing::util
{
namespace
{

class TermIteDetectorTest : public ::testing::Test
{
 protected:
  TermIteDetectorTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_int(d_nm->integerType()),
        d_x(d_nm->mkVar("x", d_int, true)),
        d_y(d_nm->mkVar("y", d_int, true)),
        d_c(d_nm->mkVar("c", d_nm->booleanType(), true)),
        d_p(d_nm->mkVar("p", d_nm->booleanType(), true)),
        d_f(d_nm->mkVar("f", d_nm->mkFunctionType(d_int, d_int), true)),
        d_one(d_nm->mkConstInt(Rational(1))),
        d_two(d_nm->mkConstInt(Rational(2)))
  {
  }
  Node termIte() { return d_nm->mkNode(kind::ITE, d_c, d_one, d_two); }

  NodeManager* d_nm;
  TypeNode d_int;
  Node d_x, d_y, d_c, d_p, d_f, d_one, d_two;
};

/** A term ITE anywhere in n, by the definition, without memoisation. */
bool containsTermIteRec(TNode n)
{
  if (isTermIte(n)) return true;
  for (TNode c : n)
  {
    if (containsTermIteRec(c)) return true;
  }
  return false;
}

TEST_F(TermIteDetectorTest, FixedCases)
{
  Node ite = termIte();
  Node eq = d_nm->mkNode(kind::EQUAL, d_x, ite);
  Node boolIte =
      d_nm->mkNode(kind::ITE, d_c, d_p, d_nm->mkNode(kind::EQUAL, d_x, d_y));
  Node nested =
      d_nm->mkNode(kind::EQUAL, d_y, d_nm->mkNode(kind::APPLY_UF, d_f, ite));
  struct Case
  {
    const char* name;
    Node n;
    bool expected;
  };
  const Case cases[] = {
      {"constant", d_one, false},
      {"variable", d_x, false},
      {"negated equality with term ITE", eq.notNode(), true},
      {"Boolean ITE over plain atoms", boolIte, false},
      {"term ITE under an application", nested, true},
      {"a term ITE itself", ite, true},
      {"double negation", eq.notNode().notNode(), true},
  };
  for (const Case& c : cases)
  {
    TermIteDetector d;
    EXPECT_EQ(d.containsTermITE(c.n), c.expected) << c.name;
  }
}

// Asking the term ITE first must not make a later question on a formula
// that contains it answer false (and the other way round).
TEST_F(TermIteDetectorTest, AnswersDoNotDependOnQueryOrder)
{
  Node ite = termIte();
  Node eq = d_nm->mkNode(kind::EQUAL, d_x, ite);
  TermIteDetector first;
  EXPECT_TRUE(first.containsTermITE(ite));
  EXPECT_TRUE(first.containsTermITE(eq));
  TermIteDetector second;
  EXPECT_TRUE(second.containsTermITE(eq));
  EXPECT_TRUE(second.containsTermITE(ite));
}

TEST_F(TermIteDetectorTest, RandomDagsAgreeWithTheDefinition)
{
  std::mt19937 rng(17);
  for (int round = 0; round < 40; ++round)
  {
    // Terms built bottom-up from a shared pool, so that subterms repeat.
    std::vector<Node> ints{d_x, d_y, d_one, d_two};
    std::vector<Node> bools{d_c, d_p};
    std::uniform_int_distribution<int> pick(0, 7);
    for (int i = 0; i < 60; ++i)
    {
      auto anyOf = [&](const std::vector<Node>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
      };
      switch (pick(rng))
      {
        case 0:
          ints.push_back(
              d_nm->mkNode(kind::ITE, anyOf(bools), anyOf(ints), anyOf(ints)));
          break;
        case 1:
          ints.push_back(d_nm->mkNode(kind::APPLY_UF, d_f, anyOf(ints)));
          break;
        case 2:
          ints.push_back(d_nm->mkNode(kind::ADD, anyOf(ints), anyOf(ints)));
          break;
        case 3:
          bools.push_back(d_nm->mkNode(kind::EQUAL, anyOf(ints), anyOf(ints)));
          break;
        case 4:
          bools.push_back(d_nm->mkNode(kind::LT, anyOf(ints), anyOf(ints)));
          break;
        case 5:
          bools.push_back(d_nm->mkNode(kind::AND, anyOf(bools), anyOf(bools)));
          break;
        case 6:
          bools.push_back(anyOf(bools).notNode());
          break;
        default:
          bools.push_back(d_nm->mkNode(kind::ITE, anyOf(bools), anyOf(bools),
                                       anyOf(bools)));
          break;
      }
    }
    std::vector<Node> queries = ints;
    queries.insert(queries.end(), bools.begin(), bools.end());
    std::shuffle(queries.begin(), queries.end(), rng);
    TermIteDetector d;
    for (const Node& q : queries)
    {
      ASSERT_EQ(d.containsTermITE(q), containsTermIteRec(q)) << q;
    }
    // Asked again, every answer comes from the cache and is unchanged.
    for (const Node& q : queries)
    {
      ASSERT_EQ(d.containsTermITE(q), containsTermIteRec(q)) << q;
    }
  }
}

TEST_F(TermIteDetectorTest, FacadeSharesItsDetectorAndRefusesTheRest)
{
  Options opts;
  Env env(d_nm, &opts);
  ITEUtilities ite(env);
  Node eq = d_nm->mkNode(kind::EQUAL, d_x, termIte());
  EXPECT_TRUE(ite.containsTermITE(eq));
  EXPECT_TRUE(ite.getTermIteDetector()->containsTermITE(eq));
  EXPECT_FALSE(ite.simplificationWasExpensive());
  EXPECT_THROW(ite.simpITE(eq), Exception);
  EXPECT_THROW(ite.simplifyWithCare(eq), Exception);
  EXPECT_THROW(ite.compress(nullptr), Exception);
}

}  // namespace
}  // namespace quzo::internal::preprocessing::util
