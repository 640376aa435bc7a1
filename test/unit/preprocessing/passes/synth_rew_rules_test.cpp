/*
 * The synth-rr grammars: the grammar of (> x 0) in full, factor
 * constructors of long sums, one non-terminal for alpha-equivalent terms,
 * grammar variables and their names, and the inputs that give no grammar.
 */
#include <gtest/gtest.h>

#include "expr/dtype.h"
#include "preprocessing/assertion_pipeline.h"
#include "preprocessing/passes/synth_rew_rules.h"
#include "preprocessing/preprocessing_test_helper.h"
#include "printer/smt2/smt2_printer.h"

namespace quzo::internal::preprocessing
{
namespace
{

using passes::SynthRewRulesPass;

class SynthRewRulesTest : public PreprocessingTest
{
 protected:
  /** The names of the constructors of a datatype. */
  static std::vector<std::string> names(const DType& dt)
  {
    std::vector<std::string> out;
    for (size_t i = 0; i < dt.getNumConstructors(); ++i)
    {
      out.push_back(dt[i].getName());
    }
    return out;
  }
  /** The datatype of field 0 of constructor i. */
  static const DType& target(const DType& top, size_t i)
  {
    return top[i].getFieldType(0).getDType();
  }
};

TEST_F(SynthRewRulesTest, GrammarOfAComparison)
{
  Node gt = d_nm->mkNode(kind::GT, d_x, mkInt(0));
  std::map<TypeNode, TypeNode> g =
      SynthRewRulesPass::buildTermGrammars(*d_env, {gt}, 3);
  ASSERT_EQ(g.size(), 2u);
  const DType& boolTop = g.at(d_nm->booleanType()).getDType();
  const DType& intTop = g.at(d_nm->integerType()).getDType();
  EXPECT_EQ(boolTop.getName(), "T_Bool");
  EXPECT_EQ(intTop.getName(), "T_Int");
  ASSERT_EQ(boolTop.getNumConstructors(), 3u);
  ASSERT_EQ(intTop.getNumConstructors(), 3u);
  EXPECT_EQ(names(boolTop),
            (std::vector<std::string>{"T_Bool_0_Ctl_0", "T_Bool_1_Ctl_1",
                                      "T_Bool_2_Ctl_2"}));
  // T0 true, T1 false, T5 the comparison; T2 0, T3 1, T4 the variable.
  EXPECT_EQ(target(boolTop, 0).getName(), "T0");
  EXPECT_EQ(names(target(boolTop, 0)),
            std::vector<std::string>{"T0_0_C_0_true"});
  EXPECT_EQ(names(target(boolTop, 1)),
            std::vector<std::string>{"T1_0_C_1_false"});
  EXPECT_EQ(names(target(intTop, 0)),
            (std::vector<std::string>{"T2_0_C_2_A", "T2_1_C_2_B", "T2_2_C_2_C",
                                      "T2_3_C_2_0"}));
  EXPECT_EQ(names(target(intTop, 1)).back(), "T3_3_C_3_1");
  EXPECT_EQ(
      names(target(intTop, 2)),
      (std::vector<std::string>{"T4_0_C_4_A", "T4_1_C_4_B", "T4_2_C_4_C"}));
  const DType& t5 = target(boolTop, 2);
  EXPECT_EQ(t5.getName(), "T5");
  ASSERT_EQ(t5.getNumConstructors(), 1u);
  ASSERT_EQ(t5[0].getNumSelectors(), 2u);
  EXPECT_EQ(t5[0].getFieldType(0).getDType().getName(), "T4");
  EXPECT_EQ(t5[0].getFieldType(1).getDType().getName(), "T2");
  // The Boolean type gets no grammar variable without a Boolean variable.
  EXPECT_EQ(t5.getSygusVariables().getNumChildren(), 3u);
  EXPECT_EQ(
      printer::smt2::Smt2Printer::sygusGrammarString(g.at(d_nm->booleanType())),
      "((T_Bool Bool) (T0 Bool) (T1 Bool) (T5 Bool) (T4 Int) (T2 Int) )"
      "((T_Bool Bool (T0 T1 T5))(T0 Bool (true))(T1 Bool (false))"
      "(T5 Bool ((> T4 T2)))(T4 Int (A B C))(T2 Int (A B C 0)))");
  // In key order, the grammars are the top-level types.
  std::vector<TypeNode> list =
      SynthRewRulesPass::grammarsFromAssertions(*d_env, {gt}, 3);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].getDType().getName(),
            g.begin()->second.getDType().getName());
}

TEST_F(SynthRewRulesTest, LongSumsGetFactorsAndAlphaEquivalentTermsShareOne)
{
  Node sum3 = d_nm->mkNode(kind::ADD, {d_x, d_y, d_z});
  Node sum2 = d_nm->mkNode(kind::ADD, d_x, d_y);
  Node f = d_nm->mkNode(kind::GEQ, sum3, sum2);
  std::map<TypeNode, TypeNode> g =
      SynthRewRulesPass::buildTermGrammars(*d_env, {f}, 1);
  const DType& intTop = g.at(d_nm->integerType()).getDType();
  // 0, 1, one variable (x, y and z are alike), the sum of two variables
  // and the sum of three.
  ASSERT_EQ(intTop.getNumConstructors(), 5u);
  const DType& s3 = target(intTop, 4);
  // One factor constructor (all three summands share one non-terminal),
  // then the binary recursive constructor.
  ASSERT_EQ(s3.getNumConstructors(), 3u);
  EXPECT_NE(s3[1].getName().find("C_factor_"), std::string::npos);
  EXPECT_TRUE(s3[1].isSygusIdentity());
  EXPECT_NE(s3[2].getName().find("_rec_"), std::string::npos);
  EXPECT_EQ(s3[2].getFieldType(0), intTop[4].getFieldType(0));
  const DType& s2 = target(intTop, 3);
  EXPECT_EQ(s2[1].getNumSelectors(), 2u);
}

TEST_F(SynthRewRulesTest, GrammarVariables)
{
  // Many types: the 27th grammar variable is x0.
  std::vector<Node> atoms;
  for (uint32_t w = 1; w <= 10; ++w)
  {
    Node v =
        d_nm->mkVar("v" + std::to_string(w), d_nm->mkBitVectorType(w), true);
    atoms.push_back(v.eqNode(v));
  }
  std::map<TypeNode, TypeNode> g =
      SynthRewRulesPass::buildTermGrammars(*d_env, atoms, 3);
  ASSERT_FALSE(g.empty());
  Node vars = g.begin()->second.getDType().getSygusVariables();
  // A Boolean variable is absent, so Bool has no grammar variable.
  ASSERT_EQ(vars.getNumChildren(), 30u);
  EXPECT_EQ(vars[25].getName(), "Z");
  EXPECT_EQ(vars[26].getName(), "x0");
  // nvars 0 counts as 1; a Boolean input variable gives Bool one.
  std::map<TypeNode, TypeNode> one = SynthRewRulesPass::buildTermGrammars(
      *d_env, {d_a.orNode(d_x.eqNode(d_y))}, 0);
  EXPECT_EQ(one.begin()->second.getDType().getSygusVariables().getNumChildren(),
            2u);
}

TEST_F(SynthRewRulesTest, NoGrammarAndThePassChangesNothing)
{
  EXPECT_TRUE(SynthRewRulesPass::buildTermGrammars(*d_env, {}, 3).empty());
  Node bv = NodeManager::mkBoundVar("q", d_nm->integerType());
  Node q = d_nm->mkNode(kind::FORALL, d_nm->mkNode(kind::BOUND_VAR_LIST, bv),
                        d_nm->mkNode(kind::GT, bv, d_x));
  EXPECT_TRUE(SynthRewRulesPass::buildTermGrammars(*d_env, {q}, 3).empty());
  SynthRewRulesPass pass(d_ctx.get());
  AssertionPipeline ap(*d_env);
  ap.push_back(d_a);
  EXPECT_EQ(pass.apply(&ap), PreprocessingPassResult::NO_CONFLICT);
  ASSERT_EQ(ap.size(), 1u);
  EXPECT_EQ(ap[0], d_a);
  EXPECT_EQ(pass.getName(), "synth-rr");
}

}  // namespace
}  // namespace quzo::internal::preprocessing
