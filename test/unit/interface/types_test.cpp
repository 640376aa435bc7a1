/*
 * Printed names of the public enumerations besides the kinds.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "interface/check.h"
#include "interface_test.h"
#include "interface/quzo_types.h"

namespace quzo::test
{
namespace
{

using internal::streamed;

TEST(TypesTest, RoundingModesAndExplanationsRefuseUnknownValues)
{
  const char* names[] = {"RNE", "RTP", "RTN", "RTZ", "RNA"};
  for (int32_t v = 0; v < 5; ++v)
  {
    auto rm = static_cast<RoundingMode>(v);
    EXPECT_EQ(streamed(rm), names[v]);
    EXPECT_EQ(std::to_string(rm), names[v]);
  }
  std::stringstream ss;
  EXPECT_API_ERROR(ss << static_cast<RoundingMode>(5),
                   "unhandled enum value '5' encountered");
  EXPECT_EQ(ss.str(), "");
  EXPECT_API_ERROR(std::to_string(static_cast<RoundingMode>(-1)),
                   "unhandled enum value '-1' encountered");

  EXPECT_EQ(streamed(UnknownExplanation::UNKNOWN_REASON), "UNKNOWN_REASON");
  EXPECT_EQ(std::to_string(UnknownExplanation::REQUIRES_FULL_CHECK),
            "REQUIRES_FULL_CHECK");
  EXPECT_API_ERROR(streamed(static_cast<UnknownExplanation>(10)),
                   "unhandled enum value '10' encountered");
}

TEST(TypesTest, ModesPrintTheirNamesOrAQuestionMark)
{
  EXPECT_EQ(streamed(modes::ProofFormat::WUF), "wuf");
  EXPECT_EQ(streamed(modes::ProofFormat::DEFAULT), "default");
  EXPECT_EQ(streamed(static_cast<modes::ProofFormat>(6)), "?");
  EXPECT_EQ(streamed(modes::InputLanguage::UNKNOWN), "unknown");
  EXPECT_EQ(streamed(modes::BlockModelsMode::VALUES), "values");
  EXPECT_EQ(streamed(static_cast<modes::BlockModelsMode>(2)), "?");
  EXPECT_EQ(streamed(modes::ProofComponent::THEORY_LEMMAS), "theory_lemmas");
  EXPECT_EQ(std::to_string(modes::FindSynthTarget::REWRITE_UNSOUND),
            "rewrite_unsound");
  EXPECT_EQ(std::to_string(static_cast<modes::FindSynthTarget>(-1)), "?");
  EXPECT_EQ(std::to_string(modes::LearnedLitType::CONSTANT_PROP),
            "constant_prop");
  EXPECT_EQ(std::to_string(static_cast<modes::LearnedLitType>(7)), "?");
}

TEST(TypesTest, SkolemIdsAndProofRules)
{
  EXPECT_STREQ(toString(SkolemId::INTERNAL), "internal");
  EXPECT_STREQ(toString(static_cast<SkolemId>(1)), "purify");
  EXPECT_STREQ(toString(SkolemId::NONE), "none");
  EXPECT_STREQ(toString(static_cast<SkolemId>(65)), "?");
  EXPECT_EQ(std::to_string(static_cast<SkolemId>(65)), "?");
  EXPECT_EQ(std::hash<SkolemId>()(SkolemId::NONE), 64u);
  EXPECT_STREQ(toString(ProofRule::UNKNOWN), "UNKNOWN");
  EXPECT_STREQ(toString(static_cast<ProofRule>(155)), "?");
  EXPECT_STREQ(toString(static_cast<ProofRewriteRule>(592)), "sets-card-emp");
  EXPECT_EQ(streamed(ProofRule::ASSUME), "ASSUME");
}

}  // namespace
}  // namespace quzo::test
