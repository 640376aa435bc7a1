/*
 * Proof: the null proof, rules, rewrite rules, conclusions, premises,
 * arguments, equality and hashing.
 */
#include <gtest/gtest.h>

#include "interface/quzo_proof.h"
#include "interface_test.h"
#include "options/options.h"
#include "proof/proof_checker.h"
#include "proof/proof_node.h"
#include "proof/proof_node_manager.h"
#include "util/statistics_registry.h"

namespace quzo::test
{
namespace
{

using PN = std::shared_ptr<internal::ProofNode>;

/** Proof steps taken on trust (no checking), over a term manager. */
class ProofTest : public InterfaceTest
{
 protected:
  ProofTest()
      : d_checker(d_stats, internal::options::ProofCheckMode::NONE, 0),
        d_pnm(d_opts, nullptr, &d_checker)
  {
    d_opts.write_proof().proofCheck = internal::options::ProofCheckMode::NONE;
    d_p = constant("p", boolSort());
    d_q = constant("q", boolSort());
  }
  PN step(ProofRule r, const std::vector<PN>& children,
          const std::vector<Term>& args, const Term& conclusion)
  {
    return d_pnm.mkNode(r, children, Term::termVectorToNodes(args),
                        conclusion.getNode());
  }

  internal::Options d_opts;
  internal::StatisticsRegistry d_stats;
  internal::ProofChecker d_checker;
  internal::ProofNodeManager d_pnm;
  Term d_p, d_q;
};

TEST_F(ProofTest, NullProof)
{
  Proof null, other;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.getRule(), ProofRule::UNKNOWN);
  EXPECT_EQ(null.getRewriteRule(), ProofRewriteRule::NONE);
  EXPECT_TRUE(null.getResult().isNull());
  EXPECT_TRUE(null.getChildren().empty());
  EXPECT_TRUE(null.getArguments().empty());
  EXPECT_EQ(std::hash<Proof>()(null), 0u);
  EXPECT_EQ(null, other);
}

TEST_F(ProofTest, StepsAndTheirParts)
{
  PN assume = d_pnm.mkAssume(d_p.getNode());
  Term eq = d_p.eqTerm(d_q);
  PN rewrite = step(ProofRule::THEORY_REWRITE, {},
                    {intValue("13"), eq}, eq);
  PN top = step(ProofRule::EQ_RESOLVE, {assume, rewrite}, {}, d_q);
  ASSERT_NE(top, nullptr);
  Proof p(&d_tm, top);
  EXPECT_FALSE(p.isNull());
  EXPECT_EQ(p.getRule(), ProofRule::EQ_RESOLVE);
  EXPECT_EQ(p.getResult(), d_q);
  std::vector<Proof> children = p.getChildren();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], Proof(&d_tm, assume));
  EXPECT_EQ(children[0].getArguments(), std::vector<Term>{d_p});
  EXPECT_EQ(children[1].getRewriteRule(), ProofRewriteRule::BETA_REDUCE);
  EXPECT_EQ(children[1].getArguments()[0], intValue("13"));
  EXPECT_API_ERROR(children[0].getRewriteRule(),
                   "expected `getRule()` to return `DSL_REWRITE` or "
                   "`THEORY_REWRITE`, got ASSUME instead.");
  /* Children carry the parent's term manager. */
  EXPECT_NO_THROW(children[0].getResult().andTerm(d_q));
}

TEST_F(ProofTest, EqualityIsIdentityAndHashIsStructural)
{
  PN a1 = d_pnm.mkAssume(d_p.getNode());
  Proof p1(&d_tm, a1), copy = p1;
  EXPECT_EQ(p1, copy);
  EXPECT_FALSE(p1 != copy);
  EXPECT_EQ(std::hash<Proof>()(p1), std::hash<Proof>()(copy));
  PN b1 = step(ProofRule::AND_INTRO, {a1}, {}, d_p);
  PN b2 = step(ProofRule::AND_INTRO, {a1}, {}, d_p);
  ASSERT_NE(b1, b2);
  EXPECT_NE(Proof(&d_tm, b1), Proof(&d_tm, b2));
  EXPECT_EQ(std::hash<Proof>()(Proof(&d_tm, b1)),
            std::hash<Proof>()(Proof(&d_tm, b2)));
  EXPECT_NE(std::hash<Proof>()(Proof(&d_tm, b1)), std::hash<Proof>()(p1));
}

}  // namespace
}  // namespace quzo::test
