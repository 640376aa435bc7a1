/*
 * The UF proof rule checker: the conclusion of each rule, and the null node
 * for malformed steps.
 */
#include "theory/uf/proof_checker.h"

#include <gtest/gtest.h>

#include "expr/node_manager.h"
#include "proof/proof_checker.h"
#include "theory/uf/theory_uf_rewriter.h"
#include "util/rational.h"
#include "util/statistics_registry.h"

namespace quzo::internal::test
{

using namespace theory::uf;

namespace
{

/** Exposes the checking entry for the tests. */
class OpenChecker : public UfProofRuleChecker
{
 public:
  using UfProofRuleChecker::checkInternal;
  using UfProofRuleChecker::UfProofRuleChecker;
};

class UfProofRuleCheckerTest : public ::testing::Test
{
 protected:
  UfProofRuleCheckerTest()
      : d_nm(NodeManager::currentNodeManager()), d_checker(d_nm)
  {
    TypeNode u = d_nm->mkSort("U");
    for (const char* n : {"a", "b", "c", "d"})
    {
      d_v.push_back(d_nm->mkVar(n, u, false));
    }
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType({u, u}, u), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType({u, u}, u), false);
    d_p = d_nm->mkVar("p", d_nm->booleanType(), false);
  }
  Node eq(Node x, Node y) { return x.eqNode(y); }
  Node check(ProofRule r, std::vector<Node> children, std::vector<Node> args)
  {
    return d_checker.checkInternal(r, children, args);
  }

  NodeManager* d_nm;
  OpenChecker d_checker;
  std::vector<Node> d_v;
  Node d_f, d_g, d_p;
};

TEST_F(UfProofRuleCheckerTest, ConclusionsAndMalformedSteps)
{
  Node a = d_v[0], b = d_v[1], c = d_v[2], d = d_v[3];
  Node t = d_nm->mkConst(true), f = d_nm->mkConst(false);
  Node fab = d_nm->mkNode(kind::APPLY_UF, {d_f, a, b});
  Node fcd = d_nm->mkNode(kind::APPLY_UF, {d_f, c, d});
  Node forall = d_nm->mkNode(
      kind::FORALL,
      d_nm->mkNode(kind::BOUND_VAR_LIST, d_nm->mkBoundVar("x", a.getType())),
      d_p);
  Node k = d_nm->mkConstInt(Rational(int64_t(kind::APPLY_UF)));
  struct Case
  {
    ProofRule d_rule;
    std::vector<Node> d_children;
    std::vector<Node> d_args;
    Node d_expected;
  };
  const Case cases[] = {
      {ProofRule::REFL, {}, {a}, eq(a, a)},
      {ProofRule::SYMM, {eq(a, b)}, {}, eq(b, a)},
      {ProofRule::SYMM, {eq(a, b).notNode()}, {}, eq(b, a).notNode()},
      {ProofRule::SYMM, {d_p.notNode()}, {}, Node::null()},
      {ProofRule::TRANS, {eq(a, b)}, {}, eq(a, b)},
      {ProofRule::TRANS, {eq(a, b), eq(b, c), eq(c, d)}, {}, eq(a, d)},
      {ProofRule::TRANS, {eq(a, b), eq(c, d)}, {}, Node::null()},
      {ProofRule::TRANS, {eq(a, b), d_p}, {}, Node::null()},
      {ProofRule::CONG, {eq(a, c), eq(b, d)}, {fab}, eq(fab, fcd)},
      {ProofRule::CONG, {eq(a, c), eq(b, d)}, {fab, fab}, Node::null()},
      {ProofRule::CONG, {eq(a, c), d_p}, {fab}, Node::null()},
      {ProofRule::NARY_CONG,
       {eq(d_p, t), eq(t, d_p), eq(d_p, d_p)},
       {d_nm->mkNode(kind::AND, d_p, d_p)},
       eq(d_nm->mkNode(kind::AND, {d_p, t, d_p}),
          d_nm->mkNode(kind::AND, {t, d_p, d_p}))},
      {ProofRule::CONG,
       {eq(d_p, t)},
       {forall},
       eq(forall, d_nm->mkNode(kind::FORALL, forall[0], t))},
      {ProofRule::TRUE_INTRO, {d_p}, {}, eq(d_p, t)},
      {ProofRule::TRUE_ELIM, {eq(d_p, t)}, {}, d_p},
      {ProofRule::TRUE_ELIM, {eq(d_p, f)}, {}, Node::null()},
      {ProofRule::TRUE_ELIM, {eq(a, b)}, {}, Node::null()},
      {ProofRule::FALSE_INTRO, {d_p.notNode()}, {}, eq(d_p, f)},
      {ProofRule::FALSE_INTRO, {d_p}, {}, Node::null()},
      {ProofRule::FALSE_ELIM, {eq(d_p, f)}, {}, d_p.notNode()},
      {ProofRule::FALSE_ELIM, {eq(d_p, t)}, {}, Node::null()},
      {ProofRule::HO_APP_ENCODE,
       {},
       {fab},
       eq(fab, TheoryUfRewriter::getHoApplyForApplyUf(fab))},
      {ProofRule::HO_CONG,
       {eq(d_f, d_g), eq(a, b)},
       {},
       eq(d_nm->mkNode(kind::HO_APPLY, d_f, a),
          d_nm->mkNode(kind::HO_APPLY, d_g, b))},
      {ProofRule::HO_CONG,
       {eq(d_f, d_g), eq(a, c), eq(b, d)},
       {k},
       eq(fab, d_nm->mkNode(kind::APPLY_UF, {d_g, c, d}))},
      {ProofRule::HO_CONG,
       {eq(d_f, d_g), eq(a, b)},
       {d_nm->mkConstInt(Rational(-1))},
       Node::null()},
      {ProofRule::HO_CONG, {eq(d_f, d_g), eq(a, b)}, {a}, Node::null()},
      {ProofRule::RESOLUTION, {}, {}, Node::null()},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(check(c.d_rule, c.d_children, c.d_args), c.d_expected)
        << c.d_rule;
  }
}

TEST_F(UfProofRuleCheckerTest, RegistersItsRules)
{
  StatisticsRegistry stats;
  ProofChecker pc(stats, options::ProofCheckMode::EAGER, 0);
  d_checker.registerTo(&pc);
  Node a = d_v[0];
  EXPECT_EQ(pc.check(ProofRule::REFL, std::vector<Node>{}, {a}), a.eqNode(a));
}

}  // namespace
}  // namespace quzo::internal::test
