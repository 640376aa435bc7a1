/*
 * The named tables of the proof core: proof rules, rewrite rules, trust
 * identifiers and method identifiers, their printed names, numbers and term
 * encodings, and the printing of the policy enumerations.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

#include "expr/node_manager.h"
#include "proof/method_id.h"
#include "proof/proof_checker.h"
#include "proof/proof_generator.h"
#include "proof/proof_rule.h"
#include "proof/trust_id.h"
#include "proof/trust_node.h"
#include "rewriter/rewrite_proof_rule.h"
#include "util/rational.h"

namespace quzo::internal
{
namespace
{

template <class T>
std::string printed(T v)
{
  std::stringstream ss;
  ss << v;
  return ss.str();
}

TEST(ProofRuleNames, NumbersAndNamesFollowTheTable)
{
  struct Case
  {
    int32_t value;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{0, "ASSUME"},
                                         {1, "SCOPE"},
                                         {9, "MACRO_SR_PRED_INTRO"},
                                         {11, "MACRO_SR_PRED_TRANSFORM"},
                                         {13, "DSL_REWRITE"},
                                         {14, "THEORY_REWRITE"},
                                         {16, "TRUST"},
                                         {73, "SYMM"},
                                         {74, "TRANS"},
                                         {82, "HO_CONG"},
                                         {154, "UNKNOWN"},
                                         {155, "?"},
                                         {-1, "?"}})
  {
    ProofRule r = static_cast<ProofRule>(c.value);
    EXPECT_STREQ(toString(r), c.name) << c.value;
    EXPECT_EQ(printed(r), c.name);
    EXPECT_EQ(std::to_string(r), c.name);
  }
  EXPECT_EQ(std::hash<ProofRule>()(ProofRule::ASSUME), 0u);
  EXPECT_EQ(std::hash<ProofRule>()(ProofRule::TRANS), 74u);
}

TEST(ProofRuleNames, RewriteRuleNamesAreDistinct)
{
  EXPECT_STREQ(toString(ProofRewriteRule::NONE), "NONE");
  EXPECT_STREQ(toString(ProofRewriteRule::DISTINCT_ELIM), "distinct-elim");
  EXPECT_STREQ(toString(static_cast<ProofRewriteRule>(592)), "sets-card-emp");
  EXPECT_STREQ(toString(static_cast<ProofRewriteRule>(593)), "?");
  std::unordered_set<std::string> names;
  for (int32_t i = 0; i < kProofRewriteRuleCount; ++i)
  {
    EXPECT_TRUE(names.insert(toString(static_cast<ProofRewriteRule>(i))).second)
        << i;
  }
}

TEST(TrustIds, NamesAndEncoding)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  EXPECT_EQ(printed(TrustId::NONE), "NONE");
  EXPECT_EQ(printed(TrustId::PREPROCESS_BV_GUASS), "PREPROCESS_BV_GUASS");
  EXPECT_EQ(printed(TrustId::UNKNOWN_PREPROCESS_LEMMA),
            "UNKNOWN_PREPROCESS_LEMMA");
  Node two = mkTrustId(nm, TrustId::THEORY_LEMMA);
  EXPECT_EQ(two, nm->mkConstInt(Rational(2)));
  TrustId id = TrustId::NONE;
  EXPECT_TRUE(getTrustId(two, id));
  EXPECT_EQ(id, TrustId::THEORY_LEMMA);
  // A number outside the table reads back and prints as unknown.
  EXPECT_TRUE(getTrustId(nm->mkConstInt(Rational(100)), id));
  EXPECT_EQ(printed(id), "TrustId::Unknown");
}

TEST(TrustIds, UnsignedReaderRefusesOtherTerms)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  struct Case
  {
    Node term;
    bool ok;
    uint32_t value;
  };
  std::vector<Case> cases{
      {nm->mkConstInt(Rational(0)), true, 0},
      {nm->mkConstInt(Rational("4294967295")), true, 4294967295u},
      {nm->mkConstInt(Rational(-1)), false, 0},
      {nm->mkConstInt(Rational("4294967296")), false, 0},
      {nm->mkConstReal(Rational(3)), false, 0},
      {nm->mkVar("x", nm->integerType(), false), false, 0},
  };
  for (const Case& c : cases)
  {
    uint32_t v = 77;
    EXPECT_EQ(proof::getUInt32(c.term, v), c.ok) << c.term;
    EXPECT_EQ(v, c.ok ? c.value : 77u) << c.term;
    TrustId id = TrustId::DIAMONDS;
    EXPECT_EQ(getTrustId(c.term, id), c.ok);
    if (!c.ok)
    {
      EXPECT_EQ(id, TrustId::DIAMONDS);
    }
  }
  EXPECT_TRUE(
      ProofRuleChecker::mkKindConstant(nm, kind::UNDEFINED_KIND).isNull());
  EXPECT_EQ(ProofRuleChecker::mkKindConstant(nm, kind::APPLY_UF),
            nm->mkConstInt(Rational(static_cast<int32_t>(kind::APPLY_UF))));
}

TEST(MethodIds, TrailingDefaultsAreLeftOut)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  struct Case
  {
    MethodId ids, ida, idr;
    size_t appended;
  };
  using M = MethodId;
  for (const Case& c :
       std::vector<Case>{{M::SB_DEFAULT, M::SBA_SEQUENTIAL, M::RW_REWRITE, 0},
                         {M::SB_LITERAL, M::SBA_SEQUENTIAL, M::RW_REWRITE, 1},
                         {M::SB_DEFAULT, M::SBA_SIMUL, M::RW_REWRITE, 2},
                         {M::SB_DEFAULT, M::SBA_SEQUENTIAL, M::RW_EVALUATE, 3},
                         {M::SB_FORMULA, M::SBA_FIXPOINT, M::RW_IDENTITY, 3}})
  {
    Node lead = nm->mkVar("t", nm->booleanType(), false);
    std::vector<Node> args{lead};
    addMethodIds(nm, args, c.ids, c.ida, c.idr);
    EXPECT_EQ(args.size(), 1 + c.appended);
    // Reading back from position 1 gives the three methods again.
    MethodId ids, ida, idr;
    EXPECT_TRUE(getMethodIds(args, ids, ida, idr, 1));
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(ida, c.ida);
    EXPECT_EQ(idr, c.idr);
  }
  // An index beyond the end gives the defaults.
  MethodId ids, ida, idr;
  EXPECT_TRUE(getMethodIds({}, ids, ida, idr, 5));
  EXPECT_EQ(ids, MethodId::SB_DEFAULT);
  EXPECT_EQ(ida, MethodId::SBA_SEQUENTIAL);
  EXPECT_EQ(idr, MethodId::RW_REWRITE);
}

TEST(MethodIds, BadArgumentsReadBackAsFalse)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  MethodId id = MethodId::RW_IDENTITY;
  EXPECT_TRUE(getMethodId(nm->mkConstInt(Rational(14)), id));
  EXPECT_EQ(printed(id), "MethodId::Unknown");
  EXPECT_EQ(printed(MethodId::SBA_FIXPOINT), "SBA_FIXPOINT");
  // The substitution method reads; the application method does not, and the
  // rewrite method keeps its default.
  std::vector<Node> args{mkMethodId(nm, MethodId::SB_LITERAL),
                         nm->mkConstInt(Rational(-3)),
                         mkMethodId(nm, MethodId::RW_EVALUATE)};
  MethodId ids, ida, idr;
  EXPECT_FALSE(getMethodIds(args, ids, ida, idr, 0));
  EXPECT_EQ(ids, MethodId::SB_LITERAL);
  EXPECT_EQ(idr, MethodId::RW_REWRITE);
}

TEST(PolicyNames, PrintedForms)
{
  EXPECT_EQ(printed(CDPOverwrite::ALWAYS), "ALWAYS");
  EXPECT_EQ(printed(CDPOverwrite::ASSUME_ONLY), "ASSUME_ONLY");
  EXPECT_EQ(printed(CDPOverwrite::NEVER), "NEVER");
  EXPECT_EQ(printed(static_cast<CDPOverwrite>(3)), "CDPOverwrite:unknown");
  EXPECT_EQ(printed(TrustNodeKind::PROP_EXP), "PROP_EXP");
  EXPECT_EQ(printed(TrustNodeKind::NONE), "?");
  EXPECT_EQ(printed(static_cast<TrustNodeKind>(9)), "?");
}

TEST(RewriteRuleTerms, RoundTrip)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node n = rewriter::mkRewriteRuleNode(ProofRewriteRule::BETA_REDUCE);
  EXPECT_EQ(n, nm->mkConstInt(Rational(13)));
  ProofRewriteRule r = ProofRewriteRule::NONE;
  EXPECT_TRUE(rewriter::getRewriteRule(n, r));
  EXPECT_EQ(r, ProofRewriteRule::BETA_REDUCE);
  EXPECT_FALSE(rewriter::getRewriteRule(nm->mkConstInt(Rational(-1)), r));
  EXPECT_EQ(r, ProofRewriteRule::BETA_REDUCE);
}

}  // namespace
}  // namespace quzo::internal
