/*
 * Lemma inprocessing: atoms of lemmas give way to their simplified forms by
 * mode, representatives keep the choice stable within a user level, and
 * the inferred equivalences are conjoined once.
 */
#include "prop/lemma_inprocess.h"

#include <gtest/gtest.h>

#include "prop/cnf_stream.h"
#include "prop/fake_theory_engine.h"
#include "prop/prop_test_env.h"
#include "prop/recording_sat_solver.h"
#include "prop/test_rewriters.h"
#include "prop/zero_level_learner.h"
#include "theory/trust_substitution_map.h"
#include "util/rational.h"

namespace quzo::internal::prop::test
{
namespace
{

class LemmaInprocessTest : public ::testing::Test
{
 protected:
  explicit LemmaInprocessTest(
      options::LemmaInprocessMode mode = options::LemmaInprocessMode::FULL,
      bool inferEq = false)
      : d_t(
            [mode, inferEq](Options& o)
            {
              o.write_theory().lemmaInprocess = mode;
              o.write_theory().lemmaInprocessInferEqLit = inferEq;
            }),
        d_rewriters(d_t.env()),
        d_cnf(d_t.env(), &d_sat, &d_registrar, d_t.env().getUserContext(),
              MAP_ALL, "prop"),
        d_zll(d_t.env(), &d_te),
        d_lip(d_t.env(), &d_cnf, d_zll)
  {
    NodeManager* nm = d_t.nm();
    TypeNode u = nm->mkSort("U");
    d_x = nm->mkVar("x", u, true);
    d_y = nm->mkVar("y", u, true);
    d_z = nm->mkVar("z", u, true);
    d_w = nm->mkVar("w", u, true);
    d_p = d_t.boolVar("p");
  }
  void substitute(const Node& v, const Node& t)
  {
    d_zll.simplificationMap().addSubstitution(v, t);
  }
  Node inprocess(const Node& lemma)
  {
    return d_lip.inprocessLemma(TrustNode::mkTrustLemma(lemma)).getProven();
  }

  PropTestEnv d_t;
  TestRewriters d_rewriters;
  RecordingSatSolver d_sat;
  Registrar d_registrar;
  FakeTheoryEngine d_te;
  CnfStream d_cnf;
  ZeroLevelLearner d_zll;
  LemmaInprocess d_lip;
  Node d_x, d_y, d_z, d_w, d_p;
};

TEST_F(LemmaInprocessTest, UnchangedLemmasKeepTheirTrustNode)
{
  Node lemma = d_x.eqNode(d_y).orNode(d_p);
  TrustNode t = TrustNode::mkTrustLemma(lemma);
  TrustNode r = d_lip.inprocessLemma(t);
  EXPECT_EQ(r.getProven(), lemma);
  EXPECT_EQ(r.getKind(), t.getKind());
  // Conflicts pass whatever they contain.
  substitute(d_x, d_y);
  TrustNode c = TrustNode::mkTrustConflict(d_x.eqNode(d_z).andNode(d_p));
  EXPECT_EQ(d_lip.inprocessLemma(c).getProven(), c.getProven());
}

TEST_F(LemmaInprocessTest, AtomsThatBecomeConstantsSimplifyTheLemma)
{
  substitute(d_x, d_y);
  Node lemma = d_x.eqNode(d_y).orNode(d_p);
  EXPECT_EQ(inprocess(lemma), d_t.nm()->mkConst(true));
}

TEST_F(LemmaInprocessTest, FullModeReplacesAtomsWithoutLiterals)
{
  substitute(d_x, d_y);
  Node lemma = d_x.eqNode(d_z).orNode(d_p);
  EXPECT_EQ(inprocess(lemma), d_y.eqNode(d_z).orNode(d_p));
  // An atom with a literal stays when its normal form has none; the choice
  // holds for later lemmas of the user level, and is forgotten by a pop.
  context::Context* user = d_t.env().getUserContext();
  user->push();
  Node a = d_w.eqNode(d_z);
  d_cnf.ensureLiteral(a);
  substitute(d_w, d_x);
  EXPECT_EQ(inprocess(a.orNode(d_p)), d_y.eqNode(d_z).orNode(d_p));
  user->pop();
}

class LightLemmaInprocessTest : public LemmaInprocessTest
{
 protected:
  LightLemmaInprocessTest()
      : LemmaInprocessTest(options::LemmaInprocessMode::LIGHT)
  {
  }
};

TEST_F(LightLemmaInprocessTest, AtomsWithLiteralsStayAndRepresent)
{
  substitute(d_x, d_y);
  substitute(d_w, d_y);
  Node a = d_x.eqNode(d_z);
  d_cnf.ensureLiteral(a);
  Node lemma = a.orNode(d_p);
  EXPECT_EQ(inprocess(lemma), lemma);
  // Another atom with the same normal form gets a.
  EXPECT_EQ(inprocess(d_w.eqNode(d_z).orNode(d_p)), lemma);
  // Constants are accepted in light mode as well.
  EXPECT_EQ(inprocess(d_x.eqNode(d_y).orNode(d_p)), d_t.nm()->mkConst(true));
}

class InferEqLemmaInprocessTest : public LemmaInprocessTest
{
 protected:
  InferEqLemmaInprocessTest()
      : LemmaInprocessTest(options::LemmaInprocessMode::FULL, true)
  {
  }
};

TEST_F(InferEqLemmaInprocessTest, EquivalencesAreConjoinedOnce)
{
  substitute(d_x, d_y);
  Node a = d_x.eqNode(d_z);
  Node n = d_y.eqNode(d_z);
  d_cnf.ensureLiteral(a);
  d_cnf.ensureLiteral(n);
  Node eq = d_t.env().getRewriter()->rewrite(n.eqNode(a));
  EXPECT_EQ(inprocess(a.orNode(d_p)),
            d_t.nm()->mkNode(kind::AND, eq, n.orNode(d_p)));
  EXPECT_EQ(inprocess(a.orNode(d_p).notNode()), n.orNode(d_p).notNode());
}

}  // namespace
}  // namespace quzo::internal::prop::test
