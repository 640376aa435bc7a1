/*
 * The relevance and difficulty managers over a theory engine whose
 * propositional side is a table of values: fixed cases of justification,
 * failed justifications, sources and difficulty counts in each mode, and a
 * brute-force check that the relevant atoms alone keep every watched
 * formula true.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/random_formula.h"
#include "theory/difficulty_manager.h"
#include "theory/engine_test_helper.h"
#include "theory/relevance_manager.h"
#include "theory/theory_model.h"
#include "theory/uf/equality_engine.h"
#include "util/rational.h"

namespace quzo::internal::theory::test
{
namespace
{

class RelevanceTest : public ::testing::Test
{
 protected:
  RelevanceTest() : d_nm(NodeManager::currentNodeManager())
  {
    for (const char* name : {"a", "b", "c", "d", "x", "y"})
    {
      d_atoms.push_back(d_nm->mkVar(name, d_nm->booleanType(), true));
    }
  }
  /** The atoms reached, as a set of names, in a fresh harness. */
  static std::set<Node> asSet(const std::unordered_set<TNode>& s)
  {
    return std::set<Node>(s.begin(), s.end());
  }
  Node a() const { return d_atoms[0]; }
  Node b() const { return d_atoms[1]; }
  Node c() const { return d_atoms[2]; }
  Node d() const { return d_atoms[3]; }
  Node x() const { return d_atoms[4]; }
  Node y() const { return d_atoms[5]; }

  NodeManager* d_nm;
  std::vector<Node> d_atoms;
};

TEST_F(RelevanceTest, JustificationStopsAtTheDecidingChild)
{
  struct Case
  {
    const char* name;
    Node formula;
    std::map<Node, bool> values;
    std::set<Node> relevant;
  };
  const Case cases[] = {
      {"or: the first true child", a().orNode(b()), {{a(), true}}, {a()}},
      {"or: a false child has the wrong value",
       a().orNode(b()),
       {{a(), false}, {b(), true}},
       {b()}},
      {"negated and: the false child",
       a().andNode(b()).notNode(),
       {{a(), false}},
       {a()}},
      {"and: every child",
       a().andNode(b()),
       {{a(), true}, {b(), true}},
       {a(), b()}},
      {"ite: the condition and the branch taken",
       c().iteNode(x(), y()),
       {{c(), false}, {x(), false}, {y(), true}},
       {c(), y()}},
      {"Boolean equality: both sides",
       a().eqNode(b()),
       {{a(), false}, {b(), false}},
       {a(), b()}},
      {"implication: a false premise",
       d_nm->mkNode(kind::IMPLIES, a(), b()),
       {{a(), false}},
       {a()}},
  };
  for (const Case& cs : cases)
  {
    EngineHarness h("QF_UF", {});
    for (const auto& [atom, v] : cs.values) h.d_pe.assign(atom, v);
    RelevanceManager rm(h.env(), &h.te());
    rm.registerAssertion(cs.formula, true);
    bool success = false;
    EXPECT_EQ(asSet(rm.getRelevantLiterals(success)), cs.relevant) << cs.name;
    EXPECT_TRUE(success) << cs.name;
    for (const Node& atom : d_atoms)
    {
      bool expected = cs.relevant.count(atom) > 0;
      EXPECT_EQ(rm.isLiteralRelevant(atom.notNode()), expected)
          << cs.name << " " << atom;
    }
  }
}

TEST_F(RelevanceTest, UndeterminedFormulasAreNoFailure)
{
  EngineHarness h("QF_UF", {});
  h.d_pe.assign(b(), true);
  RelevanceManager rm(h.env(), &h.te());
  // a has no value: the equality is undetermined and b is not visited.
  rm.registerAssertion(a().eqNode(b()), true);
  bool success = false;
  EXPECT_TRUE(rm.getRelevantLiterals(success).empty());
  EXPECT_TRUE(success);
}

TEST_F(RelevanceTest, AFalseFormulaInAFullCheckMakesEverythingRelevant)
{
  EngineHarness h("QF_UF", {});
  h.d_pe.assign(a(), false);
  h.d_pe.assign(b(), true);
  RelevanceManager rm(h.env(), &h.te());
  rm.registerAssertions({b(), a()}, true);
  // Outside a full check the false formula is passed over.
  EXPECT_FALSE(rm.isLiteralRelevant(c()));
  EXPECT_TRUE(rm.isLiteralRelevant(b()));
  rm.check(Theory::EFFORT_FULL);
  EXPECT_TRUE(rm.isLiteralRelevant(c()));
  rm.postCheck(Theory::EFFORT_FULL);
  // Still failed until a full check opens again.
  EXPECT_TRUE(rm.isLiteralRelevant(d()));
  bool success = true;
  EXPECT_TRUE(rm.getRelevantLiterals(success).empty());
  EXPECT_FALSE(success);
  h.d_pe.assign(a(), true);
  rm.check(Theory::EFFORT_FULL);
  rm.postCheck(Theory::EFFORT_FULL);
  // The cache belongs to the SAT context: a new assignment is seen after
  // a pop of it.
  h.env().getContext()->push();
  h.env().getContext()->pop();
  EXPECT_FALSE(rm.isLiteralRelevant(d()));
}

TEST_F(RelevanceTest, ConjunctionsAreSplitWithoutDifficulty)
{
  EngineHarness h("QF_UF", {});
  h.d_pe.assign(a(), true);
  h.d_pe.assign(b(), true);
  RelevanceManager rm(h.env(), &h.te());
  rm.registerAssertion(a().andNode(b()), true);
  // Without sources, nothing is ever recorded.
  EXPECT_TRUE(rm.findRelevanceSource(a()).isNull());

  EngineHarness hd("QF_UF", {},
                   [](Options& o) { o.write_smt().produceDifficulty = true; });
  hd.d_pe.assign(a(), true);
  hd.d_pe.assign(b(), true);
  RelevanceManager rd(hd.env(), &hd.te());
  Node ab = a().andNode(b());
  rd.registerAssertion(ab, true);
  EXPECT_EQ(rd.findRelevanceSource(b().notNode()), ab);
  EXPECT_TRUE(rd.findRelevanceSource(c()).isNull());
}

TEST_F(RelevanceTest, RandomFormulasAreJustifiedByTheirRelevantAtoms)
{
  std::mt19937 rng(11);
  int smaller = 0;
  for (int round = 0; round < 150; ++round)
  {
    EngineHarness h("QF_UF", {});
    std::map<Node, bool> values;
    for (const Node& atom : d_atoms)
    {
      values[atom] = rng() % 2 == 0;
      h.d_pe.assign(atom, values[atom]);
    }
    auto leaf = [&](TNode n)
    {
      auto it = values.find(n);
      return it == values.end() ? -1 : (it->second ? 1 : 0);
    };
    std::vector<Node> watched;
    while (watched.size() < 3)
    {
      Node f = internal::test::randomFormula(d_nm, rng, d_atoms, 3);
      if (internal::test::eval3(f, leaf) == 1) watched.push_back(f);
    }
    RelevanceManager rm(h.env(), &h.te());
    rm.registerAssertions(watched, true);
    bool success = false;
    std::set<Node> relevant = asSet(rm.getRelevantLiterals(success));
    ASSERT_TRUE(success);
    smaller += relevant.size() < d_atoms.size() ? 1 : 0;
    // Keep the relevant atoms, forget every other value: each watched
    // formula is still true, whatever the other atoms are.
    std::map<Node, bool> kept;
    for (const Node& r : relevant)
    {
      ASSERT_EQ(values.count(r), 1u) << "unassigned atom relevant: " << r;
      kept[r] = values[r];
    }
    auto keptLeaf = [&](TNode n)
    {
      auto it = kept.find(n);
      return it == kept.end() ? -1 : (it->second ? 1 : 0);
    };
    for (const Node& f : watched)
    {
      ASSERT_EQ(internal::test::eval3(f, keptLeaf), 1)
          << f << " is not justified by its relevant atoms";
    }
    // And flipping any single other atom keeps them true.
    for (const auto& [atom, v] : values)
    {
      if (relevant.count(atom) > 0) continue;
      std::map<Node, bool> flipped = values;
      flipped[atom] = !v;
      auto flippedLeaf = [&](TNode n)
      {
        auto it = flipped.find(n);
        return it == flipped.end() ? -1 : (it->second ? 1 : 0);
      };
      for (const Node& f : watched)
      {
        ASSERT_EQ(internal::test::eval3(f, flippedLeaf), 1) << f;
      }
    }
  }
  // The relevant sets are not trivially all atoms.
  EXPECT_GT(smaller, 30);
}

/* ---- Difficulty ---- */

class DifficultyTest : public RelevanceTest
{
 protected:
  static std::function<void(Options&)> mode(options::DifficultyMode m)
  {
    return [m](Options& o)
    {
      o.write_smt().produceDifficulty = true;
      o.write_smt().difficultyMode = m;
    };
  }
  Node count(int64_t n) { return d_nm->mkConstInt(Rational(n)); }
};

TEST_F(DifficultyTest, LemmaAtomsCountForTheirSource)
{
  EngineHarness h("QF_UF", {},
                  mode(options::DifficultyMode::LEMMA_LITERAL_ALL));
  h.d_pe.assign(a(), true);
  h.d_pe.assign(b(), true);
  h.d_pe.assign(c(), true);
  RelevanceManager rm(h.env(), &h.te());
  Node ab = a().andNode(b());
  rm.registerAssertions({ab, c()}, true);
  // Two atoms made relevant by (and a b); a twice counts twice; an atom of
  // no watched formula counts nothing.
  rm.notifyLemma(a().orNode(b()), InferenceId::NONE, LemmaFlag::NONE, {}, {});
  rm.notifyLemma(d_nm->mkNode(kind::OR, a(), a().andNode(d())),
                 InferenceId::NONE, LemmaFlag::NONE, {}, {});
  rm.notifyLemma(d_nm->mkNode(kind::IMPLIES, c().notNode(), x()),
                 InferenceId::NONE, LemmaFlag::NONE, {}, {});
  std::map<Node, Node> dmap;
  rm.getDifficultyMap(dmap, false);
  EXPECT_EQ(dmap, (std::map<Node, Node>{{ab, count(4)}, {c(), count(1)}}));
}

TEST_F(DifficultyTest, LemmaLiteralModeCountsInFullChecksOnly)
{
  EngineHarness h("QF_UF", {}, mode(options::DifficultyMode::LEMMA_LITERAL));
  h.d_pe.assign(a(), true);
  RelevanceManager rm(h.env(), &h.te());
  rm.registerAssertion(a(), true);
  rm.notifyLemma(a(), InferenceId::NONE, LemmaFlag::NONE, {}, {});
  std::map<Node, Node> dmap;
  rm.getDifficultyMap(dmap, true);
  EXPECT_TRUE(dmap.empty());
  rm.check(Theory::EFFORT_FULL);
  rm.notifyLemma(a(), InferenceId::NONE, LemmaFlag::NONE, {}, {});
  rm.postCheck(Theory::EFFORT_FULL);
  rm.getDifficultyMap(dmap, true);
  EXPECT_EQ(dmap, (std::map<Node, Node>{{a(), count(1)}}));
}

TEST_F(DifficultyTest, CountsFollowUserLevelsAndLemmasStayHidden)
{
  EngineHarness h("QF_UF", {},
                  [](Options& o)
                  {
                    o.write_smt().produceDifficulty = true;
                    o.write_theory().relevanceFilter = true;
                  });
  h.d_pe.assign(a(), true);
  h.d_pe.assign(b(), true);
  RelevanceManager rm(h.env(), &h.te());
  rm.registerAssertion(a(), true);
  // A lemma to justify is watched: its atoms count for the lemma, which
  // is not reported without lemmas.
  Node lem = b().orNode(c());
  rm.notifyLemma(lem, InferenceId::NONE, LemmaFlag::NEEDS_JUSTIFY, {}, {});
  rm.notifyLemma(b(), InferenceId::NONE, LemmaFlag::NONE, {}, {});
  std::map<Node, Node> dmap;
  rm.getDifficultyMap(dmap, false);
  EXPECT_TRUE(dmap.empty());
  rm.getDifficultyMap(dmap, true);
  // The lemma made b relevant, so the lemma b counts for it too.
  EXPECT_EQ(dmap, (std::map<Node, Node>{{lem, count(2)}}));
  h.env().getUserContext()->push();
  rm.notifyLemma(a(), InferenceId::NONE, LemmaFlag::NONE, {}, {});
  std::map<Node, Node> inside;
  rm.getDifficultyMap(inside, false);
  EXPECT_EQ(inside, (std::map<Node, Node>{{a(), count(1)}}));
  h.env().getUserContext()->pop();
  std::map<Node, Node> after;
  rm.getDifficultyMap(after, false);
  EXPECT_TRUE(after.empty());
}

TEST_F(DifficultyTest, ModelCheckCountsUnsatisfiedFormulas)
{
  EngineHarness h("QF_UF", {}, mode(options::DifficultyMode::MODEL_CHECK));
  h.d_pe.assign(a(), true);
  RelevanceManager rm(h.env(), &h.te());
  EXPECT_TRUE(rm.needsCandidateModel());
  // Formulas whose model value does not depend on the model's choices.
  Node valid = a().orNode(a().notNode());
  Node invalid = a().andNode(a().notNode());
  Node badLemma = c().andNode(c().notNode());
  rm.registerAssertions({valid, invalid}, true);
  rm.notifyLemma(badLemma, InferenceId::NONE, LemmaFlag::NONE, {}, {});
  rm.notifyLemma(c().orNode(c().notNode()), InferenceId::NONE, LemmaFlag::NONE,
                 {}, {});
  context::Context mctx;
  eq::EqualityEngine ee(h.env(), &mctx, "ee", false);
  TheoryModel m(h.env(), "m", false);
  m.finishInit(&ee);
  rm.notifyCandidateModel(&m);
  rm.notifyCandidateModel(&m);
  std::map<Node, Node> dmap;
  rm.getDifficultyMap(dmap, true);
  EXPECT_EQ(dmap,
            (std::map<Node, Node>{{invalid, count(2)}, {badLemma, count(2)}}));
}

}  // namespace
}  // namespace quzo::internal::theory::test
