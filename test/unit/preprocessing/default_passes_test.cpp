/*
 * The passes that every default check runs, over the real engines of an
 * SMT solver: "rewrite", "theory-preprocess", "non-clausal-simp",
 * "static-learning", "static-rewrite" (over a theory with scripted static
 * rewrites) and "ff-disjunctive-bit". Non-clausal simplification and static
 * learning are checked semantically against z3: on random Boolean/UF
 * pipelines the output (with the substitutions found) is equivalent to the
 * input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/random_uf.h"
#include "common/z3_oracle.h"
#include "expr/node_algorithm.h"
#include "expr/skolem_manager.h"
#include "options/options_by_name.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/preprocessing_pass.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "preprocessing/preprocessing_pass_registry.h"
#include "smt/smt_harness.h"
#include "support/exception.h"
#include "theory/booleans/circuit_propagator.h"
#include "theory/engine_test_helper.h"
#include "theory/substitution_map.h"
#include "theory/theory_engine.h"
#include "theory/rewriter.h"
#include "theory/theory_constructor.h"
#include "theory/trust_substitution_map.h"
#include "util/finite_field_value.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace quzo::internal::preprocessing
{
namespace
{

using test::SmtHarness;

/** A solver's engines with a pass context of their own. */
struct PassEnv
{
  explicit PassEnv(
      const std::vector<std::pair<std::string, std::string>>& opts = {})
      : h("QF_UF",
          [opts](Options& o)
          {
            for (const auto& [k, v] : opts) options::set(o, k, v);
          }),
        cp(h.env()),
        ctx(h.env(), h.smt().getTheoryEngine(), h.smt().getPropEngine(), &cp)
  {
  }
  std::unique_ptr<PreprocessingPass> pass(const std::string& name)
  {
    return std::unique_ptr<PreprocessingPass>(
        PreprocessingPassRegistry::getInstance().createPass(&ctx, name));
  }
  std::unique_ptr<AssertionPipeline> pipeline(const std::vector<Node>& as)
  {
    auto ap = std::make_unique<AssertionPipeline>(h.env());
    for (const Node& a : as) ap->push_back(a, true);
    return ap;
  }
  uint64_t steps()
  {
    return h.env().getResourceManager()->getResourceCount(
        Resource::PreprocessStep);
  }
  SmtHarness h;
  theory::booleans::CircuitPropagator cp;
  PreprocessingPassContext ctx;
};

class DefaultPassesTest : public ::testing::Test
{
 protected:
  DefaultPassesTest() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    for (const char* n : {"a", "b", "c", "d"})
    {
      d_c.push_back(d_nm->mkVar(n, d_u, true));
    }
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), true);
    d_P = d_nm->mkVar("P", d_nm->mkFunctionType(d_u, d_nm->booleanType()),
                      true);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), true);
    d_q = d_nm->mkVar("q", d_nm->booleanType(), true);
  }
  Node f(const Node& t) { return d_nm->mkNode(kind::APPLY_UF, d_f, t); }
  Node P(const Node& t) { return d_nm->mkNode(kind::APPLY_UF, d_P, t); }
  Node tt() { return d_nm->mkConst(true); }
  Node ff() { return d_nm->mkConst(false); }
  /** The diamond a=b=d or a=c=d. */
  Node diamond()
  {
    return d_c[0]
        .eqNode(d_c[1])
        .andNode(d_c[1].eqNode(d_c[3]))
        .orNode(d_c[0].eqNode(d_c[2]).andNode(d_c[2].eqNode(d_c[3])));
  }

  NodeManager* d_nm;
  TypeNode d_u;
  std::vector<Node> d_c;
  Node d_f, d_P, d_p, d_q;
};

TEST_F(DefaultPassesTest, RewriteNormalisesAndStopsAtFalse)
{
  PassEnv e;
  auto rw = e.pass("rewrite");
  auto empty = e.pipeline({});
  EXPECT_EQ(rw->apply(empty.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(empty->size(), 0u);

  Node orFalse = d_p.orNode(ff());
  auto ap = e.pipeline({orFalse, P(d_c[0]), d_q.notNode().notNode()});
  EXPECT_EQ(rw->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(ap->getAssertions(), (std::vector<Node>{d_p, P(d_c[0]), d_q}));

  auto bad = e.pipeline({orFalse, d_c[0].eqNode(d_c[0]).notNode(), d_q});
  EXPECT_EQ(rw->apply(bad.get()), PreprocessingPassResult::CONFLICT);
  EXPECT_EQ(bad->getAssertions(), std::vector<Node>{ff()});
}

TEST_F(DefaultPassesTest, TheoryPreprocessRemovesIteTermsWithSkolemLemmas)
{
  PassEnv e;
  auto tp = e.pass("theory-preprocess");
  auto empty = e.pipeline({});
  uint64_t before = e.steps();
  EXPECT_EQ(tp->apply(empty.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(e.steps(), before + 1);

  Node ite = d_p.iteNode(d_c[0], d_c[1]);
  Node k = SkolemManager::mkPurifySkolem(ite);
  Node ite2 = d_q.iteNode(d_c[2], d_c[3]);
  Node k2 = SkolemManager::mkPurifySkolem(ite2);
  auto ap = e.pipeline({d_q, P(d_c[0]), f(ite).eqNode(d_c[2]), P(ite2),
                  d_p.orNode(d_q)});
  EXPECT_EQ(tp->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  ASSERT_EQ(ap->size(), 7u);
  // Theory preprocessing rewrites what it builds.
  auto rw = [&](const Node& n) { return e.h.env().getRewriter()->rewrite(n); };
  EXPECT_EQ((*ap)[2], rw(f(k).eqNode(d_c[2])));
  EXPECT_EQ((*ap)[3], P(k2));
  // The lemmas follow the assertions, in the order of the assertions,
  // each under its index in the skolem map.
  EXPECT_EQ((*ap)[5], rw(d_p.iteNode(k.eqNode(d_c[0]), k.eqNode(d_c[1]))));
  EXPECT_EQ((*ap)[6], rw(d_q.iteNode(k2.eqNode(d_c[2]), k2.eqNode(d_c[3]))));
  EXPECT_EQ(ap->getSkolemMap(), (std::map<size_t, Node>{{5, k}, {6, k2}}));
}

TEST_F(DefaultPassesTest, NonClausalSimpSolvesAndPropagates)
{
  {
    // Propagation finds the conflict.
    PassEnv e;
    auto ap = e.pipeline({d_p.orNode(d_q), d_p.notNode(),
                                       d_q.notNode()});
    EXPECT_EQ(e.pass("non-clausal-simp")->apply(ap.get()),
              PreprocessingPassResult::CONFLICT);
    EXPECT_EQ(ap->getAssertions(), std::vector<Node>{ff()});
  }
  {
    // An equality between free constants is solved by the theory: it
    // becomes a top-level substitution and leaves the assertions.
    PassEnv e;
    auto ap = e.pipeline({d_c[0].eqNode(d_c[1]), P(d_c[0]).orNode(d_p)});
    EXPECT_EQ(e.pass("non-clausal-simp")->apply(ap.get()),
              PreprocessingPassResult::NO_CONFLICT);
    theory::SubstitutionMap& sm =
        e.h.env().getTopLevelSubstitutions()->get();
    ASSERT_TRUE(sm.hasSubstitution(d_c[0]) || sm.hasSubstitution(d_c[1]));
    for (const Node& a : ap->getAssertions())
    {
      bool both = expr::hasSubterm(a, d_c[0]) && expr::hasSubterm(a, d_c[1]);
      EXPECT_FALSE(both) << a;
    }
  }
  for (bool bcp : {false, true})
  {
    // Learned atoms that no theory solves: with simplification-bcp they
    // become constant propagations, replaced everywhere and appended as
    // equalities; without, the literals are kept (and not appended when
    // present already).
    PassEnv e({{std::string("simplification-bcp"), bcp ? "true" : "false"}});
    Node pa = P(d_c[0]);
    auto ap = e.pipeline({pa, pa.orNode(d_q).eqNode(P(d_c[1]))});
    EXPECT_EQ(e.pass("non-clausal-simp")->apply(ap.get()),
              PreprocessingPassResult::NO_CONFLICT);
    int64_t props = e.h.env()
                        .getStatisticsRegistry()
                        .registerInt(
                            "preprocessing::passes::NonClausalSimp::"
                            "NumConstantProps",
                            false)
                        .get();
    std::vector<Node> as = ap->getAssertions();
    if (bcp)
    {
      EXPECT_GT(props, 0);
      // Both atoms are replaced by true in the assertions and come back
      // as (rewritten) equalities with true at the end.
      EXPECT_EQ(as, (std::vector<Node>{tt(), tt(), pa, P(d_c[1])}));
    }
    else
    {
      EXPECT_EQ(props, 0);
      EXPECT_EQ(std::count(as.begin(), as.end(), pa), 1);
    }
  }
}

TEST_F(DefaultPassesTest, StaticLearningAppendsTheoryFactsOncePerLevel)
{
  PassEnv e;
  auto sl = e.pass("static-learning");
  Node dia = diamond();
  Node ends = d_c[0].eqNode(d_c[3]);
  Node lemma = d_nm->mkNode(kind::IMPLIES, dia, ends);
  auto ap = e.pipeline({d_p, dia});
  EXPECT_EQ(sl->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  ASSERT_EQ(ap->size(), 3u);
  // The diamond is asserted, so the fact is appended alone (rewritten), not
  // as an implication whose premise the search would have to decide.
  EXPECT_EQ((*ap)[2], e.h.env().getRewriter()->rewrite(ends));
  // Below a disjunction the diamond may be false: the implication stays.
  auto nested = e.pipeline({d_p.orNode(dia)});
  sl->apply(nested.get());
  ASSERT_EQ(nested->size(), 2u);
  EXPECT_EQ((*nested)[1], e.h.env().getRewriter()->rewrite(lemma));
  // The same assertion again at the same user level: nothing new.
  auto again = e.pipeline({dia});
  EXPECT_EQ(sl->apply(again.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(again->size(), 1u);
  // A level popped forgets it.
  e.h.env().getUserContext()->push();
  Node q2 = d_q.andNode(d_p.orNode(dia));
  auto inner = e.pipeline({q2});
  sl->apply(inner.get());
  e.h.env().getUserContext()->pop();
  auto after = e.pipeline({q2});
  sl->apply(after.get());
  EXPECT_EQ(after->getAssertions(), inner->getAssertions());
}

/** A theory of uninterpreted functions whose static rewrites are a table. */
class StaticRewritingTheory : public theory::test::ScriptedTheory
{
 public:
  using ScriptedTheory::ScriptedTheory;
  TrustNode ppStaticRewrite(TNode n) override
  {
    ++d_asked[n];
    auto it = d_static.find(n);
    if (it == d_static.end()) return TrustNode::null();
    return TrustNode::mkTrustRewrite(n, it->second, nullptr);
  }
  std::map<Node, Node> d_static;
  std::map<Node, int> d_asked;
};

TEST_F(DefaultPassesTest, StaticRewriteRepeatsTheTheoriesRewritesBottomUp)
{
  Options opts;
  Env env(d_nm, &opts);
  env.setLogicInfo(LogicInfo("QF_UF"));
  env.finishInit(nullptr);
  theory::TheoryEngine te(env);
  theory::test::EventLog log;
  std::map<Node, Node> rewrites;
  StaticRewritingTheory* uf = nullptr;
  for (uint32_t i = 0; i < theory::TheoryEngine::kNumTheories; ++i)
  {
    theory::TheoryId id = static_cast<theory::TheoryId>(i);
    if (id != theory::THEORY_UF)
    {
      theory::TheoryConstructor::addTheory(&te, id);
      continue;
    }
    auto t = std::make_unique<StaticRewritingTheory>(
        id, env, *te.makeOutputChannel(id), theory::Valuation(&te), log,
        rewrites);
    uf = t.get();
    te.setTheory(id, std::move(t));
  }
  PreprocessingPassContext ctx(env, &te, nullptr, nullptr);
  std::unique_ptr<PreprocessingPass> sr(
      PreprocessingPassRegistry::getInstance().createPass(&ctx,
                                                          "static-rewrite"));
  // f(a) -> f(b) -> c, under a term that occurs twice.
  Node fa = f(d_c[0]);
  uf->d_static[fa] = f(d_c[1]);
  uf->d_static[f(d_c[1])] = d_c[2];
  Node in = P(f(fa)).andNode(f(f(fa)).eqNode(d_c[3]));
  AssertionPipeline ap(env);
  ap.push_back(d_p, true);
  ap.push_back(P(f(fa)).orNode(f(f(fa)).eqNode(d_c[3])), true);
  EXPECT_EQ(sr->apply(&ap), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(ap[0], d_p);
  EXPECT_EQ(ap[1], P(f(d_c[2])).orNode(f(f(d_c[2])).eqNode(d_c[3])));
  // Leaves are never offered; f(a) is offered once although it occurs twice.
  EXPECT_EQ(uf->d_asked.count(d_c[0]), 0u);
  EXPECT_EQ(uf->d_asked[fa], 1);
  (void)in;

  // A static rewrite to false is a conflict.
  Node pa = P(d_c[0]);
  uf->d_static[pa] = ff();
  AssertionPipeline bad(env);
  bad.push_back(d_q.orNode(pa).notNode(), true);
  bad.push_back(d_p, true);
  EXPECT_EQ(sr->apply(&bad), PreprocessingPassResult::NO_CONFLICT);
  AssertionPipeline worse(env);
  worse.push_back(pa, true);
  worse.push_back(d_p, true);
  EXPECT_EQ(sr->apply(&worse), PreprocessingPassResult::CONFLICT);
  EXPECT_EQ(worse.getAssertions(), std::vector<Node>{ff()});
}

TEST_F(DefaultPassesTest, FfDisjunctiveBitIsTheIdentityOffFields)
{
  PassEnv e;
  auto pass = e.pass("ff-disjunctive-bit");
  std::vector<Node> in{d_c[0].eqNode(d_c[1]).orNode(d_c[0].eqNode(d_c[2])),
                       d_p.orNode(d_q), P(d_c[0])};
  auto ap = e.pipeline(in);
  EXPECT_EQ(pass->apply(ap.get()), PreprocessingPassResult::NO_CONFLICT);
  EXPECT_EQ(ap->getAssertions(), in);
  // A field bit constraint needs the field theory's recogniser, which is
  // not built: refused, never ignored.
  TypeNode ft = d_nm->mkFiniteFieldType(Integer(5));
  Node x = d_nm->mkVar("x", ft, true);
  Node zero = d_nm->mkConst(FiniteFieldValue(Integer(0), Integer(5)));
  Node one = d_nm->mkConst(FiniteFieldValue(Integer(1), Integer(5)));
  auto fp = e.pipeline({x.eqNode(zero).orNode(x.eqNode(one))});
  EXPECT_THROW(pass->apply(fp.get()), LogicException);
}

/**
 * Runs a pass on random pipelines and has z3 confirm that the output, with
 * the top-level substitutions as equalities, is equivalent to the input.
 */
void checkEquivalence(const std::string& passName, bool diamonds)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  test::Z3Oracle z3;
  std::vector<std::string> cases;
  for (uint32_t seed = 0; seed < 60; ++seed)
  {
    test::RandomUf gen(nm, 7000 + seed);
    PassEnv e;
    std::vector<Node> in = gen.formulas(1 + gen.pick(3), 4, 3);
    for (Node l : gen.literals(0, 3)) in.push_back(l);
    if (diamonds)
    {
      // Diamonds over random terms, for the theory to learn from.
      for (int i = 0; i < 2; ++i)
      {
        Node x = gen.term(1, false), m1 = gen.term(1, false);
        Node m2 = gen.term(1, false), y = gen.term(1, false);
        in.push_back(x.eqNode(m1).andNode(m1.eqNode(y)).orNode(
            x.eqNode(m2).andNode(m2.eqNode(y))));
      }
    }
    auto ap = e.pipeline(in);
    e.pass(passName)->apply(ap.get());
    std::vector<Node> out = ap->getAssertions();
    for (const auto& [x, t] :
         e.h.env().getTopLevelSubstitutions()->get().getSubstitutions())
    {
      out.push_back(x.eqNode(t));
    }
    std::stringstream s;
    s << gen.declarations() << "(assert (not (= " << nm->mkAnd(in) << " "
      << nm->mkAnd(out) << ")))\n(check-sat)\n";
    cases.push_back(s.str());
    z3.add(s.str());
  }
  ASSERT_TRUE(z3.run());
  EXPECT_EQ(z3.errors(), "");
  for (size_t i = 0; i < cases.size(); ++i)
  {
    EXPECT_EQ(z3.answer(i), "unsat") << cases[i];
  }
}

TEST_F(DefaultPassesTest, NonClausalSimpPreservesEquivalence)
{
  QUZO_NEED_Z3();
  checkEquivalence("non-clausal-simp", false);
}

TEST_F(DefaultPassesTest, StaticLearningPreservesEquivalence)
{
  QUZO_NEED_Z3();
  checkEquivalence("static-learning", true);
}

}  // namespace
}  // namespace quzo::internal::preprocessing
