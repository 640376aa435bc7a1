/*
 * The equality engine against a plain congruence closure: random sequences
 * of registrations, equalities, disequalities, pushes and pops over terms
 * built from two function symbols, compared after every step (classes,
 * disequalities, conflicts), with every explanation checked to entail its
 * conclusion from the asserted facts alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include "theory/uf/equality_engine.h"
#include "theory/uf/equality_engine_iterator.h"
#include "theory/uf/equality_engine_test_helper.h"

namespace quzo::internal::test
{

using namespace theory;
using namespace theory::eq;

namespace
{

/**
 * The congruence closure of a set of equalities over a set of terms, from
 * scratch: union-find, then applications with one operator and pairwise
 * equal arguments are united until nothing changes.
 */
class Closure
{
 public:
  Closure(const std::vector<Node>& terms,
          const std::vector<std::pair<Node, Node>>& eqs)
      : d_terms(terms)
  {
    for (size_t i = 0; i < terms.size(); ++i)
    {
      d_index[terms[i]] = static_cast<int>(i);
      d_parent.push_back(static_cast<int>(i));
    }
    for (const auto& [s, t] : eqs) unite(index(s), index(t));
    bool changed = true;
    while (changed)
    {
      changed = false;
      for (size_t i = 0; i < terms.size(); ++i)
      {
        for (size_t j = i + 1; j < terms.size(); ++j)
        {
          if (find(i) != find(j) && congruent(terms[i], terms[j]))
          {
            unite(i, j);
            changed = true;
          }
        }
      }
    }
  }

  bool equal(TNode s, TNode t) { return find(index(s)) == find(index(t)); }

  /** Whether a class holds two distinct constants. */
  bool constantClash()
  {
    std::map<int, Node> constantOf;
    for (size_t i = 0; i < d_terms.size(); ++i)
    {
      if (!d_terms[i].isConst()) continue;
      int r = find(i);
      auto it = constantOf.find(r);
      if (it != constantOf.end() && it->second != d_terms[i]) return true;
      constantOf[r] = d_terms[i];
    }
    return false;
  }

  /** The constant in the class of s, or null. */
  Node constantOf(TNode s)
  {
    int r = find(index(s));
    for (size_t i = 0; i < d_terms.size(); ++i)
    {
      if (d_terms[i].isConst() && find(i) == r) return d_terms[i];
    }
    return Node::null();
  }

  /** Whether the closure with these disequalities shows s != t. */
  bool disequal(TNode s, TNode t,
                const std::vector<std::pair<Node, Node>>& diseqs)
  {
    for (const auto& [x, y] : diseqs)
    {
      if ((equal(x, s) && equal(y, t)) || (equal(x, t) && equal(y, s)))
      {
        return true;
      }
    }
    Node cs = constantOf(s), ct = constantOf(t);
    return !cs.isNull() && !ct.isNull() && cs != ct;
  }

  bool conflict(const std::vector<std::pair<Node, Node>>& diseqs)
  {
    if (constantClash()) return true;
    for (const auto& [x, y] : diseqs)
    {
      if (equal(x, y)) return true;
    }
    return false;
  }

 private:
  int index(TNode t)
  {
    auto it = d_index.find(t);
    EXPECT_TRUE(it != d_index.end()) << "not a reference term: " << t;
    return it->second;
  }
  int find(int i)
  {
    while (d_parent[i] != i) i = d_parent[i];
    return i;
  }
  void unite(int i, int j) { d_parent[find(i)] = find(j); }
  bool congruent(TNode s, TNode t)
  {
    if (s.getKind() != kind::APPLY_UF || t.getKind() != kind::APPLY_UF ||
        s.getOperator() != t.getOperator() ||
        s.getNumChildren() != t.getNumChildren())
    {
      return false;
    }
    for (uint32_t k = 0; k < s.getNumChildren(); ++k)
    {
      if (find(index(s[k])) != find(index(t[k]))) return false;
    }
    return true;
  }

  std::vector<Node> d_terms;
  std::unordered_map<Node, int> d_index;
  std::vector<int> d_parent;
};

/** What the reference knows at one context level. */
struct RefState
{
  /** Registered terms and their subterms, in registration order. */
  std::vector<Node> d_terms;
  std::set<Node> d_known;
  std::vector<std::pair<Node, Node>> d_eqs;
  std::vector<std::pair<Node, Node>> d_diseqs;
  bool d_conflict = false;
};

class EqualityEngineRandomTest : public ::testing::Test,
                                 public EqualityEngineFixture
{
 protected:
  /** A random term of sort U of depth at most d. */
  Node randomTerm(std::mt19937& rng, int d)
  {
    std::uniform_int_distribution<int> pick(0, 9);
    int c = pick(rng);
    if (d == 0 || c < 4)
    {
      std::uniform_int_distribution<int> leaf(0, 6);
      int l = leaf(rng);
      if (l < 5) return d_consts[l];
      return l == 5 ? d_v1 : d_v2;
    }
    if (c < 7) return f(randomTerm(rng, d - 1));
    return g(randomTerm(rng, d - 1), randomTerm(rng, d - 1));
  }

  void addTerm(RefState& s, TNode t)
  {
    // Subterms first, as the engine registers them.
    std::vector<std::pair<TNode, bool>> stack{{t, false}};
    while (!stack.empty())
    {
      auto [n, done] = stack.back();
      stack.pop_back();
      if (s.d_known.count(n)) continue;
      if (done || n.getKind() != kind::APPLY_UF)
      {
        s.d_known.insert(n);
        s.d_terms.push_back(n);
        continue;
      }
      stack.push_back({n, true});
      for (uint32_t i = n.getNumChildren(); i-- > 0;)
      {
        stack.push_back({n[i], false});
      }
    }
  }

  /** Splits explanation facts into equalities and disequalities. */
  void splitFacts(const std::vector<TNode>& facts,
                  std::vector<std::pair<Node, Node>>& eqs,
                  std::vector<std::pair<Node, Node>>& diseqs, const RefState& s)
  {
    for (TNode fact : facts)
    {
      ASSERT_FALSE(fact.isNull());
      if (fact.getKind() == kind::NOT)
      {
        std::pair<Node, Node> p{fact[0][0], fact[0][1]};
        ASSERT_TRUE(std::find(s.d_diseqs.begin(), s.d_diseqs.end(), p) !=
                    s.d_diseqs.end())
            << "not an asserted fact: " << fact;
        diseqs.push_back(p);
      }
      else
      {
        std::pair<Node, Node> p{fact[0], fact[1]};
        ASSERT_TRUE(std::find(s.d_eqs.begin(), s.d_eqs.end(), p) !=
                    s.d_eqs.end())
            << "not an asserted fact: " << fact;
        eqs.push_back(p);
      }
    }
  }

  /** Compares the engine with the reference and checks explanations. */
  void compare(EqualityEngine& ee, RefState& s, std::mt19937& rng)
  {
    Closure ref(s.d_terms, s.d_eqs);
    const bool refConflict = ref.conflict(s.d_diseqs);
    ASSERT_EQ(ee.consistent(), !refConflict);
    if (refConflict)
    {
      // The engine reported two merged constants; their equality must be
      // explained by facts that are inconsistent on their own.
      std::vector<EqEvent> merges = d_notify.of(EqEvent::CONSTANT_MERGE);
      ASSERT_FALSE(merges.empty());
      std::vector<TNode> why;
      ee.explainEquality(merges.back().d_a, merges.back().d_b, true, why);
      std::vector<std::pair<Node, Node>> eqs, diseqs;
      splitFacts(why, eqs, diseqs, s);
      Closure sub(s.d_terms, eqs);
      EXPECT_TRUE(sub.conflict(diseqs));
      return;
    }
    for (TNode t : s.d_terms) ASSERT_TRUE(ee.hasTerm(t)) << t;
    for (size_t i = 0; i < s.d_terms.size(); ++i)
    {
      TNode ti = s.d_terms[i];
      Node c = ref.constantOf(ti);
      if (!c.isNull())
      {
        ASSERT_EQ(ee.getRepresentative(ti), c);
      }
      for (size_t j = i + 1; j < s.d_terms.size(); ++j)
      {
        TNode tj = s.d_terms[j];
        ASSERT_EQ(ee.areEqual(ti, tj), ref.equal(ti, tj)) << ti << " " << tj;
        ASSERT_EQ(ee.areDisequal(ti, tj, false),
                  ref.disequal(ti, tj, s.d_diseqs))
            << ti << " " << tj;
      }
    }
    // Explanations of a few random pairs.
    std::uniform_int_distribution<size_t> pick(0, s.d_terms.size() - 1);
    for (int k = 0; k < 4 && !s.d_terms.empty(); ++k)
    {
      TNode ti = s.d_terms[pick(rng)];
      TNode tj = s.d_terms[pick(rng)];
      std::vector<TNode> why;
      std::vector<std::pair<Node, Node>> eqs, diseqs;
      if (ref.equal(ti, tj))
      {
        ee.explainEquality(ti, tj, true, why);
        splitFacts(why, eqs, diseqs, s);
        EXPECT_TRUE(diseqs.empty());
        Closure sub(s.d_terms, eqs);
        EXPECT_TRUE(sub.equal(ti, tj)) << ti << " = " << tj;
      }
      else if (ref.disequal(ti, tj, s.d_diseqs))
      {
        ASSERT_TRUE(ee.areDisequal(ti, tj, true));
        ee.explainEquality(ti, tj, false, why);
        splitFacts(why, eqs, diseqs, s);
        Closure sub(s.d_terms, eqs);
        EXPECT_TRUE(sub.disequal(ti, tj, diseqs)) << ti << " != " << tj;
      }
    }
    // The class walks agree with the representatives.
    size_t seen = 0;
    for (EqClassesIterator it(&ee); !it.isFinished(); ++it)
    {
      Node rep = *it;
      for (EqClassIterator jt(rep, &ee); !jt.isFinished(); ++jt)
      {
        ASSERT_EQ(ee.getRepresentative(*jt), rep);
        if (s.d_known.count(*jt)) ++seen;
      }
    }
    ASSERT_EQ(seen, s.d_terms.size());
  }

  void run(uint32_t seed, int steps)
  {
    std::mt19937 rng(seed);
    EqualityEngine ee(d_env, ctx(), d_notify, "random", false);
    ee.addFunctionKind(kind::APPLY_UF);
    std::vector<Node> pool;
    for (int i = 0; i < 30; ++i) pool.push_back(randomTerm(rng, 3));
    std::vector<RefState> levels(1);
    std::uniform_int_distribution<int> action(0, 99);
    std::uniform_int_distribution<size_t> term(0, pool.size() - 1);
    const uint32_t base = ctx()->getLevel();
    for (int step = 0; step < steps; ++step)
    {
      RefState& s = levels.back();
      const int a = action(rng);
      const bool conflict = !ee.consistent();
      if (a < 25)
      {
        Node t = pool[term(rng)];
        ee.addTermInternal(t);
        if (!conflict) addTerm(s, t);
      }
      else if (a < 60)
      {
        Node t1 = pool[term(rng)], t2 = pool[term(rng)];
        Node fact = t1.eqNode(t2);
        d_facts.push_back(fact);
        ee.assertEquality(fact, true, fact);
        if (!conflict)
        {
          addTerm(s, t1);
          addTerm(s, t2);
          s.d_eqs.push_back({t1, t2});
        }
      }
      else if (a < 72)
      {
        Node t1 = pool[term(rng)], t2 = pool[term(rng)];
        if (t1 == t2) continue;
        Node fact = t1.eqNode(t2).notNode();
        d_facts.push_back(fact);
        ee.assertEquality(fact[0], false, fact);
        if (!conflict)
        {
          addTerm(s, t1);
          addTerm(s, t2);
          s.d_diseqs.push_back({t1, t2});
        }
      }
      else if (a < 86)
      {
        if (levels.size() < 8)
        {
          ctx()->push();
          levels.push_back(levels.back());
        }
      }
      else if (levels.size() > 1)
      {
        ctx()->pop();
        levels.pop_back();
      }
      compare(ee, levels.back(), rng);
      if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure())
      {
        FAIL() << "seed " << seed << ", step " << step;
      }
    }
    ctx()->popto(base);
  }

  RecordingNotify d_notify;
  /** Every asserted fact, alive for the whole run. */
  std::vector<Node> d_facts;
};

class EqualityEngineRandomSeedTest
    : public EqualityEngineRandomTest,
      public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(EqualityEngineRandomSeedTest, AgreesWithNaiveCongruenceClosure)
{
  run(GetParam(), 1500);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EqualityEngineRandomSeedTest,
                         ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace quzo::internal::test
