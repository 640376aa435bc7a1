/*
 * The assertion pipeline: splitting of conjunctions, the conflict marker,
 * replacing and rewriting, substitution assertions and the flags of one
 * check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preprocessing/assertion_pipeline.h"
#include "preprocessing_test_helper.h"
#include "support/exception.h"

namespace quzo::internal::preprocessing
{
namespace
{

class AssertionPipelineTest : public PreprocessingTest
{
 protected:
  AssertionPipelineTest() : d_ap(*d_env) {}
  Node mkAnd(std::initializer_list<TNode> cs)
  {
    return d_nm->mkNode(kind::AND, cs);
  }
  AssertionPipeline d_ap;
};

TEST_F(AssertionPipelineTest, AppendingSplitsConjunctionsLeftToRight)
{
  struct Case
  {
    std::string name;
    std::vector<Node> before;
    Node pushed;
    std::vector<Node> after;
    bool conflict;
  };
  Node bc = mkAnd({d_b, d_c});
  std::vector<Case> cases = {
      {"nested", {}, mkAnd({d_a, bc, d_d}), {d_a, d_b, d_c, d_d}, false},
      {"nested first",
       {d_d},
       mkAnd({mkAnd({d_a, d_b}), d_c}),
       {d_d, d_a, d_b, d_c},
       false},
      {"true conjunct stays", {}, mkAnd({d_a, d_true}), {d_a, d_true}, false},
      {"repeated conjunct stays", {}, mkAnd({d_a, d_a}), {d_a, d_a}, false},
      {"false conjunct", {d_d}, mkAnd({d_a, d_false, d_b}), {d_false}, true},
      {"nested false",
       {},
       mkAnd({d_a, mkAnd({d_b, d_false}), d_c}),
       {d_false},
       true},
      {"false", {d_a, d_b}, d_false, {d_false}, true},
      {"negated conjunction is kept", {}, bc.notNode(), {bc.notNode()}, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    d_ap.clear();
    for (const Node& n : c.before) d_ap.push_back(n);
    d_ap.getSkolemMap()[0] = d_a;
    d_ap.push_back(c.pushed, true);
    EXPECT_EQ(d_ap.getAssertions(), c.after);
    EXPECT_EQ(d_ap.isInConflict(), c.conflict);
    // A conflict forgets the skolem definitions together with the
    // assertions.
    EXPECT_EQ(d_ap.getSkolemMap().empty(), c.conflict);
  }
}

TEST_F(AssertionPipelineTest, DeepConjunctionIsSplitWithoutRecursion)
{
  // A right-nested conjunction far deeper than a recursive walk could
  // follow on a default stack.
  const size_t depth = 200000;
  std::vector<Node> leaves;
  for (size_t i = 0; i <= depth; ++i)
  {
    leaves.push_back(
        d_nm->mkVar("p" + std::to_string(i), d_nm->booleanType(), true));
  }
  Node n = leaves[depth];
  for (size_t i = depth; i > 0; --i) n = mkAnd({leaves[i - 1], n});
  d_ap.push_back(n);
  EXPECT_EQ(d_ap.getAssertions(), leaves);
}

TEST_F(AssertionPipelineTest, ConflictMakesAppendingInert)
{
  d_ap.push_back(d_a);
  d_ap.push_back(d_false);
  ASSERT_TRUE(d_ap.isInConflict());
  for (Node n : {d_b, d_false, mkAnd({d_b, d_c})})
  {
    d_ap.push_back(n);
    d_ap.pushSubstitutionAssertion(n);
  }
  EXPECT_EQ(d_ap.getAssertions(), std::vector<Node>{d_false});
  d_ap.enableSubstitutionAssertions();
  // The position of false was not recorded by the inert pushes.
  EXPECT_FALSE(d_ap.isSubstitutionAssertion(0));
  // A new check starts from scratch.
  d_ap.clear();
  EXPECT_FALSE(d_ap.isInConflict());
  EXPECT_EQ(d_ap.size(), 0u);
  d_ap.push_back(d_a);
  EXPECT_EQ(d_ap.getAssertions(), std::vector<Node>{d_a});
}

TEST_F(AssertionPipelineTest, ReplacingAndRewriting)
{
  Node x1 = d_x.eqNode(mkInt(1));
  Node oneIsOne = mkInt(1).eqNode(mkInt(1));
  d_ap.push_back(d_a);
  d_ap.push_back(x1);
  d_ap.push_back(oneIsOne);
  d_ap.replace(0, d_a);
  d_ap.replace(0, d_b);
  EXPECT_EQ(d_ap[0], d_b);
  d_ap.replaceByRewrite(0, TrustNode::null());
  EXPECT_EQ(d_ap[0], d_b);
  d_ap.replaceByRewrite(0, TrustNode::mkTrustRewrite(d_b, d_c));
  EXPECT_EQ(d_ap[0], d_c);
  d_ap.rewriteAt(1);
  EXPECT_EQ(d_ap[1], x1);
  d_ap.rewriteAt(2);
  EXPECT_EQ(d_ap[2], d_true);
  EXPECT_FALSE(d_ap.isInConflict());
  // Replacing by false is a conflict, also in the middle of the list.
  d_ap.replace(1, d_false);
  EXPECT_TRUE(d_ap.isInConflict());
  EXPECT_EQ(d_ap.getAssertions(), std::vector<Node>{d_false});
}

TEST_F(AssertionPipelineTest, RewritingToFalseIsAConflict)
{
  Node oneIsTwo = mkInt(1).eqNode(mkInt(2));
  d_ap.push_back(d_a);
  d_ap.push_back(oneIsTwo);
  EXPECT_FALSE(d_ap.isInConflict());
  d_ap.rewriteAt(1);
  EXPECT_TRUE(d_ap.isInConflict());
  EXPECT_EQ(d_ap.getAssertions(), std::vector<Node>{d_false});

  // The same through the rewrite flag of push_back, inside a conjunction.
  d_ap.clear();
  d_ap.push_back(mkAnd({d_a, mkInt(2).eqNode(mkInt(2)), oneIsTwo, d_b}), false,
                 nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA, true);
  EXPECT_TRUE(d_ap.isInConflict());
  EXPECT_EQ(d_ap.getAssertions(), std::vector<Node>{d_false});

  d_ap.clear();
  d_ap.push_back(mkAnd({d_a, mkInt(2).eqNode(mkInt(2))}), false, nullptr,
                 TrustId::UNKNOWN_PREPROCESS_LEMMA, true);
  EXPECT_EQ(d_ap.getAssertions(), (std::vector<Node>{d_a, d_true}));
}

TEST_F(AssertionPipelineTest, SubstitutionAssertions)
{
  // Recorded positions count only while substitution assertions are on.
  d_ap.push_back(d_a);
  d_ap.pushSubstitutionAssertion(mkAnd({d_b, d_c}));
  EXPECT_EQ(d_ap.getAssertions(), (std::vector<Node>{d_a, d_b, d_c}));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(d_ap.isSubstitutionAssertion(i));
  d_ap.enableSubstitutionAssertions();
  EXPECT_EQ(d_ap.getAssertions(), (std::vector<Node>{d_a, d_b, d_c, d_true}));
  EXPECT_FALSE(d_ap.isSubstitutionAssertion(0));
  EXPECT_TRUE(d_ap.isSubstitutionAssertion(1));
  EXPECT_TRUE(d_ap.isSubstitutionAssertion(2));
  EXPECT_FALSE(d_ap.isSubstitutionAssertion(3));
  // Substitution assertions are appended rewritten.
  d_ap.pushSubstitutionAssertion(mkInt(3).eqNode(mkInt(3)));
  EXPECT_EQ(d_ap[4], d_true);
  EXPECT_TRUE(d_ap.isSubstitutionAssertion(4));
  d_ap.disableSubstitutionAssertions();
  EXPECT_FALSE(d_ap.isSubstitutionAssertion(1));

  // clear forgets the positions but keeps substitution assertions on.
  d_ap.enableSubstitutionAssertions();
  d_ap.clear();
  EXPECT_EQ(d_ap.size(), 0u);
  d_ap.push_back(d_a);
  EXPECT_FALSE(d_ap.isSubstitutionAssertion(0));
  d_ap.pushSubstitutionAssertion(d_b);
  EXPECT_TRUE(d_ap.isSubstitutionAssertion(1));

  // On an empty pipeline: [true] with substitution assertions on.
  d_ap.clear();
  d_ap.disableSubstitutionAssertions();
  d_ap.enableSubstitutionAssertions();
  EXPECT_EQ(d_ap.getAssertions(), std::vector<Node>{d_true});
  EXPECT_FALSE(d_ap.isSubstitutionAssertion(0));

  // A conflict set by a substitution assertion on an empty pipeline
  // records position 0.
  d_ap.clear();
  d_ap.pushSubstitutionAssertion(mkInt(1).eqNode(mkInt(2)));
  EXPECT_TRUE(d_ap.isInConflict());
  EXPECT_TRUE(d_ap.isSubstitutionAssertion(0));
}

TEST_F(AssertionPipelineTest, FlagsLastForOneCheck)
{
  EXPECT_FALSE(d_ap.isRefutationUnsound());
  EXPECT_FALSE(d_ap.isModelUnsound());
  EXPECT_FALSE(d_ap.isNegated());
  d_ap.setNegated();
  EXPECT_TRUE(d_ap.isNegated());
  // Marking unsound after negating is allowed; negating after it is not.
  d_ap.setModelUnsound();
  d_ap.clear();
  EXPECT_FALSE(d_ap.isNegated());
  EXPECT_FALSE(d_ap.isModelUnsound());

  for (bool refutation : {true, false})
  {
    d_ap.clear();
    if (refutation)
    {
      d_ap.setRefutationUnsound();
    }
    else
    {
      d_ap.setModelUnsound();
    }
    EXPECT_EQ(d_ap.isRefutationUnsound(), refutation);
    EXPECT_EQ(d_ap.isModelUnsound(), !refutation);
    try
    {
      d_ap.setNegated();
      ADD_FAILURE() << "setNegated accepted an unsound pipeline";
    }
    catch (const LogicException& e)
    {
      EXPECT_EQ(e.getMessage(),
                "Cannot negate the preprocessed assertions when already "
                "marked as refutation or model unsound.");
    }
    EXPECT_FALSE(d_ap.isNegated());
    d_ap.clear();
    d_ap.setNegated();
    EXPECT_TRUE(d_ap.isNegated());
  }
}

TEST_F(AssertionPipelineTest, ProofsStayOffAndAttachingIsRefused)
{
  EXPECT_FALSE(d_ap.hasProofGenerator());
  EXPECT_THROW(d_ap.attachProofGenerator(nullptr), Exception);
  EXPECT_FALSE(d_ap.hasProofGenerator());
  // Without proofs the pipeline works as before the refusal.
  d_ap.push_back(d_nm->mkNode(kind::AND, d_a, d_b), true, nullptr,
                 TrustId::UNKNOWN_PREPROCESS_LEMMA);
  d_ap.pushTrustNode(TrustNode::mkTrustLemma(d_c), TrustId::NONE);
  EXPECT_EQ(d_ap.getAssertions(), (std::vector<Node>{d_a, d_b, d_c}));
}

}  // namespace
}  // namespace quzo::internal::preprocessing
